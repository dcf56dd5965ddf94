/*
 * Encodes 32-bit BGRA images into DXT1 blocks and decodes them back. compressDxt1 cuts the image
 * into 4 x 4 tiles, marking texels past the edge as absent and those with alpha below 128 as
 * transparent. compressBlock takes end colours from the principal colour axis of the opaque
 * texels, orders their packed values to pick four-colour or transparent mode, and gives each texel
 * its nearest palette entry. blockPalette serves both directions, so the decoder rebuilds exactly
 * the colours the encoder matched against.
 */
#include "render/Dxt1.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

namespace zotel {

namespace {

// Channels run 0 to 255, held as int so palette sums and squared distances cannot overflow.
struct Colour {
    int r = 0;
    int g = 0;
    int b = 0;
};

std::uint16_t pack565(const Colour& c)
{
    // Rounds a channel to the given bit count: red 200 gives (200 * 31 + 127) / 255 = 24.
    auto q = [](int v, int bits) { return static_cast<unsigned>((v * ((1 << bits) - 1) + 127) / 255); };
    return static_cast<std::uint16_t>(q(c.r, 5) << 11 | q(c.g, 6) << 5 | q(c.b, 5));
}

Colour unpack565(std::uint16_t v)
{
    int r = (v >> 11) & 31;
    int g = (v >> 5) & 63;
    int b = v & 31;
    // Bit replication maps the top code to 255 and 0 to 0; red 24 gives 192 | 6 = 198.
    return Colour{(r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2)};
}

// The four colours of a block; entry 3 of a three-colour block is unused
// (transparent).
std::array<Colour, 4> blockPalette(std::uint16_t c0, std::uint16_t c1)
{
    Colour p0 = unpack565(c0);
    Colour p1 = unpack565(c1);
    std::array<Colour, 4> palette{p0, p1, {}, {}};
    // The order of the packed values, not of the colours, picks the mode; integer division
    // truncates the one-third and two-third mixes.
    if (c0 > c1) {
        palette[2] = {(2 * p0.r + p1.r) / 3, (2 * p0.g + p1.g) / 3, (2 * p0.b + p1.b) / 3};
        palette[3] = {(p0.r + 2 * p1.r) / 3, (p0.g + 2 * p1.g) / 3, (p0.b + 2 * p1.b) / 3};
    } else {
        palette[2] = {(p0.r + p1.r) / 2, (p0.g + p1.g) / 2, (p0.b + p1.b) / 2};
    }
    return palette;
}

int distance(const Colour& a, const Colour& b)
{
    int dr = a.r - b.r;
    int dg = a.g - b.g;
    int db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}

// End colours of the opaque texels: the two texels furthest apart along the
// principal axis of their colours.
void chooseEnds(const Colour* colours, int count, Colour& low, Colour& high)
{
    // count is always positive here, since compressBlock calls this only when there are opaque
    // texels.
    double mean[3] = {0, 0, 0};
    for (int i = 0; i < count; ++i) {
        mean[0] += colours[i].r;
        mean[1] += colours[i].g;
        mean[2] += colours[i].b;
    }
    for (double& m : mean)
        m /= count;
    // Unscaled covariance: dividing by count would not change its principal direction.
    double cov[3][3] = {};
    for (int i = 0; i < count; ++i) {
        double d[3] = {colours[i].r - mean[0], colours[i].g - mean[1], colours[i].b - mean[2]};
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b)
                cov[a][b] += d[a] * d[b];
    }
    // Power iteration from the covariance column of the largest norm: a
    // fixed start such as (1, 1, 1) can be orthogonal to the real axis (red
    // against blue).
    double axis[3] = {1, 1, 1};
    // When all colours are equal the covariance is zero, so axis stays (1, 1, 1), the iteration
    // stops at once, and both ends are the same colour.
    double bestNorm = 0;
    for (int column = 0; column < 3; ++column) {
        double norm = cov[0][column] * cov[0][column] + cov[1][column] * cov[1][column] + cov[2][column] * cov[2][column];
        if (norm > bestNorm) {
            bestNorm = norm;
            for (int a = 0; a < 3; ++a)
                axis[a] = cov[a][column];
        }
    }
    // Eight rounds of multiplying by the covariance and normalizing pull the axis toward its
    // dominant direction; a near-zero product stops early and keeps the last axis.
    for (int iteration = 0; iteration < 8; ++iteration) {
        double next[3] = {};
        for (int a = 0; a < 3; ++a)
            next[a] = cov[a][0] * axis[0] + cov[a][1] * axis[1] + cov[a][2] * axis[2];
        double length = std::sqrt(next[0] * next[0] + next[1] * next[1] + next[2] * next[2]);
        if (length < 1e-9)
            break;
        for (int a = 0; a < 3; ++a)
            axis[a] = next[a] / length;
    }
    int lowIndex = 0;
    int highIndex = 0;
    double lowest = 0;
    double highest = 0;
    // Each colour is projected onto the axis and the extremes become the ends, so the axis's sign
    // does not matter.
    for (int i = 0; i < count; ++i) {
        double t = colours[i].r * axis[0] + colours[i].g * axis[1] + colours[i].b * axis[2];
        if (i == 0 || t < lowest) {
            lowest = t;
            lowIndex = i;
        }
        if (i == 0 || t > highest) {
            highest = t;
            highIndex = i;
        }
    }
    low = colours[lowIndex];
    high = colours[highIndex];
}

// Takes 16 texels in row order; absent texels are left out of the end colours and get index 0.
void compressBlock(const Colour* colours, const bool* present, const bool* transparent, std::uint8_t* out)
{
    Colour opaque[16];
    int opaqueCount = 0;
    bool anyTransparent = false;
    for (int i = 0; i < 16; ++i) {
        if (!present[i])
            continue;
        if (transparent[i])
            anyTransparent = true;
        else
            opaque[opaqueCount++] = colours[i];
    }

    std::uint16_t c0 = 0;
    std::uint16_t c1 = 0;
    // With no opaque texel both ends stay 0, a three-colour block where transparent texels take
    // index 3 and absent ones index 0.
    if (opaqueCount > 0) {
        Colour low;
        Colour high;
        chooseEnds(opaque, opaqueCount, low, high);
        // After the swap a holds the larger packed value; which end was high along the axis no
        // longer matters.
        std::uint16_t a = pack565(high);
        std::uint16_t b = pack565(low);
        if (a < b)
            std::swap(a, b);
        // Four colours need c0 > c1; a block with a transparent texel needs
        // c0 <= c1. Equal ends give a three-colour block whose index 0 serves.
        if (anyTransparent) {
            c0 = b;
            c1 = a;
        } else {
            c0 = a;
            c1 = b;
        }
    }
    std::array<Colour, 4> palette = blockPalette(c0, c1);
    // Index 3 of a three-colour block decodes as transparent, so opaque texels choose only among
    // the first three entries.
    int usable = c0 > c1 ? 4 : 3;

    std::uint32_t indices = 0;
    for (int i = 0; i < 16; ++i) {
        unsigned index = 0;
        if (present[i]) {
            if (transparent[i]) {
                index = 3;
            } else {
                int best = distance(colours[i], palette[0]);
                for (int k = 1; k < usable; ++k) {
                    int d = distance(colours[i], palette[static_cast<std::size_t>(k)]);
                    // Only a strictly smaller distance wins, so a tie keeps the lower index.
                    if (d < best) {
                        best = d;
                        index = static_cast<unsigned>(k);
                    }
                }
            }
        }
        // Texel i's index fills bits 2i and 2i + 1, so the top-left texel sits in the low bits of
        // byte 4.
        indices |= static_cast<std::uint32_t>(index) << (2 * i);
    }
    // Both end colours and the index word are stored least significant byte first.
    out[0] = static_cast<std::uint8_t>(c0 & 0xFF);
    out[1] = static_cast<std::uint8_t>(c0 >> 8);
    out[2] = static_cast<std::uint8_t>(c1 & 0xFF);
    out[3] = static_cast<std::uint8_t>(c1 >> 8);
    for (int k = 0; k < 4; ++k)
        out[4 + k] = static_cast<std::uint8_t>((indices >> (8 * k)) & 0xFF);
}

std::size_t blockBytes(int width, int height)
{
    // Each dimension rounds up to whole blocks: 5 x 3 texels take 2 x 1 blocks, 16 bytes.
    return static_cast<std::size_t>((width + 3) / 4) * static_cast<std::size_t>((height + 3) / 4) * 8;
}

} // namespace

void compressDxt1(std::span<const std::uint8_t> bgra, int width, int height, std::span<std::uint8_t> blocks)
{
    if (width <= 0 || height <= 0)
        return;
    // Rows are packed with no padding, four bytes a texel.
    auto stride = static_cast<std::size_t>(width) * 4;
    if (bgra.size() < stride * static_cast<std::size_t>(height) || blocks.size() < blockBytes(width, height))
        return;
    std::uint8_t* out = blocks.data();
    for (int by = 0; by < height; by += 4) {
        // out moves 8 bytes a block, row by row of blocks, the order blockBytes counts.
        for (int bx = 0; bx < width; bx += 4, out += 8) {
            Colour colours[16];
            bool present[16] = {};
            bool transparent[16] = {};
            for (int y = 0; y < 4; ++y) {
                for (int x = 0; x < 4; ++x) {
                    if (bx + x >= width || by + y >= height)
                        continue;
                    const std::uint8_t* texel = bgra.data() + static_cast<std::size_t>(by + y) * stride +
                                                static_cast<std::size_t>(bx + x) * 4;
                    int i = y * 4 + x;
                    // Bytes come blue, green, red, alpha, so byte 2 is red.
                    colours[i] = Colour{texel[2], texel[1], texel[0]};
                    present[i] = true;
                    transparent[i] = texel[3] < 128;
                }
            }
            compressBlock(colours, present, transparent, out);
        }
    }
}

void decompressDxt1(std::span<const std::uint8_t> blocks, int width, int height, std::span<std::uint8_t> bgra)
{
    if (width <= 0 || height <= 0)
        return;
    auto stride = static_cast<std::size_t>(width) * 4;
    if (bgra.size() < stride * static_cast<std::size_t>(height) || blocks.size() < blockBytes(width, height))
        return;
    const std::uint8_t* in = blocks.data();
    for (int by = 0; by < height; by += 4) {
        for (int bx = 0; bx < width; bx += 4, in += 8) {
            auto c0 = static_cast<std::uint16_t>(in[0] | in[1] << 8);
            auto c1 = static_cast<std::uint16_t>(in[2] | in[3] << 8);
            std::uint32_t indices = static_cast<std::uint32_t>(in[4]) | static_cast<std::uint32_t>(in[5]) << 8 |
                                    static_cast<std::uint32_t>(in[6]) << 16 | static_cast<std::uint32_t>(in[7]) << 24;
            std::array<Colour, 4> palette = blockPalette(c0, c1);
            for (int y = 0; y < 4; ++y) {
                for (int x = 0; x < 4; ++x) {
                    if (bx + x >= width || by + y >= height)
                        continue;
                    unsigned index = (indices >> (2 * (y * 4 + x))) & 3u;
                    std::uint8_t* texel = bgra.data() + static_cast<std::size_t>(by + y) * stride +
                                          static_cast<std::size_t>(bx + x) * 4;
                    // Index 3 means transparent only in a three-colour block; in a four-colour
                    // block it is the second mix.
                    if (c0 <= c1 && index == 3) {
                        texel[0] = texel[1] = texel[2] = texel[3] = 0;
                        continue;
                    }
                    const Colour& c = palette[index];
                    texel[0] = static_cast<std::uint8_t>(c.b);
                    texel[1] = static_cast<std::uint8_t>(c.g);
                    texel[2] = static_cast<std::uint8_t>(c.r);
                    texel[3] = 255;
                }
            }
        }
    }
}

} // namespace zotel
