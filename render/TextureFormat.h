#pragma once
// Texture formats of the texture-creation service, the device's support for
// them, and the choice of a format from a list of candidates.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace zotel {

// The codes of the formats, as candidate lists name them.
enum class TextureFormat : std::uint8_t {
    None = 0,
    XRGB8888 = 1,
    ARGB8888 = 2,
    RGB565 = 3,
    ARGB4444 = 4,
    ARGB1555 = 5,
    DXT1 = 6,
    PAL8 = 7, // 8-bit values shown as grey levels
};

// Ends a candidate list given as codes.
inline constexpr std::uint8_t kEndOfCandidates = 255;

// What the source texels are: 32-bit in the byte order blue, green, red,
// alpha, or 8-bit values.
enum class SourceKind : std::uint8_t { Bgra32 = 2, Gray8 = 7 };

inline constexpr int bytesPerTexel(SourceKind kind) { return kind == SourceKind::Bgra32 ? 4 : 1; }

// Which of the formats the device can create textures in.
struct FormatSupport {
    bool xrgb8888 = false;
    bool argb8888 = false;
    bool rgb565 = false;
    bool argb4444 = false;
    bool argb1555 = false;
    bool dxt1 = false;
    bool pal8 = false;

    bool supports(TextureFormat format) const;
    void set(TextureFormat format, bool supported);
    static FormatSupport all();
};

// "XRGB8888", "DXT1", ...; "" for None and unknown codes.
std::string_view formatName(TextureFormat format);

// A known format code as a TextureFormat, None for anything else.
TextureFormat formatFromCode(std::uint8_t code);

// Whether `format` may be used for an image of this size and kind: the
// device supports it; DXT1 needs at least 4 x 4 texels; PAL8 needs 8-bit
// source texels.
bool isFormatUsable(const FormatSupport& support, TextureFormat format, int width, int height, SourceKind kind);

// The first usable format of `candidates` (codes, read up to the end of the
// span or up to kEndOfCandidates), None when there is none.
TextureFormat firstUsableFormat(const FormatSupport& support, std::span<const std::uint8_t> candidates, int width,
                                int height, SourceKind kind);

// Bytes of one texture level in `format`; DXT1 stores 8 bytes per started
// block of 4 x 4 texels.
std::size_t levelByteSize(TextureFormat format, int width, int height);

} // namespace zotel
