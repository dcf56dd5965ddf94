#include "mapeditor/GridSnap.h"

#include "levellib/Level.h"
#include "mapeditor/EditModes.h"
#include "mapeditor/ViewTransform.h"

#include <cmath>
#include <optional>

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

MapPoint snapCorner(const Level& level, float x, float z, float radius, std::span<const MapPoint> extra)
{
    // Compared squared in double, so that a far point cannot overflow.
    double best = static_cast<double>(radius) * radius;
    std::optional<MapPoint> nearest;
    const auto consider = [&](float px, float pz) {
        const double dx = static_cast<double>(px) - x;
        const double dz = static_cast<double>(pz) - z;
        const double d = dx * dx + dz * dz;
        if (d <= best) {
            best = d;
            nearest = MapPoint{px, pz};
        }
    };
    for (const auto& sector : level.sectors()) {
        if (!isEditable(level, *sector))
            continue;
        for (const auto& vertex : sector->vertices())
            consider(vertex->x, vertex->z);
    }
    for (const MapPoint& p : extra)
        consider(p.x, p.z);
    if (nearest)
        return *nearest;
    return {snapToGrid(level, x), snapToGrid(level, z)};
}

} // namespace zotel
