// The Edit menu's Undo, Redo, Set Undo Point, Copy and Paste on level
// windows without OpenGL (the offscreen platform).

#include "levellib/LevFormat.h"
#include "levellib/Level.h"
#include "mapeditor/EditModes.h"
#include "mapeditor/tests/TestLevels.h"
#include "shell/app/CommandIds.h"
#include "shell/app/CommandRouter.h"
#include "shell/app/EditCommands.h"
#include "shell/app/LevelWindow.h"
#include "shell/document/LevelDocument.h"

#include <gtest/gtest.h>

#include <memory>

namespace zotel {
namespace {

using namespace command;
using namespace testlevels;

std::unique_ptr<LevelWindow> makeWindow()
{
    LevelWindowSetup setup;
    setup.openGlMap = false;
    auto window = std::make_unique<LevelWindow>(LevelDocument::newLevel(std::string()), std::move(setup));
    window->document().level().clearSectors();
    return window;
}

struct EditCommandsTest : testing::Test {
    CommandRouter router;
    EditCommands commands{router, nullptr};
    std::unique_ptr<LevelWindow> first = makeWindow();
    std::unique_ptr<LevelWindow> second = makeWindow();
    LevelWindow* active = first.get();

    EditCommandsTest()
    {
        router.setActiveLevelWindow([this]() -> LevelWindowHandle* { return active; });
    }
    Level& levelOf(LevelWindow& window) { return window.document().level(); }
};

// Two adjoined selected squares copied into another level are adjoined
// there; their adjoin to a square that was not copied is dropped.
TEST_F(EditCommandsTest, CopiedSectorsKeepTheAdjoinsAmongThem)
{
    Level& from = levelOf(*first);
    Sector& a = square(from, 0, 0);
    Sector& b = square(from, 16, 0);
    Sector& c = square(from, 0, 16);
    adjoinSideBySide(from, a, b);
    adjoinStacked(from, a, c);
    a.selected = true;
    b.selected = true;
    from.setName("SOURCE");
    ASSERT_TRUE(router.execute(kCopy));

    active = second.get();
    Level& to = levelOf(*second);
    to.setName("TARGET");
    to.setPalette("TARGET.PAL");
    ASSERT_TRUE(router.execute(kPaste));
    ASSERT_EQ(to.sectorCount(), 2u);
    const Sector& pastedA = *to.sectorAtIndex(0);
    const Sector& pastedB = *to.sectorAtIndex(1);
    EXPECT_EQ(pastedA.wallAt(kRight)->adjoinSector, &pastedB);
    EXPECT_EQ(pastedB.wallAt(kLeft)->mirrorWall, pastedA.wallAt(kRight));
    EXPECT_EQ(pastedA.wallAt(kTop)->mirrorWall, nullptr);
    EXPECT_TRUE(pastedA.selected && pastedB.selected);
    // The level keeps its own header.
    EXPECT_EQ(to.name(), "TARGET");
    EXPECT_EQ(to.palette(), "TARGET.PAL");
    EXPECT_TRUE(second->isWindowModified());

    // A second paste: two copies, only the newer one selected.
    const std::string beforeSecond = levText(to);
    ASSERT_TRUE(router.execute(kPaste));
    const std::string afterSecond = levText(to);
    ASSERT_EQ(to.sectorCount(), 4u);
    EXPECT_FALSE(to.sectorAtIndex(0)->selected);
    EXPECT_FALSE(to.sectorAtIndex(0)->wallAt(0)->selected);
    EXPECT_TRUE(to.sectorAtIndex(3)->selected);

    // One paste is one step of the undo history, undone and redone byte
    // for byte.
    ASSERT_TRUE(router.execute(kUndo));
    EXPECT_EQ(levText(to), beforeSecond);
    ASSERT_TRUE(router.execute(kRedo));
    EXPECT_EQ(levText(to), afterSecond);
}

TEST_F(EditCommandsTest, PasteWithoutSectorsChangesNothing)
{
    Level& level = levelOf(*first);
    Sector& a = square(level, 0, 0);
    a.selected = true;
    router.execute(kPaste); // before any Copy
    EXPECT_EQ(level.sectorCount(), 1u);

    a.selected = false;
    router.execute(kCopy); // nothing selected: no sectors
    a.selected = true;
    router.execute(kPaste);
    EXPECT_EQ(level.sectorCount(), 1u);
    EXPECT_TRUE(a.selected);
    EXPECT_FALSE(first->isWindowModified());
    EXPECT_FALSE(first->history().canUndo());
}

TEST_F(EditCommandsTest, UndoAndRedoFollowTheActiveWindowAndNameTheirStep)
{
    Level& level = levelOf(*first);
    square(level, 0, 0);
    EXPECT_FALSE(router.isEnabled(kUndo));
    EXPECT_EQ(router.label(kUndo), "&Undo\tCtrl+Z");

    level.editMode = EditMode::Sector;
    KeyInput del{Key::Delete, false};
    first->mapView().keyPress(del);
    EXPECT_EQ(level.sectorCount(), 0u);
    EXPECT_TRUE(router.isEnabled(kUndo));
    EXPECT_EQ(router.label(kUndo), "&Undo Delete Sector\tCtrl+Z");

    active = second.get(); // another window, another history
    EXPECT_FALSE(router.isEnabled(kUndo));
    active = first.get();
    ASSERT_TRUE(router.execute(kUndo));
    EXPECT_EQ(level.sectorCount(), 1u);
    EXPECT_EQ(router.label(kRedo), "&Redo Delete Sector\tCtrl+Y");
    ASSERT_TRUE(router.execute(kRedo));
    EXPECT_EQ(level.sectorCount(), 0u);
    EXPECT_FALSE(router.isEnabled(kCut));
}

} // namespace
} // namespace zotel
