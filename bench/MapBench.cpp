// The map view on a level the size of the largest community levels: 4,000
// sectors and 24,000 walls. One frame (building the draw data and handing it
// to the recording device) should take well under 8 ms, and picking the
// nearest wall under 1 ms. When a display is available (run under xvfb-run
// or on a desktop), the frame is also drawn through OpenGL into a 1280 x 1024
// off-screen target and waited for; that should stay under 16 ms even with
// Mesa's software renderer.

#include "levellib/Level.h"
#include "levellib/ObjectList.h"
#include "mapeditor/MapRenderer.h"
#include "mapeditor/MapView.h"
#include "mapeditor/Picking.h"
#include "render/GlDevice.h"
#include "render/RecordingDevice.h"
#include "render/RenderFramework.h"

#include <QDir>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

using namespace zotel;

// Rows of six-sided sectors, each adjoined to its right-hand neighbour,
// on two layers.
void buildLargeLevel(Level& level)
{
    constexpr int kColumns = 80;
    constexpr int kRows = 50;
    Sector* previous = nullptr;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            Sector& s = *level.newSector();
            s.layer = row % 2;
            const float x = static_cast<float>(column) * 8.0f;
            const float z = static_cast<float>(row) * 8.0f;
            const float points[6][2] = {{x, z}, {x + 4, z}, {x + 8, z}, {x + 8, z + 8}, {x + 4, z + 8}, {x, z + 8}};
            Vertex* v[6];
            for (int i = 0; i < 6; ++i)
                v[i] = level.addVertex(s, points[i][0], points[i][1]);
            for (int i = 0; i < 6; ++i)
                level.addWall(s, v[(i + 1) % 6], v[i]);
            if (column > 0 && previous != nullptr)
                level.adjoin(*previous->wallAt(2), *s.wallAt(5), false);
            previous = &s;
        }
        previous = nullptr;
    }
}

// The whole level in an 1280 x 1024 view, the grid shown.
struct LargeView {
    Level level;
    MapView view{level};
    RecordingDevice device;
    MapRenderer renderer;

    LargeView()
    {
        buildLargeLevel(level);
        view.resize(1280, 1024);
        level.viewOffsetX = 320.0f;
        level.viewOffsetZ = 200.0f;
        level.zoom = 2.5f;
        level.gridVisible = true;
        level.currentSector = 1234;
        for (int i = 0; i < 4000; i += 7)
            level.sectorAtIndex(i)->selected = true;
    }
};

void frame(benchmark::State& state, EditMode mode, int layerDisplayMode)
{
    LargeView large;
    large.level.editMode = mode;
    large.level.layerDisplayMode = layerDisplayMode;
    for (auto _ : state) {
        large.device.reset();
        large.view.paint(large.renderer, large.device);
        benchmark::DoNotOptimize(large.device.draws().data());
    }
}

void BM_MapFrameSectorMode(benchmark::State& state)
{
    frame(state, EditMode::Sector, 2);
}
BENCHMARK(BM_MapFrameSectorMode)->Unit(benchmark::kMillisecond);

void BM_MapFrameWallModeAllLayers(benchmark::State& state)
{
    frame(state, EditMode::Wall, 1);
}
BENCHMARK(BM_MapFrameWallModeAllLayers)->Unit(benchmark::kMillisecond);

void BM_MapFrameVertexMode(benchmark::State& state)
{
    frame(state, EditMode::Vertex, 1);
}
BENCHMARK(BM_MapFrameVertexMode)->Unit(benchmark::kMillisecond);

// Object mode with 1,500 objects spread over the level, each looked up in
// the sector that holds it.
void BM_MapFrameObjectMode(benchmark::State& state)
{
    LargeView large;
    ObjectList objects;
    objects.level = &large.level;
    large.level.objects = &objects;
    for (int i = 0; i < 1500; ++i) {
        LevelObject* object = objects.addObject();
        object->x = static_cast<float>(i % 80) * 8.0f + 3.0f;
        object->z = static_cast<float>(i / 80) * 8.0f * 2.5f + 3.0f;
        object->selected = i % 10 == 0;
    }
    large.level.editMode = EditMode::Object;
    large.level.layerDisplayMode = 2;
    for (auto _ : state) {
        large.device.reset();
        large.view.paint(large.renderer, large.device);
        benchmark::DoNotOptimize(large.device.draws().data());
    }
    large.level.objects = nullptr;
}
BENCHMARK(BM_MapFrameObjectMode)->Unit(benchmark::kMillisecond);

// A Wall-mode click: the sector under the point, then its nearest wall. The
// point lies in the last sector of the list, the worst case of the search.
void BM_PickNearestWall(benchmark::State& state)
{
    Level level;
    buildLargeLevel(level);
    level.editMode = EditMode::Wall;
    level.layerDisplayMode = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pickAt(level, 637.0f, 397.0f));
    }
    if (level.currentSector != 3999)
        state.SkipWithError("the click missed the last sector");
}
BENCHMARK(BM_PickNearestWall)->Unit(benchmark::kMicrosecond);

void frameOnOpenGl(benchmark::State& state, EditMode mode)
{
    RenderFramework& framework = RenderFramework::instance();
    const auto context = framework.makeCurrent();
    QOpenGLFramebufferObject target(1280, 1024);
    if (context == nullptr || !target.bind()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    auto device = framework.createDevice();
    {
        LargeView large;
        MapRenderer renderer(&framework.textures());
        large.level.editMode = mode;
        QOpenGLFunctions* gl = QOpenGLContext::currentContext()->functions();
        for (auto _ : state) {
            large.view.paint(renderer, *device);
            gl->glFinish();
        }
    }
    device->release();
}

void BM_MapFrameOnOpenGlSectorMode(benchmark::State& state)
{
    frameOnOpenGl(state, EditMode::Sector);
}

void BM_MapFrameOnOpenGlVertexMode(benchmark::State& state)
{
    frameOnOpenGl(state, EditMode::Vertex);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::unique_ptr<QGuiApplication> app;
    if (std::getenv("DISPLAY") != nullptr) {
        RenderFramework::prepareApplication();
        app = std::make_unique<QGuiApplication>(argc, argv);
        FrameworkOptions options;
        options.programFolder = QDir::tempPath().toStdString();
        if (RenderFramework::instance().startUp(options)) {
            benchmark::RegisterBenchmark("BM_MapFrameOnOpenGlSectorMode", BM_MapFrameOnOpenGlSectorMode)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark("BM_MapFrameOnOpenGlVertexMode", BM_MapFrameOnOpenGlVertexMode)
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RenderFramework::instance().shutDown();
    return 0;
}
