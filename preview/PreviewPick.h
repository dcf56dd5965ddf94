#pragma once
// The pick in the preview inset: which surface the preview shows at a
// pixel, found with the camera and projection the preview draws with.
//
// Of every editable sector the floor and ceiling (each triangle of the
// mesh), and of each wall the parts the preview draws: for a wall without
// adjoin its sign when it has a texture (placed as the preview places it)
// and, when the sign is not hit, its mid part; for an adjoined wall its top
// and bottom parts where the neighbour's ceiling is lower or its floor
// higher. Of the surfaces hit, the one whose reference point (half-way
// between floor and ceiling, above the wall's midpoint or the sector's
// centre) is nearest to the camera wins, the earlier one on a tie.

#include "levellib/Level.h"

#include <optional>

namespace zotel {

// The surface kinds are the stitching modes they set.
enum class PreviewSurface : std::int32_t { Mid = 1, Top = 2, Bottom = 3, Sign = 4, Floor = 5, Ceiling = 6 };

struct PreviewHit {
    int sector = -1;
    int wall = -1; // -1 for a floor or ceiling
    PreviewSurface surface = PreviewSurface::Floor;
};

// (x, y): the pixel in an inset of width x height, from its top left. None
// without a usable camera or when nothing is hit. A sign's size is its
// texture's as the preview last drew it; a sign not drawn yet is not hit.
std::optional<PreviewHit> pickInPreview(Level& level, int x, int y, int width, int height);

} // namespace zotel
