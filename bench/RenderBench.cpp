// Building device textures for a level's texture table: 300 distinct
// 128 x 128 BM textures, mip-mapped, through the texture cache. Opaque ones
// take the RGB565 path, transparent ones ARGB1555 (AllowDXT off).
//
// The CPU benchmarks hand the textures to a recording device, which copies
// them as an upload would. When a display is available (run under xvfb-run
// or on a desktop), the same is measured through OpenGL.

#include "render/RecordingDevice.h"
#include "render/RenderFramework.h"
#include "render/RenderLog.h"
#include "render/TextureCache.h"
#include "render/TextureService.h"

#include "gamedata/BmTexture.h"
#include "gamedata/Palette.h"
#include "gamedata/ResourceList.h"
#include "levellib/Level.h"

#include <QDir>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace zotel;

// Times how long the texture cache takes to build device textures for every name in a level's
// texture table. makeTextures fills a TextureSet with a palette and kTextures generated images of
// one Kind, each named both in the game list and in the level's table. runBenchmark makes one
// cache over the given service and calls buildAll each round. It then flushes the level's textures
// with the timer paused, so every round builds all of them again. The CPU benchmark uses a
// recording factory with every format allowed. main registers the OpenGL variant, which uses the
// framework's texture service, only when DISPLAY is set and the framework starts up.
constexpr int kTextures = 300;
constexpr int kSize = 128;

// Passed as benchmark arguments 0, 1 and 2 and cast back in the benchmarks.
enum class Kind { Opaque, Transparent, WithFullBright };

struct TextureSet {
    ResourceList game{AssetKind::Texture};
    Level level;
    Palette palette;
};

std::unique_ptr<TextureSet> makeTextures(Kind kind)
{
    auto set = std::make_unique<TextureSet>();
    std::array<std::uint8_t, Palette::kBytes> six{};
    for (std::size_t i = 0; i < six.size(); ++i)
        six[i] = static_cast<std::uint8_t>((i * 29) % 64);
    set->palette = Palette(six);

    // A fixed seed for a linear congruential step makes the pixels the same on every run, so
    // results can be compared.
    std::uint32_t seed = 12345;
    for (int t = 0; t < kTextures; ++t) {
        auto image = std::make_unique<BmTexture>();
        char name[16];
        std::snprintf(name, sizeof name, "T%03d.BM", t);
        image->setName(name);
        image->transparent = kind != Kind::Opaque;
        ImageCell cell(kSize, kSize);
        for (std::uint8_t& pixel : cell.pixels) {
            seed = seed * 1664525u + 1013904223u;
            // The top byte of the seed maps to 16..255: 250 gives 16 + 250 % 240 = 26.
            auto value = static_cast<std::uint8_t>(16 + (seed >> 24) % 240);
            // About one pixel in eight becomes index 0 in the two transparent kinds.
            if (kind != Kind::Opaque && (seed >> 8) % 8 == 0)
                value = 0;
            // About one pixel in sixteen becomes an index from 1 to 15, replacing any 0 chosen
            // just above.
            if (kind == Kind::WithFullBright && (seed >> 12) % 16 == 0)
                value = static_cast<std::uint8_t>(1 + (seed >> 16) % 15);
            pixel = value;
        }
        cell.updateFullBright();
        image->cells.push_back(std::move(cell));
        set->game.add(name, std::move(image));
        // buildAll walks the level's table, and the cache finds the image under the same name in
        // the game list.
        set->level.textures.add(name);
    }
    return set;
}

void buildAll(TextureCache& cache, TextureSet& set)
{
    TextureSources sources{nullptr, &set.game};
    for (const auto& entry : set.level.textures.entries())
        benchmark::DoNotOptimize(cache.deviceTextureFor(*entry, set.palette, sources));
}

void runBenchmark(benchmark::State& state, TextureService& service, Kind kind)
{
    std::unique_ptr<TextureSet> set = makeTextures(kind);
    TextureCache cache(service);
    for (auto _ : state) {
        buildAll(cache, *set);
        state.PauseTiming();
        // Without this flush, later rounds would find the textures already built and measure
        // almost nothing.
        flushLevelTextures(set->level);
        state.ResumeTiming();
    }
    // Each round builds kTextures textures, so the rate is given per texture.
    state.SetItemsProcessed(state.iterations() * kTextures);
}

void BM_DeviceTexturesOnCpu(benchmark::State& state)
{
    RecordingTextureFactory factory;
    RenderLog log; // not opened: the "Created" lines go nowhere
    TextureService service(factory, log);
    service.setFormatSupport(FormatSupport::all());
    service.setMaxTextureSize(2048);
    runBenchmark(state, service, static_cast<Kind>(state.range(0)));
}
BENCHMARK(BM_DeviceTexturesOnCpu)
    ->ArgName("kind")
    ->Arg(static_cast<int>(Kind::Opaque))
    ->Arg(static_cast<int>(Kind::Transparent))
    ->Arg(static_cast<int>(Kind::WithFullBright))
    ->Unit(benchmark::kMillisecond);

void BM_DeviceTexturesOnOpenGl(benchmark::State& state)
{
    runBenchmark(state, RenderFramework::instance().textures(), static_cast<Kind>(state.range(0)));
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::unique_ptr<QGuiApplication> app;
    // Without a display no QGuiApplication or OpenGL framework is created, and only the CPU
    // benchmark runs.
    if (std::getenv("DISPLAY") != nullptr) {
        RenderFramework::prepareApplication();
        app = std::make_unique<QGuiApplication>(argc, argv);
        FrameworkOptions options;
        options.programFolder = QDir::tempPath().toStdString();
        if (RenderFramework::instance().startUp(options)) {
            benchmark::RegisterBenchmark("BM_DeviceTexturesOnOpenGl", BM_DeviceTexturesOnOpenGl)
                ->ArgName("kind")
                ->Arg(static_cast<int>(Kind::Opaque))
                ->Arg(static_cast<int>(Kind::Transparent))
                ->Arg(static_cast<int>(Kind::WithFullBright))
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RenderFramework::instance().shutDown();
    return 0;
}
