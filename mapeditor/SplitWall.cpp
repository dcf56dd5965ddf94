#include "mapeditor/GeometryOps.h"

#include "mapeditor/EditModes.h"

namespace zotel {

EditOutcome splitCurrentWall(Level& level)
{
    Wall* wall = currentWall(level);
    if (wall == nullptr || !wall->hasVertices())
        return {};
    // The other side counts only when it links back; a one-sided link from
    // a file is simply dropped with the split.
    Wall* mirror = wall->mirrorWall;
    if (mirror != nullptr && mirror->mirrorWall != wall)
        mirror = nullptr;
    if (mirror != nullptr && !mirror->hasVertices())
        return {};

    level.unadjoin(*wall);
    Wall* second = splitWall(level, *wall);
    if (mirror != nullptr) {
        Wall* mirrorSecond = splitWall(level, *mirror);
        // The halves cross: each half of the wall lies on the far half of
        // the mirror. They are linked by force because a pair read from a
        // file may have end points that differ slightly, and so do their
        // midpoints; the pair was adjoined and its halves stay so.
        level.adjoin(*wall, *mirrorSecond, true);
        level.adjoin(*second, *mirror, true);
    }
    return {true, kWallPanel, {}};
}

} // namespace zotel
