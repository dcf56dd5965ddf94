#pragma once
// The pictures the selector panels show: a cell of a texture, frame or
// animation through the level's palette, its box-filtered reduction, a small
// software rendering of a 3DO model, and the loudspeaker that stands for a
// sound. Pictures are plain pixel arrays; the panels turn them into images.

#include <cstdint>
#include <vector>

namespace zotel {

struct ImageCell;
class Model3do;
class Palette;

// A picture of width x height pixels, row-major, top row first. Each pixel is
// premultiplied 0xAARRGGBB (the layout of QImage::Format_ARGB32_Premultiplied);
// pixels.size() is always width * height.
struct SelectorPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    // Drawn over the background with its alpha (source over) rather than copied.
    bool blend = false;

    bool empty() const { return pixels.empty(); }
    std::uint32_t pixel(int x, int y) const
    {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

// The largest picture these functions make on either side; larger requests
// give an empty picture.
inline constexpr int kMaxPictureSide = 4096;

// The cell through the palette. A blended picture gives palette index 0 alpha
// 0 (and so, premultiplied, all zero) and every other index alpha 255. A
// picture that is copied shows every pixel opaque in its palette colour,
// index 0 included, which is what copying the converted texels shows.
// A cell whose pixel array is shorter than its size gives the missing pixels
// as index 0; a cell of 0 x 0 (or negative size) gives an empty picture.
SelectorPicture cellPicture(const ImageCell& cell, const Palette& palette, bool blend);

// The picture scaled to width x height by a box filter of support 0.5: each
// output pixel is the area-weighted average of the source pixels its
// footprint covers, per channel, alpha included. The blend flag is kept.
// A size of 0 or less, or beyond kMaxPictureSide, gives an empty picture; an
// empty source gives a transparent picture of the size asked for.
SelectorPicture reducePicture(const SelectorPicture& picture, int width, int height);

// A size x size rendering of the model: opaque blue, and every triangle of
// every object (quads as the triangles of their corners 1, 2, 4 and 2, 3, 4)
// filled white, seen from (0, 0, d) towards the origin with up (0, -1, 0),
// d the length of the diagonal of the model's bounds, a perspective of 50
// degrees field of view, near plane 0.1 and far plane 200, no culling.
// Polygons with a missing or non-finite corner are left out; a model whose
// bounds are all one point or not finite gives the blue square alone. A
// size of 0 or less, or beyond kMaxPictureSide, gives an empty picture.
SelectorPicture modelPicture(const Model3do& model, int size = 160);

// The 64 x 64 picture of a loudspeaker that stands for every sound; blended.
SelectorPicture loudspeakerPicture();

} // namespace zotel
