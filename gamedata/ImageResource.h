#pragma once
// Decoded 8-bit images: the cells shared by BM textures, FME frames and WAX
// animations, the column codes those formats store their pixels in, and the
// conversion of a cell to 32-bit colour through a palette.
//
// Every image format stores its pixels column by column, left to right, each
// column from its bottom pixel up. A cell holds them row-major, top row first:
// source position k of column x lands on row height-1-k, column x.

#include "gamedata/Resource.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zotel {

class Palette;

// What a decoder may allocate for one file. A cell is at most 4096 x 4096
// pixels; the cells of one resource together at most 32 Mi pixels (an
// animation whose many cells overlap the same bytes could otherwise claim
// far more memory than its file holds).
inline constexpr std::size_t kMaxCellPixels = std::size_t{4096} * 4096;
inline constexpr std::size_t kMaxResourcePixels = std::size_t{32} * 1024 * 1024;

struct ImageCell {
    std::int32_t width = 0;
    std::int32_t height = 0;
    // width * height colour indices, row-major, top row first.
    std::vector<std::uint8_t> pixels;
    // Some pixel has a colour index below 16: those colours ignore light.
    bool fullBright = false;
    // 0 or 255 per pixel; empty until a renderer builds it.
    std::vector<std::uint8_t> alphaMask;

    ImageCell() = default;
    ImageCell(std::int32_t w, std::int32_t h) { resize(w, h); }

    // Reallocates the pixels, all 0, and drops the alpha mask. Negative sizes
    // count as 0.
    void resize(std::int32_t w, std::int32_t h);
    void setWidth(std::int32_t w) { resize(w, height); }
    void setHeight(std::int32_t h) { resize(width, h); }

    std::uint8_t pixel(std::int32_t x, std::int32_t y) const
    {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
    bool empty() const { return pixels.empty(); }

    void updateFullBright();
};

// The base of every decoded texture and sprite.
class ImageResource : public Resource {
public:
    static constexpr std::size_t kMaxName = 12;

    // Cells in file order: the sub-images of a multiple BM, the single cell
    // of a frame, the distinct cells of an animation.
    std::vector<ImageCell> cells;
    bool transparent = true;
    // Why the file was not decoded in full; empty when it was. A non-empty
    // problem may come with some cells: what could be decoded is kept.
    std::string problem;

    const std::string& name() const { return name_; }
    // Upper-cased and cut to 12 characters.
    void setName(std::string_view name);

    virtual bool isTransparent() const { return transparent; }

    // Records the first problem met; later ones are usually its consequences.
    void noteProblem(std::string text)
    {
        if (problem.empty())
            problem = std::move(text);
    }

private:
    std::string name_;
};

// One code byte makes at most 127 pixels of a column, so a column of more
// pixels than 127 times the coded bytes cannot be filled: such an image is
// refused rather than allocated.
inline constexpr std::int64_t kMaxPixelsPerCodeByte = 127;

// A plain image whose data ends early is kept (the missing pixels 0) when at
// least half of its bytes are there; with less, the size in its header is
// not believed.
inline bool enoughPlainData(std::size_t present, std::size_t wanted)
{
    return present >= wanted - wanted / 2;
}

// Counts pixels against kMaxResourcePixels for one decoded file.
class PixelBudget {
public:
    // True, and the pixels are taken, when a cell of w x h fits both the cell
    // limit and what is left of the resource's budget.
    bool take(std::int64_t width, std::int64_t height);

private:
    std::size_t left_ = kMaxResourcePixels;
};

// Fills a cell from width * height column-major bytes (the plain pixel
// layout of every image format).
void fillFromColumns(ImageCell& cell, std::span<const std::uint8_t> columns);

enum class ColumnCode {
    // n < 128: copy the next n bytes; n >= 128: repeat the next byte n - 128 times.
    Rle,
    // n >= 128: skip n - 128 pixels; 1..127: copy the next n bytes; 0: nothing.
    Rle0,
};

// Decodes column x of `cell` from data[start...] until the column is full or
// the data runs out; pixels not written keep their value. A run that crosses
// the top of the column is cut there. True when the column was filled.
bool decodeColumn(ColumnCode code, std::span<const std::uint8_t> data, std::size_t start, ImageCell& cell,
                  std::int32_t x);

// 32-bit colour in a uint32: alpha in the top byte, then red, green, blue.
// Index 0 is given alpha 0 when `zeroIsTransparent`, every other index 255.
void toColour(std::span<const std::uint8_t> pixels, const Palette& palette, std::span<std::uint32_t> out,
              bool zeroIsTransparent = false);
std::vector<std::uint32_t> toColour(const ImageCell& cell, const Palette& palette, bool zeroIsTransparent = false);

} // namespace zotel
