#pragma once
// FME frames: single sprite images. A frame header (insertion point, flip,
// offset of its cell) is followed somewhere by a cell: a 24-byte header and
// plain column-major pixels or RLE0-coded columns. WAX animations use the
// same frame and cell layouts.

#include "gamedata/ImageResource.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zotel {

class GameFile;

class FmeFrame : public ImageResource {
public:
    static constexpr std::size_t kFrameHeaderSize = 32;
    static constexpr std::size_t kCellHeaderSize = 24;

    // Where the frame's origin lies relative to the image, in pixels.
    std::int32_t insertX = 0;
    std::int32_t insertY = 0;
    // Drawn mirrored; the pixels themselves are stored unmirrored.
    bool flipped = false;
    bool compressed = false;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t dataSize = 0;
    std::int32_t cellOffset = 0;

    // Sprites are always drawn with colour 0 transparent.
    bool isTransparent() const override { return true; }
};

FmeFrame decodeFme(std::span<const std::uint8_t> data, std::string_view name);
FmeFrame readFme(GameFile& file);
FmeFrame readFmeFile(const std::string& path);

// The fields of a cell header.
struct SpriteCellHeader {
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool compressed = false;
    std::int32_t dataSize = 0;
};

// Decodes the cell whose header starts at `offset` of `data` (the whole FME
// or WAX file). Reads the header into `header` when it fits; returns false
// with the reason in `problem` when no image could be made. An image whose
// data ends early is made with what is there (the rest transparent) and
// also sets `problem`.
bool decodeSpriteCell(std::span<const std::uint8_t> data, std::int64_t offset, SpriteCellHeader& header,
                      ImageCell& cell, PixelBudget& budget, std::string& problem);

} // namespace zotel
