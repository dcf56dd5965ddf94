#include "shell/app/SettingsFields.h"

#include "shell/app/Settings.h"

namespace zotel {

std::int64_t fieldNumber(std::string_view text)
{
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
        if (value >= kFieldNumberLimit)
            return kFieldNumberLimit;
    }
    return value;
}

std::int64_t previewHeightForWidth(std::int64_t width)
{
    return width * 3 / 4;
}

std::int64_t previewWidthForHeight(std::int64_t height)
{
    return height * 4 / 3;
}

std::int64_t settledPreviewWidth(std::int64_t width)
{
    // A round never raises the width; it lowers the height by one at most,
    // and once the height is a multiple of 3 nothing changes any more: the
    // loop ends within a few rounds.
    for (;;) {
        std::int64_t next = previewWidthForHeight(previewHeightForWidth(width));
        if (next == width)
            return width;
        width = next;
    }
}

std::int32_t acceptedInitialWidth(std::int64_t width, std::int32_t previous)
{
    if (width >= 1 && width <= Settings::kMaxInitialWidth)
        return static_cast<std::int32_t>(width);
    return previous;
}

std::int32_t chosenTextureSorting(bool bySize, bool byName, std::int32_t previous)
{
    if (bySize)
        return 0;
    if (byName)
        return 1;
    return previous;
}

} // namespace zotel
