#pragma once
// The level most benchmarks edit: 80 x 50 six-sided sectors of 8 x 8 units,
// sector (row, column) at (8 column, 8 row), each adjoined to its
// neighbours on the left, right, below and above: 4,000 sectors, 24,000
// walls, the size of the largest community levels.

#include "levellib/Level.h"

namespace zotel::bench {

inline constexpr int kGridColumns = 80;
inline constexpr int kGridRows = 50;

// Wall numbers of each sector: two along the bottom, the right side, two
// along the top, the left side.
inline constexpr int kGridRightSide = 2;
inline constexpr int kGridTopRight = 3;
inline constexpr int kGridTopLeft = 4;
inline constexpr int kGridLeftSide = 5;

// Appends the grid's sectors to the level; `wallTexture` (may be none)
// becomes every wall's mid texture.
inline void addAdjoinedGrid(Level& level, ResourceEntry* wallTexture = nullptr)
{
    const int first = static_cast<int>(level.sectorCount());
    for (int row = 0; row < kGridRows; ++row) {
        for (int column = 0; column < kGridColumns; ++column) {
            Sector& s = *level.newSector();
            const float x = static_cast<float>(column) * 8.0f;
            const float z = static_cast<float>(row) * 8.0f;
            const float points[6][2] = {{x, z}, {x + 4, z}, {x + 8, z}, {x + 8, z + 8}, {x + 4, z + 8}, {x, z + 8}};
            Vertex* v[6];
            for (int i = 0; i < 6; ++i)
                v[i] = level.addVertex(s, points[i][0], points[i][1]);
            for (int i = 0; i < 6; ++i)
                level.addWall(s, v[(i + 1) % 6], v[i])->mid.texture = wallTexture;
            const int index = first + row * kGridColumns + column;
            if (column > 0)
                level.adjoin(*level.sectorAtIndex(index - 1)->wallAt(kGridRightSide), *s.wallAt(kGridLeftSide), false);
            if (row > 0) {
                Sector& below = *level.sectorAtIndex(index - kGridColumns);
                level.adjoin(*below.wallAt(kGridTopRight), *s.wallAt(1), false);
                level.adjoin(*below.wallAt(kGridTopLeft), *s.wallAt(0), false);
            }
        }
    }
}

} // namespace zotel::bench
