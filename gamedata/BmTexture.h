#pragma once
// BM textures: the game's wall, floor and ceiling images. A BM is a 32-byte
// header followed by plain column-major pixels, RLE or RLE0 compressed
// columns, or, for a multiple (animated) BM, a table of sub-images.

#include "gamedata/ImageResource.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zotel {

class GameFile;

enum class BmCompression : std::uint8_t { None = 0, Rle = 1, Rle0 = 2 };

class BmTexture : public ImageResource {
public:
    static constexpr std::size_t kHeaderSize = 32;
    static constexpr std::uint8_t kTransparentByte = 0x3E;
    static constexpr std::uint8_t kWeaponByte = 0x08;

    BmTexture() { transparent = false; }

    bool compressed = false;
    BmCompression compression = BmCompression::None;
    // An animated texture made of several sub-images (header width 1, height
    // not 1); its own width and height are then 0 and each cell has its size.
    bool multiple = false;
    // A weapon image (transparency byte 8): transparent, and left out of the
    // texture catalogues.
    bool weapon = false;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
};

// Decodes a BM. Bad data gives a texture with the cells that could be
// decoded (often none) and the reason in `problem`.
BmTexture decodeBm(std::span<const std::uint8_t> data, std::string_view name);
// The file's name (after its last slash) becomes the texture's name.
BmTexture readBm(GameFile& file);
BmTexture readBmFile(const std::string& path);

} // namespace zotel
