#include "mapeditor/GeometryOps.h"

#include "levellib/ObjectList.h"
#include "mapeditor/EditModes.h"

#include <algorithm>

namespace zotel {

namespace {

// The number of walls in the sector's outline that holds `wall`.
std::size_t loopSize(const Sector& sector, const Wall* wall)
{
    for (const auto& loop : wallLoops(sector)) {
        if (std::find(loop.begin(), loop.end(), wall) != loop.end())
            return loop.size();
    }
    return 0;
}

// Removes `vertex` by joining its two walls into one, when both exist and
// the outline of `counted` (or, without it, of the wall starting at the
// vertex) keeps at least three walls: a triangle never loses a corner.
bool removeCorner(Level& level, Sector& sector, Vertex* vertex, const Wall* counted)
{
    if (vertex == nullptr)
        return false;
    Wall* out = Level::wallStartingAt(*vertex);
    Wall* in = Level::wallEndingAt(*vertex);
    if (out == nullptr || in == nullptr || loopSize(sector, counted != nullptr ? counted : out) <= 3)
        return false;
    level.removeVertex(sector, vertex);
    return true;
}

EditOutcome deleteSector(Level& level)
{
    Sector* sector = currentSector(level);
    if (sector == nullptr)
        return {};
    for (const auto& wall : sector->walls())
        level.unadjoin(*wall);
    // Also lets go of every other link to the sector (objects included)
    // and keeps the current sector within the list.
    level.removeSector(sector);
    return {true, kSectorPanel | kWallPanel | kVertexPanel, {}};
}

EditOutcome deleteWall(Level& level)
{
    Sector* sector = currentSector(level);
    Wall* wall = currentWall(level);
    if (wall == nullptr || !removeCorner(level, *sector, wall->right, wall))
        return {};
    return {true, kWallPanel | kVertexPanel, {}};
}

EditOutcome deleteVertex(Level& level)
{
    Sector* sector = currentSector(level);
    Vertex* vertex = currentVertex(level);
    if (vertex == nullptr || !removeCorner(level, *sector, vertex, nullptr))
        return {};
    return {true, kVertexPanel | kWallPanel, {}};
}

EditOutcome deleteObject(Level& level)
{
    LevelObject* object = currentObject(level);
    if (object == nullptr)
        return {};
    level.objects->removeObject(object);
    return {true, kObjectPanel, {}};
}

EditOutcome deleteCamera(Level& level)
{
    EditorCamera* camera = currentCamera(level);
    if (camera == nullptr)
        return {};
    level.removeCamera(camera);
    return {true, kCameraPanel, {}};
}

} // namespace

EditOutcome deleteCurrent(Level& level)
{
    switch (level.editMode) {
    case EditMode::Sector:
        return deleteSector(level);
    case EditMode::Wall:
        return deleteWall(level);
    case EditMode::Vertex:
        return deleteVertex(level);
    case EditMode::Object:
        return deleteObject(level);
    case EditMode::Camera:
        return deleteCamera(level);
    }
    return {};
}

} // namespace zotel
