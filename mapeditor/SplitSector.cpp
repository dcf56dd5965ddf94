#include "mapeditor/GeometryOps.h"

namespace zotel {

EditOutcome splitSectorsAtSelectedVertices(Level&)
{
    return {};
}

} // namespace zotel
