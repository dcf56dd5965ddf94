// Grouping the selected sectors into arrays and ordering an array as a chain.

#include "mapeditor/SectorArrays.h"

#include "mapeditor/tests/TestLevels.h"

#include <gtest/gtest.h>

namespace zotel {
namespace {

using namespace testlevels;

TEST(SectorArraysTest, ARowOfThreeAndASeparateFourth)
{
    Level level;
    Sector& a = square(level, 0, 0);
    Sector& b = square(level, 16, 0);
    Sector& c = square(level, 32, 0);
    Sector& d = square(level, 100, 0);
    Sector& unselected = square(level, 48, 0);
    adjoinSideBySide(level, a, b);
    adjoinSideBySide(level, b, c);
    adjoinSideBySide(level, c, unselected);
    for (Sector* s : {&a, &b, &c, &d})
        s->selected = true;

    const std::vector<SectorArray> arrays = sectorArrays(level);
    ASSERT_EQ(arrays.size(), 2u);
    EXPECT_EQ(arrays[0], (SectorArray{&a, &b, &c}));
    EXPECT_EQ(arrays[1], (SectorArray{&d}));

    EXPECT_EQ(arrayEndPoints(arrays[0]), (std::vector<Sector*>{&a, &c}));
    // A lone sector is no chain.
    SectorArray lone = arrays[1];
    EXPECT_TRUE(arrayEndPoints(lone).empty());
    EXPECT_FALSE(orderAsChain(lone));
}

TEST(SectorArraysTest, ChainOrderFromTheFirstEndPoint)
{
    // The list holds the middle sector first, so the array starts there.
    Level level;
    Sector& middle = square(level, 16, 0);
    Sector& west = square(level, 0, 0);
    Sector& east = square(level, 32, 0);
    Sector& farEast = square(level, 48, 0);
    adjoinSideBySide(level, west, middle);
    adjoinSideBySide(level, middle, east);
    adjoinSideBySide(level, east, farEast);
    for (const auto& s : level.sectors())
        s->selected = true;

    std::vector<SectorArray> arrays = sectorArrays(level);
    ASSERT_EQ(arrays.size(), 1u);
    // The first pass scans from the back of the list and takes east, then
    // west; farEast, reached only through east, comes in the second pass.
    EXPECT_EQ(arrays[0], (SectorArray{&middle, &east, &west, &farEast}));

    // west is the first end point in array order.
    ASSERT_TRUE(orderAsChain(arrays[0]));
    EXPECT_EQ(arrays[0], (SectorArray{&west, &middle, &east, &farEast}));
}

TEST(SectorArraysTest, AMemberAlreadyInPlaceStays)
{
    // A row A B C D E with a shortcut from B to D. The array comes out as
    // A B D C E; ordering keeps D after B because the search for B's
    // successor starts at D's own place, not after it.
    Level level;
    Sector& a = square(level, 0, 0);
    Sector& b = square(level, 16, 0);
    Sector& c = square(level, 32, 0);
    Sector& d = square(level, 48, 0);
    Sector& e = square(level, 64, 0);
    adjoinSideBySide(level, a, b);
    adjoinSideBySide(level, b, c);
    adjoinSideBySide(level, c, d);
    adjoinSideBySide(level, d, e);
    ASSERT_TRUE(level.adjoin(*b.wallAt(kBottom), *d.wallAt(kBottom), true));
    for (const auto& s : level.sectors())
        s->selected = true;

    std::vector<SectorArray> arrays = sectorArrays(level);
    ASSERT_EQ(arrays.size(), 1u);
    EXPECT_EQ(arrays[0], (SectorArray{&a, &b, &d, &c, &e}));
    ASSERT_TRUE(orderAsChain(arrays[0]));
    EXPECT_EQ(arrays[0], (SectorArray{&a, &b, &d, &c, &e}));
}

TEST(SectorArraysTest, ARingHasNoEndPoints)
{
    Level level;
    selectedRingOfFour(level);

    std::vector<SectorArray> arrays = sectorArrays(level);
    ASSERT_EQ(arrays.size(), 1u);
    EXPECT_EQ(arrays[0].size(), 4u);
    const SectorArray before = arrays[0];
    EXPECT_FALSE(orderAsChain(arrays[0]));
    EXPECT_EQ(arrays[0], before);
}

} // namespace
} // namespace zotel
