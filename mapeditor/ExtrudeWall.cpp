#include "mapeditor/GeometryOps.h"

namespace zotel {

EditOutcome extrudeCurrentWall(Level&)
{
    return {};
}

} // namespace zotel
