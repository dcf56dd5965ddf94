/*
 * Tests writeTestArchive, which packs a level's project folder into a GOB archive, and
 * generatedInfText, the INF it uses when the folder has no usable one. Each test writes files into
 * a temporary project folder, packs them through the fixture's packed helper, and reads the
 * entries back with the test support helpers. The expected lists show the notice ZOTEL30.TXT
 * first, then upper-case entry names in byte order, with the level's INF present even when it was
 * never written. TestArchiveNotes reports what the packer decided: skipped files with a reason,
 * whether the INF was generated, and the path of an INF it could not read.
 */
#include "shell/document/TestArchive.h"

#include "DocumentTestSupport.h"
#include "gamedata/GameFile.h"
#include "levellib/InfScript.h"
#include "shell/document/GobAndTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace zotel {
namespace {

using Names = std::vector<std::string>;
using test::TempDir;
using test::writeText;

class TestArchiveTest : public ::testing::Test {
protected:
    // Packs the project folder into an archive outside it and returns its path.
    std::string packed(const std::string& level, TestArchiveNotes* notes = nullptr)
    {
        // The archive goes into the second temporary folder, so it never shows up in the listing
        // of the folder being packed.
        std::string archive = out.path(level + ".GOB");
        // Callers that do not check the notes pass none; writeTestArchive still needs an object to
        // fill, so this local one takes them.
        TestArchiveNotes local;
        std::string error;
        // EXPECT, not ASSERT, because gtest's ASSERT macros only work in functions returning void;
        // on failure the path is still returned and the later reads fail.
        EXPECT_TRUE(writeTestArchive(project.folder(), level, archive, notes != nullptr ? *notes : local, error))
            << error;
        return archive;
    }

    TempDir project;
    TempDir out;
};

TEST_F(TestArchiveTest, ProjectFolderInTheGamesOrder)
{
    // No INF is written here, so MYLEVEL.INF in the expected list must be the generated one.
    for (const char* name : {"MYLEVEL.LEV", "MYLEVEL.O", "MYLEVEL.PAL", "MYLEVEL.CMP", "JEDI.LVL", "EXTRA.BM"})
        writeText(project.path(name), std::string("data of ") + name);
    // The backup is absent from the expected entries, so it must not be packed.
    writeText(project.path("MYLEVEL.LEV.BAK"), "backup");
    std::string archive = packed("MYLEVEL");
    EXPECT_EQ(test::gobEntryNames(archive), (Names{"ZOTEL30.TXT", "EXTRA.BM", "JEDI.LVL", "MYLEVEL.CMP", "MYLEVEL.INF",
                                                   "MYLEVEL.LEV", "MYLEVEL.O", "MYLEVEL.PAL"}));
    EXPECT_EQ(test::gobEntryText(archive, "ZOTEL30.TXT"), testArchiveNotice("MYLEVEL"));
    EXPECT_EQ(test::gobEntryText(archive, "MYLEVEL.INF"), generatedInfText("MYLEVEL"));
    EXPECT_EQ(test::gobEntryText(archive, "MYLEVEL.LEV"), "data of MYLEVEL.LEV");
    EXPECT_EQ(test::gobEntryText(archive, "EXTRA.BM"), "data of EXTRA.BM");
}

TEST_F(TestArchiveTest, NamesInAnyCaseAndTheProjectsOwnInf)
{
    // Lower- and mixed-case names still become upper-case entries, and the folder's own
    // Mylevel.Inf is packed instead of a generated INF.
    writeText(project.path("mylevel.lev"), "lev");
    writeText(project.path("Mylevel.Inf"), "inf");
    writeText(project.path("extra.bm"), "bm");
    std::string archive = packed("MYLEVEL");
    EXPECT_EQ(test::gobEntryNames(archive), (Names{"ZOTEL30.TXT", "EXTRA.BM", "MYLEVEL.INF", "MYLEVEL.LEV"}));
    EXPECT_EQ(test::gobEntryText(archive, "MYLEVEL.INF"), "inf");
}

TEST_F(TestArchiveTest, LevelFilesWinOverFolderFilesOfTheSameName)
{
    writeText(project.path("MYLEVEL.LEV"), "exact name");
    writeText(project.path("mylevel.lev"), "other case");
    // 'B' is 0x42 and 'b' is 0x62, so B.BM comes first in byte order and its text "upper" is the
    // one packed.
    writeText(project.path("b.bm"), "lower");
    writeText(project.path("B.BM"), "upper");
    std::string archive = packed("MYLEVEL");
    EXPECT_EQ(test::gobEntryNames(archive), (Names{"ZOTEL30.TXT", "B.BM", "MYLEVEL.INF", "MYLEVEL.LEV"}));
    EXPECT_EQ(test::gobEntryText(archive, "MYLEVEL.LEV"), "exact name");
    EXPECT_EQ(test::gobEntryText(archive, "B.BM"), "upper"); // the first name in byte order
}

// An N.INF the archive cannot take: larger than a GOB can hold (a sparse
// file, so nothing is written to the disk), or without read permission
// where the tests do not run as root.
TEST_F(TestArchiveTest, InfThatCannotBePackedIsReplacedAndNamed)
{
    writeText(project.path("MYLEVEL.LEV"), "lev");
    writeText(project.path("MYLEVEL.INF"), "");
    std::filesystem::resize_file(project.path("MYLEVEL.INF"), std::uintmax_t{1} << 31);
    TestArchiveNotes notes;
    // Notes are passed in so both generatedInf and unreadableInf can be checked after packing.
    std::string archive = packed("MYLEVEL", &notes);
    EXPECT_EQ(test::gobEntryNames(archive), (Names{"ZOTEL30.TXT", "MYLEVEL.INF", "MYLEVEL.LEV"}));
    EXPECT_EQ(test::gobEntryText(archive, "MYLEVEL.INF"), generatedInfText("MYLEVEL"));
    EXPECT_TRUE(notes.generatedInf);
    EXPECT_EQ(notes.unreadableInf, project.path("MYLEVEL.INF"));

    writeText(project.path("MYLEVEL.INF"), "inf");
    std::filesystem::permissions(project.path("MYLEVEL.INF"), std::filesystem::perms::none);
    // This part only runs when the file really cannot be opened; if the stream still opens it, the
    // permission check is skipped.
    if (!std::ifstream(project.path("MYLEVEL.INF"))) {
        archive = packed("MYLEVEL", &notes);
        EXPECT_EQ(test::gobEntryText(archive, "MYLEVEL.INF"), generatedInfText("MYLEVEL"));
        EXPECT_EQ(notes.unreadableInf, project.path("MYLEVEL.INF"));
    }

    // With no INF at all, the INF is still generated but no unreadable path is reported.
    std::filesystem::remove(project.path("MYLEVEL.INF"));
    packed("MYLEVEL", &notes);
    EXPECT_TRUE(notes.generatedInf);
    EXPECT_EQ(notes.unreadableInf, "") << "a missing INF is no problem";
}

TEST_F(TestArchiveTest, FilesTheArchiveCannotHoldAreLeftOutWithAReason)
{
    writeText(project.path("MYLEVEL.LEV"), "lev");
    // Each of these names is refused for its own reason; the expected list of reasons follows.
    writeText(project.path("README"), "no extension");
    writeText(project.path("longfilename.txt"), "not 8.3");
    writeText(project.path("zotel30.txt"), "would shadow the notice");
    writeText(project.path("OLD.bAk"), "backup");
    writeText(project.path("MYLEVEL.LEV.zotel-save"), "left-over temporary");
    std::filesystem::create_directory(project.path("SUB.DIR"));
    TestArchiveNotes notes;
    std::string archive = packed("MYLEVEL", &notes);
    // OLD.bAk and the SUB.DIR directory are neither packed nor listed among the skipped names, so
    // they are left out without a note.
    EXPECT_EQ(test::gobEntryNames(archive), (Names{"ZOTEL30.TXT", "MYLEVEL.INF", "MYLEVEL.LEV"}));
    std::vector<std::string> skipped = notes.skipped;
    // Sorted so the check does not depend on the order in which the packer lists them.
    std::sort(skipped.begin(), skipped.end());
    EXPECT_EQ(skipped, (Names{"MYLEVEL.LEV.zotel-save: is not an 8.3 file name", "README: has no extension",
                              "longfilename.txt: is not an 8.3 file name",
                              "zotel30.txt: has the name of the archive's notice"}));
}

TEST_F(TestArchiveTest, ArchiveInsideTheFolderIsNotPackedIntoItself)
{
    writeText(project.path("MYLEVEL.LEV"), "lev");
    writeText(project.path("LEVEL.GOB"), "an older test archive");
    TestArchiveNotes notes;
    std::string error;
    // The archive path lies inside the project folder and an older LEVEL.GOB already exists there;
    // it must not become an entry of the new archive.
    ASSERT_TRUE(writeTestArchive(project.folder(), "MYLEVEL", project.path("LEVEL.GOB"), notes, error));
    EXPECT_EQ(test::gobEntryNames(project.path("LEVEL.GOB")), (Names{"ZOTEL30.TXT", "MYLEVEL.INF", "MYLEVEL.LEV"}));
}

TEST_F(TestArchiveTest, MissingFolderOrUnwritableArchiveIsAnError)
{
    TestArchiveNotes notes;
    std::string error;
    // A folder that does not exist fails before anything is written.
    EXPECT_FALSE(writeTestArchive(project.path("none"), "MYLEVEL", project.path("A.GOB"), notes, error));
    EXPECT_NE(error.find("Cannot read the project folder"), std::string::npos);
    // The parent folder "none" does not exist, so the archive file cannot be created.
    EXPECT_FALSE(writeTestArchive(project.folder(), "MYLEVEL", project.path("none/A.GOB"), notes, error));
    EXPECT_NE(error.find("Could not write"), std::string::npos);
}

TEST(GeneratedInfTest, CountMatchesItsOneItem)
{
    std::string text = generatedInfText("MYLEVEL");
    // The header must state "items 1" to match the single item, with CRLF line ends throughout.
    EXPECT_TRUE(text.starts_with("INF 1.0\r\n\r\nLEVELNAME MYLEVEL\r\n\r\nitems 1\r\n")) << text;
    InfScript script;
    GameFile file;
    file.openMemory("MYLEVEL.INF", test::bytesOf(text));
    // The text is read back through readInf, so the generated INF must parse into one sector item
    // named COMPLETE with one elevator class.
    ASSERT_TRUE(readInf(script, file));
    ASSERT_EQ(script.itemCount(), 1u);
    const InfItem& item = *script.items()[0];
    EXPECT_EQ(item.kind(), InfItemKind::Sector);
    EXPECT_EQ(item.name(), "COMPLETE");
    ASSERT_EQ(item.classes().size(), 1u);
    EXPECT_EQ(item.classes()[0]->infClass, InfClass::kElevator);
}

} // namespace
} // namespace zotel
