#pragma once
// The shape the New Sector dialog asks for (radius, sides, rotation), its
// limits and its preview over the map: a regular polygon around the centre
// point, filled translucent red and outlined in opaque red.

#include "mapeditor/ViewTransform.h"

#include <optional>
#include <string_view>
#include <vector>

namespace zotel {

class RenderDevice;

struct NewSectorShape {
    static constexpr int kMinSides = 3;
    static constexpr int kMaxSides = 256;
    static constexpr double kMaxRadius = 4096.0;

    double radius = 8.0;
    int sides = 4;
    double rotationDegrees = 45.0;

    // 3 to 256 sides and a radius above 0 and below 4096: only such a shape
    // makes a sector, and only such a shape is previewed.
    bool isValid() const;
};

// The corners P0 ... P(sides) (the last is P0 again), at angle rotation +
// i * 360 / sides degrees around (centreX, centreZ), in map coordinates;
// empty for a shape that is not valid.
std::vector<MapPoint> newSectorCorners(float centreX, float centreZ, const NewSectorShape& shape);

// Draws the preview through the view's transform: a fan of sides - 2
// triangles in 0x7F1F1FFF blended over the map, then the closed outline in
// 0xFF0000FF. Draws nothing for a shape that is not valid.
void drawNewSectorPreview(RenderDevice& device, const ViewTransform& view, float centreX, float centreZ,
                          const NewSectorShape& shape);

// The shape OK reads from the dialog's three texts (radius and rotation as
// decimal numbers, sides as an integer); none when it makes no sector.
std::optional<NewSectorShape> newSectorFromTexts(std::string_view radius, std::string_view sides,
                                                 std::string_view rotation);

} // namespace zotel
