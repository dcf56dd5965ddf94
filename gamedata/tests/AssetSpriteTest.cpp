/*
 * Tests decoding of FME single-frame sprites and WAX animations from hand-built bytes. Helpers
 * write the 24-byte cell header, plain or run-coded column data, and the 32-byte FME header. A
 * fixed WAX layout links action slots to actions, views to sequences, sequences to frames and
 * frames to cells, sharing some of each. The checks cover where pixels land, decoding shared
 * offsets once, and how bad offsets and sizes show in the problem text while what still decodes is
 * kept.
 */
#include "gamedata/Fme.h"
#include "gamedata/GameFile.h"
#include "gamedata/Wax.h"

#include "AssetBytes.h"

#include <gtest/gtest.h>

namespace zotel {
namespace {

using test::Bytes;
using test::rowsOf;
using Rows = std::vector<std::vector<int>>;

// A cell: its 24-byte header and plain column-major pixels.
Bytes plainCell(std::int32_t w, std::int32_t h, std::initializer_list<std::uint8_t> columns)
{
    // The header holds width, height, a compressed flag of 0 and a data size, then 8 zero bytes;
    // pixels follow column by column.
    Bytes b;
    b.i32(w).i32(h).i32(0).i32(0).zeros(8).bytes(columns);
    return b;
}

// A compressed cell: header, column table relative to the header, RLE0 codes.
Bytes compressedCell(std::int32_t h, const std::vector<std::vector<std::uint8_t>>& columns)
{
    auto w = static_cast<std::int32_t>(columns.size());
    Bytes codes;
    std::vector<std::int32_t> starts;
    for (const auto& column : columns) {
        // Column offsets count from the start of the cell header: past the 24 header bytes and 4
        // bytes per table entry, then into the codes. For two columns of 4 and 2 code bytes they
        // are 32 and 36.
        starts.push_back(24 + 4 * w + static_cast<std::int32_t>(codes.size()));
        codes.bytes(column);
    }
    Bytes b;
    // The compressed flag is 1 and the data size covers header, table and codes together.
    b.i32(w).i32(h).i32(1).i32(24 + 4 * w + static_cast<std::int32_t>(codes.size())).zeros(8);
    for (auto start : starts)
        b.i32(start);
    return b.bytes(codes.data);
}

Bytes fme(std::int32_t insertX, std::int32_t insertY, std::int32_t flip, const Bytes& cell)
{
    Bytes b;
    // The cell offset is 32, so the cell starts right after this header's 16 zero bytes.
    b.i32(insertX).i32(insertY).i32(flip).i32(32).zeros(16).bytes(cell.data);
    return b;
}

TEST(FmeFrame, PlainCellWithInsertionPointAndFlip)
{
    // Column 0 gets 1, 2, 3 and column 1 gets 4, 5, 6; each column's first byte lands in the last
    // row rowsOf lists, so the rows read 3 6, 2 5, 1 4.
    FmeFrame frame = decodeFme(fme(-12, -30, 1, plainCell(2, 3, {1, 2, 3, 4, 5, 6})), "ipower.fme");
    EXPECT_EQ(frame.problem, "");
    EXPECT_EQ(frame.name(), "IPOWER.FME");
    EXPECT_EQ(frame.insertX, -12);
    EXPECT_EQ(frame.insertY, -30);
    EXPECT_TRUE(frame.flipped);
    EXPECT_FALSE(frame.compressed);
    EXPECT_EQ(frame.width, 2);
    EXPECT_EQ(frame.height, 3);
    EXPECT_EQ(frame.cellOffset, 32);
    EXPECT_TRUE(frame.isTransparent());
    ASSERT_EQ(frame.cells.size(), 1u);
    // Flipped frames keep their pixels unmirrored.
    EXPECT_EQ(rowsOf(frame.cells[0]), (Rows{{3, 6}, {2, 5}, {1, 4}}));
}

TEST(FmeFrame, CompressedCellSkipsThenCopies)
{
    // In column 0, 0x83 has its high bit set and skips 3 pixels, then 0x02 copies 7 and 8. Column
    // 1 copies only 9 and leaves the rest 0. Filling from the last row upward puts 8 and 7 in the
    // top rows.
    FmeFrame frame = decodeFme(fme(0, 0, 0, compressedCell(5, {{0x83, 0x02, 0x07, 0x08}, {0x01, 0x09}})), "C.FME");
    EXPECT_EQ(frame.problem, "");
    EXPECT_TRUE(frame.compressed);
    ASSERT_EQ(frame.cells.size(), 1u);
    EXPECT_EQ(rowsOf(frame.cells[0]), (Rows{{8, 0}, {7, 0}, {0, 0}, {0, 0}, {0, 9}}));
}

TEST(FmeFrame, BrokenFrames)
{
    struct Case {
        const char* what;
        Bytes file;
        std::string problem;
        std::size_t cells;
    };
    // Offset 12 of the FME header is its cell offset.
    Bytes cellOutside = fme(0, 0, 0, plainCell(1, 1, {1}));
    cellOutside.setI32(12, 9999);
    Bytes negativeOffset = fme(0, 0, 0, plainCell(1, 1, {1}));
    negativeOffset.setI32(12, -8);
    Bytes columnOutside = fme(0, 0, 0, compressedCell(2, {{0x01, 0x05}, {0x01, 0x06}}));
    // 32 + 24 + 4 is the second entry of the column table.
    columnOutside.setI32(32 + 24 + 4, 500);
    Bytes dataSizePastEnd = fme(0, 0, 0, compressedCell(2, {{0x02, 0x05, 0x06}}));
    // 32 + 12 is the cell's data size field.
    dataSizePastEnd.setI32(32 + 12, 4000);
    // The last field is how many cells survive: cut pixels, a bad column start or an overlong data
    // size still keep the cell, while the other failures leave none. 100000 * 100000 is reported
    // without wrapping. 30 bytes is the whole 1 x 10000 cell: 24 header, 4 table and 2 code bytes.
    const Case cases[] = {
        {"shorter than a frame header", Bytes().zeros(20), "file is 20 bytes, shorter than a frame header", 0},
        {"cell outside", cellOutside, "cell header at offset 9999 lies outside the file", 0},
        {"negative cell offset", negativeOffset, "cell header at offset -8 lies outside the file", 0},
        {"negative width", fme(0, 0, 0, plainCell(-3, 4, {})), "cell at offset 32 has no pixels (-3 x 4)", 0},
        {"pixels mostly missing", fme(0, 0, 0, plainCell(100000, 100000, {1})),
         "cell pixels end after 1 of 10000000000 bytes", 0},
        {"height beyond its codes", fme(0, 0, 0, compressedCell(10000, {{0x01, 0x05}})),
         "cell of 1 x 10000 cannot be coded in 30 bytes", 0},
        {"huge cell", fme(0, 0, 0, compressedCell(4100, std::vector<std::vector<std::uint8_t>>(4100, {0x00}))),
         "cell of 4100 x 4100 is larger than an image may be", 0},
        {"pixels cut", fme(0, 0, 0, plainCell(2, 2, {1, 2, 3})), "cell pixels end after 3 of 4 bytes", 1},
        {"column table cut", fme(0, 0, 0, compressedCell(2, {{0x01, 0x05}, {0x01, 0x06}})).cut(32 + 24 + 6),
         "column table of the cell at offset 32 lies outside the file", 0},
        {"column outside", columnOutside, "column 1 starts outside the cell data", 1},
        {"data size past the end", dataSizePastEnd, "cell data of 4000 bytes runs past the end of the file", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FmeFrame frame = decodeFme(c.file, "BAD.FME");
        EXPECT_EQ(frame.problem, c.problem);
        EXPECT_EQ(frame.cells.size(), c.cells);
    }
}

TEST(FmeFrame, CompressedColumnStopsAtTheEndOfTheCellData)
{
    // The data size ends the cell before the second copy's bytes; they are
    // not taken from whatever follows the cell.
    Bytes cell = compressedCell(3, {{0x03, 0x05, 0x06, 0x07}});
    // 24 + 4 + 2 ends the data after 0x03 and 0x05, so the copy of three yields only 5 and the
    // other pixels stay 0.
    cell.setI32(12, 24 + 4 + 2);
    FmeFrame frame = decodeFme(fme(0, 0, 0, cell), "S.FME");
    ASSERT_EQ(frame.cells.size(), 1u);
    EXPECT_EQ(rowsOf(frame.cells[0]), (Rows{{0}, {0}, {5}}));
}

// A WAX laid out by hand:
//   action slots 0 and 2 -> A0, slot 1 -> A1
//   A0: views 0..7 -> S0;  A1: view 0 -> S1
//   S0: frames F0, F1;     S1: frame F2
//   F0 and F2 -> C0 (plain 2 x 2);  F1 -> C1 (compressed 1 x 3)
struct WaxLayout {
    // Each offset follows from the sizes before it. The 32-byte header and 32 four-byte action
    // slots give 160. An action is 28 + 128 bytes, a sequence 16 + 128, a frame 32, and the plain
    // 2 x 2 cell 28.
    static constexpr std::int32_t A0 = 160, A1 = 316, S0 = 472, S1 = 616, F0 = 760, F1 = 792, F2 = 824, C0 = 856,
                                  C1 = 884;
};

Bytes sampleWax()
{
    using L = WaxLayout;
    Bytes b;
    // Version, then sequence, frame and cell counts, then 16 zero bytes; the action slots follow.
    b.i32(0x00010100).i32(2).i32(3).i32(2).zeros(16);
    b.i32(L::A0).i32(L::A1).i32(L::A0).zeros(4 * 29);
    auto action = [&b](std::int32_t width, std::vector<std::int32_t> views) {
        // World width, world height (twice the width) and frame rate, then 16 zero bytes and 32
        // view offsets, unused ones 0.
        b.i32(width).i32(width * 2).i32(10).zeros(16);
        views.resize(32, 0);
        for (auto view : views)
            b.i32(view);
    };
    action(40, std::vector<std::int32_t>(8, L::S0));
    action(50, {L::S1});
    auto sequence = [&b](std::vector<std::int32_t> frames) {
        b.zeros(16);
        frames.resize(32, 0);
        for (auto frame : frames)
            b.i32(frame);
    };
    sequence({L::F0, L::F1});
    sequence({L::F2});
    // Frame fields are insertion x and y, flip flag and cell offset, then 16 zero bytes; only F1
    // is flipped, and F0 and F2 share C0.
    b.i32(-5).i32(-6).i32(0).i32(L::C0).zeros(16);
    b.i32(3).i32(4).i32(1).i32(L::C1).zeros(16);
    b.i32(7).i32(8).i32(0).i32(L::C0).zeros(16);
    b.bytes(plainCell(2, 2, {1, 2, 3, 4}).data);
    b.bytes(compressedCell(3, {{0x81, 0x02, 0x20, 0x21}}).data);
    return b;
}

TEST(WaxAnimation, SharedElementsAreDecodedOnce)
{
    Bytes file = sampleWax();
    // C1 is 24 header, 4 table and 4 code bytes, so the file ends at 916.
    ASSERT_EQ(file.size(), static_cast<std::size_t>(WaxLayout::C1) + 24 + 4 + 4);
    WaxAnimation wax = decodeWax(file, "stormfin.wax");
    EXPECT_EQ(wax.problem, "");
    EXPECT_EQ(wax.name(), "STORMFIN.WAX");
    EXPECT_EQ(wax.sequenceCount, 2);
    EXPECT_EQ(wax.frameCount, 3);
    EXPECT_EQ(wax.cellCount, 2);
    EXPECT_TRUE(wax.isTransparent());

    ASSERT_EQ(wax.actions.size(), 2u);
    ASSERT_EQ(wax.sequences.size(), 2u);
    ASSERT_EQ(wax.frames.size(), 3u);
    ASSERT_EQ(wax.waxCells.size(), 2u);
    ASSERT_EQ(wax.cells.size(), 2u);

    // Slots 0 and 2 share one decoded action; slot 3 was 0 and holds kWaxNone.
    EXPECT_EQ(wax.actionSlots[0], wax.actionSlots[2]);
    EXPECT_NE(wax.actionSlots[0], wax.actionSlots[1]);
    EXPECT_EQ(wax.actionSlots[3], kWaxNone);
    const WaxAction& a0 = wax.actions[0];
    EXPECT_EQ(a0.worldWidth, 40);
    EXPECT_EQ(a0.worldHeight, 80);
    EXPECT_EQ(a0.frameRate, 10);
    for (std::size_t view = 1; view < 8; ++view)
        EXPECT_EQ(a0.sequences[view], a0.sequences[0]);
    EXPECT_EQ(a0.sequences[8], kWaxNone);

    // frameAt takes action slot, view and frame index. Slot 0 view 3 reaches S0 and then F0. Slot
    // 1 view 0 reaches S1 and then F2. Both frames point at C0, whose columns 1 2 and 3 4 give the
    // rows 2 4 and 1 3.
    const WaxFrame* f0 = wax.frameAt(0, 3, 0);
    const WaxFrame* f2 = wax.frameAt(1, 0, 0);
    ASSERT_NE(f0, nullptr);
    ASSERT_NE(f2, nullptr);
    EXPECT_EQ(f0->insertX, -5);
    EXPECT_EQ(f2->insertY, 8);
    EXPECT_EQ(f0->cell, f2->cell);
    EXPECT_EQ(wax.imageOf(*f0), wax.imageOf(*f2));
    EXPECT_EQ(rowsOf(*wax.imageOf(*f0)), (Rows{{2, 4}, {1, 3}}));

    // Slot 2 view 7 frame 1 is F1, whose codes skip one pixel and copy 0x20 and 0x21. S0 has no
    // frame 2, and slot 31 is empty, so both give nullptr.
    const WaxFrame* f1 = wax.frameAt(2, 7, 1);
    ASSERT_NE(f1, nullptr);
    EXPECT_TRUE(f1->flipped);
    EXPECT_EQ(rowsOf(*wax.imageOf(*f1)), (Rows{{0x21}, {0x20}, {0}}));
    EXPECT_EQ(wax.frameAt(2, 7, 2), nullptr);
    EXPECT_EQ(wax.frameAt(31, 0, 0), nullptr);
    EXPECT_TRUE(wax.anyCellCompressed());
}

TEST(WaxAnimation, BrokenOffsetsLeaveEmptySlots)
{
    using L = WaxLayout;
    struct Case {
        const char* what;
        std::size_t at;
        std::int32_t value;
        std::string problem;
        std::size_t actions, sequences, frames, cells;
    };
    // at is the byte overwritten. Losing action slot 1 loses A1 and S1, and losing A1's first view
    // loses S1. S1's frame at 908 needs 32 bytes of a 916-byte file. Losing F1's cell leaves C0
    // alone. C0's width 0x7FFFFFFF times height 2 is checked, without wrapping, against the 36
    // bytes after its header.
    const Case cases[] = {
        {"action outside", 32 + 4, 90000, "action at offset 90000 lies outside the file", 1, 1, 2, 2},
        {"negative sequence", L::A1 + 28, -144, "sequence at offset -144 lies outside the file", 2, 1, 2, 2},
        {"frame cut by the end", L::S1 + 16, static_cast<std::int32_t>(L::C1 + 24), "frame at offset 908 lies outside the file",
         2, 2, 2, 2},
        {"cell outside", L::F1 + 12, 5000, "cell header at offset 5000 lies outside the file", 2, 2, 3, 1},
        {"huge cell", L::C0, 0x7FFFFFFF, "cell pixels end after 36 of 4294967294 bytes", 2, 2, 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes file = sampleWax();
        file.setI32(c.at, c.value);
        WaxAnimation wax = decodeWax(file, "BAD.WAX");
        EXPECT_EQ(wax.problem, c.problem);
        EXPECT_EQ(wax.actions.size(), c.actions);
        EXPECT_EQ(wax.sequences.size(), c.sequences);
        EXPECT_EQ(wax.frames.size(), c.frames);
        EXPECT_EQ(wax.cells.size(), c.cells);
    }
}

TEST(WaxAnimation, UndecodableSharedCellIsTriedOnce)
{
    using L = WaxLayout;
    Bytes file = sampleWax();
    file.setI32(L::C0 + 4, -1); // C0, shared by F0 and F2, has a negative height
    WaxAnimation wax = decodeWax(file, "BAD.WAX");
    // Two frames name C0 but one problem is reported, and both frames keep the same cell index,
    // whose image is nullptr.
    EXPECT_EQ(wax.problem, "cell at offset 856 has no pixels (2 x -1)");
    ASSERT_EQ(wax.waxCells.size(), 2u);
    EXPECT_EQ(wax.cells.size(), 1u);
    const WaxFrame* f0 = wax.frameAt(0, 0, 0);
    ASSERT_NE(f0, nullptr);
    EXPECT_EQ(wax.imageOf(*f0), nullptr);
    EXPECT_EQ(wax.frameAt(1, 0, 0)->cell, f0->cell);
}

TEST(WaxAnimation, ShortFileAndGameFile)
{
    // 100 bytes stop inside the action slot table, which ends at 160.
    WaxAnimation shortOne = decodeWax(sampleWax().cut(100), "S.WAX");
    EXPECT_EQ(shortOne.problem, "file is 100 bytes, shorter than a WAX header");
    EXPECT_TRUE(shortOne.cells.empty());

    GameFile file;
    // The animation is named by the file-name part of the path, so the folder is dropped.
    file.openMemory("sprites/BOSSK.WAX", sampleWax().data);
    WaxAnimation wax = readWax(file);
    EXPECT_EQ(wax.name(), "BOSSK.WAX");
    EXPECT_EQ(wax.cells.size(), 2u);
}

} // namespace
} // namespace zotel
