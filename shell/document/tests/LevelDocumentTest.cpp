/*
 * Checks LevelDocument end to end on real files. It opens levels from a project folder, using the
 * game folder as a fallback for palette and colour map, and creates new untitled levels. It saves
 * with backups and with the JEDI.LVL level list, and saves as another name or into another folder.
 * It refuses broken or partly read level files, and gobAndTest packs the test archive and plans
 * the game's start. Each test gets a scratch root with a project folder copied from the fixtures
 * and a game folder whose DARK.GOB holds SECBASE.PAL and SECBASE.CMP. Several tests compare
 * whole-folder snapshots before and after a failed save to show that nothing was lost.
 */
#include "shell/document/LevelDocument.h"

#include "DocumentTestSupport.h"
#include "gamedata/TextLine.h"
#include "levellib/InfScript.h"
#include "levellib/Level.h"
#include "levellib/ObjectList.h"
#include "shell/document/GobAndTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

namespace zotel {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::exists;
using test::fileText;
using test::readBytes;
using test::writeText;
using Names = std::vector<std::string>;

// One line per entry, used to print report messages when a check fails.
std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += line + "\n";
    return text;
}

// True when any line contains the text; report wording is checked by a fragment, not in full.
bool mentions(const std::vector<std::string>& lines, std::string_view text)
{
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    });
}

class LevelDocumentTest : public ::testing::Test {
protected:
    // Both folders live in root: the project gets the fixture files, and the game folder gets only
    // DARK.GOB.
    void SetUp() override
    {
        fs::create_directory(project);
        fs::create_directory(game);
        test::copyFixtureFolder("project", project);
        test::makeGameFolder(game);
    }

    std::string inProject(const std::string& name) const { return project + "/" + name; }

    // Opens a level of the project against the game folder. A missing report is replaced by a
    // local one, so openLevel always has somewhere to put its messages.
    std::unique_ptr<LevelDocument> open(const std::string& name, DocumentReport* report = nullptr)
    {
        DocumentReport local;
        auto document = LevelDocument::openLevel(inProject(name), game, report != nullptr ? report : &local);
        EXPECT_NE(document, nullptr) << joined(local.errors);
        return document;
    }

    Names projectFiles() const
    {
        Names names;
        for (const auto& item : fs::directory_iterator(project))
            names.push_back(item.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Every file of the project folder by name, with its bytes.
    std::map<std::string, std::string> snapshot() const
    {
        std::map<std::string, std::string> files;
        for (const auto& name : projectFiles()) {
            // Folders, such as a blocking .zotel-save, are left out, since only file contents are
            // compared.
            if (fs::is_regular_file(inProject(name)))
                files[name] = fileText(inProject(name));
        }
        return files;
    }

    // root is declared first so that it exists before project and game, whose initialisers call
    // root.path.
    test::TempDir root;
    std::string project = root.path("project");
    std::string game = root.path("game");
};

TEST_F(LevelDocumentTest, NewLevelHasEverythingAWindowNeeds)
{
    DocumentReport report;
    // A new level has START and COMPLETE sectors and two objects, and its level, objects and INF
    // point at each other. Its palette is the built-in one even though the game has SECBASE.PAL,
    // while its colour map does come from the game.
    auto document = LevelDocument::newLevel(game, &report);
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(report.ok());
    const Level& level = document->level();
    ASSERT_EQ(level.sectorCount(), 2u);
    EXPECT_EQ(level.sectors()[0]->name(), "START");
    EXPECT_EQ(level.sectors()[1]->name(), "COMPLETE");
    EXPECT_EQ(level.objects, &document->objects());
    EXPECT_EQ(level.inf, &document->inf());
    EXPECT_EQ(document->objects().level, &level);
    EXPECT_EQ(document->objects().objectCount(), 2u);
    EXPECT_EQ(document->inf().itemCount(), 0u);
    EXPECT_EQ(document->palette(), Palette::builtIn());
    EXPECT_TRUE(document->hasColorMap());
    EXPECT_EQ(document->colorMap(), readColorMap(test::colorMapBytes(test::kGameColorMapSeed)));
    ASSERT_EQ(document->levelList().size(), 1u);
    EXPECT_EQ(document->levelList().entryAt(0)->title, "Zotel 3.0 Level");
    // The list entry has no file name until the level is saved under one.
    EXPECT_EQ(document->levelList().entryAt(0)->fileName, "");
    EXPECT_EQ(level.cameraCount(), 1u);
    EXPECT_EQ(document->title(), "Untitled");
    EXPECT_FALSE(document->hasFileName());
    EXPECT_FALSE(document->isModified());
}

TEST_F(LevelDocumentTest, NewLevelCannotBeSavedWithoutAName)
{
    auto document = LevelDocument::newLevel(game);
    // With no file name the save fails and the level stays modified.
    document->markModified();
    DocumentReport report = document->saveLevel();
    EXPECT_FALSE(report.ok());
    EXPECT_TRUE(document->isModified());
}

TEST_F(LevelDocumentTest, NewLevelWithoutGameFolderWarnsAboutTheColourMap)
{
    DocumentReport report;
    // An empty game folder leaves the level without a colour map, and the warning names the
    // SECBASE.CMP that was looked for.
    auto document = LevelDocument::newLevel("", &report);
    EXPECT_FALSE(document->hasColorMap());
    EXPECT_TRUE(mentions(report.warnings, "SECBASE.CMP")) << joined(report.warnings);
}

TEST_F(LevelDocumentTest, ForeignLevelOpensCentredWithOneCameraAtThePlayer)
{
    // The fixture level has no editor block, so the view is centred on the sectors and one camera
    // is placed at the player.
    auto document = open("MYLEVEL.LEV");
    ASSERT_NE(document, nullptr);
    const Level& level = document->level();
    EXPECT_TRUE(level.noEditorInfo);
    EXPECT_FLOAT_EQ(level.zoom, 1.0f);
    EXPECT_FLOAT_EQ(level.viewOffsetX, 148.0f); // sectors span X 100..196 and Z 200..232
    EXPECT_FLOAT_EQ(level.viewOffsetZ, 216.0f);
    ASSERT_EQ(level.cameraCount(), 1u);
    EXPECT_FLOAT_EQ(level.cameraAt(0)->x, 120.0f);
    EXPECT_FLOAT_EQ(level.cameraAt(0)->z, 210.0f);
    EXPECT_FLOAT_EQ(level.cameraAt(0)->y, -7.7f);
    EXPECT_EQ(document->title(), "MYLEVEL");
    EXPECT_EQ(document->levelFileName(), "MYLEVEL");
    EXPECT_EQ(document->projectFolder(), project + "/");
    EXPECT_EQ(document->objects().objectCount(), 2u);
    // The LEV names SECBASE.PAL and the project has none, so the palette comes from the game's
    // DARK.GOB.
    EXPECT_EQ(document->palette(), readPalette(test::paletteBytes(test::kGamePaletteSeed)));
    // Without a JEDI.LVL the title is the default one.
    EXPECT_EQ(document->levelTitle(), "Zotel 3.0 Level");
    EXPECT_FALSE(document->isModified());
}

TEST_F(LevelDocumentTest, ProjectScanListsLooseResourcesInAnyCase)
{
    // "bell.voc" and "Crate.3Do" are found as BELL.VOC and crate.3do, so lookups ignore case.
    // "much too long.voc" is not an 8.3 name, so it stays out of the lists and is named in a note.
    writeText(inProject("bell.voc"), "not much of a sound");
    writeText(inProject("Crate.3Do"), "3DO 1.2");
    writeText(inProject("much too long.voc"), "skipped");
    DocumentReport report;
    auto document = open("MYLEVEL.LEV", &report);
    const ResourceLists& lists = document->projectLists();
    EXPECT_NE(lists.sounds.find("BELL.VOC"), nullptr);
    EXPECT_NE(lists.models.find("crate.3do"), nullptr);
    EXPECT_EQ(lists.sounds.size(), 1u);
    EXPECT_TRUE(lists.textures.empty());
    EXPECT_TRUE(mentions(report.notes, "much too long.voc")) << joined(report.notes);
}

TEST_F(LevelDocumentTest, SaveFollowsTheFileNameAndKeepsBackups)
{
    const std::string originalLev = fileText(inProject("MYLEVEL.LEV"));
    const std::string originalO = fileText(inProject("MYLEVEL.O"));
    auto document = open("MYLEVEL.LEV");
    document->markModified();
    // A save renames the level after its file: the level's internal name OTHER becomes LEVELNAME
    // MYLEVEL, and the palette line points at MYLEVEL.PAL.
    DocumentReport report = document->saveLevel();
    ASSERT_TRUE(report.ok()) << joined(report.errors);
    EXPECT_FALSE(document->isModified());

    const std::string lev = fileText(inProject("MYLEVEL.LEV"));
    EXPECT_NE(lev.find("LEVELNAME MYLEVEL\r\n"), std::string::npos);
    EXPECT_NE(lev.find("PALETTE MYLEVEL.PAL\r\n"), std::string::npos);
    EXPECT_NE(lev.find("#%!ZOTEL INFORMATION\r\n"), std::string::npos);
    // Only the LEV and the O existed before, so only they get a .BAK. PAL, CMP and JEDI.LVL are
    // new, written from the game's SECBASE data and the default title.
    EXPECT_EQ(fileText(inProject("MYLEVEL.LEV.BAK")), originalLev);
    EXPECT_EQ(fileText(inProject("MYLEVEL.O.BAK")), originalO);
    EXPECT_NE(fileText(inProject("MYLEVEL.O")).find("LEVELNAME MYLEVEL"), std::string::npos);
    EXPECT_EQ(readBytes(inProject("MYLEVEL.PAL")), test::paletteBytes(test::kGamePaletteSeed));
    EXPECT_EQ(readBytes(inProject("MYLEVEL.CMP")), test::colorMapBytes(test::kGameColorMapSeed));
    EXPECT_EQ(fileText(inProject("JEDI.LVL")), "LEVELS 1\r\nZotel 3.0 Level,\tMYLEVEL,\tL:\\\r\n\r\n");
    EXPECT_EQ(projectFiles(), (Names{"JEDI.LVL", "MYLEVEL.CMP", "MYLEVEL.LEV", "MYLEVEL.LEV.BAK", "MYLEVEL.O",
                                     "MYLEVEL.O.BAK", "MYLEVEL.PAL"}));
}

TEST_F(LevelDocumentTest, SecondSaveAfterReopeningIsByteIdentical)
{
    {
        auto document = open("MYLEVEL.LEV");
        // A view state worth keeping, with values that do not print exactly.
        Level& level = document->level();
        level.viewOffsetX = 1234.56789f;
        level.viewOffsetZ = -0.1f;
        level.zoom = 0.3f;
        level.gridVisible = true;
        level.gridSize = 32;
        level.layerDisplayMode = 1;
        // This camera and the one placed at the player on the first open make two.
        level.addCamera()->yaw = 33.3333f;
        ASSERT_TRUE(document->saveLevel().ok());
    }
    auto first = snapshot();
    auto document = open("MYLEVEL.LEV");
    EXPECT_FALSE(document->level().noEditorInfo);
    EXPECT_EQ(document->level().cameraCount(), 2u); // no extra camera at the player
    EXPECT_TRUE(document->level().gridVisible);
    EXPECT_EQ(document->level().gridSize, 32);
    ASSERT_TRUE(document->saveLevel().ok());
    auto second = snapshot();
    // Every file written by the second save matches the first byte for byte, and the new LEV
    // backup holds the first save's LEV.
    for (const char* name : {"MYLEVEL.LEV", "MYLEVEL.O", "MYLEVEL.PAL", "MYLEVEL.CMP", "JEDI.LVL"})
        EXPECT_EQ(second[name], first[name]) << name;
    EXPECT_EQ(second["MYLEVEL.LEV.BAK"], first["MYLEVEL.LEV"]);
}

TEST_F(LevelDocumentTest, TitleFromTheLevelListIsKept)
{
    // The list uses LF line ends and " mylevel " with blanks and in lower case, yet the second
    // entry is found, so matching trims blanks and ignores case.
    writeText(inProject("JEDI.LVL"), "LEVELS 2\nSecret Base, SECBASE, L:\\\nMy Own Title,\t mylevel ,\tL:\\\n");
    const std::string oldList = fileText(inProject("JEDI.LVL"));
    auto document = open("MYLEVEL.LEV");
    EXPECT_EQ(document->levelTitle(), "My Own Title");
    EXPECT_EQ(document->levelListIndex(), 1);
    ASSERT_TRUE(document->saveLevel().ok());
    // The list is rewritten with CR LF, tabs and the file name in upper case, and the old list is
    // kept as JEDI.LVL.BAK.
    EXPECT_EQ(fileText(inProject("JEDI.LVL")),
              "LEVELS 2\r\nSecret Base,\tSECBASE,\tL:\\\r\nMy Own Title,\tMYLEVEL,\tL:\\\r\n\r\n");
    EXPECT_EQ(fileText(inProject("JEDI.LVL.BAK")), oldList);

    // A comma would split the title field of the list line, so this title is refused and the
    // document stays unmodified.
    EXPECT_FALSE(document->setLevelTitle("A, B"));
    EXPECT_FALSE(document->isModified());
    EXPECT_TRUE(document->setLevelTitle("Renamed"));
    EXPECT_TRUE(document->isModified());
    ASSERT_TRUE(document->saveLevel().ok());
    EXPECT_NE(fileText(inProject("JEDI.LVL")).find("Renamed,\tMYLEVEL"), std::string::npos);
}

TEST_F(LevelDocumentTest, LevelNotInTheListIsAppended)
{
    // Absent from the list, the level gets index 1, after SECBASE, and the count line becomes 2 on
    // save.
    writeText(inProject("JEDI.LVL"), "LEVELS 1\r\nSecret Base,\tSECBASE,\tL:\\\r\n\r\n");
    auto document = open("MYLEVEL.LEV");
    EXPECT_EQ(document->levelListIndex(), 1);
    ASSERT_TRUE(document->saveLevel().ok());
    EXPECT_EQ(fileText(inProject("JEDI.LVL")),
              "LEVELS 2\r\nSecret Base,\tSECBASE,\tL:\\\r\nZotel 3.0 Level,\tMYLEVEL,\tL:\\\r\n\r\n");
}

TEST_F(LevelDocumentTest, FilesAreFoundIgnoringCaseAndRewrittenUnderTheirNames)
{
    // Every file of the level exists only in other cases. The LEV says SECBASE.PAL, and the
    // project's SECBASE.pal wins over the game's; MYLEVEL.cmp supplies the colour map.
    fs::rename(inProject("MYLEVEL.LEV"), inProject("mylevel.lev"));
    fs::rename(inProject("MYLEVEL.O"), inProject("MyLevel.o"));
    writeText(inProject("jedi.lvl"), "LEVELS 1\r\nLower Case,\tmylevel,\tL:\\\r\n\r\n");
    test::writeBytes(inProject("SECBASE.pal"), test::paletteBytes(20));
    test::writeBytes(inProject("MYLEVEL.cmp"), test::colorMapBytes(30));
    auto document = open("mylevel.lev");
    EXPECT_EQ(document->levelFileName(), "mylevel");
    EXPECT_EQ(document->objects().objectCount(), 2u);
    EXPECT_EQ(document->levelTitle(), "Lower Case");
    EXPECT_EQ(document->palette(), readPalette(test::paletteBytes(20)));
    EXPECT_EQ(document->colorMap(), readColorMap(test::colorMapBytes(30)));
    ASSERT_TRUE(document->saveLevel().ok());
    // Existing files are rewritten under their own names, and their backups append .BAK to those
    // names. The new palette takes the level file name "mylevel" with ".PAL", and SECBASE.pal is
    // left as it was.
    EXPECT_EQ(projectFiles(), (Names{"MYLEVEL.cmp", "MyLevel.o", "MyLevel.o.BAK", "SECBASE.pal", "jedi.lvl",
                                     "jedi.lvl.BAK", "mylevel.PAL", "mylevel.lev", "mylevel.lev.BAK"}));
    EXPECT_EQ(readBytes(inProject("mylevel.PAL")), test::paletteBytes(20));
    EXPECT_EQ(readBytes(inProject("MYLEVEL.cmp")), test::colorMapBytes(30));
}

TEST_F(LevelDocumentTest, PaletteNameCannotLeaveTheProjectFolder)
{
    test::writeBytes(root.path("OUTSIDE.PAL"), test::paletteBytes(40));
    std::string lev = fileText(inProject("MYLEVEL.LEV"));
    // 19 is the length of "palette SECBASE.PAL"; the new name points one folder up.
    lev.replace(lev.find("palette SECBASE.PAL"), 19, "palette ../OUTSIDE.PAL");
    writeText(inProject("MYLEVEL.LEV"), lev);
    DocumentReport report;
    auto document = open("MYLEVEL.LEV", &report);
    // The path is refused as a file name, so the game's palette is used and a note says why.
    EXPECT_EQ(document->palette(), readPalette(test::paletteBytes(test::kGamePaletteSeed)));
    EXPECT_TRUE(mentions(report.notes, "not a plain file name")) << joined(report.notes);
}

TEST_F(LevelDocumentTest, ShortPaletteAndColourMapAreNotOverwritten)
{
    std::string lev = fileText(inProject("MYLEVEL.LEV"));
    lev.replace(lev.find("palette SECBASE.PAL"), 19, "palette MYLEVEL.PAL");
    writeText(inProject("MYLEVEL.LEV"), lev);
    // Both files exist but are too short to read as a palette or a colour map.
    writeText(inProject("MYLEVEL.PAL"), "too short for a palette");
    writeText(inProject("MYLEVEL.CMP"), "too short for a colour map");
    DocumentReport report;
    auto document = open("MYLEVEL.LEV", &report);
    // The game's SECBASE files stand in for drawing ...
    EXPECT_EQ(document->palette(), readPalette(test::paletteBytes(test::kGamePaletteSeed)));
    EXPECT_EQ(document->colorMap(), readColorMap(test::colorMapBytes(test::kGameColorMapSeed)));
    EXPECT_TRUE(mentions(report.warnings, "MYLEVEL.PAL of the project could not be read")) << joined(report.warnings);
    // ... but never replace the project's own files.
    DocumentReport saved = document->saveLevel();
    EXPECT_TRUE(saved.ok()) << joined(saved.errors);
    EXPECT_EQ(fileText(inProject("MYLEVEL.PAL")), "too short for a palette");
    EXPECT_EQ(fileText(inProject("MYLEVEL.CMP")), "too short for a colour map");
    // The save leaves both short files alone and says so in warnings, while the save as a whole
    // still succeeds.
    EXPECT_TRUE(mentions(saved.warnings, "MYLEVEL.PAL was not saved")) << joined(saved.warnings);
    EXPECT_TRUE(mentions(saved.warnings, "MYLEVEL.CMP was not saved")) << joined(saved.warnings);
}

TEST_F(LevelDocumentTest, MissingGameFilesGiveBuiltInPaletteAndNoColourMap)
{
    DocumentReport report;
    // "no-game" does not exist, so neither SECBASE file is found.
    auto document = LevelDocument::openLevel(inProject("MYLEVEL.LEV"), root.path("no-game"), &report);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->palette(), Palette::builtIn());
    EXPECT_FALSE(document->hasColorMap());
    EXPECT_TRUE(mentions(report.warnings, "built-in palette")) << joined(report.warnings);
    DocumentReport saved = document->saveLevel();
    EXPECT_TRUE(saved.ok());
    // The built-in palette is still written as MYLEVEL.PAL, but with no colour map no CMP is
    // written.
    EXPECT_TRUE(exists(inProject("MYLEVEL.PAL")));
    EXPECT_FALSE(exists(inProject("MYLEVEL.CMP")));
    EXPECT_TRUE(mentions(saved.warnings, "no colour map"));
}

// Files that exist but cannot be opened; only possible without root's rights.
TEST_F(LevelDocumentTest, UnreadableObjectsAndLevelListAreNotOverwritten)
{
    writeText(inProject("JEDI.LVL"), "LEVELS 1\r\nOther,\tOTHER,\tL:\\\r\n\r\n");
    // With no permissions the files exist but cannot be opened; the check below skips the test
    // where permissions do not stop reading.
    fs::permissions(inProject("MYLEVEL.O"), fs::perms::none);
    fs::permissions(inProject("JEDI.LVL"), fs::perms::none);
    if (std::ifstream(inProject("MYLEVEL.O")))
        GTEST_SKIP() << "files without permissions are still readable (running as root)";
    DocumentReport report;
    auto document = open("MYLEVEL.LEV", &report);
    // The unreadable O gives no objects, and the save must not replace it, or the list, with that
    // empty state.
    EXPECT_EQ(document->objects().objectCount(), 0u);
    EXPECT_TRUE(mentions(report.warnings, "MYLEVEL.O could not be read"));
    DocumentReport saved = document->saveLevel();
    EXPECT_TRUE(saved.ok()) << joined(saved.errors);
    // Read rights come back first so that the contents can be checked.
    fs::permissions(inProject("MYLEVEL.O"), fs::perms::owner_read);
    fs::permissions(inProject("JEDI.LVL"), fs::perms::owner_read);
    EXPECT_NE(fileText(inProject("MYLEVEL.O")).find("LEVELNAME OTHER"), std::string::npos);
    EXPECT_NE(fileText(inProject("JEDI.LVL")).find("Other,\tOTHER"), std::string::npos);
}

TEST_F(LevelDocumentTest, FailedWriteIsReportedAndLosesNothing)
{
    auto first = open("MYLEVEL.LEV");
    // Two saves make MYLEVEL.LEV.BAK hold a saved LEV rather than the fixture's.
    ASSERT_TRUE(first->saveLevel().ok());
    ASSERT_TRUE(first->saveLevel().ok()); // now there is a .BAK of the saved file
    auto before = snapshot();

    auto document = open("MYLEVEL.LEV");
    document->level().zoom = 4.0f;
    document->markModified();
    fs::create_directory(inProject("MYLEVEL.LEV.zotel-save")); // the LEV cannot be put in place
    DocumentReport report = document->saveLevel();
    EXPECT_FALSE(report.ok());
    // Only the LEV fails, so there is exactly one error and it names that file.
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_NE(report.errors[0].find("MYLEVEL.LEV"), std::string::npos);
    EXPECT_TRUE(document->isModified());
    auto after = snapshot();
    EXPECT_EQ(after["MYLEVEL.LEV"], before["MYLEVEL.LEV"]);
    EXPECT_EQ(after["MYLEVEL.LEV.BAK"], before["MYLEVEL.LEV.BAK"]);
    EXPECT_EQ(after["MYLEVEL.O"], before["MYLEVEL.O"]); // the other files are still saved
}

TEST_F(LevelDocumentTest, ReadOnlyProjectFolderReportsAndLosesNothing)
{
    auto document = open("MYLEVEL.LEV");
    auto before = snapshot();
    // Read and execute rights without write; the access check skips the test where the folder
    // stays writable anyway.
    fs::permissions(project, fs::perms::owner_read | fs::perms::owner_exec);
    bool writable = access(project.c_str(), W_OK) == 0;
    if (writable) {
        fs::permissions(project, fs::perms::owner_all);
        GTEST_SKIP() << "a read-only folder is still writable (running as root)";
    }
    document->markModified();
    DocumentReport report = document->saveLevel();
    // Rights come back right after the save, so the folder is writable again whichever check below
    // fails.
    fs::permissions(project, fs::perms::owner_all);
    EXPECT_FALSE(report.ok());
    EXPECT_TRUE(mentions(report.errors, "MYLEVEL.LEV"));
    // Both the LEV and the level list fail to be written, each with an error of its own, and no
    // file changes.
    EXPECT_TRUE(mentions(report.errors, "JEDI.LVL"));
    EXPECT_TRUE(document->isModified());
    EXPECT_EQ(snapshot(), before);
}

TEST_F(LevelDocumentTest, ModifiedFlagReportsEachChange)
{
    auto document = open("MYLEVEL.LEV");
    std::vector<bool> changes;
    // The callback fires only when the flag changes: two marks give one true, and two saves give
    // one false.
    document->modifiedChanged = [&](bool modified) { changes.push_back(modified); };
    document->markModified();
    document->markModified();
    ASSERT_TRUE(document->saveLevel().ok());
    ASSERT_TRUE(document->saveLevel().ok());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(LevelDocumentTest, SaveAsMovesTheLevelToANewFolderAndName)
{
    const std::string other = root.path("other");
    fs::create_directory(other);
    // The new folder already has a list with another level, and the saved level is appended to it.
    writeText(other + "/JEDI.LVL", "LEVELS 1\r\nNeighbour,\tNEXTDOOR,\tL:\\\r\n\r\n");
    auto document = open("MYLEVEL.LEV");
    document->markModified();
    // The lower-case name is taken in upper case, NEWNAME, for the files, the title and LEVELNAME.
    DocumentReport report = document->saveLevelAs(other + "/newname.lev");
    ASSERT_TRUE(report.ok()) << joined(report.errors);
    EXPECT_EQ(document->levelFileName(), "NEWNAME");
    EXPECT_EQ(document->title(), "NEWNAME");
    EXPECT_EQ(document->projectFolder(), other + "/");
    EXPECT_FALSE(document->isModified());
    EXPECT_NE(fileText(other + "/NEWNAME.LEV").find("LEVELNAME NEWNAME\r\nPALETTE NEWNAME.PAL"), std::string::npos);
    EXPECT_TRUE(exists(other + "/NEWNAME.O"));
    EXPECT_TRUE(exists(other + "/NEWNAME.PAL"));
    EXPECT_EQ(fileText(other + "/JEDI.LVL"),
              "LEVELS 2\r\nNeighbour,\tNEXTDOOR,\tL:\\\r\nZotel 3.0 Level,\tNEWNAME,\tL:\\\r\n\r\n");
    EXPECT_FALSE(exists(inProject("JEDI.LVL"))); // the old folder is left alone
}

// The new folder gets what the level needs and lacks: its INF under the new
// name and the old folder's loose resources; its own files stay as they are.
TEST_F(LevelDocumentTest, SaveAsBringsTheInfAndResourcesAlong)
{
    // Resources of several kinds and an INF sit beside files that are no resource (README.TXT,
    // OTHER.LEV) or have no 8.3 name. BELL.VOC will meet a bell.voc already in the new folder.
    const std::map<std::string, std::string> oldFiles = {
        {"MYLEVEL.INF", "INF 1.0\r\n"}, {"WALL.BM", "bm"},    {"guard.wax", "wax"},      {"SHOT.FME", "fme"},
        {"CRATE.3DO", "3do"},            {"BELL.VOC", "voc"}, {"README.TXT", "notes"},   {"OTHER.LEV", "lev"},
        {"a long name.bm", "skipped"},
    };
    for (const auto& [name, text] : oldFiles)
        writeText(inProject(name), text);
    const std::string other = root.path("other");
    fs::create_directory(other);
    writeText(other + "/bell.voc", "the new folder's own");
    auto document = open("MYLEVEL.LEV");

    DocumentReport report = document->saveLevelAs(other + "/NEWNAME.LEV");
    ASSERT_TRUE(report.ok()) << joined(report.errors);
    EXPECT_TRUE(report.warnings.empty()) << joined(report.warnings);
    // The renamed INF comes first, then the copied resources in byte order, upper case before
    // lower. README.TXT, OTHER.LEV and the long name are not copied.
    EXPECT_EQ(report.copied, (Names{"NEWNAME.INF", "CRATE.3DO", "SHOT.FME", "WALL.BM", "guard.wax"}));
    // A file of the same name in any case keeps the new folder's own copy and is reported in a
    // note, not a warning.
    EXPECT_TRUE(mentions(report.notes, "BELL.VOC was not copied: " + other + "/bell.voc is there already"))
        << joined(report.notes);
    Names inOther;
    for (const auto& item : fs::directory_iterator(other))
        inOther.push_back(item.path().filename().string());
    std::sort(inOther.begin(), inOther.end());
    EXPECT_EQ(inOther, (Names{"CRATE.3DO", "JEDI.LVL", "NEWNAME.CMP", "NEWNAME.INF", "NEWNAME.LEV", "NEWNAME.O",
                              "NEWNAME.PAL", "SHOT.FME", "WALL.BM", "bell.voc", "guard.wax"}));
    EXPECT_EQ(fileText(other + "/NEWNAME.INF"), "INF 1.0\r\n");
    EXPECT_EQ(fileText(other + "/guard.wax"), "wax");
    EXPECT_EQ(fileText(other + "/bell.voc"), "the new folder's own");

    // In its own folder under a new name only the INF is needed; one there
    // already is kept.
    writeText(other + "/THIRD.INF", "its own script");
    // FOURTH.INF is copied from the current level's INF, NEWNAME.INF; the resources are in the
    // folder already.
    report = document->saveLevelAs(other + "/FOURTH.LEV");
    ASSERT_TRUE(report.ok()) << joined(report.errors);
    EXPECT_EQ(report.copied, Names{"FOURTH.INF"});
    EXPECT_EQ(fileText(other + "/FOURTH.INF"), "INF 1.0\r\n");
    // THIRD.INF exists, so nothing is copied and its text stays.
    report = document->saveLevelAs(other + "/THIRD.LEV");
    EXPECT_TRUE(report.copied.empty());
    EXPECT_EQ(fileText(other + "/THIRD.INF"), "its own script");
}

TEST_F(LevelDocumentTest, RefusedOrFailedSaveAsKeepsTheOldNames)
{
    auto document = open("MYLEVEL.LEV");
    document->markModified();
    // Each of these is refused: an 11-character name, an empty name, a name with a blank, and a
    // missing folder. The document keeps its file name, folder, level name and list entry, and
    // stays modified.
    for (const std::string& path : {inProject("TOOLONGNAME.LEV"), inProject(".LEV"), inProject("A B.LEV"),
                                    root.path("missing/NEW.LEV")}) {
        DocumentReport report = document->saveLevelAs(path);
        EXPECT_FALSE(report.ok()) << path;
        EXPECT_EQ(document->levelFileName(), "MYLEVEL");
        EXPECT_EQ(document->projectFolder(), project + "/");
        EXPECT_EQ(document->level().name(), "OTHER");
        EXPECT_EQ(document->levelList().entryAt(0)->fileName, "MYLEVEL");
        EXPECT_TRUE(document->isModified());
    }
    // Save-as does not cut a long name to eight characters, unlike opening a file with a long
    // name.
    EXPECT_FALSE(exists(inProject("TOOLONGN.LEV")));
}

TEST_F(LevelDocumentTest, LongFileNameKeepsItsTitleAndSavesUnderEightCharacters)
{
    fs::rename(inProject("MYLEVEL.LEV"), inProject("mylongname.lev"));
    // The title keeps the whole name while the file name is cut to eight characters. The saved LEV
    // gets LEVELNAME in upper case, under a file name that keeps its case.
    auto document = open("mylongname.lev");
    EXPECT_EQ(document->title(), "mylongname");
    EXPECT_EQ(document->levelFileName(), "mylongna");
    ASSERT_TRUE(document->saveLevel().ok());
    EXPECT_TRUE(exists(inProject("mylongna.LEV")));
    EXPECT_NE(fileText(inProject("mylongna.LEV")).find("LEVELNAME MYLONGNA"), std::string::npos);
}

TEST_F(LevelDocumentTest, UnreadableLevelOpensNothing)
{
    DocumentReport report;
    EXPECT_EQ(LevelDocument::openLevel(inProject("NOSUCH.LEV"), game, &report), nullptr);
    EXPECT_TRUE(mentions(report.errors, "NOSUCH.LEV"));
    // A folder path opens nothing either; the same report serves both calls.
    EXPECT_EQ(LevelDocument::openLevel(project, game, &report), nullptr);
}

// Files that are no level are refused with a message naming them; a level
// file that was not read whole opens with a warning saying why.
TEST_F(LevelDocumentTest, BrokenLevelFilesAreRefusedOrOpenWithAWarning)
{
    struct Case {
        const char* file;
        bool opens;
        const char* said; // in the error, or the warning
    };
    // Files with no LEV version line are refused with this exact text, while cut files open with a
    // warning and are remembered as partly read.
    const char* noLevel = "is not a level file: it does not begin with a LEV version line such as \"LEV 2.1\".";
    const Case cases[] = {
        {"EMPTY.LEV", false, noLevel},
        {"NOISE.LEV", false, noLevel},
        {"OBJECTS.LEV", false, noLevel},
        {"CUT.LEV", true, "ends early: one of its sectors is cut off."},
        {"FEWER.LEV", true, "ends early: it declares 2 sectors but holds only 1."},
        {"NOCOUNT.LEV", true, "has no NUMSECTORS line, so whether it holds the whole level cannot be told."},
        {"WHOLE.LEV", true, nullptr},
    };
    fs::create_directory(root.path("broken"));
    test::copyFixtureFolder("broken", root.path("broken"));
    for (const Case& c : cases) {
        const std::string path = root.path("broken") + "/" + c.file;
        DocumentReport report;
        auto document = LevelDocument::openLevel(path, game, &report);
        EXPECT_EQ(document != nullptr, c.opens) << c.file;
        if (!c.opens) {
            ASSERT_EQ(report.errors.size(), 1u) << c.file;
            // The error is the path, a blank and the fixed sentence.
            EXPECT_EQ(report.errors[0], path + " " + c.said) << c.file;
            continue;
        }
        EXPECT_TRUE(report.ok()) << c.file << joined(report.errors);
        if (c.said == nullptr) {
            EXPECT_TRUE(report.warnings.empty()) << c.file << joined(report.warnings);
            EXPECT_EQ(document->partlyReadLevel(), "") << c.file;
        } else {
            // Warnings put "The level file " before the path.
            EXPECT_TRUE(mentions(report.warnings, "The level file " + path + " " + c.said))
                << c.file << joined(report.warnings);
            EXPECT_EQ(document->partlyReadLevel(), path) << c.file;
        }
    }
}

// Saving over a level file that was read only in part needs leave; without
// it nothing at all is written.
TEST_F(LevelDocumentTest, PartlyReadLevelIsReplacedOnlyWhenAllowed)
{
    const std::string folder = root.path("broken");
    fs::create_directory(folder);
    test::copyFixtureFolder("broken", folder);
    const std::string path = folder + "/CUT.LEV";
    const std::string before = fileText(path);
    auto document = LevelDocument::openLevel(path, game);
    ASSERT_NE(document, nullptr);
    document->markModified();

    // The save is refused before any file is written: the LEV does not change, no CUT.O or
    // JEDI.LVL appears, and the level stays modified.
    DocumentReport refused = document->saveLevel();
    ASSERT_EQ(refused.errors.size(), 1u);
    EXPECT_EQ(refused.errors[0], path + " was not read whole when the level was opened, so it is not replaced; "
                                        "nothing was saved.");
    EXPECT_EQ(fileText(path), before);
    EXPECT_FALSE(exists(folder + "/CUT.O"));
    EXPECT_FALSE(exists(folder + "/JEDI.LVL"));
    EXPECT_TRUE(document->isModified());

    // Saved elsewhere, the file stays as it is and still needs leave.
    ASSERT_TRUE(document->saveLevelAs(folder + "/ELSEWH.LEV").ok());
    EXPECT_EQ(fileText(path), before);
    // Saving back onto the partly read file through save-as is refused as well.
    EXPECT_FALSE(document->saveLevelAs(path).ok());
    EXPECT_EQ(fileText(path), before);

    // Gives leave for the save that follows, which replaces the file, backs up the cut one and
    // clears partlyReadLevel. The plain save after it needs no leave, since a whole level was
    // written there.
    document->allowReplacingPartlyReadLevel();
    DocumentReport saved = document->saveLevelAs(path);
    ASSERT_TRUE(saved.ok()) << joined(saved.errors);
    EXPECT_EQ(fileText(path + ".BAK"), before);
    EXPECT_EQ(document->partlyReadLevel(), "");
    ASSERT_TRUE(document->saveLevel().ok()) << "a whole level was written there";
}

TEST_F(LevelDocumentTest, GobAndTestPacksTheSavedLevelAndPreparesTheGame)
{
    // dark.exe and level.gob exist only in lower case. Both are found, and the archive goes into
    // the existing level.gob, with no new LEVEL.GOB.
    writeText(game + "/dark.exe", "MZ");
    writeText(game + "/level.gob", "old archive");
    // EXTRA.BM is a loose file of the folder, so it goes into the archive.
    test::writeBytes(inProject("EXTRA.BM"), Bytes(40, 1));
    auto document = open("MYLEVEL.LEV");
    ASSERT_TRUE(document->saveLevel().ok());
    GobAndTestResult result = gobAndTest(*document, {game + "/", "", game + "/zotel data", false});
    ASSERT_TRUE(result.ok) << joined(result.errors);
    // The launcher's DOSBox configuration is written where the editor keeps
    // its data, ready for the start.
    EXPECT_EQ(result.command.configPath, game + "/zotel data/zotel-dosbox.conf");
    EXPECT_EQ(fileText(result.command.configPath), dosboxConfigText(kBlasterValue, false));
    EXPECT_EQ(result.archivePath, game + "/level.gob");
    // After the notice, entries are sorted by name. The project holds no MYLEVEL.INF, so that
    // entry is the generated script.
    EXPECT_EQ(test::gobEntryNames(result.archivePath),
              (Names{"ZOTEL30.TXT", "EXTRA.BM", "JEDI.LVL", "MYLEVEL.CMP", "MYLEVEL.INF", "MYLEVEL.LEV", "MYLEVEL.O",
                     "MYLEVEL.PAL"}));
    // The packed LEV is the saved file, byte for byte.
    EXPECT_EQ(test::gobEntryText(result.archivePath, "MYLEVEL.LEV"), fileText(inProject("MYLEVEL.LEV")));
    EXPECT_EQ(result.command.gameCommand, "DARK.EXE -shots -uLEVEL.GOB -lMYLEVEL");
    EXPECT_EQ(result.command.workingFolder, game + "/");
    EXPECT_FALSE(exists(game + "/LEVEL.GOB"));
}

TEST_F(LevelDocumentTest, GobAndTestChecksBeforeWritingAnything)
{
    auto document = open("MYLEVEL.LEV");
    // Without DARK.EXE in the game folder the call fails before LEVEL.GOB is written.
    GobAndTestResult result = gobAndTest(*document, {game, "", game}); // no DARK.EXE
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(mentions(result.errors, "DARK.EXE was not found"));
    EXPECT_FALSE(exists(game + "/LEVEL.GOB"));

    auto untitled = LevelDocument::newLevel(game);
    // An untitled level has nothing to pack, so the call reports nothingToDo with no errors rather
    // than a failure message.
    result = gobAndTest(*untitled, {game, "", game});
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.nothingToDo);
    EXPECT_TRUE(result.errors.empty());
}

} // namespace
} // namespace zotel
