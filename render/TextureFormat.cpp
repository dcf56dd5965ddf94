/*
 * Maps TextureFormat values to device-support flags, names and level byte sizes, and picks a
 * format from a candidate list. Each switch names every enumerator, and None falls through to a
 * false, empty or zero result. firstUsableFormat turns each code into a format with
 * formatFromCode, which maps anything outside 1 to 7 to None, so an unknown code fails
 * isFormatUsable's support check and is skipped.
 */
#include "render/TextureFormat.h"

namespace zotel {

bool FormatSupport::supports(TextureFormat format) const
{
    switch (format) {
    case TextureFormat::XRGB8888:
        return xrgb8888;
    case TextureFormat::ARGB8888:
        return argb8888;
    case TextureFormat::RGB565:
        return rgb565;
    case TextureFormat::ARGB4444:
        return argb4444;
    case TextureFormat::ARGB1555:
        return argb1555;
    case TextureFormat::DXT1:
        return dxt1;
    case TextureFormat::PAL8:
        return pal8;
    case TextureFormat::None:
        break;
    }
    return false;
}

void FormatSupport::set(TextureFormat format, bool supported)
{
    switch (format) {
    case TextureFormat::XRGB8888:
        xrgb8888 = supported;
        break;
    case TextureFormat::ARGB8888:
        argb8888 = supported;
        break;
    case TextureFormat::RGB565:
        rgb565 = supported;
        break;
    case TextureFormat::ARGB4444:
        argb4444 = supported;
        break;
    case TextureFormat::ARGB1555:
        argb1555 = supported;
        break;
    case TextureFormat::DXT1:
        dxt1 = supported;
        break;
    case TextureFormat::PAL8:
        pal8 = supported;
        break;
    case TextureFormat::None:
        break;
    }
}

FormatSupport FormatSupport::all()
{
    // Aggregate initialisation follows the declaration order of the seven flags, so every one is
    // set.
    return FormatSupport{true, true, true, true, true, true, true};
}

std::string_view formatName(TextureFormat format)
{
    switch (format) {
    case TextureFormat::XRGB8888:
        return "XRGB8888";
    case TextureFormat::ARGB8888:
        return "ARGB8888";
    case TextureFormat::RGB565:
        return "RGB565";
    case TextureFormat::ARGB4444:
        return "ARGB4444";
    case TextureFormat::ARGB1555:
        return "ARGB1555";
    case TextureFormat::DXT1:
        return "DXT1";
    case TextureFormat::PAL8:
        return "PAL8";
    case TextureFormat::None:
        break;
    }
    return "";
}

TextureFormat formatFromCode(std::uint8_t code)
{
    // Relies on the enum values 1 to 7 being exactly the codes.
    if (code >= 1 && code <= 7)
        return static_cast<TextureFormat>(code);
    return TextureFormat::None;
}

bool isFormatUsable(const FormatSupport& support, TextureFormat format, int width, int height, SourceKind kind)
{
    if (!support.supports(format))
        return false;
    // DXT1 needs at least one whole 4 x 4 block: 8 x 3 is refused, though levelByteSize would
    // round it up to a block row.
    if (format == TextureFormat::DXT1)
        return width >= 4 && height >= 4;
    // PAL8 is never chosen for a 32-bit source.
    if (format == TextureFormat::PAL8)
        return kind == SourceKind::Gray8;
    return true;
}

TextureFormat firstUsableFormat(const FormatSupport& support, std::span<const std::uint8_t> candidates, int width,
                                int height, SourceKind kind)
{
    // An empty span, or one that starts with kEndOfCandidates, yields None.
    for (std::uint8_t code : candidates) {
        if (code == kEndOfCandidates)
            break;
        TextureFormat format = formatFromCode(code);
        if (isFormatUsable(support, format, width, height, kind))
            return format;
    }
    return TextureFormat::None;
}

std::size_t levelByteSize(TextureFormat format, int width, int height)
{
    // Non-positive sizes give 0 for every format.
    if (width <= 0 || height <= 0)
        return 0;
    auto w = static_cast<std::size_t>(width);
    auto h = static_cast<std::size_t>(height);
    switch (format) {
    case TextureFormat::XRGB8888:
    case TextureFormat::ARGB8888:
        return w * h * 4;
    case TextureFormat::RGB565:
    case TextureFormat::ARGB4444:
    case TextureFormat::ARGB1555:
        return w * h * 2;
    case TextureFormat::DXT1:
        // Each axis rounds up to whole blocks: 10 x 7 gives 3 x 2 blocks, 48 bytes.
        return ((w + 3) / 4) * ((h + 3) / 4) * 8;
    case TextureFormat::PAL8:
        return w * h;
    case TextureFormat::None:
        break;
    }
    return 0;
}

} // namespace zotel
