#pragma once
// How transparency and the game's full-bright colours of an 8-bit texture
// reach its device textures. Colour index 0 of a transparent texture is see-
// through; indices below 16 keep their colour whatever the light.

#include <cstdint>
#include <span>
#include <vector>

namespace zotel {

inline constexpr std::uint8_t kFullBrightLimit = 16;

// 0 where the colour index is 0, 255 elsewhere.
std::vector<std::uint8_t> transparencyMask(std::span<const std::uint8_t> indices);

// Spreads colour indices into the transparent pixels of a width x height
// image, so that filtering near a transparent edge has a neighbour's colour
// to blend with. Visits the pixels row by row from the top, each row from
// the left; each pixel gives its current index to those of its neighbours
// (above, below, left, right, above-left, above-right, below-left,
// below-right) that lie inside the image and are transparent in `mask`.
// Changes `indices`, which must be the caller's own copy: the decoded image
// is shared by every window and panel that shows it.
void bleedIntoTransparent(std::span<std::uint8_t> indices, std::span<const std::uint8_t> mask, int width,
                          int height);

// 255 where the index is below 16 and the pixel is visible (`visible` empty,
// or non-zero there), 0 elsewhere. A see-through pixel never shows the
// full-bright layer.
std::vector<std::uint8_t> fullBrightMask(std::span<const std::uint8_t> indices,
                                         std::span<const std::uint8_t> visible = {});

// Whether fullBrightMask would have a non-zero value.
bool hasVisibleFullBright(std::span<const std::uint8_t> indices, std::span<const std::uint8_t> visible = {});

// Writes `alpha` into the alpha byte of each 32-bit texel (blue, green, red,
// alpha) of `bgra`.
void setAlpha(std::span<std::uint8_t> bgra, std::span<const std::uint8_t> alpha);

} // namespace zotel
