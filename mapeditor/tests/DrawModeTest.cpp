// Draw mode of the map view: corners clicked with vertex and grid snapping,
// the keys that take corners back, close, drop and leave, the status texts,
// and the new sector as one edit of the host.

#include "mapeditor/MapView.h"

#include "mapeditor/EditModes.h"
#include "mapeditor/MapRenderer.h"
#include "mapeditor/tests/RecordingHost.h"
#include "mapeditor/tests/TestLevels.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zotel {
namespace {

using namespace testlevels;

// An 800 x 600 view at zoom 10 with the world origin at pixel (400, 300),
// on one square A from (0,0) to (16,16) and, in Wall mode, the grid shown
// at 8.
struct DrawFixture {
    Level level;
    test::RecordingHost host;
    MapView view{level};
    Sector& a = square(level, 0, 0);

    DrawFixture()
    {
        view.setHost(&host);
        view.resize(800, 600);
        level.zoom = 10.0f;
        level.viewCentreX = 400;
        level.viewCentreY = 300;
        level.gridVisible = true;
        level.gridSize = 8;
        level.editMode = EditMode::Wall;
    }

    static MouseInput pixel(float x, float z)
    {
        return MouseInput{400 + static_cast<int>(std::lround(x * 10.0f)),
                          300 - static_cast<int>(std::lround(z * 10.0f)), MouseButton::Left, {}};
    }
    void click(float x, float z)
    {
        view.mouseMove(pixel(x, z));
        view.mousePress(pixel(x, z));
        view.mouseRelease(pixel(x, z));
    }
    ViewResponse key(Key k) { return view.keyPress({k, false}); }
    std::string lastStatus() const { return host.statusMessages.empty() ? "" : host.statusMessages.back(); }
};

TEST(DrawModeTest, ARoomClickedAgainstASectorBecomesOneAdjoinedEdit)
{
    DrawFixture f;
    EXPECT_TRUE(f.key(keyOf('D')).handled);
    EXPECT_TRUE(f.view.drawing());
    EXPECT_EQ(f.level.editMode, EditMode::Wall);
    EXPECT_EQ(f.lastStatus(), "Draw Sector: click the first corner.");

    // Near A's corners (within 6 pixels) the corners land on them; the two
    // far corners land on the grid.
    f.click(0.4f, 16.3f);
    f.click(15.6f, 16.2f);
    f.click(17.9f, 30.6f);
    f.click(1.2f, 33.1f);
    ASSERT_EQ(f.view.drawnCorners().size(), 4u);
    const float expected[4][2] = {{0, 16}, {16, 16}, {16, 32}, {0, 32}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(f.view.drawnCorners()[i].x, expected[i][0]);
        EXPECT_EQ(f.view.drawnCorners()[i].z, expected[i][1]);
    }
    EXPECT_EQ(f.level.sectorCount(), 1u);
    EXPECT_EQ(f.level.currentSector, 0) << "a click in draw mode picks nothing";
    EXPECT_TRUE(f.host.calls.empty());

    // The first corner again closes it.
    f.click(0.3f, 15.8f);
    EXPECT_FALSE(f.view.drawing());
    ASSERT_EQ(f.level.sectorCount(), 2u);
    EXPECT_EQ(f.host.calls, std::vector<std::string>{"changed Draw Sector"});
    EXPECT_EQ(f.host.openEdits, 0);
    EXPECT_TRUE(f.host.modified);
    EXPECT_EQ(f.level.currentSector, 1);
    EXPECT_NE(f.host.refreshedPanels & kSectorPanel, 0u);
    const Wall* top = f.a.wallAt(kTop);
    ASSERT_NE(top->mirrorWall, nullptr);
    EXPECT_EQ(top->mirrorWall->sector(), f.level.sectorAtIndex(1));
    EXPECT_EQ(f.lastStatus(), "Drew a sector of 4 walls, 1 of them adjoined.");
}

TEST(DrawModeTest, KeysTakeBackCloseDropAndLeave)
{
    DrawFixture f;
    f.key(keyOf('D'));
    f.click(40, 0);
    f.click(56, 0);
    f.view.mouseMove(DrawFixture::pixel(56, 8));
    EXPECT_EQ(f.lastStatus(), "Draw Sector: 2 corners, line 8.00");
    // The renderer gets the corners and the line on to the mouse.
    const MapFrame frame = f.view.frame();
    ASSERT_EQ(frame.outline.size(), 2u);
    ASSERT_TRUE(frame.outlineTip);
    EXPECT_EQ(frame.outlineTip->z, 8.0f);

    // Enter with two corners is refused and keeps them.
    f.key(Key::Enter);
    EXPECT_TRUE(f.view.drawing());
    EXPECT_EQ(f.lastStatus(), "A sector needs at least three corners.");
    EXPECT_EQ(f.view.drawnCorners().size(), 2u);
    EXPECT_TRUE(f.host.calls.empty());

    // Backspace takes the last corner back, then Esc drops the rest and a
    // second Esc leaves draw mode.
    f.key(Key::Backspace);
    EXPECT_EQ(f.view.drawnCorners().size(), 1u);
    f.key(Key::Escape);
    EXPECT_TRUE(f.view.drawing());
    EXPECT_TRUE(f.view.drawnCorners().empty());
    f.key(Key::Escape);
    EXPECT_FALSE(f.view.drawing());

    // A mode key leaves draw mode and chooses its mode.
    f.key(keyOf('D'));
    f.click(40, 0);
    const ViewResponse response = f.key(keyOf('S'));
    EXPECT_FALSE(f.view.drawing());
    EXPECT_TRUE(response.modeChanged);
    EXPECT_EQ(f.level.editMode, EditMode::Sector);
    EXPECT_FALSE(f.view.frame().outlineTip);

    // Enter with three corners closes the outline.
    f.key(keyOf('D'));
    f.click(40, 0);
    f.click(56, 0);
    f.click(56, 16);
    f.key(Key::Enter);
    EXPECT_FALSE(f.view.drawing());
    EXPECT_EQ(f.level.sectorCount(), 2u);
    EXPECT_EQ(f.host.calls, std::vector<std::string>{"changed Draw Sector"});
}

TEST(DrawModeTest, ACrossedOutlineIsRefusedAndCanBeMended)
{
    DrawFixture f;
    f.key(keyOf('D'));
    f.click(40, 0);
    f.click(56, 16);
    f.click(56, 0);
    f.click(40, 16);
    f.key(Key::Enter);
    EXPECT_EQ(f.lastStatus(), "Walls of the outline cross each other.");
    EXPECT_EQ(f.level.sectorCount(), 1u);
    EXPECT_FALSE(f.host.modified);
    f.key(Key::Backspace);
    f.key(Key::Backspace);
    f.click(40, 16);
    f.click(40, 0);
    EXPECT_EQ(f.level.sectorCount(), 2u);
    EXPECT_FALSE(f.view.drawing());
}

} // namespace
} // namespace zotel
