// F8 in Object mode: the current object down on the floor of its sector, or
// up at its ceiling.

#include "levellib/ObjectList.h"
#include "mapeditor/EditModes.h"
#include "mapeditor/GeometryOps.h"

namespace zotel {

EditOutcome putCurrentObjectOnFloor(Level& level, bool atCeiling)
{
    LevelObject* object = currentObject(level);
    if (object == nullptr)
        return {};
    const Sector* sector = level.sectorAt(object->x, object->z);
    if (sector == nullptr)
        return {};
    float y = sector->floorAltitude;
    if (atCeiling)
        y = sector->ceilingAltitude;
    else if (sector->secondAltitude < 0.0f)
        y = sector->floorAltitude + sector->secondAltitude;

    EditOutcome outcome;
    outcome.changed = !(object->y == y);
    object->y = y;
    outcome.panels = kObjectPanel;
    outcome.status = atCeiling ? "Put the object at the ceiling." : "Put the object on the floor.";
    return outcome;
}

} // namespace zotel
