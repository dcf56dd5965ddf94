#include "mapeditor/GeometryOps.h"

namespace zotel {

EditOutcome joinSelectedSectors(Level&)
{
    return {};
}

} // namespace zotel
