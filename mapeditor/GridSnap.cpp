#include "mapeditor/GridSnap.h"

#include "levellib/Level.h"

#include <cmath>
#include <cstdint>

namespace zotel {

float snapToGrid(const Level& level, float value)
{
    if (!level.gridVisible)
        return value;
    // A damaged file's grid of 0 or less counts as 1, as the view repairs it.
    const float size = static_cast<float>(level.gridSize >= 1 ? level.gridSize : 1);
    const float divisor = static_cast<float>(level.gridDivisor >= 1 ? level.gridDivisor : 1);
    const float steps = value * divisor * (1.0f / size);
    // Converting a float beyond the 32-bit range to an integer is undefined.
    if (!std::isfinite(steps) || std::fabs(steps) >= 2.0e9f)
        return value;
    const float rounded = steps > 0.0f ? steps + 0.5f : steps - 0.5f;
    const auto n = static_cast<std::int32_t>(rounded);
    return static_cast<float>(n) * size * (1.0f / divisor);
}

} // namespace zotel
