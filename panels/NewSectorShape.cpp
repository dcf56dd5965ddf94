/*
 * Computes the New Sector dialog's regular polygon and draws its preview. newSectorFromTexts
 * parses the three texts into a NewSectorShape and keeps it only if isValid accepts it.
 * newSectorCorners turns a valid shape into a closed ring of map points. drawNewSectorPreview maps
 * those points into window space and draws a translucent fan followed by an outline.
 */
#include "panels/NewSectorShape.h"

#include "gamedata/TextNumbers.h"
#include "render/RenderDevice.h"

#include <cmath>
#include <numbers>

namespace zotel {

bool NewSectorShape::isValid() const
{
    // A NaN radius fails both comparisons, so it is refused together with out-of-range values.
    return sides >= kMinSides && sides <= kMaxSides && radius > 0.0 && radius < kMaxRadius &&
           std::isfinite(rotationDegrees);
}

std::vector<MapPoint> newSectorCorners(float centreX, float centreZ, const NewSectorShape& shape)
{
    std::vector<MapPoint> corners;
    if (!shape.isValid())
        return corners;
    // Rotation is in degrees; it becomes radians for cos and sin.
    const double start = shape.rotationDegrees * std::numbers::pi / 180.0;
    const double step = 2.0 * std::numbers::pi / shape.sides;
    corners.reserve(static_cast<std::size_t>(shape.sides) + 1);
    for (int i = 0; i <= shape.sides; ++i) {
        // The closing corner reuses index 0 instead of start plus a full turn, so it equals P0
        // exactly. Example: 4 sides, 45 degrees, radius 8 gives offsets of about (5.66, 5.66),
        // (-5.66, 5.66), (-5.66, -5.66), (5.66, -5.66), then (5.66, 5.66) again.
        const double angle = start + (i == shape.sides ? 0 : i) * step;
        corners.push_back(MapPoint{static_cast<float>(centreX + shape.radius * std::cos(angle)),
                                   static_cast<float>(centreZ + shape.radius * std::sin(angle))});
    }
    return corners;
}

void drawNewSectorPreview(RenderDevice& device, const ViewTransform& view, float centreX, float centreZ,
                          const NewSectorShape& shape)
{
    constexpr std::uint32_t kFill = 0x7F1F1FFF;
    constexpr std::uint32_t kOutline = 0xFF0000FF;
    const std::vector<MapPoint> corners = newSectorCorners(centreX, centreZ, shape);
    if (corners.empty())
        return;
    // One window-space vertex per corner, the closing duplicate included, each at depth 0.
    std::vector<DeviceVertex> vertices;
    vertices.reserve(corners.size());
    for (const MapPoint& corner : corners) {
        const ScreenPoint p = view.toWindow(corner.x, corner.z);
        vertices.push_back(DeviceVertex{p.x, p.y, 0.0f, kFill});
    }
    DrawState fill;
    fill.blend = BlendMode::AlphaBlend;
    // The fan over P0 ... P(sides - 1): sides - 2 triangles.
    device.draw(Primitive::TriangleFan, std::span(vertices.data(), vertices.size() - 1), fill);
    // The recolouring happens only after the fan has been drawn.
    for (DeviceVertex& vertex : vertices)
        vertex.colour = kOutline;
    // The line strip uses every vertex, including the duplicate of P0, so the outline closes; the
    // default DrawState applies no alpha blend.
    device.draw(Primitive::LineStrip, vertices, DrawState{});
}

std::optional<NewSectorShape> newSectorFromTexts(std::string_view radius, std::string_view sides,
                                                 std::string_view rotation)
{
    NewSectorShape shape;
    // Whatever the parsers return for unreadable text, isValid below is the only gate on the
    // shape.
    shape.radius = parseDouble(radius);
    shape.sides = parseInt(sides);
    shape.rotationDegrees = parseDouble(rotation);
    if (!shape.isValid())
        return std::nullopt;
    return shape;
}

} // namespace zotel
