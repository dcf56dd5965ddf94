// Views far out, or of no number at all, still draw in bounded time; and
// Fit Level frames the whole level.

#include "mapeditor/MapRenderer.h"
#include "mapeditor/MapView.h"
#include "mapeditor/tests/TestLevels.h"
#include "render/RecordingDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zotel {
namespace {

using namespace testlevels;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

std::size_t pointCount(const RecordingDevice& device)
{
    std::size_t count = 0;
    for (const RecordedDraw& draw : device.draws())
        if (draw.primitive == Primitive::PointList)
            count += draw.vertices.size();
    return count;
}

bool withinLimit(float value)
{
    return value >= -kViewLimit && value <= kViewLimit;
}

// Each view state is drawn with the finest grid, then moved by the
// operations that set the offset (pan, drag, a camera at the same place)
// and drawn again. Every frame must end with at most one grid point per 8
// pixels in each direction, and the offset must stay usable.
TEST(ViewLimitsTest, FarAndUnusableViewsDrawInBoundedTime)
{
    struct Case {
        float offsetX;
        float offsetZ;
        float zoom;
    };
    const Case cases[] = {
        {1e20f, 0.0f, 1.0f},          {0.0f, -1e20f, 128.0f},   {1e20f, 1e20f, kMinZoom},
        {3e38f, -3e38f, 0.5f},        {kInf, 0.0f, 1.0f},       {-kInf, kInf, kMinZoom},
        {kNaN, 0.0f, 1.0f},           {kNaN, kNaN, kNaN},       {0.0f, 0.0f, kInf},
        {kViewLimit, kViewLimit, 128.0f}, {1e7f + 5e6f, 0.0f, kMinZoom}, {16.0f, 8.0f, 0.0f},
    };
    const int width = 320;
    const int height = 240;
    const std::size_t pointsMax = static_cast<std::size_t>(width / 8 + 2) * static_cast<std::size_t>(height / 8 + 2);
    for (const Case& c : cases) {
        for (int divisor : {1, 8192}) {
            SCOPED_TRACE(testing::Message() << c.offsetX << ", " << c.offsetZ << " zoom " << c.zoom << " grid 1/"
                                            << divisor);
            Level level;
            square(level, 0.0f, 0.0f);
            level.viewOffsetX = c.offsetX;
            level.viewOffsetZ = c.offsetZ;
            level.zoom = c.zoom;
            level.gridVisible = true;
            level.gridSize = 1;
            level.gridDivisor = divisor;
            EditorCamera* camera = level.addCamera();
            camera->x = c.offsetX;
            camera->z = c.offsetZ;
            camera->mapZoom = c.zoom;
            MapView view(level);
            view.resize(width, height);
            RecordingDevice device;
            MapRenderer renderer;

            view.paint(renderer, device);
            EXPECT_LE(pointCount(device), pointsMax);

            view.pan(64.0f, -64.0f);
            EXPECT_TRUE(withinLimit(level.viewOffsetX) && withinLimit(level.viewOffsetZ))
                << level.viewOffsetX << ", " << level.viewOffsetZ;
            view.dragPan(0, 0, 100, 100);
            device.reset();
            view.paint(renderer, device);
            EXPECT_LE(pointCount(device), pointsMax);

            level.editMode = EditMode::Camera;
            ASSERT_TRUE(view.goToCamera(0));
            EXPECT_TRUE(withinLimit(level.viewOffsetX) && withinLimit(level.viewOffsetZ))
                << level.viewOffsetX << ", " << level.viewOffsetZ;
            device.reset();
            view.paint(renderer, device);
            EXPECT_LE(pointCount(device), pointsMax + 1) << "the grid and the camera's dot";
            for (const RecordedDraw& draw : device.draws())
                for (const DeviceVertex& v : draw.vertices)
                    ASSERT_FALSE(std::isnan(v.x) || std::isnan(v.y)) << "no vertex of no number reaches the device";
        }
    }
}

// Near the limit the grid is still right: points one spacing apart, 8 or
// more pixels from each other, all inside the view.
TEST(ViewLimitsTest, GridAtTheEdgeOfTheWorldKeepsItsSpacing)
{
    Level level;
    level.viewOffsetX = kViewLimit;
    level.viewOffsetZ = -kViewLimit;
    level.zoom = 1.0f;
    level.gridVisible = true;
    level.gridSize = 16;
    MapView view(level);
    view.resize(200, 100);
    RecordingDevice device;
    MapRenderer renderer;
    view.paint(renderer, device);

    // 16 units at zoom 1: columns from -96 to +96 pixels around the centre,
    // rows from -48 to +48.
    EXPECT_EQ(pointCount(device), 13u * 7u);
    for (const RecordedDraw& draw : device.draws())
        for (const DeviceVertex& v : draw.vertices)
            EXPECT_EQ(std::fmod(v.x - 100.0f, 16.0f), 0.0f) << v.x;
}

struct FitCase {
    const char* name;
    // Squares of 16 units at these lower-left corners; none: no sectors.
    std::vector<std::pair<float, float>> squares;
    float zoomBefore;
    float zoom;
    float offsetX;
    float offsetZ;
};

// A view of 800 x 600 pixels leaves 768 x 568 inside the margins.
TEST(FitLevelTest, FramesTheWholeLevel)
{
    const FitCase cases[] = {
        {"one square: the height decides", {{0, 0}}, 1.0f, 568.0f / 16.0f, 8.0f, 8.0f},
        {"a wide level: the width decides", {{-400, 0}, {368, 0}}, 1.0f, 768.0f / 784.0f, -8.0f, 8.0f},
        {"a tall level: the height decides", {{0, -100}, {0, 184}}, 1.0f, 568.0f / 300.0f, 8.0f, 50.0f},
        {"larger than the smallest zoom shows", {{-1e6f, 0}, {1e6f, 0}}, 1.0f, kMinZoom, 8.0f, 8.0f},
        {"no sectors: the origin at the same zoom", {}, 2.0f, 2.0f, 0.0f, 0.0f},
        {"far out: the view stops at its limit", {{3e7f, 3e7f}}, 1.0f, 568.0f / 16.0f, kViewLimit, kViewLimit},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        Level level;
        for (const auto& [x, z] : c.squares)
            square(level, x, z);
        level.zoom = c.zoomBefore;
        level.viewOffsetX = 1234.0f;
        level.viewOffsetZ = -77.0f;
        MapView view(level);
        view.resize(800, 600);
        view.fitLevel();
        EXPECT_FLOAT_EQ(level.zoom, c.zoom);
        EXPECT_FLOAT_EQ(level.viewOffsetX, c.offsetX);
        EXPECT_FLOAT_EQ(level.viewOffsetZ, c.offsetZ);
    }
}

TEST(FitLevelTest, EveryVertexLandsInsideTheViewAfterAPaint)
{
    Level level;
    square(level, -300.0f, 40.0f, 64.0f);
    square(level, 500.0f, -260.0f, 32.0f);
    square(level, 120.0f, 700.0f, 8.0f);
    MapView view(level);
    view.resize(640, 480);
    view.fitLevel();
    RecordingDevice device;
    MapRenderer renderer;
    view.paint(renderer, device);

    float left = 1e9f;
    float right = -1e9f;
    float top = 1e9f;
    float bottom = -1e9f;
    for (const auto& sector : level.sectors()) {
        for (const auto& vertex : sector->vertices()) {
            const ScreenPoint p = view.transform().toWindow(vertex->x, vertex->z);
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
    }
    const float margin = static_cast<float>(MapView::kFitMargin);
    EXPECT_GE(left, margin - 0.5f);
    EXPECT_LE(right, 640.0f - margin + 0.5f);
    EXPECT_GE(top, margin - 0.5f);
    EXPECT_LE(bottom, 480.0f - margin + 0.5f);
    // The level is 968 units tall and 832 wide: the height fills the room.
    EXPECT_NEAR(bottom - top, 480.0f - 2 * margin, 0.5f);
}

TEST(FitLevelTest, AViewWithoutASizeFitsWhenItGetsOne)
{
    Level level;
    square(level, 100.0f, 100.0f, 64.0f);
    level.zoom = 1.0f;
    MapView view(level);
    view.fitLevel();
    EXPECT_EQ(level.zoom, 1.0f) << "nothing to fit into yet";
    EXPECT_EQ(level.viewOffsetX, 0.0f);

    view.resize(0, 0);
    EXPECT_EQ(level.zoom, 1.0f);
    view.resize(400, 300);
    EXPECT_FLOAT_EQ(level.zoom, (300.0f - 32.0f) / 64.0f);
    EXPECT_FLOAT_EQ(level.viewOffsetX, 132.0f);
    EXPECT_FLOAT_EQ(level.viewOffsetZ, 132.0f);

    // Once fitted, the view is the user's again: a later resize keeps it.
    view.zoomIn();
    const float zoom = level.zoom;
    view.resize(800, 600);
    EXPECT_EQ(level.zoom, zoom);
}

} // namespace
} // namespace zotel
