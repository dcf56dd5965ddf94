/*
 * Tests the panel field layer. fieldText formats values of the current element, and commitField
 * parses typed text and writes it to the element named by an ElementKey taken when typing began.
 * commitDifficulty, commitObjectClass and removeSign handle the controls that are not text.
 * PanelLevel builds eight sectors with sector 7 current, plus an object list and a camera; its
 * commit helper takes the key for the field's panel and commits. RecordingHost records edit names,
 * refreshed panels, repaints and open edits, so the tests can check that a change is one undoable
 * edit and an unchanged value adds none.
 */
#include "panels/PanelFields.h"

#include "levellib/ObjectList.h"
#include "mapeditor/EditModes.h"
#include "mapeditor/tests/RecordingHost.h"
#include "mapeditor/tests/TestLevels.h"

#include <gtest/gtest.h>

#include <clocale>
#include <functional>

namespace zotel {
namespace {

using enum PanelField;

// Eight square sectors in a row with sector 7 current, two objects and a
// camera.
struct PanelLevel {
    Level level;
    ObjectList objects;

    PanelLevel()
    {
        for (int i = 0; i < 8; ++i)
            testlevels::square(level, static_cast<float>(i) * 32.0f, 0.0f);
        level.currentSector = 7;
        // Level and list are linked both ways. The destructor unlinks level.objects before the
        // members are destroyed, and objects, declared last, goes before level.
        objects.level = &level;
        level.objects = &objects;
        objects.newLevelObjects();
        level.addCamera();
    }
    ~PanelLevel() { level.objects = nullptr; }

    Sector& sector(int index) { return *level.sectorAtIndex(index); }

    // Types `text` into the field of the current element and leaves it.
    void commit(test::RecordingHost& host, PanelField field, std::string_view text)
    {
        // fieldRule(field).panel picks the edit mode the field belongs to, so the key names
        // whatever that panel shows right now.
        const std::optional<ElementKey> key = currentElementKey(level, fieldRule(field).panel);
        ASSERT_TRUE(key);
        commitField(host, level, *key, field, text);
    }
};

TEST(PanelFields, EachFieldCommitsItsTypedValue)
{
    struct Case {
        PanelField field;
        std::string_view typed;
        std::function<double(PanelLevel&)> value;
        double expected;
    };
    auto wall = [](PanelLevel& p) -> Wall& { return *currentWall(p.level); };
    auto object = [](PanelLevel& p) -> LevelObject& { return *currentObject(p.level); };
    // Altitudes and Y values carry a flipped user-facing sign, so typing 12 stores -12, and "abc"
    // stores 0. Sector light clamps 40 and 256 to 31 instead of keeping the low bits, which for
    // 256 would be 0. Wall light clamps both ways, so -40 becomes -31. "4294967295" lands in the
    // signed flags as -1, and CeilingOffsetZ writes ceiling.offsetY.
    const Case cases[] = {
        {FloorAltitude, "12", [](PanelLevel& p) { return p.sector(7).floorAltitude; }, -12.0},
        {CeilingAltitude, "-3.5", [](PanelLevel& p) { return p.sector(7).ceilingAltitude; }, 3.5},
        {SecondAltitude, "abc", [](PanelLevel& p) { return p.sector(7).secondAltitude; }, 0.0},
        {FloorOffsetX, "0.125", [](PanelLevel& p) { return p.sector(7).floor.offsetX; }, 0.125},
        {CeilingOffsetZ, "2", [](PanelLevel& p) { return p.sector(7).ceiling.offsetY; }, 2.0},
        // Light is clamped: no low bits of a big number.
        {SectorLight, "40", [](PanelLevel& p) { return p.sector(7).ambient(); }, 31.0},
        {SectorLight, "256", [](PanelLevel& p) { return p.sector(7).ambient(); }, 31.0},
        {SectorLight, "7", [](PanelLevel& p) { return p.sector(7).ambient(); }, 7.0},
        {SectorFlags1, "4294967295", [](PanelLevel& p) { return p.sector(7).flags1; }, -1.0},
        {SectorFlags3, "9", [](PanelLevel& p) { return p.sector(7).flags3; }, 9.0},
        {SectorLayer, "-3", [](PanelLevel& p) { return p.sector(7).layer; }, -3.0},
        {WallLight, "-40", [wall](PanelLevel& p) { return wall(p).light(); }, -31.0},
        {WallLight, "65536", [wall](PanelLevel& p) { return wall(p).light(); }, 31.0},
        {MidOffsetY, "1.5", [wall](PanelLevel& p) { return wall(p).mid.offsetY; }, 1.5},
        {WallFlags3, "8", [wall](PanelLevel& p) { return wall(p).flags3; }, 8.0},
        // A sign without a texture has no offsets.
        {SignOffsetX, "5", [wall](PanelLevel& p) { return wall(p).sign.offsetX; }, 0.0},
        {VertexX, "100.25", [](PanelLevel& p) { return currentVertex(p.level)->x; }, 100.25},
        {ObjectY, "5", [object](PanelLevel& p) { return object(p).y; }, -5.0},
        {ObjectYaw, "90", [object](PanelLevel& p) { return object(p).yaw; }, 90.0},
        {CameraY, "2", [](PanelLevel& p) { return currentCamera(p.level)->y; }, -2.0},
        {CameraMapZoom, "0.5", [](PanelLevel& p) { return currentCamera(p.level)->mapZoom; }, 0.5},
    };
    // Each case gets a fresh fixture and host, so no commit sees the effects of an earlier one.
    for (const Case& c : cases) {
        PanelLevel p;
        test::RecordingHost host;
        p.commit(host, c.field, c.typed);
        EXPECT_DOUBLE_EQ(c.value(p), c.expected) << static_cast<int>(c.field) << " " << c.typed;
        EXPECT_EQ(host.openEdits, 0);
        // A commit that changed the level is exactly one edit.
        EXPECT_LE(host.calls.size(), 1u);
    }
}

TEST(PanelFields, AltitudeGoesToTheSelectedSectorsAsOneEdit)
{
    PanelLevel p;
    p.sector(2).selected = true;
    p.sector(5).selected = true;
    test::RecordingHost host;
    // With sectors 2 and 5 selected, the altitude goes to both and not to the current sector 7.
    // This happens as one "changed Sector Properties" edit with one repaint.
    p.commit(host, FloorAltitude, "12");
    EXPECT_EQ(p.sector(2).floorAltitude, -12.0f);
    EXPECT_EQ(p.sector(5).floorAltitude, -12.0f);
    EXPECT_EQ(p.sector(7).floorAltitude, 0.0f);
    EXPECT_EQ(host.calls, std::vector<std::string>{"changed Sector Properties"});
    EXPECT_EQ(host.refreshedPanels, kAllPanels);
    EXPECT_EQ(host.repaints, 1);
    // Only altitudes reach the selection.
    p.commit(host, FloorOffsetX, "3");
    EXPECT_EQ(p.sector(2).floor.offsetX, 0.0f);
    EXPECT_EQ(p.sector(7).floor.offsetX, 3.0f);
}

TEST(PanelFields, CommitLandsOnTheElementShownWhenTypingBeganOrNowhere)
{
    PanelLevel p;
    const ElementKey shown = *currentElementKey(p.level, EditMode::Sector);
    p.level.currentSector = 3; // a click elsewhere before the field is left
    test::RecordingHost host;
    // The key kept from sector 7 wins over the later click on sector 3, so only sector 7 gets -4.
    commitField(host, p.level, shown, FloorAltitude, "4");
    EXPECT_EQ(p.sector(7).floorAltitude, -4.0f);
    EXPECT_EQ(p.sector(3).floorAltitude, 0.0f);

    // The sector is gone: the typing goes nowhere.
    p.level.currentSector = 7;
    // The wall key is taken from sector 7, which is then removed, so the commit finds nothing and
    // refreshes no panel.
    const ElementKey gone = *currentElementKey(p.level, EditMode::Wall);
    p.level.removeSector(&p.sector(7));
    test::RecordingHost none;
    commitField(none, p.level, gone, MidOffsetX, "4");
    EXPECT_TRUE(none.calls.empty());
    EXPECT_EQ(none.refreshedPanels, 0u);

    // The same value typed again changes nothing and is no undo step.
    test::RecordingHost same;
    p.level.currentSector = 1;
    // Sector 1's floor offset is already 0, so "0.00" parses to the same value. The commit records
    // no edit and does not mark the level modified.
    p.commit(same, FloorOffsetX, "0.00");
    EXPECT_TRUE(same.calls.empty());
    EXPECT_FALSE(same.modified);
}

TEST(PanelFields, NumberFieldsMoveTheCurrentElementWithinTheirList)
{
    PanelLevel p;
    test::RecordingHost host;
    // 99 is past the current sector's vertices, so currentVertex stays 0. Likewise "8" is past the
    // last sector index, 7, so currentSector stays 7.
    p.commit(host, VertexNumber, "99");
    EXPECT_EQ(p.sector(7).currentVertex, 0);
    p.commit(host, VertexNumber, "2");
    EXPECT_EQ(p.sector(7).currentVertex, 2);
    p.commit(host, SectorNumber, "8");
    EXPECT_EQ(p.level.currentSector, 7);
    p.commit(host, SectorNumber, "4");
    EXPECT_EQ(p.level.currentSector, 4);
    // Moving the current element is no edit of the level.
    EXPECT_TRUE(host.calls.empty());
    // refreshedPanels is a bit mask, and moving the current vertex adds kVertexPanel to the panels
    // refreshed.
    EXPECT_EQ(host.refreshedPanels, kAllPanels | kVertexPanel);
}

TEST(PanelFields, FieldsShowTwoDecimalsWithTheUserFacingSign)
{
    PanelLevel p;
    p.sector(7).floorAltitude = -12.5f;
    p.sector(7).ceilingAltitude = 0.0f;
    p.sector(7).flags1 = -5;
    p.level.flipAltitudes = 0;
    // With flipAltitudes 0, a floor at -12.5 shows as 12.50 with two decimals. Flags show as plain
    // signed integers.
    EXPECT_EQ(fieldText(p.level, FloorAltitude), "12.50");
    EXPECT_EQ(fieldText(p.level, CeilingAltitude), "0.00");
    EXPECT_EQ(fieldText(p.level, SectorFlags1), "-5");
    EXPECT_EQ(fieldText(p.level, WallHeight), "-12.50");
    EXPECT_EQ(fieldText(p.level, WallLength), "16.00");
    EXPECT_EQ(fieldText(p.level, ObjectLogic), "TYPE:\tPLAYER\r\nEYE:\tTRUE\r\n");
    // No sector 99 exists, so the field has no text at all rather than an empty one.
    p.level.currentSector = 99;
    EXPECT_EQ(fieldText(p.level, FloorAltitude), std::nullopt);
}

TEST(PanelFields, NumbersIgnoreTheUsersLocale)
{
    // The locale name is copied before switching so it can be restored. If de_DE is missing,
    // setlocale fails, the locale stays unchanged and the test is skipped.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "no de_DE locale";
    PanelLevel p;
    p.sector(7).floorAltitude = -12.5f;
    EXPECT_EQ(fieldText(p.level, FloorAltitude), "12.50");
    test::RecordingHost host;
    // A comma ends the number: never 125.
    p.commit(host, FloorOffsetX, "12,5");
    EXPECT_EQ(p.sector(7).floor.offsetX, 12.0f);
    p.commit(host, FloorOffsetX, "12.5");
    EXPECT_EQ(p.sector(7).floor.offsetX, 12.5f);
    // Restores the process locale so later tests run under the original one.
    std::setlocale(LC_ALL, before.c_str());
}

TEST(PanelFields, DifficultyBoxesBothWays)
{
    struct Case {
        std::int32_t diff;
        DifficultyBoxes boxes;
    };
    // DIFF -3 to -1 tick boxes from the left and 2 to 3 from the right. 0 and 1 both tick all
    // three boxes, and 7 ticks none.
    const Case shown[] = {{-3, {true, true, true}}, {-2, {true, true, false}}, {-1, {true, false, false}},
                          {0, {true, true, true}},  {1, {true, true, true}},   {2, {false, true, true}},
                          {3, {false, false, true}}, {7, {false, false, false}}};
    for (const Case& c : shown)
        EXPECT_EQ(difficultyBoxes(c.diff), c.boxes) << c.diff;

    // Each box pattern maps back to a DIFF value. Patterns with no DIFF of their own leave the
    // starting 1 and make no edit.
    const Case clicked[] = {{-3, {true, true, true}}, {-2, {true, true, false}}, {-1, {true, false, false}},
                            {2, {false, true, true}}, {3, {false, false, true}},
                            // E H, M alone and none leave DIFF as it was (1).
                            {1, {true, false, true}}, {1, {false, true, false}}, {1, {false, false, false}}};
    for (const Case& c : clicked) {
        PanelLevel p;
        currentObject(p.level)->difficulty = 1;
        test::RecordingHost host;
        commitDifficulty(host, p.level, *currentElementKey(p.level, EditMode::Object), c.boxes);
        EXPECT_EQ(currentObject(p.level)->difficulty, c.diff);
        EXPECT_EQ(host.calls.size(), c.diff == 1 ? 0u : 1u);
    }
}

TEST(PanelFields, ClassRuleClearsDataAndLogic)
{
    PanelLevel p;
    LevelObject& spirit = *currentObject(p.level);
    ASSERT_EQ(spirit.objectClass, ObjectClass::Spirit);
    // Data is set to a sprite entry so the test can see the class change clear it.
    spirit.data = p.objects.sprites.add("STORMFIN.WAX");
    test::RecordingHost host;
    const ElementKey key = *currentElementKey(p.level, EditMode::Object);
    EXPECT_TRUE(commitObjectClass(host, p.level, key, ObjectClass::Sprite));
    EXPECT_EQ(spirit.objectClass, ObjectClass::Sprite);
    EXPECT_EQ(spirit.data, nullptr);
    EXPECT_TRUE(spirit.logic.empty());

    // Switching back to Spirit returns false, yet it fills in the LOGIC and EYE entries. Each of
    // the two commits records one call.
    EXPECT_FALSE(commitObjectClass(host, p.level, key, ObjectClass::Spirit));
    ASSERT_EQ(spirit.logic.size(), 2u);
    EXPECT_EQ(spirit.logic[0].key, "LOGIC");
    EXPECT_EQ(spirit.logic[1].key, "EYE");
    EXPECT_EQ(host.calls.size(), 2u);
}

TEST(PanelFields, RemoveSignClearsTextureAndOffsets)
{
    PanelLevel p;
    Wall& wall = *currentWall(p.level);
    // A sign texture with an offset set up front lets the test check that removing the sign clears
    // both and empties both fields.
    wall.sign.texture = p.level.ensureTexture("SIGN1.BM");
    wall.sign.offsetX = 3.0f;
    EXPECT_TRUE(hasSignTexture(p.level));
    test::RecordingHost host;
    removeSign(host, p.level, *currentElementKey(p.level, EditMode::Wall));
    EXPECT_EQ(wall.sign.texture, nullptr);
    EXPECT_EQ(wall.sign.offsetX, 0.0f);
    EXPECT_EQ(fieldText(p.level, SignTexture), "");
    EXPECT_EQ(fieldText(p.level, SignOffsetX), "");
    EXPECT_EQ(host.calls, std::vector<std::string>{"changed Wall Properties"});
}

} // namespace
} // namespace zotel
