// Undo on a level the size of the largest community levels: 4,000 sectors
// with 24,000 walls, 300 textures and 3,000 objects. Setting a point (the
// level before an edit kept), undoing and redoing, and the bytes a point
// holds.

#include "levellib/Level.h"
#include "levellib/ObjectList.h"
#include "mapeditor/UndoHistory.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace zotel;

void buildLargeLevel(Level& level, ObjectList& objects)
{
    constexpr int kColumns = 80;
    constexpr int kRows = 50;
    constexpr int kTextures = 300;
    for (int i = 0; i < kTextures; ++i)
        level.textures.add("TEX" + std::to_string(i) + ".BM");
    Sector* previous = nullptr;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            Sector& s = *level.newSector();
            s.setName("S" + std::to_string(row * 1000 + column));
            s.floor.texture = level.textures.at((row + column) % kTextures);
            s.ceiling.texture = level.textures.at(column % kTextures);
            s.ceilingAltitude = -16.0f;
            const float x = static_cast<float>(column) * 8.0f;
            const float z = static_cast<float>(row) * 8.0f;
            const float points[6][2] = {{x, z}, {x + 4, z}, {x + 8, z}, {x + 8, z + 8}, {x + 4, z + 8}, {x, z + 8}};
            Vertex* v[6];
            for (int i = 0; i < 6; ++i)
                v[i] = level.addVertex(s, points[i][0], points[i][1]);
            for (int i = 0; i < 6; ++i) {
                Wall* w = level.addWall(s, v[(i + 1) % 6], v[i]);
                w->mid.texture = level.textures.at((row * 7 + i) % kTextures);
                w->mid.offsetX = static_cast<float>(i) * 1.25f;
                w->setLight(i - 3);
            }
            if (column > 0 && previous != nullptr)
                level.adjoin(*previous->wallAt(2), *s.wallAt(5), false);
            previous = &s;
        }
    }
    level.objects = &objects;
    objects.level = &level;
    for (int i = 0; i < 3000; ++i) {
        LevelObject* object = objects.addObject();
        object->x = static_cast<float>(i % 640);
        object->z = static_cast<float>(i / 640 * 8);
        object->addLogicLine("LOGIC: TROOP");
    }
}

struct LargeLevel {
    Level level;
    ObjectList objects;
    LargeLevel() { buildLargeLevel(level, objects); }
    ~LargeLevel() { level.objects = nullptr; }
};

LargeLevel& largeLevel()
{
    static LargeLevel large;
    return large;
}

// One edit's point: the level as it is kept before the edit.
void BM_SetPoint(benchmark::State& state)
{
    LargeLevel& large = largeLevel();
    std::size_t bytes = 0;
    for (auto _ : state) {
        LevelSnapshot snapshot = LevelSnapshot::of(large.level);
        bytes = snapshot.bytes();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes_per_point"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SetPoint)->Unit(benchmark::kMillisecond);

// Undo and redo after one edit: each exchanges the level with the point it
// returns to.
void BM_UndoRedo(benchmark::State& state)
{
    LargeLevel& large = largeLevel();
    UndoHistory history(large.level);
    history.begin("Edit");
    large.level.sectorAtIndex(0)->floorAltitude += 1.0f;
    history.end(true);
    for (auto _ : state) {
        history.undo();
        history.redo();
    }
    state.counters["per_undo_ms"] = benchmark::Counter(
        2.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UndoRedo)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
