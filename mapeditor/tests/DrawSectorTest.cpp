// Outlines drawn in draw mode, turned into sectors: each row builds a small
// level, closes one outline and compares the sectors' walls and adjoins, or
// the reason it was refused with the level untouched. The level's rules
// (LevelInvariants.h) are checked after every row.

#include "mapeditor/GeometryOps.h"

#include "levellib/LevFormat.h"
#include "mapeditor/EditModes.h"
#include "mapeditor/GridSnap.h"
#include "mapeditor/tests/LevelInvariants.h"
#include "mapeditor/tests/TestLevels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <sstream>
#include <vector>

namespace zotel {
namespace {

using namespace testlevels;

// Plain stream formatting prints whole coordinates without decimals, as "(16,0)", which the
// expected texts rely on.
std::string point(const Vertex* v)
{
    std::ostringstream out;
    out << "(" << v->x << "," << v->z << ")";
    return out.str();
}

// One line per sector: its walls as "(left)>(right)", sorted so that where
// the user started drawing does not matter, each adjoined wall followed by
// "@" and its partner's sector. Then the current sector.
std::string describe(const Level& level)
{
    std::ostringstream out;
    // One line per sector in the level's own order, so the indices in the text match sectorIndex.
    for (const auto& sector : level.sectors()) {
        std::vector<std::string> walls;
        for (const auto& wall : sector->walls()) {
            std::string text = point(wall->left) + ">" + point(wall->right);
            if (wall->mirrorWall != nullptr)
                text += "@" + std::to_string(level.sectorIndex(wall->mirrorWall->sector()));
            walls.push_back(text);
        }
        // Sorting as strings removes the starting corner and the drawing direction from the text;
        // for example "(0,0)>(0,16)" sorts before "(16,0)>(0,0)".
        std::sort(walls.begin(), walls.end());
        out << "S" << level.sectorIndex(sector.get()) << ":";
        for (const auto& w : walls)
            out << " " << w;
        out << "\n";
    }
    // drawSector makes the new sector current, so this last line shows which sector it made.
    out << "cur S" << level.currentSector;
    return out.str();
}

// A square 32 wide at the origin with its own floor, light and texture, so
// that a new sector's template shows.
void bigRoom(Level& level)
{
    Sector& s = square(level, 0, 0, 32);
    // The hall gets a name so that a sector built with it as template can be seen not to copy that
    // name.
    s.setName("HALL");
    s.floorAltitude = 4.0f;
}

struct DrawCase {
    const char* name;
    std::function<void(Level&)> build;
    std::vector<MapPoint> corners;
    // The whole level after the outline closed; empty when refused.
    const char* expected;
    // The refusal's reason.
    const char* refusal = "";
};

// Lets gtest print a row by its name in failure messages.
void PrintTo(const DrawCase& c, std::ostream* out)
{
    *out << c.name;
}

void nothing(Level&) {}

void oneSquare(Level& level)
{
    square(level, 0, 0);
}

void twoSquaresApart(Level& level)
{
    // The 16 units between the squares, from x 16 to x 32, fit exactly one room of side 16.
    square(level, 0, 0);
    square(level, 32, 0);
}

// The two square rows give the same text although drawn in opposite directions, so the stored
// winding does not depend on the order of the clicks.
const DrawCase kCases[] = {
    {"ClockwiseSquare", nothing, {{0, 0}, {0, 16}, {16, 16}, {16, 0}},
     "S0: (0,0)>(0,16) (0,16)>(16,16) (16,0)>(0,0) (16,16)>(16,0)\ncur S0"},
    {"CounterClockwiseSquareIsStoredTheSameWay", nothing, {{0, 0}, {16, 0}, {16, 16}, {0, 16}},
     "S0: (0,0)>(0,16) (0,16)>(16,16) (16,0)>(0,0) (16,16)>(16,0)\ncur S0"},
    {"RoomAgainstAWallOpensIntoIt", oneSquare, {{16, 0}, {32, 0}, {32, 16}, {16, 16}},
     "S0: (0,0)>(0,16) (0,16)>(16,16) (16,0)>(0,0) (16,16)>(16,0)@1\n"
     "S1: (16,0)>(16,16)@0 (16,16)>(32,16) (32,0)>(16,0) (32,16)>(32,0)\ncur S1"},
    {"RoomBetweenTwoNeighboursAdjoinsBoth", twoSquaresApart, {{16, 16}, {32, 16}, {32, 0}, {16, 0}},
     "S0: (0,0)>(0,16) (0,16)>(16,16) (16,0)>(0,0) (16,16)>(16,0)@2\n"
     "S1: (32,0)>(32,16)@2 (32,16)>(48,16) (48,0)>(32,0) (48,16)>(48,0)\n"
     "S2: (16,0)>(16,16)@0 (16,16)>(32,16) (32,0)>(16,0) (32,16)>(32,0)@1\ncur S2"},
    {"WallOnlyPartlyAlongANeighbourStaysUnadjoined", oneSquare, {{16, 0}, {32, 0}, {32, 8}, {16, 8}},
     "S0: (0,0)>(0,16) (0,16)>(16,16) (16,0)>(0,0) (16,16)>(16,0)\n"
     "S1: (16,0)>(16,8) (16,8)>(32,8) (32,0)>(16,0) (32,8)>(32,0)\ncur S1"},
    {"TriangleInsideASectorIsCutOutOfIt", bigRoom, {{8, 8}, {24, 8}, {16, 20}},
     "S0: (0,0)>(0,32) (0,32)>(32,32) (16,20)>(8,8)@1 (24,8)>(16,20)@1 (32,0)>(0,0) (32,32)>(32,0) "
     "(8,8)>(24,8)@1\n"
     "S1: (16,20)>(24,8)@0 (24,8)>(8,8)@0 (8,8)>(16,20)@0\ncur S1"},
    {"OutlineTouchingTheOuterWallIsNoSubsector", bigRoom, {{0, 8}, {8, 8}, {8, 16}, {0, 16}},
     "S0: (0,0)>(0,32) (0,32)>(32,32) (32,0)>(0,0) (32,32)>(32,0)\n"
     "S1: (0,16)>(8,16) (0,8)>(0,16) (8,16)>(8,8) (8,8)>(0,8)\ncur S1"},
    {"OutlineRoundAPillarIsNoSubsector",
     [](Level& level) {
         Sector& s = square(level, 0, 0, 32);
         // Three vertices and three walls inside the 32 square form a triangular pillar, which the
         // outline drawn round it neither touches nor crosses.
         Vertex* a = level.addVertex(s, 12, 12);
         Vertex* b = level.addVertex(s, 20, 12);
         Vertex* c = level.addVertex(s, 16, 20);
         level.addWall(s, a, b);
         level.addWall(s, b, c);
         level.addWall(s, c, a);
     },
     {{4, 4}, {28, 4}, {28, 28}, {4, 28}},
     "S0: (0,0)>(0,32) (0,32)>(32,32) (12,12)>(20,12) (16,20)>(12,12) (20,12)>(16,20) (32,0)>(0,0) "
     "(32,32)>(32,0)\n"
     "S1: (28,28)>(28,4) (28,4)>(4,4) (4,28)>(28,28) (4,4)>(4,28)\ncur S1"},
    // Refusals.
    {"TwoCorners", oneSquare, {{0, 0}, {8, 8}}, nullptr, "A sector needs at least three corners."},
    {"NoCorners", nothing, {}, nullptr, "A sector needs at least three corners."},
    {"CornerNotANumber", nothing, {{0, 0}, {8, 0}, {0, std::numeric_limits<float>::quiet_NaN()}}, nullptr,
     "A corner lies off the map."},
    {"RepeatedCorner", nothing, {{0, 0}, {8, 0}, {8, 0}, {0, 8}}, nullptr,
     "Two corners lie on one point: a wall would have no length."},
    {"LastCornerOnTheFirst", nothing, {{0, 0}, {8, 0}, {0, 8}, {0, 0}}, nullptr,
     "Two corners lie on one point: a wall would have no length."},
    {"BowTie", nothing, {{0, 0}, {16, 16}, {16, 0}, {0, 16}}, nullptr, "Walls of the outline cross each other."},
    {"CornersInALine", nothing, {{0, 0}, {16, 0}, {8, 0}}, nullptr, "Walls of the outline cross each other."},
    {"CornerOnAnotherWall", nothing, {{0, 0}, {16, 0}, {16, 16}, {8, 0}, {0, -8}}, nullptr,
     "Walls of the outline cross each other."},
    {"OutlineFoldingBackAtTheFirstCorner", nothing, {{0, 0}, {16, 0}, {16, 16}, {0, 16}, {8, 0}}, nullptr,
     "Walls of the outline cross each other."},
};

class DrawSectorTable : public ::testing::TestWithParam<DrawCase> {};

TEST_P(DrawSectorTable, GivesTheExpectedLevel)
{
    const DrawCase& c = GetParam();
    Level level;
    c.build(level);
    // The snapshot holds both levText and describe, so a refusal must leave even the fields that
    // describe does not show untouched.
    const std::string before = levText(level) + describe(level);
    // The watch is made before the edit. faults(true) afterwards lists any broken level rules,
    // with the argument asking that outlines be closed.
    LevelWatch watch(level);
    const EditOutcome outcome = drawSector(level, c.corners);
    // A null expected text marks a refusal: nothing may change, and the status must carry the
    // reason.
    if (c.expected == nullptr) {
        EXPECT_FALSE(outcome.changed);
        EXPECT_EQ(outcome.status, c.refusal);
        EXPECT_EQ(levText(level) + describe(level), before);
        return;
    }
    ASSERT_TRUE(outcome.changed) << outcome.status;
    EXPECT_EQ(describe(level), c.expected);
    EXPECT_EQ(outcome.panels, unsigned{kSectorPanel | kWallPanel | kVertexPanel});
    EXPECT_EQ(watch.faults(true), "");
}

// Each row's name becomes the test's name, so names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Outlines, DrawSectorTable, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(DrawSectorTest, NewSectorTakesTheCurrentSectorAndItsNearestWallsAsTemplate)
{
    Level level;
    bigRoom(level);
    Sector& hall = *level.sectorAtIndex(0);
    hall.setAmbient(20);
    hall.floor.texture = level.textures.add("FLOOR.BM");
    hall.wallAt(kRight)->mid.texture = level.textures.add("RIGHT.BM");
    hall.wallAt(kLeft)->mid.texture = level.textures.add("LEFT.BM");
    hall.wallAt(kLeft)->setLight(-3);

    // A room to the right of the hall is nearest to its right wall
    // everywhere, one far off to the left nearest to its left wall.
    ASSERT_TRUE(drawSector(level, std::vector<MapPoint>{{32, 8}, {48, 8}, {48, 24}, {32, 24}}).changed);
    // drawSector made room 1 current, so the hall is made current again; otherwise room 1 would
    // dress the next sector.
    level.currentSector = 0;
    // The triangle lies between x -40 and -48, nearest to the hall's left wall at x 0.
    ASSERT_TRUE(drawSector(level, std::vector<MapPoint>{{-40, 8}, {-40, 16}, {-48, 16}}).changed);
    const Sector& right = *level.sectorAtIndex(1);
    const Sector& left = *level.sectorAtIndex(2);
    // Both rooms copy the hall's floor altitude, ambient light and floor texture, but not its
    // name.
    for (const Sector* s : {&right, &left}) {
        EXPECT_EQ(s->floorAltitude, 4.0f);
        EXPECT_EQ(s->ambient(), 20);
        EXPECT_EQ(s->floor.texture, hall.floor.texture);
        EXPECT_EQ(s->name(), "");
    }
    for (const auto& wall : right.walls())
        EXPECT_EQ(wall->mid.texture, hall.wallAt(kRight)->mid.texture);
    for (const auto& wall : left.walls()) {
        EXPECT_EQ(wall->mid.texture, hall.wallAt(kLeft)->mid.texture);
        // The nearest wall's light is copied along with its texture.
        EXPECT_EQ(wall->light(), -3);
    }
}

TEST(DrawSectorTest, WithoutACurrentSectorTheNewLevelDefaultsDressIt)
{
    Level level;
    // The level has no sector at all, so it has no current sector, and the new sector gets the
    // defaults checked below.
    ASSERT_TRUE(drawSector(level, std::vector<MapPoint>{{0, 0}, {8, 0}, {0, 8}}).changed);
    const Sector& s = *level.sectorAtIndex(0);
    ASSERT_NE(s.floor.texture, nullptr);
    EXPECT_EQ(s.floor.texture->name(), "IF3.BM");
    EXPECT_EQ(s.ceiling.texture->name(), "IPBIGLT.BM");
    EXPECT_EQ(s.ceilingAltitude, -16.0f);
    for (const auto& wall : s.walls())
        EXPECT_EQ(wall->mid.texture->name(), "RWCLEAN1.BM");
}

TEST(DrawSectorTest, CornersSnapToVerticesBeforeTheGrid)
{
    struct Case {
        const char* name;
        bool grid;
        MapPoint click;
        MapPoint expected;
    };
    const Case cases[] = {
        {"free point, grid hidden", false, {5.3f, 7.1f}, {5.3f, 7.1f}},
        {"free point on the grid", true, {5.3f, 7.1f}, {8, 8}},
        {"near a vertex, grid hidden", false, {15.2f, 16.5f}, {16, 16}},
        {"near a vertex off the grid", true, {21.5f, 3.5f}, {21, 3}},
        {"near a drawn corner", true, {-29.5f, 2.5f}, {-30.5f, 2.5f}},
        {"vertex of a hidden layer", true, {41.5f, 0.5f}, {40, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Level level;
        square(level, 0, 0);
        Sector& odd = *level.newSector();
        // A lone vertex at (21, 3), off any grid, belongs to a sector with no walls, so only
        // vertex snapping can reach it.
        level.addVertex(odd, 21, 3);
        square(level, 41, 0, 16, 1); // on layer 1, not editable from layer 0
        level.layerDisplayMode = 2;
        level.gridVisible = c.grid;
        // Corners already drawn are passed separately, since they are not yet vertices of the
        // level; (-29.5, 2.5) lies 1 from the drawn corner and takes it.
        const MapPoint drawn[] = {{-30.5f, 2.5f}};
        // The rows trace the order of the checks. (15.2, 16.5) lies 0.94 from (16, 16) and takes
        // it. (21.5, 3.5) lies 0.71 from (21, 3) and takes it even with the grid shown. (41.5,
        // 0.5) passes over the layer-1 vertex at (41, 0) and falls to the grid point (40, 0).
        const MapPoint p = snapCorner(level, c.click.x, c.click.z, 2.0f, drawn);
        EXPECT_EQ(p.x, c.expected.x);
        EXPECT_EQ(p.z, c.expected.z);
    }
}

} // namespace
} // namespace zotel
