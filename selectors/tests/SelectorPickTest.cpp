/*
 * Checks how a picked name is written into a level or an object list. applyTexturePick puts the
 * name in the level's texture table in upper case, reusing an entry that differs only in case,
 * then sets it on the targeted surface of the selected sectors or walls, else of the current
 * sector or wall. applyObjectPick does the same for the current object's data in its kind's table
 * and may rewrite its logic. Both return whether the table or any element changed.
 */
#include "selectors/SelectorModel.h"

#include "levellib/Level.h"
#include "levellib/ObjectList.h"
#include "selectors/tests/SelectorFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zotel {
namespace {

// Three square sectors; sector 1 is current with wall 2 current. Every
// surface starts with the texture OLD.BM.
class TexturePickTest : public ::testing::Test {
protected:
    // The sectors are 16-unit squares spaced 32 apart along x, and every surface points at the one
    // OLD.BM entry at index 0.
    void SetUp() override
    {
        ResourceEntry* old = level.textures.add("OLD.BM");
        for (int i = 0; i < 3; ++i) {
            Sector& sector = testing::squareSector(level, 32.0f * static_cast<float>(i));
            sector.floor.texture = sector.ceiling.texture = old;
            for (const auto& wall : sector.walls())
                wall->mid.texture = wall->top.texture = wall->bottom.texture = wall->sign.texture = old;
        }
        level.currentSector = 1;
        level.sectors()[1]->currentWall = 2;
    }

    Sector& sector(int index) { return *level.sectors()[static_cast<std::size_t>(index)]; }
    Wall& wall(int sectorIndex, int wallIndex)
    {
        return *sector(sectorIndex).walls()[static_cast<std::size_t>(wallIndex)];
    }

    // "s.w" names of the walls whose `target` shows NEW.BM, "s" of sectors.
    std::vector<std::string> changed(TextureTarget target)
    {
        // Sectors are collected only for Floor and Ceiling and walls only for the four wall
        // targets, so None yields nothing; floor holds the ceiling when the target is Ceiling.
        std::vector<std::string> where;
        for (int s = 0; s < 3; ++s) {
            const TextureRef& floor = target == TextureTarget::Ceiling ? sector(s).ceiling : sector(s).floor;
            if ((target == TextureTarget::Floor || target == TextureTarget::Ceiling) && floor.texture != nullptr &&
                floor.texture->name() == "NEW.BM")
                where.push_back(std::to_string(s));
            // Four walls per sector, as squareSector builds them.
            for (int w = 0; w < 4; ++w) {
                const Wall& each = wall(s, w);
                const TextureRef* ref = target == TextureTarget::Mid      ? &each.mid
                                        : target == TextureTarget::Top    ? &each.top
                                        : target == TextureTarget::Bottom ? &each.bottom
                                        : target == TextureTarget::Sign   ? &each.sign
                                                                           : nullptr;
                if (ref != nullptr && ref->texture != nullptr && ref->texture->name() == "NEW.BM")
                    where.push_back(std::to_string(s) + "." + std::to_string(w));
            }
        }
        return where;
    }

    Level level;
};

// Selected sectors take floor and ceiling picks and selected walls take wall picks; a selection of
// the other kind is ignored, so the pick falls back to current sector 1 or its wall 2. With target
// None the name still joins the table, hence true.
TEST_F(TexturePickTest, PickGoesToTheSelectedElementsElseTheCurrentOne)
{
    struct Case {
        const char* what;
        TextureTarget target;
        std::vector<int> selectedSectors;
        std::vector<std::pair<int, int>> selectedWalls;
        std::vector<std::string> changed;
    };
    const std::vector<Case> cases = {
        {"floor of the selected sectors", TextureTarget::Floor, {0, 2}, {}, {"0", "2"}},
        {"ceiling of the current sector", TextureTarget::Ceiling, {}, {}, {"1"}},
        {"selected walls are not sectors", TextureTarget::Floor, {}, {{0, 1}}, {"1"}},
        {"mid of the selected walls", TextureTarget::Mid, {1}, {{0, 1}, {2, 3}}, {"0.1", "2.3"}},
        {"top of the current wall", TextureTarget::Top, {0, 2}, {}, {"1.2"}},
        {"bottom of the current wall", TextureTarget::Bottom, {}, {}, {"1.2"}},
        {"sign of a selected wall", TextureTarget::Sign, {}, {{1, 0}}, {"1.0"}},
        {"no target sets nothing", TextureTarget::None, {0}, {{0, 0}}, {}},
    };
    for (const Case& c : cases) {
        // Rebuilding from empty keeps OLD.BM at index 0 and starts each case with nothing
        // selected.
        level.clearSectors();
        level.textures.clear();
        SetUp();
        for (int s : c.selectedSectors)
            sector(s).selected = true;
        for (auto [s, w] : c.selectedWalls)
            wall(s, w).selected = true;
        // The lower-case name is stored as NEW.BM, the second entry.
        EXPECT_TRUE(applyTexturePick(level, "new.bm", c.target)) << c.what;
        EXPECT_EQ(changed(c.target), c.changed) << c.what;
        ASSERT_EQ(level.textures.size(), 2u) << c.what;
        EXPECT_EQ(level.textures.at(1)->name(), "NEW.BM") << c.what;
        // The same pick again changes nothing.
        EXPECT_FALSE(applyTexturePick(level, "NEW.BM", c.target)) << c.what;
        EXPECT_EQ(level.textures.size(), 2u) << c.what;
    }
}

TEST_F(TexturePickTest, ExistingEntryIsReusedIgnoringCase)
{
    // OLD.BM is found ignoring case and the current floor already shows it, so nothing changes and
    // false is returned.
    EXPECT_TRUE(applyTexturePick(level, "old.bm", TextureTarget::Floor) == false);
    EXPECT_EQ(level.textures.size(), 1u);
    EXPECT_EQ(sector(1).floor.texture, level.textures.at(0));
}

TEST_F(TexturePickTest, WithoutSectorsTheNameStillJoinsTheTable)
{
    // With no sectors nothing can take the texture, yet adding the entry alone counts as a change.
    level.clearSectors();
    EXPECT_TRUE(applyTexturePick(level, "ZWTUBE.BM", TextureTarget::Floor));
    ASSERT_EQ(level.textures.size(), 2u);
    EXPECT_EQ(level.textures.at(1)->name(), "ZWTUBE.BM");

    // A sector without walls: the wall pick also only adds the name.
    level.newSector();
    level.currentSector = 0;
    EXPECT_TRUE(applyTexturePick(level, "ZMTUBE.BM", TextureTarget::Mid));
    EXPECT_EQ(level.textures.size(), 3u);
}

class ObjectPickTest : public ::testing::Test {
protected:
    // Appends an object of the class; callers then set currentObject to its index.
    LevelObject& add(ObjectClass objectClass)
    {
        LevelObject& object = *objects.addObject();
        object.objectClass = objectClass;
        return object;
    }

    ObjectList objects;
};

TEST_F(ObjectPickTest, DataFileAndDefaultLogicOfTheCurrentObject)
{
    // The safe takes index 0, so the sprite is object 1, the current one.
    add(ObjectClass::Safe);
    LevelObject& sprite = add(ObjectClass::Sprite);
    sprite.setLogicText("LOGIC:SCENERY");
    objects.currentObject = 1;

    // The pick sets data to an OFFCFIN.WAX entry in sprites and replaces the scenery logic line
    // with a single I_OFFICER line.
    EXPECT_TRUE(applyObjectPick(objects, AssetKind::Animation, "offcfin.wax"));
    ASSERT_NE(sprite.data, nullptr);
    EXPECT_EQ(sprite.data->name(), "OFFCFIN.WAX");
    EXPECT_EQ(objects.sprites.size(), 1u);
    ASSERT_EQ(sprite.logic.size(), 1u);
    EXPECT_EQ(sprite.logic[0].textValue, "I_OFFICER");

    // The entry is found again ignoring case; nothing changes.
    EXPECT_FALSE(applyObjectPick(objects, AssetKind::Animation, "OFFCFIN.WAX"));
    EXPECT_EQ(objects.sprites.size(), 1u);
}

// A kind that does not match the class is refused before anything is written: no entry, no data,
// and the logic line kept. A texture pick is refused as well.
TEST_F(ObjectPickTest, ClassMismatchAppliesNothing)
{
    struct Case {
        ObjectClass objectClass;
        AssetKind kind;
    };
    const std::vector<Case> cases = {
        {ObjectClass::Sprite, AssetKind::Model}, {ObjectClass::Model3D, AssetKind::Frame},
        {ObjectClass::Frame, AssetKind::Sound},  {ObjectClass::Sound, AssetKind::Animation},
        {ObjectClass::Safe, AssetKind::Frame},   {ObjectClass::Spirit, AssetKind::Model},
    };
    for (const Case& c : cases) {
        objects.clear();
        LevelObject& object = add(c.objectClass);
        object.setLogicText("LOGIC:KEEP");
        objects.currentObject = 0;
        EXPECT_FALSE(applyObjectPick(objects, c.kind, "THING")) << static_cast<int>(c.objectClass);
        EXPECT_EQ(object.data, nullptr);
        EXPECT_EQ(object.logic.size(), 1u);
        EXPECT_TRUE(objects.pods.empty() && objects.sprites.empty() && objects.frames.empty() &&
                    objects.sounds.empty());
    }
    EXPECT_FALSE(applyObjectPick(objects, AssetKind::Texture, "A.BM"));
}

// Models and frames keep the old logic line, while the sound and the MINE.WAX sprite end with
// none.
TEST_F(ObjectPickTest, EachKindWritesItsOwnTable)
{
    struct Case {
        ObjectClass objectClass;
        AssetKind kind;
        const char* name;
        // Refers to the fixture's table, so each case reads it after its own pick.
        const ResourceTable& table;
        std::size_t logicLines;
    };
    const std::vector<Case> cases = {
        {ObjectClass::Model3D, AssetKind::Model, "MOUSEBOT.3DO", objects.pods, 1},
        {ObjectClass::Frame, AssetKind::Frame, "IMEDKIT.FME", objects.frames, 1},
        {ObjectClass::Sound, AssetKind::Sound, "WATER1.VOC", objects.sounds, 0},
        {ObjectClass::Sprite, AssetKind::Animation, "MINE.WAX", objects.sprites, 0},
    };
    for (const Case& c : cases) {
        objects.clear();
        LevelObject& object = add(c.objectClass);
        object.setLogicText("LOGIC:OLD");
        objects.currentObject = 0;
        EXPECT_TRUE(applyObjectPick(objects, c.kind, c.name)) << c.name;
        ASSERT_EQ(c.table.size(), 1u) << c.name;
        EXPECT_EQ(object.data, c.table.at(0)) << c.name;
        EXPECT_EQ(object.logic.size(), c.logicLines) << c.name;
    }
}

TEST_F(ObjectPickTest, WithoutACurrentObjectTheNameJoinsTheTable)
{
    // A fresh list has no current object; the entry is still added and counts as a change, and a
    // repeat in lower case finds it.
    EXPECT_TRUE(applyObjectPick(objects, AssetKind::Frame, "IMEDKIT.FME"));
    EXPECT_EQ(objects.frames.size(), 1u);
    EXPECT_FALSE(applyObjectPick(objects, AssetKind::Frame, "imedkit.fme"));
}

} // namespace
} // namespace zotel
