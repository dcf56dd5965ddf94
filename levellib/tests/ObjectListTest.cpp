/*
 * Tests ObjectList, the container of a level's objects and their resource tables, together with
 * its link to a Level. The first tests cover defaults for new objects and new levels, duplication
 * within and across lists, removal of objects and resources, selection marks, and the link a
 * destroyed list clears from its level. A fixture builds two square sectors on layers 0 and 1. It
 * checks that objectNear and placeObject respect sector membership by position and altitude, the
 * layer display mode and a distance limit. The last test places a camera at the first spirit.
 */
#include "levellib/Level.h"
#include "levellib/ObjectList.h"

#include <gtest/gtest.h>

#include <memory>

namespace zotel {
namespace {

// A square sector from (x0, z0) to (x0 + size, z0 + size), floor 0 and
// ceiling -16 (Y down), on the given layer.
Sector* square(Level& level, float x0, float z0, float size, int layer)
{
    // The vertices run a, b, c, d around the square, and the four walls join them in that order,
    // closing back to a.
    Sector* sector = level.addSector();
    sector->layer = layer;
    sector->ceilingAltitude = -16.0f;
    Vertex* a = level.addVertex(*sector, x0, z0);
    Vertex* b = level.addVertex(*sector, x0 + size, z0);
    Vertex* c = level.addVertex(*sector, x0 + size, z0 + size);
    Vertex* d = level.addVertex(*sector, x0, z0 + size);
    level.addWall(*sector, a, b);
    level.addWall(*sector, b, c);
    level.addWall(*sector, c, d);
    level.addWall(*sector, d, a);
    return sector;
}

LevelObject* objectAt(ObjectList& list, float x, float y, float z)
{
    // Only the position is set; class, data and difficulty keep the addObject defaults of SAFE, no
    // data and 1.
    LevelObject* object = list.addObject();
    object->x = x;
    object->y = y;
    object->z = z;
    return object;
}

TEST(ObjectList, NewObjectsHaveTheDefaults)
{
    ObjectList list;
    // A new list is named SECBASE. setName upper-cases and keeps eight characters, so verylongname
    // becomes VERYLONG.
    EXPECT_EQ(list.name(), "SECBASE");
    LevelObject& object = *list.addObject();
    EXPECT_EQ(object.objectClass, ObjectClass::Safe);
    EXPECT_EQ(object.data, nullptr);
    EXPECT_EQ(object.difficulty, 1);
    EXPECT_EQ(object.x, 0.0f);
    EXPECT_TRUE(object.logic.empty());
    EXPECT_EQ(object.list(), &list);

    list.setName("verylongname");
    EXPECT_EQ(list.name(), "VERYLONG");
}

TEST(ObjectList, NewLevelHasThePlayerStartAndASafe)
{
    ObjectList list;
    // firstSpirit must return the player at index 0, the object that addCameraAtPlayer is later
    // expected to use.
    list.newLevelObjects();
    ASSERT_EQ(list.objectCount(), 2u);
    const LevelObject& player = *list.objectAt(0);
    EXPECT_EQ(player.objectClass, ObjectClass::Spirit);
    EXPECT_EQ(player.difficulty, -3);
    EXPECT_EQ(player.logicText(), "\t\tSEQ\n\t\t\tTYPE:\tPLAYER\n\t\t\tEYE:\tTRUE\n\t\tSEQEND\n");
    const LevelObject& safe = *list.objectAt(1);
    EXPECT_EQ(safe.objectClass, ObjectClass::Safe);
    EXPECT_EQ(safe.x, 1.0f);
    EXPECT_EQ(safe.difficulty, 1);
    EXPECT_TRUE(safe.logic.empty());
    EXPECT_EQ(list.firstSpirit(), &player);
}

TEST(ObjectList, DuplicateCopiesEverythingButTheMarks)
{
    ObjectList list;
    LevelObject& source = *list.addObject();
    source.objectClass = ObjectClass::Sprite;
    source.data = list.sprites.add("STORMFIN.WAX");
    source.x = 1;
    source.y = -2;
    source.z = 3;
    source.pitch = 4;
    source.yaw = 5;
    source.roll = 6;
    source.difficulty = -2;
    source.unknownFields = "FOO: 7";
    // selected is set only to show that the copy starts unmarked.
    source.selected = true;
    source.setLogicText("LOGIC: TROOP\nRADIUS: 1.5\nEYE: TRUE\nFLAGS: 8");

    // The copy is appended to the same list, so it shares the very same data entry.
    LevelObject& copy = *list.duplicateObject(source);
    ASSERT_EQ(list.objectCount(), 2u);
    EXPECT_EQ(copy.objectClass, ObjectClass::Sprite);
    EXPECT_EQ(copy.data, source.data);
    EXPECT_EQ(copy.x, 1.0f);
    EXPECT_EQ(copy.y, -2.0f);
    EXPECT_EQ(copy.z, 3.0f);
    EXPECT_EQ(copy.pitch, 4.0f);
    EXPECT_EQ(copy.yaw, 5.0f);
    EXPECT_EQ(copy.roll, 6.0f);
    EXPECT_EQ(copy.difficulty, -2);
    EXPECT_EQ(copy.unknownFields, "FOO: 7");
    EXPECT_FALSE(copy.selected);
    EXPECT_EQ(copy.logic, source.logic);
    EXPECT_EQ(copy.list(), &list);

    // From another list the data file is found (or added) by name here.
    ObjectList other;
    // The existing entry is spelled in lower case, so reusing it shows the name lookup ignores
    // case.
    ResourceEntry* existing = other.sprites.add("stormfin.wax");
    LevelObject& imported = *other.duplicateObject(source);
    EXPECT_EQ(imported.data, existing);
    // OFFCFIN.WAX is not in other, so duplicating adds it there at index 1, after stormfin.wax.
    source.data = list.sprites.add("OFFCFIN.WAX");
    LevelObject& added = *other.duplicateObject(source);
    ASSERT_NE(added.data, nullptr);
    EXPECT_EQ(other.sprites.indexOf(added.data), 1);
    EXPECT_EQ(added.list(), &other);
}

TEST(ObjectList, RemoveKeepsTheCurrentObjectInRange)
{
    ObjectList list;
    LevelObject* a = list.addObject();
    LevelObject* b = list.addObject();
    list.currentObject = 1;

    // An object built for this list but never added, and null, are both ignored by removeObject.
    LevelObject stranger(&list);
    list.removeObject(&stranger);
    list.removeObject(nullptr);
    EXPECT_EQ(list.objectCount(), 2u);

    // Removing the last object pulls currentObject from 1 back to 0. With the list empty it stays
    // 0, and objectAt(0) returns null.
    list.removeObject(b);
    EXPECT_EQ(list.objectCount(), 1u);
    EXPECT_EQ(list.currentObject, 0);
    EXPECT_EQ(list.objectAt(0), a);
    list.removeObject(a);
    EXPECT_EQ(list.objectCount(), 0u);
    EXPECT_EQ(list.currentObject, 0);
    EXPECT_EQ(list.objectAt(0), nullptr);
}

TEST(ObjectList, RemovingAResourceTakesItFromItsObjects)
{
    ObjectList list;
    ResourceEntry* crate = list.pods.add("CRATE.3DO");
    ResourceEntry* gun = list.pods.add("GUN.3DO");
    LevelObject* a = list.addObject();
    a->objectClass = ObjectClass::Model3D;
    a->data = crate;
    LevelObject* b = list.addObject();
    b->objectClass = ObjectClass::Model3D;
    b->data = gun;

    // Only objects pointing at the removed entry lose their data, and the remaining entry moves up
    // to index 0.
    list.removeResource(crate);
    EXPECT_EQ(a->data, nullptr);
    EXPECT_EQ(b->data, gun);
    ASSERT_EQ(list.pods.size(), 1u);
    EXPECT_EQ(list.pods.at(0), gun);
}

TEST(ObjectList, Marks)
{
    ObjectList list;
    EXPECT_FALSE(list.anyObjectSelected());
    list.addObject();
    list.addObject()->selected = true;
    EXPECT_TRUE(list.anyObjectSelected());
    list.clearObjectMarks();
    EXPECT_FALSE(list.anyObjectSelected());
}

TEST(ObjectList, DestroyedListIsNoLongerLinkedFromItsLevel)
{
    Level level;
    {
        // The list is destroyed at the end of this block, and its destructor must reset
        // level.objects so the level does not point at a freed list.
        ObjectList list;
        list.level = &level;
        level.objects = &list;
    }
    EXPECT_EQ(level.objects, nullptr);
}

class ObjectNear : public ::testing::Test {
protected:
    void SetUp() override
    {
        // here spans 0 to 10 on layer 0 and there spans 20 to 30 on layer 1. The gap between 10
        // and 20 lies in no sector.
        here = square(level, 0, 0, 10, 0);
        there = square(level, 20, 0, 10, 1);
        list.level = &level;
        level.objects = &list;
        level.currentLayer = 0;
    }

    Level level;
    Sector* here = nullptr;
    Sector* there = nullptr;
    ObjectList list;
};

TEST_F(ObjectNear, OnlyObjectsOfTheCurrentLayerOrOfNoSectorQualify)
{
    // An object's sector is found from its x, z and altitude: x 21 falls in there, x 9 in here,
    // and z 40 outside both.
    LevelObject* inOtherLayer = objectAt(list, 21, -1, 1);
    LevelObject* inThisLayer = objectAt(list, 9, -1, 1);
    LevelObject* outside = objectAt(list, 15, -1, 40);

    level.layerDisplayMode = 3;
    // Mode 3 skips the object in the other layer, so a probe at x 20.5, only 0.5 from it, returns
    // the object at x 9, 11.5 away. An object in no sector still qualifies.
    EXPECT_EQ(list.objectNear(20.5f, 1, 0), inThisLayer);
    EXPECT_EQ(inOtherLayer->sector, there);
    EXPECT_EQ(inThisLayer->sector, here);
    EXPECT_EQ(outside->sector, nullptr);
    EXPECT_EQ(list.objectNear(15, 39, 0), outside);

    // All layers shown: every object counts.
    level.layerDisplayMode = 1;
    EXPECT_EQ(list.objectNear(20.5f, 1, 0), inOtherLayer);

    // Only objects in another layer: none.
    level.layerDisplayMode = 2;
    list.removeObject(inThisLayer);
    list.removeObject(outside);
    EXPECT_EQ(list.objectNear(20.5f, 1, 0), nullptr);
}

TEST_F(ObjectNear, AltitudeDecidesTheSectorAsStored)
{
    // Above the ceiling of its sector the object is in no sector and so it
    // qualifies; the user-facing altitude sign changes nothing.
    LevelObject* high = objectAt(list, 21, -20, 1);
    LevelObject* inside = objectAt(list, 22, -5, 1);
    level.layerDisplayMode = 3;
    level.flipAltitudes = 1;
    // The probe sits exactly on inside, but inside is in the other layer and skipped, so high, 1
    // away, wins.
    EXPECT_EQ(list.objectNear(22, 1, 0), high);
    EXPECT_EQ(high->sector, nullptr);
    EXPECT_EQ(inside->sector, there);
}

TEST_F(ObjectNear, TiesKeepTheEarlierAndMaxDistanceLimits)
{
    // A probe at x 5 is 3 from each object, and the tie keeps the earlier one. At x 7, second is 1
    // away: a limit of 1.5 allows it, a limit of 1 rejects it, and a limit of 0 or below applies
    // no limit.
    LevelObject* first = objectAt(list, 2, -1, 5);
    LevelObject* second = objectAt(list, 8, -1, 5);
    for (int mode : {1, 2}) {
        level.layerDisplayMode = mode;
        EXPECT_EQ(list.objectNear(5, 5, 0), first);
        EXPECT_EQ(list.objectNear(7, 5, 0), second);
        EXPECT_EQ(list.objectNear(7, 5, 1.5f), second);
        EXPECT_EQ(list.objectNear(7, 5, 1.0f), nullptr); // at exactly the limit
        EXPECT_EQ(list.objectNear(7, 5, -1.0f), second);
    }
    ObjectList empty;
    EXPECT_EQ(empty.objectNear(0, 0, 0), nullptr);
}

TEST_F(ObjectNear, PlaceObjectOnlyOntoASector)
{
    LevelObject* object = objectAt(list, 1, -1, 1);
    // placeObject moves x and z only when the target point lies in a sector that qualifies under
    // the display mode. Otherwise the object stays where it was.
    list.placeObject(*object, 5, 6);
    EXPECT_EQ(object->x, 5.0f);
    EXPECT_EQ(object->z, 6.0f);
    list.placeObject(*object, 50, 60); // no sector
    list.placeObject(*object, 25, 5);  // a sector of another layer
    EXPECT_EQ(object->x, 5.0f);
    EXPECT_EQ(object->z, 6.0f);
    level.layerDisplayMode = 1;
    list.placeObject(*object, 25, 5);
    EXPECT_EQ(object->x, 25.0f);

    ObjectList loose;
    LevelObject* free = loose.addObject();
    // With no level linked there are no sectors to check, so any point is accepted.
    loose.placeObject(*free, 50, 60);
    EXPECT_EQ(free->x, 50.0f);
    EXPECT_EQ(free->z, 60.0f);
}

TEST(CameraAtPlayer, StandsAtTheFirstSpiritAtEyeHeight)
{
    Level level;
    // With no object list, and then with no spirit in it, no camera is made and none is added.
    EXPECT_EQ(level.addCameraAtPlayer(), nullptr);
    ObjectList list;
    level.objects = &list;
    list.addObject();
    EXPECT_EQ(level.addCameraAtPlayer(), nullptr);
    EXPECT_EQ(level.cameraCount(), 0u);

    LevelObject* player = objectAt(list, 3, -2, 4);
    player->objectClass = ObjectClass::Spirit;
    player->pitch = 10;
    player->yaw = 20;
    LevelObject* second = objectAt(list, 99, 99, 99);
    second->objectClass = ObjectClass::Spirit;

    level.flipAltitudes = 1; // the stored orientation is used whatever the sign shown
    EditorCamera* camera = level.addCameraAtPlayer();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->x, 3.0f);
    // The camera sits 5.7 above the player's stored y in the Y-down system, so -2 gives -7.7.
    // Pitch and yaw are copied, and the second spirit is ignored.
    EXPECT_FLOAT_EQ(camera->y, -7.7f);
    EXPECT_EQ(camera->z, 4.0f);
    EXPECT_EQ(camera->pitch, 10.0f);
    EXPECT_EQ(camera->yaw, 20.0f);
    EXPECT_EQ(level.cameraCount(), 1u);
}

} // namespace
} // namespace zotel
