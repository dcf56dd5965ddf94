/*
 * Implements image cells and the pixel routines the image formats share. These are a budget check
 * before a cell is allocated, filling a cell from plain column-major bytes, decoding one
 * run-length coded column, and turning colour indices into 32-bit colour. Both fill routines write
 * into a cell already sized with resize(), mapping source position k of column x to row
 * height-1-k.
 */
#include "gamedata/ImageResource.h"

#include "gamedata/Palette.h"
#include "gamedata/TextLine.h"

#include <algorithm>

namespace zotel {

void ImageCell::resize(std::int32_t w, std::int32_t h)
{
    width = std::max(w, 0);
    height = std::max(h, 0);
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    alphaMask.clear();
    fullBright = false;
}

void ImageCell::updateFullBright()
{
    // An empty cell is never full-bright.
    fullBright = std::any_of(pixels.begin(), pixels.end(), [](std::uint8_t index) { return index < 16; });
}

void ImageResource::setName(std::string_view name)
{
    name_ = upperCut(name, kMaxName);
}

bool PixelBudget::take(std::int64_t width, std::int64_t height)
{
    if (width < 0 || height < 0)
        return false;
    // Both factors are checked before multiplying so the product cannot overflow.
    if (width > static_cast<std::int64_t>(kMaxCellPixels) || height > static_cast<std::int64_t>(kMaxCellPixels))
        return false;
    auto pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // A refused cell takes nothing from the budget. For example, two 4096 x 4096 cells use all 32
    // Mi pixels; after that any cell with pixels is refused, while a 0-pixel cell still passes.
    if (pixels > kMaxCellPixels || pixels > left_)
        return false;
    left_ -= pixels;
    return true;
}

void fillFromColumns(ImageCell& cell, std::span<const std::uint8_t> columns)
{
    const auto w = static_cast<std::size_t>(cell.width);
    const auto h = static_cast<std::size_t>(cell.height);
    // Too few bytes leave the cell unchanged. For example, w=2, h=3 and the bytes a b c d e f give
    // the rows c f, b e, a d, top first.
    if (columns.size() < w * h || w == 0 || h == 0)
        return;
    std::uint8_t* out = cell.pixels.data();
    for (std::size_t x = 0; x < w; ++x) {
        const std::uint8_t* column = columns.data() + x * h;
        std::uint8_t* target = out + (h - 1) * w + x;
        for (std::size_t k = 0; k < h; ++k, target -= w)
            *target = column[k];
    }
}

bool decodeColumn(ColumnCode code, std::span<const std::uint8_t> data, std::size_t start, ImageCell& cell,
                  std::int32_t x)
{
    const auto w = static_cast<std::size_t>(cell.width);
    const auto h = static_cast<std::size_t>(cell.height);
    if (x < 0 || static_cast<std::size_t>(x) >= w || h == 0)
        return false;
    std::uint8_t* bottom = cell.pixels.data() + (h - 1) * w + static_cast<std::size_t>(x);
    std::size_t k = 0; // pixels of the column produced so far, from the bottom
    std::size_t pos = start;
    const std::size_t end = data.size();
    // Writes pixel k of the column, counted from the bottom, at row h-1-k.
    auto put = [&](std::uint8_t value) { *(bottom - k * w) = value; };

    while (k < h && pos < end) {
        std::uint8_t n = data[pos++];
        if (code == ColumnCode::Rle) {
            if (n < 128) {
                std::size_t count = std::min<std::size_t>(n, h - k);
                count = std::min(count, end - pos);
                for (std::size_t i = 0; i < count; ++i, ++k)
                    put(data[pos + i]);
                // Skipping all n bytes, even when the column filled first, keeps the unused
                // literal bytes from being read as codes.
                pos += n; // may pass the end; the loop then stops
            } else {
                // A repeat code in the last byte has no value byte, and the column ends unfilled.
                if (pos >= end)
                    break;
                std::uint8_t value = data[pos++];
                std::size_t count = std::min<std::size_t>(n - 128u, h - k);
                for (std::size_t i = 0; i < count; ++i, ++k)
                    put(value);
            }
        } else {
            if (n >= 128) {
                // Skipped pixels keep their value and use no data byte. For example, with h=5 the
                // bytes 0x82 3 9 8 7 skip k=0 and k=1, set k=2 to 4 to 9, 8 and 7, and fill the
                // column.
                k += std::min<std::size_t>(n - 128u, h - k);
            } else {
                std::size_t count = std::min<std::size_t>(n, h - k);
                count = std::min(count, end - pos);
                for (std::size_t i = 0; i < count; ++i, ++k)
                    put(data[pos + i]);
                pos += n;
            }
        }
    }
    return k >= h;
}

void toColour(std::span<const std::uint8_t> pixels, const Palette& palette, std::span<std::uint32_t> out,
              bool zeroIsTransparent)
{
    // Entries of out beyond the shorter length are left as they were.
    std::size_t count = std::min(pixels.size(), out.size());
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t index = pixels[i];
        std::uint32_t colour = palette.argb(index);
        // Only the top alpha byte is cleared; the red, green and blue of index 0 are kept.
        if (zeroIsTransparent && index == 0)
            colour &= 0x00FFFFFFu;
        out[i] = colour;
    }
}

std::vector<std::uint32_t> toColour(const ImageCell& cell, const Palette& palette, bool zeroIsTransparent)
{
    std::vector<std::uint32_t> out(cell.pixels.size());
    toColour(cell.pixels, palette, out, zeroIsTransparent);
    return out;
}

} // namespace zotel
