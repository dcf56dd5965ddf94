#include "mapeditor/GridSnap.h"

#include "levellib/Level.h"

#include <cmath>

namespace zotel {

float snapToGrid(const Level& level, float value)
{
    if (!level.gridVisible)
        return value;
    // A damaged file's grid of 0 or less counts as 1, as the view repairs it.
    const float size = static_cast<float>(level.gridSize >= 1 ? level.gridSize : 1);
    const float divisor = static_cast<float>(level.gridDivisor >= 1 ? level.gridDivisor : 1);
    const float steps = value * divisor * (1.0f / size);
    if (!std::isfinite(steps))
        return value;
    // Truncated as a float: an integer type would overflow far out.
    const float rounded = std::trunc(steps > 0.0f ? steps + 0.5f : steps - 0.5f);
    const float snapped = rounded * size * (1.0f / divisor);
    return std::isfinite(snapped) ? snapped : value;
}

} // namespace zotel
