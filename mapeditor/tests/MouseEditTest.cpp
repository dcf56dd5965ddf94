// The right mouse button on the map: moves in every mode with and without
// the grid, linked neighbours, facing, camera placement, Alt snapping, Esc
// and lost releases; the whole drag as one edit of the host.

#include "mapeditor/MapView.h"

#include "levellib/ObjectList.h"
#include "mapeditor/EditModes.h"
#include "mapeditor/GeometryOps.h"
#include "mapeditor/GridSnap.h"
#include "mapeditor/MoveToPoint.h"
#include "mapeditor/tests/RecordingHost.h"
#include "mapeditor/tests/TestLevels.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zotel {
namespace {

using namespace testlevels;

// An 800 x 600 view at zoom 10 with the world origin at pixel (400, 300)
// on two adjoined squares, A at the origin and B east of it, and a third,
// C, apart. One object in A, one camera.
struct MouseFixture {
    Level level;
    ObjectList objects;
    test::RecordingHost host;
    MapView view{level};
    Sector& a = square(level, 0, 0);
    Sector& b = square(level, 16, 0);
    Sector& c = square(level, 0, 40);

    MouseFixture()
    {
        adjoinSideBySide(level, a, b);
        level.objects = &objects;
        objects.level = &level;
        LevelObject* object = objects.addObject();
        object->x = 4;
        object->z = 4;
        level.addCameraAt(8, 8);
        view.setHost(&host);
        view.resize(800, 600);
        level.zoom = 10.0f;
        level.viewCentreX = 400;
        level.viewCentreY = 300;
    }

    static MouseInput pixel(float x, float z, MouseButton button = MouseButton::Right)
    {
        return MouseInput{400 + static_cast<int>(std::lround(x * 10.0f)), 300 - static_cast<int>(std::lround(z * 10.0f)),
                          button, {}};
    }
    // A right-button drag ending at world (x, z); `keys` held on the keyboard.
    void drag(float x, float z, std::initializer_list<Key> keys = {})
    {
        for (Key key : keys)
            view.keyPress({key, key == Key::Alt});
        view.mousePress(pixel(x + 3, z + 3));
        view.mouseMove(pixel(x, z));
        view.mouseRelease(pixel(x, z));
        for (Key key : keys)
            view.keyRelease({key, key == Key::Alt});
    }
};

void expectAt(const Vertex& v, float x, float z)
{
    EXPECT_NEAR(v.x, x, 1e-4) << "x";
    EXPECT_NEAR(v.z, z, 1e-4) << "z";
}

TEST(MouseEdit, VertexDragsSnapToTheGridOrFollowTheMouse)
{
    struct Case {
        bool grid;
        int size;
        int divisor;
        float x;
        float z;
    };
    const Case cases[] = {
        {true, 8, 1, 16.0f, -8.0f},
        {true, 1, 2, 14.0f, -4.0f},
        {false, 8, 1, 13.9f, -4.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        MouseFixture f;
        f.level.editMode = EditMode::Vertex;
        f.level.gridVisible = c.grid;
        f.level.gridSize = c.size;
        f.level.gridDivisor = c.divisor;
        f.a.currentVertex = 1; // (16, 0), shared with B's first corner
        f.drag(13.9f, -4.1f);
        expectAt(*f.a.vertexAt(1), c.x, c.z);
        expectAt(*f.b.vertexAt(0), c.x, c.z); // the adjoined copy follows
        expectAt(*f.a.vertexAt(2), 16.0f, 16.0f);
        EXPECT_EQ(f.host.calls, std::vector<std::string>{"changed Move"});
    }
}

// Far out, where no 32-bit integer counts the grid steps, the snap still
// rounds to the grid; what is not a number stays as it is.
TEST(MouseEdit, GridSnapFarOut)
{
    Level level;
    level.gridVisible = true;
    level.gridSize = 8;
    EXPECT_EQ(snapToGrid(level, 3.0e10f), 3.0e10f);
    EXPECT_EQ(snapToGrid(level, -1.0e12f), -1.0e12f);
    EXPECT_EQ(snapToGrid(level, 20.0f), 24.0f);
    EXPECT_EQ(snapToGrid(level, -20.0f), -24.0f);
    EXPECT_TRUE(std::isnan(snapToGrid(level, std::nanf(""))));
}

TEST(MouseEdit, SectorWallObjectAndCameraMoves)
{
    {
        MouseFixture f; // the current sector's centre onto the snapped point
        f.level.gridVisible = true;
        f.level.gridSize = 8;
        f.drag(31.0f, 1.0f);
        expectAt(*f.a.vertexAt(0), 24.0f, -8.0f);
        expectAt(*f.b.vertexAt(0), 40.0f, -8.0f); // shared corners go along
        expectAt(*f.b.vertexAt(1), 32.0f, 0.0f);  // the rest of B stays
    }
    {
        MouseFixture f; // selected sectors: the centre of their bounds
        f.a.selected = true;
        f.c.selected = true;
        f.drag(8.0f, 0.0f); // centre of A and C together: (8, 28)
        expectAt(*f.a.vertexAt(0), 0.0f, -28.0f);
        expectAt(*f.c.vertexAt(0), 0.0f, 12.0f);
    }
    {
        MouseFixture f; // the current wall's midpoint
        f.level.editMode = EditMode::Wall;
        f.a.currentWall = kLeft; // a (0, 0) -> d (0, 16), midpoint (0, 8)
        f.drag(-4.0f, 8.0f);
        expectAt(*f.a.vertexAt(0), -4.0f, 0.0f);
        expectAt(*f.a.vertexAt(3), -4.0f, 16.0f);
    }
    {
        MouseFixture f; // objects go only where a sector is
        f.level.editMode = EditMode::Object;
        f.drag(20.0f, 4.0f);
        EXPECT_NEAR(f.objects.objectAt(0)->x, 20.0f, 1e-4);
        f.drag(100.0f, 100.0f);
        EXPECT_NEAR(f.objects.objectAt(0)->x, 20.0f, 1e-4);
    }
    {
        MouseFixture f; // the camera takes the point and the view's zoom
        f.level.editMode = EditMode::Camera;
        f.drag(30.0f, -20.0f);
        EXPECT_NEAR(f.level.cameraAt(0)->x, 30.0f, 1e-4);
        EXPECT_NEAR(f.level.cameraAt(0)->z, -20.0f, 1e-4);
        EXPECT_EQ(f.level.cameraAt(0)->mapZoom, 10.0f);
    }
}

TEST(MouseEdit, FacingAnglesAllRound)
{
    struct Case {
        float x;
        float z;
        float angle;
    };
    const Case cases[] = {
        {0, 1, 0},    {1, 1, 45},    {1, 0, 90},    {1, -1, 135}, {0, -1, 180},
        {-1, -1, 225}, {-1, 0, -90}, {-1, 1, -45}, {0, 0, 90},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(facingAngle(0, 0, c.x, c.z), c.angle, 1e-3) << c.x << ", " << c.z;

    MouseFixture f; // Ctrl+right turns the current object towards the mouse
    f.level.editMode = EditMode::Object;
    f.drag(4.0f, -6.0f, {Key::Control});
    EXPECT_NEAR(f.objects.objectAt(0)->yaw, 180.0f, 1e-3);
    EXPECT_NEAR(f.objects.objectAt(0)->x, 4.0f, 1e-4);
}

TEST(MouseEdit, ShiftRightPlacesTheCameraAboveTheFloor)
{
    MouseFixture f;
    f.level.editMode = EditMode::Camera;
    f.b.floorAltitude = 12.0f;
    f.drag(24.0f, 8.0f, {Key::Shift});
    EXPECT_NEAR(f.level.cameraAt(0)->x, 24.0f, 1e-4);
    EXPECT_NEAR(f.level.cameraAt(0)->y, 12.0f - 5.7f, 1e-4);
}

TEST(MouseEdit, AltRightSnapsTheVertexOntoAnotherAtTheRelease)
{
    MouseFixture f;
    f.level.editMode = EditMode::Vertex;
    f.c.currentVertex = 0; // (0, 40)
    f.level.currentSector = 2;
    f.view.keyPress({Key::Alt, true});
    f.view.mousePress(MouseFixture::pixel(15.0f, 17.0f));
    EXPECT_TRUE(static_cast<bool>(f.view.overlay)); // the snap guide
    f.view.mouseMove(MouseFixture::pixel(1.0f, 15.0f));
    f.view.mouseRelease(MouseFixture::pixel(1.0f, 15.0f));
    expectAt(*f.c.vertexAt(0), 0.0f, 16.0f); // A's corner d
    EXPECT_FALSE(static_cast<bool>(f.view.overlay));
}

// A right drag after a flip moves only the corners that are at the place.
TEST(MouseEdit, LinkedMovesAfterAFlipFollowOnlyTheCornerThere)
{
    MouseFixture f;
    f.level.currentSector = 1;
    flipCurrentSector(f.level);
    f.level.currentSector = 0;
    f.level.editMode = EditMode::Vertex;
    f.a.currentVertex = 2; // (16, 16), shared with B's (16, 16)
    f.drag(20.0f, 20.0f);
    expectAt(*f.b.vertexAt(3), 20.0f, 20.0f);
    expectAt(*f.b.vertexAt(0), 16.0f, 0.0f);
}

TEST(MouseEdit, EscPutsEverythingBackAndALostReleaseMovesNothing)
{
    MouseFixture f;
    f.level.editMode = EditMode::Vertex;
    f.view.mousePress(MouseFixture::pixel(5.0f, 5.0f));
    f.view.mouseMove(MouseFixture::pixel(-7.0f, -9.0f));
    ASSERT_NEAR(f.a.vertexAt(0)->x, -7.0f, 1e-4);
    f.view.keyPress({Key::Escape, false});
    expectAt(*f.a.vertexAt(0), 0.0f, 0.0f);
    f.view.mouseMove(MouseFixture::pixel(-3.0f, -3.0f)); // still held: nothing
    f.view.mouseRelease(MouseFixture::pixel(-3.0f, -3.0f));
    expectAt(*f.a.vertexAt(0), 0.0f, 0.0f);
    EXPECT_FALSE(f.host.modified);
    EXPECT_EQ(f.host.openEdits, 0);

    // The release never arrives; the next move says no button is down.
    f.view.mousePress(MouseFixture::pixel(2.0f, 2.0f));
    f.view.syncButtons(false, false, false);
    f.view.mouseMove(MouseFixture::pixel(30.0f, 30.0f));
    expectAt(*f.a.vertexAt(0), 2.0f, 2.0f);
    EXPECT_EQ(f.host.openEdits, 0);
    EXPECT_FALSE(f.view.rightHeld());
}

} // namespace
} // namespace zotel
