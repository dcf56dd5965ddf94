// The INF editor of a level window (offscreen): the I key opens one editor
// per window on the project's INF file, a save makes the level read its INF
// model again, the map's edits and the window's closing never leave the
// editor looking at a sector that is gone, and closing asks about the
// editor's changes first.

#include "InfEditorTestSupport.h"
#include "LevelTestSupport.h"

#include "infeditor/InfMargin.h"
#include "infeditor/qt/InfTextView.h"
#include "levellib/InfScript.h"
#include "levellib/Level.h"
#include "mapeditor/MapInput.h"
#include "shell/app/FileCommands.h"
#include "shell/document/LevelDocument.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>

namespace zotel {
namespace {

using test::AppFixture;
using test::fileText;
using test::writeText;

// SetUp points DFPath at a made-up game folder before start(), so the program starts with a game
// path set.
class InfEditorLink : public testing::Test, protected AppFixture {
protected:
    void SetUp() override
    {
        test::makeGameFolder(game);
        writeSettings("[Paths]\nDFPath=" + game + "\n");
        ASSERT_TRUE(start());
    }

    // Presses I in the window's map and returns the editor it opened.
    InfEditorWindow* pressI(LevelWindow& window)
    {
        // The key is passed straight to the map view's input, so no window needs focus offscreen.
        window.mapView().keyPress(KeyInput{keyOf('I')});
        InfEditorWindow* editor = window.infEditor();
        // Every question the editor asks is answered and recorded by infPrompts.
        if (editor != nullptr)
            editor->setPrompts(&infPrompts);
        return editor;
    }

    test::ScriptedInfPrompts infPrompts;
};

// Written with CRLF endings and a count of 1 that matches its one item, so saving it needs no
// header repair.
const char* const kElevatorInf = "INF 1.0\r\nLEVELNAME TWOROOMS\r\nitems 1\r\n"
                                 "item: sector name: start\r\n  seq\r\n    class: elevator move_floor\r\n  seqend\r\n";

TEST_F(InfEditorLink, IOpensOneEditorOnTheProjectsInfAndASaveRelinksTheMap)
{
    const std::string infPath = project + "TwoRooms.inf";
    writeText(infPath, "INF 1.0\nLEVELNAME TWOROOMS\nitems 0\n");
    LevelWindow* window = commands().openLevel(levelPath());
    ASSERT_NE(window, nullptr);
    InfEditorWindow* editor = pressI(*window);
    ASSERT_NE(editor, nullptr);
    // The file is named TwoRooms.inf, yet the TWOROOMS level still finds it.
    EXPECT_EQ(editor->path(), infPath) << "found ignoring case";
    EXPECT_EQ(editor->windowTitle().toStdString(), "INF Editor - [TWOROOMS]");
    EXPECT_EQ(editor->editor().text().line(2), "items 0");
    EXPECT_EQ(pressI(*window), editor) << "a second I brings the same editor forward";
    EXPECT_EQ(window->findChildren<InfEditorWindow*>().size(), 1);

    Level& level = window->document().level();
    level.linkInf();
    ASSERT_EQ(level.sectorAtIndex(0)->infItem, nullptr);
    // Column 7 is the end of "items 0", so the insertion follows that line.
    editor->editor().placeCaret({2, 7}, false);
    editor->editor().insertText("\nitem: sector name: start\n  seq\n    class: elevator move_floor\n  seqend");
    ASSERT_TRUE(editor->save());
    // The header still said 0 items against the one item now present, so the save asked to repair
    // it.
    EXPECT_EQ(infPrompts.asked, std::vector<std::string>{"repair header"}) << "the count was 0";
    // The saved header has a blank line after each line, and its level name matches the file's
    // stem TwoRooms.
    EXPECT_EQ(fileText(infPath), "INF 1.0\r\n\r\nLEVELNAME TwoRooms\r\n\r\nitems 1\r\n\r\n"
                                 "item: sector name: start\r\n  seq\r\n    class: elevator move_floor\r\n"
                                 "  seqend\r\n");
    EXPECT_EQ(fileText(infPath + ".BAK"), "INF 1.0\nLEVELNAME TWOROOMS\nitems 0\n");
    EXPECT_EQ(window->document().inf().itemCount(), 1u);
    level.linkInf();
    // After the save, a fresh link finds the new item on sector 0.
    ASSERT_NE(level.sectorAtIndex(0)->infItem, nullptr) << "the map colours START as an elevator";
    EXPECT_FALSE(window->isWindowModified()) << "the INF file is no part of the level's changes";
}

TEST_F(InfEditorLink, DeletingTheSectorOrClosingTheWindowUnderTheEditorIsSafe)
{
    writeText(project + "TWOROOMS.INF", kElevatorInf);
    LevelWindow* window = commands().openLevel(levelPath());
    ASSERT_NE(window, nullptr);
    QPointer<InfEditorWindow> editor = pressI(*window);
    ASSERT_NE(editor, nullptr);
    const Level& level = window->document().level();
    EXPECT_EQ(marginText(editor->editor().text(), 5, &level).rfind("F: ", 0), 0u);
    // Grabbing paints the view once while the sector still exists.
    editor->view()->viewport()->grab();

    ASSERT_EQ(level.editMode, EditMode::Sector);
    ASSERT_EQ(level.currentSector, 0);
    // In Sector mode with sector 0 current, Delete removes START.
    window->mapView().keyPress(KeyInput{Key::Delete});
    ASSERT_EQ(level.sectorByName("START"), nullptr);
    editor->view()->viewport()->grab(); // paints the margin of a sector that is gone
    EXPECT_EQ(marginText(editor->editor().text(), 5, &level), "");

    prompts.choice = SaveChoice::Discard;
    // Discard answers the level's own question; the QPointer turns null once the editor is
    // destroyed.
    EXPECT_TRUE(close(window));
    EXPECT_TRUE(editor.isNull()) << "the editor went with its window";
}

TEST_F(InfEditorLink, ClosingTheWindowOrTheProgramAsksAboutTheEditorsChangesFirst)
{
    writeText(project + "TWOROOMS.INF", kElevatorInf);
    LevelWindow* window = commands().openLevel(levelPath());
    ASSERT_NE(window, nullptr);
    QPointer<InfEditorWindow> editor = pressI(*window);
    ASSERT_NE(editor, nullptr);
    // One typed character marks the editor as modified.
    editor->editor().type('x');

    infPrompts.closeChoice = InfEditorPrompts::Choice::Cancel;
    EXPECT_FALSE(close(window));
    EXPECT_FALSE(frame().close()) << "the program stays";
    // Cancel stops both the window close and the program close. Each asks once, and the window and
    // editor stay.
    EXPECT_EQ(infPrompts.asked, (std::vector<std::string>{"save changes", "save changes"}));
    ASSERT_FALSE(editor.isNull());
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(windowCount(), 1);

    infPrompts.closeChoice = InfEditorPrompts::Choice::No;
    // No closes without saving, so the INF file keeps its original text.
    EXPECT_TRUE(close(window));
    EXPECT_TRUE(editor.isNull());
    EXPECT_EQ(fileText(project + "TWOROOMS.INF"), kElevatorInf);
}

TEST_F(InfEditorLink, AnEditorOfANewLevelSavesTheLevelUnderTheChosenName)
{
    LevelWindow* window = commands().newLevel();
    ASSERT_NE(window, nullptr);
    InfEditorWindow* editor = pressI(*window);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->path().empty());
    // A new level has no INF path yet, and its header names it UNTITLED.
    EXPECT_EQ(editor->editor().text().line(2), "LEVELNAME UNTITLED");

    infPrompts.savePathAnswer = QString::fromStdString(project + "toolongname.inf");
    // The 11-letter name is refused with an error, and neither that name nor a bare .INF is
    // written.
    EXPECT_FALSE(editor->save());
    ASSERT_FALSE(infPrompts.asked.empty());
    EXPECT_EQ(infPrompts.asked.back().rfind("error: The INF file was not saved.", 0), 0u) << infPrompts.asked.back();
    EXPECT_FALSE(std::filesystem::exists(project + "TOOLONGNAME.INF"));
    EXPECT_FALSE(std::filesystem::exists(project + ".INF"));

    infPrompts.savePathAnswer = QString::fromStdString(project + "newlev.inf");
    ASSERT_TRUE(editor->save());
    // The chosen name comes back upper-cased, and the level itself is saved under it as
    // NEWLEV.LEV.
    EXPECT_EQ(editor->path(), project + "NEWLEV.INF");
    EXPECT_EQ(editor->windowTitle().toStdString(), "INF Editor - [NEWLEV]");
    EXPECT_TRUE(std::filesystem::exists(project + "NEWLEV.LEV"));
    EXPECT_EQ(fileText(project + "NEWLEV.INF").rfind("INF 1.0\r\n\r\nLEVELNAME NEWLEV\r\n", 0), 0u)
        << "the header follows the new name";
    EXPECT_EQ(window->document().inf().itemCount(), 1u);
}

} // namespace
} // namespace zotel
