// The three-dimensional preview: tessellating the sectors of a large level
// and of one very large sector.

#include "AdjoinedGrid.h"
#include "preview/SectorMeshBuilder.h"

#include <benchmark/benchmark.h>

#include <cmath>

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

} // namespace
} // namespace zotel

BENCHMARK_MAIN();
