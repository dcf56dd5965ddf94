/*
 * Builds the status-bar strings from the level's grid, layer and stitching mode and from the world
 * point under the mouse; each function only reads the level and returns new text.
 */
#include "mapeditor/StatusPanes.h"

#include "gamedata/TextNumbers.h"
#include "mapeditor/ViewTransform.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace zotel {

std::string gridPaneText(const Level& level)
{
    std::int64_t size = level.gridSize;
    std::int64_t divisor = level.gridDivisor;
    // Halving only even pairs gives the same fraction as halving while both
    // exceed 1 for powers of two, and never misstates other values (3/2).
    while (size > 1 && divisor > 1 && size % 2 == 0 && divisor % 2 == 0) {
        size /= 2;
        divisor /= 2;
    }
    std::string text = "Grid: ";
    appendInt(text, size);
    // Once the divisor is reduced to 1, only the whole spacing shows: 8 over 2 halves to 4 over 1
    // and gives "Grid: 4", while 4 over 8 gives "Grid: 1/2".
    if (divisor != 1) {
        text += '/';
        appendInt(text, divisor);
    }
    return text;
}

std::string layerPaneText(const Level& level)
{
    return "Layer: " + formatInt(level.currentLayer);
}

std::string mouseXPaneText(const Level& level, int mouseX)
{
    const MapPoint p = ViewTransform::of(level).toWorld(mouseX, 0);
    return "X: " + formatFixed(p.x, 2);
}

std::string mouseZPaneText(const Level& level, int mouseY)
{
    const MapPoint p = ViewTransform::of(level).toWorld(0, mouseY);
    return "Z: " + formatFixed(p.z, 2);
}

std::string stitchingPaneText(const Level& level)
{
    static constexpr std::array<std::string_view, 7> kNames{"None", "Mid", "Top", "Bot", "Sign", "Floor", "Ceiling"};
    std::string text = "Stitching Mode: ";
    // The range check keeps a negative or too large mode from indexing past the seven names.
    if (level.stitchingMode >= 0 && static_cast<std::size_t>(level.stitchingMode) < kNames.size())
        text += kNames[static_cast<std::size_t>(level.stitchingMode)];
    return text;
}

} // namespace zotel
