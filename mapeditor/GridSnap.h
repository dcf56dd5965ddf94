#pragma once
// Snapping map coordinates to the level's grid.

namespace zotel {

class Level;

// With the grid shown, the nearest multiple of the grid spacing
// (gridSize / gridDivisor), halves away from zero; with the grid hidden the
// value itself. Values that are not finite come back unchanged.
float snapToGrid(const Level& level, float value);

} // namespace zotel
