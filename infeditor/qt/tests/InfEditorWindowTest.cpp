// The INF editor's window on the offscreen platform: keys typed into its
// text view, the completion list, the status panes, the undo keys, the
// questions on close and save, and what it draws.

#include "infeditor/InfEditorHost.h"
#include "infeditor/qt/InfEditorWindow.h"
#include "infeditor/qt/InfTextView.h"
#include "levellib/Level.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace zotel {
namespace {

namespace fs = std::filesystem;

class FakeHost : public InfEditorHost {
public:
    // A level held by the host, so completions and margin explanations have real sectors to use.
    const Level* level() const override { return &level_; }
    std::string levelTitle() const override { return title; }
    std::string dialogFolder() const override { return "/projects/"; }
    // A non-empty nameError makes the naming fail with that message and an empty path. Otherwise
    // the level takes the title NEWLEVEL and keeps the chosen path. Each chosen path is recorded
    // either way.
    std::string nameLevel(const std::string& chosenPath, std::string& error) override
    {
        named.push_back(chosenPath);
        if (!nameError.empty()) {
            error = nameError;
            return {};
        }
        title = "NEWLEVEL";
        return chosenPath;
    }
    // Each path the window reports as saved is recorded, so tests can check that a failed save
    // told the host nothing.
    void infSaved(const std::string& path) override { saved.push_back(path); }

    Level level_;
    std::string title = "Untitled";
    std::string nameError;
    std::vector<std::string> named;
    std::vector<std::string> saved;
};

// Each question is recorded in asked, in order, and answered from fields that the test sets
// beforehand.
class ScriptedPrompts : public InfEditorPrompts {
public:
    Choice askSaveChanges(QWidget*) override
    {
        asked.push_back("save changes");
        return closeChoice;
    }
    bool askRepairHeader(QWidget*) override
    {
        asked.push_back("repair header");
        return repair;
    }
    QString savePath(QWidget*, const QString& folder) override
    {
        asked.push_back("save path in " + folder.toStdString());
        return savePathAnswer;
    }
    void error(QWidget*, const QString& text) override { asked.push_back("error: " + text.toStdString()); }
    std::optional<QString> findText(QWidget*, const QString&) override { return findAnswer; }
    std::optional<int> lineNumber(QWidget*, int, int) override { return lineAnswer; }

    // Cancel is the default, so a close that no test expected keeps the window.
    Choice closeChoice = Choice::Cancel;
    bool repair = false;
    QString savePathAnswer;
    std::optional<QString> findAnswer;
    std::optional<int> lineAnswer;
    std::vector<std::string> asked;
};

std::string readFile(const std::string& path)
{
    // Binary mode keeps the CR LF pairs the comparisons expect.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class InfEditorWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        // One folder per test name, cleared first, so tests never see each other's files or files
        // left by a run that ended early.
        folder = fs::temp_directory_path() /
                 ("zotel-infwindow-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        path = (folder / "MYLEVEL.INF").string();
        // Two named sectors give the "name:" completion list its entries; DOOR1 is added first and
        // LIFT second.
        host.level_.addSector()->setName("DOOR1");
        host.level_.addSector()->setName("LIFT");
    }
    void TearDown() override
    {
        if (window != nullptr) {
            // Clearing WA_DeleteOnClose leaves the deletion to this delete alone, even after a
            // close that was accepted.
            window->setAttribute(Qt::WA_DeleteOnClose, false);
            delete window;
        }
        fs::remove_all(folder);
    }

    void open(const std::string& file, const std::string& bytes)
    {
        // An empty name writes no file, and the window is made without a path, so it shows the
        // new-file template.
        if (!file.empty())
            std::ofstream(file, std::ios::binary) << bytes;
        window = new InfEditorWindow(host, file);
        window->setPrompts(&prompts);
        window->show();
        // Waiting for the exposed window gives the view its real size, which clicks, scroll ranges
        // and the grabbed image depend on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        view = window->view();
        // Focus matters because the caret is only painted while the view has it.
        view->setFocus();
    }

    void type(const char* text) { QTest::keyClicks(view, QString::fromLatin1(text)); }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(view, key, modifiers); }
    std::string line(std::size_t index) const { return window->editor().text().line(index); }
    // Panes are looked up by object name, the same way the Save action is found by "infSave".
    QString pane(const char* name) const { return window->findChild<QLabel*>(QString::fromLatin1(name))->text(); }

    fs::path folder;
    std::string path;
    FakeHost host;
    ScriptedPrompts prompts;
    InfEditorWindow* window = nullptr;
    InfTextView* view = nullptr;
};

TEST_F(InfEditorWindowTest, TitleMenuAndPanesFollowTheText)
{
    host.title = "MYLEVEL";
    open(path, "INF 1.0\r\nitems 0\r\n");
    EXPECT_EQ(window->windowTitle().toStdString(), "INF Editor - [MYLEVEL]");
    QAction* save = window->findChild<QAction*>(QStringLiteral("infSave"));
    ASSERT_NE(save, nullptr);
    EXPECT_FALSE(save->isEnabled());
    EXPECT_EQ(pane("infModifiedPane"), QString());
    EXPECT_EQ(pane("infInsertPane"), QStringLiteral("INS"));

    key(Qt::Key_End);
    type("!");
    EXPECT_EQ(line(0), "INF 1.0!");
    EXPECT_TRUE(save->isEnabled());
    EXPECT_EQ(pane("infModifiedPane"), QStringLiteral("Modified."));
    // Insert toggles overwrite mode, and the "INS" pane empties to show it.
    key(Qt::Key_Insert);
    EXPECT_EQ(pane("infInsertPane"), QString());

    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(line(0), "INF 1.0");
    // Undoing back to the loaded text clears the Modified pane as well as restoring the line.
    EXPECT_EQ(pane("infModifiedPane"), QString()) << "undone back to the file";
    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(line(0), "INF 1.0!") << "Ctrl+Y is Redo";
}

TEST_F(InfEditorWindowTest, KeysEditTheText)
{
    open(path, "items 1\r\n    seq\r\n");
    key(Qt::Key_Down);
    key(Qt::Key_End);
    key(Qt::Key_Return);
    type("class:");
    key(Qt::Key_Tab);
    type("elevator    ");
    key(Qt::Key_Backspace);
    EXPECT_EQ(line(2), "    class:  elevator") << "kept indentation, Tab to the stop, Backspace over the blanks";
    // Shift+Home selects the whole line, so typing "x" replaces it.
    key(Qt::Key_Home, Qt::ShiftModifier);
    type("x");
    EXPECT_EQ(line(2), "x");
    key(Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(window->editor().text().lineCount(), 2u) << "Ctrl+L deletes the line";
    key(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(window->editor().text().lineCount(), 2u) << "other Ctrl characters are ignored";

    prompts.lineAnswer = 1;
    key(Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(window->editor().caret(), (InfPosition{0, 0}));
    // "SEQ" finds "seq", so the search ignores case. After Ctrl+L the lines are "items 1" and "
    // seq", so the match is columns 4 to 7.
    prompts.findAnswer = QStringLiteral("SEQ");
    key(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(window->editor().selectedText(), "seq");
    key(Qt::Key_F3);
    EXPECT_EQ(window->editor().caret(), (InfPosition{1, 7})) << "F3 wraps round to the only match";
}

TEST_F(InfEditorWindowTest, CompletionListsOpenInsertAndClose)
{
    open(path, "");
    type("item:");
    QListWidget* list = view->completionList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 4);
    key(Qt::Key_Up);
    EXPECT_EQ(list->currentRow(), 3) << "Up wraps to the last entry";
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(view->completionList(), nullptr);
    EXPECT_EQ(line(0), "item: line name: <sector> num: <line>");
    EXPECT_EQ(line(1), "        seq");

    key(Qt::Key_Down);
    type("name:");
    ASSERT_NE(view->completionList(), nullptr);
    EXPECT_EQ(view->completionList()->item(1)->text(), QStringLiteral("LIFT"));
    key(Qt::Key_Escape);
    EXPECT_EQ(view->completionList(), nullptr);

    // A right click after "name:" opens the list there too.
    key(Qt::Key_Home);
    ASSERT_EQ(window->editor().caret(), (InfPosition{7, 0}));
    QTest::mouseClick(view->viewport(), Qt::RightButton, Qt::NoModifier,
                      QPoint(InfTextView::kTextLeft + 5 * view->characterWidth() + 1, 7 * view->lineHeight() + 2));
    ASSERT_NE(view->completionList(), nullptr);
    EXPECT_EQ(window->editor().caret(), (InfPosition{7, 5}));
    key(Qt::Key_Return);
    // Return inserts the first row, DOOR1, because the list opens on row 0.
    EXPECT_EQ(line(7), "name: DOOR1");
}

TEST_F(InfEditorWindowTest, MouseClicksPlaceTheCaretAndShiftExtends)
{
    open(path, "\tstop: 1 hold\r\nstop: 2\r\n");
    const int cw = view->characterWidth();
    const int lh = view->lineHeight();
    // Tab cells 0 to 3 hold byte 0, then "s", "t" and "o" take cells 4, 5 and 6. A click at cell 6
    // therefore puts the caret before byte 3.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(InfTextView::kTextLeft + 6 * cw, lh / 2));
    EXPECT_EQ(window->editor().caret(), (InfPosition{0, 3})) << "the tab takes four cells";
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      QPoint(InfTextView::kTextLeft + 4 * cw, lh + lh / 2));
    EXPECT_EQ(window->editor().selectedText(), "op: 1 hold\r\nstop");
    // x = 50 is inside the margin, so the press is ignored and the caret stays where the shifted
    // click left it.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(50, lh / 2));
    EXPECT_EQ(window->editor().caret(), (InfPosition{1, 4})) << "a click in the margin moves nothing";
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(InfTextView::kTextLeft + 2 * cw, lh / 2));
    EXPECT_EQ(window->editor().selectedText(), "stop:");
}

TEST_F(InfEditorWindowTest, PaintsTheMarginCommentsAndKeys)
{
    open(path, "item: sector name: door1\r\n  event_mask: 52 /* note */\r\n");
    // Converting to RGB32 makes each pixel compare directly with qRgb values, which are the view's
    // margin, comment and key colours.
    const QImage image = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int lh = view->lineHeight();
    auto countColour = [&](QRect area, QRgb colour) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += image.pixel(x, y) == colour ? 1 : 0;
        return n;
    };
    EXPECT_GT(countColour(QRect(0, lh, InfTextView::kMarginWidth, lh), qRgb(0xFF, 0, 0)), 0) << "the margin's red text";
    EXPECT_EQ(countColour(QRect(0, 0, InfTextView::kMarginWidth, lh), qRgb(0xFF, 0, 0)), 0);
    EXPECT_GT(countColour(QRect(InfTextView::kTextLeft, lh, 400, lh), qRgb(0, 0x80, 0)), 0) << "the green comment";
    EXPECT_GT(countColour(QRect(InfTextView::kTextLeft, 0, 400, lh), qRgb(0, 0, 0xFF)), 0) << "blue keys";
}

TEST_F(InfEditorWindowTest, ClosingAsksAndACancelledOrFailedSaveKeepsTheWindow)
{
    const std::string old = "INF 1.0\r\nLEVELNAME MYLEVEL\r\nitems 0\r\n";
    open(path, old);
    type("x");
    prompts.closeChoice = InfEditorPrompts::Choice::Cancel;
    EXPECT_FALSE(window->close());
    // A directory with a child sitting at the .BAK name keeps the old file from being moved aside,
    // so the save fails.
    fs::create_directories(path + ".BAK/in-the-way");
    prompts.closeChoice = InfEditorPrompts::Choice::Yes;
    EXPECT_FALSE(window->close()) << "the save failed";
    EXPECT_EQ(prompts.asked.back().rfind("error: The INF file", 0), 0u) << prompts.asked.back();
    // After the failed save the file on disk, the Modified pane and the host's saved list are all
    // unchanged, and the window stays open.
    EXPECT_EQ(readFile(path), old);
    EXPECT_EQ(pane("infModifiedPane"), QStringLiteral("Modified."));
    EXPECT_TRUE(host.saved.empty());

    fs::remove_all(path + ".BAK");
    // With the obstacle gone, the same Yes answer saves and lets the close go ahead.
    EXPECT_TRUE(window->close());
    EXPECT_EQ(readFile(path), "xINF 1.0\r\nLEVELNAME MYLEVEL\r\nitems 0\r\n");
    EXPECT_EQ(host.saved, std::vector<std::string>{path});
    // repair stays false, so the header is left as typed, and the question comes once for each of
    // the two attempted saves.
    EXPECT_EQ(std::count(prompts.asked.begin(), prompts.asked.end(), "repair header"), 2)
        << "each save checks the header (its first line is no version line)";
}

TEST_F(InfEditorWindowTest, AnEditorWithoutAFileSavesUnderTheNameTheLevelTakes)
{
    open("", "");
    EXPECT_EQ(line(2), "LEVELNAME UNTITLED");
    EXPECT_EQ(window->editor().text().lineCount(), 14u);
    EXPECT_FALSE(window->editor().isModified());
    type("x");

    prompts.savePathAnswer = QString();
    // An empty path from the dialog stops the save before the host is asked to name the level.
    EXPECT_FALSE(window->save()) << "the dialog was cancelled";
    EXPECT_TRUE(host.named.empty());

    prompts.savePathAnswer = QString::fromStdString((folder / ".INF").string());
    host.nameError = "The name is not a DOS file name.";
    // The host's naming error is shown after the window's own message, and nothing is written
    // under the chosen name.
    EXPECT_FALSE(window->save());
    EXPECT_EQ(prompts.asked.back(), "error: The INF file was not saved.\n\nThe name is not a DOS file name.");
    EXPECT_TRUE(fs::is_empty(folder)) << "no file named .INF";

    host.nameError.clear();
    prompts.savePathAnswer = QString::fromStdString(path);
    prompts.repair = true;
    // With a valid name the window takes the new path and the level's new title. Accepting the
    // repair rewrites the header before the file is written.
    EXPECT_TRUE(window->save());
    EXPECT_EQ(window->path(), path);
    EXPECT_EQ(window->windowTitle().toStdString(), "INF Editor - [NEWLEVEL]");
    EXPECT_EQ(readFile(path).rfind("INF 1.0\r\n\r\nLEVELNAME MYLEVEL\r\n\r\nitems 1\r\n\r\n\r\nitem: sector name: complete\r\n", 0), 0u)
        << readFile(path);
}

} // namespace
} // namespace zotel
