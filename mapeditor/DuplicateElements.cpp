#include "mapeditor/GeometryOps.h"

#include "levellib/ObjectList.h"
#include "mapeditor/EditModes.h"

namespace zotel {

EditOutcome duplicateCurrentSector(Level& level, float x, float z)
{
    Sector* source = currentSector(level);
    if (source == nullptr)
        return {};
    const auto [cx, cz] = Level::centre(*source);
    Sector& copy = *newSectorLike(level, *source);
    std::vector<Vertex*> copies;
    copies.reserve(source->vertexCount());
    for (const auto& vertex : source->vertices())
        copies.push_back(level.addVertex(copy, vertex->x + x - cx, vertex->z + z - cz));
    // A wall that lacks a vertex (a broken file) is not carried over.
    for (const auto& wall : source->walls()) {
        int left = Level::leftNumber(*wall);
        int right = Level::rightNumber(*wall);
        if (left < 0 || right < 0)
            continue;
        addWallLike(level, copy, copies[static_cast<std::size_t>(left)], copies[static_cast<std::size_t>(right)], *wall);
    }
    level.currentSector = level.sectorIndex(&copy);
    return {true, kSectorPanel | kWallPanel | kVertexPanel, {}};
}

EditOutcome duplicateCurrentObject(Level& level, float x, float z)
{
    LevelObject* source = currentObject(level);
    if (source == nullptr)
        return {};
    ObjectList& objects = *level.objects;
    LevelObject& copy = *objects.duplicateObject(*source);
    copy.x = x;
    copy.z = z;
    // On the floor of the sector there, or on the surface of its second
    // altitude when that one lies above the floor (negative, Y pointing down).
    if (const Sector* sector = level.sectorAt(x, z)) {
        copy.y = sector->secondAltitude < 0.0f ? sector->floorAltitude + sector->secondAltitude : sector->floorAltitude;
    }
    objects.currentObject = objects.objectIndex(&copy);
    return {true, kObjectPanel, {}};
}

EditOutcome newCameraAt(Level& level, float x, float z)
{
    level.addCameraAt(x, z);
    level.currentCamera = static_cast<std::int32_t>(level.cameraCount()) - 1;
    return {true, kCameraPanel, {}};
}

} // namespace zotel
