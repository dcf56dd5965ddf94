// The map editor's geometry edits on a level the size of the largest
// community levels: 4,000 six-sided sectors, 24,000 walls, every sector
// adjoined to its neighbours on the right and above. Each edit (Delete,
// split wall, extrude, Ctrl+L, Shift+Z) should take well under 5 ms, so
// that a key press never waits on the level's size.
//
// Every iteration edits a different sector; the level is built anew, with
// the clock stopped, before the edits have used it up.

#include "bench/AdjoinedGrid.h"
#include "levellib/Level.h"
#include "mapeditor/GeometryOps.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace zotel;
using namespace zotel::bench;

constexpr int kSectors = kGridColumns * kGridRows;

std::unique_ptr<Level> buildGrid()
{
    auto level = std::make_unique<Level>();
    addAdjoinedGrid(*level, level->ensureTexture("RWCLEAN1.BM"));
    return level;
}

// A fresh level for every `budget` edits; `next()` gives the sector the
// edit works on, spread over the whole level.
class EditRun {
public:
    EditRun(benchmark::State& state, int budget) : state_(state), budget_(budget) { level_ = buildGrid(); }

    Level& level() { return *level_; }

    int next()
    {
        if (used_ == budget_) {
            state_.PauseTiming();
            level_.reset();
            level_ = buildGrid();
            used_ = 0;
            state_.ResumeTiming();
        }
        // A stride prime to the sector count visits every sector once.
        const int index = static_cast<int>((static_cast<long>(used_) * 1543) % kSectors);
        ++used_;
        return index % static_cast<int>(level_->sectorCount());
    }

private:
    benchmark::State& state_;
    int budget_;
    int used_ = 0;
    std::unique_ptr<Level> level_;
};

void makeCurrent(Level& level, int sector, int wall, EditMode mode)
{
    level.editMode = mode;
    level.currentSector = sector;
    level.sectorAtIndex(sector)->currentWall = wall;
}

void BM_DeleteSector(benchmark::State& state)
{
    EditRun run(state, kSectors / 2);
    for (auto _ : state) {
        makeCurrent(run.level(), run.next(), 0, EditMode::Sector);
        benchmark::DoNotOptimize(deleteCurrent(run.level()).changed);
    }
}
BENCHMARK(BM_DeleteSector)->Unit(benchmark::kMicrosecond);

void BM_DeleteWall(benchmark::State& state)
{
    EditRun run(state, kSectors);
    for (auto _ : state) {
        makeCurrent(run.level(), run.next(), kGridRightSide, EditMode::Wall);
        benchmark::DoNotOptimize(deleteCurrent(run.level()).changed);
    }
}
BENCHMARK(BM_DeleteWall)->Unit(benchmark::kMicrosecond);

// The right side of a sector, adjoined: both sides are split.
void BM_SplitWall(benchmark::State& state)
{
    EditRun run(state, kSectors);
    for (auto _ : state) {
        makeCurrent(run.level(), run.next(), kGridRightSide, EditMode::Wall);
        benchmark::DoNotOptimize(splitCurrentWall(run.level()).changed);
    }
}
BENCHMARK(BM_SplitWall)->Unit(benchmark::kMicrosecond);

// Every wall is adjoined or on the edge; the wall to extrude from is set
// free first, with the clock stopped.
void BM_Extrude(benchmark::State& state)
{
    EditRun run(state, kSectors);
    for (auto _ : state) {
        const int sector = run.next();
        state.PauseTiming();
        makeCurrent(run.level(), sector, kGridTopRight, EditMode::Wall);
        unadjoinCurrentWall(run.level());
        state.ResumeTiming();
        benchmark::DoNotOptimize(extrudeCurrentWall(run.level()).changed);
    }
}
BENCHMARK(BM_Extrude)->Unit(benchmark::kMicrosecond);

// Ctrl+L with two opposite corners of one sector selected: the whole level
// is searched for sectors holding both places, and one is cut in two.
void BM_SplitSectorAtSelectedVertices(benchmark::State& state)
{
    EditRun run(state, kSectors);
    // The corners selected last time, cleared before the next two are
    // chosen; forgotten when the level is built anew.
    const Level* selectedIn = nullptr;
    Vertex* selected[2] = {nullptr, nullptr};
    for (auto _ : state) {
        const int index = run.next();
        state.PauseTiming();
        if (selectedIn == &run.level()) {
            selected[0]->selected = false;
            selected[1]->selected = false;
        }
        Sector& sector = *run.level().sectorAtIndex(index);
        selected[0] = sector.vertexAt(0);
        selected[1] = sector.vertexAt(3);
        selected[0]->selected = true;
        selected[1]->selected = true;
        selectedIn = &run.level();
        state.ResumeTiming();
        benchmark::DoNotOptimize(splitSectorsAtSelectedVertices(run.level()).changed);
    }
}
BENCHMARK(BM_SplitSectorAtSelectedVertices)->Unit(benchmark::kMicrosecond);

// Shift+Z on a sector and its right-hand neighbour.
void BM_JoinSectors(benchmark::State& state)
{
    EditRun run(state, kSectors / 4);
    for (auto _ : state) {
        const int index = run.next();
        state.PauseTiming();
        Level& level = run.level();
        for (const auto& sector : level.sectors())
            sector->selected = false;
        Sector& sector = *level.sectorAtIndex(index);
        sector.selected = true;
        if (Sector* right = sector.wallAt(kGridRightSide)->adjoinSector)
            right->selected = true;
        else
            level.sectorAtIndex((index + 1) % static_cast<int>(level.sectorCount()))->selected = true;
        state.ResumeTiming();
        benchmark::DoNotOptimize(joinSelectedSectors(level).changed);
    }
}
BENCHMARK(BM_JoinSectors)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
