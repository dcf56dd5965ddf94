/*
 * Tests the level list's reading, writing and lookup, going by the observed text in and out.
 * readText feeds a string to readLevelList through an in-memory GameFile named JEDI.LVL, and
 * contents flattens a list into ordered (title, file name) pairs, so that a whole list can be
 * compared in one check. Most tests write a list with levelListText and read it back, so they hold
 * the writer and the lenient reader to each other.
 */
#include "shell/document/LevelList.h"

#include "DocumentTestSupport.h"
#include "gamedata/GameFile.h"

#include <gtest/gtest.h>

#include <utility>

namespace zotel {
namespace {

using test::bytesOf;

// A failed read only marks the test failed through EXPECT_TRUE; the partly read list is still
// returned.
LevelList readText(std::string_view text)
{
    GameFile file;
    file.openMemory("JEDI.LVL", test::bytesOf(text));
    LevelList list;
    EXPECT_TRUE(readLevelList(list, file));
    return list;
}

// Pairs keep list order, so a comparison also checks the order of entries.
std::vector<std::pair<std::string, std::string>> contents(const LevelList& list)
{
    std::vector<std::pair<std::string, std::string>> result;
    for (const auto& entry : list.entries())
        result.emplace_back(entry->title, entry->fileName);
    return result;
}

TEST(LevelListTest, WritesOneEntryExactly)
{
    LevelList list;
    addLevelEntry(list, "Zotel 3.0 Level", "mylevel");
    // Expected layout: a count line, then the title, a comma and tab, the upper-cased name
    // ("mylevel" becomes MYLEVEL), a comma and tab, L:\, CR LF, and a closing blank line.
    EXPECT_EQ(levelListText(list), "LEVELS 1\r\nZotel 3.0 Level,\tMYLEVEL,\tL:\\\r\n\r\n");
}

TEST(LevelListTest, ReadsCommunityFileLeniently)
{
    // LF and CR LF lines, a lower-case count line, spaces around the file
    // names, a comment holding a comma, a line without a comma, an extra
    // field, and a last line ended only by Ctrl-Z.
    LevelList list;
    ASSERT_TRUE(readLevelList(list, test::dataPath("community.lvl")));
    std::vector<std::pair<std::string, std::string>> expected = {
        {"Secret Base", "SECBASE"},
        {"My Level ", "MYLEVEL"},
        {"Talay Tak Base ", "TALAY"},
        {"Last One", "LAST"},
    };
    EXPECT_EQ(contents(list), expected);
}

TEST(LevelListTest, WrittenListReadsBackTheSame)
{
    LevelList list;
    ASSERT_TRUE(readLevelList(list, test::dataPath("community.lvl")));
    // After one read, writing is stable: the text read back must give the same entries and the
    // very same bytes.
    std::string first = levelListText(list);
    LevelList again = readText(first);
    EXPECT_EQ(contents(again), contents(list));
    EXPECT_EQ(levelListText(again), first);
}

TEST(LevelListTest, SeparatorsInAFieldNeverSplitTheEntry)
{
    LevelList list;
    // Comma, tab, CR, LF and Ctrl-Z each become one blank, so CR LF gives two: this title reads
    // back as "Base  the second  one ".
    addLevelEntry(list, "Base, the\tsecond\r\none\x1a", "A,B");
    addLevelEntry(list, "No #1 // or /* here */", "NEXT");
    addLevelEntry(list, std::string(300, 'x'), "LONG");
    LevelList again = readText(levelListText(list));
    std::vector<std::pair<std::string, std::string>> expected = {
        {"Base  the second  one ", "A B"},
        {"No  1  / or  * here */", "NEXT"},
        {std::string(LevelEntry::kMaxTitle, 'x'), "LONG"},
    };
    EXPECT_EQ(contents(again), expected);
    EXPECT_EQ(levelListText(again), levelListText(list));
}

TEST(LevelListTest, TitleAfterAnInformationMarkReadsBackTheSame)
{
    // The cleaner keeps the rest of a "#%!" line as it is, comment marks included.
    LevelList list = readText("#%!odd # title //,\tODD,\tL:\\\r\n");
    ASSERT_EQ(list.size(), 1u);
    std::string text = levelListText(list);
    EXPECT_EQ(levelListText(readText(text)), text);
    // The file name after the odd title must still be found as its own field.
    EXPECT_EQ(readText(text).entryAt(0)->fileName, "ODD");
}

TEST(LevelListTest, FileNamesAreCutAndUpperCased)
{
    // The blanks around the name are trimmed and the name is cut to eight characters and
    // upper-cased: "averylongname" becomes AVERYLON.
    LevelList list = readText("LEVELS 1\r\nLong,\t averylongname ,\tL:\\\r\n");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.entryAt(0)->fileName, "AVERYLON");
    EXPECT_EQ(addLevelEntry(list, "x", "lowercase9")->fileName, "LOWERCAS");
}

TEST(LevelListTest, CountLineIsNotTrusted)
{
    // The size comes from the entry lines, not from the count, and the writer puts the real count
    // back.
    LevelList list = readText("LEVELS 99999999\r\nA,\tA,\tL:\\\r\n");
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(levelListText(list).substr(0, 10), "LEVELS 1\r\n");
}

TEST(LevelListTest, FindsEntriesIgnoringCase)
{
    LevelList list;
    addLevelEntry(list, "One", "SECBASE");
    LevelEntry* second = addLevelEntry(list, "Two", "MyLevel");
    addLevelEntry(list, "Three", "MYLEVEL");
    // With names that differ only in case, the first match wins: index 1, not index 2.
    EXPECT_EQ(findLevelEntry(list, "mylevel"), second);
    EXPECT_EQ(findLevelEntry(list, "talay"), nullptr);
    EXPECT_EQ(list.indexOf(second), 1);
    // Both -1 and the size itself are out of range and give nullptr.
    EXPECT_EQ(list.entryAt(-1), nullptr);
    EXPECT_EQ(list.entryAt(3), nullptr);
}

TEST(LevelListTest, UnreadableFileEmptiesTheList)
{
    LevelList list;
    addLevelEntry(list, "Old", "OLD");
    // A failed read still clears the entries that were there before.
    EXPECT_FALSE(readLevelList(list, test::dataPath("no-such-file.lvl")));
    EXPECT_TRUE(list.empty());
}

TEST(LevelListTest, TitleAndFileNameRules)
{
    struct Case {
        std::string text;
        bool title;
        bool fileName;
    };
    const Case cases[] = {
        {"Secret Base", true, false},
        {"SECBASE", true, true},
        {"my_lev-2", true, true},
        {"", true, false},
        {"NINECHARS", true, false},
        {"A,B", false, false},
        {"Tab\there", false, false},
        {"Line\r\n", false, false},
        {"Hash #1", false, false},
        {"A // B", false, false},
        {"A /* B", false, false},
        {"A/B", true, false},
        {"x\"y", true, false},
        {std::string(240, 'x'), true, false},
        {std::string(241, 'x'), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isValidLevelTitle(c.text), c.title) << c.text;
        EXPECT_EQ(isValidLevelFileName(c.text), c.fileName) << c.text;
    }
}

} // namespace
} // namespace zotel
