#pragma once
// Helpers of the level document tests: fixture paths, a scratch project
// folder filled from the fixtures, and a game folder whose DARK.GOB holds the
// SECBASE palette and colour map.

#include "gamedata/ColorMap.h"
#include "gamedata/GameFile.h"
#include "gamedata/GobArchive.h"
#include "gamedata/Palette.h"
#include "gamedata/tests/GobReadBack.h"
#include "gamedata/tests/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace zotel::test {

inline std::string dataPath(const std::string& name)
{
    return std::string(ZOTEL_TEST_DATA) + "/" + name;
}

inline std::string fileText(const std::string& path)
{
    return textOf(readBytes(path));
}

inline bool exists(const std::string& path)
{
    return std::filesystem::exists(path);
}

// Copies every file of the fixture folder `name` into `target`.
inline void copyFixtureFolder(const std::string& name, const std::string& target)
{
    for (const auto& item : std::filesystem::directory_iterator(dataPath(name)))
        std::filesystem::copy_file(item.path(), std::filesystem::path(target) / item.path().filename());
}

// A palette whose every byte is `seed` plus its index (6-bit values).
inline Bytes paletteBytes(std::uint8_t seed)
{
    Bytes bytes(Palette::kBytes);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>((seed + i) % 64);
    return bytes;
}

inline Bytes colorMapBytes(std::uint8_t seed)
{
    Bytes bytes(ColorMap::kBytes);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
    return bytes;
}

constexpr std::uint8_t kGamePaletteSeed = 5;
constexpr std::uint8_t kGameColorMapSeed = 9;

// Writes DARK.GOB into `folder` with SECBASE.PAL and SECBASE.CMP, plus
// `extra` entries.
inline void makeGameFolder(const std::string& folder, const std::vector<GobFixtureEntry>& extra = {})
{
    std::vector<GobFixtureEntry> entries = {
        {"SECBASE.PAL", textOf(paletteBytes(kGamePaletteSeed))},
        {"SECBASE.CMP", textOf(colorMapBytes(kGameColorMapSeed))},
    };
    entries.insert(entries.end(), extra.begin(), extra.end());
    writeBytes(folder + "/DARK.GOB", makeGob(entries));
}

} // namespace zotel::test
