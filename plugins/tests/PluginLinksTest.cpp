// Handles that go stale or were never given out, deleting listed elements,
// and links across levels: the table must never leave the level with a
// dangling link nor read one itself.

#include "PluginFixture.h"

#include "levellib/LevFormat.h"
#include "mapeditor/MapRenderer.h"
#include "mapeditor/MapView.h"
#include "render/RecordingDevice.h"

namespace zotel::test {
namespace {

using PluginLinks = PluginFixture;

// Paints the map and writes the level: both walk every link.
void paintAndSave(Level& level)
{
    // The view gets a non-zero size before painting, so there is an area for the map to be drawn
    // into.
    MapView view{level};
    view.resize(200, 200);
    RecordingDevice device;
    MapRenderer renderer;
    view.paint(renderer, device);
    // The level still has at least one sector here, so an empty text would mean the writer
    // produced nothing for it.
    EXPECT_FALSE(levText(level).empty());
}

// EAST is adjoined to SECBASE through SECBASE wall 1 and EAST wall 3, and it holds the object, so
// deleting EAST must clear the adjoin, the mirror and the object's sector.
TEST_F(PluginLinks, DeletingListedElementsGoesThroughTheLevel)
{
    ZotelObjectList list = api.GetActiveObjectList();
    ZotelObject object = api.AddObject(list, ZOTEL_CLASS_SAFE);
    api.SetObjectSector(object, sector(1));
    // Only EAST is deleted, so this SECBASE wall handle must stay valid after the delete.
    ZotelWall shared = wall(0, 1);

    api.DeleteSector(sector(1)); // adjoined to SECBASE, holds the object
    EXPECT_EQ(level.sectorCount(), 1u);
    // The links are checked through the table here and through the raw Wall and object fields
    // below, so both the handle view and the stored pointers have to be cleared.
    EXPECT_EQ(api.GetWallAdjoin(shared), nullptr);
    EXPECT_EQ(api.GetWallMirror(shared), nullptr);
    EXPECT_EQ(api.GetObjectSector(object), nullptr);
    EXPECT_EQ(level.sectorAtIndex(0)->wallAt(1)->adjoinSector, nullptr);
    EXPECT_EQ(level.sectorAtIndex(0)->wallAt(1)->mirrorWall, nullptr);
    EXPECT_EQ(objects.objectAt(0)->sector, nullptr);
    // The level is painted and written at once, so any link still pointing at the freed sector is
    // followed immediately.
    paintAndSave(level);

    // After a wall and vertex 3 are removed, every remaining wall end must be null or a vertex
    // still in SECBASE's own list, so deleting a vertex must re-point or null each wall that used
    // it.
    api.DeleteWall(wall(0, 2));
    api.DeleteVertex(api.GetVertex(sector(0), 3));
    api.DeleteObject(object);
    EXPECT_EQ(objects.objectCount(), 0u);
    const Sector& west = *level.sectorAtIndex(0);
    for (const auto& w : west.walls()) {
        EXPECT_TRUE(w->left == nullptr || Level::vertexIndex(west, w->left) >= 0);
        EXPECT_TRUE(w->right == nullptr || Level::vertexIndex(west, w->right) >= 0);
    }
    paintAndSave(level);
}

// Every handle into EAST is taken before the delete, including its floor texture reference.
// Afterwards reads give empty or zero results, and writes or a second delete change nothing.
TEST_F(PluginLinks, StaleHandlesAreRefused)
{
    ZotelSector east = sector(1);
    ZotelWall eastWall = wall(1, 0);
    ZotelVertex eastVertex = api.GetVertex(east, 0);
    ZotelTextureRef eastFloor = api.GetFloorTexture(east);
    api.DeleteSector(east);

    EXPECT_STREQ(api.GetSectorName(east), "");
    EXPECT_EQ(api.GetWallCount(east), 0);
    EXPECT_EQ(api.GetWallSector(eastWall), nullptr);
    EXPECT_EQ(api.GetWallLength(eastWall), 0.0f);
    EXPECT_EQ(api.GetVertexSector(eastVertex), nullptr);
    // None of these writes through stale handles may reach the level, and the sector count of 1
    // shows nothing was re-created or removed.
    api.SetSectorName(east, "GHOST");
    api.SetVertexPosition(eastVertex, 1.0f, 1.0f);
    api.SetTextureOffsets(eastFloor, 1.0f, 1.0f);
    api.DeleteSector(east);
    api.DeleteWall(eastWall);
    EXPECT_EQ(api.SetCurrentSector(active, east), 1);
    EXPECT_EQ(level.sectorCount(), 1u);

    // A new sector never answers to the old handle.
    ZotelSector added = api.AddSector(active);
    EXPECT_NE(added, east);
    EXPECT_STREQ(api.GetSectorName(east), "");
}

// Handles taken in one run are checked against an edit made outside any run, between endRun and
// beginRun.
TEST_F(PluginLinks, ElementsRemovedBetweenRunsAreRefused)
{
    ZotelSector east = sector(1);
    ZotelWall eastWall = wall(1, 2);
    // endRun detaches the level, so until the next beginRun the table answers as if no level were
    // open.
    host.endRun();
    // Outside a run the open level is out of reach.
    EXPECT_EQ(api.GetSectorCount(active), 0);
    EXPECT_STREQ(api.GetSectorName(east), "");
    // The removal goes straight through Level, so the table can only learn of it when the next run
    // begins.
    level.removeSector(level.sectorAtIndex(1)); // the user's edit, or an undo
    host.beginRun(&level);
    // Reattaching the same Level gives back the same level handle.
    EXPECT_EQ(api.GetActiveLevel(), active);
    EXPECT_STREQ(api.GetSectorName(east), "");
    EXPECT_EQ(api.GetWallLength(eastWall), 0.0f);
    EXPECT_EQ(api.GetSectorCount(active), 1);
}

// The values are fixed integers, the all-ones value, and the raw addresses of the Level and of
// SECBASE's Sector. The addresses are live memory that was never given out as a handle.
TEST_F(PluginLinks, ForgedAndMistypedHandlesAreRefused)
{
    const std::uintptr_t forged[] = {1u, 0x7FFFu, 0xDEADBEEFu, reinterpret_cast<std::uintptr_t>(&level),
                                     reinterpret_cast<std::uintptr_t>(level.sectorAtIndex(0)), ~std::uintptr_t{0}};
    ZotelSector real = sector(0);
    for (std::uintptr_t value : forged) {
        auto asSector = reinterpret_cast<ZotelSector>(value);
        auto asWall = reinterpret_cast<ZotelWall>(value);
        auto asObject = reinterpret_cast<ZotelObject>(value);
        auto asRef = reinterpret_cast<ZotelTextureRef>(value);
        // A value equal to sector 0's real handle is skipped, because the calls would then act on
        // SECBASE.
        if (asSector == real)
            continue;
        api.SetSectorName(asSector, "FORGED");
        api.SetWallLight(asWall, 5);
        api.DeleteSector(asSector);
        api.DeleteWall(asWall);
        api.DeleteObject(asObject);
        api.DeleteTextureRef(asRef);
        api.SetTextureExtra(asRef, 5);
        // Refused reads answer with 0, and with -1 for an index.
        EXPECT_EQ(api.GetObjectClass(asObject), 0);
        EXPECT_EQ(api.GetWallIndex(real, asWall), -1);
    }
    // The unchanged count and names show that none of the forged calls reached the level.
    EXPECT_EQ(level.sectorCount(), 2u);
    EXPECT_EQ(level.sectorAtIndex(0)->name(), "SECBASE");
    EXPECT_EQ(level.sectorAtIndex(1)->name(), "EAST");

    // A handle of one kind passed as another.
    auto wallAsSector = reinterpret_cast<ZotelSector>(wall(0, 0));
    EXPECT_EQ(api.GetWallCount(wallAsSector), 0);
    api.DeleteSector(wallAsSector);
    auto levelAsObjectList = reinterpret_cast<ZotelObjectList>(active);
    EXPECT_EQ(api.GetObjectCount(levelAsObjectList), 0);
    EXPECT_EQ(level.sectorAtIndex(0)->wallCount(), 4u);
}

// Wall 0 of SECBASE runs from vertex 0 to vertex 1, as addSquare built it.
TEST_F(PluginLinks, LinksToAnotherLevelAreRefused)
{
    ZotelLevel other = api.CreateLevel();
    ZotelSector foreign = api.AddSector(other);
    ZotelWall foreignWall = api.AddWall(foreign);
    ZotelVertex foreignVertex = api.AddVertex(foreign);
    ZotelWall w = wall(0, 0);

    // Each link setter is given an element of a level made by CreateLevel, and the wall must keep
    // all its links.
    api.SetWallAdjoin(w, foreign);
    api.SetWallWalk(w, foreign);
    api.SetWallMirror(w, foreignWall);
    api.SetWallLeftVertex(w, foreignVertex);
    // A vertex of EAST is refused as well, so a wall end must come from the wall's own sector, not
    // merely from the same level.
    api.SetWallRightVertex(w, api.GetVertex(sector(1), 0)); // another sector of the same level
    const Wall& kept = *level.sectorAtIndex(0)->wallAt(0);
    EXPECT_EQ(kept.adjoinSector, nullptr);
    EXPECT_EQ(kept.walkSector, nullptr);
    EXPECT_EQ(kept.mirrorWall, nullptr);
    EXPECT_EQ(kept.left, level.sectorAtIndex(0)->vertexAt(0));
    EXPECT_EQ(kept.right, level.sectorAtIndex(0)->vertexAt(1));

    ZotelObject object = api.AddObject(api.GetActiveObjectList(), ZOTEL_CLASS_SAFE);
    api.SetObjectSector(object, foreign);
    EXPECT_EQ(api.GetObjectSector(object), nullptr);

    // The active level's list and level stay tied to each other.
    ZotelObjectList made = api.CreateObjectList();
    // Neither direction of the tie can be redirected, so level.objects still points at the
    // fixture's list.
    api.SetLevelObjectList(active, made);
    api.SetObjectListLevel(made, active);
    EXPECT_EQ(level.objects, &objects);
    EXPECT_EQ(api.GetObjectListLevel(made), nullptr);
    // Deleting the active list and the active level is refused, and both sectors remain.
    api.DeleteObjectList(api.GetActiveObjectList());
    api.DeleteLevel(active);
    EXPECT_EQ(api.GetSectorCount(active), 2);

    // A texture of another level's table is taken by its name.
    ZotelTextureRef ref = api.GetFloorTexture(foreign);
    // host.level turns a level handle back into its Level, so the foreign sector's floor can be
    // given a texture directly.
    Level* otherLevel = host.level(reinterpret_cast<std::uintptr_t>(other));
    ASSERT_NE(otherLevel, nullptr);
    // The texture is set after the reference was taken, so SetCeilingTexture below must use the
    // surface's texture at the time of the call.
    otherLevel->sectorAtIndex(0)->floor.texture = otherLevel->ensureTexture("OTHER.BM");
    // By either route, a resource copied into this wall's ref or a foreign ref copied into EAST's
    // ceiling, the result is an entry found by name in this level's own texture table.
    api.SetTexture(api.GetWallTopTexture(w), api.GetTexture(ref));
    api.SetCeilingTexture(sector(1), ref);
    ResourceEntry* taken = level.textures.findByName("OTHER.BM");
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(level.sectorAtIndex(0)->wallAt(0)->top.texture, taken);
    EXPECT_EQ(level.sectorAtIndex(1)->ceiling.texture, taken);

    // Closing the other level leaves nothing of it behind.
    api.DeleteLevel(other);
    // Handles into a deleted level read as 0 or empty, and the paint-and-save pass confirms
    // nothing in the active level still points into it.
    EXPECT_EQ(api.GetSectorCount(other), 0);
    EXPECT_STREQ(api.GetSectorName(foreign), "");
    paintAndSave(level);
}

// The level and the list are tied in both directions, and deleting either side must clear the
// other's link.
TEST_F(PluginLinks, CreatedListsAndLevelsTieAndUntie)
{
    ZotelLevel made = api.CreateLevel();
    ZotelObjectList list = api.CreateObjectList();
    api.SetLevelObjectList(made, list);
    api.SetObjectListLevel(list, made);
    EXPECT_EQ(api.GetLevelObjectList(made), list);
    EXPECT_EQ(api.GetObjectListLevel(list), made);
    ZotelObject object = api.AddObject(list, ZOTEL_CLASS_3D);
    // Deleting the list also invalidates its objects, whose class then reads 0, and clears the
    // level's link to it.
    api.DeleteObjectList(list);
    EXPECT_EQ(api.GetLevelObjectList(made), nullptr);
    EXPECT_EQ(api.GetObjectClass(object), 0);
    ZotelObjectList second = api.CreateObjectList();
    api.SetLevelObjectList(made, second);
    api.SetObjectListLevel(second, made);
    api.DeleteLevel(made);
    EXPECT_EQ(api.GetObjectListLevel(second), nullptr);
}

} // namespace
} // namespace zotel::test
