#include "mapeditor/GeometryOps.h"

namespace zotel {

EditOutcome deleteCurrent(Level&)
{
    return {};
}

} // namespace zotel
