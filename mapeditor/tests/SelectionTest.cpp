// Selection marks, Space and the walk along a group's outline.

#include "mapeditor/Selection.h"

#include "levellib/ObjectList.h"
#include "mapeditor/EditModes.h"
#include "mapeditor/tests/TestLevels.h"

#include <gtest/gtest.h>

namespace zotel {
namespace {

using namespace testlevels;

TEST(SelectionTest, SpaceTogglesAndAdvancesInEachMode)
{
    Level level;
    Sector& a = square(level, 0, 0);
    Sector& b = square(level, 40, 0);
    ObjectList objects;
    objects.level = &level;
    level.objects = &objects;
    objects.addObject();
    objects.addObject();

    // Sector: the last sector wraps round to the first.
    level.currentSector = 1;
    toggleAndAdvance(level);
    EXPECT_TRUE(b.selected);
    EXPECT_EQ(level.currentSector, 0);
    toggleAndAdvance(level);
    EXPECT_TRUE(a.selected);
    EXPECT_EQ(level.currentSector, 1);

    // Vertex: backwards through the sector, the first wrapping to the last.
    level.editMode = EditMode::Vertex;
    level.currentSector = 0;
    a.currentVertex = 0;
    toggleAndAdvance(level);
    EXPECT_TRUE(a.vertexAt(0)->selected);
    EXPECT_EQ(a.currentVertex, 3);

    // Object: forwards, wrapping.
    level.editMode = EditMode::Object;
    objects.currentObject = 1;
    toggleAndAdvance(level);
    EXPECT_TRUE(objects.objectAt(1)->selected);
    EXPECT_EQ(objects.currentObject, 0);

    // Camera: nothing to mark.
    level.editMode = EditMode::Camera;
    level.addCamera();
    toggleAndAdvance(level);
    EXPECT_EQ(level.currentCamera, 0);

    // No current element: nothing happens.
    level.editMode = EditMode::Sector;
    level.currentSector = 7;
    toggleAndAdvance(level);
    EXPECT_EQ(level.currentSector, 7);
    level.objects = nullptr;
}

// Two squares side by side, adjoined along x = 16.
struct PairFixture : ::testing::Test {
    Level level;
    Sector& a = square(level, 0, 0);
    Sector& b = square(level, 16, 0);

    void SetUp() override
    {
        adjoinSideBySide(level, a, b);
        level.editMode = EditMode::Wall;
    }

    void makeCurrent(Sector& sector, int wall)
    {
        level.currentSector = level.sectorIndex(&sector);
        sector.currentWall = wall;
    }
};

TEST_F(PairFixture, OutlineWalkCrossesAdjoinedWalls)
{
    // From A's top wall the next wall is the adjoined right one, so the walk
    // crosses into B and goes on along B's top.
    makeCurrent(a, kTop);
    toggleAndAdvance(level);
    EXPECT_TRUE(a.wallAt(kTop)->selected);
    EXPECT_EQ(currentSector(level), &b);
    EXPECT_EQ(b.currentWall, kTop);

    // Round B's solid walls and back into A along the bottom.
    const struct {
        Sector* sector;
        int wall;
    } expected[] = {{&b, kRight}, {&b, kBottom}, {&a, kBottom}, {&a, kLeft}, {&a, kTop}};
    for (const auto& step : expected) {
        toggleAndAdvance(level);
        EXPECT_EQ(currentSector(level), step.sector);
        EXPECT_EQ(step.sector->currentWall, step.wall);
    }

    // From an adjoined wall the walk simply takes the sector's next wall.
    makeCurrent(a, kRight);
    advanceAlongOutline(level);
    EXPECT_EQ(currentSector(level), &a);
    EXPECT_EQ(a.currentWall, kBottom);
}

TEST_F(PairFixture, OutlineWalkStopsWhereTheOutlineBreaks)
{
    // An adjoin without its mirror wall: the walk ends on that wall.
    a.wallAt(kRight)->mirrorWall = nullptr;
    makeCurrent(a, kTop);
    advanceAlongOutline(level);
    EXPECT_EQ(currentSector(level), &a);
    EXPECT_EQ(a.currentWall, kRight);
}

TEST(OutlineWalkTest, NeverLoopsAndStopsOnOpenOutlines)
{
    // The right wall claims the top wall as its mirror, and the top wall's
    // next wall is the right wall again: crossing would go round forever.
    Level level;
    Sector& s = square(level, 0, 0);
    level.editMode = EditMode::Wall;
    Wall* right = s.wallAt(kRight);
    right->adjoinSector = &s;
    right->mirrorWall = s.wallAt(kTop);
    s.currentWall = kTop;
    advanceAlongOutline(level);
    EXPECT_EQ(s.currentWall, kRight);

    // An outline that is not closed: no wall starts where the last ends.
    Level open;
    Sector& o = *open.newSector();
    Vertex* v0 = open.addVertex(o, 0, 0);
    Vertex* v1 = open.addVertex(o, 8, 0);
    Vertex* v2 = open.addVertex(o, 8, 8);
    open.addWall(o, v0, v1);
    open.addWall(o, v1, v2);
    open.editMode = EditMode::Wall;
    o.currentWall = 1;
    toggleAndAdvance(open);
    EXPECT_TRUE(o.wallAt(1)->selected);
    EXPECT_EQ(o.currentWall, 1);

    // A wall without a right vertex has no next wall either.
    Wall* broken = open.addWall(o, v2, nullptr);
    o.currentWall = 2;
    EXPECT_EQ(nextOnOutline(*broken), nullptr);
    advanceAlongOutline(open);
    EXPECT_EQ(o.currentWall, 2);
}

TEST(SelectionTest, DoubleClickSelectsOrDeselectsTheWholeSector)
{
    Level level;
    Sector& s = square(level, 0, 0);
    level.currentSector = 5;

    level.editMode = EditMode::Wall;
    s.wallAt(1)->selected = true;
    toggleWholeSectorAt(level, 8, 8);
    for (const auto& wall : s.walls())
        EXPECT_TRUE(wall->selected);
    toggleWholeSectorAt(level, 8, 8);
    for (const auto& wall : s.walls())
        EXPECT_FALSE(wall->selected);

    level.editMode = EditMode::Vertex;
    toggleWholeSectorAt(level, 8, 8);
    for (const auto& vertex : s.vertices())
        EXPECT_TRUE(vertex->selected);
    EXPECT_EQ(level.currentSector, 5);

    // Other modes, or a click beside every sector: nothing.
    level.editMode = EditMode::Sector;
    toggleWholeSectorAt(level, 8, 8);
    EXPECT_FALSE(s.selected);
    level.editMode = EditMode::Vertex;
    toggleWholeSectorAt(level, 80, 8);
    EXPECT_TRUE(s.vertexAt(0)->selected);
}

TEST(SelectionTest, DeselectAllClearsOnlyTheModesKind)
{
    Level level;
    Sector& s = square(level, 0, 0);
    s.selected = true;
    s.wallAt(2)->selected = true;
    s.vertexAt(3)->selected = true;

    level.editMode = EditMode::Wall;
    EXPECT_TRUE(anyWallSelected(level));
    deselectAll(level);
    EXPECT_FALSE(anyWallSelected(level));
    EXPECT_TRUE(anySectorSelected(level));
    EXPECT_TRUE(anyVertexSelected(level));

    level.editMode = EditMode::Sector;
    deselectAll(level);
    EXPECT_FALSE(anySectorSelected(level));
    EXPECT_TRUE(anyVertexSelected(level));
}

} // namespace
} // namespace zotel
