/*
 * Writes a level's view state as a block of LEV comment lines and reads it back one line at a
 * time. appendEditorInfo produces the whole block, and readEditorInfoLine applies each line it
 * recognises, mending any value out of range. Only OFFSET, ZOOM, GRID, LAYER and CAMERA lines
 * carry values; the header line only marks that the level has a block. installEditorInfoHooks ties
 * both functions to one level through its hooks.
 */
#include "shell/document/EditorInfo.h"

#include "gamedata/TextLine.h"
#include "gamedata/TextNumbers.h"
#include "levellib/Level.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace zotel {

namespace {

// Every line of the block ends in CR LF, as the LEV file does.
constexpr const char* kEol = "\r\n";

// For example, 200 becomes kMaxZoom, 0 or a negative zoom becomes kMinZoom, and 1.5 is returned
// unchanged.
float limitZoom(float zoom)
{
    // A comparison with a NaN is false, so a NaN also ends at the minimum.
    if (zoom > editorinfo::kMaxZoom)
        return editorinfo::kMaxZoom;
    if (!(zoom >= editorinfo::kMinZoom))
        return editorinfo::kMinZoom;
    return zoom;
}

// The lenient conversion gives finite numbers only, so a limit suffices.
float limitCoordinate(float value)
{
    // For example, 2e7 becomes 1e7 and -3e7 becomes -1e7.
    return std::clamp(value, -editorinfo::kViewLimit, editorinfo::kViewLimit);
}

bool isPowerOfTwo(std::int32_t value)
{
    // Subtracting 1 clears the lowest set bit, so the AND is zero only when a single bit is set: 8
    // & 7 = 0 passes, 12 & 11 = 8 fails. The >= 1 test rejects 0 and negatives before value - 1 is
    // computed.
    return value >= 1 && (value & (value - 1)) == 0;
}

// Puts a space before each value, so "  #%!ZOOM" becomes "  #%!ZOOM 1.0000" when four decimals are
// asked for.
void appendValues(std::string& out, std::initializer_list<double> values, int decimals)
{
    for (double value : values) {
        out += ' ';
        appendFixed(out, value, decimals);
    }
}

enum class InfoLine { Header, Offset, Zoom, Grid, Layer, Cameras, Camera, Other };

// First match decides, so "!CAMERAS" must come before "!CAMERA".
InfoLine identify(std::string_view line)
{
    static constexpr std::pair<std::string_view, InfoLine> kPrefixes[] = {
        {"!ZOTEL INFORMATION", InfoLine::Header},
        {"!OFFSET", InfoLine::Offset},
        {"!ZOOM", InfoLine::Zoom},
        {"!GRID", InfoLine::Grid},
        {"!LAYER", InfoLine::Layer},
        {"!CAMERAS", InfoLine::Cameras},
        {"!CAMERA", InfoLine::Camera},
    };
    for (const auto& [prefix, kind] : kPrefixes) {
        if (startsWithIgnoringCase(line, prefix))
            return kind;
    }
    return InfoLine::Other;
}

} // namespace

// The !SEQ, !VERSION and !ENDSEQ lines match no prefix in identify, so reading skips them. The
// !CAMERAS count is written but ignored on reading, where each !CAMERA line adds a camera.
void appendEditorInfo(const Level& level, std::string& out)
{
    out += kEol;
    out += kEol;
    out += "#%!ZOTEL INFORMATION\r\n";
    out += "#%!SEQ\r\n\r\n";
    out += "  #%!VERSION 3.0\r\n";
    out += "  #%!OFFSET";
    appendValues(out, {level.viewOffsetX, level.viewOffsetZ}, 4);
    out += kEol;
    out += "  #%!ZOOM";
    appendValues(out, {level.zoom}, 4);
    out += kEol;
    out += "  #%!GRID ";
    appendInt(out, level.gridVisible ? 1 : 0);
    out += ' ';
    appendInt(out, level.gridSize);
    out += ' ';
    appendInt(out, level.gridDivisor);
    out += kEol;
    out += "  #%!LAYER ";
    appendInt(out, level.layerDisplayMode);
    out += ' ';
    appendInt(out, level.currentLayer);
    out += kEol;
    out += "\r\n  #%!CAMERAS ";
    appendInt(out, static_cast<std::int64_t>(level.cameraCount()));
    out += kEol;
    for (std::size_t i = 0; i < level.cameraCount(); ++i) {
        const EditorCamera& camera = *level.cameraAt(static_cast<std::int64_t>(i));
        out += "    #%!CAMERA";
        // Camera Y is turned into the user-facing altitude here and turned back with
        // fromUserAltitude when read. Pitch and yaw keep 3 decimals, and the other values keep 4.
        appendValues(out, {camera.x, level.toUserAltitude(camera.y), camera.z}, 4);
        appendValues(out, {camera.pitch, camera.yaw}, 3);
        appendValues(out, {camera.mapZoom}, 4);
        out += kEol;
    }
    out += "\r\n#%!ENDSEQ\r\n\r\n";
}

void readEditorInfoLine(Level& level, std::string_view line)
{
    InfoLine kind = identify(line);
    if (kind == InfoLine::Other)
        return;
    std::vector<std::string_view> tokens;
    // Token 0 is the keyword, so values start at index 1: "!GRID 1 16 4" gives visible 1, size 16
    // and divisor 4.
    splitTokens(line, tokens);
    // Missing values read as 0, as the lenient conversions read an empty text.
    auto text = [&](std::size_t index) { return index < tokens.size() ? tokens[index] : std::string_view{}; };
    auto number = [&](std::size_t index) { return parseFloat(text(index)); };
    auto integer = [&](std::size_t index) { return parseInt(text(index)); };

    switch (kind) {
    case InfoLine::Header:
        level.noEditorInfo = false;
        break;
    case InfoLine::Offset:
        level.viewOffsetX = limitCoordinate(number(1));
        level.viewOffsetZ = limitCoordinate(number(2));
        break;
    case InfoLine::Zoom:
        level.zoom = limitZoom(number(1));
        break;
    case InfoLine::Grid: {
        // Only the value 1 turns the grid on, so 2 or a missing value leaves it off.
        level.gridVisible = integer(1) == 1;
        std::int32_t size = integer(2);
        std::int32_t divisor = integer(3);
        // A size of 16 is kept, while 12 or 0 gives kDefaultGridSize.
        level.gridSize = isPowerOfTwo(size) ? size : editorinfo::kDefaultGridSize;
        level.gridDivisor = isPowerOfTwo(divisor) ? divisor : editorinfo::kDefaultGridDivisor;
        break;
    }
    case InfoLine::Layer: {
        std::int32_t mode = integer(1);
        // Mode 0 or 4 gives kDefaultLayerMode, and the current layer is taken unchecked.
        level.layerDisplayMode = (mode >= 1 && mode <= 3) ? mode : editorinfo::kDefaultLayerMode;
        level.currentLayer = integer(2);
        break;
    }
    case InfoLine::Camera: {
        // Every CAMERA line appends a new camera, whatever the count line said. Pitch and yaw are
        // stored without limits.
        EditorCamera* camera = level.addCamera();
        camera->x = limitCoordinate(number(1));
        camera->y = level.fromUserAltitude(limitCoordinate(number(2)));
        camera->z = limitCoordinate(number(3));
        camera->pitch = number(4);
        camera->yaw = number(5);
        camera->mapZoom = limitZoom(number(6));
        break;
    }
    case InfoLine::Cameras:
    case InfoLine::Other:
        break;
    }
}

void installEditorInfoHooks(Level& level)
{
    // Both hooks capture this address, so they reach the level only while it stays at that
    // address.
    Level* target = &level;
    level.lineHook = [target](std::string_view line) { readEditorInfoLine(*target, line); };
    level.saveHook = [target](std::string& out) { appendEditorInfo(*target, out); };
}

} // namespace zotel
