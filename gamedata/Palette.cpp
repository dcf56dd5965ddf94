/*
 * Keeps three forms of each palette in step: the 6-bit bytes as read and saved, the 8-bit bytes
 * (each times 4, at most 255) and one packed ARGB value per colour. Both constructors fill them
 * through setSixBit, which rebuilds all three from the 6-bit bytes. The readPalette overloads
 * chain from a path to a GameFile to a byte span; the span overload sets the problem text and
 * builds the palette. builtIn generates its colours once.
 */
#include "gamedata/Palette.h"

#include "gamedata/GameFile.h"
#include "gamedata/SafeFile.h"

#include <algorithm>

namespace zotel {

namespace {

// Colour 0 stays black from the zeroed array and colour 1 is white. Each ramp shade s scales the
// ramp colour by (16 - s) / 16, so shade 0 is the full colour, and for a red of 63 shade 15 gives
// 63 * 1 / 16 = 3.
std::array<std::uint8_t, Palette::kBytes> makeBuiltInColours()
{
    using Rgb = std::array<std::uint8_t, 3>;
    // Colours 2..15: plain colours for markers and full-bright details.
    constexpr Rgb kPlain[14] = {
        {63, 0, 0},  {0, 63, 0},  {0, 0, 63},  {63, 63, 0}, {0, 63, 63}, {63, 0, 63}, {63, 32, 0},
        {16, 16, 16}, {32, 32, 32}, {48, 48, 48}, {32, 0, 0}, {0, 32, 0},  {0, 0, 32},  {32, 16, 0},
    };
    // Colours 16..255: fifteen ramps of sixteen shades, brightest first.
    constexpr Rgb kRamps[15] = {
        {63, 63, 63}, {63, 12, 12}, {63, 36, 8},  {63, 60, 16}, {40, 63, 12},
        {12, 56, 16}, {12, 48, 40}, {16, 60, 63}, {24, 44, 63}, {16, 20, 63},
        {40, 20, 63}, {60, 16, 56}, {63, 40, 48}, {44, 28, 14}, {56, 48, 34},
    };
    std::array<std::uint8_t, Palette::kBytes> colours{};
    colours[3] = colours[4] = colours[5] = 63;
    for (std::size_t i = 0; i < 14; ++i) {
        for (std::size_t c = 0; c < 3; ++c)
            colours[(2 + i) * 3 + c] = kPlain[i][c];
    }
    for (std::size_t ramp = 0; ramp < 15; ++ramp) {
        for (std::size_t shade = 0; shade < 16; ++shade) {
            // Ramp 14, shade 15 gives 16 + 224 + 15 = 255, the last colour.
            std::size_t index = 16 + ramp * 16 + shade;
            for (std::size_t c = 0; c < 3; ++c)
                colours[index * 3 + c] = static_cast<std::uint8_t>(kRamps[ramp][c] * (16 - shade) / 16);
        }
    }
    return colours;
}

} // namespace

Palette::Palette()
{
    setSixBit({});
}

Palette::Palette(std::span<const std::uint8_t> sixBit)
{
    setSixBit(sixBit);
}

const Palette& Palette::builtIn()
{
    static const Palette palette(makeBuiltInColours());
    return palette;
}

void Palette::setSixBit(std::span<const std::uint8_t> sixBit)
{
    // Zeroing first makes the bytes a short span does not reach black, instead of leaving them
    // from the previous colours; bytes past 768 are not copied.
    sixBit_.fill(0);
    std::copy_n(sixBit.begin(), std::min(sixBit.size(), kBytes), sixBit_.begin());
    for (std::size_t i = 0; i < kBytes; ++i) {
        // A component above 63 is not a 6-bit value; it is kept as read (and
        // saved so), and drawn at full intensity instead of wrapping to dark.
        eightBit_[i] = static_cast<std::uint8_t>(std::min(sixBit_[i] * 4, 255));
    }
    for (std::size_t i = 0; i < kColours; ++i) {
        argb_[i] = 0xFF000000u | (std::uint32_t{eightBit_[3 * i]} << 16) | (std::uint32_t{eightBit_[3 * i + 1]} << 8)
            | std::uint32_t{eightBit_[3 * i + 2]};
    }
}

bool Palette::write(std::ostream& out) const
{
    out.write(reinterpret_cast<const char*>(sixBit_.data()), static_cast<std::streamsize>(kBytes));
    return static_cast<bool>(out);
}

bool Palette::save(const std::string& path) const
{
    return writeFileAtomically(path, [this](std::ostream& out) { return write(out); });
}

Palette readPalette(std::span<const std::uint8_t> data, std::string* problem)
{
    if (problem != nullptr) {
        // Cleared first so that a file of exactly 768 bytes reports no problem.
        problem->clear();
        if (data.size() < Palette::kBytes)
            *problem = "palette is " + std::to_string(data.size()) + " bytes long, 768 expected; missing colours are black";
        else if (data.size() > Palette::kBytes)
            *problem = "palette file has " + std::to_string(data.size() - Palette::kBytes)
                + " bytes after its 768 bytes of colours; they are not kept";
    }
    return Palette(data);
}

Palette readPalette(GameFile& file, std::string* problem)
{
    if (!file.begin()) {
        if (problem != nullptr)
            *problem = "cannot open " + file.name();
        return Palette();
    }
    Palette palette = readPalette(file.contents(), problem);
    file.close();
    return palette;
}

Palette readPaletteFile(const std::string& path, std::string* problem)
{
    GameFile file;
    file.openLoose(path);
    return readPalette(file, problem);
}

} // namespace zotel
