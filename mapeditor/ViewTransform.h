#pragma once
// The transform between window pixels and map (world) units.
//
// World X grows to the right and world Z upwards; window pixels grow right
// and down. The view offset is the world point shown at the view centre and
// the zoom is pixels per world unit:
//   window = (cx + (wx - ox) * zoom, cy - (wz - oz) * zoom)
//   world  = ((sx - cx) * (1 / zoom) + ox, (cy - sy) * (1 / zoom) + oz)

#include "levellib/Level.h"

#include <cmath>

namespace zotel {

inline constexpr float kMinZoom = 0.00390625f; // 1/256
inline constexpr float kMaxZoom = 128.0f;
// How far from the origin the view offset may go, in world units: a hundred
// times the reach of any level, yet small enough that every loop over the
// view's pixels in world units ends and a float still resolves a unit.
inline constexpr float kViewLimit = 1.0e7f;

// The zoom limited to [1/256, 128]. A zoom that is not a number (a damaged
// level file) becomes 1, so nothing downstream divides by zero or walks an
// endless grid.
inline float clampZoom(float zoom)
{
    if (std::isnan(zoom))
        return 1.0f;
    if (zoom > kMaxZoom)
        return kMaxZoom;
    if (zoom < kMinZoom)
        return kMinZoom;
    return zoom;
}

// A view coordinate (offset X or Z) within -kViewLimit..kViewLimit; one
// that is not a number becomes 0.
inline float clampViewCoordinate(float value)
{
    if (std::isnan(value))
        return 0.0f;
    if (value > kViewLimit)
        return kViewLimit;
    if (value < -kViewLimit)
        return -kViewLimit;
    return value;
}

struct MapPoint {
    float x = 0.0f;
    float z = 0.0f;
};

struct ScreenPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// A rectangle of the view in pixels; the right and bottom edges are outside.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct ViewTransform {
    float offsetX = 0.0f;
    float offsetZ = 0.0f;
    float zoom = 1.0f;
    float centreX = 0.0f;
    float centreY = 0.0f;

    // The level's view as it stands, with its zoom and offset made usable
    // (clampZoom, clampViewCoordinate).
    static ViewTransform of(const Level& level)
    {
        return ViewTransform{clampViewCoordinate(level.viewOffsetX), clampViewCoordinate(level.viewOffsetZ),
                             clampZoom(level.zoom),
                             static_cast<float>(level.viewCentreX), static_cast<float>(level.viewCentreY)};
    }

    ScreenPoint toWindow(float wx, float wz) const
    {
        return {centreX + (wx - offsetX) * zoom, centreY - (wz - offsetZ) * zoom};
    }

    MapPoint toWorld(float sx, float sy) const
    {
        const float scale = 1.0f / zoom;
        return {(sx - centreX) * scale + offsetX, (centreY - sy) * scale + offsetZ};
    }

    MapPoint toWorld(int sx, int sy) const { return toWorld(static_cast<float>(sx), static_cast<float>(sy)); }
};

} // namespace zotel
