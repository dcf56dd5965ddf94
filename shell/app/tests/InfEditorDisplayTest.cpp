// The INF editor in the running program under Xvfb: I pressed in a level's
// map opens it, a line typed into it and Ctrl+S reach the INF file.

#include "InfEditorTestSupport.h"
#include "DisplayTestSupport.h"

#include "infeditor/qt/InfTextView.h"
#include "mapeditor/MapView.h"
#include "mapeditor/qt/MapViewWindow.h"
#include "render/RenderFramework.h"
#include "shell/app/RenderFrameworkHost.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>

namespace zotel {
namespace {

// AppFixture supplies the project folder, the level path, the frame and the running app.
class InfEditorDisplay : public testing::Test, protected test::AppFixture {};

TEST_F(InfEditorDisplay, IOpensTheEditorAndCtrlSSavesWhatWasTyped)
{
    const std::string infPath = project + "TWOROOMS.INF";
    // Written with LF endings. The save below rewrites them as CRLF, while the .BAK copy keeps the
    // LF text.
    test::writeText(infPath, "INF 1.0\nLEVELNAME TWOROOMS\nitems 1\nitem: sector name: complete\n  seq\n");
    std::unique_ptr<RenderFrameworkHost> host;
    LevelWindow* window = nullptr;
    MapViewWindow* map = nullptr;
    ASSERT_TRUE(test::startShown(*this, levelPath(), host, window, map));
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    QTest::mouseClick(map, Qt::LeftButton, Qt::NoModifier, QPoint(map->width() / 2, map->height() / 2));
    ASSERT_TRUE(QTest::qWaitFor([map] { return QGuiApplication::focusWindow() == map; }, 5000));

    QTest::keyClick(map, Qt::Key_I);
    InfEditorWindow* editor = window->infEditor();
    ASSERT_NE(editor, nullptr);
    // Outlives the program, which may close the editor after a failure.
    static test::ScriptedInfPrompts infPrompts;
    editor->setPrompts(&infPrompts);
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
    ASSERT_TRUE(QTest::qWaitFor([editor] { return editor->view()->hasFocus(); }, 5000));
    QWindow* typedInto = editor->windowHandle();

    // Ctrl+End puts the caret after the last line, so Return opens a new line below "  seq".
    QTest::keyClick(typedInto, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(typedInto, Qt::Key_Return);
    QTest::keyClicks(editor->view(), QStringLiteral("class: elevator move_floor"));
    QTest::keyClick(typedInto, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([editor] { return !editor->editor().isModified(); }, 5000));

    // No question is asked during this save. The message after << is only evaluated on failure,
    // when asked has an entry.
    EXPECT_TRUE(infPrompts.asked.empty()) << infPrompts.asked.front();
    // The typed line took the two-space indent of "  seq" above it.
    EXPECT_EQ(test::fileText(infPath), "INF 1.0\r\nLEVELNAME TWOROOMS\r\nitems 1\r\nitem: sector name: complete\r\n"
                                       "  seq\r\n  class: elevator move_floor\r\n");
    EXPECT_EQ(test::fileText(infPath + ".BAK"), "INF 1.0\nLEVELNAME TWOROOMS\nitems 1\nitem: sector name: complete\n  seq\n");
    app->exitProgram();
}

} // namespace
} // namespace zotel
