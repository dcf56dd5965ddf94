// GOB directories from untrusted bytes: every entry the reader keeps must lie
// inside the file, carry a well-formed name and be found by that name; the
// kept entries, written again by the builder, must read back the same.

#include "gamedata/GameFile.h"
#include "gamedata/GobArchive.h"
#include "gamedata/GobBuilder.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <sstream>
#include <string>
#include <vector>

using namespace zotel;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::span<const std::uint8_t> file(data, size);
    GobArchive archive = readGobArchive(file);

    GobBuilder builder;
    std::uint64_t total = 0;
    for (std::size_t i = 0; i < archive.entryCount(); ++i) {
        const GobEntry& entry = *archive.entryAt(i);
        check(entry.offset >= 0 && entry.size >= 0);
        check(static_cast<std::uint64_t>(entry.offset) + static_cast<std::uint64_t>(entry.size) <= size);
        check(entry.name.size() <= GobArchive::kMaxName);
        for (char c : entry.name)
            check(c != '\0' && !(c >= 'a' && c <= 'z'));
        // The first entry of a name wins.
        int found = archive.findIndex(entry.name);
        check(found >= 0 && static_cast<std::size_t>(found) <= i);
        check(archive.entryAt(static_cast<std::size_t>(found))->name == entry.name);

        auto bytes = file.subspan(static_cast<std::size_t>(entry.offset), static_cast<std::size_t>(entry.size));
        GameFile game;
        game.openMemory(entry.name, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        check(game.begin());
        check(game.contents().size() == bytes.size());

        // Overlapping entries can make the data far larger than the input.
        total += bytes.size();
        if (total <= (std::uint64_t{1} << 22))
            builder.insertMemory(builder.count(), entry.name, bytes);
    }

    std::ostringstream out;
    check(builder.write(out));
    std::string written = out.str();
    std::span<const std::uint8_t> rewritten(reinterpret_cast<const std::uint8_t*>(written.data()), written.size());
    GobArchive again = readGobArchive(rewritten);
    check(again.droppedEntries() == 0);
    check(again.entryCount() == builder.count());
    for (std::size_t i = 0; i < again.entryCount(); ++i) {
        const GobEntry& entry = *again.entryAt(i);
        const GobEntry& original = *archive.entryAt(i);
        check(entry.name == gobNameFromPath(original.name));
        check(entry.size == original.size);
        auto a = rewritten.subspan(static_cast<std::size_t>(entry.offset), static_cast<std::size_t>(entry.size));
        auto b = file.subspan(static_cast<std::size_t>(original.offset), static_cast<std::size_t>(original.size));
        check(std::equal(a.begin(), a.end(), b.begin(), b.end()));
    }
    return 0;
}
