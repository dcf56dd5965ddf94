#include "selectors/SelectorPictures.h"

#include "gamedata/ImageResource.h"
#include "gamedata/Model3do.h"
#include "gamedata/Palette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace zotel {
namespace {

// Colour 0 is not black, so a picture that shows index 0 transparent cannot
// pass by accident.
Palette testPalette()
{
    std::vector<std::uint8_t> six(Palette::kBytes, 0);
    auto set = [&six](std::size_t index, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        six[index * 3] = r;
        six[index * 3 + 1] = g;
        six[index * 3 + 2] = b;
    };
    set(0, 10, 10, 10);
    set(1, 63, 0, 0);
    set(200, 1, 2, 3);
    return Palette(six);
}

// Every colour channel of a premultiplied pixel is at most its alpha.
bool premultiplied(const SelectorPicture& picture)
{
    for (std::uint32_t p : picture.pixels) {
        std::uint32_t a = p >> 24;
        if (((p >> 16) & 0xFF) > a || ((p >> 8) & 0xFF) > a || (p & 0xFF) > a)
            return false;
    }
    return true;
}

SelectorPicture pictureOf(int width, int height, std::vector<std::uint32_t> pixels)
{
    SelectorPicture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels = std::move(pixels);
    return picture;
}

TEST(CellPicture, IndicesThroughThePalette)
{
    ImageCell cell(3, 2);
    cell.pixels = {0, 1, 200, 200, 0, 1};
    Palette palette = testPalette();

    SelectorPicture blended = cellPicture(cell, palette, true);
    EXPECT_TRUE(blended.blend);
    EXPECT_EQ(blended.width, 3);
    EXPECT_EQ(blended.height, 2);
    EXPECT_EQ(blended.pixels,
              (std::vector<std::uint32_t>{0, 0xFFFC0000u, 0xFF04080Cu, 0xFF04080Cu, 0, 0xFFFC0000u}));

    // Copied pictures show index 0 in its palette colour, as copying does.
    SelectorPicture copied = cellPicture(cell, palette, false);
    EXPECT_FALSE(copied.blend);
    EXPECT_EQ(copied.pixels, (std::vector<std::uint32_t>{0xFF282828u, 0xFFFC0000u, 0xFF04080Cu, 0xFF04080Cu,
                                                         0xFF282828u, 0xFFFC0000u}));
}

TEST(CellPicture, SizesThatGiveNoPictureOrMissingPixels)
{
    Palette palette = testPalette();
    EXPECT_TRUE(cellPicture(ImageCell(), palette, true).empty());
    EXPECT_TRUE(cellPicture(ImageCell(0, 5), palette, true).empty());

    // A cell whose size was set without its pixels: the missing ones are index 0.
    ImageCell shortCell;
    shortCell.width = 2;
    shortCell.height = 2;
    shortCell.pixels = {1};
    SelectorPicture picture = cellPicture(shortCell, palette, true);
    EXPECT_EQ(picture.pixels, (std::vector<std::uint32_t>{0xFFFC0000u, 0, 0, 0}));

    ImageCell huge;
    huge.width = std::numeric_limits<std::int32_t>::max();
    huge.height = std::numeric_limits<std::int32_t>::max();
    EXPECT_TRUE(cellPicture(huge, palette, true).empty());
}

struct ReductionCase {
    std::string name;
    SelectorPicture from;
    int width;
    int height;
    std::vector<std::uint32_t> expected;
};

class Reduction : public testing::TestWithParam<ReductionCase> {};

TEST_P(Reduction, AveragesWhatEachPixelCovers)
{
    const auto& c = GetParam();
    SelectorPicture out = reducePicture(c.from, c.width, c.height);
    EXPECT_EQ(out.width, c.width);
    EXPECT_EQ(out.height, c.height);
    EXPECT_EQ(out.pixels, c.expected);
    EXPECT_TRUE(premultiplied(out));
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, Reduction,
    testing::Values(
        // 127.5 rounds up.
        ReductionCase{"BlackWhiteChecker", pictureOf(2, 2, {0xFFFFFFFFu, 0xFF000000u, 0xFF000000u, 0xFFFFFFFFu}), 1,
                      1, {0xFF808080u}},
        ReductionCase{"AlphaIsAveragedToo", pictureOf(2, 2, {0xFFFFFFFFu, 0, 0, 0xFFFFFFFFu}), 1, 1, {0x80808080u}},
        // Three texels onto two pixels: each pixel covers one and a half.
        ReductionCase{"PartialTexels", pictureOf(3, 1, {0xFF000000u, 0xFF00001Eu, 0xFF00005Au}), 2, 1,
                      {0xFF00000Au, 0xFF000046u}},
        ReductionCase{"EnlargingRepeatsTexels", pictureOf(1, 1, {0xFF123456u}), 2, 2,
                      {0xFF123456u, 0xFF123456u, 0xFF123456u, 0xFF123456u}},
        ReductionCase{"SameSizeIsACopy", pictureOf(2, 1, {0x40102030u, 0xFF00FF00u}), 2, 1,
                      {0x40102030u, 0xFF00FF00u}},
        ReductionCase{"EmptySourceGivesTransparent", SelectorPicture{}, 2, 1, {0, 0}},
        ReductionCase{"PixelsNotMatchingTheSize", pictureOf(4, 4, {0xFFFFFFFFu}), 1, 1, {0}}),
    [](const testing::TestParamInfo<ReductionCase>& param) { return param.param.name; });

TEST(Reduction, TextureOf256RowsToTheLimitOf128)
{
    // Row y has blue y: each output row averages rows 2o and 2o + 1.
    SelectorPicture texture;
    texture.width = 4;
    texture.height = 256;
    texture.blend = true;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 4; ++x)
            texture.pixels.push_back(0xFF000000u | static_cast<std::uint32_t>(y));
    SelectorPicture out = reducePicture(texture, 2, 128);
    ASSERT_EQ(out.pixels.size(), 2u * 128u);
    EXPECT_TRUE(out.blend);
    for (int y = 0; y < 128; ++y)
        EXPECT_EQ(out.pixel(1, y), 0xFF000000u | static_cast<std::uint32_t>(2 * y + 1)) << "row " << y;
}

TEST(Reduction, SizesOutsideTheLimitsGiveNothing)
{
    SelectorPicture one = pictureOf(1, 1, {0xFFFFFFFFu});
    for (auto [w, h] : {std::pair{0, 1}, {1, 0}, {-3, 4}, {kMaxPictureSide + 1, 1},
                        {std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}}) {
        SelectorPicture out = reducePicture(one, w, h);
        EXPECT_TRUE(out.empty()) << w << " x " << h;
        EXPECT_EQ(out.width * out.height, 0);
    }
}

constexpr std::uint32_t kBlue = 0xFF0000FFu;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

Model3do modelWith(std::vector<std::array<float, 3>> vertices, std::vector<std::array<std::int32_t, 4>> triangles,
                   std::vector<std::array<std::int32_t, 4>> quads = {})
{
    Model3do model;
    Model3doObject object;
    object.vertices = std::move(vertices);
    for (const auto& t : triangles) {
        Model3doPolygon polygon;
        polygon.vertices = t;
        object.triangles.push_back(polygon);
    }
    for (const auto& q : quads) {
        Model3doPolygon polygon;
        polygon.vertices = q;
        object.quads.push_back(polygon);
    }
    model.objects.push_back(std::move(object));
    return model;
}

TEST(ModelPicture, TriangleFacingTheViewer)
{
    // Base along y = -1, apex at y = +1. Up is -y, so the base is at the top.
    Model3do model = modelWith({{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}}, {{0, 1, 2, kNoVertex}});
    SelectorPicture picture = modelPicture(model);
    ASSERT_EQ(picture.width, 160);
    ASSERT_EQ(picture.height, 160);
    EXPECT_FALSE(picture.blend);
    EXPECT_EQ(picture.pixel(80, 80), kWhite);
    EXPECT_EQ(picture.pixel(0, 0), kBlue);
    EXPECT_EQ(picture.pixel(159, 159), kBlue);
    // Near the wide end at the top, and beside the narrow end at the bottom.
    EXPECT_EQ(picture.pixel(30, 25), kWhite);
    EXPECT_EQ(picture.pixel(30, 130), kBlue);
    // The base lies at 80 -+ 80 * tan(65 degrees) / d along each axis.
    double edge = 80.0 / std::tan(25.0 * 3.14159265358979 / 180.0) / std::sqrt(8.0);
    EXPECT_EQ(picture.pixel(80, static_cast<int>(80.0 - edge) + 1), kWhite);
    EXPECT_EQ(picture.pixel(80, static_cast<int>(80.0 - edge) - 2), kBlue);
}

TEST(ModelPicture, QuadIsItsTwoTriangles)
{
    // Corners 1, 2, 4 and 2, 3, 4 cover the whole square; any other split of
    // this corner order would leave a triangle of it blue.
    Model3do model = modelWith({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}, {}, {{0, 1, 2, 3}});
    SelectorPicture picture = modelPicture(model, 160);
    for (auto [x, y] : {std::pair{40, 40}, {120, 40}, {120, 120}, {40, 120}, {80, 80}})
        EXPECT_EQ(picture.pixel(x, y), kWhite) << x << ", " << y;
    EXPECT_EQ(picture.pixel(2, 80), kBlue);
}

TEST(ModelPicture, DegenerateModelsGiveTheBlueSquare)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    std::vector<std::pair<std::string, Model3do>> cases{
        {"empty", Model3do{}},
        {"onePoint", modelWith({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {{0, 1, 2, kNoVertex}})},
        {"nanBounds", modelWith({{nan, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2, kNoVertex}})},
        {"infiniteBounds", modelWith({{-inf, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2, kNoVertex}})},
        {"missingCorners", modelWith({{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}}, {{0, 1, kNoVertex, kNoVertex}, {0, 1, 7, 0}},
                                     {{0, 1, 2, kNoVertex}})},
        {"edgeOn", modelWith({{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}}, {{0, 1, 2, kNoVertex}})},
    };
    for (const auto& [name, model] : cases) {
        SelectorPicture picture = modelPicture(model, 32);
        ASSERT_EQ(picture.pixels.size(), 32u * 32u) << name;
        for (std::uint32_t p : picture.pixels)
            ASSERT_EQ(p, kBlue) << name;
    }
}

TEST(ModelPicture, CornersBehindTheEyeAreClippedAway)
{
    // Bounds 2 x 2 x 4: the eye sits at z = 4.9, so the corner at z = 5 lies
    // behind it. The triangle crosses the view axis at (0, 0, 3), in front.
    Model3do crossing = modelWith({{-1, -1, 1}, {1, -1, 1}, {0, 1, 5}}, {{0, 1, 2, kNoVertex}});
    SelectorPicture picture = modelPicture(crossing, 40);
    EXPECT_EQ(picture.pixel(20, 20), kWhite);
    // What is in front of the eye here lies above the square: a corner
    // projected through the eye would paint it instead.
    Model3do above = modelWith({{-1, -1, 3}, {1, -1, 3}, {0, 1, 5}}, {{0, 1, 2, kNoVertex}});
    SelectorPicture none = modelPicture(above, 40);
    EXPECT_EQ(std::count(none.pixels.begin(), none.pixels.end(), kBlue), 40 * 40);
}

TEST(ModelPicture, HugeAndFarModelsStayInTheSquare)
{
    std::vector<Model3do> models{
        // Beyond the far plane in part.
        modelWith({{-1, -1, 0}, {1, 1, 0}, {0, 0, -1000}}, {{0, 1, 2, kNoVertex}}),
        // Coordinates near the float limit.
        modelWith({{-3e38f, -3e38f, 0}, {3e38f, -3e38f, 0}, {0, 3e38f, 1e38f}}, {{0, 1, 2, kNoVertex}}),
    };
    for (const auto& model : models) {
        SelectorPicture picture = modelPicture(model, 40);
        ASSERT_EQ(picture.pixels.size(), 40u * 40u);
        for (std::uint32_t p : picture.pixels)
            ASSERT_TRUE(p == kBlue || p == kWhite);
    }
}

TEST(ModelPicture, SizesOutsideTheLimitsGiveNothing)
{
    Model3do model = modelWith({{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}}, {{0, 1, 2, kNoVertex}});
    for (int size : {0, -1, kMaxPictureSide + 1, std::numeric_limits<int>::min()})
        EXPECT_TRUE(modelPicture(model, size).empty()) << size;
    EXPECT_EQ(modelPicture(model, 1).pixels.size(), 1u);
}

TEST(LoudspeakerPicture, BlendedShapeOnTransparency)
{
    SelectorPicture picture = loudspeakerPicture();
    ASSERT_EQ(picture.width, 64);
    ASSERT_EQ(picture.height, 64);
    ASSERT_EQ(picture.pixels.size(), 64u * 64u);
    EXPECT_TRUE(picture.blend);
    EXPECT_TRUE(premultiplied(picture));
    EXPECT_EQ(picture.pixel(0, 0), 0u);
    EXPECT_EQ(picture.pixel(63, 0), 0u);
    EXPECT_EQ(picture.pixel(16, 32) >> 24, 0xFFu);
    EXPECT_EQ(picture.pixel(30, 32) >> 24, 0xFFu);
}

} // namespace
} // namespace zotel
