/*
 * Tests GobArchive, which reads a GOB directory from a file or from memory and looks entries up by
 * name. As built here, the format is a 4-byte magic and a 4-byte directory offset, then the data
 * from offset 8. The directory holds a 4-byte count and 21-byte entries of offset, size and a
 * 13-byte name. Entries whose data would lie outside the file are dropped and counted, and every
 * kept entry is checked to fit inside it.
 */
#include "gamedata/GobArchive.h"

#include "gamedata/tests/TestFiles.h"

#include <gtest/gtest.h>

#include <tuple>

namespace zotel {
namespace {

using test::ByteBuilder;
using test::Bytes;
using test::makeGob;
using test::TempDir;

std::vector<std::string> namesOf(const GobArchive& archive)
{
    std::vector<std::string> names;
    for (const auto& entry : archive.entries())
        names.push_back(entry.name);
    return names;
}

TEST(GobArchive, ReadsTheDirectoryInOrder)
{
    TempDir dir;
    std::string path = dir.path("TEST.GOB");
    test::writeBytes(path, makeGob({{"SECBASE.LEV", "level text"}, {"SECBASE.O", "objects"}, {"EMPTY.INF", ""}}));

    GobArchive archive(path);

    EXPECT_EQ(archive.path(), path);
    ASSERT_EQ(archive.entryCount(), 3u);
    EXPECT_EQ(namesOf(archive), (std::vector<std::string>{"SECBASE.LEV", "SECBASE.O", "EMPTY.INF"}));
    // Each entry follows the last: 8 + 10 = 18, 18 + 7 = 25, and the empty entry keeps offset 25.
    EXPECT_EQ(archive.entryAt(0)->offset, 8);
    EXPECT_EQ(archive.entryAt(0)->size, 10);
    EXPECT_EQ(archive.entryAt(1)->offset, 18);
    EXPECT_EQ(archive.entryAt(1)->size, 7);
    EXPECT_EQ(archive.entryAt(2)->offset, 25);
    EXPECT_EQ(archive.entryAt(2)->size, 0);
    EXPECT_EQ(archive.entryAt(3), nullptr);
    EXPECT_EQ(archive.droppedEntries(), 0u);
}

TEST(GobArchive, MissingFileOrFolderGivesAnEmptyArchive)
{
    TempDir dir;
    std::string good = dir.path("GOOD.GOB");
    test::writeBytes(good, makeGob({{"A.TXT", "a"}}));
    GobArchive archive(good);
    ASSERT_EQ(archive.entryCount(), 1u);

    // Reopening forgets the earlier directory.
    archive.open(dir.path("MISSING.GOB"));
    // A failed open empties the directory but still records the new path.
    EXPECT_EQ(archive.entryCount(), 0u);
    EXPECT_EQ(archive.path(), dir.path("MISSING.GOB"));
    EXPECT_FALSE(archive.contains("A.TXT"));

    archive.open(dir.folder());
    EXPECT_EQ(archive.entryCount(), 0u);
}

// A GOB whose header and directory are given field by field. The data area
// holds 8 bytes at offsets 8..15; the directory follows at 16 unless the
// header says otherwise.
Bytes gobWith(std::uint32_t directoryOffset, std::uint32_t count,
    const std::vector<std::tuple<std::int32_t, std::int32_t, std::string>>& entries)
{
    ByteBuilder gob;
    // The 8 data bytes sit between the header and the count, so the count starts at 16.
    gob.text("GOB\n").u32(directoryOffset).text("AAAABBBB").u32(count);
    for (const auto& [offset, size, name] : entries)
        gob.i32(offset).i32(size).field(name, 13);
    return gob.bytes();
}

struct UntrustedCase {
    const char* what;
    Bytes file;
    std::vector<std::string> kept;
    std::size_t dropped;
};

TEST(GobArchive, UntrustedDirectoriesKeepOnlyEntriesInsideTheFile)
{
    const std::int32_t big = 0x7FFFFFF0;
    // Size of a gobWith file with n entries.
    auto sizeWith = [](std::int32_t n) { return 20 + 21 * n; };
    // The count says 2, but only one entry and 10 bytes of a second follow.
    Bytes halfEntry = gobWith(16, 2, {{8, 4, "A.TXT"}});
    halfEntry.resize(halfEntry.size() + 10, 0);
    Bytes badMagic = gobWith(16, 1, {{8, 4, "A.TXT"}});
    badMagic[0] = 'X';

    // dropped counts every entry the count promises but the file does not yield, so a count of
    // 0xFFFFFFFF with two whole entries drops the rest. A directory or count that cannot be read
    // drops nothing. 0x7FFFFFF0 twice would wrap in 32 bits, so offset plus size must be compared
    // wider. An empty entry may start exactly at the end of a 41-byte file.
    const std::vector<UntrustedCase> cases = {
        {"data past the end of the file", gobWith(16, 2, {{8, 4, "A.TXT"}, {12, 1000, "B.TXT"}}), {"A.TXT"}, 1},
        {"negative offset", gobWith(16, 2, {{-4, 4, "N.TXT"}, {8, 4, "A.TXT"}}), {"A.TXT"}, 1},
        {"negative size", gobWith(16, 2, {{8, -1, "N.TXT"}, {12, 4, "B.TXT"}}), {"B.TXT"}, 1},
        {"offset plus size overflows 32 bits", gobWith(16, 2, {{big, big, "N.TXT"}, {8, 0x7FFFFFFF, "M.TXT"}}), {}, 2},
        {"empty entry at the very end", gobWith(16, 1, {{sizeWith(1), 0, "E.TXT"}}), {"E.TXT"}, 0},
        {"count far beyond the directory", gobWith(16, 0xFFFFFFFFu, {{8, 4, "A.TXT"}, {12, 4, "B.TXT"}}),
            {"A.TXT", "B.TXT"}, 0xFFFFFFFFu - 2},
        {"last entry cut short", halfEntry, {"A.TXT"}, 1},
        {"directory offset past the end", gobWith(5000, 1, {{8, 4, "A.TXT"}}), {}, 0},
        {"directory offset at the end", gobWith(static_cast<std::uint32_t>(sizeWith(1)), 1, {{8, 4, "A.TXT"}}), {}, 0},
        {"file shorter than its header", test::bytesOf("GOB"), {}, 0},
        {"empty file", {}, {}, 0},
        {"magic is not checked", badMagic, {"A.TXT"}, 0},
    };

    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The same bytes go through the memory reader and the file reader, which must agree.
        GobArchive fromMemory = readGobArchive(c.file);
        EXPECT_EQ(namesOf(fromMemory), c.kept);
        EXPECT_EQ(fromMemory.droppedEntries(), c.dropped);

        std::string path = dir.path("CASE.GOB");
        test::writeBytes(path, c.file);
        GobArchive fromFile(path);
        EXPECT_EQ(namesOf(fromFile), c.kept);
        EXPECT_EQ(fromFile.droppedEntries(), c.dropped);
        // Every kept entry must lie wholly inside the file.
        for (const auto& entry : fromFile.entries()) {
            EXPECT_GE(entry.offset, 0);
            EXPECT_LE(static_cast<std::uint64_t>(entry.offset) + static_cast<std::uint64_t>(entry.size), c.file.size());
        }
    }
}

TEST(GobArchive, NamesStopAtTheZeroAndAreUpperCased)
{
    // Names stop at the first zero, keep at most 12 characters and are upper-cased; bytes such as
    // 0x01 are left as they are.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {std::string("abc.txt\0JUNKJUNK", 16), "ABC.TXT"},
        {std::string("Mixed.Bm\0\xff\xff", 11), "MIXED.BM"},
        {"ABCDEFGHIJKLM", "ABCDEFGHIJKL"}, // no terminator: 12 characters at most
        {"", ""},
        {std::string("A\x01" "B.TXT"), std::string("A\x01" "B.TXT")},
    };
    std::vector<test::GobFixtureEntry> entries;
    for (const auto& [field, expected] : cases)
        entries.push_back({field, "x"});

    GobArchive archive = readGobArchive(makeGob(entries));

    ASSERT_EQ(archive.entryCount(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(archive.entryAt(i)->name, cases[i].second) << "entry " << i;
}

TEST(GobArchive, FindComparesTheFirstTwelveCharactersUpperCasedAndTheFirstWins)
{
    GobArchive archive = readGobArchive(
        makeGob({{"one.txt", "first"}, {"ONE.TXT", "second entry"}, {"LONGNAME.TXT", "long"}, {"B.BM", "b"}}));

    struct Lookup {
        const char* name;
        int index;
    };
    // The query is upper-cased and at most 12 characters are compared, so a 13th is ignored while
    // a shorter name or a trailing space fails; with one.txt and ONE.TXT both present, index 0
    // wins.
    const std::vector<Lookup> lookups = {
        {"ONE.TXT", 0},
        {"one.txt", 0},
        {"One.Txt", 0},
        {"longname.txt", 2},
        {"LONGNAME.TXTX", 2}, // a 13th character is not compared
        {"LONGNAME.TX", -1},
        {"B.BM ", -1},
        {"MISSING.TXT", -1},
        {"", -1},
    };
    for (const auto& lookup : lookups) {
        SCOPED_TRACE(lookup.name);
        EXPECT_EQ(archive.findIndex(lookup.name), lookup.index);
        EXPECT_EQ(archive.contains(lookup.name), lookup.index >= 0);
        const GobEntry* entry = archive.find(lookup.name);
        if (lookup.index < 0)
            EXPECT_EQ(entry, nullptr);
        else
            EXPECT_EQ(entry, archive.entryAt(static_cast<std::size_t>(lookup.index)));
    }
    // 5 is the size of first, so the earlier of the two equal names is returned.
    EXPECT_EQ(archive.find("one.txt")->size, 5);
}

} // namespace
} // namespace zotel
