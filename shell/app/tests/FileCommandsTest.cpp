// The File commands and the level windows without OpenGL (the offscreen
// platform): New, Open, Save, Save As, the recent files, the question
// before unsaved changes are lost, and Gob & Test with a fake launcher.

#include "LevelTestSupport.h"

#include "levellib/Level.h"
#include "mapeditor/MapRenderer.h"
#include "render/RecordingDevice.h"
#include "shell/app/CommandIds.h"
#include "shell/app/FileCommands.h"
#include "shell/app/GameStarter.h"
#include "widgets/NoticePresenter.h"
#include "shell/document/GameLauncher.h"
#include "shell/document/LevelDocument.h"
#include "shell/document/TestArchive.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMdiArea>
#include <QPointer>
#include <QTest>

#include <optional>
#include <sstream>

namespace zotel {
namespace {

using namespace command;
using test::AppFixture;
namespace fs = std::filesystem;

// Each test starts the program with a game folder and settings whose DFPath names it, followed by
// launcherLine. AppFixture supplies the folders, start, run, close and the prompts. The prompts
// take their answers from fields such as saveAsAnswer, openAnswer, yes and choice, and record each
// question, which the tests check with wasAsked.
class FileCommandsTest : public testing::Test, protected AppFixture {
protected:
    void SetUp() override
    {
        test::makeGameFolder(game);
        // launcherLine is appended here, so a subclass must fill it before calling this SetUp;
        // when it is empty the settings have no GameLauncher line.
        writeSettings("[Paths]\nDFPath=" + game + "\n" + launcherLine);
        ASSERT_TRUE(start());
    }

    QString pane(int id) const { return frame().statusPane(id)->text(); }
    // The notices shown or waiting their turn, in the order they come.
    std::vector<Notice> notices() const
    {
        // A hidden popup is left out; only a visible one counts ahead of the queue.
        NoticePresenter& presenter = frame().noticePresenter();
        std::vector<Notice> all;
        if (NoticePopup* popup = presenter.popup(); popup != nullptr && popup->isVisible())
            all.push_back(popup->notice());
        all.insert(all.end(), presenter.queued().begin(), presenter.queued().end());
        return all;
    }
    // The notice whose text starts with `start`; none when there is none.
    std::optional<Notice> noticeStartingWith(const std::string& start) const
    {
        for (const Notice& notice : notices()) {
            // rfind from position 0 only matches at the start, so this is a prefix test; the first
            // match wins.
            if (notice.text.rfind(start, 0) == 0)
                return notice;
        }
        return std::nullopt;
    }
    static std::string text(const std::string& path) { return test::fileText(path); }

    // Uses EXPECT, not ASSERT, because gtest's ASSERT macros only work in functions returning
    // void; callers get nullptr on failure and check it themselves.
    LevelWindow* openFixture()
    {
        LevelWindow* window = commands().openLevel(levelPath());
        EXPECT_NE(window, nullptr);
        return window;
    }

    // Empty unless a subclass fills it before SetUp.
    std::string launcherLine;
};

TEST_F(FileCommandsTest, NewOpensAnUntitledLevelWindow)
{
    ASSERT_TRUE(run(kFileNew));
    LevelWindow* window = active();
    ASSERT_NE(window, nullptr);
    // The [*] placeholder is where Qt shows the modified mark.
    EXPECT_EQ(window->windowTitle(), "Untitled[*]");
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_TRUE(window->isMaximized());
    EXPECT_EQ(window->document().level().sectorCount(), 2u);
    EXPECT_EQ(frame().currentMenu(), 129);
    // kFileSave needs a file name, while the tool bar's kSave in the loop is enabled on an
    // untitled level and goes to Save As.
    EXPECT_FALSE(app->router().isEnabled(kFileSave)) << "no file name yet";
    for (int command : {kSave, kFileSaveAs, kGobAndTest, kFileClose})
        EXPECT_TRUE(app->router().isEnabled(command)) << command;
    EXPECT_EQ(pane(kPaneGrid), "Grid: 8");
    EXPECT_EQ(pane(kPaneLayer), "Layer: 0");
    EXPECT_EQ(pane(kPaneStitching), "Stitching Mode: None");
    EXPECT_EQ(test::shownTitle(frame()), "Brimwether Zotel 3.0 Alpha 3 - [Untitled]");
}

TEST_F(FileCommandsTest, SaveAsWritesTheFilesAndRenamesTheWindow)
{
    ASSERT_TRUE(run(kFileNew));
    LevelWindow* window = active();
    window->markModified();
    // The answer is set before the command runs; the prompt records "save as in" and the folder
    // the dialog starts in.
    prompts.saveAsAnswer = QString::fromStdString(project + "mylevel.lev");
    ASSERT_TRUE(run(kSave)); // the tool bar's Save goes to Save As without a name

    EXPECT_TRUE(prompts.wasAsked("save as in " + program + "Projects"));
    EXPECT_TRUE(fs::is_directory(program + "Projects"));
    // The typed lower-case name is saved in upper case, with the O, PAL and CMP files beside the
    // LEV.
    for (const char* name : {"MYLEVEL.LEV", "MYLEVEL.O", "MYLEVEL.PAL", "MYLEVEL.CMP"})
        EXPECT_TRUE(fs::exists(project + name)) << name;
    // JEDI.LVL lists the one level, tab-separated, with CR LF line ends.
    EXPECT_EQ(text(project + "JEDI.LVL"), "LEVELS 1\r\nZotel 3.0 Level,\tMYLEVEL,\tL:\\\r\n\r\n");
    EXPECT_EQ(window->windowTitle(), "MYLEVEL[*]");
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_EQ(test::shownTitle(frame()), "Brimwether Zotel 3.0 Alpha 3 - [MYLEVEL]");
    EXPECT_TRUE(app->router().isEnabled(kFileSave));
    ASSERT_FALSE(app->recentFiles().isEmpty());
    // The recent list holds the path actually written, in upper case, not the typed one.
    EXPECT_EQ(app->recentFiles().entries().front(), QString::fromStdString(project + "MYLEVEL.LEV"));
}

TEST_F(FileCommandsTest, SaveAsIntoAnotherFolderBringsTheLevelsFilesAndSaysSo)
{
    // Files of the level's folder: the INF is renamed after the new level name, and the BM keeps
    // its own name.
    test::writeText(project + "TWOROOMS.INF", "INF 1.0\r\n");
    test::writeText(project + "WALL.BM", "bm");
    const std::string other = root + "/other/";
    fs::create_directory(other);
    LevelWindow* window = openFixture();
    prompts.saveAsAnswer = QString::fromStdString(other + "copy.lev");
    ASSERT_TRUE(run(kFileSaveAs));
    EXPECT_EQ(window->windowTitle(), "COPY[*]");
    EXPECT_EQ(text(other + "COPY.INF"), "INF 1.0\r\n");
    EXPECT_EQ(text(other + "WALL.BM"), "bm");
    EXPECT_EQ(pane(kPaneStatusMessage), "Saved as COPY.LEV; 2 files copied from the previous folder: COPY.INF, WALL.BM.");
}

TEST_F(FileCommandsTest, RefusedSaveAsNameIsReportedAndChangesNothing)
{
    ASSERT_TRUE(run(kFileNew));
    LevelWindow* window = active();
    // A name with spaces and longer than eight characters is refused before anything is written.
    prompts.saveAsAnswer = QString::fromStdString(project + "much too long.lev");
    ASSERT_TRUE(run(kFileSaveAs));
    EXPECT_TRUE(prompts.wasAsked("Error: The level could not be saved as", "cannot be a level name"));
    EXPECT_EQ(window->windowTitle(), "Untitled[*]");
    EXPECT_FALSE(fs::exists(project + "JEDI.LVL"));
    EXPECT_TRUE(app->recentFiles().isEmpty());
}

TEST_F(FileCommandsTest, ReopeningFromTheRecentListRestoresTheView)
{
    LevelWindow* window = openFixture();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "TWOROOMS[*]");
    // The fixture's information block saves zoom 8.
    EXPECT_EQ(window->document().level().zoom, 8.0f) << "the information block's view";
    ASSERT_TRUE(run(kZoomIn));
    // Increase Grid turns grid 8 into 4, and kViewGrid switches the grid on; Zoom In has taken the
    // zoom from 8 to 12.
    ASSERT_TRUE(run(kIncreaseGrid));
    ASSERT_TRUE(run(kViewGrid));
    // A pan of 64 and -32 pixels at zoom 12 moves the offset by 64/12 and -32/12 units, about
    // 5.3333 and 2.6667, from 16 and 8.
    window->mapView().pan(64.0f, -32.0f);
    ASSERT_TRUE(run(kFileSave));
    ASSERT_TRUE(close(window));
    ASSERT_EQ(windowCount(), 0);

    ASSERT_EQ(app->recentFiles().entries().front(), levelPath());
    // kRecentFile opens the first entry, the most recent.
    ASSERT_TRUE(run(kRecentFile));
    LevelWindow* reopened = active();
    ASSERT_NE(reopened, nullptr);
    const Level& level = reopened->document().level();
    EXPECT_FLOAT_EQ(level.zoom, 12.0f);
    // The file keeps the offset to four decimals.
    EXPECT_NEAR(level.viewOffsetX, 16.0f + 64.0f / 12.0f, 1e-4);
    EXPECT_NEAR(level.viewOffsetZ, 8.0f - 32.0f / 12.0f, 1e-4);
    EXPECT_TRUE(level.gridVisible);
    EXPECT_EQ(pane(kPaneGrid), "Grid: 4");
    EXPECT_EQ(level.cameraCount(), 1u) << "the saved camera, no second one at the player";
}

TEST_F(FileCommandsTest, TheSameLevelOpensOnce)
{
    LevelWindow* window = openFixture();
    ASSERT_TRUE(run(kFileNew));
    // Another spelling of the same path, through the parent folder, finds the open window and
    // activates it instead of opening a second one.
    EXPECT_EQ(commands().openLevel(QString::fromStdString(project + "../project/TWOROOMS.LEV")), window);
    EXPECT_EQ(active(), window);
    // Two windows: the fixture's and the Untitled one made by New.
    EXPECT_EQ(windowCount(), 2);
}

// A level whose name is longer than 8 characters saves under its first 8:
// every file that would save to LONGLEVE.LEV goes to the window already
// open on LONGLEVELNAME.LEV instead of a second window saving over it.
TEST_F(FileCommandsTest, LevelsThatSaveToTheSameFilesOpenOnce)
{
    struct Case {
        std::string file; // in the project folder
        bool sameWindow;
    };
    const Case cases[] = {
        {"LONGLEVELNAME.LEV", true},        {"../project/LONGLEVELNAME.LEV", true},
        {"LONGLEVELNAME-COPY.LEV", true},   {"LONGLEVE.LEV", true},
        {"longleve.lev", true},             {"TWOROOMS.LEV", false},
    };
    // Copies TWOROOMS.LEV to each case's file name and skips names that already exist, such as
    // TWOROOMS.LEV itself and LONGLEVELNAME.LEV reached a second time through ../project.
    for (const Case& c : cases) {
        const std::string copy = project + fs::path(c.file).filename().string();
        if (!fs::exists(copy))
            fs::copy_file(project + "TWOROOMS.LEV", copy);
    }
    LevelWindow* window = commands().openLevel(levelPath("LONGLEVELNAME.LEV"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "LONGLEVELNAME[*]");
    for (const Case& c : cases) {
        // New comes first, so the active window has changed and the active() check below shows
        // that the open activated its result.
        ASSERT_TRUE(run(kFileNew));
        LevelWindow* opened = commands().openLevel(levelPath(c.file));
        ASSERT_NE(opened, nullptr) << c.file;
        EXPECT_EQ(opened == window, c.sameWindow) << c.file;
        EXPECT_EQ(active(), opened) << c.file;
        // A window that opened separately is closed again, so later cases cannot find it.
        if (!c.sameWindow) {
            ASSERT_TRUE(close(opened));
        }
    }
}

TEST_F(FileCommandsTest, LevelThatCannotBeOpenedIsReportedAndLeavesTheRecentList)
{
    const QString missing = QString::fromStdString(project + "GONE.LEV");
    // GONE.LEV is remembered first and the fixture last, so the fixture is entry 0 and kRecentFile
    // + 1 picks GONE.LEV.
    app->rememberRecentFile(missing);
    app->rememberRecentFile(levelPath());
    ASSERT_TRUE(run(kRecentFile + 1));
    EXPECT_EQ(windowCount(), 0);
    EXPECT_TRUE(prompts.wasAsked("Error: The level " + missing.toStdString() + " could not be opened."));
    // The failed entry is dropped from the recent list; the other one stays.
    EXPECT_EQ(app->recentFiles().entries(), QStringList{levelPath()});
}

// What an open worked around comes in one notice, every line whole, the
// lines that matter first: however many files of the folder were skipped,
// the palette that could not be read is the first thing said.
TEST_F(FileCommandsTest, OpenNoticeShowsEveryLineWholeTheSeriousFirst)
{
    // A palette file too short to read, plus eight textures whose names contain spaces and are no
    // 8.3 names, so many lines follow the palette's.
    test::writeText(project + "TWOROOMS.PAL", "too short for a palette");
    for (int i = 0; i < 8; ++i)
        test::writeText(project + "a texture with a long name " + std::to_string(i) + ".bm", "BM");
    ASSERT_NE(openFixture(), nullptr);

    const std::vector<Notice> shown = notices();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, NoticeKind::Warning);
    EXPECT_EQ(shown[0].caption, "Warning");
    std::vector<std::string> lines;
    std::istringstream text(shown[0].text);
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "The palette TWOROOMS.PAL of the project could not be read; it is kept as it is.");
    std::vector<std::string> rest(lines.begin() + 1, lines.end());
    // After the first line the order is not checked: the rest are sorted before they are compared.
    std::sort(rest.begin(), rest.end());
    std::vector<std::string> expected = {
        "The colour map TWOROOMS.CMP was not found; SECBASE.CMP in DARK.GOB is used.",
        "The palette TWOROOMS.PAL was not found; SECBASE.PAL in DARK.GOB is used."};
    for (int i = 0; i < 8; ++i)
        expected.push_back("a texture with a long name " + std::to_string(i) + ".bm: not an 8.3 file name; skipped");
    EXPECT_EQ(rest, expected);
}

// Random bytes, an empty file and a file that is no level are refused with
// an "Error" box naming the file, and no window opens.
TEST_F(FileCommandsTest, FileThatIsNoLevelIsRefused)
{
    // Random bytes, an empty file, and the fixture's O file, whose text the loop writes under a
    // .LEV name.
    const std::pair<std::string, std::string> files[] = {
        {"NOISE.LEV", std::string("\x8f\x01\xfe\x7f\x00\x9c\x33\xd0\x12\xe4", 10)},
        {"EMPTY.LEV", ""},
        {"TWOROOMS.O", text(project + "TWOROOMS.O")},
    };
    for (const auto& [name, bytes] : files) {
        const std::string path = project + (name == "TWOROOMS.O" ? "OBJECTS.LEV" : name);
        test::writeText(path, bytes);
        // Cleared each round so wasAsked only sees this file's questions.
        prompts.asked.clear();
        EXPECT_EQ(commands().openLevel(QString::fromStdString(path)), nullptr) << name;
        EXPECT_EQ(windowCount(), 0) << name;
        EXPECT_TRUE(prompts.wasAsked("Error: The level " + path + " could not be opened.",
                                     path + " is not a level file"))
            << name;
        // The refused file is left byte for byte as it was.
        EXPECT_EQ(text(path), bytes) << name;
    }
}

// A level file cut short opens with a notice; Save asks before it replaces
// the file, and No keeps it (and the changes in the window).
TEST_F(FileCommandsTest, LevelFileCutShortOpensWithANoticeAndSaveAsksFirst)
{
    const std::string whole = text(project + "TWOROOMS.LEV");
    // Cut just before "SECTOR 1": the header still declares 2 sectors but only the first remains.
    const std::string cut = whole.substr(0, whole.find("SECTOR 1"));
    test::writeText(project + "TWOROOMS.LEV", cut);
    LevelWindow* window = openFixture();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(noticeStartingWith("The level file " + project + "TWOROOMS.LEV ends early: it declares 2 sectors "
                                   "but holds only 1."));
    window->markModified();

    const std::string question = "Confirm: The level file " + project + "TWOROOMS.LEV was not read whole";
    // yes = false answers No to the Confirm question.
    prompts.yes = false;
    EXPECT_FALSE(commands().save(*window));
    EXPECT_TRUE(prompts.wasAsked(question));
    EXPECT_EQ(text(project + "TWOROOMS.LEV"), cut);
    EXPECT_FALSE(fs::exists(project + "JEDI.LVL"));
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_EQ(pane(kPaneStatusMessage), "Not saved: TWOROOMS.LEV is kept as it is.");

    // Closing with Save asks the same; No keeps the window open.
    prompts.asked.clear();
    prompts.choice = SaveChoice::Save;
    // QPointer becomes null if the window is deleted, which is how the test sees whether it
    // closed.
    QPointer<LevelWindow> kept = window;
    EXPECT_FALSE(close(window));
    ASSERT_FALSE(kept.isNull());
    EXPECT_TRUE(prompts.wasAsked(question));
    EXPECT_EQ(text(project + "TWOROOMS.LEV"), cut);

    prompts.yes = true;
    EXPECT_TRUE(commands().save(*window));
    // With Yes the cut file is kept as TWOROOMS.LEV.BAK, and the whole level, now declaring one
    // sector, replaces it.
    EXPECT_EQ(text(project + "TWOROOMS.LEV.BAK"), cut);
    EXPECT_NE(text(project + "TWOROOMS.LEV").find("NUMSECTORS 1"), std::string::npos);
    EXPECT_FALSE(window->isWindowModified());
    prompts.asked.clear();
    EXPECT_TRUE(commands().save(*window));
    EXPECT_FALSE(prompts.wasAsked("Confirm:")) << "a whole level is there now";
}

TEST_F(FileCommandsTest, OpenStartsInTheProjectsFolder)
{
    prompts.openAnswer = levelPath();
    ASSERT_TRUE(run(kFileOpen));
    EXPECT_TRUE(prompts.wasAsked("open in " + program + "Projects"));
    ASSERT_NE(active(), nullptr);
    EXPECT_EQ(active()->windowTitle(), "TWOROOMS[*]");

    // An empty answer stands for a cancelled dialog: the command still succeeds and no window is
    // added.
    prompts.openAnswer.clear(); // cancelled
    ASSERT_TRUE(run(kFileOpen));
    EXPECT_EQ(windowCount(), 1);
}

TEST_F(FileCommandsTest, ViewCommandsReachTheMapView)
{
    LevelWindow* window = openFixture();
    const Level& level = window->document().level();
    ASSERT_TRUE(run(kZoomOut));
    // Zoom Out multiplies by 0.6666667, so 8 becomes about 5.3333.
    EXPECT_FLOAT_EQ(level.zoom, 8.0f * 0.6666667f);
    ASSERT_TRUE(run(kDecreaseGrid));
    // Decrease Grid doubles the grid: 8 becomes 16.
    EXPECT_EQ(pane(kPaneGrid), "Grid: 16");
    ASSERT_TRUE(run(kNextLayer));
    EXPECT_EQ(pane(kPaneLayer), "Layer: 1");
    ASSERT_TRUE(run(kPreviousLayer));
    // Two steps down from layer 1 give -1, so layers below 0 are allowed.
    ASSERT_TRUE(run(kPreviousLayer));
    EXPECT_EQ(level.currentLayer, -1);
    EXPECT_FALSE(window->isWindowModified()) << "looking around is not an edit";
}

TEST_F(FileCommandsTest, ModifiedMarkFollowsEditsAndSaves)
{
    LevelWindow* window = openFixture();
    window->markModified();
    // The window's shown title puts * where [*] stands once the window is modified.
    EXPECT_EQ(test::shownTitle(*window), "TWOROOMS*");
    // The frame's title only follows after updateCommandStates.
    frame().updateCommandStates();
    EXPECT_EQ(test::shownTitle(frame()), "Brimwether Zotel 3.0 Alpha 3 - [TWOROOMS*]");
    ASSERT_TRUE(run(kFileSave));
    EXPECT_EQ(test::shownTitle(*window), "TWOROOMS");
    EXPECT_EQ(test::shownTitle(frame()), "Brimwether Zotel 3.0 Alpha 3 - [TWOROOMS]");
}

// choice is the answer to the close question; closes and saved are what the test expects of the
// window and of TWOROOMS.LEV.
struct CloseCase {
    SaveChoice choice;
    bool closes;
    bool saved;
};

class CloseWithChanges : public FileCommandsTest, public testing::WithParamInterface<CloseCase> {};

TEST_P(CloseWithChanges, AsksSaveDiscardOrCancel)
{
    const CloseCase& c = GetParam();
    QPointer<LevelWindow> window = openFixture();
    const std::string before = text(project + "TWOROOMS.LEV");
    // Zoom In before the change makes a save write ZOOM 12.0000 to the file, so a saved file
    // differs from the one read.
    ASSERT_TRUE(run(kZoomIn));
    window->markModified();
    prompts.choice = c.choice;
    ASSERT_TRUE(run(kFileClose));
    // Runs the deferred deletes so a closed window is actually destroyed and the QPointer goes
    // null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The close question is recorded as "confirm" followed by the level's name.
    EXPECT_TRUE(prompts.wasAsked("confirm TWOROOMS"));
    EXPECT_EQ(window.isNull(), c.closes);
    EXPECT_EQ(text(project + "TWOROOMS.LEV") != before, c.saved);
    if (c.saved) {
        EXPECT_NE(text(project + "TWOROOMS.LEV").find("#%!ZOOM 12.0000"), std::string::npos);
    }
    if (!c.closes) {
        EXPECT_TRUE(window->isWindowModified());
    }
}

// Save closes and writes, Discard closes without writing, and Cancel keeps the window and its
// changes.
INSTANTIATE_TEST_SUITE_P(Choices, CloseWithChanges,
                         testing::Values(CloseCase{SaveChoice::Save, true, true},
                                         CloseCase{SaveChoice::Discard, true, false},
                                         CloseCase{SaveChoice::Cancel, false, false}));

TEST_F(FileCommandsTest, UnchangedLevelClosesWithoutAsking)
{
    LevelWindow* window = openFixture();
    EXPECT_TRUE(close(window));
    EXPECT_TRUE(prompts.asked.empty());
}

TEST_F(FileCommandsTest, SaveThatDoesNotHappenKeepsTheWindow)
{
    // A new level whose Save As is cancelled, and a level whose LEV file
    // cannot be written: both stay open with their changes.
    ASSERT_TRUE(run(kFileNew));
    QPointer<LevelWindow> untitled = active();
    untitled->markModified();
    // Save on the untitled window goes to Save As, left unanswered here, so close returns false.
    prompts.choice = SaveChoice::Save;
    EXPECT_FALSE(close(untitled));
    EXPECT_TRUE(prompts.wasAsked("save as in "));
    ASSERT_FALSE(untitled.isNull());

    QPointer<LevelWindow> window = openFixture();
    window->markModified();
    fs::create_directory(project + "TWOROOMS.LEV.zotel-save"); // the new LEV cannot take its place
    const std::string before = text(project + "TWOROOMS.LEV");
    // The save fails, close returns false, and the old LEV stays as it was.
    EXPECT_FALSE(close(window));
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isWindowModified());
    // The error names both the level and its LEV file.
    EXPECT_TRUE(prompts.wasAsked("Error: The level TWOROOMS was not saved completely.", "TWOROOMS.LEV"));
    EXPECT_EQ(text(project + "TWOROOMS.LEV"), before);
}

TEST_F(FileCommandsTest, ExitAsksForEveryChangedLevelAndCancelStopsIt)
{
    QPointer<LevelWindow> changed = openFixture();
    ASSERT_TRUE(run(kFileNew));
    QPointer<LevelWindow> untouched = active();
    changed->markModified();

    // Cancel on the one changed level stops the whole exit, so the frame's close returns false.
    prompts.choice = SaveChoice::Cancel;
    EXPECT_FALSE(frame().close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame().isVisible());
    ASSERT_FALSE(changed.isNull());
    EXPECT_TRUE(changed->isWindowModified());

    prompts.asked.clear();
    prompts.choice = SaveChoice::Discard;
    EXPECT_TRUE(frame().close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Only the changed level is asked about; the untouched untitled one closes without a question,
    // and both windows go.
    EXPECT_EQ(prompts.asked, std::vector<std::string>{"confirm TWOROOMS"});
    EXPECT_TRUE(changed.isNull());
    EXPECT_TRUE(untouched.isNull());
}

TEST_F(FileCommandsTest, CommandLineLevelOpensInAWindow)
{
    // Destroys the running program so it can start again with the level on the command line.
    app.reset();
    ASSERT_TRUE(start({levelPath()}));
    ASSERT_NE(active(), nullptr);
    EXPECT_EQ(active()->windowTitle(), "TWOROOMS[*]");
    // A step of the start-up trace names the new level window.
    EXPECT_NE(std::find(trace.begin(), trace.end(), "level window: TWOROOMS"), trace.end());
    EXPECT_EQ(app->recentFiles().entries().front(), levelPath());
}

// A launcher that writes its working folder, BLASTER and arguments beside
// itself.
std::string writeFakeLauncher(const std::string& folder)
{
    const std::string launcher = folder + "fake-dosbox";
    // The record is written to a .part file and then moved, so a test waiting for record.txt never
    // reads it half written.
    test::writeText(launcher, "#!/bin/sh\n"
                              "out=\"$(dirname \"$0\")/record.txt\"\n"
                              "{ echo \"cwd=$(pwd)\"; echo \"BLASTER=$BLASTER\"; for a in \"$@\"; do echo \"[$a]\"; done; } "
                              ">\"$out.part\" && mv \"$out.part\" \"$out\"\n");
    // owner_all replaces the permissions, making the script readable, writable and executable by
    // its owner only.
    fs::permissions(launcher, fs::perms::owner_all);
    return launcher;
}

class GobAndTestCommand : public FileCommandsTest {
protected:
    void SetUp() override
    {
        launcher = writeFakeLauncher(root + "/");
        // The fake launcher's path takes the place of the default launcher's program, followed by
        // the rest of kDefaultLauncher after its first seven characters.
        launcherLine = "GameLauncher=" + launcher + " " + std::string(kDefaultLauncher).substr(7) + "\n";
        FileCommandsTest::SetUp();
    }

    std::string launcher;
};

TEST_F(GobAndTestCommand, SavesPacksAndStartsTheGameThroughTheLauncher)
{
    LevelWindow* window = openFixture();
    window->markModified();
    ASSERT_TRUE(run(kGobAndTest));
    EXPECT_FALSE(window->isWindowModified()) << "saved first";

    // The GOB holds these entries in exactly this order: ZOTEL30.TXT and JEDI.LVL first, then the
    // level's files.
    EXPECT_EQ(test::gobEntryNames(game + "LEVEL.GOB"),
              (std::vector<std::string>{"ZOTEL30.TXT", "JEDI.LVL", "TWOROOMS.CMP", "TWOROOMS.INF", "TWOROOMS.LEV",
                                        "TWOROOMS.O", "TWOROOMS.PAL"}));
    EXPECT_EQ(test::gobEntryText(game + "LEVEL.GOB", "TWOROOMS.LEV"), text(project + "TWOROOMS.LEV"));

    const std::string record = root + "/record.txt";
    // The launcher runs as a separate process, so the test waits up to 10 seconds for its record.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(record); }, 10000)) << "the launcher did not run";
    // This is the game folder without its trailing slash, as both the working folder and the mount
    // command see it.
    const std::string gameFolder = game.substr(0, game.size() - 1);
    const std::string config = program + "zotel-dosbox.conf";
    EXPECT_EQ(text(record), "cwd=" + gameFolder + "\n"
                            "BLASTER=A220 I5 D1 P330 T3\n"
                            "[-conf]\n[" + config + "]\n"
                            "[-c]\n[mount c \"" + gameFolder + "\"]\n"
                            "[-c]\n[c:]\n"
                            "[-c]\n[set BLASTER=A220 I5 D1 P330 T3]\n"
                            "[-c]\n[DARK.EXE -shots -uLEVEL.GOB -lTWOROOMS]\n"
                            "[-c]\n[exit]\n");
    EXPECT_EQ(text(config), dosboxConfigText(kBlasterValue, true)) << "full screen unless zotel.ini says otherwise";
    EXPECT_FALSE(prompts.wasAsked("Error"));
}

// An INF of the project that cannot be packed (larger than a GOB holds; a
// sparse file costs no disk) is replaced by the generated script, and the
// notice says so before the files left out.
TEST_F(GobAndTestCommand, InfThatCannotBePackedIsNamedInTheNotice)
{
    openFixture();
    test::writeText(project + "README", "no extension");
    // An empty INF is grown by resize_file to 2^31 bytes, 2147483648; README has no extension and
    // is left out of the GOB.
    test::writeText(project + "TWOROOMS.INF", "");
    fs::resize_file(project + "TWOROOMS.INF", std::uintmax_t{1} << 31);
    ASSERT_TRUE(run(kGobAndTest));
    // The packed INF is the generated script for TWOROOMS, in place of the project's file.
    EXPECT_EQ(test::gobEntryText(game + "LEVEL.GOB", "TWOROOMS.INF"), generatedInfText("TWOROOMS"));
    // The notice's first words name the INF file that could not be read.
    std::optional<Notice> notice = noticeStartingWith("The INF file " + project + "TWOROOMS.INF could not be read;");
    ASSERT_TRUE(notice.has_value());
    EXPECT_EQ(notice->kind, NoticeKind::Warning);
    EXPECT_NE(notice->text.find("LEVEL.GOB holds a generated INF script in its place"), std::string::npos);
    EXPECT_NE(notice->text.find("\nNot packed into LEVEL.GOB: README: has no extension"), std::string::npos)
        << notice->text;
}

// From the camera: only the packed O file starts the player there; without
// a camera, or with it outside every sector, nothing is saved or packed.
TEST_F(GobAndTestCommand, FromTheCameraMovesOnlyThePackedPlayerStart)
{
    LevelWindow* window = openFixture();
    Level& level = window->document().level();
    ASSERT_EQ(level.cameraCount(), 1u);
    level.currentCamera = 0;

    const struct {
        const char* name;
        float x;
        bool removeCameras;
        const char* warning; // none: the game starts
    } cases[] = {
        {"NoCamera", 24, true, "Warning: The level has no camera to start the game from."},
        {"OutsideEverySector", 40, false, "Warning: The camera is outside every sector: the player cannot start there."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // x = 40 lies past the level's 32 units of width, outside both sectors; in the NoCamera
        // case x is set before every camera is removed.
        level.cameraAt(0)->x = c.x;
        std::vector<EditorCamera> kept;
        // Cameras removed for the NoCamera case are kept and put back after the run, so the next
        // case has its camera again.
        if (c.removeCameras)
            while (level.cameraCount() > 0) {
                kept.push_back(*level.cameraAt(0));
                level.removeCamera(level.cameraAt(0));
            }
        window->markModified();
        prompts.asked.clear();
        ASSERT_TRUE(run(kGobAndTestFromCamera));
        // Exactly one question is asked, the case's warning, and nothing else.
        EXPECT_EQ(prompts.asked, std::vector<std::string>{c.warning});
        EXPECT_TRUE(window->isWindowModified()) << "not saved";
        EXPECT_FALSE(fs::exists(game + "LEVEL.GOB"));
        for (const EditorCamera& back : kept)
            *level.addCamera() = back;
    }

    // In COMPLETE (floor 0.00 there), looking west.
    EditorCamera& inside = *level.cameraAt(0);
    inside.x = 24.5f;
    inside.y = -5.7f;
    inside.z = 4.25f;
    inside.yaw = 270.0f;
    // The packed Y below comes from this floor, 2.00, not from the camera's -5.7.
    level.sectorAtIndex(1)->floorAltitude = 2.0f;
    prompts.asked.clear();
    ASSERT_TRUE(run(kGobAndTestFromCamera));
    EXPECT_FALSE(prompts.wasAsked("Warning"));
    EXPECT_FALSE(prompts.wasAsked("Error"));
    std::string packed = test::gobEntryText(game + "LEVEL.GOB", "TWOROOMS.O");
    // Turns tabs into spaces and collapses each run of blanks into one space, so the check does
    // not depend on the O file's column alignment; for example "X:\t 24.50" becomes "X: 24.50".
    std::string squeezed;
    for (char ch : packed)
        if (!((ch == ' ' || ch == '\t') && !squeezed.empty() && squeezed.back() == ' '))
            squeezed += ch == '\t' ? ' ' : ch;
    EXPECT_NE(squeezed.find("CLASS: SPIRIT DATA: 0 X: 24.50 Y: 2.00 Z: 4.25 PCH: 0.00 YAW: 270.00"), std::string::npos)
        << packed;
    // The project's O file is the one the save wrote, untouched by the start.
    EXPECT_EQ(test::gobEntryText(game + "LEVEL.GOB", "TWOROOMS.LEV"), text(project + "TWOROOMS.LEV"));
    // The saved O file keeps the player start at X 8.00; only the packed copy moves to 24.50.
    EXPECT_NE(text(project + "TWOROOMS.O").find("X: 8.00"), std::string::npos);
    EXPECT_EQ(text(project + "TWOROOMS.O").find("X: 24.50"), std::string::npos);
    const std::string record = root + "/record.txt";
    EXPECT_TRUE(QTest::qWaitFor([&] { return fs::exists(record); }, 10000)) << "the launcher did not run";
}

TEST_F(GobAndTestCommand, NewLevelWithoutANameDoesNothingWhenSaveAsIsCancelled)
{
    ASSERT_TRUE(run(kFileNew));
    ASSERT_TRUE(run(kGobAndTest));
    EXPECT_TRUE(prompts.wasAsked("save as in "));
    // With Save As cancelled nothing is packed and no error is shown.
    EXPECT_FALSE(fs::exists(game + "LEVEL.GOB"));
    EXPECT_FALSE(prompts.wasAsked("Error"));
}

// Open and Save As start where a level file was last chosen, also after a
// restart; before any choice, and once that folder is gone, in Projects.
TEST_F(FileCommandsTest, DialogsStartInTheFolderLastUsed)
{
    const std::string projects = program + "Projects";
    const std::string other = root + "/other";
    fs::create_directories(other);
    // The last question asked, or empty when there is none yet.
    auto lastAsked = [this] { return prompts.asked.empty() ? std::string() : prompts.asked.back(); };

    prompts.openAnswer = levelPath();
    ASSERT_TRUE(run(kFileOpen));
    EXPECT_EQ(lastAsked(), "open in " + projects);
    ASSERT_TRUE(run(kFileNew));
    prompts.saveAsAnswer = QString::fromStdString(other + "/NEWONE.LEV");
    ASSERT_TRUE(run(kFileSaveAs));
    // The fixture was opened from root/project, so Save As starts there.
    EXPECT_EQ(lastAsked(), "save as in " + root + "/project");
    prompts.openAnswer.clear();
    ASSERT_TRUE(run(kFileOpen));
    // The Save As into other set the starting folder for Open too.
    EXPECT_EQ(lastAsked(), "open in " + other);

    app.reset();
    ASSERT_TRUE(start());
    ASSERT_TRUE(run(kFileOpen));
    EXPECT_EQ(lastAsked(), "open in " + other) << "kept in the user's settings";

    fs::remove_all(other);
    ASSERT_TRUE(run(kFileOpen));
    EXPECT_EQ(lastAsked(), "open in " + projects);
}

// The level file with the information block's view lines replaced.
std::string withViewLines(std::string level, const std::vector<std::pair<std::string, std::string>>& lines)
{
    // Replaces the first occurrence of each line; a line that is not found fails an EXPECT, and
    // the rest are still applied.
    for (const auto& [from, to] : lines) {
        const std::size_t at = level.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            level.replace(at, from.size(), to);
    }
    return level;
}

// Views saved far beyond any level, or without a usable zoom, open and draw
// with the finest grid, after the grid is switched off and on and after a
// jump to the camera; Fit Level then frames the level.
TEST_F(FileCommandsTest, LevelsWithFarViewsOpenAndDraw)
{
    const std::string original = text(levelPath().toStdString());
    const std::pair<std::string, std::string> finestGrid{"#%!GRID 0 8 1", "#%!GRID 1 1 8192"};
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> lines;
    };
    const Case cases[] = {
        {"FAROFF", {finestGrid, {"#%!OFFSET 16.0000 8.0000", "#%!OFFSET 1e20 0"}}},
        {"FARNEG", {finestGrid, {"#%!OFFSET 16.0000 8.0000", "#%!OFFSET -1e400 1e38"}}},
        {"FARCAM", {finestGrid, {"#%!CAMERA 8.0000 -4.0000 8.0000", "#%!CAMERA 1e20 -4.0000 -1e20"}}},
        {"NOZOOM", {finestGrid, {"#%!ZOOM 8.0000", "#%!ZOOM nan"}, {"8.0000\r\n\r\n#%!ENDSEQ", "0\r\n\r\n#%!ENDSEQ"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = project + c.name + ".LEV";
        test::writeText(path, withViewLines(original, c.lines));
        LevelWindow* window = commands().openLevel(QString::fromStdString(path));
        ASSERT_NE(window, nullptr);
        MapView& view = window->mapView();
        Level& level = window->document().level();
        // A size of 640 x 480 gives the view an area to draw and to fit the level in.
        view.resize(640, 480);
        RecordingDevice device;
        MapRenderer renderer;
        // Paints before and after the grid is switched off and on, and after the jump to the
        // camera, so each of these paths runs with the far view.
        view.paint(renderer, device);
        ASSERT_TRUE(run(kViewGrid));
        ASSERT_TRUE(run(kViewGrid));
        view.paint(renderer, device);
        ASSERT_TRUE(view.goToCamera(0));
        view.paint(renderer, device);
        // After the jump to the camera the offset lies within plus or minus kViewLimit, even for
        // the camera at 1e20.
        EXPECT_TRUE(level.viewOffsetX >= -kViewLimit && level.viewOffsetX <= kViewLimit) << level.viewOffsetX;
        EXPECT_TRUE(level.viewOffsetZ >= -kViewLimit && level.viewOffsetZ <= kViewLimit) << level.viewOffsetZ;

        // 32 x 16 units in 608 x 448 pixels: the width decides.
        ASSERT_TRUE(run(kFitLevel));
        // 608 / 32 = 19 and 448 / 16 = 28; the smaller, 19, becomes the zoom, and the offset is
        // the level's centre, 16 by 8.
        EXPECT_FLOAT_EQ(level.zoom, 19.0f);
        EXPECT_FLOAT_EQ(level.viewOffsetX, 16.0f);
        EXPECT_FLOAT_EQ(level.viewOffsetZ, 8.0f);
        ASSERT_TRUE(close(window));
    }
}

// A level file without the information block is framed to fit its window
// once the map has a size; one with the block keeps its saved view.
TEST_F(FileCommandsTest, ALevelWithoutASavedViewIsFramedToFit)
{
    std::string bare = text(levelPath().toStdString());
    const std::size_t from = bare.find("#%!ZOTEL INFORMATION");
    const std::string end = "#%!ENDSEQ\r\n";
    const std::size_t to = bare.find(end);
    ASSERT_TRUE(from != std::string::npos && to != std::string::npos);
    // Erases everything from the information block's first line through its #%!ENDSEQ line and
    // that line's CR LF.
    bare.erase(from, to + end.size() - from);
    test::writeText(project + "BARE.LEV", bare);

    struct Case {
        QString path;
        float zoom;
        float offsetX;
    };
    // BARE is fitted to zoom 19, as in the test above, while the fixture keeps its saved zoom 8;
    // both are centred at 16 by 8.
    const Case cases[] = {{QString::fromStdString(project + "BARE.LEV"), 19.0f, 16.0f}, {levelPath(), 8.0f, 16.0f}};
    for (const Case& c : cases) {
        LevelWindow* window = commands().openLevel(c.path);
        ASSERT_NE(window, nullptr);
        // Framing to fit waits for the map's size, and this resize gives it one.
        window->mapView().resize(640, 480);
        const Level& level = window->document().level();
        EXPECT_FLOAT_EQ(level.zoom, c.zoom) << c.path.toStdString();
        EXPECT_FLOAT_EQ(level.viewOffsetX, c.offsetX) << c.path.toStdString();
        EXPECT_FLOAT_EQ(level.viewOffsetZ, 8.0f) << c.path.toStdString();
        ASSERT_TRUE(close(window));
    }
}

class GobAndTestWithoutLauncher : public FileCommandsTest {
protected:
    void SetUp() override
    {
        // A launcher path that does not exist.
        launcherLine = "GameLauncher=" + root + "/no-such-dosbox -c '{GameCommand}'\n";
        FileCommandsTest::SetUp();
    }
};

TEST_F(GobAndTestWithoutLauncher, SaysThatTheGameCouldNotStart)
{
    openFixture();
    ASSERT_TRUE(run(kGobAndTest));
    // The GOB is still built before the launch fails.
    EXPECT_TRUE(fs::exists(game + "LEVEL.GOB"));
    EXPECT_EQ(pane(kPaneStatusMessage), "The game could not be started.");
    QLabel* message = frame().statusPane(kPaneStatusMessage);
    // The status pane is at least as wide as its text needs.
    EXPECT_GE(message->width(), message->sizeHint().width()) << "the whole message shows";
    EXPECT_TRUE(noticeStartingWith("Could not start " + root + "/no-such-dosbox"));
}

// DOSBox missing from the search path: the notice names the package that
// holds it and the setting that chooses another launcher.
TEST(GameStarterTest, AMissingDosboxNamesItsPackage)
{
    const QByteArray path = qgetenv("PATH");
    // PATH points at a folder that does not exist, so the bare program name cannot be found; it is
    // restored right after the start.
    qputenv("PATH", "/no/such/folder");
    LaunchCommand command;
    command.program = "dosbox";
    command.workingFolder = "/";
    ProcessGameStarter starter;
    std::string error;
    EXPECT_FALSE(starter.start(command, error));
    qputenv("PATH", path);
    EXPECT_NE(error.find("DOSBox, which runs the game, is not installed: install the package dosbox"),
              std::string::npos)
        << error;
    EXPECT_NE(error.find("zotel.ini, [Paths] GameLauncher; another launcher can be chosen there."),
              std::string::npos)
        << error;
}

// A launcher that cannot start says which setting names it.
TEST(GameStarterTest, ALauncherThatCannotStartNamesItsSetting)
{
    LaunchCommand command;
    // An absolute path that does not exist, so the search path plays no part.
    command.program = "/no/such/folder/dosbox";
    command.workingFolder = "/";
    ProcessGameStarter starter;
    std::string error;
    ASSERT_FALSE(starter.start(command, error));
    EXPECT_EQ(error.rfind("Could not start /no/such/folder/dosbox", 0), 0u) << error;
    EXPECT_NE(error.find("zotel.ini, [Paths] GameLauncher"), std::string::npos) << error;
}

TEST_F(FileCommandsTest, GobAndTestWithoutTheGameSaysWhy)
{
    // Without DARK.EXE in the game folder, Gob & Test stops with an error and builds no GOB.
    fs::remove(game + "DARK.EXE");
    openFixture();
    ASSERT_TRUE(run(kGobAndTest));
    EXPECT_TRUE(prompts.wasAsked("Error: Gob & Test could not start the level.", "DARK.EXE"));
    EXPECT_FALSE(fs::exists(game + "LEVEL.GOB"));
}

} // namespace
} // namespace zotel
