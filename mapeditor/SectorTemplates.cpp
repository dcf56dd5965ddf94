#include "mapeditor/GeometryOps.h"

namespace zotel {

Sector* newSectorLike(Level&, const Sector&)
{
    return {};
}

Wall* addWallLike(Level&, Sector&, Vertex*, Vertex*, const Wall&)
{
    return {};
}

Wall* splitWall(Level&, Wall&)
{
    return {};
}

std::vector<std::vector<Wall*>> wallChains(std::span<Wall* const>)
{
    return {};
}

std::vector<std::vector<Wall*>> wallLoops(const Sector&)
{
    return {};
}

} // namespace zotel
