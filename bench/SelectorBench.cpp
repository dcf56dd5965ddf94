// The texture selector with a catalogue of 1,500 textures of mixed sizes (about
// what the game's archives hold): a fill from the game source with its
// sizing, sort and layout, made cold (a new panel) and warm (the panel
// filled again), by height and by name, and the used source on a level the
// size of the largest community levels (4,000 six-sided sectors, 24,000
// walls) using 300 of the textures. Each should stay under 50 ms warm.

#include "bench/AdjoinedGrid.h"
#include "gamedata/BmTexture.h"
#include "selectors/SelectorModel.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

using namespace zotel;
using namespace zotel::bench;

constexpr int kTextures = 1500;

std::string textureName(int index)
{
    char name[16];
    std::snprintf(name, sizeof name, "TEX%05d.BM", index);
    return name;
}

const ResourceLists& gameLists()
{
    static const ResourceLists lists = [] {
        ResourceLists made;
        const int sizes[][2] = {{64, 64}, {64, 128}, {32, 32}, {128, 128}, {16, 16}, {256, 256}, {64, 32}, {8, 64}};
        for (int i = 0; i < kTextures; ++i) {
            // In name order, as the archives list them: the panel's quicksort
            // (first element as pivot) meets its worst case sorting by name.
            const int index = i;
            auto texture = std::make_unique<BmTexture>();
            const auto& size = sizes[(i * 31) % 8];
            texture->cells.emplace_back(size[0], size[1]);
            made.textures.add(textureName(index), std::move(texture));
        }
        return made;
    }();
    return lists;
}

void fillGame(SelectorModel& model, int sorting)
{
    model.fill(SelectorSource::Game, 0, gameLists(), nullptr, nullptr, nullptr, {sorting, false});
}

void BM_FillGameCold(benchmark::State& state)
{
    const int sorting = static_cast<int>(state.range(0));
    gameLists();
    for (auto _ : state) {
        SelectorModel model(AssetKind::Texture);
        model.layout(320, 900);
        fillGame(model, sorting);
        benchmark::DoNotOptimize(model.scrollMaximum());
    }
}
BENCHMARK(BM_FillGameCold)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FillGameWarm(benchmark::State& state)
{
    const int sorting = static_cast<int>(state.range(0));
    SelectorModel model(AssetKind::Texture);
    model.layout(320, 900);
    fillGame(model, sorting);
    for (auto _ : state) {
        fillGame(model, sorting);
        benchmark::DoNotOptimize(model.scrollMaximum());
    }
}
BENCHMARK(BM_FillGameWarm)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LayoutGame(benchmark::State& state)
{
    SelectorModel model(AssetKind::Texture);
    model.layout(320, 900);
    fillGame(model, 0);
    int width = 320;
    for (auto _ : state) {
        width = width == 320 ? 321 : 320;
        model.layout(width, 900);
        benchmark::DoNotOptimize(model.scrollMaximum());
    }
}
BENCHMARK(BM_LayoutGame)->Unit(benchmark::kMillisecond);

void BM_FillUsedGrid(benchmark::State& state)
{
    Level level;
    addAdjoinedGrid(level);
    // 300 textures spread over the floors, ceilings and walls.
    int next = 0;
    auto pick = [&level, &next] { return level.textures.ensure(textureName((next++ * 13) % 300)); };
    for (const auto& sector : level.sectors()) {
        sector->floor.texture = pick();
        sector->ceiling.texture = pick();
        for (const auto& wall : sector->walls()) {
            wall->mid.texture = pick();
            wall->top.texture = pick();
            wall->bottom.texture = pick();
        }
    }
    SelectorModel model(AssetKind::Texture);
    model.layout(320, 900);
    for (auto _ : state) {
        model.fill(SelectorSource::Used, 0, gameLists(), nullptr, &level, nullptr, {});
        benchmark::DoNotOptimize(model.scrollMaximum());
    }
    if (model.itemCount() != 300)
        state.SkipWithError("the level should use 300 textures");
}
BENCHMARK(BM_FillUsedGrid)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
