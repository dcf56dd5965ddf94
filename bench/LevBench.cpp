// Reading and writing a LEV file the size of the largest community levels:
// 4,000 sectors, 24,000 walls and 24,000 vertices (about 6 MB).

#include "levellib/Level.h"
#include "levellib/LevFormat.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <malloc.h>
#include <string>

namespace {

using namespace zotel;

// Rows of six-sided sectors, each adjoined to its right-hand neighbour.
void buildLargeLevel(Level& level)
{
    // 80 x 50 gives 4,000 sectors. Each sector adds six walls and its own six vertices, 24,000 of
    // each.
    constexpr int kColumns = 80;
    constexpr int kRows = 50;
    // The four textures are later picked by index in this order: floor, ceiling, mid and top,
    // bottom.
    for (const char* name : {"IF3.BM", "IPBIGLT.BM", "RWCLEAN1.BM", "SW1CUT.BM"})
        level.textures.add(name);
    Sector* previous = nullptr;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            Sector& s = *level.newSector();
            std::string name = "S";
            // The name is row * 1000 + column, so row 2, column 5 gives S2005. Names stay distinct
            // because the column is below 1000.
            name += std::to_string(row * 1000 + column);
            s.setName(name);
            s.floor.texture = level.textures.at(0);
            s.ceiling.texture = level.textures.at(1);
            s.floorAltitude = static_cast<float>(column % 7);
            s.ceilingAltitude = -16.0f;
            float x = static_cast<float>(column) * 8.0f;
            float z = static_cast<float>(row) * 8.0f;
            const float points[6][2] = {{x, z}, {x + 4, z}, {x + 8, z}, {x + 8, z + 8}, {x + 4, z + 8}, {x, z + 8}};
            Vertex* v[6];
            for (int i = 0; i < 6; ++i)
                v[i] = level.addVertex(s, points[i][0], points[i][1]);
            // Wall i runs from v[i + 1] to v[i]. The mid offsets go 0, 1.25 up to 6.25, and the
            // light values are -3..2.
            for (int i = 0; i < 6; ++i) {
                Wall* w = level.addWall(s, v[(i + 1) % 6], v[i]);
                w->mid.texture = level.textures.at(2);
                w->mid.offsetX = static_cast<float>(i) * 1.25f;
                w->top.texture = level.textures.at(2);
                w->bottom.texture = level.textures.at(3);
                w->setLight(i - 3);
            }
            // previous is the last sector made. The column test keeps a row's first sector from
            // being adjoined to the end of the row before. Only left-right neighbours are
            // adjoined.
            if (column > 0 && previous != nullptr)
                level.adjoin(*previous->wallAt(2), *s.wallAt(5), false);
            previous = &s;
        }
    }
}

std::string largeLevelFile()
{
    // The static local runs the lambda once per process, on the first call, and every benchmark
    // reuses that file. Building the level is never timed, and the file is left in place.
    static const std::string path = [] {
        std::string file = (std::filesystem::temp_directory_path() / "zotel-bench-large.lev").string();
        Level level;
        buildLargeLevel(level);
        writeLevFile(level, file);
        return file;
    }();
    return path;
}

void BM_ReadLargeLev(benchmark::State& state)
{
    std::string path = largeLevelFile();
    for (auto _ : state) {
        Level level;
        bool ok = readLevFile(level, path);
        benchmark::DoNotOptimize(ok);
        if (level.sectorCount() != 4000)
            state.SkipWithError("wrong sector count");
    }
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ReadLargeLev)->Unit(benchmark::kMillisecond);

// The same without the level's destruction, which happens when a window
// closes, not when a file is read.
void BM_ReadLargeLevKeptLevel(benchmark::State& state)
{
    std::string path = largeLevelFile();
    for (auto _ : state) {
        auto level = std::make_unique<Level>();
        bool ok = readLevFile(*level, path);
        benchmark::DoNotOptimize(ok);
        // The check and the level's destruction both happen with the clock stopped; calling reset
        // here keeps the destructor out of the timing.
        state.PauseTiming();
        if (level->sectorCount() != 4000)
            state.SkipWithError("wrong sector count");
        level.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReadLargeLevKeptLevel)->Unit(benchmark::kMillisecond);

void BM_WriteLargeLev(benchmark::State& state)
{
    Level level;
    // The level is read once, and each iteration writes it over the same output path.
    readLevFile(level, largeLevelFile());
    std::string out = (std::filesystem::temp_directory_path() / "zotel-bench-out.lev").string();
    for (auto _ : state) {
        bool ok = writeLevFile(level, out);
        benchmark::DoNotOptimize(ok);
    }
    std::filesystem::remove(out);
}
BENCHMARK(BM_WriteLargeLev)->Unit(benchmark::kMillisecond);

// Heap held by the loaded level, measured through the allocator's statistics.
void BM_LargeLevMemory(benchmark::State& state)
{
    std::string path = largeLevelFile();
    double megabytes = 0;
    for (auto _ : state) {
        // uordblks is the glibc allocator's count of bytes in allocated blocks. The level is still
        // alive when after is taken, so the difference is the heap it holds; it is freed at the
        // end of each iteration.
        std::size_t before = mallinfo2().uordblks;
        auto level = std::make_unique<Level>();
        readLevFile(*level, path);
        std::size_t after = mallinfo2().uordblks;
        megabytes = static_cast<double>(after - before) / (1024.0 * 1024.0);
        benchmark::DoNotOptimize(level.get());
    }
    state.counters["level_MB"] = megabytes;
}
// The run is fixed at three iterations, and the counter reports the last one.
BENCHMARK(BM_LargeLevMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
