#include "mapeditor/GeometryOps.h"

#include "mapeditor/EditModes.h"

namespace zotel {

// The wall itself never qualifies (a wall of no length lies on its own
// mirrored position), nor does a wall that is linked already: taking it
// would silently break its pair.
Wall* adjoinPartner(const Level& level, const Wall& wall)
{
    if (!wall.hasVertices())
        return nullptr;
    const Vertex& left = *wall.left;
    const Vertex& right = *wall.right;
    for (const auto& sector : level.sectors()) {
        for (const auto& other : sector->walls()) {
            if (other.get() == &wall || !other->hasVertices())
                continue;
            if (other->adjoinSector != nullptr || other->mirrorWall != nullptr)
                continue;
            if (other->left->x == right.x && other->left->z == right.z && other->right->x == left.x
                && other->right->z == left.z)
                return other.get();
        }
    }
    return nullptr;
}

EditOutcome adjoinCurrentWall(Level& level)
{
    Wall* wall = currentWall(level);
    if (wall == nullptr || !wall->hasVertices() || wall->adjoinSector != nullptr || wall->mirrorWall != nullptr)
        return {};
    Wall* partner = adjoinPartner(level, *wall);
    if (partner == nullptr || !level.adjoin(*wall, *partner, false))
        return {};
    return {true, 0, "Adjoined 2 walls."};
}

EditOutcome unadjoinCurrentWall(Level& level)
{
    Wall* wall = currentWall(level);
    if (wall == nullptr || (wall->adjoinSector == nullptr && wall->mirrorWall == nullptr))
        return {};
    level.unadjoin(*wall);
    return {true, 0, "Unadjoined 2 walls."};
}

} // namespace zotel
