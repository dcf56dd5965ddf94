// The undo history: each edit taken back and done again byte for byte, the
// limits on points and bytes, and the saved state.

#include "mapeditor/UndoHistory.h"

#include "levellib/LevFormat.h"
#include "levellib/OFormat.h"
#include "levellib/ObjectList.h"
#include "mapeditor/EditModes.h"
#include "mapeditor/GeometryOps.h"
#include "mapeditor/MapView.h"
#include "mapeditor/tests/LevelInvariants.h"
#include "mapeditor/tests/RecordingHost.h"
#include "mapeditor/tests/TestLevels.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace zotel {
namespace {

using namespace testlevels;

// Two adjoined squares, a third one beside them, a texture table with an
// entry nobody uses and a name that appears twice (the second one in use),
// and objects in the sectors.
struct UndoFixture {
    Level level;
    ObjectList objects;
    // Declared after level, so level is constructed before the history takes it, and the history
    // is destroyed before the level and the object list.
    UndoHistory history{level};

    UndoFixture()
    {
        // Links the level and the object list both ways before any square or object is added.
        level.objects = &objects;
        objects.level = &level;
        Sector& a = square(level, 0, 0);
        Sector& b = square(level, 16, 0);
        square(level, 0, 32);
        adjoinSideBySide(level, a, b);
        level.textures.add("UNUSED.BM");
        level.textures.add("WALL.BM");
        ResourceEntry* second = level.textures.add("wall.bm");
        // The wall's mid texture points at the later of the two entries whose names differ only in
        // case, with a nonzero offset, so both are part of the state the tests compare.
        a.wallAt(kBottom)->mid.texture = second;
        a.wallAt(kBottom)->mid.offsetX = 1.25f;
        // Both squares, two corners of the first and its top wall are made selected or current, so
        // the cases that act on selections or on the current wall have something to change.
        a.selected = true;
        b.selected = true;
        a.vertexAt(0)->selected = true;
        a.vertexAt(2)->selected = true;
        a.currentWall = kTop;
        // With 16-unit squares, x = 4 falls in the square at 0 and x = 20 in the square at 16,
        // both at z = 4, so sectorAt gives each object its own sector.
        for (float x : {4.0f, 20.0f}) {
            LevelObject* object = objects.addObject();
            object->x = x;
            object->z = 4.0f;
            object->sector = level.sectorAt(x, 4.0f);
        }
    }

    // The whole saved state as one string: the level text and the object text with a separator
    // line between them, so a change to either shows as a string difference.
    std::string files() { return levText(level) + "\n--\n" + objectsText(objects); }
};

TEST(UndoHistory, EveryEditIsTakenBackAndDoneAgainByteForByte)
{
    struct Case {
        const char* name;
        EditMode mode;
        std::function<EditOutcome(Level&)> edit;
    };
    const Case cases[] = {
        {"split wall", EditMode::Wall, [](Level& l) { return splitCurrentWall(l); }},
        {"extrude", EditMode::Wall, [](Level& l) { return extrudeCurrentWall(l); }},
        {"unadjoin", EditMode::Wall,
         [](Level& l) {
             // The right wall of the first square is the one shared with the second; the fixture's
             // current top wall has no adjoin, so the edit would report no change.
             l.sectorAtIndex(0)->currentWall = kRight;
             return unadjoinCurrentWall(l);
         }},
        {"delete sector", EditMode::Sector, [](Level& l) { return deleteCurrent(l); }},
        {"delete vertex", EditMode::Vertex, [](Level& l) { return deleteCurrent(l); }},
        {"delete object", EditMode::Object, [](Level& l) { return deleteCurrent(l); }},
        {"duplicate sector", EditMode::Sector, [](Level& l) { return duplicateCurrentSector(l, 60, 60); }},
        {"duplicate object", EditMode::Object, [](Level& l) { return duplicateCurrentObject(l, 8, 8); }},
        {"flip", EditMode::Sector, [](Level& l) { return flipCurrentSector(l); }},
        {"subsector", EditMode::Sector, [](Level& l) { return createSubsector(l, 8, 8, 4, 6, 0); }},
        {"split sectors", EditMode::Sector, [](Level& l) { return splitSectorsAtSelectedVertices(l); }},
        {"join sectors", EditMode::Sector, [](Level& l) { return joinSelectedSectors(l); }},
        // Between the first square and the third: adjoined to both.
        {"draw sector", EditMode::Sector,
         [](Level& l) { return drawSector(l, std::vector<MapPoint>{{0, 16}, {16, 16}, {16, 32}, {0, 32}}); }},
        {"draw subsector", EditMode::Sector,
         [](Level& l) { return drawSector(l, std::vector<MapPoint>{{4, 4}, {12, 4}, {8, 12}}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture per case, so no case sees another's edits or history.
        UndoFixture f;
        // Set before the snapshot, so deleteCurrent and the other mode-driven edits act on the
        // element kind of this case.
        f.level.editMode = c.mode;
        const std::string before = f.files();
        // begin and end(true) around the edit make it one undo step; the assertion on changed
        // makes sure each case really edits.
        f.history.begin(c.name);
        ASSERT_TRUE(c.edit(f.level).changed);
        f.history.end(true);
        const std::string after = f.files();
        // Guards the comparisons below: without a difference, undo and redo would match trivially.
        ASSERT_NE(after, before);

        ASSERT_TRUE(f.history.undo());
        EXPECT_EQ(f.files(), before);
        // Text equality alone is not enough; LevelWatch also checks the rebuilt level's structure
        // after the undo.
        EXPECT_EQ(LevelWatch(f.level).faults(), "");
        ASSERT_TRUE(f.history.redo());
        EXPECT_EQ(f.files(), after);
        EXPECT_EQ(LevelWatch(f.level).faults(), "");
        // The only step has been redone, so nothing remains to redo.
        EXPECT_FALSE(f.history.canRedo());
    }
}

// The history behind a map view, as the level window puts it: keys and
// drags are undone and redone byte for byte too.
class HistoryHost : public test::RecordingHost {
public:
    // Forwards the view's edit brackets to the history, so every key or drag the view turns into
    // an edit becomes an undo step.
    explicit HistoryHost(UndoHistory& history) : history_(&history) {}
    void beginEdit(std::string_view operation) override { history_->begin(operation); }
    void endEdit(bool changed) override { history_->end(changed); }

private:
    // Not owned; the fixture that holds the history outlives the host in the test below.
    UndoHistory* history_;
};

TEST(UndoHistory, KeysAndDragsOfTheMapAreUndoneByteForByte)
{
    struct Case {
        const char* name;
        EditMode mode;
        std::function<void(MapView&)> input;
    };
    const Case cases[] = {
        {"Delete key", EditMode::Sector, [](MapView& v) { v.keyPress({Key::Delete, false}); }},
        {"E key", EditMode::Wall, [](MapView& v) { v.keyPress({keyOf('E'), false}); }},
        {"right drag of a vertex", EditMode::Vertex,
         [](MapView& v) {
             v.mousePress({410, 290, MouseButton::Right, {}});
             v.mouseMove({420, 250, MouseButton::Right, {}});
             v.mouseMove({430, 240, MouseButton::Right, {}});
             // Several moves in one drag must still give only the single step checked below.
             v.mouseRelease({430, 240, MouseButton::Right, {}});
         }},
        {"right drag of an object", EditMode::Object,
         [](MapView& v) {
             v.mousePress({405, 295, MouseButton::Right, {}});
             v.mouseMove({420, 292, MouseButton::Right, {}});
             v.mouseRelease({420, 292, MouseButton::Right, {}});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UndoFixture f;
        HistoryHost host(f.history);
        MapView view(f.level);
        // The host must be set before any input, or the view's edits would reach no history.
        view.setHost(&host);
        view.resize(800, 600);
        f.level.viewCentreX = 400;
        f.level.viewCentreY = 300;
        f.level.editMode = c.mode;
        const std::string before = f.files();
        c.input(view);
        const std::string after = f.files();
        ASSERT_NE(after, before);
        // One point per key press or per whole drag, however many mouse events it took.
        ASSERT_EQ(f.history.pointCount(), 1u) << "one step";
        ASSERT_TRUE(f.history.undo());
        EXPECT_EQ(f.files(), before);
        ASSERT_TRUE(f.history.redo());
        EXPECT_EQ(f.files(), after);
    }
}

// Set Undo Point 35 times, each after a change: 31 undos step back to the
// state of the fifth point, and there is no 32nd.
TEST(UndoHistory, ThirtyOnePointsAtMost)
{
    UndoFixture f;
    std::vector<std::string> states;
    // Each round changes the first sector's floor and then sets a point, so states[i] is the state
    // saved at point i.
    for (int i = 0; i < 35; ++i) {
        f.level.sectorAtIndex(0)->floorAltitude = static_cast<float>(i);
        states.push_back(f.files());
        f.history.setUndoPoint();
    }
    // 35 points were set and only 31 are kept; the oldest four, states 0 to 3, are gone.
    EXPECT_EQ(f.history.pointCount(), 31u);
    // A change after the last point, so the first undo restores states[34] rather than doing
    // nothing.
    f.level.sectorAtIndex(0)->floorAltitude = 99.0f;
    // i runs from 34 down to 4: 31 undos, each landing on the state saved at that point.
    for (int i = 34; i >= 4; --i) {
        ASSERT_TRUE(f.history.undo()) << i;
        EXPECT_EQ(f.files(), states[static_cast<std::size_t>(i)]) << i;
    }
    EXPECT_FALSE(f.history.canUndo());
    EXPECT_FALSE(f.history.undo());
}

TEST(UndoHistory, NamesUnchangedEditsAndANewEditAfterUndo)
{
    UndoFixture f;
    f.level.editMode = EditMode::Wall;
    f.history.begin("Adjoin");
    // end(false) records nothing, so an operation that changed nothing leaves no step to undo.
    f.history.end(false); // nothing to adjoin: no step
    EXPECT_FALSE(f.history.canUndo());

    f.history.begin("Split Wall");
    splitCurrentWall(f.level);
    f.history.end(true);
    f.history.begin("Extrude Sector");
    extrudeCurrentWall(f.level);
    f.history.end(true);
    EXPECT_EQ(f.history.undoName(), "Extrude Sector");
    ASSERT_TRUE(f.history.undo());
    EXPECT_EQ(f.history.undoName(), "Split Wall");
    EXPECT_EQ(f.history.redoName(), "Extrude Sector");

    // A new change forgets what could be redone.
    f.history.begin("Flip Sector");
    flipCurrentSector(f.level);
    f.history.end(true);
    EXPECT_FALSE(f.history.canRedo());
    // Split Wall and Flip Sector; the undone Extrude Sector step was dropped when the new edit
    // came.
    EXPECT_EQ(f.history.pointCount(), 2u);
}

TEST(UndoHistory, TheSavedStateIsKnownAfterUndoAndRedo)
{
    UndoFixture f;
    // Marked before any edit, so the unedited state is the saved one.
    f.history.markSaved();
    f.history.begin("Delete Sector");
    deleteCurrent(f.level);
    f.history.end(true);
    EXPECT_FALSE(f.history.atSavedState());
    f.history.undo();
    EXPECT_TRUE(f.history.atSavedState());
    f.history.redo();
    EXPECT_FALSE(f.history.atSavedState());
    // Saving again moves the saved state to after the redo, so undoing now leaves it.
    f.history.markSaved();
    f.history.undo();
    EXPECT_FALSE(f.history.atSavedState());
}

// Keystrokes of one field commit one by one ("1", "12", "123" into a
// sector's ambient light); what comes between them decides whether they are
// one step.
TEST(UndoHistory, KeystrokesOfOneFieldAreOneStepUntilSomethingElseComesBetween)
{
    struct Case {
        const char* what;
        std::function<void(UndoFixture&)> between; // after the first keystroke
        std::size_t points;                        // undo points after the three
        int ambientAfterOneUndo;
    };
    const Case cases[] = {
        {"nothing between", [](UndoFixture&) {}, 1, 0},
        {"another field's keystroke", [](UndoFixture& f) {
             f.history.begin("Sector Properties", "layer");
             f.level.sectorAtIndex(0)->layer = 5;
             f.history.end(true);
         }, 3, 1},
        {"an edit without typing", [](UndoFixture& f) {
             f.history.begin("Flip Sector");
             flipCurrentSector(f.level);
             f.history.end(true);
         }, 3, 1},
        {"an undo and redo", [](UndoFixture& f) {
             f.history.undo();
             f.history.redo();
         }, 2, 1},
        {"a save", [](UndoFixture& f) { f.history.markSaved(); }, 2, 1},
        {"an unchanged keystroke of another field", [](UndoFixture& f) {
             f.history.begin("Sector Properties", "layer");
             f.history.end(false);
         }, 1, 0},
    };
    for (const Case& test : cases) {
        UndoFixture f;
        Sector& sector = *f.level.sectorAtIndex(0);
        // Sets the value every case's single undo may return to.
        sector.setAmbient(0);
        // Each call wraps one keystroke as its own begin/end with the same "ambient" tag, as a
        // field committing each keystroke does.
        auto type = [&f, &sector](int value) {
            f.history.begin("Sector Properties", "ambient");
            sector.setAmbient(value);
            f.history.end(true);
        };
        type(1);
        test.between(f);
        type(12);
        type(23);
        // Merged runs count as one point: for another field's keystroke the points are ambient 1,
        // the layer, and ambient 12 and 23 merged, which is 3.
        EXPECT_EQ(f.history.pointCount(), test.points) << test.what;
        ASSERT_TRUE(f.history.undo()) << test.what;
        // 0 when all three keystrokes merged into one step, 1 when something between split the
        // first keystroke from the later two.
        EXPECT_EQ(f.level.sectorAtIndex(0)->ambient(), test.ambientAfterOneUndo) << test.what;
        // One undo always leaves exactly one step to redo, however the keystrokes were grouped.
        EXPECT_EQ(f.history.redoCount(), 1u) << test.what;
    }
}

TEST(UndoHistory, TheByteBudgetDropsTheOldestPoints)
{
    Level level;
    square(level, 0, 0);
    // The size of one snapshot of this one-square level; the budget below allows three of them.
    const std::size_t onePoint = LevelSnapshot::of(level).bytes();
    UndoHistory history(level, onePoint * 3);
    // Six steps against room for three, so the three oldest must be dropped.
    for (int i = 0; i < 6; ++i) {
        history.begin("Edit");
        level.sectorAtIndex(0)->floorAltitude = static_cast<float>(i);
        history.end(true);
    }
    EXPECT_EQ(history.pointCount(), 3u);
    EXPECT_LE(history.bytes(), onePoint * 3);
}

// Objects that pointed into the sectors undo replaced point at nothing
// (an ASan run proves no one reads the destroyed sectors).
TEST(UndoHistory, ObjectsLoseTheirLinksToReplacedSectors)
{
    UndoFixture f;
    // Deleting and undoing replaces the level's sectors with restored ones.
    f.history.begin("Delete Sector");
    deleteCurrent(f.level);
    f.history.end(true);
    f.history.undo();
    for (const auto& object : f.objects.objects())
        EXPECT_EQ(object->sector, nullptr);
    // The object is still found by its position.
    EXPECT_NE(f.objects.objectNear(4, 4, 0), nullptr);
    EXPECT_EQ(f.objects.objects().front()->sector, f.level.sectorAtIndex(0));
}

} // namespace
} // namespace zotel
