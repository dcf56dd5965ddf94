#include "mapeditor/GeometryOps.h"

namespace zotel {

EditOutcome splitCurrentWall(Level&)
{
    return {};
}

} // namespace zotel
