// The demo plug-in in the program under Xvfb: installed in the program's
// Plugins folder, listed in the Plugins menu of a real level window, run
// with a name typed into its dialog, and taken back with Ctrl+Z.

#include "LevelTestSupport.h"

#include "levellib/Level.h"
#include "mapeditor/UndoHistory.h"
#include "mapeditor/qt/MapViewWindow.h"
#include "panels/PanelFields.h"
#include "panels/qt/PropertyPanels.h"
#include "panels/qt/ValidatingLineEdit.h"
#include "render/RenderFramework.h"
#include "shell/app/CommandIds.h"
#include "shell/app/PanelCommands.h"
#include "shell/document/LevelDocument.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <filesystem>

namespace zotel {
namespace {

// Fixture shared by the tests below: it puts the plug-in file in the program's Plugins folder,
// starts the program on the test level with an OpenGL rendering host, and keeps the active level
// window.
class PluginDisplay : public testing::Test, protected test::AppFixture {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(program + "Plugins");
        // With default options std::filesystem::copy_file throws if Seeksec.zop already exists, so
        // this step fails when the Plugins folder already holds the file.
        std::filesystem::copy_file(ZOTEL_SEEKSEC, program + "Plugins/Seeksec.zop");
        // The host is made before start() because start() receives a pointer to it.
        host = makeOpenGlFrameworkHost();
        // A fatal assertion in SetUp makes GoogleTest skip the test body, so the body may assume a
        // shown frame and a non-null window.
        ASSERT_TRUE(start({levelPath()}, host.get()));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame()));
        window = active();
        ASSERT_NE(window, nullptr);
    }

    void TearDown() override
    {
        // The program is shut down while the host it was started with still exists; only then is
        // the host released.
        app->exitProgram();
        host.reset();
    }

    // The Plugins menu of the frame, prepared as when it opens.
    QMenu* pluginsMenu()
    {
        for (QAction* item : frame().menuBar()->actions()) {
            if (item->menu() != nullptr && item->text() == QStringLiteral("P&lugins")) {
                // Emitting aboutToShow by hand does what opening the menu would do, so items the
                // menu fills at that moment are present before they are read.
                emit item->menu()->aboutToShow();
                // The match needs the exact text, including the & of the mnemonic; with no such
                // menu the loop ends and the caller gets nullptr.
                return item->menu();
            }
        }
        return nullptr;
    }

    // Chooses the menu item; `answer` works the dialog the plug-in shows.
    void choose(QAction* item, const std::function<void(QDialog&)>& answer)
    {
        bool answered = false;
        // trigger() does not return until the plug-in's modal dialog closes, so this zero-delay
        // timer runs inside the dialog's own event loop; it waits up to 5 s for the modal widget
        // and then lets `answer` close it.
        QTimer::singleShot(0, [&] {
            // A failed ASSERT here returns from the lambda only, leaving `answered` false so the
            // check after trigger() reports the failure.
            ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 5000));
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Find Sector by Name"));
            answer(*dialog);
            answered = true;
        });
        item->trigger();
        // `answered` is true only if the dialog appeared with the expected title and `answer` ran
        // to its end.
        EXPECT_TRUE(answered);
    }

    static QPushButton* button(QDialog& dialog, const QString& text)
    {
        // Returns the first push button whose text matches exactly, or nullptr if none does.
        for (QPushButton* found : dialog.findChildren<QPushButton*>()) {
            if (found->text() == text)
                return found;
        }
        return nullptr;
    }

    std::unique_ptr<RenderFrameworkHost> host;
    LevelWindow* window = nullptr;
};

TEST_F(PluginDisplay, SeeksecFindsTheSectorAndCtrlZTakesTheRunBack)
{
    QMenu* menu = pluginsMenu();
    ASSERT_NE(menu, nullptr);
    // Exactly one item is expected, so the copied plug-in is the only one loaded.
    ASSERT_EQ(menu->actions().size(), 1);
    QAction* seeksec = menu->actions().front();
    EXPECT_EQ(seeksec->text(), QStringLiteral("Demo - Find Sector by Name"));
    // Command states are refreshed before isEnabled() is read, so the check sees the current
    // state.
    frame().updateCommandStates();
    EXPECT_TRUE(seeksec->isEnabled());

    Level& level = window->document().level();
    // Sector 0 is made current so that finding sector 1 shows up as a change.
    level.currentSector = 0;
    ASSERT_FALSE(window->isWindowModified());
    QSignalSpy refreshed(window, &LevelWindow::panelsRefreshRequested);

    // Cancel leaves the level alone.
    choose(seeksec, [](QDialog& dialog) {
        // Cancel is clicked after text is typed, so it is the button and not an empty field that
        // must leave the level unchanged.
        QTest::keyClicks(dialog.findChild<QLineEdit*>(), QStringLiteral("complete"));
        button(dialog, QStringLiteral("Cancel"))->click();
    });
    EXPECT_EQ(level.currentSector, 0);
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_FALSE(window->history().canUndo());

    // The name is compared ignoring case; OK makes the sector current.
    choose(seeksec, [](QDialog& dialog) {
        // The lowercase "complete" finds the sector named "COMPLETE", and that shows the name is
        // compared without regard to case.
        QTest::keyClicks(dialog.findChild<QLineEdit*>(), QStringLiteral("complete"));
        button(dialog, QStringLiteral("OK"))->click();
    });
    EXPECT_EQ(level.currentSector, 1);
    EXPECT_EQ(level.sectorAtIndex(1)->name(), "COMPLETE");
    EXPECT_TRUE(window->isWindowModified());
    ASSERT_FALSE(refreshed.isEmpty());
    // The last emission's first argument must be kAllPanels, which means every panel was asked to
    // refresh.
    EXPECT_EQ(refreshed.last().front().toUInt(), kAllPanels);
    EXPECT_EQ(app->panelCommands()->panels().editField(PanelField::SectorName)->text(), QStringLiteral("COMPLETE"))
        << "the sector panel shows the sector found";
    frame().updateCommandStates();
    QAction* undo = frame().actionsFor(command::kUndo).front();
    // The undo item's text has the plug-in's menu name, then a tab and the shortcut.
    EXPECT_EQ(undo->text(), QStringLiteral("&Undo Demo - Find Sector by Name\tCtrl+Z"));

    MapViewWindow* map = window->mapWindow();
    ASSERT_NE(map, nullptr);
    // The frame is activated first and then the map window, so the Ctrl+Z key event goes to the
    // map window that has the keys.
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    map->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(map));
    QTest::keyClick(map, Qt::Key_Z, Qt::ControlModifier);
    // One undo returns the window to unmodified with nothing left to undo, so the whole plug-in
    // run was one history step.
    EXPECT_FALSE(window->isWindowModified()) << "back where it was opened";
    EXPECT_FALSE(window->history().canUndo());
}

} // namespace
} // namespace zotel
