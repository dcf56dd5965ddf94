// The map drawn through OpenGL into an off-screen target and read back.
// Needs a display with GLX (ctest runs it under xvfb-run).

#include "mapeditor/MapRenderer.h"
#include "mapeditor/MapView.h"
#include "mapeditor/tests/TestLevels.h"
#include "render/GlDevice.h"
#include "render/RenderFramework.h"

#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace zotel {
namespace {

using namespace testlevels;
namespace fs = std::filesystem;

// A 160 x 120 off-screen target with a map view of the same size on two
// adjoined squares, A from (0, 0) and B from (16, 0), at zoom 4 with the
// world origin at pixel (16, 92).
class MapGlTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;

    void SetUp() override
    {
        folder = fs::temp_directory_path() / "zotel-map-gl";
        fs::create_directories(folder);
        FrameworkOptions options;
        options.programFolder = folder.string();
        RenderFramework& framework = RenderFramework::instance();
        ASSERT_TRUE(framework.startUp(options)) << framework.lastError();
        context = framework.makeCurrent();
        ASSERT_NE(context, nullptr);
        fbo = std::make_unique<QOpenGLFramebufferObject>(kWidth, kHeight);
        ASSERT_TRUE(fbo->bind());
        device = framework.createDevice();
        ASSERT_NE(device, nullptr);
        ASSERT_TRUE(device->isValid());
        renderer = std::make_unique<MapRenderer>(&framework.textures());

        Sector& a = square(level, 0, 0);
        Sector& b = square(level, 16, 0);
        adjoinSideBySide(level, a, b);
        view.resize(kWidth, kHeight);
        level.zoom = 4.0f;
        level.viewOffsetX = 16.0f;
        level.viewOffsetZ = 8.0f;
    }

    void TearDown() override
    {
        renderer.reset();
        if (device)
            device->release();
        device.reset();
        fbo.reset();
        context.reset();
        RenderFramework::instance().shutDown();
        fs::remove_all(folder);
    }

    QImage draw()
    {
        view.paint(*renderer, *device);
        QOpenGLContext::currentContext()->functions()->glFinish();
        return fbo->toImage().convertToFormat(QImage::Format_ARGB32);
    }

    // The pixel of a world point.
    static QRgb pixelAt(const QImage& image, float x, float z)
    {
        const int px = static_cast<int>(80.0f + (x - 16.0f) * 4.0f);
        const int py = static_cast<int>(60.0f - (z - 8.0f) * 4.0f);
        return image.pixel(px, py);
    }

    static bool isColour(QRgb pixel, std::uint32_t argb)
    {
        auto close = [](int a, int b) { return std::abs(a - b) <= 0x30; };
        return close(qRed(pixel), static_cast<int>((argb >> 16) & 0xFF)) &&
               close(qGreen(pixel), static_cast<int>((argb >> 8) & 0xFF)) &&
               close(qBlue(pixel), static_cast<int>(argb & 0xFF));
    }

    fs::path folder;
    std::unique_ptr<GlShareGroup::Current> context;
    std::unique_ptr<QOpenGLFramebufferObject> fbo;
    std::unique_ptr<GlDevice> device;
    std::unique_ptr<MapRenderer> renderer;
    Level level;
    MapView view{level};
};

TEST_F(MapGlTest, WallsInTheirColoursOnBlack)
{
    level.currentSector = 1;
    const QImage image = draw();

    EXPECT_TRUE(isColour(pixelAt(image, 0, 8), mapcolour::kPlain)) << std::hex << pixelAt(image, 0, 8);
    EXPECT_TRUE(isColour(pixelAt(image, 32, 8), mapcolour::kCurrent)) << std::hex << pixelAt(image, 32, 8);
    // The shared edge: drawn dark green in the other sectors' pass, then in
    // the current sector's red on top.
    EXPECT_TRUE(isColour(pixelAt(image, 16, 8), mapcolour::kCurrent)) << std::hex << pixelAt(image, 16, 8);
    EXPECT_TRUE(isColour(pixelAt(image, 8, 8), 0xFF000000)) << std::hex << pixelAt(image, 8, 8);

    level.currentSector = 5; // none: the shared edge shows its own colour
    const QImage plain = draw();
    EXPECT_TRUE(isColour(pixelAt(plain, 16, 8), mapcolour::kAdjoined)) << std::hex << pixelAt(plain, 16, 8);
}

TEST_F(MapGlTest, CurrentVertexIsARedDot)
{
    level.editMode = EditMode::Vertex;
    level.currentSector = 0;
    level.sectorAtIndex(0)->currentVertex = 2; // (16, 16)
    const QImage image = draw();
    EXPECT_TRUE(isColour(pixelAt(image, 16, 16), mapcolour::kCurrent)) << std::hex << pixelAt(image, 16, 16);
    // A plain vertex, at pixel (16, 92): its sprite is a bright green ring
    // round a dark middle, drawn over the corner of the walls.
    EXPECT_LT(qGreen(image.pixel(16, 92)), 0x40) << std::hex << image.pixel(16, 92);
    int brightest = 0;
    for (int y = 88; y < 96; ++y)
        for (int x = 12; x < 20; ++x)
            if (x != 16 && y != 92 && qRed(image.pixel(x, y)) < 0x40)
                brightest = std::max(brightest, qGreen(image.pixel(x, y)));
    EXPECT_GT(brightest, 0xC0);

#ifdef ZOTEL_SCREENSHOT_DIR
    // A picture of a whole frame for whoever reviews the drawing.
    level.gridVisible = true;
    level.gridSize = 4;
    level.sectorAtIndex(1)->vertexAt(1)->selected = true;
    draw().save(QString::fromUtf8(ZOTEL_SCREENSHOT_DIR "/map-vertex-mode.png"));
#endif
}

} // namespace
} // namespace zotel
