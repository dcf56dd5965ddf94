// One step of a right-button drag on the level the size of the largest
// community levels (4,000 six-sided sectors adjoined on every side): a
// six-wall sector, a sector of 10,000 walls, and 1,000 selected sectors.
// A step should cost what it moves, not what the level holds.

#include "bench/AdjoinedGrid.h"
#include "levellib/Level.h"
#include "mapeditor/MoveToPoint.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace {

using namespace zotel;
using namespace zotel::bench;


std::unique_ptr<Level> buildGrid()
{
    auto level = std::make_unique<Level>();
    addAdjoinedGrid(*level);
    return level;
}

// A sector of `walls` walls on a circle away from the grid.
void addRound(Level& level, int walls)
{
    Sector& s = *level.newSector();
    std::vector<Vertex*> corners;
    for (int i = 0; i < walls; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / walls;
        corners.push_back(level.addVertex(s, static_cast<float>(2000.0 + 1000.0 * std::cos(angle)),
                                          static_cast<float>(1000.0 * std::sin(angle))));
    }
    for (int i = 0; i < walls; ++i)
        level.addWall(s, corners[static_cast<std::size_t>((i + 1) % walls)], corners[static_cast<std::size_t>(i)]);
}

// Steps of a drag back and forth, so the sector stays near where it was.
void dragSteps(benchmark::State& state, Level& level)
{
    level.editMode = EditMode::Sector;
    const auto centre = Level::centre(*level.sectorAtIndex(level.currentSector));
    float offset = 1.0f;
    unsigned panels = 0;
    for (auto _ : state) {
        moveToPoint(level, centre[0] + offset, centre[1], panels);
        offset = -offset;
    }
}

void BM_DragSixWallSector(benchmark::State& state)
{
    auto level = buildGrid();
    level->currentSector = kGridColumns * (kGridRows / 2) + kGridColumns / 2;
    dragSteps(state, *level);
}
BENCHMARK(BM_DragSixWallSector)->Unit(benchmark::kMicrosecond);

void BM_DragTenThousandWallSector(benchmark::State& state)
{
    auto level = buildGrid();
    addRound(*level, 10000);
    level->currentSector = static_cast<std::int32_t>(level->sectorCount() - 1);
    dragSteps(state, *level);
}
BENCHMARK(BM_DragTenThousandWallSector)->Unit(benchmark::kMillisecond);

void BM_DragThousandSelectedSectors(benchmark::State& state)
{
    auto level = buildGrid();
    for (int i = 0; i < 1000; ++i)
        level->sectorAtIndex(i)->selected = true;
    level->editMode = EditMode::Sector;
    float offset = 1.0f;
    unsigned panels = 0;
    for (auto _ : state) {
        moveToPoint(*level, 320.0f + offset, 48.0f, panels);
        offset = -offset;
    }
}
BENCHMARK(BM_DragThousandSelectedSectors)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
