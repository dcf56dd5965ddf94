/*
 * Resolves a map click into the current element of the level's edit mode. pickAt branches on the
 * mode and fills the level's current indices from the searches above it: a sector lookup plus
 * nearestWallIndex for walls, pickVertex for vertices, the object list for objects, and
 * nearestCameraIndex for cameras. Each search keeps a running best that only a strictly smaller
 * distance replaces. Where nothing is found, pickAt returns before it writes anything.
 */
#include "mapeditor/Picking.h"

#include "levellib/ObjectList.h"
#include "mapeditor/EditModes.h"

#include <cmath>
#include <limits>

namespace zotel {

namespace {

// Squared distance is only used to compare which point is nearer, so no square root is needed.
float squaredDistance(float x, float z, float px, float pz)
{
    const float dx = x - px;
    const float dz = z - pz;
    return dx * dx + dz * dz;
}

} // namespace

float distanceToSegment(float x, float z, float ax, float az, float bx, float bz)
{
    // The segment's direction and projection are computed in double; only the final distance is
    // narrowed back to float.
    const double ex = static_cast<double>(bx) - ax;
    const double ez = static_cast<double>(bz) - az;
    const double lengthSquared = ex * ex + ez * ez;
    double t = 0.0;
    // A zero-length segment leaves t at 0, which also avoids dividing by zero.
    if (lengthSquared > 0.0) {
        // For a=(0,0), b=(10,0) and point (15,3): t = 150/100 = 1.5, clamped to 1, so the distance
        // is to (10,0): sqrt(25+9) ≈ 5.83.
        t = ((static_cast<double>(x) - ax) * ex + (static_cast<double>(z) - az) * ez) / lengthSquared;
        if (t < 0.0)
            t = 0.0;
        else if (t > 1.0)
            t = 1.0;
    }
    const double dx = x - (ax + t * ex);
    const double dz = z - (az + t * ez);
    return static_cast<float>(std::sqrt(dx * dx + dz * dz));
}

int nearestWallIndex(const Sector& sector, float x, float z)
{
    int best = -1;
    float bestDistance = std::numeric_limits<float>::infinity();
    const auto& walls = sector.walls();
    for (std::size_t i = 0; i < walls.size(); ++i) {
        const Wall& wall = *walls[i];
        if (!wall.hasVertices())
            continue;
        const float d = distanceToSegment(x, z, wall.left->x, wall.left->z, wall.right->x, wall.right->z);
        // best < 0 makes the first wall with vertices the starting candidate, whatever its
        // distance.
        if (best < 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

VertexPick pickVertex(const Level& level, float x, float z)
{
    VertexPick nearest;
    // This only takes effect once nearest.sector is set, because the first vertex seen always
    // replaces it.
    float bestDistance = 0.0f;
    for (const auto& sector : level.sectors()) {
        if (!isEditable(level, *sector))
            continue;
        const auto& vertices = sector->vertices();
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            const float d = squaredDistance(x, z, vertices[i]->x, vertices[i]->z);
            if (nearest.sector == nullptr || d < bestDistance) {
                nearest = {sector.get(), static_cast<int>(i)};
                bestDistance = d;
            }
        }
    }
    if (nearest.sector == nullptr)
        return nearest;

    const Vertex* current = currentVertex(level);
    const Vertex* found = nearest.sector->vertexAt(nearest.index);
    // Exact float equality: only a vertex at precisely the current vertex's position starts the
    // stepping, and a nearby but distinct vertex is returned as it is.
    if (current == nullptr || found->x != current->x || found->z != current->z)
        return nearest;

    // The click landed on the current vertex's corner: step on to the next
    // vertex at that exact position, in any sector, wrapping around.
    VertexPick first;
    bool pastCurrent = false;
    for (const auto& sector : level.sectors()) {
        const auto& vertices = sector->vertices();
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            const Vertex* v = vertices[i].get();
            // The current vertex is never a candidate; passing it means the next match found is
            // the answer.
            if (v == current) {
                pastCurrent = true;
                continue;
            }
            if (v->x != current->x || v->z != current->z)
                continue;
            // first keeps the earliest match in list order, which is the wrap-around answer when
            // no match follows the current vertex.
            if (first.sector == nullptr)
                first = {sector.get(), static_cast<int>(i)};
            if (pastCurrent)
                return {sector.get(), static_cast<int>(i)};
        }
    }
    if (first.sector != nullptr)
        return first;
    // The current vertex is the only one at its position.
    return {current->sector(), Level::vertexIndex(*current->sector(), current)};
}

int nearestCameraIndex(const Level& level, float x, float z)
{
    int best = -1;
    float bestDistance = 0.0f;
    for (std::size_t i = 0; i < level.cameraCount(); ++i) {
        const EditorCamera& camera = *level.cameraAt(static_cast<std::int64_t>(i));
        const float d = squaredDistance(x, z, camera.x, camera.z);
        if (best < 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

bool pickAt(Level& level, float x, float z)
{
    switch (level.editMode) {
    case EditMode::Sector:
    case EditMode::Wall: {
        Sector* sector = level.sectorAt(x, z);
        if (sector == nullptr)
            return false;
        // The sector becomes current even when Wall mode finds no usable wall, and the pick still
        // counts as found.
        level.currentSector = level.sectorIndex(sector);
        if (level.editMode == EditMode::Wall) {
            const int wall = nearestWallIndex(*sector, x, z);
            if (wall >= 0)
                sector->currentWall = wall;
        }
        return true;
    }
    case EditMode::Vertex: {
        const VertexPick pick = pickVertex(level, x, z);
        if (pick.sector == nullptr)
            return false;
        level.currentSector = level.sectorIndex(pick.sector);
        pick.sector->currentVertex = pick.index;
        return true;
    }
    case EditMode::Object: {
        if (level.objects == nullptr)
            return false;
        LevelObject* object = level.objects->objectNear(x, z, -1.0f);
        if (object == nullptr)
            return false;
        level.objects->currentObject = level.objects->objectIndex(object);
        return true;
    }
    case EditMode::Camera: {
        const int camera = nearestCameraIndex(level, x, z);
        if (camera < 0)
            return false;
        level.currentCamera = camera;
        return true;
    }
    }
    // Reached only for an editMode value outside the listed cases.
    return false;
}

} // namespace zotel
