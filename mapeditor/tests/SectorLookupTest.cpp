// The banded sector lookup gives exactly the level's own answer.

#include "mapeditor/SectorLookup.h"

#include "mapeditor/tests/TestLevels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace zotel {
namespace {

using namespace testlevels;

TEST(SectorLookupTest, AgreesWithTheLevelEverywhere)
{
    Level level;
    // Overlapping sectors (the first in the list wins), a row of small ones,
    // one high up, a tall thin one, different floors and ceilings.
    square(level, 0, 0, 64).floorAltitude = 10.0f;
    square(level, 16, 16, 16).floorAltitude = 20.0f;
    for (int i = 0; i < 40; ++i)
        square(level, static_cast<float>(i) * 4.0f, 80.0f, 4.0f);
    square(level, -50, 500, 10);
    Sector& thin = square(level, 100, -300, 1);
    thin.vertexAt(2)->z = 400.0f;
    thin.vertexAt(3)->z = 400.0f;
    // An outline left open: the even-odd rule still finds "inside" points,
    // some of them left of all its vertices.
    Sector& open = *level.newSector();
    Vertex* a = level.addVertex(open, 200, 0);
    Vertex* b = level.addVertex(open, 220, 40);
    level.addWall(open, a, b);
    // Walls without vertices and a sector without any.
    level.addWall(open, nullptr, a);
    level.newSector();

    SectorLookup lookup(level);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> xs(-80.0f, 260.0f);
    std::uniform_real_distribution<float> zs(-320.0f, 540.0f);
    std::uniform_real_distribution<float> ys(-20.0f, 25.0f);
    for (int i = 0; i < 20000; ++i) {
        const float x = xs(random);
        const float z = i % 4 == 0 ? std::round(zs(random)) : zs(random); // often at a vertex's height
        const float y = ys(random);
        ASSERT_EQ(lookup.sectorAt3D(x, y, z), level.sectorAt3D(x, y, z)) << x << "," << y << "," << z;
    }
    for (float z : {-300.0f, 0.0f, 16.0f, 80.0f, 400.0f, 510.0f, 511.0f}) {
        for (float x : {-60.0f, 0.0f, 10.0f, 100.0f, 100.5f, 150.0f, 210.0f}) {
            ASSERT_EQ(lookup.sectorAt3D(x, 0.0f, z), level.sectorAt3D(x, 0.0f, z)) << x << "," << z;
        }
    }
    EXPECT_EQ(lookup.sectorAt3D(0.0f, 0.0f, std::numeric_limits<float>::quiet_NaN()), nullptr);
    // The open outline holds a point left of its vertices.
    EXPECT_EQ(level.sectorAt3D(150.0f, 0.0f, 20.0f), &open);
    EXPECT_EQ(lookup.sectorAt3D(150.0f, 0.0f, 20.0f), &open);

    const Level empty;
    EXPECT_EQ(SectorLookup(empty).sectorAt3D(0, 0, 0), nullptr);
}

} // namespace
} // namespace zotel
