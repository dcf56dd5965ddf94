#pragma once
// The 256-colour palette of a level (PAL file: 768 bytes of red, green, blue
// per colour, each 0..63). The palette keeps that 6-bit form, which is what
// is saved, and an 8-bit form (each component times 4) used for drawing.

#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>

namespace zotel {

class GameFile;

class Palette {
public:
    static constexpr std::size_t kColours = 256;
    static constexpr std::size_t kBytes = 768;

    // All black.
    Palette();
    // The 6-bit form from the first 768 bytes of `sixBit`; missing bytes are 0.
    explicit Palette(std::span<const std::uint8_t> sixBit);

    // The program's own palette: colour 0 black, colour 1 white, then a
    // spread of hues. New levels start with a copy of it.
    static const Palette& builtIn();

    const std::array<std::uint8_t, kBytes>& sixBit() const { return sixBit_; }
    const std::array<std::uint8_t, kBytes>& eightBit() const { return eightBit_; }
    void setSixBit(std::span<const std::uint8_t> sixBit);

    // Alpha 255 in the top byte, then red, green and blue of the 8-bit form.
    std::uint32_t argb(std::uint8_t index) const { return argb_[index]; }

    // The 768 bytes of the 6-bit form.
    bool write(std::ostream& out) const;
    // Writes through a temporary file; false (and any existing file left as
    // it was) when the file cannot be written.
    bool save(const std::string& path) const;

    bool operator==(const Palette& other) const { return sixBit_ == other.sixBit_; }

private:
    std::array<std::uint8_t, kBytes> sixBit_{};
    std::array<std::uint8_t, kBytes> eightBit_{};
    std::array<std::uint32_t, kColours> argb_{};
};

// Reads a PAL file. A file shorter than 768 bytes gives the colours it has
// (the rest black) and a problem; one that cannot be opened gives all black.
// `problem`, when given, is set to the reason or cleared.
Palette readPalette(std::span<const std::uint8_t> data, std::string* problem = nullptr);
Palette readPalette(GameFile& file, std::string* problem = nullptr);
Palette readPaletteFile(const std::string& path, std::string* problem = nullptr);

} // namespace zotel
