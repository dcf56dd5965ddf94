/*
 * Prepares 8-bit texel images for upload. reduceToFit box-filters an image down to a size limit,
 * buildMipChain halves it with halveImage until it reaches 1x1, and convertLevel turns each level
 * into the bytes of a target texture format. Four-channel images are read as BGRA, with red at
 * byte 2; one-channel images are grey and are widened to BGRA when a colour format needs them.
 * Texels are packed row by row with no padding.
 */
#include "render/TexelImage.h"

#include "render/Dxt1.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace zotel {

// A maximum below 1 means no limit. Example: size 1000 with maximum 256 gives (1000+255)/256 = 4,
// and 1000/4 = 250 fits; the 64-bit sum keeps size + maximum from overflowing.
int reductionFactor(int size, int maximum)
{
    if (maximum < 1 || size <= maximum)
        return 1;
    // ceil(size / maximum) is the smallest f with size / f <= maximum.
    return static_cast<int>((static_cast<std::int64_t>(size) + maximum - 1) / maximum);
}

TexelImage reduceToFit(std::span<const std::uint8_t> texels, int width, int height, int channels, int maximum)
{
    TexelImage out;
    out.channels = channels;
    // Bad dimensions or too few texels give an image with no texels, so nothing is read past the
    // span.
    if (width <= 0 || height <= 0 || channels <= 0)
        return out;
    auto srcStride = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
    if (texels.size() < srcStride * static_cast<std::size_t>(height))
        return out;

    // Each axis gets its own factor, so the aspect ratio can change: 1000x100 with maximum 256
    // becomes 250x100. Integer division drops trailing texels; width 1001 gives factor 4 and width
    // 250, so the last column is unused.
    int fx = reductionFactor(width, maximum);
    int fy = reductionFactor(height, maximum);
    out.width = width / fx;
    out.height = height / fy;
    // With no reduction the texels are copied, trimmed to exactly width*height*channels bytes.
    if (fx == 1 && fy == 1) {
        out.texels.assign(texels.begin(), texels.begin() + static_cast<std::ptrdiff_t>(srcStride * static_cast<std::size_t>(height)));
        return out;
    }

    auto ch = static_cast<std::size_t>(channels);
    out.texels.resize(out.texelCount() * ch);
    std::vector<std::uint64_t> sums(ch);
    auto blockSize = static_cast<std::uint64_t>(fx) * static_cast<std::uint64_t>(fy);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            std::fill(sums.begin(), sums.end(), 0);
            for (int by = 0; by < fy; ++by) {
                std::size_t row = static_cast<std::size_t>(y * fy + by) * srcStride;
                for (int bx = 0; bx < fx; ++bx) {
                    const std::uint8_t* texel = texels.data() + row + static_cast<std::size_t>(x * fx + bx) * ch;
                    for (std::size_t c = 0; c < ch; ++c)
                        sums[c] += texel[c];
                }
            }
            std::uint8_t* target = out.texels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) + static_cast<std::size_t>(x)) * ch;
            // Each output texel is the truncated mean of its fx by fy block, per channel.
            for (std::size_t c = 0; c < ch; ++c)
                target[c] = static_cast<std::uint8_t>(sums[c] / blockSize);
        }
    }
    return out;
}

TexelImage halveImage(const TexelImage& image)
{
    TexelImage out;
    out.channels = image.channels;
    // An odd size rounds down, so its last row or column is skipped: a width of 5 becomes 2, built
    // from columns 0 to 3.
    out.width = image.width > 1 ? image.width / 2 : 1;
    out.height = image.height > 1 ? image.height / 2 : 1;
    auto ch = static_cast<std::size_t>(image.channels);
    out.texels.resize(out.texelCount() * ch);
    auto stride = static_cast<std::size_t>(image.width) * ch;
    // On an axis of size 1 the "second" texel of a pair is the first again.
    std::size_t dx = image.width > 1 ? ch : 0;
    std::size_t dy = image.height > 1 ? stride : 0;
    std::uint8_t* target = out.texels.data();
    for (int y = 0; y < out.height; ++y) {
        const std::uint8_t* row = image.texels.data() + (dy != 0 ? static_cast<std::size_t>(2 * y) * stride : 0);
        for (int x = 0; x < out.width; ++x) {
            const std::uint8_t* a = row + static_cast<std::size_t>(dx != 0 ? 2 * x : 0) * ch;
            const std::uint8_t* b = a + dx;
            const std::uint8_t* c = a + dy;
            const std::uint8_t* d = c + dx;
            // Rounded mean of the four texels: 10, 11, 12 and 13 give (46+2)>>2 = 12.
            for (std::size_t k = 0; k < ch; ++k)
                *target++ = static_cast<std::uint8_t>((a[k] + b[k] + c[k] + d[k] + 2u) >> 2);
        }
    }
    return out;
}

std::vector<TexelImage> buildMipChain(TexelImage base, bool mipmapped)
{
    std::vector<TexelImage> levels;
    levels.push_back(std::move(base));
    // An empty base, or a request without mipmaps, yields only the base level.
    if (!mipmapped || levels.back().texelCount() == 0)
        return levels;
    // Example: 8x2 gives 8x2, 4x1, 2x1 and 1x1, which is four levels; an axis of size 1 stays 1
    // while the other keeps shrinking.
    while (levels.back().width > 1 || levels.back().height > 1)
        levels.push_back(halveImage(levels.back()));
    return levels;
}

TexelImage grayToBgra(const TexelImage& gray)
{
    TexelImage out;
    out.width = gray.width;
    out.height = gray.height;
    out.channels = 4;
    out.texels.resize(gray.texelCount() * 4);
    std::uint8_t* target = out.texels.data();
    // Each grey value fills blue, green and red, and alpha is set opaque.
    for (std::size_t i = 0; i < gray.texelCount(); ++i) {
        std::uint8_t v = gray.texels[i];
        *target++ = v;
        *target++ = v;
        *target++ = v;
        *target++ = 255;
    }
    return out;
}

namespace {

template <typename Pack>
std::vector<std::uint8_t> packSixteen(const TexelImage& image, Pack pack)
{
    std::vector<std::uint8_t> out(image.texelCount() * 2);
    const std::uint8_t* source = image.texels.data();
    std::uint8_t* target = out.data();
    for (std::size_t i = 0; i < image.texelCount(); ++i, source += 4, target += 2) {
        // Bytes 2, 1, 0 and 3 are passed as red, green, blue and alpha; memcpy stores the 16-bit
        // value in host byte order.
        std::uint16_t value = pack(source[2], source[1], source[0], source[3]);
        std::memcpy(target, &value, 2);
    }
    return out;
}

} // namespace

std::vector<std::uint8_t> convertLevel(const TexelImage& image, TextureFormat format)
{
    if (format == TextureFormat::None)
        return {};
    if (format == TextureFormat::PAL8) {
        // A grey image is already one index byte per texel, so it is returned unchanged.
        if (image.channels == 1)
            return image.texels;
        // Only a 1-channel image is usable as PAL8; keep the green channel
        // as the nearest thing to a grey value.
        std::vector<std::uint8_t> out(image.texelCount());
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = image.texels[i * 4 + 1];
        return out;
    }
    // Grey images are widened to BGRA and converted again, so grey input reaches the switch as
    // four-channel data.
    if (image.channels == 1)
        return convertLevel(grayToBgra(image), format);

    switch (format) {
    case TextureFormat::ARGB8888:
        return image.texels;
    case TextureFormat::XRGB8888: {
        std::vector<std::uint8_t> out = image.texels;
        for (std::size_t i = 3; i < out.size(); i += 4)
            out[i] = 255;
        return out;
    }
    case TextureFormat::RGB565:
        return packSixteen(image, [](std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t) {
            // Red goes to bits 11 to 15, green to bits 5 to 10 and blue to bits 0 to 4.
            return static_cast<std::uint16_t>(quantise(r, 5) << 11 | quantise(g, 6) << 5 | quantise(b, 5));
        });
    case TextureFormat::ARGB4444:
        return packSixteen(image, [](std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
            return static_cast<std::uint16_t>(quantise(a, 4) << 12 | quantise(r, 4) << 8 | quantise(g, 4) << 4 |
                                              quantise(b, 4));
        });
    case TextureFormat::ARGB1555:
        return packSixteen(image, [](std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
            // The top bit is set only for alpha of 128 or more, so an alpha of 127 becomes
            // transparent.
            return static_cast<std::uint16_t>((a >= 128 ? 0x8000u : 0u) | quantise(r, 5) << 10 | quantise(g, 5) << 5 |
                                              quantise(b, 5));
        });
    case TextureFormat::DXT1: {
        // The output is sized by levelByteSize for the format before compressDxt1 fills it.
        std::vector<std::uint8_t> out(levelByteSize(format, image.width, image.height));
        compressDxt1(image.texels, image.width, image.height, out);
        return out;
    }
    // PAL8 and None return earlier in the function and are listed here so that the switch names
    // them too.
    case TextureFormat::PAL8:
    case TextureFormat::None:
        break;
    }
    return {};
}

} // namespace zotel
