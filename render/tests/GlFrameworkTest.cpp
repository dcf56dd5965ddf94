/*
 * Runs the RenderFramework singleton against a real OpenGL context. The GlFramework fixture gives
 * each test a fresh temporary folder and points the program and data folders of FrameworkOptions
 * into it. After each test it shuts the framework down and deletes the folder, so every test calls
 * startUp itself. Those tests check the text of log.txt, the move from the preferred context to
 * the fallback, failure when neither can be had, and how Error records messages. The GlDrawing
 * fixture runs once with the default preferred context and once with one that cannot be had. It
 * starts the framework, makes its context current, binds an 8x8 framebuffer and creates a
 * GlDevice. Its tests then draw, read the pixels back, and compare them with colours worked out by
 * helper functions that allow a small error in each channel.
 */
#include "render/GlDevice.h"
#include "render/RenderFramework.h"
#include "render/TexelImage.h"
#include "render/TextureCache.h"

#include "gamedata/BmTexture.h"
#include "gamedata/Palette.h"
#include "gamedata/ResourceList.h"
#include "levellib/Level.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace zotel {
namespace {

namespace fs = std::filesystem;

// Reads the file in binary mode so line endings stay as written. If the file cannot be opened,
// nothing is extracted and the result is an empty string, so the log checks fail on their content.
std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

class GlFramework : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's own name goes into the folder name, so each test has its own folder.
        // remove_all then clears anything a killed run left behind before the folder is made
        // again.
        folder = fs::temp_directory_path() / ("zotel-gl-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        // Only the program folder is created here. The data-folder test expects data/log.txt to
        // appear without this fixture making the data folder.
        fs::create_directories(folder / "program");
        options.programFolder = (folder / "program").string();
        options.dataFolder = (folder / "data").string();
    }
    void TearDown() override
    {
        // Shuts down before deleting the folder so the log file is closed first. Some tests
        // already call shutDown themselves, so a second call must do no harm.
        RenderFramework::instance().shutDown();
        fs::remove_all(folder);
    }

    fs::path folder;
    FrameworkOptions options;
};

TEST_F(GlFramework, StartsAndLogsTheMachineTheDeviceAndEachTexture)
{
    RenderFramework& framework = RenderFramework::instance();
    // On failure, startUp returns false and lastError holds the reason, which is printed with the
    // failed assertion.
    ASSERT_TRUE(framework.startUp(options)) << framework.lastError();
    EXPECT_GE(framework.caps().maxTextureSize, 512);
    EXPECT_TRUE(framework.caps().formats.argb1555 && framework.caps().formats.rgb565);

    // 64 * 64 * 4 = 16384 bytes of BGRA, every byte 200.
    std::vector<std::uint8_t> texels(64 * 64 * 4, 200);
    CreatedTexture made = framework.textures().createTexture(texels, 64, 64, SourceKind::Bgra32,
                                                             mainTextureCandidates(false, false), true);
    // In RGB565 the texture is 64 * 64 * 2 = 8192 bytes. The log line later expects "0.01 MB",
    // which is that size rounded to two decimals.
    EXPECT_EQ(made.format, TextureFormat::RGB565);
    ASSERT_NE(made.texture, nullptr);
    // The handle is released before shutDown, so no texture is alive when the framework shuts
    // down.
    made.texture.reset();
    framework.shutDown();

    std::string log = readAll(folder / "program" / "log.txt");
    // rfind starting at position 0 can only match at the very start, so this checks that the log
    // begins with the header.
    EXPECT_EQ(log.rfind("Zotel\nBrimwether\n\nRendering framework: Qt ", 0), 0u) << log;
    // Each fragment only has to appear somewhere in the log. Their order is not checked, except
    // within a single fragment.
    for (const char* line :
         {"\n\nLog file system opened.\nLog file for: ", "\nOS Version: ", "\nTotal RAM: ", "\nRequesting a D",
          "\nRunning in OpenGL ", "core profile context.\n", "\nRunning on ", "\nDriver version ",
          "\n3D device supports ARGB1555 texture format.\n", "\n3D device supports RGB565 texture format.\n",
          "\n3D device supports large textures (", "texture stages.\n",
          "\nCreated 0.01 MB texture.\nLog file system closed.\n"})
        EXPECT_TRUE(contains(log, line)) << line << "\n--- in ---\n" << log;
    // No error line may have been written during a normal start.
    EXPECT_FALSE(contains(log, "ERROR")) << log;
}

TEST_F(GlFramework, LogGoesToTheDataFolderWhenTheProgramFolderCannotTakeIt)
{
    // A file where the folder should be: nothing can be created inside.
    options.programFolder = (folder / "not-a-folder").string();
    // Writes a one-byte file under the program folder's name, so the log cannot be made there.
    std::ofstream(options.programFolder) << "x";
    // Start-up still succeeds, and the log is written in the data folder instead.
    ASSERT_TRUE(RenderFramework::instance().startUp(options));
    EXPECT_EQ(RenderFramework::instance().log().path(), (folder / "data" / "log.txt").string());
    EXPECT_TRUE(fs::exists(folder / "data" / "log.txt"));
}

TEST_F(GlFramework, FallsBackToTheLowerContextAndSaysSo)
{
    options.preferred = {9, 9}; // no driver has it
    RenderFramework& framework = RenderFramework::instance();
    // Start-up succeeds on the fallback context, which the caps report as not a core profile.
    ASSERT_TRUE(framework.startUp(options)) << framework.lastError();
    EXPECT_FALSE(framework.caps().coreProfile);
    framework.shutDown();
    std::string log = readAll(folder / "program" / "log.txt");
    // The message names the version asked for and the one used. For it to match, the default
    // fallback in FrameworkOptions must be 2.1.
    EXPECT_TRUE(contains(log, "Failed to create an OpenGL 9.9 core profile context - resorting to an OpenGL 2.1 context.\n"))
        << log;
    // The log must also name the kind of context it actually got.
    EXPECT_TRUE(contains(log, "compatibility context.\n")) << log;
}

TEST_F(GlFramework, FailsWithAClearReasonWhenNoContextCanBeHad)
{
    // Neither version can be had, so startUp fails. The message names only the fallback version,
    // the last one tried.
    options.preferred = {9, 8};
    options.fallback = {9, 9};
    RenderFramework& framework = RenderFramework::instance();
    EXPECT_FALSE(framework.startUp(options));
    // After a failed start the framework reports itself as not started.
    EXPECT_FALSE(framework.isStarted());
    EXPECT_EQ(framework.lastError(), "Failed to create an OpenGL 9.9 context - aborting.");
    std::string log = readAll(folder / "program" / "log.txt");
    std::string tail = "ERROR: Failed to create an OpenGL 9.9 context - aborting.\n";
    ASSERT_GE(log.size(), tail.size());
    // The abort message is the last thing in the log file. There it carries the "ERROR: " prefix,
    // which lastError leaves out.
    EXPECT_EQ(log.substr(log.size() - tail.size()), tail);
    // Textures asked for anyway fail quietly.
    std::vector<std::uint8_t> texels(16 * 4, 1);
    // The texture factory can still be reached after a failed start, and it returns a null
    // texture.
    EXPECT_EQ(framework.textures().createTexture(texels, 4, 4, SourceKind::Bgra32, mainTextureCandidates(false, false), true)
                  .texture,
              nullptr);
}

TEST_F(GlFramework, ErrorRecordsTheMessageWithItsSource)
{
    ASSERT_TRUE(RenderFramework::instance().startUp(options));
    // The message is recorded with its file and line, as "text (file - line)".
    Error("Texture lost", "Preview.cpp", 42);
    EXPECT_EQ(RenderFramework::instance().lastError(), "Texture lost (Preview.cpp - 42)");
    // A null message and a null file print as empty text, which gives " ( - -1)".
    Error(nullptr, nullptr, -1);
    EXPECT_EQ(RenderFramework::instance().lastError(), " ( - -1)");
    std::string log = readAll(folder / "program" / "log.txt");
    // Each error becomes one ERROR line in the log, in the order of the calls.
    EXPECT_TRUE(contains(log, "\nERROR: Texture lost (Preview.cpp - 42)\nERROR:  ( - -1)\n")) << log;
}

// Drawing tests run once on the preferred context and once on the fallback.
class GlDrawing : public ::testing::TestWithParam<bool> {
protected:
    // Width and height of the offscreen target in pixels.
    static constexpr int kSize = 8;

    void SetUp() override
    {
        // All drawing tests share this one fixed folder. The framework writes its log there, and
        // TearDown removes it.
        folder = fs::temp_directory_path() / "zotel-gl-drawing";
        fs::create_directories(folder);
        FrameworkOptions options;
        options.programFolder = folder.string();
        // The false parameter asks for a version that cannot be had, which forces the fallback
        // context.
        if (!GetParam())
            options.preferred = {9, 9};
        ASSERT_TRUE(RenderFramework::instance().startUp(options)) << RenderFramework::instance().lastError();
        // Kept for the whole test. The device and the framebuffer are created while it is held,
        // and TearDown drops it only after them.
        context = RenderFramework::instance().makeCurrent();
        ASSERT_NE(context, nullptr);
        // An 8x8 offscreen target with combined depth and stencil. It is bound so that the device
        // draws into it and glReadPixels reads from it.
        fbo = std::make_unique<QOpenGLFramebufferObject>(kSize, kSize, QOpenGLFramebufferObject::CombinedDepthStencil);
        ASSERT_TRUE(fbo->bind());
        device = RenderFramework::instance().createDevice();
        ASSERT_NE(device, nullptr);
    }
    void TearDown() override
    {
        // Order matters: the device and framebuffer are freed while the context is still current,
        // then the context, and last the framework.
        device.reset();
        fbo.reset();
        context.reset();
        RenderFramework::instance().shutDown();
        fs::remove_all(folder);
    }

    // The target's pixels as ARGB, top row first.
    std::vector<std::uint32_t> pixels()
    {
        std::vector<std::uint8_t> rgba(kSize * kSize * 4);
        // glReadPixels gives the rows bottom first, as R, G, B, A bytes.
        QOpenGLContext::currentContext()->functions()->glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE,
                                                                    rgba.data());
        std::vector<std::uint32_t> argb(kSize * kSize);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // Flips the rows. For y = 0, x = 0 the offset is ((8 - 1 - 0) * 8 + 0) * 4 = 224,
                // the start of the last row read, which is the top of the image.
                const std::uint8_t* p = &rgba[static_cast<std::size_t>(((kSize - 1 - y) * kSize + x) * 4)];
                // Repacks R, G, B, A into 0xAARRGGBB.
                argb[static_cast<std::size_t>(y * kSize + x)] =
                    static_cast<std::uint32_t>(p[3]) << 24 | static_cast<std::uint32_t>(p[0]) << 16 |
                    static_cast<std::uint32_t>(p[1]) << 8 | p[2];
            }
        return argb;
    }

    // A quad covering the pixels from (x0, y0) to (x1 - 1, y1 - 1), its
    // texture coordinates 0..1 across it.
    static std::array<DeviceVertex, 4> quad(float x0, float y0, float x1, float y1, std::uint32_t colour, float z = 0.0f)
    {
        // Moves every edge back half a unit. For quad(3, 2, 4, 3) the corners become (2.5, 1.5)
        // and (3.5, 2.5), and the viewport test expects only pixel (3, 2) to be filled.
        x0 -= 0.5f;
        y0 -= 0.5f;
        x1 -= 0.5f;
        y1 -= 0.5f;
        // Listed top-left, top-right, bottom-left, bottom-right, as a triangle strip needs. The
        // triangle-list test turns it into a list with the indices 0, 1, 2 and 1, 3, 2.
        return {DeviceVertex{x0, y0, z, colour, 0, 0}, DeviceVertex{x1, y0, z, colour, 1, 0},
                DeviceVertex{x0, y1, z, colour, 0, 1}, DeviceVertex{x1, y1, z, colour, 1, 1}};
    }

    fs::path folder;
    std::unique_ptr<GlShareGroup::Current> context;
    std::unique_ptr<QOpenGLFramebufferObject> fbo;
    std::unique_ptr<GlDevice> device;
};

std::uint32_t expand1555(std::uint32_t argb)
{
    // quantise cuts each colour channel to 5 bits, and expand widens it back to 8. The result is
    // what an ARGB1555 texel holding that colour shows.
    auto channel = [argb](int shift) { return expand(quantise((argb >> shift) & 0xFF, 5), 5) << shift; };
    // Alpha is forced to 255, because the pixels being compared are opaque.
    return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

std::uint32_t scaled(std::uint32_t argb, std::uint32_t light)
{
    // Scales a channel by light / 255, rounding to nearest. For a channel of 200 and light 0x40 =
    // 64: (200 * 64 + 127) / 255 = 12927 / 255 = 50.
    auto channel = [&](int shift) { return ((((argb >> shift) & 0xFF) * light + 127) / 255) << shift; };
    return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

bool near(std::uint32_t a, std::uint32_t b)
{
    // Checks all four bytes, alpha included. Each may differ by at most 2 to allow for rounding in
    // the driver.
    for (int shift = 0; shift < 32; shift += 8) {
        int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d < -2 || d > 2)
            return false;
    }
    return true;
}

TEST_P(GlDrawing, TexturedQuadShowsPaletteColoursTransparencyAndFullBright)
{
    // An 8 x 8 transparent BM: index 0 (see-through) in the left column,
    // 5 (full-bright) in the top row, 100 elsewhere.
    std::array<std::uint8_t, Palette::kBytes> six{};
    // (i * 37) % 64 keeps every byte of the palette data in 0..63.
    for (std::size_t i = 0; i < six.size(); ++i)
        six[i] = static_cast<std::uint8_t>((i * 37) % 64);
    Palette palette(six);
    auto image = std::make_unique<BmTexture>();
    // Marks the image as one whose index 0 is see-through, which the test expects to give an
    // ARGB1555 texture.
    image->transparent = true;
    ImageCell cell(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            cell.pixels[static_cast<std::size_t>(y * kSize + x)] = x == 0 ? 0 : (y == 0 ? 5 : 100);
    image->cells.push_back(std::move(cell));
    ResourceList game(AssetKind::Texture);
    // The image lives in the game resource list. The level only names it, and the cache finds it
    // through TextureSources.
    game.add("GRATE.BM", std::move(image));
    Level level;
    ResourceEntry* entry = level.textures.add("GRATE.BM");

    TextureCache cache(RenderFramework::instance().textures());
    // Builds the main texture and the full-bright overlay for the entry, and stores the result on
    // it.
    DeviceTexture* texture = cache.deviceTextureFor(*entry, palette, TextureSources{nullptr, &game});
    ASSERT_NE(texture, nullptr);
    ASSERT_NE(texture->main, nullptr);
    ASSERT_NE(texture->fullBright, nullptr);
    EXPECT_EQ(texture->main->format(), TextureFormat::ARGB1555);

    const std::uint32_t background = 0xFF0000FF;
    // Goes into every colour channel of the vertex colour, which darkens the lit texels.
    const std::uint32_t light = 0x40; // a dark sector
    device->beginFrame(kSize, kSize);
    device->clear(background, true, true);
    DrawState state;
    state.texture = texture->main.get();
    state.overlay = texture->fullBright.get();
    // Blending lets the background show through the see-through texels.
    state.blend = BlendMode::AlphaBlend;
    // Exact texels at a 1:1 scale; Mesa's software anisotropic filter
    // blends neighbours even there.
    state.filter = TextureFilter::Linear;
    // The vertex colour is 0xFF404040.
    auto vertices = quad(0, 0, kSize, kSize, 0xFF000000u | light << 16 | light << 8 | light);
    device->draw(Primitive::TriangleStrip, vertices, state);
    device->endFrame();

    std::vector<std::uint32_t> shown = pixels();
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Left column: the blue background through index 0. Top row: colour 5 at full strength
            // despite the dark vertex colour. Elsewhere: colour 100 through 1555 and then scaled
            // by 64 / 255.
            std::uint32_t expected = x == 0   ? background
                                     : y == 0 ? expand1555(palette.argb(5))
                                              : scaled(expand1555(palette.argb(100)), light);
            std::uint32_t got = shown[static_cast<std::size_t>(y * kSize + x)];
            EXPECT_TRUE(near(got, expected)) << x << "," << y << ": " << std::hex << got << " for " << expected;
        }
    // Flushing clears the entry's pointer to its device texture.
    flushLevelTextures(level);
    EXPECT_EQ(entry->deviceTexture, nullptr);
}

TEST_P(GlDrawing, ScreenSpaceDrawsAtTargetPixelsClippedToTheViewport)
{
    device->beginFrame(kSize, kSize);
    device->clear(0xFF000000, true, true);
    // x 2, y 1, width 4, height 3, so it covers pixels x 2..5 and y 1..3.
    device->setViewport(Viewport{2, 1, 4, 3, 0.0f, 1.0f});
    // Clears only the viewport to green; the final false leaves depth as it was.
    device->clear(0xFF00FF00, true, false);
    // A half-transparent quad over the right half of the target, of which
    // only the part in the viewport shows; then a single pixel at (3, 2) in
    // target coordinates, not viewport ones.
    DrawState half;
    half.blend = BlendMode::AlphaBlend;
    // Covers x 4..7, but only x 4..5 with y 1..3 lie in the viewport.
    device->draw(Primitive::TriangleStrip, quad(4, 0, kSize, kSize, 0x80FF0000), half);
    // At (3, 2) in target coordinates. In viewport coordinates it would have landed at (5, 3).
    auto dot = quad(3, 2, 4, 3, 0xFFFFFFFF);
    device->draw(Primitive::TriangleStrip, dot, DrawState{});
    device->endFrame();

    std::vector<std::uint32_t> shown = pixels();
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            bool inside = x >= 2 && x < 6 && y >= 1 && y < 4;
            // Alpha 0x80 = 128 over green gives red 255 * 128 / 255 = 128 (0x80) and green 255 *
            // 127 / 255 = 127 (0x7F), so 0xFF807F00.
            std::uint32_t expected = !inside ? 0xFF000000u : (x == 3 && y == 2) ? 0xFFFFFFFFu : x >= 4 ? 0xFF807F00u : 0xFF00FF00u;
            std::uint32_t got = shown[static_cast<std::size_t>(y * kSize + x)];
            EXPECT_TRUE(near(got, expected)) << x << "," << y << ": " << std::hex << got << " for " << expected;
        }
}

TEST_P(GlDrawing, VerticesOfOneDrawKeepTheirOwnColours)
{
    // Two quads in one triangle list, one red and one green, then a single
    // colour draw: the device takes a draw's colour once when all its
    // vertices agree, and must not do so when they differ.
    auto red = quad(0, 0, kSize / 2, kSize, 0xFFFF0000);
    auto green = quad(kSize / 2, 0, kSize, kSize, 0xFF00FF00);
    std::vector<DeviceVertex> mixed;
    for (const auto& q : {red, green}) {
        // Indices 0, 1, 2 and then 1, 3, 2 split each strip-ordered quad into two triangles for
        // the list.
        for (int i : {0, 1, 2, 1, 3, 2})
            mixed.push_back(q[static_cast<std::size_t>(i)]);
    }
    device->beginFrame(kSize, kSize);
    device->clear(0xFF000000, true, true);
    device->draw(Primitive::TriangleList, mixed, DrawState{});
    // Draws a single blue row over the top, all its vertices one colour.
    device->draw(Primitive::TriangleStrip, quad(0, 0, kSize, 1, 0xFF0000FF), DrawState{});
    device->endFrame();

    std::vector<std::uint32_t> shown = pixels();
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            std::uint32_t expected = y == 0 ? 0xFF0000FFu : x < kSize / 2 ? 0xFFFF0000u : 0xFF00FF00u;
            std::uint32_t got = shown[static_cast<std::size_t>(y * kSize + x)];
            EXPECT_TRUE(near(got, expected)) << x << "," << y << ": " << std::hex << got << " for " << expected;
        }
}

TEST_P(GlDrawing, WorldSpaceUsesDepthFromZeroToOneAndCullsByScreenWinding)
{
    // Identity view and projection: clip space is the world. A triangle at
    // depth -0.5 lies in front of the near plane and must not show.
    Matrix4 identity = Matrix4::identity();
    DrawState state;
    state.space = VertexSpace::World;
    state.depthTest = DepthTest::LessEqual;
    state.depthWrite = true;
    // Builds the same triangle, differing only in depth, colour and winding.
    auto triangle = [](float z, std::uint32_t colour, bool clockwise) {
        // Covers the left half of the target; clockwise as seen on screen
        // when listed top-left, top-right, bottom-left.
        DeviceVertex a{-1.0f, 1.0f, z, colour, 0, 0};
        DeviceVertex b{0.0f, 1.0f, z, colour, 0, 0};
        DeviceVertex c{-1.0f, -1.0f, z, colour, 0, 0};
        return clockwise ? std::array<DeviceVertex, 3>{a, b, c} : std::array<DeviceVertex, 3>{a, c, b};
    };

    device->beginFrame(kSize, kSize);
    device->clear(0xFF000000, true, true);
    device->setTransform(identity, identity);
    // Depth runs from 0 to 1 here, so z -0.5 falls outside and is clipped away.
    device->draw(Primitive::TriangleList, triangle(-0.5f, 0xFFFFFFFF, true), state); // clipped
    device->draw(Primitive::TriangleList, triangle(0.3f, 0xFFFF0000, true), state);
    // 0.6 is not less than or equal to the 0.3 already written, so the green fails the depth test.
    device->draw(Primitive::TriangleList, triangle(0.6f, 0xFF00FF00, true), state); // behind
    // Clockwise culling removes this clockwise-listed triangle. With the depth test off, only
    // culling decides whether blue shows.
    state.cull = CullMode::Clockwise;
    state.depthTest = DepthTest::Off;
    device->draw(Primitive::TriangleList, triangle(0.1f, 0xFF0000FF, true), state); // culled
    state.cull = CullMode::CounterClockwise;
    // Culling counter-clockwise triangles keeps this clockwise one, so blue covers the red.
    device->draw(Primitive::TriangleList, triangle(0.1f, 0xFF0000FF, true), state); // drawn
    device->endFrame();

    std::vector<std::uint32_t> shown = pixels();
    // Pixel (0, 1) lies inside the triangle. Pixel (7, 7), at the bottom right, lies outside it
    // and stays at the black clear colour.
    EXPECT_TRUE(near(shown[1 * kSize + 0], 0xFF0000FF)) << std::hex << shown[1 * kSize + 0];
    EXPECT_TRUE(near(shown[7 * kSize + 7], 0xFF000000)) << std::hex << shown[7 * kSize + 7];

    // Without the blue triangle, the red one is what the depth test kept.
    device->beginFrame(kSize, kSize);
    device->clear(0xFF000000, true, true);
    // Resets every field, so no culling is left over from the first frame.
    state = DrawState{};
    state.space = VertexSpace::World;
    state.depthTest = DepthTest::LessEqual;
    state.depthWrite = true;
    device->draw(Primitive::TriangleList, triangle(-0.5f, 0xFFFFFFFF, true), state);
    device->draw(Primitive::TriangleList, triangle(0.3f, 0xFFFF0000, true), state);
    device->draw(Primitive::TriangleList, triangle(0.6f, 0xFF00FF00, true), state);
    device->endFrame();
    shown = pixels();
    EXPECT_TRUE(near(shown[1 * kSize + 0], 0xFFFF0000)) << std::hex << shown[1 * kSize + 0];
}

// Names the two runs Core and Fallback in the test names.
INSTANTIATE_TEST_SUITE_P(Contexts, GlDrawing, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& context) { return context.param ? "Core" : "Fallback"; });

} // namespace
} // namespace zotel
