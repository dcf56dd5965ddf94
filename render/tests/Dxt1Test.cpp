/*
 * Checks DXT1 compression by compressing a BGRA image into a buffer sized by levelByteSize and
 * decoding it back. The tests cover colours RGB565 holds exactly, gradients on sizes that are not
 * multiples of 4, blocks whose end colours collide, 1-bit alpha split at 128, and buffers one byte
 * short, which both functions must leave untouched.
 */
#include "render/Dxt1.h"
#include "render/TextureFormat.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace zotel {
namespace {

struct Image {
    int width;
    int height;
    std::vector<std::uint8_t> bgra;

    Image(int w, int h) : width(w), height(h), bgra(static_cast<std::size_t>(w * h * 4)) {}
    std::uint8_t* at(int x, int y) { return &bgra[static_cast<std::size_t>((y * width + x) * 4)]; }
    void set(int x, int y, int r, int g, int b, int a)
    {
        std::uint8_t* t = at(x, y);
        t[0] = static_cast<std::uint8_t>(b);
        t[1] = static_cast<std::uint8_t>(g);
        t[2] = static_cast<std::uint8_t>(r);
        t[3] = static_cast<std::uint8_t>(a);
    }
};

// Decodes with the source's own width and height, so every texel can be compared with the
// original.
Image roundTrip(const Image& image)
{
    std::vector<std::uint8_t> blocks(levelByteSize(TextureFormat::DXT1, image.width, image.height));
    compressDxt1(image.bgra, image.width, image.height, blocks);
    Image decoded(image.width, image.height);
    decompressDxt1(blocks, image.width, image.height, decoded.bgra);
    return decoded;
}

TEST(Dxt1, ColoursExactIn565SurviveUnchanged)
{
    // Four flat blocks of colours that RGB565 holds exactly.
    const int colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    Image image(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // (y / 4) * 2 + x / 4 numbers the four 4 x 4 blocks 0 to 3; texel (5, 2) gets index 1,
            // green.
            const int* c = colours[(y / 4) * 2 + x / 4];
            image.set(x, y, c[0], c[1], c[2], 255);
        }
    EXPECT_EQ(roundTrip(image).bgra, image.bgra);
}

TEST(Dxt1, GradientsStayCloseAndOpaque)
{
    // Odd sizes: the edge blocks are fitted to the texels that exist.
    Image image(10, 7);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.set(x, y, 20 + 12 * (x + y), 200 - 10 * (x + y), 5 * (x + y), 255);
    Image decoded = roundTrip(image);
    int worst = 0;
    for (std::size_t i = 0; i < image.bgra.size(); ++i) {
        if (i % 4 == 3) {
            EXPECT_EQ(decoded.bgra[i], 255) << "texel " << i / 4;
            continue;
        }
        worst = std::max(worst, std::abs(int(decoded.bgra[i]) - int(image.bgra[i])));
    }
    // A colour error of up to 20 per channel is accepted, while alpha must stay exactly 255.
    EXPECT_LE(worst, 20);
}

TEST(Dxt1, NearlyEqualOpaqueColoursNeverBecomeTransparent)
{
    // Both end colours quantise to the same 565 value, which makes a
    // three-colour block; its transparent index must stay unused.
    Image image(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            image.set(x, y, 100 + (x & 1), 50, 30 + (y & 1), 255);
    Image decoded = roundTrip(image);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(decoded.bgra[static_cast<std::size_t>(i * 4 + 3)], 255) << "texel " << i;
}

TEST(Dxt1, CarriesOneBitAlpha)
{
    Image image(4, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x) {
            // Upper block: a checkerboard of transparent and two colours;
            // lower block: transparent throughout.
            bool transparent = y >= 4 || (x + y) % 2 == 0;
            // Alpha 127 and 0 must decode as transparent and 128 as opaque, the two sides of the
            // threshold.
            image.set(x, y, x < 2 ? 255 : 0, 0, x < 2 ? 0 : 255, transparent ? (y >= 4 ? 0 : 127) : 128);
        }
    Image decoded = roundTrip(image);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x) {
            bool transparent = y >= 4 || (x + y) % 2 == 0;
            const std::uint8_t* t = decoded.at(x, y);
            // Only alpha is checked for transparent texels; their colour is not compared.
            EXPECT_EQ(t[3], transparent ? 0 : 255) << x << "," << y;
            if (!transparent) {
                EXPECT_EQ(t[2], x < 2 ? 255 : 0) << x << "," << y;
                EXPECT_EQ(t[0], x < 2 ? 0 : 255) << x << "," << y;
            }
        }
}

TEST(Dxt1, LeavesTooSmallBuffersAlone)
{
    Image image(8, 8);
    // One byte short of the 32 that four blocks need; the fill value shows nothing was written.
    std::vector<std::uint8_t> blocks(31, 0xAB); // 4 blocks need 32 bytes
    compressDxt1(image.bgra, 8, 8, blocks);
    EXPECT_EQ(blocks, std::vector<std::uint8_t>(31, 0xAB));
    std::vector<std::uint8_t> out(8 * 8 * 4 - 1, 0xCD);
    // The output is likewise one byte short of 8 x 8 x 4, so decoding must write nothing.
    decompressDxt1(std::vector<std::uint8_t>(32), 8, 8, out);
    EXPECT_EQ(out, std::vector<std::uint8_t>(8 * 8 * 4 - 1, 0xCD));
}

} // namespace
} // namespace zotel
