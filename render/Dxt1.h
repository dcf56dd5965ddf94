#pragma once
// DXT1 (S3TC) block compression on the CPU, so that compressed textures look
// the same on every driver, and the matching decoder.
//
// A block holds 4 x 4 texels in 8 bytes: two RGB565 end colours and 2-bit
// indices. When the first end colour is greater, the block has four colours;
// otherwise three colours and "transparent" (index 3), which carries 1-bit
// alpha: texels with alpha below 128 become transparent.

#include <cstdint>
#include <span>

namespace zotel {

// Compresses a width x height image of 32-bit texels (blue, green, red,
// alpha) into `blocks`, which must hold ((width + 3) / 4) * ((height + 3) / 4)
// * 8 bytes (row by row of blocks). Blocks at the right and bottom edges are
// fitted to the texels that exist. Does nothing when a span is too small.
void compressDxt1(std::span<const std::uint8_t> bgra, int width, int height, std::span<std::uint8_t> blocks);

// Decodes blocks made by compressDxt1 (or any DXT1 data) into 32-bit texels;
// transparent texels become 0, 0, 0, 0. Does nothing when a span is too small.
void decompressDxt1(std::span<const std::uint8_t> blocks, int width, int height, std::span<std::uint8_t> bgra);

} // namespace zotel
