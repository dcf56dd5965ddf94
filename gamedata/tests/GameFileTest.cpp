/*
 * Tests GameFile, one reader over three sources: a GOB entry found by name or by index, a loose
 * file, or bytes in memory. Opening only records where the data is, and begin makes it readable.
 * After that, readLine, read, contents and atEnd stay within the entry's bounds. The same text is
 * read through all three sources to show identical line splitting. Failed or stale opens leave a
 * startOffset of -1 and readers that return nothing.
 */
#include "gamedata/GameFile.h"

#include "gamedata/GobArchive.h"
#include "gamedata/tests/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zotel {
namespace {

using test::makeGob;
using test::TempDir;

// Every line of the file, read the way the text readers do: readLine until atEnd.
std::vector<std::string> allLines(GameFile& file, std::size_t limit = GameFile::kLineLimit)
{
    std::vector<std::string> lines;
    std::string line;
    // limit goes to readLine, so longer lines come back cut to it.
    while (!file.atEnd()) {
        if (!file.readLine(line, limit))
            break;
        lines.push_back(line);
        if (lines.size() > 1000)
            break; // a reader that stopped moving forward
    }
    return lines;
}

TEST(GameFile, OpeningFillsTheFieldsOfBothKinds)
{
    TempDir dir;
    std::string gobPath = dir.path("DARK.GOB");
    test::writeBytes(gobPath, makeGob({{"FIRST.TXT", "one"}, {"SECOND.TXT", "two\r\n"}}));
    std::string loosePath = dir.path("loose.lev");
    test::writeText(loosePath, "loose\r\n");
    GobArchive archive(gobPath);

    GameFile byName;
    byName.openInArchive("second.txt", archive);
    EXPECT_EQ(byName.kind(), GameFile::Kind::Archive);
    EXPECT_EQ(byName.containerPath(), gobPath);
    EXPECT_EQ(byName.name(), "second.txt");
    // makeGob puts data after the 8-byte header, so FIRST.TXT's 3 bytes sit at 8 and SECOND.TXT's
    // 5 start at 11; by-name opening keeps the name as asked, lower case.
    EXPECT_EQ(byName.startOffset(), 11);
    EXPECT_EQ(byName.size(), 5);
    EXPECT_EQ(byName.archive(), &archive);
    // Opening does not open the archive; begin does.
    EXPECT_FALSE(byName.isOpen());

    GameFile byIndex;
    byIndex.openAtIndex(0, archive);
    EXPECT_EQ(byIndex.kind(), GameFile::Kind::Archive);
    EXPECT_EQ(byIndex.name(), "FIRST.TXT");
    EXPECT_EQ(byIndex.startOffset(), 8);
    EXPECT_EQ(byIndex.size(), 3);

    GameFile loose;
    loose.openLoose(loosePath);
    EXPECT_EQ(loose.kind(), GameFile::Kind::Loose);
    EXPECT_EQ(loose.containerPath(), loosePath);
    // A loose file is named by its full path and starts at offset 0.
    EXPECT_EQ(loose.name(), loosePath);
    EXPECT_EQ(loose.startOffset(), 0);

    ASSERT_TRUE(byName.begin());
    EXPECT_EQ(allLines(byName), (std::vector<std::string>{"two"}));
    ASSERT_TRUE(loose.begin());
    EXPECT_EQ(allLines(loose), (std::vector<std::string>{"loose"}));
    loose.close();
    loose.close(); // closing twice is harmless
    EXPECT_FALSE(loose.isOpen());
}

TEST(GameFile, WhatIsNotThereCannotBegin)
{
    TempDir dir;
    std::string gobPath = dir.path("DARK.GOB");
    test::writeBytes(gobPath, makeGob({{"FIRST.TXT", "one"}}));
    GobArchive archive(gobPath);

    struct Case {
        const char* what;
        GameFile file;
    };
    // Case 4 is never opened and stays default-constructed.
    std::vector<Case> cases(5);
    cases[0].what = "entry not in the archive";
    cases[0].file.openInArchive("MISSING.TXT", archive);
    cases[1].what = "index past the directory";
    cases[1].file.openAtIndex(1, archive);
    cases[2].what = "missing loose file";
    cases[2].file.openLoose(dir.path("missing.lev"));
    cases[3].what = "a folder";
    cases[3].file.openLoose(dir.folder());
    cases[4].what = "never opened";

    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every failed source reports offset -1; readLine still clears the line and read gives 0
        // bytes.
        EXPECT_EQ(c.file.startOffset(), -1);
        EXPECT_FALSE(c.file.begin());
        EXPECT_TRUE(c.file.atEnd());
        std::string line = "old";
        EXPECT_FALSE(c.file.readLine(line));
        EXPECT_EQ(line, "");
        char buffer[4];
        EXPECT_EQ(c.file.read(buffer, sizeof buffer), 0u);
    }
}

TEST(GameFile, BeginFailsWhenTheFileWentAwayOrBecameAFolder)
{
    TempDir dir;
    std::string gobPath = dir.path("DARK.GOB");
    test::writeBytes(gobPath, makeGob({{"FIRST.TXT", "one"}}));
    GobArchive archive(gobPath);
    std::string loosePath = dir.path("level.lev");
    test::writeText(loosePath, "text");

    GameFile entry;
    entry.openInArchive("FIRST.TXT", archive);
    GameFile loose;
    loose.openLoose(loosePath);
    ASSERT_EQ(entry.startOffset(), 8);
    ASSERT_EQ(loose.startOffset(), 0);

    std::filesystem::remove(gobPath);
    std::filesystem::remove(loosePath);
    std::filesystem::create_directory(loosePath);

    // begin checks the source again instead of relying on the earlier open, and on failure resets
    // the offset to -1.
    EXPECT_FALSE(entry.begin());
    EXPECT_EQ(entry.startOffset(), -1);
    EXPECT_FALSE(loose.begin());
    EXPECT_EQ(loose.startOffset(), -1);
}

struct LineCase {
    const char* what;
    std::string text;
    std::vector<std::string> lines;
};

class GameFileLines : public testing::TestWithParam<LineCase> {};

// Each case is read both as a loose file and as an entry between two others,
// so that a reader running past its entry would show the neighbours' bytes.
TEST_P(GameFileLines, ReadsTheSameLinesLooseAndInsideAnArchive)
{
    const LineCase& c = GetParam();
    TempDir dir;
    std::string loosePath = dir.path("file.txt");
    test::writeText(loosePath, c.text);
    std::string gobPath = dir.path("TEST.GOB");
    test::writeBytes(gobPath, makeGob({{"BEFORE.TXT", "BEFORE\r\n"}, {"FILE.TXT", c.text}, {"AFTER.TXT", "AFTER\r\n"}}));
    GobArchive archive(gobPath);

    GameFile loose;
    loose.openLoose(loosePath);
    ASSERT_TRUE(loose.begin());
    EXPECT_EQ(allLines(loose), c.lines);

    GameFile entry;
    entry.openInArchive("FILE.TXT", archive);
    ASSERT_TRUE(entry.begin());
    EXPECT_EQ(allLines(entry), c.lines);

    GameFile memory;
    memory.openMemory("file.txt", test::bytesOf(c.text));
    ASSERT_TRUE(memory.begin());
    EXPECT_EQ(allLines(memory), c.lines);
}

// Cases cover CR, LF and CR LF alone and mixed, kept empty lines, and a final line without an end.
// Ctrl-Z (0x1A) is dropped only at the end of the text. Inside a line it stays, like a zero byte
// or 0xC4. Test names use the index because the descriptions contain spaces.
INSTANTIATE_TEST_SUITE_P(LineEnds, GameFileLines,
    testing::Values(LineCase{"CR LF", "LEV 2.1\r\nLEVELNAME SECBASE\r\n", {"LEV 2.1", "LEVELNAME SECBASE"}},
        LineCase{"LF only", "a\nb\n", {"a", "b"}},
        LineCase{"CR only", "a\rb\r", {"a", "b"}},
        LineCase{"mixed", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        LineCase{"empty lines kept", "a\r\n\r\n\nb\r\n", {"a", "", "", "b"}},
        LineCase{"last line without a line end", "a\r\nlast", {"a", "last"}},
        LineCase{"trailing Ctrl-Z", "a\r\nb\r\n\x1a", {"a", "b"}},
        LineCase{"Ctrl-Z right after the text", "a\r\nb\x1a", {"a", "b"}},
        LineCase{"lone Ctrl-Z", "\x1a", {}},
        LineCase{"empty", "", {}},
        LineCase{"Ctrl-Z inside a line stays", "a\x1a" "b\r\n", {"a\x1a" "b"}},
        LineCase{"zero bytes and box drawing kept", std::string("#\xc4\xc4 x\0y\r\n", 9), {std::string("#\xc4\xc4 x\0y", 7)}}),
    [](const testing::TestParamInfo<LineCase>& param) { return "Case" + std::to_string(param.index); });

TEST(GameFile, AtEndRightAfterTheLastLineBreak)
{
    // Each text ends in a line break, once followed by Ctrl-Z; atEnd must turn true as soon as the
    // second line is read, not after one more empty read.
    for (const std::string text : {"one\r\ntwo\r\n", "one\r\ntwo\r\n\x1a", "one\ntwo\n"}) {
        SCOPED_TRACE(text);
        GameFile file;
        file.openMemory("t", test::bytesOf(text));
        ASSERT_TRUE(file.begin());
        std::string line;
        ASSERT_TRUE(file.readLine(line));
        EXPECT_FALSE(file.atEnd());
        ASSERT_TRUE(file.readLine(line));
        EXPECT_EQ(line, "two");
        EXPECT_TRUE(file.atEnd());
        EXPECT_FALSE(file.readLine(line));
    }
}

TEST(GameFile, LongLineKeepsItsHeadAndDropsItsTail)
{
    GameFile file;
    file.openMemory("t", test::bytesOf("0123456789ABCDEF\r\nshort\r\n01234567\r\n012345678"));
    ASSERT_TRUE(file.begin());
    // With a limit of 8, the 16-character line keeps its first 8 and its tail is skipped to the
    // line end, not returned as a new line; the final unended line is cut the same way.
    EXPECT_EQ(allLines(file, 8), (std::vector<std::string>{"01234567", "short", "01234567", "01234567"}));

    // The same with the reader's own limit and a real overlong line.
    std::string longLine(GameFile::kLineLimit + 100, 'x');
    GameFile big;
    big.openMemory("t", test::bytesOf(longLine + "\r\nnext\r\n"));
    ASSERT_TRUE(big.begin());
    std::vector<std::string> lines = allLines(big);
    ASSERT_EQ(lines.size(), 2u);
    // kLineLimit + 100 characters come back as exactly kLineLimit, and the next line is still
    // found.
    EXPECT_EQ(lines[0], std::string(GameFile::kLineLimit, 'x'));
    EXPECT_EQ(lines[1], "next");
}

TEST(GameFile, RawReadsStayInsideTheEntry)
{
    TempDir dir;
    std::string gobPath = dir.path("TEST.GOB");
    test::writeBytes(gobPath, makeGob({{"A.BIN", "abc"}, {"B.BIN", "NEXT ENTRY"}}));
    GobArchive archive(gobPath);

    GameFile file;
    file.openInArchive("A.BIN", archive);
    ASSERT_TRUE(file.begin());
    EXPECT_EQ(test::textOf(test::Bytes(file.contents().begin(), file.contents().end())), "abc");
    char buffer[16] = {};
    // read is capped at the entry's 3 bytes: 2, then 1 of the 14 asked, then 0, never reaching
    // B.BIN.
    EXPECT_EQ(file.read(buffer, 2), 2u);
    EXPECT_EQ(file.read(buffer + 2, sizeof buffer - 2), 1u);
    EXPECT_EQ(std::string(buffer), "abc");
    EXPECT_EQ(file.read(buffer, 1), 0u);

    // Lines of an entry without a final line end stop at the entry's end too.
    file.openInArchive("A.BIN", archive);
    // begin after reopening starts again at the entry's first byte.
    ASSERT_TRUE(file.begin());
    EXPECT_EQ(allLines(file), (std::vector<std::string>{"abc"}));
}

TEST(GameFile, EntryOfAnArchiveThatShrankIsCutAtTheEndOfTheFile)
{
    TempDir dir;
    std::string gobPath = dir.path("TEST.GOB");
    test::Bytes gob = makeGob({{"A.TXT", "first\r\n"}, {"B.TXT", "second line\r\n"}});
    test::writeBytes(gobPath, gob);
    GobArchive archive(gobPath);
    GameFile file;
    file.openInArchive("B.TXT", archive);

    // The archive is rewritten shorter after its directory was read: the
    // entry now runs past the end of the file.
    gob.resize(8 + 7 + 6);
    // 8 + 7 + 6 keeps the header, all of A.TXT and the first 6 bytes of B.TXT, which spell second;
    // begin still succeeds, and lines stop at the real end.
    test::writeBytes(gobPath, gob);

    ASSERT_TRUE(file.begin());
    EXPECT_EQ(allLines(file), (std::vector<std::string>{"second"}));
}

TEST(GameFile, ReopeningForgetsTheEarlierData)
{
    GameFile file;
    file.openMemory("m", test::bytesOf("memory\r\n"));
    ASSERT_TRUE(file.begin());
    // A failed loose open drops the memory bytes too.
    file.openLoose("no such file here");
    EXPECT_TRUE(file.contents().empty());
    EXPECT_FALSE(file.begin());

    // A memory file reads again from its start after close.
    file.openMemory("m", test::bytesOf("again\r\n"));
    ASSERT_TRUE(file.begin());
    EXPECT_EQ(allLines(file), (std::vector<std::string>{"again"}));
    file.close();
    // After close, begin on memory data reads again from the start.
    ASSERT_TRUE(file.begin());
    EXPECT_EQ(allLines(file), (std::vector<std::string>{"again"}));
}

} // namespace
} // namespace zotel
