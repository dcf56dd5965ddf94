// Dragging and double-clicking in the preview inset.

#include "mapeditor/MapView.h"

#include "mapeditor/tests/RecordingHost.h"
#include "mapeditor/tests/TestLevels.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zotel {
namespace {

using namespace testlevels;

MouseInput at(int x, int y, MouseButton button = MouseButton::Left)
{
    return MouseInput{x, y, button, {}};
}

// An 800 x 600 view with a 320 x 240 inset at (10, 350); the current
// camera stands in the middle of a 16-unit square room, 8 above its floor,
// looking along +Z at its top wall.
struct PreviewInputTest : ::testing::Test {
    Level level;
    MapView view{level, true, 320};
    test::RecordingHost host;
    Sector& room = square(level, 0, 0);
    EditorCamera& camera = *level.addCamera();
    static constexpr int kCentreX = 170;
    static constexpr int kCentreY = 470;

    PreviewInputTest()
    {
        view.resize(800, 600);
        view.setHost(&host);
        camera.x = 8.0f;
        camera.y = -8.0f;
        camera.z = 8.0f;
    }

    // Presses the button at the inset's centre, moves by (dx, dy) and
    // lets go.
    void drag(MouseButton button, int dx, int dy)
    {
        view.mousePress(at(kCentreX, kCentreY, button));
        view.mouseMove(at(kCentreX + dx, kCentreY + dy, button));
        view.mouseRelease(at(kCentreX + dx, kCentreY + dy, button));
        EXPECT_EQ(host.openEdits, 0);
    }

    void hold(Key key) { view.keyPress({key, key == Key::Alt}); }
};

TEST_F(PreviewInputTest, LeftDragTurnsTheCameraAsOneEdit)
{
    drag(MouseButton::Left, 32, 24);
    EXPECT_FLOAT_EQ(camera.yaw, -9.0f);
    EXPECT_FLOAT_EQ(camera.pitch, -7.35f);
    EXPECT_EQ(host.calls, std::vector<std::string>{"changed Move Camera"});
    EXPECT_NE(host.refreshedPanels & kCameraPanel, 0u);
    // Far up: the pitch stops at -89.
    drag(MouseButton::Left, 0, 2000);
    EXPECT_FLOAT_EQ(camera.pitch, -89.0f);
    // Nothing of the map below was picked or banded.
    EXPECT_FALSE(level.rubberBandActive);
}

TEST_F(PreviewInputTest, RightDragRaisesInTheUserOrientation)
{
    drag(MouseButton::Right, 0, 10);
    EXPECT_FLOAT_EQ(camera.y, 2.0f);
    level.flipAltitudes = 1;
    drag(MouseButton::Right, 0, 10);
    EXPECT_FLOAT_EQ(camera.y, -8.0f);
}

TEST_F(PreviewInputTest, MiddleDragFliesAndCtrlWalks)
{
    camera.yaw = 90.0f;
    camera.pitch = 45.0f;
    drag(MouseButton::Middle, 0, -4);
    EXPECT_NEAR(camera.x, 12.0f, 1e-5);
    EXPECT_NEAR(camera.z, 8.0f, 1e-5);
    EXPECT_NEAR(camera.y, -4.0f, 1e-5); // user Y less tan(45) * -4

    hold(Key::Control);
    drag(MouseButton::Middle, 0, 2);
    EXPECT_NEAR(camera.x, 10.0f, 1e-5);
    EXPECT_NEAR(camera.y, -5.7f, 1e-5); // on the room's floor
    // Walking out of every sector keeps the height.
    drag(MouseButton::Middle, 0, 100);
    EXPECT_NEAR(camera.y, -5.7f, 1e-5);
}

TEST_F(PreviewInputTest, ShiftLeftDragTravels)
{
    hold(Key::Shift);
    drag(MouseButton::Left, 0, -3);
    EXPECT_NEAR(camera.z, 11.0f, 1e-5);
    EXPECT_FLOAT_EQ(camera.yaw, 0.0f);
}

TEST_F(PreviewInputTest, AltLeftDragSlidesTheStitchedTexture)
{
    Wall& wall = *room.wallAt(kTop);
    room.currentWall = kTop;
    wall.sign.texture = level.ensureTexture("SIGN.BM");
    struct Row {
        int mode;
        float yaw;
        TextureRef* ref;
        float x;
        float y;
    };
    // dx 8 and dy 16 pixels: a = 1, b = 2.
    const Row rows[] = {
        {1, 0, &wall.mid, -1, 2},      {2, 0, &wall.top, -1, 2},      {3, 0, &wall.bottom, -1, 2},
        {4, 0, &wall.sign, 1, 2},      {5, 10, &room.floor, 1, -2},   {5, 90, &room.floor, -2, -1},
        {5, 180, &room.floor, -1, 2},  {5, -90, &room.floor, 2, 1},   {6, 0, &room.ceiling, 1, 2},
        {6, 90, &room.ceiling, 2, -1}, {6, 200, &room.ceiling, -1, -2}, {6, 630, &room.ceiling, -2, 1},
    };
    hold(Key::Alt);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode * 1000 + static_cast<int>(row.yaw));
        for (TextureRef* ref : {&wall.mid, &wall.top, &wall.bottom, &wall.sign, &room.floor, &room.ceiling})
            ref->offsetX = ref->offsetY = 0.0f;
        level.stitchingMode = row.mode;
        camera.yaw = row.yaw;
        host.calls.clear();
        drag(MouseButton::Left, 8, 16);
        EXPECT_FLOAT_EQ(row.ref->offsetX, row.x);
        EXPECT_FLOAT_EQ(row.ref->offsetY, row.y);
        EXPECT_EQ(host.calls, std::vector<std::string>{"changed Slide Texture"});
        EXPECT_FLOAT_EQ(camera.yaw, row.yaw); // the camera stays
    }
    // The mid texture takes its sign along.
    EXPECT_EQ(wall.sign.offsetX, 0.0f);
    level.stitchingMode = 1;
    drag(MouseButton::Left, 8, 0);
    EXPECT_FLOAT_EQ(wall.sign.offsetX, -1.0f);

    // Mode 0 slides nothing but refreshes the camera panel.
    level.stitchingMode = 0;
    host.calls.clear();
    host.refreshedPanels = 0;
    drag(MouseButton::Left, 8, 16);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(host.refreshedPanels, kCameraPanel);
}

TEST_F(PreviewInputTest, DoubleClickPicksTheSurfaceShown)
{
    Sector& east = square(level, 16, 0);
    adjoinSideBySide(level, room, east);
    east.floorAltitude = -4.0f; // a 4-unit step up to the east
    struct Row {
        float yaw;
        float pitch;
        int sector;
        int wall;
        int mode;
    };
    const Row rows[] = {
        {0, 0, 0, kTop, 1},     // the wall ahead
        {0, 60, 0, -1, 5},      // looking down: the floor
        {0, -60, 0, -1, 6},     // looking up: the ceiling
        {90, 35, 0, kRight, 3}, // the step's riser
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        camera.yaw = row.yaw;
        camera.pitch = row.pitch;
        level.currentSector = 1;
        level.stitchingMode = 0;
        const ViewResponse response = view.mouseDoubleClick(at(kCentreX, kCentreY));
        EXPECT_TRUE(response.refreshPanels);
        EXPECT_EQ(level.currentSector, row.sector);
        EXPECT_EQ(level.stitchingMode, row.mode);
        if (row.wall >= 0) {
            EXPECT_EQ(room.currentWall, row.wall);
        }
    }
    // Looking out of the level at nothing: nothing changes.
    camera.x = 1000.0f;
    level.currentSector = 1;
    level.stitchingMode = 2;
    view.mouseDoubleClick(at(kCentreX, kCentreY));
    EXPECT_EQ(level.currentSector, 1);
    EXPECT_EQ(level.stitchingMode, 2);
}

TEST_F(PreviewInputTest, TheEnlargedPreviewFillsTheViewAndTabLeavesIt)
{
    view.setPreviewEnlarged(true);
    EXPECT_EQ(view.insetRect(), (PixelRect{0, 0, 800, 600}));
    EXPECT_FALSE(view.onInsetRightEdge(330, 500));
    // A drag anywhere steers the camera, at the turn rate of the whole view.
    view.mousePress(at(700, 100));
    view.mouseMove(at(780, 100));
    view.mouseRelease(at(780, 100));
    EXPECT_FLOAT_EQ(camera.yaw, -9.0f);
    view.keyPress({Key::Tab, false});
    EXPECT_FALSE(view.previewEnlarged());
    EXPECT_FALSE(view.insetShown());
    view.keyPress({Key::Tab, false});
    EXPECT_EQ(view.insetRect(), (PixelRect{10, 350, 320, 240}));
}

TEST_F(PreviewInputTest, HeldFlyKeysMoveTheCameraOverThePreviewOnly)
{
    camera.yaw = 90.0f; // looking along +X; screen right is -Z
    view.mouseMove(at(kCentreX, kCentreY));
    const ViewResponse press = view.keyPress({keyOf('W'), false});
    EXPECT_TRUE(press.handled);
    EXPECT_EQ(level.editMode, EditMode::Sector); // not Wall mode
    EXPECT_TRUE(view.flyKeysHeld());
    view.flyStep(0.05); // 32 units a second
    EXPECT_NEAR(camera.x, 9.6f, 1e-4);
    view.keyPress({keyOf('D'), false});
    view.keyRelease({keyOf('W'), false});
    view.flyStep(0.05);
    EXPECT_NEAR(camera.x, 9.6f, 1e-4);
    EXPECT_NEAR(camera.z, 6.4f, 1e-4);
    EXPECT_EQ(host.openEdits, 1);
    view.keyRelease({keyOf('D'), false});
    EXPECT_FALSE(view.flyKeysHeld());
    EXPECT_EQ(host.openEdits, 0);
    EXPECT_EQ(host.calls, std::vector<std::string>{"changed Move Camera"});

    // Over the map the letters keep their commands.
    view.mouseMove(at(600, 100));
    view.keyPress({keyOf('W'), false});
    EXPECT_FALSE(view.flyKeysHeld());
    EXPECT_EQ(level.editMode, EditMode::Wall);
}

} // namespace
} // namespace zotel
