// Distribution of floors, ceilings and light along arrays of selected
// sectors, and F8's object placement on the floor or at the ceiling.

#include "mapeditor/GeometryOps.h"

#include "levellib/ObjectList.h"
#include "mapeditor/tests/TestLevels.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace zotel {
namespace {

using namespace testlevels;

// distributeSelected pushes this exact text once for each array whose chain has more than two
// ends. Warnings are compared as whole strings, so the text here and the edit's text must match
// character for character.
constexpr const char* kTooMany = "One of the selected sector arrays have more than two end points. "
                                 "Distribution operations need exactly two end points to work.";
// The text for an array with fewer than two ends, such as a closed ring where every sector has two
// neighbours.
constexpr const char* kTooFew = "One of the selected sector arrays does not have enough end points. "
                                "Distribution operations need exactly two end points to work.";

// A row of `count` squares of 16 from west to east, each adjoined to the
// next and selected. The list holds them in `listOrder` (west = 0), so that
// the array's order is not the row's.
std::vector<Sector*> row(Level& level, int count, std::vector<int> listOrder = {}, float z = 0)
{
    if (listOrder.empty())
        for (int i = 0; i < count; ++i)
            listOrder.push_back(i);
    // Indexed by position, so the result runs west to east whatever order the squares were created
    // in: with listOrder {2, 4, 0, 3, 1} the square at x 32 is created first, yet it lands in
    // element 2.
    std::vector<Sector*> sectors(static_cast<std::size_t>(count));
    // listOrder must name each position from 0 to count - 1 exactly once, or elements stay null
    // and are dereferenced below. Position 3 gives a square at x 48.
    for (int position : listOrder)
        sectors[static_cast<std::size_t>(position)] = &square(level, 16.0f * static_cast<float>(position), z);
    // Adjoining waits until every square exists. Each pair of neighbours gets one shared wall, so
    // the chain's only ends are positions 0 and count - 1.
    for (std::size_t i = 0; i + 1 < sectors.size(); ++i)
        adjoinSideBySide(level, *sectors[i], *sectors[i + 1]);
    for (Sector* s : sectors)
        s->selected = true;
    return sectors;
}

// Values come out in the vector's order, which for row() output is west to east, so one vector
// comparison checks the whole grade.
std::vector<float> floors(const std::vector<Sector*>& sectors)
{
    std::vector<float> out;
    for (const Sector* s : sectors)
        out.push_back(s->floorAltitude);
    return out;
}

std::vector<int> lights(const std::vector<Sector*>& sectors)
{
    std::vector<int> out;
    for (const Sector* s : sectors)
        out.push_back(s->ambient());
    return out;
}

TEST(DistributeSectorsTest, FloorsCeilingsAndLightAlongAChain)
{
    // Five sectors listed middle first: the chain is still the row.
    Level level;
    const std::vector<Sector*> s = row(level, 5, {2, 4, 0, 3, 1});
    s[0]->floorAltitude = 0;
    s[4]->floorAltitude = -8;
    s[0]->ceilingAltitude = -16;
    s[4]->ceilingAltitude = -32;
    // The ends hold 10 and 31 and the middle holds 0, so any middle value in the result can only
    // come from the ends.
    for (Sector* sector : s)
        sector->setAmbient(sector == s[0] ? 10 : sector == s[4] ? 31 : 0);

    std::vector<std::string> warnings;
    EditOutcome outcome = distributeSelected(level, Distribution::Floors, warnings);
    // Floors move from 0 to -8 in four equal steps: position k gets 0 + (-8 - 0) * k / 4, so
    // position 1 gets -2.
    EXPECT_EQ(floors(s), (std::vector<float>{0, -2, -4, -6, -8}));
    EXPECT_EQ(s[2]->ceilingAltitude, -16.0f); // floors only
    EXPECT_TRUE(outcome.changed);
    EXPECT_EQ(outcome.panels, kSectorPanel);
    EXPECT_EQ(outcome.status, "Distributed 5 sectors.");

    distributeSelected(level, Distribution::Ceilings, warnings);
    // Ceilings run from -16 to -32 in steps of -4, giving -20 at position 1 and -28 at position 3.
    EXPECT_EQ(s[1]->ceilingAltitude, -20.0f);
    EXPECT_EQ(s[3]->ceilingAltitude, -28.0f);

    distributeSelected(level, Distribution::Light, warnings);
    // The step is (31 - 10) / 4 = 5.25 and each value is cut toward zero: 15.25 gives 15, 20.5
    // gives 20 and 25.75 gives 25, while the far end keeps its 31.
    EXPECT_EQ(lights(s), (std::vector<int>{10, 15, 20, 25, 31}));
    EXPECT_TRUE(warnings.empty());

    // Everything already graded: nothing changes, the count is still told.
    outcome = distributeSelected(level, Distribution::FloorsAndCeilings, warnings);
    // Every sector already holds the value the grade would give it, so changed is false, but the
    // status still counts the array's five sectors.
    EXPECT_FALSE(outcome.changed);
    EXPECT_EQ(outcome.status, "Distributed 5 sectors.");
}

TEST(DistributeSectorsTest, LightIsCutTowardZeroAndTheEndsKeepTheirValues)
{
    // In the {4, 31, 0} row the step is -31 / 3: 31 - 10.33 gives 20 and 31 - 20.67 gives 10, cut
    // toward zero just as in the rising rows.
    const struct {
        int count;
        int first;
        int last;
        std::vector<int> expected;
    } cases[] = {
        {3, 0, 31, {0, 15, 31}},
        {4, 0, 31, {0, 10, 20, 31}},
        {4, 31, 0, {31, 20, 10, 0}},
        {7, 31, 31, {31, 31, 31, 31, 31, 31, 31}},
        {50, 3, 31, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " from " << c.first << " to " << c.last);
        Level level;
        const std::vector<Sector*> s = row(level, c.count);
        // Middle sectors start at 7, so one that was left ungraded would show.
        for (Sector* sector : s)
            sector->setAmbient(7);
        s.front()->setAmbient(c.first);
        s.back()->setAmbient(c.last);
        std::vector<std::string> warnings;
        distributeSelected(level, Distribution::Light, warnings);
        // The 50-sector row lists no values; only its far end and the direction of every step are
        // checked.
        if (!c.expected.empty()) {
            EXPECT_EQ(lights(s), c.expected);
        }
        EXPECT_EQ(s.back()->ambient(), c.last);
        // The light never steps back on its way from one end to the other.
        const int direction = c.last >= c.first ? 1 : -1;
        for (std::size_t j = 1; j < s.size(); ++j)
            EXPECT_GE((s[j]->ambient() - s[j - 1]->ambient()) * direction, 0) << "at " << j;
    }
}

TEST(DistributeSectorsTest, ArraysThatCannotBeGraded)
{
    const struct {
        const char* name;
        std::function<void(Level&)> build; // selects what it builds
        std::vector<std::string> warnings;
        const char* status;
    } cases[] = {
        {"TwoSectorsAreSkippedQuietly", [](Level& level) { row(level, 2); }, {}, ""},
        {"ALoneSectorIsSkippedQuietly", [](Level& level) { row(level, 1); }, {}, ""},
        {"ARingHasNoEndPoints",
         selectedRingOfFour,
         {kTooFew}, ""},
        {"ABranchHasThreeEndPoints",
         [](Level& level) {
             // A row of three with a fourth north of the middle.
             const std::vector<Sector*> s = row(level, 3);
             // The fourth square sits at x 16, above the row's middle square, which gives the
             // chain three ends.
             Sector& north = square(level, 16, 16);
             adjoinStacked(level, *s[1], north);
             north.selected = true;
         },
         {kTooMany}, ""},
        {"EachBadArrayWarnsOnceAndGoodOnesAreGraded",
         [](Level& level) {
             const std::vector<Sector*> branch = row(level, 3);
             Sector& north = square(level, 16, 16);
             adjoinStacked(level, *branch[1], north);
             north.selected = true;
             // A clean row at z 100 is the only array that can be graded, hence "Distributed 3
             // sectors."
             row(level, 3, {}, 100);
             const std::vector<Sector*> second = row(level, 3, {}, 200);
             // The square at z 184 sits below the middle of the row at z 200, so this second
             // branched array warns separately.
             Sector& south = square(level, 16, 184);
             adjoinStacked(level, south, *second[1]);
             south.selected = true;
         },
         {kTooMany, kTooMany}, "Distributed 3 sectors."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Level level;
        c.build(level);
        // Sector 0 is the first square built in every case. Any grade of its array would move its
        // floor of -4, so the check after the edit shows that the array was skipped.
        level.sectorAtIndex(0)->floorAltitude = -4;
        std::vector<std::string> warnings;
        const EditOutcome outcome = distributeSelected(level, Distribution::FloorsAndCeilings, warnings);
        EXPECT_EQ(warnings, c.warnings);
        EXPECT_EQ(outcome.status, c.status);
        // Even the graded row reports no change, since its ends hold the same default altitudes
        // and grading between equal ends moves nothing.
        EXPECT_FALSE(outcome.changed);
        EXPECT_EQ(level.sectorAtIndex(0)->floorAltitude, -4.0f);
    }
}

TEST(DistributeSectorsTest, ObjectToFloorOrCeiling)
{
    // A square from (0, 0) to (16, 16) with floor 2 and ceiling -14 (stored,
    // Y down).
    const struct {
        const char* name;
        float x;
        float secondAltitude;
        bool ceiling;
        float expectedY;
        bool changed;
    } cases[] = {
        {"Floor", 4, 0, false, 2, true},
        {"FloorLoweredByANegativeSecondAltitude", 4, -3, false, -1, true},
        {"APositiveSecondAltitudeIsIgnored", 4, 3, false, 2, true},
        {"Ceiling", 4, -3, true, -14, true},
        {"OutsideEverySector", 40, 0, false, 99, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Level level;
        ObjectList objects;
        // The link goes both ways: the edit reaches the objects through the level, and the list is
        // tied back to this level.
        level.objects = &objects;
        objects.level = &level;
        Sector& s = square(level, 0, 0);
        s.floorAltitude = 2;
        s.ceilingAltitude = -14;
        s.secondAltitude = c.secondAltitude;
        // The object at index 0 serves as a bystander: with currentObject set to 1 only the second
        // object may move, and the check that its y stays 0 confirms this.
        objects.addObject();
        LevelObject* object = objects.addObject();
        object->x = c.x;
        // x 4 and z 4 lie inside the square from 0 to 16. The x of 40 in the last row lies outside
        // every sector, so y keeps its 99.
        object->z = 4;
        object->y = 99;
        objects.currentObject = 1;
        // In the floor rows y becomes the floor 2 plus a negative second altitude, so -3 gives -1,
        // while +3 is not added. The ceiling row takes -14 whatever the second altitude.
        const EditOutcome outcome = putCurrentObjectOnFloor(level, c.ceiling);
        EXPECT_EQ(object->y, c.expectedY);
        EXPECT_EQ(outcome.changed, c.changed);
        EXPECT_EQ(objects.objectAt(0)->y, 0.0f);
        if (c.changed) {
            EXPECT_EQ(outcome.panels, kObjectPanel);
        }
    }

    // No objects at all.
    Level level;
    square(level, 0, 0);
    // level.objects was never set here, so there is no current object and nothing changes.
    EXPECT_FALSE(putCurrentObjectOnFloor(level, false).changed);
}

} // namespace
} // namespace zotel
