/*
 * Changes which map elements are selected and which one is current, in each edit mode. The toggles
 * flip the current element's mark, and toggleAndAdvance then moves the current index on. In Wall
 * mode it does this through advanceAlongOutline, which uses nextOnOutline to cross adjoined walls
 * into neighbouring sectors. Camera mode has no selection, so its cases do nothing. The
 * any*Selected queries scan every sector regardless of mode or editability.
 */
#include "mapeditor/Selection.h"

#include "levellib/ObjectList.h"
#include "mapeditor/EditModes.h"

namespace zotel {

namespace {

// The index after `index` in a list of `count`, wrapping; 0 for an index
// outside the list.
std::int32_t nextIndex(std::int32_t index, std::size_t count)
{
    // With count 5: index 2 gives 3, index 4 wraps to 0, and index -1 gives 0. An empty list also
    // gives 0.
    if (index < 0 || static_cast<std::size_t>(index) + 1 >= count)
        return 0;
    return index + 1;
}

// The index before `index`, wrapping to the last.
std::int32_t previousIndex(std::int32_t index, std::size_t count)
{
    // With count 5: index 3 gives 2, index 0 wraps to 4, and index 9 gives 4. An empty list gives
    // -1.
    if (index <= 0 || static_cast<std::size_t>(index) > count)
        return static_cast<std::int32_t>(count) - 1;
    return index - 1;
}

// Every wall of every sector; nextOnOutline uses it as the limit on its walk.
std::size_t totalWallCount(const Level& level)
{
    std::size_t total = 0;
    for (const auto& sector : level.sectors())
        total += sector->wallCount();
    return total;
}

} // namespace

void toggleCurrent(Level& level)
{
    switch (level.editMode) {
    case EditMode::Sector:
        if (Sector* sector = currentSector(level))
            sector->selected = !sector->selected;
        break;
    case EditMode::Wall:
        if (Wall* wall = currentWall(level))
            wall->selected = !wall->selected;
        break;
    case EditMode::Vertex:
        if (Vertex* vertex = currentVertex(level))
            vertex->selected = !vertex->selected;
        break;
    case EditMode::Object:
        if (LevelObject* object = currentObject(level))
            object->selected = !object->selected;
        break;
    case EditMode::Camera:
        break;
    }
}

void toggleAndAdvance(Level& level)
{
    switch (level.editMode) {
    case EditMode::Sector:
        if (Sector* sector = currentSector(level)) {
            sector->selected = !sector->selected;
            level.currentSector = nextIndex(level.currentSector, level.sectorCount());
        }
        break;
    case EditMode::Wall:
        if (Wall* wall = currentWall(level)) {
            wall->selected = !wall->selected;
            advanceAlongOutline(level);
        }
        break;
    case EditMode::Vertex:
        if (Vertex* vertex = currentVertex(level)) {
            vertex->selected = !vertex->selected;
            Sector* sector = vertex->sector();
            // Vertex mode steps to the previous vertex of the same sector, not the next one, and
            // wraps to the last vertex.
            sector->currentVertex = previousIndex(sector->currentVertex, sector->vertexCount());
        }
        break;
    case EditMode::Object:
        if (LevelObject* object = currentObject(level)) {
            object->selected = !object->selected;
            level.objects->currentObject = nextIndex(level.objects->currentObject, level.objects->objectCount());
        }
        break;
    case EditMode::Camera:
        break;
    }
}

Wall* nextOnOutline(const Wall& wall)
{
    Wall* next = Level::nextWall(wall);
    // A wall that is itself adjoined, or one without a next wall, gets the plain next wall. Only
    // from an unadjoined wall does the walk cross into neighbours.
    if (next == nullptr || wall.adjoinSector != nullptr)
        return next;

    // Each step crosses one adjoined wall, so a walk longer than the level
    // has walls has come round in a circle.
    const Level* level = wall.sector()->level();
    // A sector without a level bounds the walk by its own wall count instead.
    std::size_t stepsLeft = level != nullptr ? totalWallCount(*level) : wall.sector()->wallCount();
    Wall* walk = next;
    while (walk->adjoinSector != nullptr) {
        // When the steps run out, the plain next wall is returned rather than a wall inside the
        // circle.
        if (stepsLeft-- == 0)
            return next;
        // A wall with no mirror, or one whose mirror has no next wall, ends the walk at that
        // adjoined wall.
        if (walk->mirrorWall == nullptr)
            return walk;
        // The wall after the mirror, in the neighbouring sector, continues the outline there.
        Wall* across = Level::nextWall(*walk->mirrorWall);
        if (across == nullptr)
            return walk;
        walk = across;
    }
    return walk;
}

void advanceAlongOutline(Level& level)
{
    Wall* wall = currentWall(level);
    if (wall == nullptr)
        return;
    Wall* next = nextOnOutline(*wall);
    if (next == nullptr)
        return;
    Sector* sector = next->sector();
    const int sectorIndex = level.sectorIndex(sector);
    const int wallIndex = Level::wallIndex(*sector, next);
    // If the wall cannot be located by index, the current sector and wall stay as they were.
    if (sectorIndex < 0 || wallIndex < 0)
        return;
    level.currentSector = sectorIndex;
    sector->currentWall = wallIndex;
}

void toggleWholeSectorAt(Level& level, float x, float z)
{
    if (level.editMode != EditMode::Wall && level.editMode != EditMode::Vertex)
        return;
    Sector* sector = level.sectorAt(x, z);
    if (sector == nullptr)
        return;
    if (level.editMode == EditMode::Wall) {
        // All walls become selected when any one is unselected, and all are deselected only when
        // every one was selected. For 3 walls with 2 selected, one click selects all 3 and the
        // next clears them. A sector without walls is left as it is.
        bool anyUnselected = false;
        for (const auto& wall : sector->walls())
            anyUnselected |= !wall->selected;
        for (const auto& wall : sector->walls())
            wall->selected = anyUnselected;
    } else {
        bool anyUnselected = false;
        for (const auto& vertex : sector->vertices())
            anyUnselected |= !vertex->selected;
        for (const auto& vertex : sector->vertices())
            vertex->selected = anyUnselected;
    }
}

void deselectAll(Level& level)
{
    switch (level.editMode) {
    case EditMode::Sector:
        for (const auto& sector : level.sectors())
            sector->selected = false;
        break;
    case EditMode::Wall:
        for (const auto& sector : level.sectors())
            for (const auto& wall : sector->walls())
                wall->selected = false;
        break;
    case EditMode::Vertex:
        for (const auto& sector : level.sectors())
            for (const auto& vertex : sector->vertices())
                vertex->selected = false;
        break;
    case EditMode::Object:
        // A level without an object list has nothing to clear.
        if (level.objects != nullptr)
            level.objects->clearObjectMarks();
        break;
    case EditMode::Camera:
        break;
    }
}

// Stops at the first selected sector found.
bool anySectorSelected(const Level& level)
{
    for (const auto& sector : level.sectors())
        if (sector->selected)
            return true;
    return false;
}

bool anyWallSelected(const Level& level)
{
    for (const auto& sector : level.sectors())
        for (const auto& wall : sector->walls())
            if (wall->selected)
                return true;
    return false;
}

bool anyVertexSelected(const Level& level)
{
    for (const auto& sector : level.sectors())
        for (const auto& vertex : sector->vertices())
            if (vertex->selected)
                return true;
    return false;
}

} // namespace zotel
