// Reading and writing an O file of 3,000 objects with six logic lines each
// (about 700 KB), larger than the objects of any level the game shipped.

#include "levellib/OFormat.h"
#include "levellib/ObjectList.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

using namespace zotel;

// Writes one large objects file to the temporary folder and times reading and writing it.
// largeObjectFile builds the list through buildLargeObjectList, writes it on its first call and
// hands the same path to both benchmarks from then on. BM_ReadLargeO reads that file into a fresh
// list each round and checks the result. BM_WriteLargeO reads it once and rewrites the list to a
// second file each round, which it removes afterwards.
constexpr int kObjects = 3000;

// Enemies, items and scenery in turn, each with six logic lines of every
// value type.
void buildLargeObjectList(ObjectList& list)
{
    for (const char* name : {"STORMFIN.WAX", "OFFCFIN.WAX", "COMMANDO.WAX"})
        list.sprites.add(name);
    for (const char* name : {"IKEYR.FME", "IMEDKIT.FME"})
        list.frames.add(name);
    list.pods.add("CRATE.3DO");
    list.sounds.add("DRIP.VOC");
    // Objects take these classes in turn by i % 4, so object 5 is a Frame and object 7 a Sound.
    const ObjectClass classes[] = {ObjectClass::Sprite, ObjectClass::Frame, ObjectClass::Model3D, ObjectClass::Sound};
    for (int i = 0; i < kObjects; ++i) {
        LevelObject& object = *list.addObject();
        object.objectClass = classes[i % 4];
        ResourceTable* table = list.tableFor(object.objectClass);
        // The index is i modulo the table's size, so it always lands in range: with a table of
        // three names, object 4 gets entry 1.
        object.data = table->at(static_cast<std::int64_t>(i) % static_cast<std::int64_t>(table->size()));
        object.x = static_cast<float>(i % 100) * 8.25f;
        object.y = -static_cast<float>(i % 7);
        object.z = static_cast<float>(i / 100) * 8.5f;
        object.yaw = static_cast<float>(i % 360);
        // Cycles through -1, 0 and 1.
        object.difficulty = i % 3 - 1;
        object.setLogicText("LOGIC: TROOP\nRADIUS: 1.5\nHEIGHT: -3\nFLAGS: 16\nEYE: TRUE\nVUE: TIE.VUE \"PIT\"");
    }
}

std::string largeObjectFile()
{
    // The lambda runs once per process, so the file is written before the first read and never
    // rewritten by later calls.
    static const std::string path = [] {
        std::string file = (std::filesystem::temp_directory_path() / "zotel-bench-large.o").string();
        ObjectList list;
        buildLargeObjectList(list);
        writeObjectsFile(list, file);
        return file;
    }();
    return path;
}

void BM_ReadLargeO(benchmark::State& state)
{
    std::string path = largeObjectFile();
    for (auto _ : state) {
        ObjectList list;
        bool ok = readObjectsFile(list, path);
        benchmark::DoNotOptimize(ok);
        // Checked every round: the count must match and the last object must come back with all
        // six logic lines.
        if (list.objectCount() != kObjects || list.objectAt(kObjects - 1)->logic.size() != 6)
            state.SkipWithError("objects read wrongly");
    }
    // Reported in kilobytes: a file of 716,800 bytes shows as 700.
    state.counters["file_KB"] = static_cast<double>(std::filesystem::file_size(path)) / 1024.0;
}
BENCHMARK(BM_ReadLargeO)->Unit(benchmark::kMillisecond);

void BM_WriteLargeO(benchmark::State& state)
{
    ObjectList list;
    // Reading the written file, rather than writing the built list, means each round writes what
    // the reader produced.
    readObjectsFile(list, largeObjectFile());
    std::string out = (std::filesystem::temp_directory_path() / "zotel-bench-out.o").string();
    for (auto _ : state) {
        bool ok = writeObjectsFile(list, out);
        benchmark::DoNotOptimize(ok);
    }
    // Only the output file is removed; the input file stays in the temporary folder.
    std::filesystem::remove(out);
}
BENCHMARK(BM_WriteLargeO)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
