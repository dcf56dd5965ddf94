/*
 * Tests the editor's main frame window through Qt widgets and gtest. The checks cover which menu
 * set sits on the bar (128 with no level window, 129 with one), what each menu, tool-bar button
 * and accelerator holds, and how the status panes fill, size and clear. They also cover how
 * commands reach the active level window through the CommandRouter, and how docks, notices and the
 * texture preview tip behave. Each test gets a fresh fixture whose clock is a member it moves by
 * hand. Tests that need real key input or timers first show and activate the frame and wait
 * through QTest.
 */
#include "AppTestSupport.h"

#include "gamedata/BmTexture.h"
#include "shell/app/AboutBox.h"
#include "shell/app/CommandIds.h"
#include "shell/app/CommandRouter.h"
#include "shell/app/MainFrame.h"
#include "widgets/NoticePresenter.h"
#include "shell/app/RecentFileList.h"
#include "widgets/TipWindows.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDockWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace zotel {
namespace {

using test::FakeLevelWindow;

// A menu written out as "command text" items, "-" for a separator.
struct PopupText {
    // Compared with QMenu::title, ampersand included.
    const char* title;
    // Each entry has the form itemsOf produces: the action's data as an integer, a space, then its
    // text. A separator is "-".
    std::vector<const char*> items;
};

// Menu set 128 is on the bar while no level window is open. The "MRU" item marks the place the
// File popup fills with recent files, or drops along with one separator when the list is empty.
const std::vector<PopupText> kExpectedMenu128 = {
    {"&File", {"57600 &New\tCtrl+N", "57601 Open...", "-", "32804 Se&ttings...", "-", "57616 MRU", "-", "57665 E&xit"}},
    {"&View", {"59392 &Toolbar", "59393 &Status Bar"}},
    {"&Help", {"32805 &Help...", "-", "57664 &About Brimwether Zotel 3.0..."}},
};

// Menu set 129 is used while a level window is active. A doubled "&&" is Qt's way to show one
// literal ampersand in menu text. The Plugins entry "PL" and the File entry "MRU" are placeholders
// that the popups rework when they are about to show.
const std::vector<PopupText> kExpectedMenu129 = {
    {"&File",
     {"57600 &New\tCtrl+N", "57601 &Open...", "57602 &Close", "-", "57603 &Save", "32785 Save &As...", "-",
      "32773 &Gob && Test...", "32860 Gob && Test from &Camera", "-", "32804 Se&ttings...", "-", "57616 MRU", "-", "57665 E&xit"}},
    {"&Edit",
     {"57643 &Undo\tCtrl+Z", "57644 &Redo\tCtrl+Y", "32815 &Set Undo Point", "-", "57635 Cu&t\tCtrl+X", "57634 &Copy\tCtrl+C",
      "57637 &Paste\tCtrl+V"}},
    {"&View",
     {"59392 &Toolbar", "59393 &Status Bar", "32777 &Properties Editor", "32783 Te&xture Selector", "-",
      "32786 Zoom &In\t+ .", "32787 Zoom &Out\t- ,", "32840 &Fit Level\tHome", "-", "32842 &Enlarged Preview\tF11",
      "-", "32788 View &Grid\tAlt+G", "32789 I&ncrease Grid Density\tG", "32790 &Decrease Grid Density\tShift+G", "-", "32799 &All Layers",
      "32800 Current Layer with S&hadows", "32801 &Current Layer Only", "-", "32811 Switch to N&ext Layer\tPgUp",
      "32812 Switch to P&revious Layer\tPgDn"}},
    {"&Project", {"32819 &Global Properties...", "32841 &Check Level"}},
    {"&Mode", {"32774 &Sector\tS", "32775 &Wall\tW L", "32776 &Vertex\tV", "32781 &Object\tO", "32814 Camera\tR", "-",
               "32843 &Draw Sector\tD"}},
    {"P&lugins", {"32820 PL"}},
    {"&Window", {"57650 &Cascade", "57651 &Tile", "57649 &Arrange Icons"}},
    {"&Help", {"32805 &Help...", "-", "57664 &About Brimwether Zotel 3.0..."}},
};

// Flattens a popup into comparable strings. The command id comes from QAction::data, so an action
// without integer data shows as 0, since QVariant::toInt gives 0 for an empty variant.
std::vector<std::string> itemsOf(const QMenu* popup)
{
    std::vector<std::string> items;
    for (const QAction* action : popup->actions()) {
        if (action->isSeparator())
            items.emplace_back("-");
        else
            items.push_back(std::to_string(action->data().toInt()) + " " + action->text().toStdString());
    }
    return items;
}

// Reads the top-level titles, which reflect whichever menu set the frame has installed at the
// moment.
std::vector<std::string> titlesOf(const QMenuBar* bar)
{
    std::vector<std::string> titles;
    for (const QAction* action : bar->actions())
        titles.push_back(action->text().toStdString());
    return titles;
}

// Each test gets a new router, recent-file list and frame, so handlers added by one test never
// leak into another.
class MainFrameTest : public testing::Test {
protected:
    // Members are built in declaration order, so now, router and recent exist before frame takes
    // them. The lambda reads now on each call, so a test moves the frame's clock just by adding to
    // now. As the selector test shows, the third argument decides selectorPanelWidth.
    MainFrameTest() : frame(router, recent, 1920, [this] { return now; }) {}

    // Opens a fake level the way the frame would see a real one. It then calls updateCommandStates
    // itself, so callers can check menus, panes and title at once instead of waiting for the idle
    // timer.
    FakeLevelWindow* openLevel(const QString& title)
    {
        auto* window = new FakeLevelWindow(title);
        // The MDI area becomes the window's parent, so tests never delete it; closing it is
        // enough.
        frame.mdiArea()->addSubWindow(window);
        window->show();
        frame.mdiArea()->setActiveSubWindow(window);
        frame.updateCommandStates();
        return window;
    }

    // One command can own several actions, such as an item in each menu set plus a tool-bar
    // button. This returns the one inside a popup of the given menu set, or nullptr when that set
    // lacks it.
    QAction* menuItem(int menu, int command)
    {
        for (QAction* action : frame.actionsFor(command)) {
            for (QMenu* popup : frame.popups(menu)) {
                if (popup->actions().contains(action))
                    return action;
            }
        }
        return nullptr;
    }

    // Matches the exact title with its ampersand, for example "&File", and returns nullptr if no
    // popup of that set has it.
    QMenu* popup(int menu, const char* title)
    {
        for (QMenu* p : frame.popups(menu)) {
            if (p->title() == QLatin1String(title))
                return p;
        }
        return nullptr;
    }

    // Fake time, read by the frame through the clock lambda. A status message set at 100000 is
    // still shown at 104000 and gone at 104001.
    std::int64_t now = 100000;
    CommandRouter router;
    RecentFileList recent;
    CMainFrame frame;
};

TEST_F(MainFrameTest, MenusHoldEveryItemWithItsCommandAndText)
{
    // Each pair copies its expected vector; both menu sets are checked the same way.
    for (const auto& [menu, expected] : {std::pair{128, kExpectedMenu128}, std::pair{129, kExpectedMenu129}}) {
        const std::vector<QMenu*>& popups = frame.popups(menu);
        // Stops the test before popups[i] could index past the end when the counts differ.
        ASSERT_EQ(popups.size(), expected.size()) << "menu " << menu;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(popups[i]->title().toStdString(), expected[i].title) << "menu " << menu;
            std::vector<std::string> want(expected[i].items.begin(), expected[i].items.end());
            EXPECT_EQ(itemsOf(popups[i]), want) << "menu " << menu << " " << expected[i].title;
        }
    }
    // Beyond the text, mode items must be checkable and carry the status tip shown in the status
    // bar.
    QAction* sector = menuItem(129, command::kModeSector);
    ASSERT_NE(sector, nullptr);
    EXPECT_TRUE(sector->isCheckable());
    EXPECT_EQ(sector->statusTip(), "Switch to sector editing mode.");
}

TEST_F(MainFrameTest, WithoutALevelWindowTheBarShowsMenu128AndEmptyPanes)
{
    // With no MDI child the frame stays on the small set 128.
    EXPECT_EQ(frame.currentMenu(), 128);
    EXPECT_EQ(titlesOf(frame.menuBar()), (std::vector<std::string>{"&File", "&View", "&Help"}));
    EXPECT_EQ(frame.statusPane(0)->text(), "Ready");
    // These pane ids are listed in the left-to-right order the next test checks. With no level
    // they must exist, be empty and be disabled.
    for (int pane : {132, 131, 103, 104, 101, 102}) {
        ASSERT_NE(frame.statusPane(pane), nullptr) << pane;
        EXPECT_TRUE(frame.statusPane(pane)->text().isEmpty()) << pane;
        EXPECT_FALSE(frame.statusPane(pane)->isEnabled()) << pane;
    }
    EXPECT_EQ(frame.windowTitle(), "Brimwether Zotel 3.0 Alpha 3");
}

// Each pane is at least as wide as its table says, and wide enough for its
// longest usual text in the desktop's font.
TEST_F(MainFrameTest, StatusPanesHaveTheirWidthsInOrder)
{
    // Pairs of pane id and minimum width, in the order the panes must appear from left to right.
    const std::pair<int, int> expected[] = {{132, 100}, {131, 110}, {103, 55}, {104, 55}, {101, 65}, {102, 50}};
    // Starting below 0 lets the first pane pass even at x = 0; each later pane must lie strictly
    // right of the one before.
    int previousX = -1;
    frame.resize(1200, 800);
    // Only a shown window has laid-out geometry; before that, widths and positions are not final.
    frame.show();
    for (const auto& [id, width] : expected) {
        QLabel* pane = frame.statusPane(id);
        EXPECT_GE(pane->width(), width) << id;
        EXPECT_GT(pane->x(), previousX) << id;
        previousX = pane->x();
    }
    QLabel* stitching = frame.statusPane(131);
    // contentsRect leaves out the label's frame and margins, so this checks that the longest
    // stitching text really fits inside.
    EXPECT_GE(stitching->contentsRect().width(), stitching->fontMetrics().horizontalAdvance("Stitching Mode: Ceiling"));
}

// A pane grows to show the whole of a longer text (a long status message,
// a point far out on the map, a layer far from 0) and goes back to its
// width once its text is short again.
TEST_F(MainFrameTest, StatusPanesGrowToShowTheirWholeText)
{
    // A wide window leaves room for the panes to grow.
    frame.resize(1600, 800);
    frame.show();
    FakeLevelWindow* level = openLevel(QStringLiteral("SECBASE"));
    // Widths with the level's usual short texts, kept to compare after the long texts are gone.
    std::map<int, int> widths;
    for (int id : {132, 131, 103, 104, 101, 102})
        widths[id] = frame.statusPane(id)->width();

    // The fake window feeds panes 131, 103, 104, 101 and 102 in this order, as the menu-129 test
    // shows with the default texts.
    level->texts = {"Stitching Mode: Ceiling", "X: -10327680.00", "Z: 10327680.00", "Grid: 1/8192",
                    "Layer: -2147483648"};
    frame.setStatusMessage("Could not start /usr/local/games/dosbox: No such file or directory. Gob & Test starts "
                           "the game through the launcher in zotel.ini.");
    // Texts reach the panes only at an update, so one is forced here.
    frame.updateCommandStates();
    for (int id : {132, 131, 103, 104, 101, 102}) {
        QLabel* pane = frame.statusPane(id);
        ASSERT_FALSE(pane->text().isEmpty()) << id;
        // A width at least the size hint means the whole text shows, not a clipped part.
        EXPECT_GE(pane->width(), pane->sizeHint().width()) << id << " " << pane->text().toStdString();
    }
    EXPECT_GT(frame.statusPane(132)->width(), widths[132]);
    EXPECT_GT(frame.statusPane(102)->width(), widths[102]);

    // The fake window's usual texts, the same ones the menu-129 test expects.
    level->texts = {"Stitching Mode: None", "X: 1.50", "Z: -2.25", "Grid: 8", "Layer: 0"};
    now += 4001; // the message goes
    frame.updateCommandStates();
    // Each pane must shrink back exactly to its recorded width, not stay at its grown size.
    for (int id : {132, 131, 103, 104, 101, 102})
        EXPECT_EQ(frame.statusPane(id)->width(), widths[id]) << id;
}

TEST_F(MainFrameTest, ALevelWindowSwitchesToMenu129AndFillsThePanes)
{
    FakeLevelWindow* level = openLevel(QStringLiteral("SECBASE"));
    // Opening a level window switches the bar to the full set.
    EXPECT_EQ(frame.currentMenu(), 129);
    EXPECT_EQ(titlesOf(frame.menuBar()), (std::vector<std::string>{"&File", "&Edit", "&View", "&Project", "&Mode",
                                                                     "P&lugins", "&Window", "&Help"}));
    EXPECT_EQ(frame.statusPane(131)->text(), "Stitching Mode: None");
    EXPECT_EQ(frame.statusPane(103)->text(), "X: 1.50");
    EXPECT_EQ(frame.statusPane(104)->text(), "Z: -2.25");
    EXPECT_EQ(frame.statusPane(101)->text(), "Grid: 8");
    EXPECT_EQ(frame.statusPane(102)->text(), "Layer: 0");
    EXPECT_TRUE(frame.statusPane(102)->isEnabled());
    // The active level's title is appended in brackets after the program title.
    EXPECT_EQ(frame.windowTitle(), "Brimwether Zotel 3.0 Alpha 3 - [SECBASE]");

    level->close();
    // Closing is noticed only at the next update, which also switches back to 128 and empties the
    // panes.
    frame.updateCommandStates();
    EXPECT_EQ(frame.currentMenu(), 128);
    EXPECT_TRUE(frame.statusPane(102)->text().isEmpty());
}

// Boundary check: at exactly 4000 ms the message stays, and at 4001 it is cleared. So a message is
// cleared only once strictly more than 4000 ms have passed.
TEST_F(MainFrameTest, StatusMessageClearsAtTheFirstUpdateAfter4000Milliseconds)
{
    openLevel(QStringLiteral("SECBASE"));
    frame.setStatusMessage("Adjoined 2 walls.");
    EXPECT_EQ(frame.statusPane(132)->text(), "Adjoined 2 walls.");
    now += 4000;
    frame.updateCommandStates();
    EXPECT_EQ(frame.statusPane(132)->text(), "Adjoined 2 walls.");
    now += 1;
    frame.updateCommandStates();
    EXPECT_EQ(frame.statusPane(132)->text(), "");
}

TEST_F(MainFrameTest, TheIdleTimerRefreshesThePanes)
{
    openLevel(QStringLiteral("SECBASE"));
    frame.setStatusMessage("Adjoined 2 walls.");
    // The clock is past the limit, but nothing has updated yet.
    now += 4001;
    // Without a call to updateCommandStates the old text stays until the frame's own timer runs.
    EXPECT_EQ(frame.statusPane(132)->text(), "Adjoined 2 walls.");
    // The timer fires every 250 ms; a little more than one period is enough.
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame.statusPane(132)->text().isEmpty(); }, 2000));
}

TEST_F(MainFrameTest, CommandsWithoutHandlerAreDisabled)
{
    openLevel(QStringLiteral("SECBASE"));
    // These commands have no handler in the router, so their items must come out disabled.
    for (int command : {command::kCut, command::kTextureSelector, command::kHelp}) {
        QAction* item = menuItem(129, command);
        ASSERT_NE(item, nullptr) << command;
        EXPECT_FALSE(item->isEnabled()) << command;
    }
    // These have handlers once a level is open, from the frame or the level window.
    for (int command : {command::kModeWall, command::kViewGrid, command::kZoomIn, command::kAbout}) {
        EXPECT_TRUE(menuItem(129, command)->isEnabled()) << command;
    }
}

TEST_F(MainFrameTest, ModeGridAndLayerCommandsWorkOnTheActiveLevel)
{
    FakeLevelWindow* level = openLevel(QStringLiteral("SECBASE"));
    // Triggering the menu item goes through the router to the active level window.
    menuItem(129, command::kModeWall)->trigger();
    EXPECT_EQ(level->level().editMode, EditMode::Wall);
    // Checks follow the level's state, so the two mode items act as one exclusive group.
    EXPECT_TRUE(menuItem(129, command::kModeWall)->isChecked());
    EXPECT_FALSE(menuItem(129, command::kModeSector)->isChecked());

    menuItem(129, command::kViewGrid)->trigger();
    EXPECT_TRUE(level->level().gridVisible);
    EXPECT_TRUE(menuItem(129, command::kViewGrid)->isChecked());

    menuItem(129, command::kCurrentLayerOnly)->trigger();
    // The test expects Current Layer Only to be stored as display mode 3 in the level.
    EXPECT_EQ(level->level().layerDisplayMode, 3);
    EXPECT_TRUE(menuItem(129, command::kCurrentLayerOnly)->isChecked());
    EXPECT_FALSE(menuItem(129, command::kLayerWithShadows)->isChecked());
    // Three state-changing commands so far, and one repaint counted for each.
    EXPECT_EQ(level->repaints, 3);

    menuItem(129, command::kZoomIn)->trigger();
    menuItem(129, command::kFitLevel)->trigger();
    // Zoom and fit are not applied by the frame; they are passed to the level window in the order
    // they were triggered.
    EXPECT_EQ(level->viewCommands, (std::vector<int>{command::kZoomIn, command::kFitLevel}));
}

TEST_F(MainFrameTest, ThePanelOfTheModeShowsWhileThePropertiesEditorIsOn)
{
    frame.show();
    // The property dock of a mode is hidden while no level window is open.
    EXPECT_TRUE(frame.propertyDock(EditMode::Sector)->isHidden()) << "no level window";
    FakeLevelWindow* level = openLevel(QStringLiteral("SECBASE"));
    EXPECT_FALSE(frame.propertyDock(EditMode::Sector)->isHidden());
    // Each property dock sits in the left dock area.
    EXPECT_EQ(frame.dockWidgetArea(frame.propertyDock(EditMode::Sector)), Qt::LeftDockWidgetArea);

    // Runs the command straight through the router, as a key or button would, without touching any
    // menu.
    router.execute(command::kModeCamera);
    EXPECT_TRUE(frame.propertyDock(EditMode::Sector)->isHidden());
    // Camera mode's dock also needs a current camera in the level, so it stays hidden here.
    EXPECT_TRUE(frame.propertyDock(EditMode::Camera)->isHidden()) << "no current camera";
    level->hasCamera = true;
    // The change of hasCamera is seen only at an update.
    frame.updateCommandStates();
    EXPECT_FALSE(frame.propertyDock(EditMode::Camera)->isHidden());

    QAction* properties = menuItem(129, command::kPropertiesEditor);
    // The Properties Editor item starts checked, so the docks may show.
    EXPECT_TRUE(properties->isChecked());
    // Turning it off hides the mode's dock even though a camera now exists.
    properties->trigger();
    EXPECT_FALSE(frame.propertiesEditorOn());
    EXPECT_FALSE(properties->isChecked());
    EXPECT_TRUE(frame.propertyDock(EditMode::Camera)->isHidden());
}

TEST_F(MainFrameTest, DrawSectorTogglesDrawModeAndAModeLeavesIt)
{
    FakeLevelWindow* level = openLevel(QStringLiteral("SECBASE"));
    // Set directly to show that draw mode leaves the edit mode underneath unchanged.
    level->level().editMode = EditMode::Vertex;
    QAction* draw = menuItem(129, command::kModeDrawSector);
    draw->trigger();
    EXPECT_TRUE(level->drawing);
    frame.updateCommandStates();
    EXPECT_TRUE(draw->isChecked());
    // The last action of the command is the tool-bar button, which must follow the same checked
    // state as the menu item.
    EXPECT_TRUE(frame.actionsFor(command::kModeDrawSector).back()->isChecked()) << "the tool-bar button";
    EXPECT_EQ(level->level().editMode, EditMode::Vertex) << "the edit mode stays under draw mode";

    // Choosing any edit mode leaves draw mode and sets the new mode.
    router.execute(command::kModeWall);
    EXPECT_FALSE(level->drawing);
    EXPECT_EQ(level->level().editMode, EditMode::Wall);
    frame.updateCommandStates();
    EXPECT_FALSE(draw->isChecked());
}

TEST_F(MainFrameTest, SelectorDocksWaitHiddenOnTheRight)
{
    // With 1920 the panel is 480 wide; the frame below, built with 1024, gets 290.
    EXPECT_EQ(frame.selectorPanelWidth(), 480);
    CommandRouter otherRouter;
    // Built without a clock argument, so the constructor has a default for that parameter.
    CMainFrame narrow(otherRouter, recent, 1024);
    EXPECT_EQ(narrow.selectorPanelWidth(), 290);
    // Five selector docks, indices 0 to 4. Each is hidden, on the right, with content whose width
    // hint matches the fixture frame's 480.
    for (int i = 0; i < 5; ++i) {
        QDockWidget* dock = frame.selectorDock(i);
        ASSERT_NE(dock, nullptr);
        EXPECT_TRUE(dock->isHidden());
        EXPECT_EQ(frame.dockWidgetArea(dock), Qt::RightDockWidgetArea);
        EXPECT_EQ(dock->widget()->sizeHint().width(), 480);
    }
}

TEST_F(MainFrameTest, ToolBarButtonsInOrder)
{
    std::vector<std::string> buttons;
    // Builds the same "id" form as itemsOf without the text, and adds "c" for a checkable button.
    for (QAction* action : frame.toolBar()->actions()) {
        if (action->isSeparator())
            buttons.emplace_back("-");
        else
            buttons.push_back(std::to_string(action->data().toInt()) + (action->isCheckable() ? "c" : ""));
    }
    // The camera button 32814 has no "c" and so is not checkable, unlike the other mode buttons.
    EXPECT_EQ(buttons, (std::vector<std::string>{"57600", "57601", "32810", "32773", "32860", "-", "57635", "57634", "57637",
                                                  "-", "32774c", "32775c", "32776c", "32781c", "32814", "32843c", "-",
                                                  "32786", "32787", "-", "32788", "32789", "32790", "-", "32811", "32812"}));
    // The last action of the command is its tool-bar button, whose tool tip shows the ampersand as
    // typed, not doubled.
    QAction* gob = frame.actionsFor(command::kGobAndTest).back();
    EXPECT_EQ(gob->toolTip(), "Gob & Test");
    EXPECT_EQ(gob->statusTip(), "Create a GOB and test the level in Dark Forces.");
    QAction* fromCamera = frame.actionsFor(command::kGobAndTestFromCamera).back();
    EXPECT_EQ(fromCamera->toolTip(), "Gob & Test from Camera");
}

TEST_F(MainFrameTest, AcceleratorsMapTheirKeys)
{
    // The expected shortcuts with their commands, in the order the frame's own actions list them.
    // Some commands, such as Cut, Undo and Redo, have two key sequences.
    const std::pair<QKeySequence, int> expected[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Insert), command::kCopy},
        {QKeySequence(Qt::SHIFT | Qt::Key_Delete), command::kCut},
        {QKeySequence(Qt::CTRL | Qt::Key_X), command::kCut},
        {QKeySequence(Qt::SHIFT | Qt::Key_Insert), command::kPaste},
        {QKeySequence(Qt::ALT | Qt::Key_Backspace), command::kUndo},
        {QKeySequence(Qt::CTRL | Qt::Key_Z), command::kUndo},
        {QKeySequence(Qt::CTRL | Qt::Key_N), command::kFileNew},
        {QKeySequence(Qt::CTRL | Qt::Key_Zoom), command::kCopy},
        {QKeySequence(Qt::Key_Home), command::kFitLevel},
        {QKeySequence(Qt::Key_F11), command::kEnlargedPreview},
        {QKeySequence(Qt::CTRL | Qt::Key_S), command::kFileSave},
        {QKeySequence(Qt::CTRL | Qt::Key_Y), command::kRedo},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), command::kRedo},
    };
    std::vector<std::pair<QKeySequence, int>> found;
    // Only actions added to the frame itself count, one pair per action with a shortcut, compared
    // in order.
    for (QAction* action : frame.actions()) {
        if (!action->shortcut().isEmpty())
            found.emplace_back(action->shortcut(), action->data().toInt());
    }
    const std::vector<std::pair<QKeySequence, int>> want(std::begin(expected), std::end(expected));
    EXPECT_EQ(found, want);
    // Ctrl+C and Ctrl+V belong to the map view.
    for (const auto& [keys, command] : found)
        EXPECT_NE(keys, QKeySequence(Qt::CTRL | Qt::Key_C));
}

TEST_F(MainFrameTest, AnAcceleratorRunsItsCommand)
{
    int ran = 0;
    router.add(command::kFileNew, [&](int) { ++ran; });
    // A real key event needs a shown, active window, so the test waits until the system activates
    // it.
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    // Ctrl+N must reach the router's File New handler exactly once.
    QTest::keyClick(&frame, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(ran, 1);
}

// Undo, copy and paste keys typed into a text field edit the field; the
// frame's Undo and Paste accelerators, which act on the level, stay out.
TEST_F(MainFrameTest, EditKeysInATextFieldActOnTheField)
{
    // Counts any call that reaches the level's Undo or Paste handlers; the field's own editing
    // must never add to it.
    int levelCommands = 0;
    router.add(command::kUndo, [&](int) { ++levelCommands; });
    router.add(command::kPaste, [&](int) { ++levelCommands; });
    auto* field = new QLineEdit;
    field->setObjectName(QStringLiteral("field"));
    // The field lives in the sector property dock, which is inside the frame, so the frame's
    // accelerators could otherwise catch its keys.
    frame.propertyDock(EditMode::Sector)->setWidget(field);
    frame.propertyDock(EditMode::Sector)->show();
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    field->setFocus();
    // Shift+Insert below pastes this clipboard text.
    QGuiApplication::clipboard()->setText(QStringLiteral("ELEV"));

    QTest::keyClicks(field, QStringLiteral("AB"));
    // Shift+Insert is a frame accelerator for Paste, but in the field it pastes at the cursor:
    // "AB" plus "ELEV".
    QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(field->text(), QStringLiteral("ABELEV"));
    // Ctrl+Z undoes the field's paste and leaves "AB", instead of running Undo on the level.
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(field->text(), QStringLiteral("AB"));
    // Select all, copy, move to the end, paste: "AB" becomes "ABAB".
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text(), QStringLiteral("ABAB"));
    EXPECT_EQ(levelCommands, 0);

    // Outside the field the same keys reach the frame.
    frame.setFocus();
    // With focus on the frame, Ctrl+Z reaches the router's Undo handler once.
    QTest::keyClick(&frame, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(levelCommands, 1);
}

TEST_F(MainFrameTest, FilePopupWithoutRecentFilesLosesTheListAndOneSeparator)
{
    QMenu* file = popup(128, "&File");
    // Emitting aboutToShow directly runs the popup's preparation without opening it on screen.
    emit file->aboutToShow();
    // With no recent files, the MRU placeholder and one of its two separators are removed, leaving
    // 6 items.
    EXPECT_EQ(itemsOf(file),
              (std::vector<std::string>{"57600 &New\tCtrl+N", "57601 Open...", "-", "32804 Se&ttings...", "-",
                                        "57665 E&xit"}));
    // Runs the preparation again to check that it removes nothing more.
    emit file->aboutToShow();
    EXPECT_EQ(itemsOf(file).size(), 6u) << "preparing twice changes nothing";
}

TEST_F(MainFrameTest, FilePopupListsRecentFilesByFullPath)
{
    QMenu* file128 = popup(128, "&File");
    // The placeholder is removed here while the list is empty; the files added next must still
    // appear in the same place.
    emit file128->aboutToShow(); // empty list: the place is taken out
    recent.add(QStringLiteral("/levels/R&D/SECBASE.LEV"));
    recent.add(QStringLiteral("/levels/TALAY.LEV"));
    int opened = 0;
    // One handler covers the range from kRecentFile to kRecentFile + 3 and receives the id of the
    // item chosen.
    router.add(command::kRecentFile, command::kRecentFile + 3, [&](int id) { opened = id; });
    emit file128->aboutToShow();
    // Newest first: TALAY, added last, gets the first id 57616. Each file's full path is shown,
    // with "&" doubled so it shows literally.
    EXPECT_EQ(itemsOf(file128),
              (std::vector<std::string>{"57600 &New\tCtrl+N", "57601 Open...", "-", "32804 Se&ttings...", "-",
                                        "57616 /levels/TALAY.LEV", "57617 /levels/R&&D/SECBASE.LEV", "-",
                                        "57665 E&xit"}));
    // Index 6 is the second file (0 New, 1 Open, 2 -, 3 Settings, 4 -, 5 first file), so its id is
    // kRecentFile + 1.
    file128->actions()[6]->trigger();
    EXPECT_EQ(opened, command::kRecentFile + 1);

    QMenu* file129 = popup(129, "&File");
    emit file129->aboutToShow();
    std::vector<std::string> items = itemsOf(file129);
    // Menu 129's File popup has 15 items with its MRU placeholder; two files replace that one
    // item, giving 16.
    ASSERT_EQ(items.size(), 16u) << testing::PrintToString(items);
    // The files sit at 12 and 13, between the separator after Settings and the one before Exit.
    EXPECT_EQ(items[11], "-");
    EXPECT_EQ(items[12], "57616 /levels/TALAY.LEV");
    EXPECT_EQ(items[13], "57617 /levels/R&&D/SECBASE.LEV");
    EXPECT_EQ(items[14], "-");
}

TEST_F(MainFrameTest, PluginsPopupTakesThePluginNamesOnce)
{
    // The frame takes a function that supplies the plugin names, not the names themselves.
    frame.setPluginNames(
        [] { return std::vector<QString>{QStringLiteral("Find Sector by Name"), QStringLiteral("Second")}; });
    QMenu* plugins = popup(129, "P&lugins");
    emit plugins->aboutToShow();
    // Plugin items get ids from 10000 by position in the list. They are listed in reverse, so
    // "Second" (10001) comes first.
    EXPECT_EQ(itemsOf(plugins), (std::vector<std::string>{"10001 Second", "10000 Find Sector by Name"}));
    // Preparing the popup a second time must not add the names again.
    emit plugins->aboutToShow();
    EXPECT_EQ(itemsOf(plugins).size(), 2u);
}

TEST_F(MainFrameTest, BarTogglesHideAndShowTheBars)
{
    frame.show();
    // The bar toggles exist in menu set 128 too, so they work with no level open.
    QAction* toolbar = menuItem(128, command::kViewToolbar);
    QAction* statusBar = menuItem(128, command::kViewStatusBar);
    EXPECT_TRUE(toolbar->isChecked());
    // Each toggle hides or shows its bar, and its check follows the bar's visibility.
    toolbar->trigger();
    EXPECT_TRUE(frame.toolBar()->isHidden());
    EXPECT_FALSE(toolbar->isChecked());
    statusBar->trigger();
    EXPECT_TRUE(frame.statusBar()->isHidden());
    EXPECT_FALSE(statusBar->isChecked());
    toolbar->trigger();
    EXPECT_FALSE(frame.toolBar()->isHidden());
}

TEST_F(MainFrameTest, WindowCommandsArrangeTheLevelWindows)
{
    frame.resize(1000, 700);
    frame.show();
    FakeLevelWindow* first = openLevel(QStringLiteral("ONE"));
    FakeLevelWindow* second = openLevel(QStringLiteral("TWO"));
    router.execute(command::kWindowTile);
    // After Tile the two windows share no area.
    EXPECT_FALSE(first->geometry().intersects(second->geometry()));
    router.execute(command::kWindowCascade);
    // After Cascade each window is offset from the last, so they overlap.
    EXPECT_TRUE(first->geometry().intersects(second->geometry()));
    first->showMinimized();
    second->showMinimized();
    // Arrange Icons lines up the minimized windows along the bottom of the MDI viewport.
    router.execute(command::kWindowArrange);
    // QRect::bottom is top + height - 1, so a window touching the viewport's lower edge has bottom
    // height - 1.
    EXPECT_EQ(first->geometry().bottom(), frame.mdiArea()->viewport()->height() - 1);
    EXPECT_EQ(first->y(), second->y());
    EXPECT_NE(first->x(), second->x());
}

// As in Qt's MDI applications, the Window pop-up lists the open windows
// after its commands, numbered, with their modified marks, the active one
// checked; choosing one activates it. Levels of the same name show their
// folders.
TEST_F(MainFrameTest, WindowPopupListsTheLevelWindows)
{
    frame.resize(1000, 700);
    frame.show();
    // "[*]" is Qt's placeholder in a window title: it shows as "*" only while the window is marked
    // modified.
    FakeLevelWindow* first = openLevel(QStringLiteral("TWOROOMS[*]"));
    first->setWindowFilePath(QStringLiteral("/levels/a/TWOROOMS.LEV"));
    FakeLevelWindow* second = openLevel(QStringLiteral("SECBASE[*]"));
    second->setWindowFilePath(QStringLiteral("/levels/a/SECBASE.LEV"));
    second->setWindowModified(true);
    FakeLevelWindow* third = openLevel(QStringLiteral("TWOROOMS[*]"));
    // A second level named TWOROOMS, in another folder, forces the list to show folders for both.
    third->setWindowFilePath(QStringLiteral("/levels/R&D/TWOROOMS.LEV"));

    QMenu* window = popup(129, "&Window");
    // Collects the ids of checked actions, so only the active window's entry should appear.
    auto checkedItems = [window] {
        std::vector<int> checked;
        for (const QAction* action : window->actions())
            if (action->isChecked())
                checked.push_back(action->data().toInt());
        return checked;
    };
    emit window->aboutToShow();
    // Window entries get ids from 65280 and numbered "&1", "&2"... mnemonics. The duplicate names
    // carry their folder, with "&" doubled, and the modified SECBASE carries "*".
    EXPECT_EQ(itemsOf(window),
              (std::vector<std::string>{"57650 &Cascade", "57651 &Tile", "57649 &Arrange Icons", "-",
                                        "65280 &1 TWOROOMS (/levels/a)", "65281 &2 SECBASE*",
                                        "65282 &3 TWOROOMS (/levels/R&&D)"}));
    // The window opened last is the active one, so its entry is checked.
    EXPECT_EQ(checkedItems(), std::vector<int>{65282});

    // Index 4 is the first window entry, right after the three commands and the separator.
    window->actions()[4]->trigger();
    EXPECT_EQ(frame.mdiArea()->currentSubWindow(), first);
    // The list is rebuilt on each show, so the check moves to the newly active window.
    emit window->aboutToShow();
    EXPECT_EQ(checkedItems(), std::vector<int>{65280});

    third->close();
    emit window->aboutToShow();
    // With TWOROOMS now unique, its folder is no longer shown.
    EXPECT_EQ(itemsOf(window), (std::vector<std::string>{"57650 &Cascade", "57651 &Tile", "57649 &Arrange Icons",
                                                          "-", "65280 &1 TWOROOMS", "65281 &2 SECBASE*"}));
    first->close();
    second->close();
    emit window->aboutToShow();
    // With no windows left, the separator goes too, leaving only the three commands.
    EXPECT_EQ(itemsOf(window).size(), 3u) << "no windows, no list";
}

TEST_F(MainFrameTest, CloseCommandClosesTheActiveLevelWindow)
{
    openLevel(QStringLiteral("ONE"));
    router.execute(command::kFileClose);
    // Closing the only level empties the MDI area.
    EXPECT_TRUE(frame.mdiArea()->subWindowList().isEmpty());
    // The router reports Close as disabled at once, with no update call in between.
    EXPECT_FALSE(router.isEnabled(command::kFileClose));
}

TEST_F(MainFrameTest, NoticeWithoutTrayIsASelfDismissingPopup)
{
    // With the tray not allowed, a notice appears as a popup inside the frame.
    frame.noticePresenter().setTrayAllowed(false);
    frame.show();
    frame.showNotice(Notice{"Could not create the sector.", "Warning", NoticeKind::Warning});
    // The QPointer turns null when the popup is deleted, which is how the test sees it go.
    QPointer<NoticePopup> popup = frame.noticePresenter().popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->findChild<QLabel*>(QStringLiteral("noticeCaption"))->text(), "Warning");
    EXPECT_EQ(popup->findChild<QLabel*>(QStringLiteral("noticeText"))->text(), "Could not create the sector.");
    // A plain one-line notice stays 5000 ms.
    EXPECT_EQ(popup->lifetime()->interval(), 5000);
    EXPECT_TRUE(popup->lifetime()->isActive());

    // Its time running out closes it.
    popup->lifetime()->start(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return popup.isNull(); }, 1000));
    // The presenter forgets the popup once it is gone.
    EXPECT_EQ(frame.noticePresenter().popup(), nullptr);
}

// Notices that come while one is shown wait for it to go, then come the most
// serious first; a list shows every line whole and stays longer.
TEST_F(MainFrameTest, NoticesWaitTheirTurnMostSeriousFirst)
{
    NoticePresenter& presenter = frame.noticePresenter();
    presenter.setTrayAllowed(false);
    frame.show();
    // A path of over 300 characters checks that a long line is shown whole.
    const std::string longPath = "/" + std::string(300, 'p') + "/MYLEVEL.O";
    const Notice list{"The palette MYLEVEL.PAL was not found; SECBASE.PAL in DARK.GOB is used.\n"
                      "The objects file " + longPath + " could not be read.",
                      "Warning", NoticeKind::Warning};
    const Notice later{"Not packed into LEVEL.GOB: README: has no extension", "Warning", NoticeKind::Information};
    const Notice plugin{"Plugin Seeksec.zop could not be loaded.", "Plugin Error", NoticeKind::Error};
    const Notice walls{"Walls cross.", "Warning", NoticeKind::Warning};

    // The list notice has two lines, which adds one per-line step to its lifetime on top of the
    // base.
    frame.showNotice(list);
    QPointer<NoticePopup> shown = presenter.popup();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->lifetime()->interval(), NoticePresenter::kLifetimeMs + NoticePresenter::kLifetimePerLineMs);
    // The label may hold zero-width spaces (U+200B); removing them lets the long path be matched
    // as one run of text.
    const QString body = shown->findChild<QLabel*>(QStringLiteral("noticeText"))->text().remove(QChar(0x200B));
    // Each of the two lines is shown as an item with a bullet (U+2022).
    EXPECT_EQ(body.count(QChar(0x2022)), 2) << body.toStdString();
    EXPECT_TRUE(body.contains(QString::fromStdString(longPath + " could not be read."))) << body.toStdString();

    for (const Notice& notice : {later, plugin, walls})
        frame.showNotice(notice);
    // Lets queued events run, so a popup that wrongly replaced the shown one would show up here.
    QCoreApplication::processEvents();
    EXPECT_EQ(presenter.popup(), shown);
    EXPECT_TRUE(shown->isVisible()) << "a new notice never closes the one shown";
    // Queued by seriousness, not by arrival: the Error first, then the Warning, and the
    // Information that came first goes last.
    EXPECT_EQ(presenter.queued(), (std::vector<Notice>{plugin, walls, later}));

    std::vector<std::string> order;
    for (int i = 0; i < 3; ++i) {
        // Makes the shown popup expire at once; the next queued notice must then take its place.
        shown->lifetime()->start(1); // as if its time were over
        ASSERT_TRUE(QTest::qWaitFor([&] { return presenter.popup() != nullptr && presenter.popup() != shown; }, 2000));
        shown = presenter.popup();
        EXPECT_TRUE(shown->isVisible());
        order.push_back(shown->notice().text);
    }
    EXPECT_EQ(order, (std::vector<std::string>{plugin.text, walls.text, later.text}));
    EXPECT_TRUE(presenter.queued().empty());
}

TEST_F(MainFrameTest, AboutShowsTheVersionLine)
{
    // versionLine must build this text on its own, before any dialog is shown.
    EXPECT_EQ(versionLine(), "Version 3.0 Build 4700 Alpha 3");
    QString title;
    QString version;
    // The About box runs modally inside router.execute. This zero-delay timer fires inside that
    // modal loop, reads the box's title and version label, then closes it so execute can return.
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr)
            return;
        title = box->windowTitle();
        if (auto* line = box->findChild<QLabel*>(QStringLiteral("versionLine")))
            version = line->text();
        box->close();
    });
    // execute reports true here, since an About handler is registered.
    EXPECT_TRUE(router.execute(command::kAbout));
    EXPECT_EQ(title, "About Brimwether Zotel 3.0");
    EXPECT_EQ(version, "Version 3.0 Build 4700 Alpha 3");
}

class TexturePreviewTipTest : public MainFrameTest {
protected:
    // Gives the frame a 30×20 sample texture named WALL.BM as a game texture.
    TexturePreviewTipTest()
    {
        BmTexture wall = decodeBm(test::sampleBm(30, 20).data, "WALL.BM");
        gameTextures.add("WALL.BM", std::make_unique<BmTexture>(std::move(wall)));
        // The frame keeps a pointer to this list, not a copy.
        frame.setGameTextures(&gameTextures);
    }

    ResourceList gameTextures{AssetKind::Texture};
};

TEST_F(TexturePreviewTipTest, SizesItselfToTheNamedTexture)
{
    // The tip is looked up by the text set on it and resizes to the texture that text names.
    TexturePreviewTip* tip = frame.texturePreviewTip();
    QSize before = tip->size();
    // An unknown name leaves no texture and keeps the previous size.
    tip->setText(QStringLiteral("NOSUCH.BM"));
    EXPECT_TRUE(tip->texture().isNull());
    EXPECT_EQ(tip->size(), before) << "an unknown texture keeps the size";

    // Lowercase still finds WALL.BM, so the name lookup ignores case. The tip is the texture plus
    // 10 in each direction: 30×20 gives 40×30.
    tip->setText(QStringLiteral("wall.bm"));
    ASSERT_FALSE(tip->texture().isNull());
    EXPECT_EQ(tip->size(), QSize(40, 30));

    // This text names no texture, yet the tip keeps the texture it had.
    tip->setText(QStringLiteral("A TEXT OF SIXTEEN"));
    EXPECT_FALSE(tip->texture().isNull()) << "a long text keeps the texture";

    // The active level window's project textures come first.
    FakeLevelWindow* level = openLevel(QStringLiteral("SECBASE"));
    // A texture of the same name in the active level's project textures is preferred over the game
    // one: 8×4 gives 18×14.
    level->projectTextures.add("WALL.BM", std::make_unique<BmTexture>(decodeBm(test::sampleBm(8, 4).data, "WALL.BM")));
    tip->setText(QStringLiteral("WALL.BM"));
    EXPECT_EQ(tip->size(), QSize(18, 14));
}

TEST_F(TexturePreviewTipTest, PaintsTheTextureInsideTheTipBackground)
{
    TexturePreviewTip* tip = frame.texturePreviewTip();
    tip->setText(QStringLiteral("WALL.BM"));
    // Renders the tip to an image to check its pixels.
    QImage picture = tip->grab().toImage();
    QColor background = tip->palette().color(QPalette::ToolTipBase);
    // Near the corner lies the tip's background, the palette's tool-tip base color.
    EXPECT_EQ(picture.pixelColor(1, 1), background);
    // Inside, the pixel matches palette entry 20 of the built-in palette. ORing in 0xFF000000 sets
    // full alpha, matching the opaque value QColor::rgb returns.
    EXPECT_EQ(picture.pixelColor(4, 4).rgb(), Palette::builtIn().argb(20) | 0xFF000000u);
    // Near the far corner of the 40×30 tip, past the texture, the background shows again.
    EXPECT_EQ(picture.pixelColor(35, 25), background);
}

} // namespace
} // namespace zotel
