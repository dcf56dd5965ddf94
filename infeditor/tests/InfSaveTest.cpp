// Saving the INF text: the header check and repair, the .BAK copy, and a
// write that fails leaving the old file whole and the text modified.

#include "infeditor/InfEditor.h"
#include "infeditor/InfHeader.h"
#include "infeditor/InfSave.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace zotel {
namespace {

namespace fs = std::filesystem;

// Each line is followed by '|', so blank lines show up as "||".
std::string joined(const InfText& text)
{
    std::string all;
    for (const std::string& line : text.lines())
        all += line + "|";
    return all;
}

TEST(InfHeader, ConformsOnlyWithVersionNameAndCountInOrder)
{
    struct Case {
        const char* what;
        const char* text;
        bool conforms;
    };
    // A header conforms when its version, level name and items line come in that order. The name
    // matches regardless of case, comments, tabs and '#' remarks are allowed, and the count equals
    // the uncommented item lines.
    const Case cases[] = {
        {"the standard header", "INF 1.0\n\nLEVELNAME secbase\n\nitems 1\n\nitem: level\n", true},
        {"comments and tabs", "/* x */ INF 1.0\nlevelname\tSECBASE # y\nITEMS 1\nitem: level\n", true},
        {"another level name", "INF 1.0\nLEVELNAME TALAY\nitems 1\nitem: level\n", false},
        {"a wrong count", "INF 1.0\nLEVELNAME SECBASE\nitems 2\nitem: level\n", false},
        {"a commented item is no item", "INF 1.0\nLEVELNAME SECBASE\nitems 2\nitem: level\n/* item: level */\n",
         false},
        {"name before version", "LEVELNAME SECBASE\nINF 1.0\nitems 1\nitem: level\n", false},
        {"no version line", "LEVELNAME SECBASE\nitems 1\nitem: level\n", false},
        {"no items line", "INF 1.0\nLEVELNAME SECBASE\nitem: level\n", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkInfHeader(InfText::fromBytes(c.text), "SECBASE").conforms, c.conforms) << c.what;
}

TEST(InfHeader, RepairReplacesEverythingAboveTheFirstItem)
{
    // Repair replaces everything above the first item line with the standard spaced header,
    // counting two items. The later "items 7" below the items stays, and the text still conforms
    // because only the first items line is checked.
    InfEditor editor(InfText::fromBytes("INF 1.0\nLEVELNAME TALAY\n/* old */\nitem: level\nitem: sector name: a\n"
                                        "items 7\n"));
    const InfHeaderCheck check = checkInfHeader(editor.text(), "SECBASE");
    ASSERT_FALSE(check.conforms);
    repairInfHeader(editor, check, "SECBASE");
    EXPECT_EQ(joined(editor.text()),
              "INF 1.0||LEVELNAME SECBASE||items 2||item: level|item: sector name: a|items 7|");
    EXPECT_TRUE(checkInfHeader(editor.text(), "SECBASE").conforms) << "the first items line counts";
}

TEST(InfHeader, RepairWithoutItemsReplacesOnlyTheHeaderLines)
{
    // There are no item lines, so endFound is false. Only the header lines are replaced, and the
    // other lines, the leading comment included, follow the new header.
    InfEditor editor(InfText::fromBytes("/* notes for later */\nINF 1.0\nLEVELNAME OLD\nvertex: 1 2\n"));
    const InfHeaderCheck check = checkInfHeader(editor.text(), "NEW");
    ASSERT_FALSE(check.endFound);
    repairInfHeader(editor, check, "NEW");
    EXPECT_EQ(joined(editor.text()), "INF 1.0||LEVELNAME NEW||items 0||/* notes for later */|vertex: 1 2|");
    EXPECT_TRUE(checkInfHeader(editor.text(), "NEW").conforms);
    EXPECT_TRUE(editor.undo()) << "the repair is one step";
}

class InfSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets its own folder named after it, emptied before and removed after, so tests
        // never see each other's files.
        folder = fs::temp_directory_path() /
                 ("zotel-infsave-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        path = (folder / "MYLEVEL.INF").string();
    }
    void TearDown() override { fs::remove_all(folder); }

    static std::string read(const std::string& file)
    {
        // Reading in binary mode keeps CR bytes, so the exact line ends can be compared.
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    static void write(const std::string& file, const std::string& bytes)
    {
        // The temporary stream is flushed and closed at the end of the statement, before the file
        // is read back.
        std::ofstream(file, std::ios::binary) << bytes;
    }

    fs::path folder;
    std::string path;
};

TEST_F(InfSave, WritesCrLfLinesAndKeepsTheOldFileAsBak)
{
    const std::string old = "INF 1.0\nLEVELNAME MYLEVEL\nitems 0\n";
    write(path, old);
    InfEditor editor(InfText::fromBytes(read(path)));
    // Column 7 is the end of "items 0". The insert adds a line after it.
    editor.placeCaret({2, 7}, false);
    editor.insertText("\n/* \xE9 */");
    int asked = 0;
    // The callback counts how often it is asked. Because the header conforms, it must never be
    // called.
    ASSERT_EQ(saveInf(editor, path, [&] { return ++asked > 0; }), InfSaveResult::Saved);
    EXPECT_EQ(asked, 0) << "the header conforms";
    EXPECT_EQ(read(path), "INF 1.0\r\nLEVELNAME MYLEVEL\r\nitems 0\r\n/* \xE9 */\r\n");
    EXPECT_EQ(read(path + ".BAK"), old);
    EXPECT_FALSE(editor.isModified());
}

TEST_F(InfSave, AsksToRepairTheHeaderAndSavesAsToldOtherwise)
{
    const std::string text = "INF 1.0\nLEVELNAME OTHER\nitems 0\nitem: level\n";
    // The first save declines the repair and writes the text as it is. The second accepts and
    // writes the repaired header, counting the one item. Each asks exactly once.
    for (bool yes : {false, true}) {
        InfEditor editor(InfText::fromBytes(text));
        int asked = 0;
        ASSERT_EQ(saveInf(editor, path, [&] { ++asked; return yes; }), InfSaveResult::Saved);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(read(path), yes ? "INF 1.0\r\n\r\nLEVELNAME MYLEVEL\r\n\r\nitems 1\r\n\r\nitem: level\r\n"
                                  : "INF 1.0\r\nLEVELNAME OTHER\r\nitems 0\r\nitem: level\r\n");
    }
}

TEST_F(InfSave, AFailedWriteLeavesTheFileWholeAndTheTextModified)
{
    const std::string old = "INF 1.0\r\nLEVELNAME MYLEVEL\r\nitems 0\r\n";
    write(path, old);
    InfEditor editor(InfText::fromBytes(old));
    editor.type('x');
    // The temporary file cannot be made: a folder holds its place.
    fs::create_directory(path + ".zotel-save");
    // A child folder keeps the blocking folder from being empty.
    fs::create_directory(folder / "MYLEVEL.INF.zotel-save" / "in-the-way");
    // An empty callback is passed because this header conforms and nothing is asked.
    EXPECT_EQ(saveInf(editor, path, {}), InfSaveResult::WriteFailed);
    EXPECT_EQ(read(path), old);
    EXPECT_TRUE(editor.isModified());
    // The blocker is cleared so the next save gets as far as the backup and fails there.
    fs::remove_all(path + ".zotel-save");

    // The backup cannot be written: nothing is.
    fs::create_directories(folder / "MYLEVEL.INF.BAK" / "in-the-way");
    // The backup is written before the file itself. When it fails, the level file is left as it
    // was and the text stays modified.
    EXPECT_EQ(saveInf(editor, path, {}), InfSaveResult::BackupFailed);
    EXPECT_EQ(read(path), old);
    EXPECT_TRUE(editor.isModified());
}

} // namespace
} // namespace zotel
