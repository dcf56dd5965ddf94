#pragma once
// The image operations of the texture-creation service: size reduction,
// mip-map levels and conversion into the texture formats. Plain CPU code, so
// that every driver gets the same texels.

#include "render/TextureFormat.h"

#include <cstdint>
#include <span>
#include <vector>

namespace zotel {

// width x height texels of `channels` bytes each (4: blue, green, red, alpha;
// 1: an 8-bit value), row by row from the top.
struct TexelImage {
    int width = 0;
    int height = 0;
    int channels = 4;
    std::vector<std::uint8_t> texels;

    std::size_t texelCount() const { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height); }
};

// The smallest factor f >= 1 with size / f <= maximum (integer division), so
// that the reduced size always fits the maximum. 1 when maximum < 1.
int reductionFactor(int size, int maximum);

// A copy of the image, reduced when it is larger than `maximum` on an axis:
// per axis the size becomes size / factor, and each new texel is the average
// of its factor-x by factor-y block (per channel, rounded down). Texels
// beyond the last whole block are dropped. `texels` must hold
// width * height * channels bytes.
TexelImage reduceToFit(std::span<const std::uint8_t> texels, int width, int height, int channels, int maximum);

// The next mip-map level: half the size on each axis (at least 1), each texel
// the rounded average of the 2 x 2 block above it (of the texels that exist,
// on an axis of size 1).
TexelImage halveImage(const TexelImage& image);

// The image and, when `mipmapped`, every smaller level down to 1 x 1.
std::vector<TexelImage> buildMipChain(TexelImage base, bool mipmapped);

// 8-bit values as grey 32-bit texels with alpha 255.
TexelImage grayToBgra(const TexelImage& gray);

// The texels of one level in `format`, as the device takes them:
//   XRGB8888, ARGB8888: 4 bytes blue, green, red, alpha (XRGB: alpha 255);
//   RGB565, ARGB4444, ARGB1555: one 16-bit value per texel in the machine's
//     byte order, components rounded to their width, alpha of ARGB1555 set
//     from 128 on;
//   DXT1: 8-byte blocks of 4 x 4 texels, row by row, with 1-bit alpha;
//   PAL8: the 8-bit values (needs a 1-channel image).
// A 1-channel image is taken as grey for the other formats. Output is empty
// for None.
std::vector<std::uint8_t> convertLevel(const TexelImage& image, TextureFormat format);

// Rounded quantisation of 8-bit components, and the expansion back that
// decoders use (bit replication), shared with the tests.
inline constexpr std::uint32_t quantise(std::uint32_t value, std::uint32_t bits)
{
    std::uint32_t top = (1u << bits) - 1u;
    return (value * top + 127u) / 255u;
}
inline constexpr std::uint32_t expand(std::uint32_t value, std::uint32_t bits)
{
    std::uint32_t top = (1u << bits) - 1u;
    return (value * 255u + top / 2u) / top;
}

} // namespace zotel
