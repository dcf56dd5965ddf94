// Hit testing: what a left click picks in each edit mode.

#include "mapeditor/Picking.h"

#include "levellib/ObjectList.h"
#include "mapeditor/EditModes.h"
#include "mapeditor/tests/TestLevels.h"

#include <gtest/gtest.h>

namespace zotel {
namespace {

using namespace testlevels;

TEST(PickingTest, DistanceToSegmentClampsToTheEnds)
{
    struct Case {
        float x, z;
        float expected;
    };
    // Segment from (0, 0) to (10, 0).
    const Case cases[] = {{5, 3, 3}, {-3, 4, 5}, {13, -4, 5}, {0, 0, 0}, {10, 0, 0}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(distanceToSegment(c.x, c.z, 0, 0, 10, 0), c.expected) << c.x << "," << c.z;
    // A wall of no length is its end point.
    EXPECT_FLOAT_EQ(distanceToSegment(3, 4, 0, 0, 0, 0), 5.0f);
}

TEST(PickingTest, SectorModeAndMissingSector)
{
    Level level;
    square(level, 0, 0);
    square(level, 16, 0);
    level.currentSector = 0;

    EXPECT_TRUE(pickAt(level, 20, 5));
    EXPECT_EQ(level.currentSector, 1);

    // Outside every sector nothing changes.
    EXPECT_FALSE(pickAt(level, 100, 100));
    EXPECT_EQ(level.currentSector, 1);
}

TEST(PickingTest, WallModeTakesTheNearestWallEarlierOnTies)
{
    Level level;
    Sector& s = square(level, 0, 0);
    level.editMode = EditMode::Wall;

    struct Case {
        float x, z;
        int wall;
    };
    const Case cases[] = {
        {8, 2, kBottom}, {14, 8, kRight}, {8, 15, kTop}, {1, 8, kLeft},
        // Equal distance to the bottom and the right wall: the bottom one
        // comes first in the list.
        {12, 4, kBottom},
        // The centre is as far from all four.
        {8, 8, kBottom},
    };
    for (const Case& c : cases) {
        s.currentWall = 99;
        EXPECT_TRUE(pickAt(level, c.x, c.z));
        EXPECT_EQ(s.currentWall, c.wall) << c.x << "," << c.z;
    }
}

TEST(PickingTest, WallsWithoutAVertexAreNeverPicked)
{
    Level level;
    Sector& s = square(level, 0, 0);
    // A wall from a bad index in the file: it has no left vertex.
    Wall* broken = level.addWall(s, nullptr, s.vertexAt(0));
    level.editMode = EditMode::Wall;

    EXPECT_TRUE(pickAt(level, 1, 1));
    EXPECT_NE(s.wallAt(s.currentWall), broken);
    EXPECT_EQ(nearestWallIndex(s, 0, 0), kBottom);

    Level empty;
    Sector& bare = *empty.newSector();
    empty.addWall(bare, nullptr, nullptr);
    EXPECT_EQ(nearestWallIndex(bare, 0, 0), -1);
}

TEST(PickingTest, VertexClicksCycleThroughACornerOfThreeSectors)
{
    // A, B and C share the corner (16, 16).
    Level level;
    Sector& a = square(level, 0, 0);
    Sector& b = square(level, 16, 0);
    Sector& c = square(level, 0, 16);
    level.editMode = EditMode::Vertex;
    level.currentSector = 0;
    a.currentVertex = 0;

    struct Step {
        Sector* sector;
        int vertex;
    };
    const Step expected[] = {{&a, 2}, {&b, 3}, {&c, 1}, {&a, 2}};
    for (const Step& step : expected) {
        ASSERT_TRUE(pickAt(level, 15.0f, 15.5f));
        EXPECT_EQ(currentSector(level), step.sector);
        EXPECT_EQ(step.sector->currentVertex, step.vertex);
    }

    // A click elsewhere goes straight to the nearest vertex again.
    ASSERT_TRUE(pickAt(level, 1.0f, 30.0f));
    EXPECT_EQ(currentSector(level), &c);
    EXPECT_EQ(c.currentVertex, 3);
}

TEST(PickingTest, LayersLimitWhatCanBePicked)
{
    Level level;
    square(level, 0, 0, 16, 1);  // layer 1
    square(level, 40, 0, 16, 2); // layer 2
    ObjectList objects;
    objects.level = &level;
    level.objects = &objects;
    LevelObject* inLayer1 = objects.addObject();
    inLayer1->x = 8;
    inLayer1->z = 8;
    LevelObject* outside = objects.addObject();
    outside->x = 100;
    outside->z = 100;
    level.layerDisplayMode = 3;
    level.currentLayer = 2;
    level.currentSector = 1;

    // "Current layer only" on layer 2: the layer-1 sector cannot be picked.
    level.editMode = EditMode::Sector;
    EXPECT_FALSE(pickAt(level, 8, 8));
    EXPECT_EQ(level.currentSector, 1);

    // The nearest vertex of an editable sector, however far away.
    level.editMode = EditMode::Vertex;
    level.sectorAtIndex(1)->currentVertex = 2;
    EXPECT_TRUE(pickAt(level, 8, 8));
    EXPECT_EQ(level.currentSector, 1);
    EXPECT_EQ(level.sectorAtIndex(1)->currentVertex, 0);

    // An object in no sector stays pickable; the one on layer 1 does not.
    level.editMode = EditMode::Object;
    objects.currentObject = 0;
    EXPECT_TRUE(pickAt(level, 8, 8));
    EXPECT_EQ(objects.currentObject, 1);

    level.layerDisplayMode = 1;
    EXPECT_TRUE(pickAt(level, 8, 8));
    EXPECT_EQ(objects.currentObject, 0);
    level.objects = nullptr;
}

TEST(PickingTest, CamerasNearestEarlierOnTies)
{
    Level level;
    level.editMode = EditMode::Camera;
    EXPECT_FALSE(pickAt(level, 0, 0));

    for (float x : {10.0f, -10.0f, 30.0f}) {
        EditorCamera* camera = level.addCamera();
        camera->x = x;
    }
    EXPECT_TRUE(pickAt(level, 0, 0));
    EXPECT_EQ(level.currentCamera, 0);
    EXPECT_TRUE(pickAt(level, 25, 100));
    EXPECT_EQ(level.currentCamera, 2);
}

} // namespace
} // namespace zotel
