#pragma once
// Sector arrays: the selected sectors grouped by adjacency, the input of the
// distribution operations (which walk an array from one end to the other).
//
// Two sectors are connected when a wall of one has the other as its adjoin
// sector. Groups are built in sector-list order: the first selected sector
// not yet in a group starts one, which then absorbs, pass after pass, every
// remaining selected sector adjoined from one of its members (scanning the
// remaining ones from the back of the list) until a pass absorbs nothing.
// Members keep the order in which they were absorbed.

#include "levellib/Level.h"

#include <vector>

namespace zotel {

using SectorArray = std::vector<Sector*>;

std::vector<SectorArray> sectorArrays(const Level& level);

// The members that exactly one member (itself included) has a wall adjoined
// to, in array order.
std::vector<Sector*> arrayEndPoints(const SectorArray& array);

// Orders the array as a chain when it has exactly two end points: the first
// end point is swapped to the front, then for each later position the first
// member at or after it that the previous member is adjoined to is swapped
// into it. False (and the array unchanged) without exactly two end points.
bool orderAsChain(SectorArray& array);

} // namespace zotel
