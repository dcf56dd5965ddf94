/*
 * Exercises the CPU-side texel steps in the order the texture service runs them. reductionFactor
 * picks an integer shrink for each axis, and reduceToFit averages blocks down to that size.
 * buildMipChain halves the result down to one texel, and convertLevel packs each level into a
 * device format. Texels are blue, green, red, alpha bytes, or one byte each. No state is shared
 * between tests.
 */
#include "render/TexelImage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace zotel {
namespace {

// Reads the two bytes of texel number `texel` as one host-order 16-bit word, so packed results are
// compared as numbers rather than as byte pairs.
std::uint16_t sixteenAt(const std::vector<std::uint8_t>& data, std::size_t texel)
{
    std::uint16_t value = 0;
    std::memcpy(&value, data.data() + texel * 2, 2);
    return value;
}

TEST(ReductionFactor, ReducedSizeAlwaysFitsTheMaximum)
{
    struct Case {
        int size;
        int maximum;
        int factor;
    };
    // The factor must be the smallest one that brings size / factor to the maximum or below. For
    // 5000, dividing by 19 gives 263, which is too large, so 20 gives 250. For 65535 / 2048,
    // dividing by 31 gives 2114, so 32 gives 2047.
    const Case cases[] = {
        {1024, 256, 4}, {256, 256, 1}, {100, 256, 1},
        // size / (size / maximum) would be 300 and 257: too large.
        {300, 256, 2}, {257, 256, 2}, {5000, 256, 20}, {65535, 2048, 32},
        // A device without a known maximum reduces nothing.
        {512, 0, 1},
    };
    for (const Case& c : cases) {
        int factor = reductionFactor(c.size, c.maximum);
        EXPECT_EQ(factor, c.factor) << c.size << " for " << c.maximum;
        if (c.maximum > 0) {
            EXPECT_LE(c.size / factor, c.maximum) << c.size << " for " << c.maximum;
        }
    }
}

TEST(ReduceToFit, Averages4x4BlocksOfA1024ImageForMaximum256)
{
    const int size = 1024;
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            std::uint8_t* t = &texels[(static_cast<std::size_t>(y) * size + static_cast<std::size_t>(x)) * 4];
            t[0] = static_cast<std::uint8_t>((x % 4) + (y % 4) * 4); // 0..15 in each block: mean 7.5
            t[1] = static_cast<std::uint8_t>(x / 4);                  // constant per block
            t[2] = 200;
            t[3] = (x % 4 == 0) ? 0 : 255; // a quarter transparent
        }
    TexelImage reduced = reduceToFit(texels, size, size, 4, 256);
    ASSERT_EQ(reduced.width, 256);
    ASSERT_EQ(reduced.height, 256);
    ASSERT_EQ(reduced.texels.size(), 256u * 256u * 4u);
    // Reduced texel (17, 5) averages source columns 68 to 71 of rows 20 to 23. Green is therefore
    // 68 / 4 = 17, and three of its four columns are opaque.
    const std::uint8_t* t = &reduced.texels[(5 * 256 + 17) * 4];
    EXPECT_EQ(t[0], 7); // rounded down
    EXPECT_EQ(t[1], 17);
    EXPECT_EQ(t[2], 200);
    EXPECT_EQ(t[3], 191); // 12 * 255 / 16
}

TEST(ReduceToFit, UsesEachAxisOwnFactorAndDropsPartialBlocks)
{
    // 7 x 2 one-channel image, maximum 3: x factor 3 (7 / 3 = 2 texels,
    // column 6 dropped), y factor 1.
    std::vector<std::uint8_t> texels = {0, 3, 6, 9, 12, 15, 99, 30, 30, 30, 60, 60, 63, 99};
    // Row 0 averages {0, 3, 6} to 3 and {9, 12, 15} to 12. Row 1 averages {30, 30, 30} to 30 and
    // {60, 60, 63} to 183 / 3 = 61. The 99 in column 6 of each row never contributes.
    TexelImage reduced = reduceToFit(texels, 7, 2, 1, 3);
    EXPECT_EQ(reduced.width, 2);
    EXPECT_EQ(reduced.height, 2);
    EXPECT_EQ(reduced.texels, (std::vector<std::uint8_t>{3, 12, 30, 61}));
}

TEST(ReduceToFit, RefusesDataShorterThanTheImage)
{
    std::vector<std::uint8_t> texels(15);
    EXPECT_EQ(reduceToFit(texels, 2, 2, 4, 256).texelCount(), 0u);
}

TEST(MipChain, HalvesDownToOneTexelAveraging2x2Blocks)
{
    TexelImage image{2, 2, 1, {10, 20, 30, 41}};
    std::vector<TexelImage> chain = buildMipChain(image, true);
    ASSERT_EQ(chain.size(), 2u);
    EXPECT_EQ(chain[1].width, 1);
    EXPECT_EQ(chain[1].texels, std::vector<std::uint8_t>{25}); // 101 / 4 rounded

    struct Case {
        int width;
        int height;
        std::vector<std::pair<int, int>> sizes;
    };
    // Each level halves both sides with integer division but never goes below 1. So 5 x 3 gives 2
    // x 1 and then 1 x 1, and a side already at 1 stays there while the other keeps halving. The
    // uniform 77 must survive every average exactly.
    const Case cases[] = {
        {8, 8, {{8, 8}, {4, 4}, {2, 2}, {1, 1}}},
        {5, 3, {{5, 3}, {2, 1}, {1, 1}}},
        {1, 4, {{1, 4}, {1, 2}, {1, 1}}},
    };
    for (const Case& c : cases) {
        TexelImage base{c.width, c.height, 4, std::vector<std::uint8_t>(static_cast<std::size_t>(c.width * c.height * 4), 77)};
        std::vector<TexelImage> levels = buildMipChain(base, true);
        ASSERT_EQ(levels.size(), c.sizes.size()) << c.width << "x" << c.height;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            EXPECT_EQ(levels[i].width, c.sizes[i].first);
            EXPECT_EQ(levels[i].height, c.sizes[i].second);
            EXPECT_EQ(levels[i].texels, std::vector<std::uint8_t>(levels[i].texelCount() * 4, 77));
        }
    }
    EXPECT_EQ(buildMipChain(image, false).size(), 1u);
}

TEST(ConvertLevel, QuantisesOnTheCpuToEachFormat)
{
    // One texel: red 255, green 128, blue 0, alpha 200.
    TexelImage texel{1, 1, 4, {0, 128, 255, 200}};
    // The expected words are the fields in the trailing comments, packed high to low. For RGB565,
    // 31 << 11 | 32 << 5 is 0xFC00. For ARGB1555, 1 << 15 | 31 << 10 | 16 << 5 is 0xFE00. For
    // ARGB4444, 12 << 12 | 15 << 8 | 8 << 4 is 0xCF80.
    EXPECT_EQ(sixteenAt(convertLevel(texel, TextureFormat::RGB565), 0), 0xFC00);   // 31, 32, 0
    EXPECT_EQ(sixteenAt(convertLevel(texel, TextureFormat::ARGB1555), 0), 0xFE00); // 1, 31, 16, 0
    EXPECT_EQ(sixteenAt(convertLevel(texel, TextureFormat::ARGB4444), 0), 0xCF80); // 12, 15, 8, 0
    EXPECT_EQ(convertLevel(texel, TextureFormat::ARGB8888), (std::vector<std::uint8_t>{0, 128, 255, 200}));
    // XRGB8888 keeps the colour bytes but forces alpha to 255. DXT1 still yields one 8-byte block
    // for a single texel, and None yields no data.
    EXPECT_EQ(convertLevel(texel, TextureFormat::XRGB8888), (std::vector<std::uint8_t>{0, 128, 255, 255}));
    EXPECT_EQ(convertLevel(texel, TextureFormat::DXT1).size(), 8u);
    EXPECT_TRUE(convertLevel(texel, TextureFormat::None).empty());

    // ARGB1555 alpha: opaque from 128 on.
    TexelImage alphas{2, 1, 4, {0, 0, 0, 127, 0, 0, 0, 128}};
    std::vector<std::uint8_t> packed = convertLevel(alphas, TextureFormat::ARGB1555);
    EXPECT_EQ(sixteenAt(packed, 0), 0x0000);
    EXPECT_EQ(sixteenAt(packed, 1), 0x8000);

    // 8-bit values: kept for PAL8, grey with alpha 255 otherwise.
    TexelImage gray{2, 1, 1, {0, 255}};
    EXPECT_EQ(convertLevel(gray, TextureFormat::PAL8), (std::vector<std::uint8_t>{0, 255}));
    // A Gray8 byte becomes equal red, green and blue, so 0 and 255 fill every 565 field with all
    // zeros or all ones.
    std::vector<std::uint8_t> grey565 = convertLevel(gray, TextureFormat::RGB565);
    EXPECT_EQ(sixteenAt(grey565, 0), 0x0000);
    EXPECT_EQ(sixteenAt(grey565, 1), 0xFFFF);
    EXPECT_EQ(convertLevel(gray, TextureFormat::ARGB8888), (std::vector<std::uint8_t>{0, 0, 0, 255, 255, 255, 255, 255}));
}

TEST(ConvertLevel, QuantisationIsStableThroughTheDecodersExpansion)
{
    // A value that came from an n-bit format must come back to the same
    // n-bit value, or colours drift each time an image is converted.
    for (std::uint32_t bits : {4u, 5u, 6u})
        for (std::uint32_t v = 0; v < (1u << bits); ++v)
            EXPECT_EQ(quantise(expand(v, bits), bits), v) << bits << " bits, value " << v;
}

} // namespace
} // namespace zotel
