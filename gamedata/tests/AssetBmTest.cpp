/*
 * Tests decodeBm and readBm on BM files built byte by byte. bmHeader writes the 32-byte header.
 * plainBm, compressedBm and multipleBm then append uncompressed columns, coded columns with their
 * offset table, or a sub-image table with its sub-images. The checks cover how bottom-up columns
 * become top-down rows, the two column codings, and the transparency byte and full-bright flag.
 * They also cover the problem text and cell count of broken files, the pixel budget across
 * sub-images, and reading through a GameFile.
 */
#include "gamedata/BmTexture.h"
#include "gamedata/GameFile.h"

#include "AssetBytes.h"

#include <gtest/gtest.h>

namespace zotel {
namespace {

using test::Bytes;
using test::rowsOf;
using Rows = std::vector<std::vector<int>>;

Bytes bmHeader(std::uint32_t w, std::uint32_t h, std::uint32_t count = 0, std::uint32_t transparency = 0x36,
               std::uint32_t compression = 0, std::uint32_t compressedSize = 0)
{
    Bytes b;
    // Layout: magic at 0, width at 4, height at 6, width again at 8, sub-image count at 10,
    // transparency at 12, compression at 14, compressed size at 16, then 12 zero bytes up to 32;
    // the broken-file tests patch these offsets directly.
    b.bytes({0x42, 0x4D, 0x20, 0x1E}).u16(w).u16(h).u16(w).u16(count).u8(transparency).u8(0);
    b.u16(compression).u32(compressedSize).zeros(12);
    return b;
}

Bytes plainBm(std::uint32_t w, std::uint32_t h, std::initializer_list<std::uint8_t> columns,
              std::uint32_t transparency = 0x36)
{
    return bmHeader(w, h, 0, transparency).bytes(columns);
}

// One BM of the given columns, each a list of codes, then the column table.
Bytes compressedBm(std::uint32_t compression, std::uint32_t height, const std::vector<std::vector<std::uint8_t>>& columns)
{
    // Column starts are offsets within the packed codes, counted from 0. The header's width is the
    // column count, and its compressed size covers only the codes, which the table of 4 bytes per
    // column follows.
    Bytes packed;
    std::vector<std::uint32_t> starts;
    for (const auto& column : columns) {
        starts.push_back(static_cast<std::uint32_t>(packed.size()));
        packed.bytes(column);
    }
    Bytes b = bmHeader(static_cast<std::uint32_t>(columns.size()), height, 0, 0x3E, compression,
                       static_cast<std::uint32_t>(packed.size()));
    b.bytes(packed.data);
    for (auto start : starts)
        b.u32(start);
    return b;
}

struct SubImage {
    std::uint32_t w, h;
    std::vector<std::uint8_t> columns;
};

Bytes multipleBm(const std::vector<SubImage>& images, std::uint32_t headerHeight = 17)
{
    Bytes b = bmHeader(1, headerHeight, static_cast<std::uint32_t>(images.size()));
    b.u8(5).u8(2); // frame rate and a byte the editor does not read
    // Entries count from the table's own start at byte 34, so the first sub-image lies just past
    // the 4-byte entries and each one takes a 28-byte header plus its column bytes; two images of
    // 4 and 3 bytes get entries 8 and 8 + 28 + 4 = 40.
    std::size_t at = 4 * images.size();
    for (const auto& image : images) {
        b.u32(static_cast<std::uint32_t>(at));
        at += 28 + image.columns.size();
    }
    for (const auto& image : images)
        b.u16(image.w).u16(image.h).zeros(24).bytes(image.columns);
    return b;
}

TEST(BmTexture, PlainPixelsAreTransposedBottomUp)
{
    // The six bytes make two columns of height 3, each stored bottom-up: column 0 is 1, 2, 3 and
    // column 1 is 4, 5, 6, so the top row is {3, 6}.
    BmTexture bm = decodeBm(plainBm(2, 3, {1, 2, 3, 4, 5, 6}), "wall.bm");
    EXPECT_EQ(bm.problem, "");
    EXPECT_EQ(bm.name(), "WALL.BM");
    EXPECT_FALSE(bm.compressed);
    EXPECT_FALSE(bm.multiple);
    EXPECT_EQ(bm.width, 2);
    EXPECT_EQ(bm.height, 3);
    ASSERT_EQ(bm.cells.size(), 1u);
    EXPECT_EQ(rowsOf(bm.cells[0]), (Rows{{3, 6}, {2, 5}, {1, 4}}));
}

TEST(BmTexture, OneByOneIsPlainButOneByManyIsMultiple)
{
    BmTexture single = decodeBm(plainBm(1, 1, {42}), "DOT.BM");
    EXPECT_FALSE(single.multiple);
    ASSERT_EQ(single.cells.size(), 1u);
    EXPECT_EQ(single.cells[0].pixel(0, 0), 42);

    // The 2 x 2 sub-image stores columns {20, 21} and {22, 23}, giving top row {21, 23}.
    BmTexture animated = decodeBm(multipleBm({{2, 2, {20, 21, 22, 23}}, {3, 1, {30, 31, 32}}}), "ANIM.BM");
    EXPECT_EQ(animated.problem, "");
    EXPECT_TRUE(animated.multiple);
    EXPECT_EQ(animated.width, 0);
    EXPECT_EQ(animated.height, 0);
    ASSERT_EQ(animated.cells.size(), 2u);
    EXPECT_EQ(rowsOf(animated.cells[0]), (Rows{{21, 23}, {20, 22}}));
    EXPECT_EQ(rowsOf(animated.cells[1]), (Rows{{30, 31, 32}}));
}

struct ColumnCase {
    const char* what;
    std::uint32_t compression;
    std::uint32_t height;
    std::vector<std::uint8_t> codes;
    std::vector<int> topDown;
};

TEST(BmTexture, CompressedColumns)
{
    // First case traced: 0x82 repeats the next byte twice (7, 7) and 0x02 copies the two bytes 9,
    // 10. Filled from the bottom, that is 7, 7, 9, 10, so top-down 10, 9, 7, 7. In RLE0 the same
    // 0x82 skips two pixels, which stay 0.
    const ColumnCase cases[] = {
        {"RLE run then copy", 1, 4, {0x82, 0x07, 0x02, 0x09, 0x0A}, {10, 9, 7, 7}},
        {"RLE run of 0 still takes its byte", 1, 2, {0x80, 0x05, 0x02, 0x09, 0x0A}, {10, 9}},
        {"RLE run cut at the column top", 1, 2, {0x85, 0x07}, {7, 7}},
        {"RLE copy cut at the column top", 1, 2, {0x03, 0x01, 0x02, 0x03}, {2, 1}},
        {"RLE0 skip then copy", 2, 4, {0x82, 0x02, 0x05, 0x06}, {6, 5, 0, 0}},
        {"RLE0 zero code does nothing", 2, 2, {0x00, 0x02, 0x05, 0x06}, {6, 5}},
        {"RLE0 data ends inside a copy", 2, 4, {0x03, 0x05}, {0, 0, 0, 5}},
        {"RLE0 skip past the column top", 2, 3, {0x01, 0x04, 0xFF}, {0, 0, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Two columns, since a BM one column wide is a multiple BM; the second
        // is checked, as its codes end where the compressed data ends.
        BmTexture bm = decodeBm(compressedBm(c.compression, c.height, {c.codes, c.codes}), "C.BM");
        EXPECT_EQ(bm.problem, "");
        EXPECT_TRUE(bm.compressed);
        EXPECT_EQ(bm.compression, static_cast<BmCompression>(c.compression));
        ASSERT_EQ(bm.cells.size(), 1u);
        std::vector<int> column;
        for (std::int32_t y = 0; y < bm.cells[0].height; ++y)
            column.push_back(bm.cells[0].pixel(1, y));
        EXPECT_EQ(column, c.topDown);
    }
}

TEST(BmTexture, ColumnsMayShareTheirCodes)
{
    // The first column copies 0x10 then 0x11 from the bottom up; the second has no codes of its
    // own until its table entry is pointed back at 0.
    Bytes b = compressedBm(2, 2, {{0x02, 0x10, 0x11}, {}});
    b.setI32(b.size() - 4, 0); // the second column starts where the first does
    BmTexture bm = decodeBm(b, "TWIN.BM");
    ASSERT_EQ(bm.cells.size(), 1u);
    EXPECT_EQ(rowsOf(bm.cells[0]), (Rows{{0x11, 0x11}, {0x10, 0x10}}));
}

TEST(BmTexture, TransparencyByte)
{
    struct Case {
        std::uint32_t byte;
        bool transparent;
        bool weapon;
    };
    for (Case c : {Case{0x3E, true, false}, Case{0x08, true, true}, Case{0x36, false, false}, Case{0, false, false}}) {
        SCOPED_TRACE(c.byte);
        BmTexture bm = decodeBm(plainBm(1, 1, {20}, c.byte), "T.BM");
        EXPECT_EQ(bm.transparent, c.transparent);
        EXPECT_EQ(bm.isTransparent(), c.transparent);
        EXPECT_EQ(bm.weapon, c.weapon);
    }
}

TEST(BmTexture, FullBrightWhenAnIndexIsBelowSixteen)
{
    // 15 and 16 sit on either side of the rule: one index of 15 sets fullBright, 16 does not.
    EXPECT_TRUE(decodeBm(plainBm(2, 1, {200, 15}), "A.BM").cells.at(0).fullBright);
    EXPECT_FALSE(decodeBm(plainBm(2, 1, {200, 16}), "B.BM").cells.at(0).fullBright);
}

struct BrokenCase {
    const char* what;
    Bytes file;
    std::string problem;
    std::size_t cells;
};

TEST(BmTexture, BrokenFilesGiveWhatTheyHoldAndTheReason)
{
    Bytes badMagic = plainBm(1, 1, {1});
    badMagic.setU8(3, 0x1F);
    Bytes columnOutside = compressedBm(2, 2, {{0x02, 1, 2}, {0x02, 3, 4}});
    // The second table entry points at 100, past the 6 bytes of codes; the first column still
    // decodes, so one cell remains.
    columnOutside.setI32(columnOutside.size() - 4, 100);
    Bytes sizeBeyondFile = compressedBm(2, 2, {{0x02, 1, 2}, {0x02, 3, 4}});
    sizeBeyondFile.setI32(16, 5000);
    // 4000 columns of 60000 pixels cannot come from two bytes of codes.
    Bytes uncodable = bmHeader(4000, 60000, 0, 0x3E, 2, 2).bytes({0x81, 0x00}).zeros(4 * 4000);
    // Codes enough for the height, but more pixels than an image may have.
    Bytes oversized = bmHeader(4096, 4097, 0, 0x3E, 2, 40).zeros(40).zeros(4 * 4096);
    // The table is read wherever it lies: entries past the second read the
    // sub-images' bytes as offsets.
    Bytes tableOverrun = multipleBm({{1, 2, {1, 2}}, {1, 2, {3, 4}}});
    // Offset 10 holds the count, set to 1000. Entry 2 is read at 34 + 8 = 42, where the first
    // sub-image's width 1 and height 2 form the offset 0x00020001 = 131073.
    tableOverrun.setU16(10, 1000);
    Bytes subImageOutside = multipleBm({{1, 2, {1, 2}}, {1, 2, {3, 4}}});
    subImageOutside.setI32(34, 7000);

    // In the column-table case, cutting at 32 + 6 + 5 keeps the header, the 6 code bytes and 5 of
    // the 8 table bytes. 0xFFFF in the count reads as -1. In the last table-cut case, bytes 5 and
    // 2 fill the two bytes before the table, leaving 2 bytes, less than one entry.
    const BrokenCase cases[] = {
        {"shorter than the header", plainBm(1, 1, {1}).cut(20), "file is 20 bytes, shorter than a BM header", 0},
        {"wrong magic", badMagic, "not a BM file (wrong magic)", 0},
        {"plain pixels cut", plainBm(2, 3, {1, 2, 3, 4}), "image ends after 4 of its 6 bytes", 1},
        {"plain pixels mostly missing", plainBm(100, 100, {1}), "image ends after 1 of its 10000 bytes", 0},
        {"no pixels", plainBm(0, 4, {}), "image has no pixels (0 x 4)", 0},
        {"column outside the data", columnOutside, "column 1 starts outside the compressed data", 1},
        {"compressed size beyond the file", sizeBeyondFile,
         "compressed data of 5000 bytes and its column table do not fit in the file", 0},
        {"column table cut", compressedBm(2, 2, {{0x02, 1, 2}, {0x02, 3, 4}}).cut(32 + 6 + 5),
         "compressed data of 6 bytes and its column table do not fit in the file", 0},
        {"height beyond its codes", uncodable, "image of 4000 x 60000 cannot be coded in 2 bytes", 0},
        {"oversized", oversized, "image of 4096 x 4097 is larger than an image may be", 0},
        {"negative sub-image count", multipleBm({}).setU16(10, 0xFFFF), "multiple BM lists -1 sub-images", 0},
        {"sub-image table overrun", tableOverrun, "sub-image 2 lies outside the file (offset 131073)", 2},
        {"sub-image table cut", bmHeader(1, 17, 3).bytes({5, 2, 0, 0}), "sub-image table ends after 0 of 3 entries", 0},
        {"sub-image outside", subImageOutside, "sub-image 0 lies outside the file (offset 7000)", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BmTexture bm = decodeBm(c.file, "BAD.BM");
        EXPECT_EQ(bm.problem, c.problem);
        EXPECT_EQ(bm.cells.size(), c.cells);
    }
}

TEST(BmTexture, PartialPlainImageKeepsTheColumnsItHas)
{
    BmTexture bm = decodeBm(plainBm(2, 3, {1, 2, 3, 4}), "CUT.BM");
    ASSERT_EQ(bm.cells.size(), 1u);
    // Column 0 gets 1, 2, 3 and column 1 only its bottom pixel 4; its two missing pixels are 0.
    EXPECT_EQ(rowsOf(bm.cells[0]), (Rows{{3, 0}, {2, 0}, {1, 4}}));
}

TEST(BmTexture, OverlappingSubImagesCannotClaimUnboundedMemory)
{
    // Seventeen table entries name one 2048 x 2048 sub-image: 68 Mi pixels
    // from a 4 MiB file. The cells stop at the budget of one resource.
    Bytes b = bmHeader(1, 17, 17);
    b.u8(5).u8(2);
    // Every entry is 68 = 4 × 17, the first byte after the table, so all 17 name the same
    // sub-image.
    for (int i = 0; i < 17; ++i)
        b.u32(4 * 17);
    b.u16(2048).u16(2048).zeros(24).bytes(std::vector<std::uint8_t>(2048 * 2048, 7));
    BmTexture bm = decodeBm(b, "HUGE.BM");
    EXPECT_EQ(bm.cells.size(), kMaxResourcePixels / (2048 * 2048));
    EXPECT_EQ(bm.problem, "sub-image 8 of 2048 x 2048 is larger than an image may be");
}

TEST(BmTexture, ReadFromGameFileAndMissingFile)
{
    GameFile file;
    // The stored name keeps only the part after the directory.
    file.openMemory("textures/ZWTUBE.BM", plainBm(1, 1, {99}).data);
    BmTexture bm = readBm(file);
    EXPECT_EQ(bm.name(), "ZWTUBE.BM");
    ASSERT_EQ(bm.cells.size(), 1u);

    BmTexture missing = readBmFile("/nonexistent/NONE.BM");
    EXPECT_TRUE(missing.cells.empty());
    EXPECT_EQ(missing.problem, "cannot open /nonexistent/NONE.BM");
}

} // namespace
} // namespace zotel
