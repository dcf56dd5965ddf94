#include "mapeditor/GeometryOps.h"

namespace zotel {

EditOutcome flipCurrentSector(Level&)
{
    return {};
}

} // namespace zotel
