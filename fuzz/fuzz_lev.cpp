// LEV text from untrusted bytes: whatever the reader makes of it, the text
// the writer produces for that level must read back into a level that writes
// the very same bytes again.

#include "gamedata/GameFile.h"
#include "levellib/LevFormat.h"
#include "levellib/Level.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace zotel;

namespace {

std::string readAndWrite(std::vector<std::uint8_t> bytes)
{
    Level level;
    GameFile file;
    file.openMemory("fuzz.lev", std::move(bytes));
    if (!readLev(level, file))
        std::abort();
    return levText(level);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string first = readAndWrite(std::vector<std::uint8_t>(data, data + size));
    std::string second = readAndWrite(std::vector<std::uint8_t>(first.begin(), first.end()));
    if (first != second) {
        std::size_t at = 0;
        while (at < first.size() && at < second.size() && first[at] == second[at])
            ++at;
        std::fprintf(stderr, "written text differs from its rewrite at byte %zu\n", at);
        std::abort();
    }
    return 0;
}
