#pragma once
// Snapping map coordinates to the level's grid.

#include "mapeditor/ViewTransform.h"

#include <span>

namespace zotel {

// With the grid shown, the nearest multiple of the grid spacing
// (gridSize / gridDivisor), halves away from zero; with the grid hidden the
// value itself. Values that are not finite come back unchanged.
float snapToGrid(const Level& level, float value);

// Where a corner clicked at (x, z) in draw mode goes: onto the nearest
// vertex of an editable sector, or onto the nearest of `extra` (the corners
// drawn so far), within `radius` world units; else onto the grid.
MapPoint snapCorner(const Level& level, float x, float z, float radius, std::span<const MapPoint> extra = {});

} // namespace zotel
