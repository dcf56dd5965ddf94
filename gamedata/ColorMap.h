#pragma once
// The light-level colour map of a level (CMP file): 32 light levels of 256
// colour indices, then 128 more bytes. The editor does not draw with it; it
// keeps it unchanged and writes it back with the level.

#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>

namespace zotel {

class GameFile;

class ColorMap {
public:
    static constexpr std::size_t kLightLevels = 32;
    static constexpr std::size_t kLightTableBytes = kLightLevels * 256;
    static constexpr std::size_t kTailBytes = 128;
    static constexpr std::size_t kBytes = kLightTableBytes + kTailBytes;

    std::array<std::uint8_t, kLightTableBytes> lightTable{};
    std::array<std::uint8_t, kTailBytes> tail{};

    // The colour that `index` takes at light level `light` (0..31).
    std::uint8_t shade(std::size_t light, std::uint8_t index) const
    {
        return lightTable[(light % kLightLevels) * 256 + index];
    }

    // The light table, then the 128 further bytes.
    bool write(std::ostream& out) const;
    // Writes through a temporary file; false (and any existing file left as
    // it was) when the file cannot be written.
    bool save(const std::string& path) const;

    bool operator==(const ColorMap& other) const = default;
};

// Reads a CMP file. A short file fills what it has (the rest stays 0) and
// gives a problem; one that cannot be opened is all 0. `problem`, when given,
// is set to the reason or cleared.
ColorMap readColorMap(std::span<const std::uint8_t> data, std::string* problem = nullptr);
ColorMap readColorMap(GameFile& file, std::string* problem = nullptr);
ColorMap readColorMapFile(const std::string& path, std::string* problem = nullptr);

} // namespace zotel
