// LEV text from untrusted bytes: whatever the reader makes of it, the text
// the writer produces for that level must read back into a level that writes
// the very same bytes again, and that the reader finds a whole level. A line
// end added after the last line changes nothing (that line is then read
// straight from the bytes instead of through its tokens).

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

std::string readAndWrite(std::vector<std::uint8_t> bytes, LevReadReport& report)
{
    Level level;
    GameFile file;
    file.openMemory("fuzz.lev", std::move(bytes));
    report = readLevChecked(level, file);
    if (!report.opened || report.readSectors != static_cast<std::int32_t>(level.sectorCount()))
        std::abort();
    if (report.complete && !report.isLevel)
        std::abort();
    return levText(level);
}

void mustEqual(const std::string& first, const std::string& second, const char* what)
{
    if (first == second)
        return;
    std::size_t at = 0;
    while (at < first.size() && at < second.size() && first[at] == second[at])
        ++at;
    std::fprintf(stderr, "%s differs at byte %zu\n", what, at);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    LevReadReport report;
    std::vector<std::uint8_t> bytes(data, data + size);
    std::string first = readAndWrite(bytes, report);

    LevReadReport written;
    std::string second = readAndWrite(std::vector<std::uint8_t>(first.begin(), first.end()), written);
    mustEqual(first, second, "written text and its rewrite");
    if (!written.isLevel || !written.complete || written.declaredSectors != written.readSectors)
        std::abort();

    if (size == 0 || data[size - 1] != 26) {
        bytes.push_back('\r');
        bytes.push_back('\n');
        LevReadReport ended;
        mustEqual(first, readAndWrite(std::move(bytes), ended), "text with a final line end");
    }
    return 0;
}
