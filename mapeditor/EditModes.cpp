/*
 * Maps menu items and keys to edit modes, stores the mode on the level, and resolves each mode's
 * current element from an index held by the level, the current sector or the object list.
 * `stepCurrentElement` moves that index with wrap-around through the local `stepped` helper. Wall
 * and vertex indices live on the current sector, so set the current sector before stepping them.
 */
#include "mapeditor/EditModes.h"

#include "levellib/ObjectList.h"

#include <array>
#include <cstdint>

namespace zotel {

std::span<const EditModeItem> editModeItems()
{
    // Static storage keeps the returned span valid after the call returns.
    static constexpr std::array<EditModeItem, 5> kItems{{
        {EditMode::Sector, "&Sector\tS"},
        {EditMode::Wall, "&Wall\tW L"},
        {EditMode::Vertex, "&Vertex\tV"},
        {EditMode::Object, "&Object\tO"},
        {EditMode::Camera, "Camera\tR"},
    }};
    return kItems;
}

std::optional<EditMode> editModeForKey(Key key, bool ctrlHeld)
{
    if (key == keyOf('S'))
        return EditMode::Sector;
    if (key == keyOf('W'))
        return EditMode::Wall;
    if (key == keyOf('L') && !ctrlHeld)
        return EditMode::Wall;
    if (key == keyOf('V') && !ctrlHeld)
        return EditMode::Vertex;
    if (key == keyOf('O'))
        return EditMode::Object;
    if (key == keyOf('R'))
        return EditMode::Camera;
    return std::nullopt;
}

bool setEditMode(Level& level, EditMode mode)
{
    if (level.editMode == mode)
        return false;
    level.editMode = mode;
    return true;
}

Sector* currentSector(const Level& level)
{
    return level.sectorAtIndex(level.currentSector);
}

Wall* currentWall(const Level& level)
{
    Sector* sector = currentSector(level);
    // Each sector keeps its own current wall and vertex, so switching sectors brings back that
    // sector's earlier choice.
    return sector != nullptr ? sector->wallAt(sector->currentWall) : nullptr;
}

Vertex* currentVertex(const Level& level)
{
    Sector* sector = currentSector(level);
    return sector != nullptr ? sector->vertexAt(sector->currentVertex) : nullptr;
}

LevelObject* currentObject(const Level& level)
{
    // A level without an object list has no current object.
    return level.objects != nullptr ? level.objects->objectAt(level.objects->currentObject) : nullptr;
}

EditorCamera* currentCamera(const Level& level)
{
    return level.cameraAt(level.currentCamera);
}

namespace {

// The index one `step` (+1 or -1) after `index` in a list of `count`,
// wrapping. From an index outside the list (a damaged file) +1 gives the
// first element and -1 the last.
std::int32_t stepped(std::int32_t index, std::size_t count, int step)
{
    const auto n = static_cast<std::int64_t>(count);
    if (index < 0 || index >= n)
        return static_cast<std::int32_t>(step > 0 ? 0 : n - 1);
    // Adding n before the second modulo corrects C++'s negative remainder. For example, index 0,
    // count 5, step -1 gives (-1 % 5 + 5) % 5 = 4, the last element.
    return static_cast<std::int32_t>(((index + step) % n + n) % n);
}

} // namespace

bool stepCurrentElement(Level& level, int step)
{
    switch (level.editMode) {
    case EditMode::Sector:
        // Without this guard, `stepped` would return 0 or -1 for an empty list, and the call would
        // report a change.
        if (level.sectorCount() == 0)
            return false;
        level.currentSector = stepped(level.currentSector, level.sectorCount(), step);
        return true;
    case EditMode::Wall:
    case EditMode::Vertex: {
        Sector* sector = currentSector(level);
        const bool walls = level.editMode == EditMode::Wall;
        const std::size_t count = sector == nullptr ? 0 : walls ? sector->wallCount() : sector->vertexCount();
        if (count == 0)
            return false;
        // This is a reference, so the assignment below writes straight into the sector's field.
        std::int32_t& index = walls ? sector->currentWall : sector->currentVertex;
        index = stepped(index, count, -step);
        return true;
    }
    case EditMode::Object:
        if (level.objects == nullptr || level.objects->objectCount() == 0)
            return false;
        level.objects->currentObject = stepped(level.objects->currentObject, level.objects->objectCount(), step);
        return true;
    case EditMode::Camera:
        if (level.cameraCount() == 0)
            return false;
        level.currentCamera = stepped(level.currentCamera, level.cameraCount(), step);
        return true;
    }
    // Reached only for a mode value outside the enumeration.
    return false;
}

} // namespace zotel
