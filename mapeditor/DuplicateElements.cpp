#include "mapeditor/GeometryOps.h"

namespace zotel {

EditOutcome duplicateCurrentSector(Level&, float, float)
{
    return {};
}

EditOutcome duplicateCurrentObject(Level&, float, float)
{
    return {};
}

EditOutcome newCameraAt(Level&, float, float)
{
    return {};
}

} // namespace zotel
