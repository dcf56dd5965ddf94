// The map view driven by plain mouse and key events.

#include "mapeditor/MapView.h"

#include "mapeditor/EditModes.h"
#include "mapeditor/tests/TestLevels.h"

#include <gtest/gtest.h>

namespace zotel {
namespace {

using namespace testlevels;

MouseInput at(int x, int y, MouseButton button = MouseButton::Left, Modifiers modifiers = {})
{
    return MouseInput{x, y, button, modifiers};
}

// An 800 x 600 view at zoom 1 on two squares, (0, 0) and (16, 0); the
// world origin is at pixel (400, 300).
struct InputFixture : ::testing::Test {
    Level level;
    MapView view{level};
    Sector& a = square(level, 0, 0);
    Sector& b = square(level, 16, 0);

    InputFixture()
    {
        view.resize(800, 600);
        level.viewCentreX = 400;
        level.viewCentreY = 300;
        level.currentSector = 0;
    }
};

using MapViewInputTest = InputFixture;

TEST_F(MapViewInputTest, LeftClickPicksAndShiftClickToggles)
{
    ViewResponse response = view.mousePress(at(424, 292));
    EXPECT_EQ(level.currentSector, 1);
    EXPECT_TRUE(response.repaint);
    EXPECT_TRUE(response.refreshPanels);
    EXPECT_TRUE(response.takeFocus);
    EXPECT_TRUE(response.captureMouse);
    EXPECT_FALSE(b.selected);
    view.mouseRelease(at(424, 292));

    // The pick comes first, then the toggle of what is current.
    view.mousePress(at(404, 292, MouseButton::Left, {.shift = true}));
    view.mouseRelease(at(404, 292));
    EXPECT_EQ(level.currentSector, 0);
    EXPECT_TRUE(a.selected);

    // On empty map the pick finds nothing; Shift toggles the sector that
    // was current.
    view.mousePress(at(10, 10, MouseButton::Left, {.shift = true}));
    EXPECT_EQ(level.currentSector, 0);
    EXPECT_FALSE(a.selected);
}

TEST_F(MapViewInputTest, CtrlLeftDragAndMiddleDragPanWithoutPicking)
{
    for (MouseButton button : {MouseButton::Left, MouseButton::Middle}) {
        level.viewOffsetX = 0;
        level.viewOffsetZ = 0;
        level.currentSector = 0;
        const Modifiers ctrl{.ctrl = button == MouseButton::Left};
        level.editMode = EditMode::Sector;
        view.mousePress(at(424, 292, button, ctrl));
        EXPECT_EQ(level.currentSector, 0); // nothing picked
        view.mouseMove(at(434, 282, button, ctrl));
        view.mouseMove(at(444, 272, button, ctrl));
        view.mouseRelease(at(444, 272, button, ctrl));
        EXPECT_FLOAT_EQ(level.viewOffsetX, -20.0f);
        EXPECT_FLOAT_EQ(level.viewOffsetZ, -20.0f);
        EXPECT_FALSE(level.rubberBandActive);
    }
}

TEST_F(MapViewInputTest, LeftDragStretchesTheRubberBandUntilRelease)
{
    view.mousePress(at(100, 100));
    EXPECT_FALSE(level.rubberBandActive);
    view.mouseMove(at(150, 130));
    EXPECT_TRUE(level.rubberBandActive);
    EXPECT_EQ(level.rubberBandStartX, 100);
    EXPECT_EQ(level.rubberBandEndY, 130);
    EXPECT_EQ(view.mouseX(), 150);
    const ViewResponse response = view.mouseRelease(at(150, 130));
    EXPECT_FALSE(level.rubberBandActive);
    EXPECT_TRUE(response.repaint);
    EXPECT_TRUE(response.releaseMouse);
}

TEST_F(MapViewInputTest, TheInsetTakesItsOwnClicksAndResizes)
{
    level.addCamera(); // the inset shows the level from it
    MapView withInset(level, true, 320);
    withInset.resize(800, 600);
    // The inset covers the squares' pixels in this view; a click there does
    // not reach the map.
    level.viewCentreX = 100;
    level.viewCentreY = 450;
    withInset.mousePress(at(124, 442));
    EXPECT_EQ(level.currentSector, 0);
    EXPECT_TRUE(withInset.insetDragging());
    withInset.mouseRelease(at(124, 442));
    EXPECT_FALSE(withInset.insetDragging());

    // Dragging the right edge to x = 330 makes it 320 x 240; the top edge
    // follows the height the other way.
    withInset.mousePress(at(330, 400));
    EXPECT_TRUE(withInset.resizingInsetWidth());
    withInset.mouseMove(at(410, 400));
    EXPECT_EQ(withInset.insetWidth(), 400);
    EXPECT_EQ(withInset.insetHeight(), 300);
    withInset.mouseMove(at(330, 400));
    EXPECT_EQ(withInset.insetWidth(), 320);
    EXPECT_EQ(withInset.insetHeight(), 240);
    withInset.mouseRelease(at(330, 400));
    EXPECT_FALSE(withInset.resizingInsetWidth());

    withInset.mousePress(at(100, 350));
    EXPECT_TRUE(withInset.resizingInsetHeight());
    withInset.mouseMove(at(100, 290));
    EXPECT_EQ(withInset.insetHeight(), 300);
    EXPECT_EQ(withInset.insetWidth(), 400);
    // Past the view's edge the inset shrinks to one pixel, never below:
    // nothing may divide by a size of 0. Nor does it outgrow the view.
    withInset.mouseMove(at(100, 700));
    EXPECT_EQ(withInset.insetHeight(), 1);
    EXPECT_EQ(withInset.insetWidth(), 1);
    withInset.mouseMove(at(100, -5000));
    EXPECT_EQ(withInset.insetHeight(), 600);
    EXPECT_EQ(withInset.insetWidth(), 800);
    EXPECT_FALSE(level.rubberBandActive);
}

TEST_F(MapViewInputTest, WheelZoomsAboutTheCentre)
{
    level.viewOffsetX = 5;
    EXPECT_TRUE(view.wheel(120).repaint);
    EXPECT_FLOAT_EQ(level.zoom, 1.2f);
    view.wheel(0);
    EXPECT_FLOAT_EQ(level.zoom, 1.2f);
    EXPECT_EQ(level.viewOffsetX, 5.0f);
}

TEST_F(MapViewInputTest, ModeKeys)
{
    struct Case {
        char key;
        bool ctrl;
        EditMode expected;
    };
    const Case cases[] = {
        {'w', false, EditMode::Wall},   {'s', false, EditMode::Sector}, {'L', false, EditMode::Wall},
        {'V', false, EditMode::Vertex}, {'O', false, EditMode::Object}, {'R', false, EditMode::Camera},
        // Ctrl+V pastes and Ctrl+L splits: neither changes the mode, both
        // are the view's keys.
        {'V', true, EditMode::Camera},  {'L', true, EditMode::Camera},
    };
    for (const Case& c : cases) {
        if (c.ctrl)
            view.keyPress({Key::Control});
        const ViewResponse response = view.keyPress({keyOf(c.key)});
        if (c.ctrl)
            view.keyRelease({Key::Control});
        EXPECT_EQ(level.editMode, c.expected) << c.key;
        EXPECT_EQ(response.modeChanged, !c.ctrl) << c.key;
        EXPECT_TRUE(response.handled) << c.key;
    }
    EXPECT_FALSE(view.keyPress({keyOf('Q')}).handled);
}

TEST_F(MapViewInputTest, GridAndLayerKeysWithTrackedModifiers)
{
    view.keyPress({keyOf('G')});
    EXPECT_EQ(level.gridSize, 4);
    view.keyPress({Key::Shift});
    EXPECT_TRUE(view.shiftHeld());
    view.keyPress({keyOf('G')});
    view.keyPress({keyOf('G')});
    EXPECT_EQ(level.gridSize, 16);
    view.keyRelease({Key::Shift});
    EXPECT_FALSE(view.shiftHeld());

    // Alt+G and Alt+S arrive as system keys; Alt is let go of after each.
    view.keyPress({Key::Alt, true});
    EXPECT_TRUE(view.altHeld());
    view.keyPress({keyOf('G'), true});
    EXPECT_TRUE(level.gridVisible);
    EXPECT_FALSE(view.altHeld());
    view.keyPress({keyOf('S'), true});
    EXPECT_EQ(level.layerDisplayMode, 3);
    EXPECT_EQ(level.gridSize, 16); // not the plain G

    view.keyPress({Key::Control});
    view.keyPress({Key::Alt, true});
    view.focusGained();
    EXPECT_FALSE(view.ctrlHeld());
    EXPECT_FALSE(view.altHeld());

    view.keyPress({Key::KeypadPlus});
    EXPECT_FLOAT_EQ(level.zoom, 1.5f);
    view.keyPress({Key::Comma});
    EXPECT_FLOAT_EQ(level.zoom, 1.0f);
}

TEST_F(MapViewInputTest, SpaceBackspaceAndDoubleClick)
{
    level.editMode = EditMode::Wall;
    a.currentWall = kRight;
    ViewResponse response = view.keyPress({Key::Space});
    EXPECT_TRUE(a.wallAt(kRight)->selected);
    EXPECT_EQ(a.currentWall, kBottom);
    EXPECT_TRUE(response.refreshPanels);

    view.mouseDoubleClick(at(424, 292));
    for (const auto& wall : b.walls())
        EXPECT_TRUE(wall->selected);
    EXPECT_EQ(level.currentSector, 0);

    view.keyPress({Key::Backspace});
    for (const auto& sector : level.sectors())
        for (const auto& wall : sector->walls())
            EXPECT_FALSE(wall->selected);
}

} // namespace
} // namespace zotel
