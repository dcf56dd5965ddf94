// JEDI.LVL text and the editor information block of LEV text, from
// untrusted bytes: whatever the readers make of them, what the writers
// produce must read back into the same list and view state, written as the
// very same bytes again.

#include "gamedata/GameFile.h"
#include "levellib/LevFormat.h"
#include "levellib/Level.h"
#include "shell/document/EditorInfo.h"
#include "shell/document/LevelList.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace zotel;

namespace {

GameFile memoryFile(const char* name, std::vector<std::uint8_t> bytes)
{
    GameFile file;
    file.openMemory(name, std::move(bytes));
    return file;
}

std::string listText(std::vector<std::uint8_t> bytes)
{
    LevelList list;
    GameFile file = memoryFile("JEDI.LVL", std::move(bytes));
    if (!readLevelList(list, file))
        std::abort();
    return levelListText(list);
}

// The block alone, so that the check covers the view state and not the rest
// of the level.
std::string editorInfoText(std::vector<std::uint8_t> bytes)
{
    Level level;
    installEditorInfoHooks(level);
    GameFile file = memoryFile("FUZZ.LEV", std::move(bytes));
    if (!readLev(level, file))
        std::abort();
    std::string block;
    appendEditorInfo(level, block);
    return block;
}

void checkStable(const char* what, std::string (*rewrite)(std::vector<std::uint8_t>), const std::uint8_t* data,
                 std::size_t size)
{
    std::string first = rewrite(std::vector<std::uint8_t>(data, data + size));
    std::string second = rewrite(std::vector<std::uint8_t>(first.begin(), first.end()));
    if (first != second) {
        std::size_t at = 0;
        while (at < first.size() && at < second.size() && first[at] == second[at])
            ++at;
        std::fprintf(stderr, "%s: written text differs from its rewrite at byte %zu\n", what, at);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    checkStable("JEDI.LVL", listText, data, size);
    checkStable("information block", editorInfoText, data, size);
    return 0;
}
