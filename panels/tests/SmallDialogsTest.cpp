/*
 * Tests the logic of the new-sector and global-properties dialogs without any window.
 * newSectorFromTexts checks the radius, side-count and rotation texts. newSectorCorners turns a
 * shape into a closed polygon, and drawNewSectorPreview draws it on a RecordingDevice.
 * globalPropertiesProblem and storeGlobalProperties check the title, music name and parallax and
 * store them on a LevelDocument.
 */
#include "panels/GlobalPropertiesInput.h"
#include "panels/NewSectorShape.h"

#include "render/RecordingDevice.h"
#include "shell/document/LevelDocument.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zotel {
namespace {

TEST(NewSectorShape, OkMakesASectorOnlyWithinTheLimits)
{
    struct Case {
        std::string_view radius;
        std::string_view sides;
        bool made;
    };
    // The radius must be above 0 and below 4096, so 4095.9 passes and 4096 and -1 fail. Sides must
    // be 3 to 256, and an empty sides text makes no sector.
    const Case cases[] = {{"8.0", "4", true},   {"0.5", "3", true},  {"8", "2", false},   {"0", "4", false},
                          {"4096", "4", false}, {"4095.9", "256", true}, {"8", "257", false}, {"-1", "4", false},
                          {"8", "", false}};
    for (const Case& c : cases)
        EXPECT_EQ(newSectorFromTexts(c.radius, c.sides, "45").has_value(), c.made) << c.radius << " " << c.sides;
}

TEST(NewSectorShape, CornersStartAtTheRotation)
{
    // Radius 2 around (10, 20) at rotation 0 puts the first corner at (12, 20). The outline
    // repeats that corner as a fifth point to close it.
    const std::vector<MapPoint> square = newSectorCorners(10.0f, 20.0f, NewSectorShape{2.0, 4, 0.0});
    ASSERT_EQ(square.size(), 5u);
    EXPECT_NEAR(square[0].x, 12.0f, 1e-5);
    EXPECT_NEAR(square[0].z, 20.0f, 1e-5);
    EXPECT_EQ(square[4].x, square[0].x);
    // At 45 degrees the first corner is (2·cos 45°, 2·sin 45°), which is (√2, √2).
    const std::vector<MapPoint> diagonal = newSectorCorners(0.0f, 0.0f, NewSectorShape{2.0, 4, 45.0});
    EXPECT_NEAR(diagonal[0].x, std::sqrt(2.0f), 1e-5);
    EXPECT_NEAR(diagonal[0].z, std::sqrt(2.0f), 1e-5);
    // Sides outside 3 ... 256 have no preview (and divide nothing by zero).
    EXPECT_TRUE(newSectorCorners(0.0f, 0.0f, NewSectorShape{2.0, 0, 0.0}).empty());
    EXPECT_TRUE(newSectorCorners(0.0f, 0.0f, NewSectorShape{2.0, 1000, 0.0}).empty());
}

TEST(NewSectorShape, PreviewIsAFanAndAClosedOutline)
{
    RecordingDevice device;
    ViewTransform view;
    // Six sides give a fan of 6 vertices, drawn as 4 triangles with alpha blending, then an
    // outline of 7 vertices that returns to its start.
    drawNewSectorPreview(device, view, 0.0f, 0.0f, NewSectorShape{8.0, 6, 0.0});
    ASSERT_EQ(device.draws().size(), 2u);
    EXPECT_EQ(device.draws()[0].primitive, Primitive::TriangleFan);
    EXPECT_EQ(device.draws()[0].vertices.size(), 6u); // 4 triangles
    EXPECT_EQ(device.draws()[0].vertices[0].colour, 0x7F1F1FFFu);
    EXPECT_EQ(device.draws()[0].state.blend, BlendMode::AlphaBlend);
    EXPECT_EQ(device.draws()[1].primitive, Primitive::LineStrip);
    EXPECT_EQ(device.draws()[1].vertices.size(), 7u);
    EXPECT_EQ(device.draws()[1].vertices[0].colour, 0xFF0000FFu);

    RecordingDevice none;
    // Two sides is below the minimum, so the preview draws nothing.
    drawNewSectorPreview(none, view, 0.0f, 0.0f, NewSectorShape{8.0, 2, 0.0});
    EXPECT_TRUE(none.draws().empty());
}

TEST(GlobalProperties, RefusesATitleOrParallaxTheLevelCannotHold)
{
    struct Case {
        GlobalPropertiesInput input;
        std::optional<std::string_view> problem;
    };
    // A title with a comma, or one that is only spaces, is refused. Parallax must parse as a
    // finite float, so "inf", "1e39" (past float range) and "12,5" are refused.
    const Case cases[] = {
        {{"Secret Base", "STALK.GMD", "1024", "768.5"}, std::nullopt},
        {{"Secret, Base", "X", "1", "1"}, kBadLevelTitle},
        {{"   ", "X", "1", "1"}, kBadLevelTitle},
        {{"Base", "X", "abc", "1"}, kBadNumber},
        {{"Base", "X", "1", "inf"}, kBadNumber},
        {{"Base", "X", "1e39", "1"}, kBadNumber},
        {{"Base", "X", "1", "12,5"}, kBadNumber},
    };
    for (const Case& c : cases)
        EXPECT_EQ(globalPropertiesProblem(c.input), c.problem) << c.input.title << " " << c.input.parallaxX;
}

TEST(GlobalProperties, StoresTitleMusicAndParallax)
{
    std::unique_ptr<LevelDocument> document = LevelDocument::newLevel("");
    // The music name is the last path part after '/' or '\', uppercased.
    EXPECT_EQ(musicNameOf("/music/stalk.gmd"), "STALK.GMD");
    EXPECT_EQ(musicNameOf("C:\\dark\\stalk.gmd"), "STALK.GMD");
    // A music name over 12 characters is stored cut to 12, and the parallax text is trimmed. The
    // call returns true because something changed.
    EXPECT_TRUE(storeGlobalProperties(*document, {"Secret Base", "ABCDEFGHI.GMD", "2048", " -1.5 "}));
    EXPECT_EQ(document->levelTitle(), "Secret Base");
    EXPECT_EQ(document->level().music(), "ABCDEFGHI.GM");
    EXPECT_EQ(document->level().parallaxX, 2048.0f);
    EXPECT_EQ(document->level().parallaxY, -1.5f);
    // Re-entering the stored values, with 2048.00 equal to 2048, changes nothing and returns
    // false. A bad title also returns false and keeps the old title.
    EXPECT_FALSE(storeGlobalProperties(*document, {"Secret Base", "ABCDEFGHI.GM", "2048.00", "-1.5"}));
    EXPECT_FALSE(storeGlobalProperties(*document, {"Bad, title", "X", "1", "1"}));
    EXPECT_EQ(document->levelTitle(), "Secret Base");
}

} // namespace
} // namespace zotel
