// The slots' rules: names and their limits, clamped numbers, look-ups,
// buffers, null arguments.

#include "PluginFixture.h"

#include "levellib/LevFormat.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace zotel::test {
namespace {

using PluginTable = PluginFixture;

// Renaming EAST to "secbase" leaves two matching names. The case-blind look-up returns the lower
// index, and the name is stored uppercased. "East" now matches nothing.
TEST_F(PluginTable, SectorByNameIgnoresCaseAndTakesTheFirst)
{
    api.SetSectorName(sector(1), "secbase");
    EXPECT_EQ(api.GetSectorByName(active, "secbase"), sector(0));
    EXPECT_EQ(api.GetSectorByName(active, "East"), nullptr);
    EXPECT_EQ(api.GetSectorByName(active, "NOWHERE"), nullptr);
    EXPECT_EQ(api.GetSectorByName(active, nullptr), nullptr);
    EXPECT_STREQ(api.GetSectorName(sector(1)), "SECBASE");
}

TEST_F(PluginTable, CurrentSectorOnlyFromTheSameLevel)
{
    // A known starting value lets the refused calls be seen to leave it unchanged.
    level.currentSector = 0;
    ZotelLevel other = api.CreateLevel();
    ZotelSector foreign = api.AddSector(other);
    // A foreign or null sector answers 2 and leaves currentSector alone, while a sector of this
    // level answers 1 and is taken.
    EXPECT_EQ(api.SetCurrentSector(active, foreign), 2);
    EXPECT_EQ(api.SetCurrentSector(active, nullptr), 2);
    EXPECT_EQ(level.currentSector, 0);
    EXPECT_EQ(api.SetCurrentSector(active, sector(1)), 1);
    EXPECT_EQ(level.currentSector, 1);
}

TEST_F(PluginTable, NumbersAreCutAndLimited)
{
    struct Case {
        std::int32_t given;
        std::int32_t ambient;
        std::int32_t light;
    };
    // The cases fit ambient being cut to an unsigned byte and then limited to 31, and light being
    // cut to a signed 16-bit value and then limited to -31..31. For example, 65541 leaves 5 either
    // way, and 256 is 0 as a byte but stays 256 as 16 bits, so light is limited to 31.
    const Case cases[] = {{200, 31, 31}, {256, 0, 31}, {-40, 31, -31}, {65541, 5, 5}, {7, 7, 7}, {-1, 31, -1}};
    ZotelWall w = wall(0, 0);
    for (const Case& c : cases) {
        api.SetSectorAmbient(sector(0), c.given);
        EXPECT_EQ(api.GetSectorAmbient(sector(0)), c.ambient) << c.given;
        // SetWallLight returns the value it stored.
        EXPECT_EQ(api.SetWallLight(w, c.given), c.light) << c.given;
        EXPECT_EQ(api.GetWallLight(w), c.light) << c.given;
    }
}

TEST_F(PluginTable, TextsKeepTheirFieldLengths)
{
    api.SetLevelName(active, "longlevelname");
    api.SetLevelPalette(active, "MixedCase.PALETTE");
    api.SetLevelMusic(active, "stalk-01.gmd");
    api.SetSectorName(sector(0), "a_sector_name_longer_than_thirty_two");
    // The level name is cut to 8 characters and uppercased, the palette to 12 with its case kept,
    // the music to 12 and uppercased, and the sector name to 32 and uppercased.
    EXPECT_STREQ(api.GetLevelName(active), "LONGLEVE");
    EXPECT_STREQ(api.GetLevelPalette(active), "MixedCase.PA");
    EXPECT_STREQ(api.GetLevelMusic(active), "STALK-01.GMD");
    EXPECT_STREQ(api.GetSectorName(sector(0)), "A_SECTOR_NAME_LONGER_THAN_THIRTY");

    // A created level starts with these default names and parallax, no sectors and no object list.
    ZotelLevel made = api.CreateLevel();
    EXPECT_STREQ(api.GetLevelName(made), "SECBASE");
    EXPECT_STREQ(api.GetLevelPalette(made), "SECBASE.PAL");
    EXPECT_STREQ(api.GetLevelMusic(made), "DEFAULT.GMD");
    float x = 0.0f;
    float y = 0.0f;
    api.GetLevelParallax(made, &x, &y);
    EXPECT_EQ(x, 1024.0f);
    EXPECT_EQ(y, 1024.0f);
    EXPECT_EQ(api.GetSectorCount(made), 0);
    EXPECT_EQ(api.GetLevelObjectList(made), nullptr);
}

TEST_F(PluginTable, AltitudesFollowTheFlip)
{
    // With the flip set, altitudes are stored negated, so 4 is stored as -4 and read back as 4.
    level.flipAltitudes = 1;
    api.SetFloorAltitude(sector(0), 4.0f);
    EXPECT_EQ(level.sectorAtIndex(0)->floorAltitude, -4.0f);
    EXPECT_EQ(api.GetFloorAltitude(sector(0)), 4.0f);
}

TEST_F(PluginTable, ObjectClassesAndSequences)
{
    ZotelObjectList list = api.GetActiveObjectList();
    ASSERT_NE(list, nullptr);
    // Classes 7 and 0 are refused and nothing is added.
    EXPECT_EQ(api.AddObject(list, 7), nullptr);
    EXPECT_EQ(api.AddObject(list, 0), nullptr);
    EXPECT_EQ(api.GetObjectCount(list), 0);
    ZotelObject sprite = api.AddObject(list, ZOTEL_CLASS_SPRITE);
    EXPECT_EQ(api.GetObjectClass(sprite), 3);
    EXPECT_EQ(api.GetObjectCount(list), 1);
    // SetObjectClass answers with its argument, while the unknown class 9 leaves the stored class
    // at 3.
    EXPECT_EQ(api.SetObjectClass(sprite, 9), 9);
    EXPECT_EQ(api.GetObjectClass(sprite), 3);

    // The SEQ and seqend lines frame the entries without counting as entries. The value "true" is
    // uppercased and the leading spaces are dropped.
    api.SetSequence(sprite, "SEQ\nLOGIC: TROOP\n  eye: true\nseqend\n");
    EXPECT_EQ(api.GetSequenceEntryCount(sprite), 2);
    struct Case {
        std::uint32_t index;
        std::uint32_t size;
        const char* expected;
    };
    // The buffer is prefilled with 'x', so a missing terminator fails STREQ. Size 6 holds five
    // characters and a terminator, size 1 only the terminator, and index 2, one past the last
    // entry, gives an empty string.
    const Case cases[] = {{0, 64, "LOGIC: TROOP"}, {0, 6, "LOGIC"}, {0, 1, ""}, {1, 64, "eye: TRUE"}, {2, 64, ""}};
    for (const Case& c : cases) {
        char buffer[64];
        std::memset(buffer, 'x', sizeof buffer);
        api.GetSequenceEntry(sprite, c.index, buffer, c.size);
        EXPECT_STREQ(buffer, c.expected) << c.index << " " << c.size;
    }
    char value[16];
    // The key is matched without regard to case, and the answer is the length of "TROOP".
    EXPECT_EQ(api.GetSequenceValue(sprite, "logic", value, sizeof value), 5);
    EXPECT_STREQ(value, "TROOP");
    api.GetSequenceValue(sprite, "NONE", value, sizeof value);
    EXPECT_STREQ(value, "");
    EXPECT_EQ(api.ClearSequence(sprite), 0);
    EXPECT_EQ(api.GetSequenceEntryCount(sprite), 0);
}

TEST_F(PluginTable, BuffersOfSizeZeroAndNullArgumentsAreLeftAlone)
{
    ZotelObject object = api.AddObject(api.GetActiveObjectList(), ZOTEL_CLASS_SAFE);
    api.SetSequence(object, "LOGIC: ITEM");
    char buffer[4] = {'k', 'e', 'p', 't'};
    // A size of 0 writes nothing, not even a terminator, so "kept" survives both calls.
    EXPECT_EQ(api.GetSequenceEntry(object, 0, buffer, 0), 0);
    EXPECT_EQ(api.GetSequenceValue(object, "LOGIC", buffer, 0), 0);
    EXPECT_EQ(std::string(buffer, 4), "kept");
    EXPECT_EQ(api.GetSequenceEntry(object, 0, nullptr, 64), 0);
    // A null key with a real buffer still writes an empty string.
    EXPECT_EQ(api.GetSequenceValue(object, nullptr, buffer, 4), 0);
    EXPECT_EQ(buffer[0], '\0');

    // Null out-pointers, texts and handles: nothing written, nothing read.
    api.GetLevelParallax(active, nullptr, nullptr);
    api.GetLevelBounds(active, nullptr, nullptr, nullptr, nullptr);
    api.GetWallNormal(wall(0, 0), nullptr, nullptr);
    api.SetLevelName(active, nullptr);
    api.SetSectorName(sector(0), nullptr);
    api.SetSequence(object, nullptr);
    EXPECT_STREQ(api.GetLevelName(active), "SECBASE");
    EXPECT_EQ(api.LoadLevelFile(active, nullptr), 0);
    EXPECT_EQ(api.GetSectorCount(nullptr), 0);
    EXPECT_STREQ(api.GetSectorName(nullptr), "");
    EXPECT_EQ(api.GetWallIndex(nullptr, nullptr), -1);
    EXPECT_EQ(api.GetFloorAltitude(nullptr), 0.0f);
    EXPECT_EQ(api.AddWall(nullptr), nullptr);
    // A null level answers 0, which is distinct from the 1 and 2 of a real level.
    EXPECT_EQ(api.SetCurrentSector(nullptr, sector(0)), 0);
    EXPECT_EQ(api.ReadLevel(active, nullptr), 0);
    api.DeleteSector(nullptr);
    api.DeleteWall(nullptr);
    api.DeleteVertex(nullptr);
    api.DeleteObject(nullptr);
    api.DeleteTextureRef(nullptr);
    api.DeleteObjectList(nullptr);
    api.DeleteLevel(nullptr);
    EXPECT_EQ(level.sectorCount(), 2u);
    EXPECT_EQ(api.Reserved79, nullptr);
}

TEST_F(PluginTable, IndexGettersAnswerNullOutOfRange)
{
    // Index 2 is one past the two sectors, and 4 is one past the four walls and vertices.
    EXPECT_EQ(api.GetSector(active, 2), nullptr);
    EXPECT_EQ(api.GetSector(active, 0xFFFFFFFFu), nullptr);
    EXPECT_EQ(api.GetWall(sector(0), 4), nullptr);
    EXPECT_EQ(api.GetVertex(sector(0), 4), nullptr);
    EXPECT_EQ(api.GetObject(api.GetActiveObjectList(), 0), nullptr);
    EXPECT_EQ(api.GetSectorIndex(active, sector(1)), 1);
    EXPECT_EQ(api.GetWallIndex(sector(0), wall(0, 3)), 3);
    EXPECT_EQ(api.GetWallIndex(sector(1), wall(0, 3)), -1);
    // addSquare's wall 1 runs from b to c, so its left vertex is index 1. Wall 3 runs from d back
    // to a, so its right vertex is index 0.
    EXPECT_EQ(api.GetLeftVertexIndex(wall(0, 1)), 1);
    EXPECT_EQ(api.GetRightVertexIndex(wall(0, 3)), 0);
}

TEST_F(PluginTable, WallGeometry)
{
    struct Case {
        float x1, z1, x2, z2;
        float nx, nz, length;
    };
    // The cases fit a normal of (dz, -dx) divided by length. A wall from (0,0) to (0,10) gives
    // (1,0), and one from (0,0) to (10,0) gives (0,-1). A zero-length wall gives (0,0),
    // overwriting the 9s.
    const Case cases[] = {{0, 0, 0, 10, 1, 0, 10}, {3, 3, 3, 3, 0, 0, 0}, {0, 0, 10, 0, 0, -1, 10}};
    ZotelWall w = wall(0, 0);
    for (const Case& c : cases) {
        api.SetVertexPosition(api.GetWallLeftVertex(w), c.x1, c.z1);
        api.SetVertexPosition(api.GetWallRightVertex(w), c.x2, c.z2);
        float nx = 9.0f;
        float nz = 9.0f;
        api.GetWallNormal(w, &nx, &nz);
        EXPECT_FLOAT_EQ(nx, c.nx);
        EXPECT_FLOAT_EQ(nz, c.nz);
        EXPECT_FLOAT_EQ(api.GetWallLength(w), c.length);
    }
}

TEST_F(PluginTable, PointsBoundsAndNeighbours)
{
    // Point (15,5) lies in EAST, and (25,5) lies beyond both squares.
    EXPECT_EQ(api.GetSectorAt(active, 15.0f, 5.0f), sector(1));
    EXPECT_EQ(api.GetSectorAt(active, 25.0f, 5.0f), nullptr);
    EXPECT_EQ(api.IsPointInSector(sector(0), 5.0f, 5.0f), 1);
    EXPECT_EQ(api.IsPointInSector(sector(0), 15.0f, 5.0f), 0);
    float minX = 1, minZ = 1, maxX = 0, maxZ = 0;
    api.GetLevelBounds(active, &minX, &minZ, &maxX, &maxZ);
    EXPECT_EQ(minX, 0.0f);
    EXPECT_EQ(maxX, 20.0f);
    EXPECT_EQ(maxZ, 10.0f);
    float cx = 0, cz = 0;
    api.GetSectorCentre(sector(1), &cx, &cz);
    EXPECT_EQ(cx, 15.0f);
    EXPECT_EQ(cz, 5.0f);
    // Wall order wraps, so the next wall after the last is the first.
    EXPECT_EQ(api.GetNextWall(wall(0, 3)), wall(0, 0));
    EXPECT_EQ(api.GetPreviousWall(wall(0, 0)), wall(0, 3));
    EXPECT_EQ(api.GetWallAdjoin(wall(0, 1)), sector(1));
    EXPECT_EQ(api.GetWallMirror(wall(0, 1)), wall(1, 3));
    // Answers the adjoined sector's index and the mirror wall's index, and -1 for a wall with no
    // walk.
    EXPECT_EQ(api.UpdateAdjoinIndex(wall(0, 1)), 1);
    EXPECT_EQ(api.UpdateMirrorIndex(wall(0, 1)), 3);
    EXPECT_EQ(api.UpdateWalkIndex(wall(0, 0)), -1);
}

TEST_F(PluginTable, CopyLinksStartAsTheElementAndFindIt)
{
    ZotelSector east = sector(1);
    // An unset copy link equals the handle's own value.
    EXPECT_EQ(api.GetSectorCopyLink(east), reinterpret_cast<std::uintptr_t>(east));
    EXPECT_EQ(api.GetSectorByCopyLink(active, reinterpret_cast<std::uintptr_t>(east)), east);
    api.SetSectorCopyLink(east, 42);
    EXPECT_EQ(api.GetSectorCopyLink(east), 42u);
    EXPECT_EQ(api.GetSectorByCopyLink(active, 42), east);
    api.SetWallCopyLink(wall(1, 2), 123456);
    EXPECT_EQ(api.GetWallByCopyLink(sector(1), 123456), wall(1, 2));
    // Copy-link look-ups are per kind, so a wall's link is not found among the vertices.
    EXPECT_EQ(api.GetVertexByCopyLink(sector(1), 123456), nullptr);
    // A copy link of a sector set through a wall handle is refused.
    api.SetSectorCopyLink(reinterpret_cast<ZotelSector>(wall(1, 2)), 9);
    // The refused set leaves the wall's own link intact.
    EXPECT_EQ(api.GetWallCopyLink(wall(1, 2)), 123456u);
}

TEST_F(PluginTable, CreatedElementsStayOutOfTheLists)
{
    // Create calls give an element tied to its parent but outside every list, so counts are
    // unchanged and index look-ups answer -1.
    ZotelSector loose = api.CreateSector(active);
    EXPECT_EQ(api.GetSectorCount(active), 2);
    EXPECT_EQ(api.GetSectorLevel(loose), active);
    EXPECT_EQ(api.GetSectorIndex(active, loose), -1);
    ZotelWall looseWall = api.CreateWall(sector(0));
    EXPECT_EQ(api.GetWallSector(looseWall), sector(0));
    EXPECT_EQ(api.GetWallCount(sector(0)), 4);
    EXPECT_EQ(api.GetWallIndex(sector(0), looseWall), -1);
    ZotelVertex looseVertex = api.CreateVertex(sector(0));
    EXPECT_EQ(api.GetVertexLevel(looseVertex), active);
    EXPECT_EQ(api.GetVertexCount(sector(0)), 4);

    // A created object defaults to SAFE with difficulty 1 and is owned by the list without being
    // counted in it.
    ZotelObject object = api.CreateObject(api.GetActiveObjectList());
    EXPECT_EQ(api.GetObjectClass(object), ZOTEL_CLASS_SAFE);
    EXPECT_EQ(api.GetObjectDifficulty(object), 1);
    EXPECT_EQ(api.GetObjectOwner(object), api.GetActiveObjectList());
    EXPECT_EQ(api.GetObjectCount(api.GetActiveObjectList()), 0);

    // Deleting the loose elements invalidates their handles and leaves the level as before.
    api.DeleteSector(loose);
    api.DeleteWall(looseWall);
    api.DeleteVertex(looseVertex);
    api.DeleteObject(object);
    EXPECT_STREQ(api.GetSectorName(loose), "");
    EXPECT_EQ(api.GetWallSector(looseWall), nullptr);
    EXPECT_EQ(api.GetObjectClass(object), 0);
    EXPECT_EQ(level.sectorCount(), 2u);
    EXPECT_EQ(level.sectorAtIndex(0)->wallCount(), 4u);
}

TEST_F(PluginTable, TextureReferencesCopyIntoTheSurface)
{
    // The fixture gave SECBASE's floor FLOOR.BM, which is the level's texture 0.
    ZotelTextureRef floor = api.GetFloorTexture(sector(0));
    ZotelResource texture = api.GetTexture(floor);
    ASSERT_NE(texture, nullptr);

    // A created reference has no texture until one is set.
    ZotelTextureRef made = api.CreateTextureRef();
    EXPECT_EQ(api.GetTexture(made), nullptr);
    api.SetTextureOffsets(made, 1.5f, 2.5f);
    api.SetTextureExtra(made, 3);
    api.SetTexture(made, texture);
    // Setting the mid texture copies the offsets, extra value and texture into the wall's own mid
    // reference.
    api.SetWallMidTexture(wall(1, 0), made);
    const TextureRef& mid = level.sectorAtIndex(1)->wallAt(0)->mid;
    EXPECT_EQ(mid.offsetX, 1.5f);
    EXPECT_EQ(mid.offsetY, 2.5f);
    EXPECT_EQ(mid.extra, 3);
    EXPECT_EQ(mid.texture, level.textureAt(0));
    EXPECT_EQ(api.GetTexture(api.GetWallMidTexture(wall(1, 0))), texture);

    // A placed reference is the surface's own: deleting it does nothing.
    api.DeleteTextureRef(floor);
    EXPECT_EQ(api.GetTexture(floor), texture);
    api.DeleteTextureRef(made);
    // Deleting a created reference invalidates it, so its extra reads 0.
    EXPECT_EQ(api.GetTextureExtra(made), 0);
}

TEST_F(PluginTable, LoadLevelFileReadsALevelAndRefusesAnythingElse)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const std::string good = (folder / ("zotel-plugin-" + std::to_string(::getpid()) + ".LEV")).string();
    const std::string bad = (folder / ("zotel-plugin-" + std::to_string(::getpid()) + ".TXT")).string();
    // The good file holds the fixture level as text, and the bad file holds plain text.
    std::ofstream(good, std::ios::binary) << levText(level);
    std::ofstream(bad, std::ios::binary) << "not a level\r\n";

    ZotelLevel made = api.CreateLevel();
    // A failed load leaves the level empty rather than partly filled.
    EXPECT_EQ(api.LoadLevelFile(made, bad.c_str()), 0);
    EXPECT_EQ(api.GetSectorCount(made), 0);
    EXPECT_EQ(api.LoadLevelFile(made, good.c_str()), 1);
    EXPECT_EQ(api.GetSectorCount(made), 2);
    ZotelSector east = api.GetSectorByName(made, "EAST");
    ASSERT_NE(east, nullptr);
    // The mirror links come back from the file: EAST wall 3 mirrors sector 0 wall 1.
    EXPECT_EQ(api.GetWallMirror(api.GetWall(east, 3)), api.GetWall(api.GetSector(made, 0), 1));
    std::filesystem::remove(good);
    std::filesystem::remove(bad);
}

} // namespace
} // namespace zotel::test
