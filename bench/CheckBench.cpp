// The level check on a level the size of the largest community levels:
// 4,000 six-sided sectors adjoined on every side, 2,000 objects, 1,000 INF
// items and a resource look-up. The whole check should stay under 100 ms,
// so the editor can run it whenever it is asked. A single sector of 10,000
// walls shows what the crossing search costs on its own.

#include "levellib/InfScript.h"
#include "levellib/Level.h"
#include "levellib/LevelCheck.h"
#include "levellib/ObjectList.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

namespace {

using namespace zotel;

constexpr int kColumns = 80;
constexpr int kRows = 50;

// PREFIX, the number, SUFFIX (appended piece by piece, which GCC 12's
// -Wrestrict does not misread at -O3 as it does "S" + std::to_string).
std::string numbered(const char* prefix, int number, const char* suffix = "")
{
    std::string name(prefix);
    name.append(std::to_string(number));
    name.append(suffix);
    return name;
}

struct CheckedLevel {
    Level level;
    ObjectList objects;
    InfScript inf;
};

// Sector (row, column) covers 8 x 8 units from (8 column, 8 row); its six
// walls meet the neighbours' on every side.
std::unique_ptr<CheckedLevel> buildLevel()
{
    auto checked = std::make_unique<CheckedLevel>();
    Level& level = checked->level;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            Sector& s = *level.newSector();
            const int index = row * kColumns + column;
            s.setName(numbered("S", index));
            const float x = static_cast<float>(column) * 8.0f;
            const float z = static_cast<float>(row) * 8.0f;
            const float points[6][2] = {{x, z}, {x + 4, z}, {x + 8, z}, {x + 8, z + 8}, {x + 4, z + 8}, {x, z + 8}};
            Vertex* v[6];
            for (int i = 0; i < 6; ++i)
                v[i] = level.addVertex(s, points[i][0], points[i][1]);
            for (int i = 0; i < 6; ++i)
                level.addWall(s, v[(i + 1) % 6], v[i]);
            s.floor.texture = level.ensureTexture(numbered("FLOOR", index % 50, ".BM"));
            if (column > 0)
                level.adjoin(*level.sectorAtIndex(index - 1)->wallAt(2), *s.wallAt(5), false);
            if (row > 0) {
                Sector& below = *level.sectorAtIndex(index - kColumns);
                level.adjoin(*below.wallAt(3), *s.wallAt(1), false);
                level.adjoin(*below.wallAt(4), *s.wallAt(0), false);
            }
        }
    }
    ObjectList& objects = checked->objects;
    for (int i = 0; i < 2000; ++i) {
        LevelObject& object = *objects.addObject();
        object.objectClass = i == 0 ? ObjectClass::Spirit : ObjectClass::Sprite;
        if (i > 0)
            object.data = objects.sprites.ensure(numbered("THING", i % 40, ".WAX"));
        object.x = static_cast<float>((i * 37) % (kColumns * 8)) + 0.5f;
        object.z = static_cast<float>((i * 53) % (kRows * 8)) + 0.5f;
    }
    for (int i = 0; i < 1000; ++i) {
        if (i % 2 == 0)
            checked->inf.addSectorItem(numbered("S", i * 3));
        else
            checked->inf.addLineItem(numbered("S", i * 3), i % 6);
    }
    return checked;
}

void BM_CheckLargeLevel(benchmark::State& state)
{
    auto checked = buildLevel();
    ResourceLookup lookup = [](ResourceKind, std::string_view name) { return !name.empty(); };
    for (auto _ : state) {
        auto findings = checkLevel(checked->level, &checked->objects, &checked->inf, lookup);
        if (!findings.empty())
            state.SkipWithError("the generated level should check clean");
        benchmark::DoNotOptimize(findings);
    }
}
BENCHMARK(BM_CheckLargeLevel)->Unit(benchmark::kMillisecond);

void BM_CheckTenThousandWallSector(benchmark::State& state)
{
    Level level;
    Sector& s = *level.newSector();
    constexpr int kWalls = 10000;
    std::vector<Vertex*> corners;
    for (int i = 0; i < kWalls; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / kWalls;
        corners.push_back(level.addVertex(s, static_cast<float>(1000.0 * std::cos(angle)),
                                          static_cast<float>(1000.0 * std::sin(angle))));
    }
    for (int i = 0; i < kWalls; ++i)
        level.addWall(s, corners[static_cast<std::size_t>((i + 1) % kWalls)], corners[static_cast<std::size_t>(i)]);
    for (auto _ : state) {
        auto findings = checkLevel(level, nullptr, nullptr);
        if (!findings.empty())
            state.SkipWithError("the round sector should check clean");
        benchmark::DoNotOptimize(findings);
    }
}
BENCHMARK(BM_CheckTenThousandWallSector)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
