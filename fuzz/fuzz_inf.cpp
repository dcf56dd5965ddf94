// INF text from untrusted bytes, read twice into the same script of a level
// whose sectors are linked to the items: after each read every link must
// point at a live item of the script (AddressSanitizer reports any other).

#include "gamedata/GameFile.h"
#include "levellib/InfScript.h"
#include "levellib/Level.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using namespace zotel;

namespace {

void read(InfScript& script, const std::uint8_t* data, std::size_t size)
{
    GameFile file;
    file.openMemory("fuzz.inf", std::vector<std::uint8_t>(data, data + size));
    if (!readInf(script, file))
        std::abort();
}

// Sectors named after the first items, each with a few walls.
void addSectorsFor(Level& level, const InfScript& script)
{
    for (const auto& item : script.items()) {
        if (level.sectorCount() >= 8)
            break;
        Sector* sector = level.addSector();
        sector->setName(item->name());
        Vertex* a = level.addVertex(*sector, 0.0f, 0.0f);
        Vertex* b = level.addVertex(*sector, 1.0f, 0.0f);
        for (int i = 0; i < 4; ++i)
            level.addWall(*sector, a, b);
    }
}

void checkLinks(const Level& level, const InfScript& script)
{
    for (const auto& sector : level.sectors()) {
        if (sector->infItem != nullptr && (sector->infItem->script() != &script || sector->infItem->kind() != InfItemKind::Sector))
            std::abort();
        for (const auto& wall : sector->walls()) {
            if (wall->infItem != nullptr && (wall->infItem->script() != &script || wall->infItem->kind() != InfItemKind::Line))
                std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Level level;
    InfScript script;
    script.level = &level;
    level.inf = &script;

    std::size_t half = size / 2;
    read(script, data, half);
    addSectorsFor(level, script);
    level.linkInf();
    checkLinks(level, script);

    read(script, data + half, size - half);
    checkLinks(level, script);
    for (const auto& item : script.items()) {
        if (item->kind() == InfItemKind::Sector && sectorItem(script, item->name()) == nullptr)
            std::abort();
        if (item->kind() == InfItemKind::Line && lineItem(script, item->name(), item->wallNumber) == nullptr)
            std::abort();
    }
    return 0;
}
