#include "mapeditor/EditModes.h"

#include "levellib/ObjectList.h"

#include <array>

namespace zotel {

std::span<const EditModeItem> editModeItems()
{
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
    return sector != nullptr ? sector->wallAt(sector->currentWall) : nullptr;
}

Vertex* currentVertex(const Level& level)
{
    Sector* sector = currentSector(level);
    return sector != nullptr ? sector->vertexAt(sector->currentVertex) : nullptr;
}

LevelObject* currentObject(const Level& level)
{
    return level.objects != nullptr ? level.objects->objectAt(level.objects->currentObject) : nullptr;
}

EditorCamera* currentCamera(const Level& level)
{
    return level.cameraAt(level.currentCamera);
}

} // namespace zotel
