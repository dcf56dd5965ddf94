// The player start of a test run from the camera or from a point, and the
// packed O file that carries it while the project's stays as it was.

#include "shell/document/PlayerStart.h"

#include "DocumentTestSupport.h"
#include "levellib/LevFormat.h"
#include "levellib/Level.h"
#include "shell/document/GobAndTest.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zotel {
namespace {

using test::TempDir;
using test::writeText;

// A square from (0, 0) to (16, 16) on layer 0 with floor 2 and ceiling -14,
// and above it, on layer 1, a room over the same ground with floor -20 and
// ceiling -36 (stored altitudes, Y down).
void addTwoStoreys(Level& level)
{
    for (int storey = 0; storey < 2; ++storey) {
        Sector& s = *level.addSector();
        s.layer = storey;
        s.floorAltitude = storey == 0 ? 2.0f : -20.0f;
        s.ceilingAltitude = storey == 0 ? -14.0f : -36.0f;
        Vertex* a = level.addVertex(s, 0, 0);
        Vertex* b = level.addVertex(s, 16, 0);
        Vertex* c = level.addVertex(s, 16, 16);
        Vertex* d = level.addVertex(s, 0, 16);
        level.addWall(s, b, a);
        level.addWall(s, c, b);
        level.addWall(s, d, c);
        level.addWall(s, a, d);
    }
}

TEST(PlayerStartTest, FromTheCamera)
{
    Level level;
    addTwoStoreys(level);
    // The upper storey is on another layer than the one shown: it counts.
    level.layerDisplayMode = 3;
    const struct {
        const char* name;
        EditorCamera camera;
        std::optional<float> y; // none: refused
    } cases[] = {
        {"OnTheFloorOfTheRoomBelow", {4, -4, 12, 0, 90, 1}, 2.0f},
        {"OnTheFloorOfTheRoomAbove", {4, -25, 12, 0, 90, 1}, -20.0f},
        {"BetweenTheStoreysAtTheCamerasHeight", {4, -17, 12, 0, 90, 1}, -17.0f},
        {"OutsideEverySector", {40, -4, 12, 0, 90, 1}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<PlayerStart> start = playerStartAtCamera(level, c.camera);
        ASSERT_EQ(start.has_value(), c.y.has_value());
        if (!start)
            continue;
        EXPECT_EQ(start->x, 4.0f);
        EXPECT_EQ(start->z, 12.0f);
        EXPECT_EQ(start->y, *c.y);
        EXPECT_EQ(start->yaw, 90.0f);
    }
}

TEST(PlayerStartTest, StartOptionText)
{
    const struct {
        const char* text;
        bool ok;
        float x, z;
        std::optional<float> yaw;
    } cases[] = {
        {"12.5,-4", true, 12.5f, -4.0f, std::nullopt},
        {"1,2,270", true, 1.0f, 2.0f, 270.0f},
        {"1e2,0,-90.5", true, 100.0f, 0.0f, -90.5f},
        {"1", false, 0, 0, std::nullopt},
        {"1,2,3,4", false, 0, 0, std::nullopt},
        {"1,,2", false, 0, 0, std::nullopt},
        {"1, 2", false, 0, 0, std::nullopt},
        {"x,2", false, 0, 0, std::nullopt},
        {"inf,2", false, 0, 0, std::nullopt},
        {"nan,2", false, 0, 0, std::nullopt},
        {"1e99,2", false, 0, 0, std::nullopt},
        {"", false, 0, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<PlayerStart> start = parseStartOption(c.text);
        ASSERT_EQ(start.has_value(), c.ok);
        if (!start)
            continue;
        EXPECT_EQ(start->x, c.x);
        EXPECT_EQ(start->z, c.z);
        EXPECT_EQ(start->yaw, c.yaw);
    }
}

// The project's O file as a user's editor might have left it: lower-case
// keywords, tabs, LF line ends, a comment.
constexpr const char* kObjects = "o 1.0\n"
                                 "# the player and a sound\n"
                                 "levelname MYLEVEL\n"
                                 "pods 0\nsprs 0\nfmes 0\nsounds 1\n\tsound: WIND.VOC\n"
                                 "objects 2\n"
                                 "class: sound data: 0 x: 1.00 y: 0.00 z: 1.00 pch: 0.00 yaw: 0.00 rol: 0.00 diff: 1\n"
                                 "class: spirit data: 0 x: 8.00 y: 0.00 z: 8.00 pch: 0.00 yaw: 45.00 rol: 0.00 diff: 1\n"
                                 "\tseq\n\t\ttype: player\n\tseqend\n";

// The text with every run of blanks and tabs made one blank, so that a test
// can look for a line whatever the writer's column layout.
std::string squeezed(const std::string& text)
{
    std::string out;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\t';
        if (blank && !out.empty() && out.back() == ' ')
            continue;
        out += blank ? ' ' : c;
    }
    return out;
}

class PackedStartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Level level;
        addTwoStoreys(level);
        ASSERT_TRUE(writeLevFile(level, project.path("MYLEVEL.LEV")));
        writeText(project.path("MYLEVEL.O"), kObjects);
    }

    bool pack(const PlayerStart& start, std::string& error)
    {
        TestArchiveNotes notes;
        return writeTestArchive(project.folder(), "MYLEVEL", out.path("LEVEL.GOB"), notes, error, &start);
    }

    TempDir project;
    TempDir out;
};

TEST_F(PackedStartTest, OnlyThePackedObjectFileStartsThePlayerThere)
{
    Level level;
    ASSERT_TRUE(readLevFile(level, project.path("MYLEVEL.LEV")));
    const std::optional<PlayerStart> start = playerStartAt(level, 12.5f, 4.0f, 270.0f);
    ASSERT_TRUE(start);
    EXPECT_EQ(start->y, 2.0f) << "the first sector there, whatever its layer";
    std::string error;
    ASSERT_TRUE(pack(*start, error)) << error;

    const std::string packed = squeezed(test::gobEntryText(out.path("LEVEL.GOB"), "MYLEVEL.O"));
    EXPECT_NE(packed.find("CLASS: SPIRIT DATA: 0 X: 12.50 Y: 2.00 Z: 4.00 PCH: 0.00 YAW: 270.00"), std::string::npos)
        << packed;
    EXPECT_NE(packed.find("CLASS: SOUND DATA: 0 X: 1.00 Y: 0.00 Z: 1.00"), std::string::npos) << packed;
    EXPECT_EQ(test::fileText(project.path("MYLEVEL.O")), kObjects);

    // Without a yaw the player keeps its own.
    ASSERT_TRUE(pack(*playerStartAt(level, 4.0f, 4.0f, std::nullopt), error)) << error;
    EXPECT_NE(squeezed(test::gobEntryText(out.path("LEVEL.GOB"), "MYLEVEL.O"))
                  .find("CLASS: SPIRIT DATA: 0 X: 4.00 Y: 2.00 Z: 4.00 PCH: 0.00 YAW: 45.00"),
              std::string::npos);
    EXPECT_FALSE(playerStartAt(level, 40.0f, 4.0f, std::nullopt));
}

TEST_F(PackedStartTest, ALevelWithoutAPlayerStartIsRefused)
{
    for (const char* objects : {"O 1.0\nOBJECTS 0\n", ""}) {
        SCOPED_TRACE(objects);
        if (*objects != '\0')
            writeText(project.path("MYLEVEL.O"), objects);
        else
            std::filesystem::remove(project.path("MYLEVEL.O"));
        std::string error;
        EXPECT_FALSE(pack(PlayerStart{4, 2, 4, std::nullopt}, error));
        EXPECT_EQ(error, "The level's O file has no player start (SPIRIT object) to move.");
        EXPECT_FALSE(std::filesystem::exists(out.path("LEVEL.GOB")));
    }
}

} // namespace
} // namespace zotel
