#pragma once
// Reading back an archive a test wrote: its entry names and an entry's data.

#include "gamedata/GameFile.h"
#include "gamedata/GobArchive.h"

#include <string>
#include <vector>

namespace zotel::test {

// The entry names of a GOB file in directory order.
inline std::vector<std::string> gobEntryNames(const std::string& path)
{
    GobArchive archive(path);
    std::vector<std::string> names;
    for (const auto& entry : archive.entries())
        names.push_back(entry.name);
    return names;
}

// The data of one entry of a GOB file, or "<missing NAME>".
inline std::string gobEntryText(const std::string& path, const std::string& name)
{
    GobArchive archive(path);
    GameFile file;
    file.openInArchive(name, archive);
    if (!file.begin())
        return "<missing " + name + ">";
    auto data = file.contents();
    return std::string(data.begin(), data.end());
}

} // namespace zotel::test
