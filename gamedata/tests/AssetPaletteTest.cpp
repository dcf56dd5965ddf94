/*
 * Tests the readers and writers of six-bit palettes, colour maps and image cells. Input is built
 * with Bytes, and the checks look at decoded values, problem text and byte-identical saves. Each
 * reader takes bytes or a path plus a problem string it overwrites. A short, long or missing input
 * still yields a usable value. Palette components are kept as read and scaled by four, clamped to
 * 255, for eight-bit use.
 */
#include "gamedata/ColorMap.h"
#include "gamedata/GameFile.h"
#include "gamedata/ImageResource.h"
#include "gamedata/Palette.h"

#include "AssetBytes.h"

#include <gtest/gtest.h>

#include <sstream>

namespace zotel {
namespace {

using test::Bytes;
using test::TempFolder;

// 256 colours of three components, each (i * 7) % 64, so every byte is a valid six-bit value; byte
// 5, for instance, is 35.
Bytes somePalette()
{
    Bytes b;
    for (std::uint32_t i = 0; i < 768; ++i)
        b.u8((i * 7) % 64);
    return b;
}

TEST(Palette, EightBitFormIsFourTimesTheSixBitForm)
{
    Bytes b = somePalette();
    // Colour 5 is bytes 15..17: 63, 1 and 0 scale to 252, 4 and 0, and argb adds opaque alpha,
    // giving 0xFFFC0400.
    b.setU8(3 * 5, 63).setU8(3 * 5 + 1, 1).setU8(3 * 5 + 2, 0);
    Palette palette = readPalette(b);
    EXPECT_EQ(palette.sixBit()[15], 63);
    EXPECT_EQ(palette.eightBit()[15], 252);
    EXPECT_EQ(palette.eightBit()[16], 4);
    EXPECT_EQ(palette.argb(5), 0xFFFC0400u);
}

TEST(Palette, ComponentAboveSixBitsIsKeptAndDrawnBright)
{
    Bytes b = somePalette();
    // 64 * 4 is 256 and 200 * 4 is 800; both clamp to 255. The problem starts non-empty to show
    // that a clean read clears it.
    b.setU8(0, 64).setU8(1, 200);
    std::string problem = "stale";
    Palette palette = readPalette(b, &problem);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(palette.sixBit()[0], 64); // saved as read
    EXPECT_EQ(palette.eightBit()[0], 255);
    EXPECT_EQ(palette.eightBit()[1], 255);
}

TEST(Palette, ReadThenSaveIsByteIdentical)
{
    TempFolder folder;
    Bytes original = somePalette();
    test::writeFile(folder.file("secbase.pal"), original);
    std::string problem;
    Palette palette = readPaletteFile(folder.file("secbase.pal"), &problem);
    EXPECT_EQ(problem, "");
    ASSERT_TRUE(palette.save(folder.file("COPY.PAL")));
    EXPECT_EQ(test::readFile(folder.file("COPY.PAL")), original.data);
}

TEST(Palette, ShortLongAndMissingFiles)
{
    std::string problem;
    // Six bytes fill colours 0 and 1 only; colour 2 onward reads as black, while byte 5 keeps its
    // 35.
    Palette shortOne = readPalette(somePalette().cut(6), &problem);
    EXPECT_EQ(problem, "palette is 6 bytes long, 768 expected; missing colours are black");
    EXPECT_EQ(shortOne.sixBit()[5], 35);
    EXPECT_EQ(shortOne.argb(2), 0xFF000000u);

    Bytes longer = somePalette();
    longer.zeros(10);
    Palette longOne = readPalette(longer, &problem);
    EXPECT_EQ(problem, "palette file has 10 bytes after its 768 bytes of colours; they are not kept");
    EXPECT_EQ(longOne, readPalette(somePalette()));

    Palette missing = readPaletteFile("/nonexistent/X.PAL", &problem);
    EXPECT_EQ(problem, "cannot open /nonexistent/X.PAL");
    EXPECT_EQ(missing, Palette());
}

TEST(Palette, BuiltInStartsBlackThenWhite)
{
    const Palette& palette = Palette::builtIn();
    EXPECT_EQ(palette.argb(0), 0xFF000000u);
    EXPECT_EQ(palette.argb(1), 0xFFFCFCFCu);
    for (std::uint8_t value : palette.sixBit())
        EXPECT_LE(value, 63);
}

TEST(Palette, SaveToAnUnwritablePlaceFails)
{
    EXPECT_FALSE(Palette::builtIn().save("/nonexistent/folder/X.PAL"));
}

TEST(ColorMap, ReadThenSaveIsByteIdentical)
{
    TempFolder folder;
    Bytes original;
    // (i * 13 + i / 256) & 0xFF changes with the 256-byte row as well as the column, so a lookup
    // in the wrong row would not match.
    for (std::uint32_t i = 0; i < ColorMap::kBytes; ++i)
        original.u8((i * 13 + i / 256) & 0xFF);
    test::writeFile(folder.file("SECBASE.CMP"), original);
    std::string problem;
    ColorMap map = readColorMapFile(folder.file("SECBASE.CMP"), &problem);
    EXPECT_EQ(problem, "");
    // shade(1, 0) is light-table byte 1 * 256 + 0, and tail begins right after the 8192-byte light
    // table.
    EXPECT_EQ(map.shade(1, 0), original.data[256]);
    EXPECT_EQ(map.tail[0], original.data[8192]);
    ASSERT_TRUE(map.save(folder.file("OUT.CMP")));
    EXPECT_EQ(test::readFile(folder.file("OUT.CMP")), original.data);

    std::ostringstream out;
    ASSERT_TRUE(map.write(out));
    EXPECT_EQ(out.str().size(), ColorMap::kBytes);
}

TEST(ColorMap, ShortAndMissingFiles)
{
    Bytes lightTableOnly;
    // Only the light table is given, so the 128 tail bytes read as 0; byte 8191 shows the table is
    // kept whole.
    lightTableOnly.zeros(ColorMap::kLightTableBytes).setU8(8191, 9);
    std::string problem;
    ColorMap map = readColorMap(lightTableOnly, &problem);
    EXPECT_EQ(problem, "colour map is 8192 bytes long, 8320 expected; the rest is 0");
    EXPECT_EQ(map.lightTable[8191], 9);

    ColorMap missing = readColorMapFile("/nonexistent/X.CMP", &problem);
    EXPECT_EQ(problem, "cannot open /nonexistent/X.CMP");
    EXPECT_EQ(missing, ColorMap());
}

TEST(ImageColour, CellToArgbThroughThePalette)
{
    Bytes b = somePalette();
    b.setU8(0, 1).setU8(1, 2).setU8(2, 3);      // colour 0
    b.setU8(21, 63).setU8(22, 0).setU8(23, 32); // colour 7
    Palette palette = readPalette(b);
    ImageCell cell(2, 1);
    cell.pixels = {0, 7};
    // (1, 2, 3) scales to 0x04, 0x08, 0x0C and (63, 0, 32) to 0xFC, 0x00, 0x80; with the third
    // argument true, pixel value 0 gets alpha 0.
    EXPECT_EQ(toColour(cell, palette), (std::vector<std::uint32_t>{0xFF04080Cu, 0xFFFC0080u}));
    EXPECT_EQ(toColour(cell, palette, true), (std::vector<std::uint32_t>{0x0004080Cu, 0xFFFC0080u}));
}

TEST(ImageCell, ResizeReallocatesAndClearsTheMask)
{
    ImageCell cell(2, 2);
    cell.pixels[3] = 5;
    cell.alphaMask.assign(4, 255);
    // A 2 x 2 cell widened to 3 gets 6 zeroed pixels, losing the 5, and its 4 mask entries are
    // dropped.
    cell.setWidth(3);
    EXPECT_EQ(cell.pixels, std::vector<std::uint8_t>(6, 0));
    EXPECT_TRUE(cell.alphaMask.empty());
    // A negative width is stored as 0, which leaves no pixels.
    cell.resize(-4, 2);
    EXPECT_EQ(cell.width, 0);
    EXPECT_TRUE(cell.pixels.empty());
}

} // namespace
} // namespace zotel
