#include "mapeditor/GeometryOps.h"

#include "mapeditor/EditModes.h"

#include <utility>

namespace zotel {

EditOutcome flipCurrentSector(Level& level)
{
    Sector* sector = currentSector(level);
    if (sector == nullptr || sector->wallCount() == 0)
        return {};
    // The adjoins stay as they are: a mirror now runs the same way as its
    // wall, which the linked moves of shared corners allow for.
    for (const auto& wall : sector->walls())
        std::swap(wall->left, wall->right);
    sector->invalidateMesh();
    return {true, 0, {}};
}

} // namespace zotel
