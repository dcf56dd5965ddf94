/*
 * Moves, turns or places map elements at a world point, according to the level's edit mode.
 * moveToPoint rejects non-finite points, then dispatches by mode, and reports through panels which
 * editor panel to refresh, even when nothing moves. Vertex positions are changed through
 * LinkedMove: one vertex is placed at a point, or every selected vertex is shifted by one offset.
 * With the grid hidden, that offset aligns the selection's bounding-box centre with the point.
 * With the grid shown, it puts an anchor vertex on the snapped point. faceToPoint and
 * placeCameraAt turn or drop the current object or camera, and snapTarget finds the nearest other
 * vertex.
 */
#include "mapeditor/MoveToPoint.h"

#include "levellib/Level.h"
#include "levellib/ObjectList.h"
#include "mapeditor/EditModes.h"
#include "mapeditor/EditorHost.h"
#include "mapeditor/GridSnap.h"
#include "mapeditor/LinkedMove.h"
#include "mapeditor/Selection.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace zotel {

namespace {

// The start of a bounds search, as far out as any level can reach.
constexpr float kFar = 1.0e10f;

// Running bounding box. It starts inverted at ±kFar, so the first add sets every edge.
struct Box {
    float minX = kFar;
    float minZ = kFar;
    float maxX = -kFar;
    float maxZ = -kFar;

    void add(float x, float z)
    {
        minX = std::min(minX, x);
        minZ = std::min(minZ, z);
        maxX = std::max(maxX, x);
        maxZ = std::max(maxZ, z);
    }
    MapPoint centre() const { return {(minX + maxX) * 0.5f, (minZ + maxZ) * 0.5f}; }
};

MapPoint snapped(const Level& level, float x, float z)
{
    return {snapToGrid(level, x), snapToGrid(level, z)};
}

// With no sector selected, the current sector is moved so that its centre lands on the snapped
// point. For example, centre (10, 20) and target (32, 48) shift every vertex by (22, 28). A
// missing current sector, or one with no vertices, returns false.
bool moveSectors(Level& level, float x, float z)
{
    if (!anySectorSelected(level)) {
        Sector* sector = currentSector(level);
        if (sector == nullptr || sector->vertexCount() == 0)
            return false;
        const auto centre = Level::centre(*sector);
        const MapPoint target = snapped(level, x, z);
        const float dx = target.x - centre[0];
        const float dz = target.z - centre[1];
        LinkedMove mover;
        for (const auto& vertex : sector->vertices())
            mover.place(*vertex, vertex->x + dx, vertex->z + dz);
        return true;
    }
    float dx = 0.0f;
    float dz = 0.0f;
    // With the grid hidden, the centre of the combined bounds of all selected sectors goes to the
    // raw, unsnapped point.
    if (!level.gridVisible) {
        Box box;
        for (const auto& sector : level.sectors()) {
            if (!sector->selected)
                continue;
            const Bounds b = Level::bounds(*sector);
            box.add(b.minX, b.minZ);
            box.add(b.maxX, b.maxZ);
        }
        const MapPoint centre = box.centre();
        dx = x - centre.x;
        dz = z - centre.z;
    } else {
        // With the grid shown, the first selected sector's first vertex goes to the snapped point.
        // If that sector has no vertex, the offset stays zero. The loop stops at the first
        // selected sector either way.
        const MapPoint target = snapped(level, x, z);
        for (const auto& sector : level.sectors()) {
            if (!sector->selected)
                continue;
            if (const Vertex* first = sector->vertexAt(0)) {
                dx = target.x - first->x;
                dz = target.z - first->z;
            }
            break;
        }
    }
    LinkedMove mover;
    for (const auto& sector : level.sectors()) {
        if (!sector->selected)
            continue;
        for (const auto& vertex : sector->vertices())
            mover.move(*vertex, dx, dz);
    }
    return true;
}

// With no vertex selected, only the current vertex is placed, at the snapped point. Otherwise all
// selected vertices move by one offset: it centres their bounding box on the raw point when the
// grid is hidden, and puts an anchor on the snapped point when the grid is shown.
bool moveVertices(Level& level, float x, float z)
{
    if (!anyVertexSelected(level)) {
        Vertex* vertex = currentVertex(level);
        if (vertex == nullptr)
            return false;
        const MapPoint target = snapped(level, x, z);
        LinkedMove mover;
        mover.place(*vertex, target.x, target.z);
        return true;
    }
    float dx = 0.0f;
    float dz = 0.0f;
    if (!level.gridVisible) {
        Box box;
        for (const auto& sector : level.sectors()) {
            for (const auto& vertex : sector->vertices()) {
                if (vertex->selected)
                    box.add(vertex->x, vertex->z);
            }
        }
        const MapPoint centre = box.centre();
        dx = x - centre.x;
        dz = z - centre.z;
    } else {
        // The anchor is the current vertex if it is selected. Otherwise it is the first selected
        // vertex in sector order.
        const Vertex* anchor = currentVertex(level);
        if (anchor == nullptr || !anchor->selected) {
            anchor = nullptr;
            for (const auto& sector : level.sectors()) {
                for (const auto& vertex : sector->vertices()) {
                    if (vertex->selected && anchor == nullptr)
                        anchor = vertex.get();
                }
            }
        }
        const MapPoint target = snapped(level, x, z);
        dx = target.x - anchor->x;
        dz = target.z - anchor->z;
    }
    LinkedMove mover;
    for (const auto& sector : level.sectors()) {
        for (const auto& vertex : sector->vertices()) {
            if (vertex->selected)
                mover.move(*vertex, dx, dz);
        }
    }
    return true;
}

// Only the current wall moves, and only when no wall is selected. Its midpoint goes to the snapped
// point, and both end vertices shift by the same offset.
bool moveWall(Level& level, float x, float z)
{
    if (anyWallSelected(level))
        return false;
    Wall* wall = currentWall(level);
    if (wall == nullptr || !wall->hasVertices())
        return false;
    const MapPoint target = snapped(level, x, z);
    const float dx = target.x - (wall->left->x + wall->right->x) * 0.5f;
    const float dz = target.z - (wall->left->z + wall->right->z) * 0.5f;
    Vertex& left = *wall->left;
    Vertex& right = *wall->right;
    LinkedMove mover;
    mover.place(left, left.x + dx, left.z + dz);
    mover.place(right, right.x + dx, right.z + dz);
    return true;
}

} // namespace

// Returns the yaw, in degrees, that looks from the first point toward the second: 0 toward +z, 90
// toward +x, 180 toward −z, and −90 toward −x. For example, a target at (+1, +1) from the origin
// gives 45. Results lie in [−90, 270).
float facingAngle(float fromX, float fromZ, float x, float z)
{
    const double dx = static_cast<double>(x) - fromX;
    const double dn = static_cast<double>(fromZ) - z;
    constexpr double kDegrees = 180.0 / std::numbers::pi;
    if (dn == 0.0)
        return dx >= 0.0 ? 90.0f : -90.0f;
    if (dn > 0.0)
        return static_cast<float>((std::numbers::pi - std::atan(dx / dn)) * kDegrees);
    return static_cast<float>(-std::atan(dx / dn) * kDegrees);
}

// panels is set from the mode before any check, so the caller gets a panel even when the move
// fails. An object moves only when no object is selected, and counts as moved only if placeObject
// actually changed its position. A camera move also copies the level's zoom into the camera.
bool moveToPoint(Level& level, float x, float z, unsigned& panels)
{
    if (!std::isfinite(x) || !std::isfinite(z))
        return false;
    switch (level.editMode) {
    case EditMode::Sector:
        panels = kVertexPanel;
        return moveSectors(level, x, z);
    case EditMode::Vertex:
        panels = kVertexPanel;
        return moveVertices(level, x, z);
    case EditMode::Wall:
        panels = kVertexPanel;
        return moveWall(level, x, z);
    case EditMode::Object: {
        panels = kObjectPanel;
        LevelObject* object = currentObject(level);
        if (object == nullptr || level.objects->anyObjectSelected())
            return false;
        const float oldX = object->x;
        const float oldZ = object->z;
        level.objects->placeObject(*object, x, z);
        return object->x != oldX || object->z != oldZ;
    }
    case EditMode::Camera: {
        panels = kCameraPanel;
        EditorCamera* camera = currentCamera(level);
        if (camera == nullptr)
            return false;
        camera->x = x;
        camera->z = z;
        camera->mapZoom = level.zoom;
        return true;
    }
    }
    return false;
}

bool faceToPoint(Level& level, float x, float z)
{
    if (level.editMode == EditMode::Object) {
        if (LevelObject* object = currentObject(level)) {
            object->yaw = facingAngle(object->x, object->z, x, z);
            return true;
        }
    } else if (level.editMode == EditMode::Camera) {
        if (EditorCamera* camera = currentCamera(level)) {
            camera->yaw = facingAngle(camera->x, camera->z, x, z);
            return true;
        }
    }
    return false;
}

// Works only in Camera mode, and only for finite points. When a sector contains the point, the
// camera's y is set to that sector's floorAltitude less 5.7; otherwise y is left as it was.
bool placeCameraAt(Level& level, float x, float z)
{
    EditorCamera* camera = level.editMode == EditMode::Camera ? currentCamera(level) : nullptr;
    if (camera == nullptr || !std::isfinite(x) || !std::isfinite(z))
        return false;
    camera->x = x;
    camera->z = z;
    if (const Sector* sector = level.sectorAt(x, z))
        camera->y = sector->floorAltitude - 5.7f;
    return true;
}

// Returns the position of the closest vertex of any editable sector, excluding the given vertex
// itself by identity. Distances are compared squared, in double precision. On a tie the first
// vertex found is kept, and there is no distance limit. With no candidate at all, the point (x, z)
// is returned unchanged.
MapPoint snapTarget(const Level& level, const Vertex& vertex, float x, float z)
{
    MapPoint best{x, z};
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const auto& sector : level.sectors()) {
        if (!isEditable(level, *sector))
            continue;
        for (const auto& candidate : sector->vertices()) {
            if (candidate.get() == &vertex)
                continue;
            const double dx = static_cast<double>(candidate->x) - x;
            const double dz = static_cast<double>(candidate->z) - z;
            const double distance = dx * dx + dz * dz;
            if (distance < bestDistance) {
                bestDistance = distance;
                best = {candidate->x, candidate->z};
            }
        }
    }
    return best;
}

// Places a single vertex through its own LinkedMove, for callers outside this file.
void placeVertexLinked(Vertex& vertex, float x, float z)
{
    LinkedMove mover;
    mover.place(vertex, x, z);
}

} // namespace zotel
