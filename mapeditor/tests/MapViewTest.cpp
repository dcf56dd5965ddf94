// The view state: transforms, zoom, pan, grid density, layers, cameras, the
// preview inset and the status texts.

#include "mapeditor/MapView.h"
#include "mapeditor/StatusPanes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zotel {
namespace {

// Sets the view up as a paint would: the centre follows the size.
void layOut(MapView& view, int width, int height)
{
    // The view is resized before the centre is set. Integer halving puts the centre of an 800 ×
    // 600 view at (400, 300); an odd width such as 801 would also give 400.
    view.resize(width, height);
    view.level().viewCentreX = width / 2;
    view.level().viewCentreY = height / 2;
}

TEST(ViewTransformTest, ExampleView800x600)
{
    Level level;
    level.viewOffsetX = 100.0f;
    level.viewOffsetZ = 50.0f;
    level.zoom = 2.0f;
    MapView view(level);
    layOut(view, 800, 600);

    // The centre pixel maps to the view offset itself, whatever the zoom.
    const MapPoint centre = view.toWorld(400, 300);
    EXPECT_FLOAT_EQ(centre.x, 100.0f);
    EXPECT_FLOAT_EQ(centre.z, 50.0f);
    // At zoom 2, 100 pixels right and up is 50 units: x = 100 + (500 − 400) / 2 = 150, z = 50 +
    // (300 − 200) / 2 = 100.
    const MapPoint p = view.toWorld(500, 200);
    EXPECT_FLOAT_EQ(p.x, 150.0f);
    EXPECT_FLOAT_EQ(p.z, 100.0f);

    // And back: Z up on the map is y down in the window.
    const ScreenPoint s = view.transform().toWindow(150.0f, 100.0f);
    EXPECT_FLOAT_EQ(s.x, 500.0f);
    EXPECT_FLOAT_EQ(s.y, 200.0f);
}

TEST(ViewTransformTest, UnusableZoomFromAFileNeverDividesByZero)
{
    // Zero, negative, NaN and infinite zooms reach the view as stored. The test only checks that
    // the results stay finite, not which zoom the view uses in their place.
    for (float zoom : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        Level level;
        level.zoom = zoom;
        MapView view(level);
        layOut(view, 800, 600);
        const MapPoint p = view.toWorld(500, 200);
        EXPECT_TRUE(std::isfinite(p.x)) << zoom;
        EXPECT_TRUE(std::isfinite(p.z)) << zoom;
        // Panning under the same bad zoom must also leave the offset finite; only the X offset is
        // checked.
        view.pan(64.0f, 64.0f);
        EXPECT_TRUE(std::isfinite(level.viewOffsetX)) << zoom;
    }
}

TEST(ZoomTest, StepsAreLimitedTo128And1Over256)
{
    struct Case {
        float from;
        bool in;
        float expected;
    };
    // One step multiplies or divides by 1.5. So 100 × 1.5 = 150 is cut to 128, and 0.005 / 1.5 ≈
    // 0.0033 stops at kMinZoom. At either limit a further step changes nothing.
    const Case cases[] = {
        {1.0f, true, 1.5f},         {100.0f, true, 128.0f},   {128.0f, true, 128.0f},
        {1.5f, false, 1.0f},        {0.005f, false, kMinZoom}, {kMinZoom, false, kMinZoom},
    };
    for (const Case& c : cases) {
        Level level;
        level.zoom = c.from;
        // The offsets are non-zero so that a zoom that shifted the view would show. The exact
        // EXPECT_EQ below needs them untouched.
        level.viewOffsetX = 12.0f;
        level.viewOffsetZ = -7.0f;
        MapView view(level);
        if (c.in)
            view.zoomIn();
        else
            view.zoomOut();
        EXPECT_FLOAT_EQ(level.zoom, c.expected) << c.from << (c.in ? " in" : " out");
        // Zooming keeps the point at the centre.
        EXPECT_EQ(level.viewOffsetX, 12.0f);
        EXPECT_EQ(level.viewOffsetZ, -7.0f);
    }
}

TEST(ZoomTest, WheelDeltas)
{
    struct Case {
        int delta;
        float expected; // from zoom 1
    };
    // These rows start from zoom 1. Whole notches of 120 give 1.2 times the notch count: 360 gives
    // 3 × 1.2 = 3.6, and −240 gives 1 / 2.4. Part of one notch gives 1.2 raised to that part, so
    // 60 gives √1.2. Huge deltas are held to 128 and kMinZoom, and 0 leaves the zoom at 1.
    const Case cases[] = {
        {120, 1.2f},
        {-120, 1.0f / 1.2f},
        {-240, 1.0f / 2.4f},
        {360, 3.6f},
        {0, 1.0f},
        // A touchpad's fraction of a notch zooms the same way as the notch,
        // by that fraction of it.
        {60, static_cast<float>(std::sqrt(1.2))},
        {-60, static_cast<float>(1.0 / std::sqrt(1.2))},
        {1, static_cast<float>(std::pow(1.2, 1.0 / 120.0))},
        {-1, static_cast<float>(std::pow(1.2, -1.0 / 120.0))},
        {100000, 128.0f},
        {-100000, kMinZoom},
    };
    for (const Case& c : cases) {
        Level level;
        MapView view(level);
        view.zoomByWheel(c.delta);
        // The tolerance is 1e-5 of the expected zoom, so it is as strict at kMinZoom as at 128.
        EXPECT_NEAR(level.zoom, c.expected, 1e-5f * c.expected) << c.delta;
    }
}

TEST(PanTest, ArrowKeysAndDragging)
{
    Level level;
    level.zoom = 2.0f;
    MapView view(level);
    layOut(view, 800, 600);

    // At zoom 2 one arrow press moves the offset 32 units. Up raises Z, and Left and Down exactly
    // undo Right and Up.
    view.keyPress({Key::Right});
    EXPECT_FLOAT_EQ(level.viewOffsetX, 32.0f);
    view.keyPress({Key::Up});
    EXPECT_FLOAT_EQ(level.viewOffsetZ, 32.0f);
    view.keyPress({Key::Left});
    view.keyPress({Key::Down});
    EXPECT_FLOAT_EQ(level.viewOffsetX, 0.0f);
    EXPECT_FLOAT_EQ(level.viewOffsetZ, 0.0f);

    // The map follows the mouse: the world point under the press is under
    // the pointer again after the drag.
    const MapPoint grabbed = view.toWorld(300, 200);
    // The offset starts at (0, 0), and the grabbed point is (−50, 50). A move of 50 pixels right
    // and 60 down at zoom 2 must leave the offset at (−25, 30), so that (350, 260) shows (−50, 50)
    // again.
    view.dragPan(300, 200, 350, 260);
    const MapPoint under = view.toWorld(350, 260);
    EXPECT_FLOAT_EQ(under.x, grabbed.x);
    EXPECT_FLOAT_EQ(under.z, grabbed.z);
}

TEST(GridDensityTest, StepsAndLimits)
{
    struct Case {
        int size;
        int divisor;
        bool increase;
        int expectedSize;
        int expectedDivisor;
        const char* pane;
    };
    // Increasing density halves the size down to 1, then doubles the divisor; decreasing does the
    // reverse. Both stop at 8192, and 4096 doubled lands on it exactly. The damaged rows behave as
    // if the bad size or divisor were 1: 8/0 decreased gives 16, and 0/1 or −8/−2 increased give
    // 1/2.
    const Case cases[] = {
        {8, 1, true, 4, 1, "Grid: 4"},
        {1, 1, true, 1, 2, "Grid: 1/2"},
        {1, 2, false, 1, 1, "Grid: 1"},
        {8192, 1, false, 8192, 1, "Grid: 8192"},
        {1, 8192, true, 1, 8192, "Grid: 1/8192"},
        {4096, 1, false, 8192, 1, "Grid: 8192"},
        // Values a damaged file may hold: made usable, never looping.
        {0, 1, true, 1, 2, "Grid: 1/2"},
        {8, 0, false, 16, 1, "Grid: 16"},
        {-8, -2, true, 1, 2, "Grid: 1/2"},
    };
    for (const Case& c : cases) {
        Level level;
        level.gridSize = c.size;
        level.gridDivisor = c.divisor;
        MapView view(level);
        if (c.increase)
            view.increaseGridDensity();
        else
            view.decreaseGridDensity();
        EXPECT_EQ(level.gridSize, c.expectedSize) << c.size << "/" << c.divisor;
        EXPECT_EQ(level.gridDivisor, c.expectedDivisor) << c.size << "/" << c.divisor;
        EXPECT_EQ(gridPaneText(level), c.pane) << c.size << "/" << c.divisor;
    }
}

TEST(GridDensityTest, PaneReducesWithoutChangingTheStoredValues)
{
    struct Case {
        int size;
        int divisor;
        const char* pane;
    };
    // The pane shows size / divisor in lowest terms: 12/8 reduces by 4 to 3/2, and 16/4 to a whole
    // 4. The level's fields keep their values.
    const Case cases[] = {
        {16, 4, "Grid: 4"}, {2, 8, "Grid: 1/4"}, {8, 1, "Grid: 8"},
        // Not from this editor, but shown as the spacing it is.
        {3, 2, "Grid: 3/2"}, {12, 8, "Grid: 3/2"},
    };
    for (const Case& c : cases) {
        Level level;
        level.gridSize = c.size;
        level.gridDivisor = c.divisor;
        EXPECT_EQ(gridPaneText(level), c.pane);
        EXPECT_EQ(level.gridSize, c.size);
        EXPECT_EQ(level.gridDivisor, c.divisor);
    }
}

TEST(LayerTest, DisplayModesAndSwitching)
{
    Level level;
    MapView view(level);
    // A fresh level starts in mode 2, and cycling runs 2, 3, 1.
    EXPECT_EQ(level.layerDisplayMode, 2);

    view.cycleLayerDisplayMode();
    EXPECT_EQ(level.layerDisplayMode, 3);
    view.cycleLayerDisplayMode();
    EXPECT_EQ(level.layerDisplayMode, 1);

    // All layers shown: there is no current layer to step.
    view.nextLayer();
    // In mode 1 neither nextLayer nor PageUp changes currentLayer.
    view.keyPress({Key::PageUp});
    EXPECT_EQ(level.currentLayer, 0);

    view.setLayerDisplayMode(2);
    // In mode 2, PageUp and PageDown step by one and do not stop at 0: five up and seven down
    // leave −2, which the pane shows as is.
    for (int i = 0; i < 5; ++i)
        view.keyPress({Key::PageUp});
    EXPECT_EQ(level.currentLayer, 5);
    for (int i = 0; i < 7; ++i)
        view.keyPress({Key::PageDown});
    EXPECT_EQ(level.currentLayer, -2);
    EXPECT_EQ(layerPaneText(level), "Layer: -2");

    // setLayerDisplayMode with 7 leaves the mode at 2 here.
    view.setLayerDisplayMode(7);
    EXPECT_EQ(level.layerDisplayMode, 2);
    level.layerDisplayMode = 9; // from a file
    // Cycling from an out-of-range mode lands on 1.
    view.cycleLayerDisplayMode();
    EXPECT_EQ(level.layerDisplayMode, 1);

    level.layerDisplayMode = 3;
    level.currentLayer = std::numeric_limits<std::int32_t>::max();
    // nextLayer at the largest int32 leaves the layer there instead of wrapping.
    view.nextLayer();
    EXPECT_EQ(level.currentLayer, std::numeric_limits<std::int32_t>::max());
}

TEST(CameraTest, GoToCamera)
{
    Level level;
    // The cameras stand at x = 10, 20, 30 with z = −5; the third has zoom 1000.
    for (int i = 0; i < 3; ++i) {
        EditorCamera* camera = level.addCamera();
        camera->x = 10.0f * static_cast<float>(i + 1);
        camera->z = -5.0f;
        camera->mapZoom = i == 2 ? 1000.0f : 0.25f;
    }
    MapView view(level);

    EXPECT_TRUE(view.goToCamera(1));
    EXPECT_EQ(level.currentCamera, 1);
    // goToCamera makes the camera current, copies its position into the view offset and copies its
    // zoom into the level.
    EXPECT_EQ(level.viewOffsetX, 20.0f);
    EXPECT_EQ(level.viewOffsetZ, -5.0f);
    EXPECT_EQ(level.zoom, 0.25f);

    // Digit keys count cameras from 1, so '3' goes to index 2, and that camera's zoom of 1000 is
    // limited to 128.
    view.keyPress({keyOf('3')});
    EXPECT_EQ(level.currentCamera, 2);
    EXPECT_EQ(level.zoom, 128.0f); // the camera's zoom, limited

    // Past the end, or before the start: nothing moves.
    for (int index : {5, 3, -1}) {
        // Index 3 is one past the last camera. Each failed call returns false and keeps camera 2
        // with its offset of 30.
        EXPECT_FALSE(view.goToCamera(index));
        EXPECT_EQ(level.currentCamera, 2);
        EXPECT_EQ(level.viewOffsetX, 30.0f);
    }
    // With no camera 7 the key changes nothing and asks for no repaint.
    const ViewResponse response = view.keyPress({keyOf('7')});
    EXPECT_FALSE(response.repaint);
    EXPECT_EQ(level.currentCamera, 2);
}

TEST(InsetTest, RectangleEdgesAndToggle)
{
    Level level;
    level.addCamera(); // the inset shows the level from it
    MapView view(level, true, 320);
    view.resize(800, 600);
    // The 320-wide inset is 240 high, the same 4:3 shape as the 800 × 600 view. It sits 10 pixels
    // in from the left and bottom: y = 600 − 240 − 10 = 350.
    EXPECT_EQ(view.insetHeight(), 240);
    EXPECT_EQ(view.insetRect(), (PixelRect{10, 350, 320, 240}));

    // The left and top edges are inside, and the far corner is (329, 589). So x = 330 and y = 590
    // are outside.
    EXPECT_TRUE(view.insideInset(10, 350));
    EXPECT_TRUE(view.insideInset(329, 589));
    EXPECT_FALSE(view.insideInset(330, 400));
    EXPECT_FALSE(view.insideInset(100, 590));

    // The resize cursor shows within 2 pixels either side of the right edge at x = 330 and the top
    // edge at y = 350.
    EXPECT_EQ(view.cursorAt(328, 400), MapCursor::ResizeHorizontal);
    EXPECT_EQ(view.cursorAt(332, 400), MapCursor::ResizeHorizontal);
    EXPECT_EQ(view.cursorAt(333, 400), MapCursor::Arrow);
    EXPECT_EQ(view.cursorAt(100, 348), MapCursor::ResizeVertical);
    EXPECT_EQ(view.cursorAt(100, 352), MapCursor::ResizeVertical);
    EXPECT_EQ(view.cursorAt(100, 353), MapCursor::Arrow);

    // Tab hides the inset, and with it both the inside test and the edge cursors.
    view.keyPress({Key::Tab});
    EXPECT_FALSE(view.insetShown());
    EXPECT_FALSE(view.insideInset(100, 400));
    EXPECT_EQ(view.cursorAt(330, 400), MapCursor::Arrow);
}

TEST(StatusPaneTest, MouseAndStitchingTexts)
{
    Level level;
    level.viewOffsetX = 100.0f;
    level.viewOffsetZ = 50.0f;
    level.zoom = 2.0f;
    level.viewCentreX = 400;
    level.viewCentreY = 300;
    // The pane functions read centre, offset and zoom straight from the level, so no view is
    // built. (500 − 400) / 2 + 100 gives 150.00, and (399 − 400) / 2 + 100 gives 99.50, printed
    // with two decimals.
    EXPECT_EQ(mouseXPaneText(level, 500), "X: 150.00");
    EXPECT_EQ(mouseZPaneText(level, 200), "Z: 100.00");
    EXPECT_EQ(mouseXPaneText(level, 399), "X: 99.50");

    const char* expected[] = {"Stitching Mode: None", "Stitching Mode: Mid",   "Stitching Mode: Top",
                              "Stitching Mode: Bot",  "Stitching Mode: Sign",  "Stitching Mode: Floor",
                              "Stitching Mode: Ceiling"};
    // Stitching modes 0 to 6 map in order to the seven names.
    for (int mode = 0; mode < 7; ++mode) {
        level.stitchingMode = mode;
        EXPECT_EQ(stitchingPaneText(level), expected[mode]);
    }
}

} // namespace
} // namespace zotel
