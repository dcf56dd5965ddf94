// The preview drawn through OpenGL into an off-screen target and read
// back: textured walls through the palette, the floor, the sky, the depth
// order of two walls and a culled back face. Needs a display with GLX
// (ctest runs it under xvfb-run). Saves a picture of the frame.

#include "preview/PreviewRenderer.h"

#include "gamedata/BmTexture.h"
#include "gamedata/Palette.h"
#include "gamedata/ResourceList.h"
#include "render/GlDevice.h"
#include "render/RenderFramework.h"

#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace zotel {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 320;
constexpr int kHeight = 240;

std::unique_ptr<BmTexture> plainBm(std::string_view name, std::uint8_t index)
{
    auto image = std::make_unique<BmTexture>();
    image->setName(name);
    image->transparent = false;
    ImageCell cell(64, 64);
    std::fill(cell.pixels.begin(), cell.pixels.end(), index);
    cell.updateFullBright();
    image->cells.push_back(std::move(cell));
    return image;
}

// A square sector whose walls run clockwise seen from above, as the game's
// files have them; `textures` are the mid textures of the walls at low Z,
// high X, high Z and low X.
Sector& box(Level& level, float x0, float z0, float x1, float z1, const std::array<const char*, 4>& textures)
{
    Sector& s = *level.addSector();
    s.floorAltitude = 0.0f;
    s.ceilingAltitude = -8.0f;
    Vertex* a = level.addVertex(s, x0, z0);
    Vertex* b = level.addVertex(s, x1, z0);
    Vertex* c = level.addVertex(s, x1, z1);
    Vertex* d = level.addVertex(s, x0, z1);
    level.addWall(s, b, a)->mid.texture = level.ensureTexture(textures[0]);
    level.addWall(s, c, b)->mid.texture = level.ensureTexture(textures[1]);
    level.addWall(s, d, c)->mid.texture = level.ensureTexture(textures[2]);
    level.addWall(s, a, d)->mid.texture = level.ensureTexture(textures[3]);
    return s;
}

class PreviewGlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / "zotel-preview-gl";
        fs::create_directories(folder);
        FrameworkOptions options;
        options.programFolder = folder.string();
        RenderFramework& framework = RenderFramework::instance();
        ASSERT_TRUE(framework.startUp(options)) << framework.lastError();
        context = framework.makeCurrent();
        ASSERT_NE(context, nullptr);
        fbo = std::make_unique<QOpenGLFramebufferObject>(kWidth, kHeight,
                                                         QOpenGLFramebufferObject::CombinedDepthStencil);
        ASSERT_TRUE(fbo->bind());
        device = framework.createDevice();
        ASSERT_NE(device, nullptr);
        cache = std::make_unique<TextureCache>(framework.textures());
        for (const auto& [name, index] : std::initializer_list<std::pair<const char*, std::uint8_t>>{
                 {"WALL.BM", kWall}, {"FLOOR.BM", kFloor}, {"SKY.BM", kSky}, {"NEAR.BM", kNear}, {"BACK.BM", kBack}})
            game.add(name, plainBm(name, index));
    }

    void TearDown() override
    {
        flushLevelTextures(level);
        cache.reset();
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
        device->beginFrame(kWidth, kHeight);
        device->clear(0xFF000000, true, true);
        renderer.draw(level, *device, Viewport{0, 0, kWidth, kHeight, 0.0f, 1.0f}, PreviewSettings{0xFF0000FF, false},
                      {cache.get(), &palette, {nullptr, &game}});
        device->endFrame();
        QOpenGLContext::currentContext()->functions()->glFinish();
        return fbo->toImage().convertToFormat(QImage::Format_ARGB32);
    }

    // The colour of a palette index lit at `light` of 31 (8 * light of 255).
    bool isLit(QRgb pixel, std::uint8_t index, int light) const
    {
        const std::uint32_t argb = palette.argb(index);
        auto close = [&](int channel, int shift) {
            const int expected = static_cast<int>((argb >> shift) & 0xFF) * light * 8 / 255;
            return std::abs(channel - expected) <= 6;
        };
        return close(qRed(pixel), 16) && close(qGreen(pixel), 8) && close(qBlue(pixel), 0);
    }

    static constexpr std::uint8_t kWall = 40;
    static constexpr std::uint8_t kFloor = 90;
    static constexpr std::uint8_t kSky = 140;
    static constexpr std::uint8_t kNear = 190;
    static constexpr std::uint8_t kBack = 230;

    fs::path folder;
    std::unique_ptr<GlShareGroup::Current> context;
    std::unique_ptr<QOpenGLFramebufferObject> fbo;
    std::unique_ptr<GlDevice> device;
    std::unique_ptr<TextureCache> cache;
    Palette palette = Palette::builtIn();
    ResourceList game{AssetKind::Texture};
    Level level;
    PreviewRenderer renderer;
};

TEST_F(PreviewGlTest, TexturedSceneInDepthOrderWithBackFacesCulled)
{
    // A box in front of the camera, listed (and so drawn) first: its near
    // wall is seen from behind and culled, its far wall hides the room's
    // far wall behind it.
    box(level, 6, 11, 10, 13, {"BACK.BM", "NEAR.BM", "NEAR.BM", "NEAR.BM"});
    Sector& room = box(level, 0, 0, 16, 16, {"WALL.BM", "WALL.BM", "WALL.BM", "WALL.BM"});
    room.floor.texture = level.ensureTexture("FLOOR.BM");
    room.ceiling.texture = level.ensureTexture("SKY.BM");
    room.flags1 = 0x01; // exterior: the ceiling is sky
    room.setAmbient(20);
    level.sectorAtIndex(0)->setAmbient(31);
    EditorCamera& camera = *level.addCamera();
    camera.x = 8.0f;
    camera.y = -4.0f;
    camera.z = 2.0f;

    const QImage image = draw();
#ifdef ZOTEL_SCREENSHOT_DIR
    image.save(QStringLiteral(ZOTEL_SCREENSHOT_DIR "/preview-gl-scene.png"));
#endif
    // Ahead: the box's far wall, through its culled near wall.
    EXPECT_TRUE(isLit(image.pixel(160, 120), kNear, 31)) << std::hex << image.pixel(160, 120);
    // Beside the box: the room's far wall at the room's light.
    EXPECT_TRUE(isLit(image.pixel(100, 120), kWall, 20)) << std::hex << image.pixel(100, 120);
    // Below: the floor; above: the sky, unlit.
    EXPECT_TRUE(isLit(image.pixel(160, 235), kFloor, 20)) << std::hex << image.pixel(160, 235);
    EXPECT_TRUE(isLit(image.pixel(160, 4), kSky, 255 / 8)) << std::hex << image.pixel(160, 4);

    // Turned round, the room's near wall at z = 0 shows; nothing of the box.
    camera.yaw = 180.0f;
    const QImage back = draw();
    EXPECT_TRUE(isLit(back.pixel(160, 120), kWall, 20)) << std::hex << back.pixel(160, 120);
}

} // namespace
} // namespace zotel
