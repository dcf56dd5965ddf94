#pragma once
// Small levels built in code for the map editor tests.

#include "levellib/Level.h"

namespace zotel::testlevels {

// A square sector from (x0, z0) to (x0 + size, z0 + size). Vertices a, b, c,
// d run counter-clockwise from the lower left; the walls run clockwise seen
// from above, as the game's files have them:
//   wall 0 b -> a (bottom), wall 1 c -> b (right),
//   wall 2 d -> c (top),    wall 3 a -> d (left).
inline Sector& square(Level& level, float x0, float z0, float size = 16.0f, int layer = 0)
{
    Sector& s = *level.newSector();
    s.layer = layer;
    Vertex* a = level.addVertex(s, x0, z0);
    Vertex* b = level.addVertex(s, x0 + size, z0);
    Vertex* c = level.addVertex(s, x0 + size, z0 + size);
    Vertex* d = level.addVertex(s, x0, z0 + size);
    level.addWall(s, b, a);
    level.addWall(s, c, b);
    level.addWall(s, d, c);
    level.addWall(s, a, d);
    return s;
}

inline constexpr int kBottom = 0;
inline constexpr int kRight = 1;
inline constexpr int kTop = 2;
inline constexpr int kLeft = 3;

// Adjoins the right wall of `west` with the left wall of `east` (squares of
// the same size side by side).
inline void adjoinSideBySide(Level& level, Sector& west, Sector& east)
{
    level.adjoin(*west.wallAt(kRight), *east.wallAt(kLeft), false);
}

// Adjoins the top wall of `south` with the bottom wall of `north`.
inline void adjoinStacked(Level& level, Sector& south, Sector& north)
{
    level.adjoin(*south.wallAt(kTop), *north.wallAt(kBottom), false);
}

// Four selected squares of 16 units, two by two, each adjoined to the two
// beside it: a sector array that closes on itself and has no end point.
inline void selectedRingOfFour(Level& level)
{
    Sector& sw = square(level, 0, 0);
    Sector& se = square(level, 16, 0);
    Sector& nw = square(level, 0, 16);
    Sector& ne = square(level, 16, 16);
    adjoinSideBySide(level, sw, se);
    adjoinSideBySide(level, nw, ne);
    adjoinStacked(level, sw, nw);
    adjoinStacked(level, se, ne);
    for (Sector* s : {&sw, &se, &nw, &ne})
        s->selected = true;
}

} // namespace zotel::testlevels
