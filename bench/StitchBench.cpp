// Texture stitching and distribution on the 4,000-sector level: stitching
// every one of its 24,000 walls, selected, should take under 100 ms, and
// grading the floors and ceilings of a 1,000-sector array under 20 ms, so
// that F5 and F8 answer at once on the largest levels.

#include "bench/AdjoinedGrid.h"
#include "levellib/Level.h"
#include "mapeditor/GeometryOps.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace zotel;
using namespace zotel::bench;

void BM_StitchEveryWall(benchmark::State& state)
{
    Level level;
    addAdjoinedGrid(level, level.ensureTexture("RWCLEAN1.BM"));
    for (const auto& sector : level.sectors())
        for (const auto& wall : sector->walls())
            wall->selected = true;
    FixedTextureSizes sizes;
    sizes.set("RWCLEAN1.BM", 64, 128);
    for (auto _ : state)
        benchmark::DoNotOptimize(stitchForward(level, kMidPart, sizes).changed);
}
BENCHMARK(BM_StitchEveryWall)->Unit(benchmark::kMillisecond);

// A snake of 1,000 selected sectors through the grid: along every other row,
// turning through one sector of the row between at alternate ends.
void BM_DistributeThousandSectors(benchmark::State& state)
{
    Level level;
    addAdjoinedGrid(level);
    std::vector<Sector*> path;
    for (int row = 0; path.size() < 1000; row += 2) {
        const bool eastward = (row / 2) % 2 == 0;
        for (int i = 0; i < kGridColumns && path.size() < 1000; ++i) {
            const int column = eastward ? i : kGridColumns - 1 - i;
            path.push_back(level.sectorAtIndex(row * kGridColumns + column));
        }
        if (path.size() < 1000)
            path.push_back(level.sectorAtIndex((row + 1) * kGridColumns + (eastward ? kGridColumns - 1 : 0)));
    }
    for (Sector* sector : path)
        sector->selected = true;
    path.back()->floorAltitude = -100;
    path.back()->ceilingAltitude = -200;
    std::vector<std::string> warnings;
    for (auto _ : state) {
        benchmark::DoNotOptimize(distributeSelected(level, Distribution::FloorsAndCeilings, warnings).changed);
        if (!warnings.empty())
            state.SkipWithError("the snake is no chain");
    }
}
BENCHMARK(BM_DistributeThousandSectors)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
