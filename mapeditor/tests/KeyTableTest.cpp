// The map view's key table, driven through a recording host: which key, with
// which modifiers, in which mode, reaches which operation.

#include "mapeditor/MapView.h"

#include "levellib/ObjectList.h"
#include "mapeditor/EditModes.h"
#include "mapeditor/tests/RecordingHost.h"
#include "mapeditor/tests/TestLevels.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace zotel {
namespace {

using namespace testlevels;

// Three squares of 16: S0 at the origin, S1 east of it (touching, not
// adjoined), S2 north of it (adjoined). S0 and S2 are selected, and so are
// S0's opposite corners (0, 0) and (16, 16). S0's current wall is its right
// wall, which has a partner for A and no adjoin. Two objects, two cameras.
// The mouse rests at world (40, 40), away from every sector.
struct KeyFixture {
    Level level;
    ObjectList objects;
    test::RecordingHost host;
    MapView view{level};

    KeyFixture()
    {
        Sector& s0 = square(level, 0, 0);
        square(level, 16, 0);
        Sector& s2 = square(level, 0, 16);
        adjoinStacked(level, s0, s2);
        s0.selected = true;
        s2.selected = true;
        s0.vertexAt(0)->selected = true;
        s0.vertexAt(2)->selected = true;
        s0.currentWall = kRight;
        level.objects = &objects;
        objects.level = &level;
        objects.addObject()->x = 4;
        objects.addObject()->x = 8;
        level.addCameraAt(4, 4);
        level.addCameraAt(20, 4);
        view.setHost(&host);
        view.resize(800, 600);
        level.viewCentreX = 400;
        level.viewCentreY = 300;
        view.mouseMove(MouseInput{440, 260, MouseButton::Left, {}});
    }

    // Presses `key` with the modifiers held down as the keyboard sends
    // them: Shift and Ctrl as plain keys, Alt turning the key into a
    // system key.
    ViewResponse press(Key key, bool shift, bool ctrl, bool alt) { return pressOn(view, key, shift, ctrl, alt); }

    static ViewResponse pressOn(MapView& view, Key key, bool shift, bool ctrl, bool alt)
    {
        if (shift)
            view.keyPress({Key::Shift, false});
        if (ctrl)
            view.keyPress({Key::Control, false});
        if (alt)
            view.keyPress({Key::Alt, true});
        const ViewResponse response = view.keyPress({key, alt});
        if (alt)
            view.keyRelease({key, true});
        if (ctrl)
            view.keyRelease({Key::Control, false});
        if (shift)
            view.keyRelease({Key::Shift, false});
        return response;
    }
};

struct KeyCase {
    EditMode mode;
    const char* modifiers; // any of "S" Shift, "C" Ctrl, "A" Alt
    Key key;
    std::vector<std::string> calls;
    int currentWall = kRight;
};

std::string describe(const KeyCase& c)
{
    std::string text = "mode " + std::to_string(static_cast<int>(c.mode)) + " [" + c.modifiers + "] key ";
    const auto code = static_cast<int>(c.key);
    text += code < 0x100 ? std::string(1, static_cast<char>(code)) : std::to_string(code);
    return text;
}

TEST(KeyTable, EveryRowReachesItsOperationOrNothing)
{
    using M = EditMode;
    const auto k = keyOf;
    const std::vector<KeyCase> cases = {
        // Insert, per mode; with Shift or Ctrl it is the frame's paste or copy.
        {M::Sector, "", Key::Insert, {"changed Duplicate Sector"}},
        {M::Wall, "", Key::Insert, {"changed Split Wall"}},
        {M::Vertex, "", Key::Insert, {}},
        {M::Object, "", Key::Insert, {"changed Duplicate Object"}},
        {M::Camera, "", Key::Insert, {"changed New Camera"}},
        {M::Sector, "S", Key::Insert, {}},
        {M::Wall, "C", Key::Insert, {}},
        // Delete, per mode; Shift+Delete is the frame's Cut.
        {M::Sector, "", Key::Delete, {"changed Delete Sector"}},
        {M::Wall, "", Key::Delete, {"changed Delete Wall"}},
        {M::Vertex, "", Key::Delete, {"changed Delete Vertex"}},
        {M::Object, "", Key::Delete, {"changed Delete Object"}},
        {M::Camera, "", Key::Delete, {"changed Delete Camera"}},
        {M::Sector, "S", Key::Delete, {}},
        // Adjoin in Wall mode only; unadjoin with Alt in any mode.
        {M::Wall, "", k('A'), {"changed Adjoin"}},
        {M::Sector, "", k('A'), {}},
        {M::Sector, "A", k('A'), {"changed Unadjoin"}, kTop},
        {M::Wall, "A", k('A'), {}, kRight},
        {M::Wall, "CA", k('A'), {"changed Unadjoin"}, kTop},
        // Clipboard keys of the view.
        {M::Sector, "C", k('C'), {"copy"}},
        {M::Sector, "", k('C'), {}},
        {M::Object, "C", k('V'), {"paste"}},
        // Extrude in Wall mode; flip in Sector and Wall mode.
        {M::Wall, "", k('E'), {"changed Extrude Sector"}},
        {M::Sector, "", k('E'), {}},
        {M::Wall, "", k('E'), {}, kTop}, // an adjoined wall does not extrude
        {M::Sector, "", k('F'), {"changed Flip Sector"}},
        {M::Wall, "", k('F'), {"changed Flip Sector"}},
        {M::Vertex, "", k('F'), {}},
        // The INF editor, unless Shift is held.
        {M::Camera, "", k('I'), {"inf"}},
        {M::Camera, "S", k('I'), {}},
        // Subsector, split and join.
        {M::Vertex, "C", k('K'), {"ask subsector", "changed Create Subsector"}},
        {M::Vertex, "", k('K'), {}},
        {M::Object, "C", k('L'), {"changed Split Sectors"}},
        {M::Object, "S", k('Z'), {"changed Join Sectors"}},
        {M::Object, "", k('Z'), {}},
        // Enter: the mode's panel, none in Camera mode.
        {M::Sector, "", Key::Enter, {"focus 1"}},
        {M::Object, "", Key::Enter, {"focus 4"}},
        {M::Camera, "", Key::Enter, {}},
        // Keys that only move the view or the current element.
        {M::Wall, "", k('N'), {}},
        {M::Wall, "", k('G'), {}},
        {M::Wall, "A", k('G'), {}},
        {M::Wall, "A", k('S'), {}},
        {M::Wall, "", k('3'), {}},
        {M::Wall, "", Key::Tab, {}},
        {M::Wall, "", Key::Backspace, {}},
        // Stitching without selected walls and distribution over two
        // sectors change nothing; the object already stands on the floor.
        {M::Wall, "", Key::F5, {}},
        {M::Wall, "S", Key::F6, {}},
        {M::Object, "", Key::F8, {}},
        {M::Sector, "CA", Key::F8, {}},
        {M::Sector, "A", Key::F8, {}},
    };

    for (const KeyCase& c : cases) {
        SCOPED_TRACE(describe(c));
        KeyFixture f;
        f.level.editMode = c.mode;
        f.level.sectorAtIndex(0)->currentWall = c.currentWall;
        const std::string modifiers = c.modifiers;
        const ViewResponse response = f.press(c.key, modifiers.find('S') != std::string::npos,
                                              modifiers.find('C') != std::string::npos,
                                              modifiers.find('A') != std::string::npos);
        EXPECT_EQ(f.host.calls, c.calls);
        EXPECT_EQ(f.host.openEdits, 0);
        EXPECT_EQ(f.host.modified, !c.calls.empty() && c.calls.back().starts_with("changed"));
        if (f.host.modified) {
            EXPECT_TRUE(response.repaint);
        }
    }
}

TEST(KeyTable, TheSubsectorGoesToTheSnappedMouseAndACancelledDialogChangesNothing)
{
    KeyFixture f;
    f.level.gridVisible = true;
    f.level.gridSize = 16;
    f.view.mouseMove(MouseInput{437, 263, MouseButton::Left, {}}); // world (37, 37): the grid point (32, 32)
    const std::size_t sectors = f.level.sectorCount();

    f.host.subsector.reset();
    f.press(keyOf('K'), false, true, false);
    EXPECT_EQ(f.level.sectorCount(), sectors);
    EXPECT_FALSE(f.host.modified);

    f.host.subsector = SubsectorRequest{8.0, 4, 45.0};
    f.press(keyOf('K'), false, true, false);
    ASSERT_EQ(f.level.sectorCount(), sectors + 1);
    const Sector& ring = *f.level.sectors().back();
    ASSERT_EQ(ring.vertexCount(), 4u);
    EXPECT_NEAR(ring.vertexAt(0)->x, 32 + 5.657f, 1e-3);
    EXPECT_NEAR(ring.vertexAt(0)->z, 32 + 5.657f, 1e-3);
}

TEST(KeyTable, AdjoinReportsItsStatusMessage)
{
    KeyFixture f;
    f.level.editMode = EditMode::Wall;
    f.press(keyOf('A'), false, false, false);
    EXPECT_EQ(f.host.statusMessages, std::vector<std::string>{"Adjoined 2 walls."});
    f.press(keyOf('A'), false, false, true);
    EXPECT_EQ(f.host.statusMessages.back(), "Unadjoined 2 walls.");
}

// Tab showing the inset of a level without a camera says why no preview
// appears; hiding it, or a level with a camera, says nothing.
TEST(KeyTable, TabWithoutACameraSaysThePreviewNeedsOne)
{
    KeyFixture f;
    while (f.level.cameraCount() > 0)
        f.level.removeCamera(f.level.cameraAt(0));
    ASSERT_FALSE(f.view.insetShown());
    f.press(Key::Tab, false, false, false);
    EXPECT_TRUE(f.view.insetShown());
    EXPECT_EQ(f.host.statusMessages, std::vector<std::string>{std::string(MapView::kNoCameraForPreview)});
    f.press(Key::Tab, false, false, false);
    f.level.addCamera();
    f.press(Key::Tab, false, false, false);
    EXPECT_TRUE(f.view.insetShown());
    EXPECT_EQ(f.host.statusMessages.size(), 1u);
}

// F5 and F6 stitch the parts their modifiers name, F8 distributes what its
// modifiers name or, in Object mode, moves the object; each is one edit with
// its status message.
TEST(KeyTable, StitchAndDistributionKeysByModifier)
{
    enum What : unsigned {
        kTopDone = 1,
        kMidDone = 2,
        kBottomDone = 4,
        kFloors = 8,
        kCeilings = 16,
        kLight = 32,
        kObjectFloor = 64,
        kObjectCeiling = 128
    };
    using M = EditMode;
    const struct {
        M mode;
        const char* modifiers;
        Key key;
        unsigned what;
        const char* call;
    } cases[] = {
        {M::Wall, "", Key::F5, kMidDone, "changed Stitch Forward"},
        {M::Wall, "C", Key::F5, kBottomDone, "changed Stitch Forward"},
        {M::Sector, "S", Key::F5, kTopDone | kMidDone | kBottomDone, "changed Stitch Forward"},
        {M::Wall, "SC", Key::F5, kTopDone | kMidDone | kBottomDone, "changed Stitch Forward"},
        {M::Wall, "A", Key::F5, kTopDone, "changed Stitch Forward"},
        {M::Wall, "", Key::F6, kMidDone, "changed Stitch Backward"},
        {M::Wall, "C", Key::F6, kBottomDone, "changed Stitch Backward"},
        {M::Vertex, "S", Key::F6, kTopDone | kMidDone | kBottomDone, "changed Stitch Backward"},
        {M::Wall, "A", Key::F6, kTopDone, "changed Stitch Backward"},
        {M::Sector, "", Key::F8, kFloors | kCeilings, "changed Distribute Altitudes"},
        {M::Sector, "C", Key::F8, kCeilings, "changed Distribute Ceilings"},
        {M::Wall, "CA", Key::F8, kFloors, "changed Distribute Floors"},
        {M::Sector, "A", Key::F8, kFloors, "changed Distribute Floors"},
        {M::Sector, "S", Key::F8, kLight, "changed Distribute Light"},
        {M::Object, "", Key::F8, kObjectFloor, "changed Object to Floor"},
        {M::Object, "S", Key::F8, kObjectCeiling, "changed Object to Ceiling"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(describe(KeyCase{c.mode, c.modifiers, c.key, {}}));
        // Three squares in a row, all selected; the top walls of the first
        // two selected, the first's offsets at 1 in all parts; the ends of
        // the row at different heights and light; an object in the middle
        // square, high above its floor.
        Level level;
        ObjectList objects;
        test::RecordingHost host;
        host.sizes.set("WALL.BM", 64, 64);
        MapView view{level};
        view.setHost(&host);
        std::vector<Sector*> row;
        for (int i = 0; i < 3; ++i) {
            row.push_back(&square(level, 16.0f * static_cast<float>(i), 0));
            row.back()->selected = true;
            if (i > 0)
                adjoinSideBySide(level, *row[static_cast<std::size_t>(i - 1)], *row.back());
        }
        ResourceEntry* texture = level.ensureTexture("WALL.BM");
        for (int i = 0; i < 2; ++i) {
            Wall& wall = *row[static_cast<std::size_t>(i)]->wallAt(kTop);
            wall.selected = true;
            for (TextureRef* ref : {&wall.top, &wall.mid, &wall.bottom}) {
                ref->texture = texture;
                ref->offsetX = i == 0 ? 1.0f : 0.0f;
            }
        }
        // Backward, the second wall is the anchor: 0 - 16 stays at -16 + 8k.
        row[2]->floorAltitude = -8;
        row[2]->ceilingAltitude = -24;
        row[2]->setAmbient(11);
        row[0]->setAmbient(1);
        level.objects = &objects;
        objects.level = &level;
        LevelObject* object = objects.addObject();
        object->x = 24;
        object->z = 8;
        object->y = -50;
        level.editMode = c.mode;

        const std::string modifiers = c.modifiers;
        KeyFixture::pressOn(view, c.key, modifiers.find('S') != std::string::npos,
                            modifiers.find('C') != std::string::npos, modifiers.find('A') != std::string::npos);

        EXPECT_EQ(host.calls, std::vector<std::string>{c.call});
        EXPECT_EQ(host.openEdits, 0);
        EXPECT_EQ(host.statusMessages.size(), 1u);
        const Wall& first = *row[0]->wallAt(kTop);
        const Wall& second = *row[1]->wallAt(kTop);
        const bool forward = c.key == Key::F5;
        // Forward the second wall starts at 1 + 16 wrapped into (0, 8]: 1.
        // Backward the first one takes 0 - 16 wrapped into [-8, 0): -8.
        const Wall& stitched = forward ? second : first;
        const float stitchedX = forward ? 1.0f : -8.0f;
        const float untouchedX = forward ? 0.0f : 1.0f;
        const bool stitching = (c.what & (kTopDone | kMidDone | kBottomDone)) != 0;
        if (stitching) {
            EXPECT_EQ(stitched.top.offsetX, (c.what & kTopDone) ? stitchedX : untouchedX);
            EXPECT_EQ(stitched.mid.offsetX, (c.what & kMidDone) ? stitchedX : untouchedX);
            EXPECT_EQ(stitched.bottom.offsetX, (c.what & kBottomDone) ? stitchedX : untouchedX);
            EXPECT_EQ(host.statusMessages.front(), "Stitched 1 wall.");
            EXPECT_NE(host.refreshedPanels & kWallPanel, 0u);
        }
        EXPECT_EQ(row[1]->floorAltitude, (c.what & kFloors) ? -4.0f : 0.0f);
        EXPECT_EQ(row[1]->ceilingAltitude, (c.what & kCeilings) ? -20.0f : -16.0f);
        EXPECT_EQ(row[1]->ambient(), (c.what & kLight) ? 6 : 31);
        if ((c.what & (kFloors | kCeilings | kLight)) != 0) {
            EXPECT_EQ(host.statusMessages.front(), "Distributed 3 sectors.");
            EXPECT_NE(host.refreshedPanels & kSectorPanel, 0u);
        }
        EXPECT_EQ(object->y, (c.what & kObjectFloor) ? 0.0f : (c.what & kObjectCeiling) ? -16.0f : -50.0f);
        if ((c.what & (kObjectFloor | kObjectCeiling)) != 0) {
            EXPECT_NE(host.refreshedPanels & kObjectPanel, 0u);
        }
    }
}

TEST(KeyTable, DistributionWarnsOncePerArray)
{
    // A ring of four selected sectors: one notice, nothing changed.
    Level level;
    test::RecordingHost host;
    MapView view{level};
    view.setHost(&host);
    selectedRingOfFour(level);
    view.keyPress({Key::F8, false});
    EXPECT_EQ(host.notices, std::vector<std::string>{"One of the selected sector arrays does not have enough end "
                                                     "points. Distribution operations need exactly two end points "
                                                     "to work."});
    EXPECT_FALSE(host.modified);
    EXPECT_EQ(host.openEdits, 0);
}

TEST(KeyTable, AltIsClearedAfterEverySystemKey)
{
    KeyFixture f;
    f.view.keyPress({Key::Alt, true});
    EXPECT_TRUE(f.view.altHeld());
    f.view.keyPress({keyOf('A'), true});
    EXPECT_FALSE(f.view.altHeld());
}

// N and P per mode; walls and vertices run the other way.
TEST(KeyTable, NextAndPreviousElementWrap)
{
    struct Case {
        EditMode mode;
        Key key;
        int from;
        int to;
    };
    const Case cases[] = {
        {EditMode::Sector, keyOf('N'), 2, 0},  {EditMode::Sector, keyOf('P'), 0, 2},
        {EditMode::Wall, keyOf('N'), 0, 3},    {EditMode::Wall, keyOf('P'), 0, 1},
        {EditMode::Vertex, keyOf('N'), 1, 0},  {EditMode::Vertex, keyOf('P'), 3, 0},
        {EditMode::Object, keyOf('N'), 1, 0},  {EditMode::Object, keyOf('P'), 0, 1},
        {EditMode::Camera, keyOf('N'), 0, 1},  {EditMode::Camera, keyOf('P'), 0, 1},
        {EditMode::Sector, keyOf('N'), 99, 0}, {EditMode::Wall, keyOf('P'), -5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        KeyFixture f;
        f.level.editMode = c.mode;
        Sector& s0 = *f.level.sectorAtIndex(0);
        std::int32_t* index = nullptr;
        switch (c.mode) {
        case EditMode::Sector: index = &f.level.currentSector; break;
        case EditMode::Wall: index = &s0.currentWall; break;
        case EditMode::Vertex: index = &s0.currentVertex; break;
        case EditMode::Object: index = &f.objects.currentObject; break;
        case EditMode::Camera: index = &f.level.currentCamera; break;
        }
        *index = c.from;
        const ViewResponse response = f.press(c.key, false, false, false);
        EXPECT_EQ(*index, c.to);
        EXPECT_TRUE(response.refreshPanels);
        EXPECT_FALSE(f.host.modified);
    }
}

TEST(KeyTable, NextAndPreviousOnEmptyListsDoNothing)
{
    Level level;
    MapView view{level};
    level.newSector(); // no walls, no vertices
    for (const EditMode mode : {EditMode::Wall, EditMode::Vertex, EditMode::Object, EditMode::Camera}) {
        level.editMode = mode;
        EXPECT_FALSE(view.keyPress({keyOf('N'), false}).refreshPanels);
        EXPECT_FALSE(view.keyPress({keyOf('P'), false}).refreshPanels);
    }
    EXPECT_EQ(level.sectorAtIndex(0)->currentWall, 0);
}

} // namespace
} // namespace zotel
