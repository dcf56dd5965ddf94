#pragma once
// The fixed colours of the map (ARGB) and the two 8 x 8 point sprites.

#include <array>
#include <cstdint>

namespace zotel {

namespace mapcolour {
inline constexpr std::uint32_t kBackground = 0xFF000000;
inline constexpr std::uint32_t kPlain = 0xFF00FF00;    // plain wall, normal object, vertex, camera
inline constexpr std::uint32_t kAdjoined = 0xFF007F00; // adjoined wall
inline constexpr std::uint32_t kCurrent = 0xFFFF2020;
inline constexpr std::uint32_t kSelected = 0xFFFFFFFF;
inline constexpr std::uint32_t kShadow = 0xFF7F7F7F; // another layer
inline constexpr std::uint32_t kInf = 0xFFFFFF00;    // sector with an INF item that is not a trigger
inline constexpr std::uint32_t kInfTrigger = 0xFF00FFFF; // trigger sector, wall with its own INF item
inline constexpr std::uint32_t kGrid = 0xFFFF7FFF;
inline constexpr std::uint32_t kFieldOfView = 0xFF000080;
inline constexpr std::uint32_t kVertexArrow = 0xFF0000A0;
inline constexpr std::uint32_t kRubberBandShade = 0x46000000;
} // namespace mapcolour

enum class MapSprite {
    Vertex, // a grey ring on a small disc
    Dot,    // a white disc
};

inline constexpr int kMapSpriteSize = 8;

// The sprite's texels, row by row from the top, as ARGB values; drawn
// multiplied by the element's colour.
std::array<std::uint32_t, 64> mapSpriteTexels(MapSprite sprite);

} // namespace zotel
