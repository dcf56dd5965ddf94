#include "mapeditor/GeometryOps.h"

namespace zotel {

EditOutcome adjoinCurrentWall(Level&)
{
    return {};
}

EditOutcome unadjoinCurrentWall(Level&)
{
    return {};
}

} // namespace zotel
