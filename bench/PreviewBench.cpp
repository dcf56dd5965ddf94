// The three-dimensional preview: tessellating every sector of a level the
// size of the largest community levels (4,000 sectors) should take under
// 50 ms and one sector of 10,000 walls under 20 ms. A preview frame of that
// level, built for the recording device, shows what the drawing costs before
// the graphics library; when a display is available (run under xvfb-run or
// on a desktop) the frame is also drawn through OpenGL at 320 x 240 and at
// 1280 x 1024 and waited for, which should stay under 16 ms and 33 ms even
// with Mesa's software renderer.

#include "AdjoinedGrid.h"
#include "gamedata/BmTexture.h"
#include "gamedata/Palette.h"
#include "gamedata/ResourceList.h"
#include "preview/PreviewRenderer.h"
#include "preview/SectorMeshBuilder.h"
#include "render/GlDevice.h"
#include "render/RecordingDevice.h"
#include "render/RenderFramework.h"

#include <QDir>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace zotel {
namespace {

// Every sector of the 4,000-sector level, meshes dropped before each round.
void BM_TessellateLevel(benchmark::State& state)
{
    Level level;
    bench::addAdjoinedGrid(level);
    for (auto _ : state) {
        level.clearMeshes();
        for (const auto& sector : level.sectors())
            benchmark::DoNotOptimize(currentMesh(*sector).triangles.data());
    }
}
BENCHMARK(BM_TessellateLevel)->Unit(benchmark::kMillisecond);

// One sector of 10,000 walls: a round room with a wavy wall and a pillar.
void BM_TessellateLargeSector(benchmark::State& state)
{
    Level level;
    Sector& sector = *level.addSector();
    constexpr int kOuter = 9996;
    std::vector<Vertex*> v;
    for (int i = 0; i < kOuter; ++i) {
        const double angle = -2.0 * 3.14159265358979 * i / kOuter;
        const double radius = 2000.0 + 20.0 * std::sin(i * 0.37);
        v.push_back(level.addVertex(sector, static_cast<float>(radius * std::cos(angle)),
                                    static_cast<float>(radius * std::sin(angle))));
    }
    for (int i = 0; i < kOuter; ++i)
        level.addWall(sector, v[static_cast<std::size_t>(i)], v[static_cast<std::size_t>((i + 1) % kOuter)]);
    Vertex* pillar[4] = {level.addVertex(sector, -8, -8), level.addVertex(sector, -8, 8), level.addVertex(sector, 8, 8),
                         level.addVertex(sector, 8, -8)};
    for (int i = 0; i < 4; ++i)
        level.addWall(sector, pillar[i], pillar[(i + 1) % 4]);
    for (auto _ : state) {
        sector.invalidateMesh();
        benchmark::DoNotOptimize(currentMesh(sector).triangles.data());
    }
}
BENCHMARK(BM_TessellateLargeSector)->Unit(benchmark::kMillisecond);

// The 4,000-sector level with floors stepping up and down, so that the
// adjoined walls have bottom parts, eight wall and flat textures of 64 x 64,
// and a camera in one corner looking across it.
struct PreviewScene {
    Level level;
    ResourceList game{AssetKind::Texture};
    Palette palette = Palette::builtIn();

    PreviewScene()
    {
        bench::addAdjoinedGrid(level);
        for (int i = 0; i < 8; ++i) {
            const std::string name = "TEX" + std::to_string(i) + ".BM";
            auto image = std::make_unique<BmTexture>();
            image->setName(name);
            image->transparent = false;
            ImageCell cell(64, 64);
            for (std::size_t p = 0; p < cell.pixels.size(); ++p)
                cell.pixels[p] = static_cast<std::uint8_t>(16 + (p + static_cast<std::size_t>(i) * 13) % 200);
            image->cells.push_back(std::move(cell));
            game.add(name, std::move(image));
        }
        const auto& sectors = level.sectors();
        for (std::size_t s = 0; s < sectors.size(); ++s) {
            Sector& sector = *sectors[s];
            sector.floorAltitude = -static_cast<float>(s % 3);
            sector.floor.texture = level.ensureTexture("TEX" + std::to_string(s % 8) + ".BM");
            sector.ceiling.texture = level.ensureTexture("TEX" + std::to_string((s + 3) % 8) + ".BM");
            for (const auto& wall : sector.walls()) {
                wall->mid.texture = level.ensureTexture("TEX" + std::to_string((s + 1) % 8) + ".BM");
                wall->bottom.texture = level.ensureTexture("TEX" + std::to_string((s + 5) % 8) + ".BM");
            }
        }
        EditorCamera& camera = *level.addCamera();
        camera.x = 4.0f;
        camera.y = -10.0f;
        camera.z = 4.0f;
        camera.yaw = 45.0f;
        camera.pitch = 10.0f;
    }
};

void BM_PreviewFrameRecorded(benchmark::State& state)
{
    PreviewScene scene;
    RecordingTextureFactory factory;
    RenderLog log;
    log.openInMemory();
    TextureService service(factory, log);
    service.setMaxTextureSize(2048);
    FormatSupport formats{};
    formats.argb8888 = true;
    service.setFormatSupport(formats);
    TextureCache cache(service);
    RecordingDevice device;
    PreviewRenderer renderer;
    for (auto _ : state) {
        device.reset();
        device.beginFrame(1280, 1024);
        renderer.draw(scene.level, device, Viewport{10, 10, 320, 240, 0.0f, 1.0f}, PreviewSettings{},
                      {&cache, &scene.palette, {nullptr, &scene.game}});
        device.endFrame();
    }
    flushLevelTextures(scene.level);
}
BENCHMARK(BM_PreviewFrameRecorded)->Unit(benchmark::kMillisecond);

void frameOnOpenGl(benchmark::State& state, int width, int height)
{
    RenderFramework& framework = RenderFramework::instance();
    const auto context = framework.makeCurrent();
    QOpenGLFramebufferObject target(width, height, QOpenGLFramebufferObject::CombinedDepthStencil);
    if (context == nullptr || !target.bind()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    auto device = framework.createDevice();
    {
        PreviewScene scene;
        TextureCache cache(framework.textures());
        PreviewRenderer renderer;
        QOpenGLFunctions* gl = QOpenGLContext::currentContext()->functions();
        for (auto _ : state) {
            device->beginFrame(width, height);
            const TextureFilter filter =
                framework.caps().hardwareRasterization ? TextureFilter::Anisotropic : TextureFilter::Point;
            renderer.draw(scene.level, *device, Viewport{0, 0, width, height, 0.0f, 1.0f},
                          PreviewSettings{0xFF0000FF, true, filter},
                          {&cache, &scene.palette, {nullptr, &scene.game}});
            device->endFrame();
            gl->glFinish();
        }
        flushLevelTextures(scene.level);
    }
    device->release();
}

void BM_PreviewFrameOnOpenGl320(benchmark::State& state)
{
    frameOnOpenGl(state, 320, 240);
}

void BM_PreviewFrameOnOpenGl1280(benchmark::State& state)
{
    frameOnOpenGl(state, 1280, 1024);
}

} // namespace
} // namespace zotel

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::unique_ptr<QGuiApplication> app;
    if (std::getenv("DISPLAY") != nullptr) {
        zotel::RenderFramework::prepareApplication();
        app = std::make_unique<QGuiApplication>(argc, argv);
        zotel::FrameworkOptions options;
        options.programFolder = QDir::tempPath().toStdString();
        if (zotel::RenderFramework::instance().startUp(options)) {
            benchmark::RegisterBenchmark("BM_PreviewFrameOnOpenGl/320x240", zotel::BM_PreviewFrameOnOpenGl320)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark("BM_PreviewFrameOnOpenGl/1280x1024", zotel::BM_PreviewFrameOnOpenGl1280)
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    zotel::RenderFramework::instance().shutDown();
    return 0;
}
