#pragma once
// The numbers behind the fields of the settings pages: the linked preview
// width and height, and what the pages store when a field holds something
// the settings cannot take.

#include <cstdint>
#include <string_view>

namespace zotel {

// Field numbers stop growing here, so that the products below fit in 64 bits
// whatever is typed.
inline constexpr std::int64_t kFieldNumberLimit = 1'000'000'000'000'000;

// The number a digits-only field holds: its leading decimal digits, 0 when
// there are none ("abc"), at most kFieldNumberLimit.
std::int64_t fieldNumber(std::string_view text);

// The preview keeps a 4:3 shape: height = width * 3 / 4 and
// width = height * 4 / 3, integer division each time.
std::int64_t previewHeightForWidth(std::int64_t width);
std::int64_t previewWidthForHeight(std::int64_t height);

// The width the two linked fields come to rest on when they update each
// other from `width` (641 gives 640, whose height 480 gives 640 again).
std::int64_t settledPreviewWidth(std::int64_t width);

// The InitialWidth to store for `width`: the width when it is from 1 to
// Settings::kMaxInitialWidth, else `previous`.
std::int32_t acceptedInitialWidth(std::int64_t width, std::int32_t previous);

// TextureSorting from the two radio buttons: 0 by size, 1 by name, and
// `previous` when neither is checked.
std::int32_t chosenTextureSorting(bool bySize, bool byName, std::int32_t previous);

} // namespace zotel
