#pragma once
// The editor information block: the view state of a level (view offset,
// zoom, grid, layers and cameras) kept inside its LEV file as lines the game
// reads as comments. Each line starts with "#%!"; the line cleaner turns that
// into "!" and hands the rest to the level's lineHook, so the block may stand
// anywhere in the file.

#include <string>
#include <string_view>

namespace zotel {

class Level;

namespace editorinfo {
// Limits of the map zoom (pixels per world unit), also applied to each
// camera's remembered zoom.
constexpr float kMinZoom = 0.00390625f;
constexpr float kMaxZoom = 128.0f;
// The view offset and the camera positions stay within this many world
// units of the origin (the map view's limit), so that a damaged block
// cannot send the view where its loops would never end.
constexpr float kViewLimit = 1.0e7f;
// What a grid or layer value that makes no sense is replaced by.
constexpr int kDefaultGridSize = 8;
constexpr int kDefaultGridDivisor = 1;
constexpr int kDefaultLayerMode = 2;
} // namespace editorinfo

// Appends the block for the level's current view state, CR LF line ends,
// starting with the two empty lines that follow the PARALLAX line.
void appendEditorInfo(const Level& level, std::string& out);

// Applies one cleaned LEV line to the level when it is a line of the block
// ("!ZOTEL INFORMATION", "!OFFSET x z", "!ZOOM z", "!GRID on size divisor",
// "!LAYER mode layer", "!CAMERA x y z pitch yaw zoom"); any other line is
// ignored. Keywords are matched as prefixes ignoring case; values use the
// lenient conversions. Out-of-range values are mended: the zoom is limited
// to kMinZoom..kMaxZoom, the offset and the camera positions to
// -kViewLimit..kViewLimit, a grid size or divisor that is not a power of
// two of at least 1 and a layer mode outside 1..3 get the defaults. Camera
// Y is read in the level's user-facing orientation, as it was written.
void readEditorInfoLine(Level& level, std::string_view line);

// Sets the level's lineHook and saveHook to the reader and the writer above.
void installEditorInfoHooks(Level& level);

} // namespace zotel
