#include "mapeditor/GeometryOps.h"

namespace zotel {

EditOutcome createSubsector(Level&, float, float, double, int, double)
{
    return {};
}

} // namespace zotel
