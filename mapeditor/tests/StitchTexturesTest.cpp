// Texture stitching forward and backward along the chains of the selected
// walls, the wrapping of offsets into one repeat of a texture, and the
// texture sizes it works from.

#include "mapeditor/GeometryOps.h"
#include "mapeditor/TextureWrap.h"

#include "gamedata/BmTexture.h"
#include "gamedata/ResourceList.h"
#include "mapeditor/tests/TestLevels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace zotel {
namespace {

using namespace testlevels;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One sector whose outline runs (0, 0) -> (5, 0) -> (5, 7) -> (2, 7) and
// back: walls 0, 1, 2 are 5, 7 and 3 long. Every part of every wall carries
// WALL.BM (64 x 64 texels: 8 x 8 units). The selected walls are given.
struct RunFixture {
    Level level;
    FixedTextureSizes sizes;
    Sector* sector = nullptr;

    explicit RunFixture(std::initializer_list<int> selected)
    {
        sizes.set("WALL.BM", 64, 64);
        sector = level.newSector();
        const float points[4][2] = {{0, 0}, {5, 0}, {5, 7}, {2, 7}};
        Vertex* v[4];
        for (int i = 0; i < 4; ++i)
            v[i] = level.addVertex(*sector, points[i][0], points[i][1]);
        ResourceEntry* wallTexture = level.ensureTexture("WALL.BM");
        for (int i = 0; i < 4; ++i) {
            Wall* wall = level.addWall(*sector, v[i], v[(i + 1) % 4]);
            wall->top.texture = wall->mid.texture = wall->bottom.texture = wallTexture;
        }
        for (int index : selected)
            wall(index).selected = true;
    }

    Wall& wall(int index) { return *sector->wallAt(index); }
};

struct Offsets {
    double x;
    double y;
};

TEST(StitchTexturesTest, OffsetsAlongARun)
{
    const struct {
        const char* name;
        bool forward;
        std::initializer_list<int> selected;
        std::function<void(RunFixture&)> prepare;
        std::vector<Offsets> expectedMid; // walls 0, 1, 2
        const char* status;
    } cases[] = {
        {"ForwardContinuesAndWraps", true, {0, 1, 2},
         [](RunFixture& f) { f.wall(0).mid.offsetX = 1; },
         {{1, 0}, {6, 0}, {5, 0}}, "Stitched 2 walls."},
        {"BackwardFromTheLastWall", false, {0, 1},
         [](RunFixture& f) { f.wall(1).mid.offsetX = 1; },
         {{-6, 0}, {1, 0}, {0, 0}}, "Stitched 1 wall."},
        {"BackwardWrapsBelowMinusTheWidth", false, {0, 1, 2},
         [](RunFixture& f) { f.wall(2).mid.offsetX = 1; },
         {{-1, 0}, {-2, 0}, {1, 0}}, "Stitched 2 walls."},
        {"VerticalOffsetIsCarriedAndWrapped", true, {0, 1, 2},
         [](RunFixture& f) { f.wall(0).mid.offsetY = 11; },
         {{0, 11}, {5, 3}, {4, 3}}, "Stitched 2 walls."},
        {"AnUnknownSizeStopsTheChain", true, {0, 1, 2},
         [](RunFixture& f) { f.wall(1).mid.texture = f.level.ensureTexture("NOWHERE.BM"); },
         {{0, 0}, {0, 0}, {0, 0}}, ""},
        {"WallsBeforeTheUnknownKeepTheirNewOffsets", true, {0, 1, 2},
         [](RunFixture& f) {
             f.wall(0).mid.offsetX = 1;
             f.wall(2).mid.texture = nullptr;
         },
         {{1, 0}, {6, 0}, {0, 0}}, "Stitched 1 wall."},
        {"AFirstWallOfUnknownSizeLeavesTheChainAlone", true, {0, 1, 2},
         [](RunFixture& f) {
             f.wall(0).mid.texture = f.level.ensureTexture("ZERO.BM");
             f.sizes.set("ZERO.BM", 0, 64);
             f.wall(1).mid.offsetX = 3;
         },
         {{0, 0}, {3, 0}, {0, 0}}, ""},
        // Without its closing wall the outline is open: the first wall has
        // no previous wall and the last no next one.
        {"AnOpenOutline", true, {0, 1, 2},
         [](RunFixture& f) {
             f.level.removeWall(&f.wall(3));
             f.wall(0).mid.offsetX = 1;
         },
         {{1, 0}, {6, 0}, {5, 0}}, "Stitched 2 walls."},
        {"ALoneWallIsNoChain", true, {1}, [](RunFixture& f) { f.wall(1).mid.offsetX = 3; },
         {{0, 0}, {3, 0}, {0, 0}}, ""},
        {"WallsWithoutSelectionStayOut", true, {0, 2},
         [](RunFixture& f) { f.wall(0).mid.offsetX = 1; },
         {{1, 0}, {0, 0}, {0, 0}}, ""},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunFixture f(c.selected);
        c.prepare(f);
        const EditOutcome outcome =
            c.forward ? stitchForward(f.level, kMidPart, f.sizes) : stitchBackward(f.level, kMidPart, f.sizes);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(f.wall(i).mid.offsetX, static_cast<float>(c.expectedMid[static_cast<std::size_t>(i)].x))
                << "wall " << i;
            EXPECT_FLOAT_EQ(f.wall(i).mid.offsetY, static_cast<float>(c.expectedMid[static_cast<std::size_t>(i)].y))
                << "wall " << i;
        }
        EXPECT_EQ(outcome.status, c.status);
        // Top and bottom were not asked for.
        EXPECT_EQ(f.wall(1).top.offsetX, 0.0f);
        EXPECT_EQ(f.wall(1).bottom.offsetX, 0.0f);
    }
}

TEST(StitchTexturesTest, AFloorStepShiftsTheVerticalOffsetAcrossAnAdjoin)
{
    // The top walls of two adjoined squares of 16, west (floor 0) to east
    // (floor 4). A texture 8 units high: -6 - 4 = -10 wraps to -2; 0 + 16
    // wraps to 8, the top of (0, 8].
    Level level;
    FixedTextureSizes sizes;
    sizes.set("WALL.BM", 64, 64);
    Sector& west = square(level, 0, 0);
    Sector& east = square(level, 16, 0);
    adjoinSideBySide(level, west, east);
    east.floorAltitude = 4;
    ResourceEntry* texture = level.ensureTexture("WALL.BM");
    for (Sector* s : {&west, &east}) {
        s->wallAt(kTop)->mid.texture = texture;
        s->wallAt(kTop)->selected = true;
    }
    west.wallAt(kTop)->mid.offsetY = -6;

    const EditOutcome outcome = stitchForward(level, kMidPart, sizes);
    EXPECT_TRUE(outcome.changed);
    EXPECT_EQ(outcome.panels, kWallPanel);
    EXPECT_FLOAT_EQ(east.wallAt(kTop)->mid.offsetX, 8.0f);
    EXPECT_FLOAT_EQ(east.wallAt(kTop)->mid.offsetY, -2.0f);

    // Backward from the east wall the step is taken the other way.
    east.wallAt(kTop)->mid.offsetY = 1;
    stitchBackward(level, kMidPart, sizes);
    EXPECT_FLOAT_EQ(west.wallAt(kTop)->mid.offsetY, 5.0f);
    EXPECT_FLOAT_EQ(west.wallAt(kTop)->mid.offsetX, -8.0f);
}

TEST(StitchTexturesTest, DamagedNumbersEndQuickly)
{
    // Offsets, sizes and lengths a damaged file may hold: every stitch ends,
    // and no wall takes a value that is not finite. The run is walls 0, 1,
    // 2; the anchor (wall 0 forward, wall 2 backward) gets the offsets and
    // wall 1 either takes new ones or is left alone.
    const struct {
        const char* name;
        double anchorX;
        double anchorY;
        int widthTexels;
        float cornerX; // wall 0 ends, and wall 1 starts, at (cornerX, 0)
        bool forwardSets;
        bool backwardSets;
    } cases[] = {
        {"ZeroOffsets", 0, 0, 64, 5, true, true},
        {"HugeOffset", 1e30, 0, 64, 5, true, true},
        {"HugeNegativeOffsets", -1e30, -1e30, 64, 5, true, true},
        {"InfiniteOffset", kInf, 0, 64, 5, false, false},
        {"NaNOffset", kNaN, 0, 64, 5, false, false},
        {"InfiniteVerticalOffset", 0, -kInf, 64, 5, false, false},
        {"ZeroWidth", 1, 0, 0, 5, false, false},
        {"HugeWalls", 0, 0, 64, 1e30f, true, true},
        // Backward, wall 1 still takes the offset before its infinite
        // length; the walk ends after it.
        {"InfiniteWalls", 0, 0, 64, std::numeric_limits<float>::infinity(), false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool forward : {true, false}) {
            SCOPED_TRACE(forward ? "forward" : "backward");
            RunFixture f({0, 1, 2});
            f.sizes.set("WALL.BM", c.widthTexels, 64);
            f.sector->vertexAt(1)->x = c.cornerX;
            Wall& anchor = f.wall(forward ? 0 : 2);
            anchor.mid.offsetX = static_cast<float>(c.anchorX);
            anchor.mid.offsetY = static_cast<float>(c.anchorY);
            if (forward)
                stitchForward(f.level, kMidPart, f.sizes);
            else
                stitchBackward(f.level, kMidPart, f.sizes);
            for (int i = 0; i < 3; ++i) {
                if (&f.wall(i) == &anchor)
                    continue;
                EXPECT_TRUE(std::isfinite(f.wall(i).mid.offsetX)) << "wall " << i;
                EXPECT_TRUE(std::isfinite(f.wall(i).mid.offsetY)) << "wall " << i;
                EXPECT_GE(f.wall(i).mid.offsetY, -8.0f) << "wall " << i;
                EXPECT_LE(f.wall(i).mid.offsetY, 8.0f) << "wall " << i;
            }
            EXPECT_EQ(f.wall(1).mid.offsetX != 0.0f, forward ? c.forwardSets : c.backwardSets);
        }
    }

    // A forward offset far beyond the width lands in (0, 8].
    RunFixture f({0, 1});
    f.wall(0).mid.offsetX = 1e30f;
    stitchForward(f.level, kMidPart, f.sizes);
    EXPECT_GT(f.wall(1).mid.offsetX, 0.0f);
    EXPECT_LE(f.wall(1).mid.offsetX, 8.0f);
}

TEST(StitchTexturesTest, EachPartAsAsked)
{
    const struct {
        unsigned parts;
        bool top, mid, bottom;
    } cases[] = {
        {kMidPart, false, true, false},
        {kBottomPart, false, false, true},
        {kTopPart, true, false, false},
        {kTopPart | kMidPart | kBottomPart, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parts);
        RunFixture f({0, 1});
        for (TextureRef* ref : {&f.wall(0).top, &f.wall(0).mid, &f.wall(0).bottom})
            ref->offsetX = 1;
        const EditOutcome outcome = stitchForward(f.level, c.parts, f.sizes);
        EXPECT_EQ(f.wall(1).top.offsetX, c.top ? 6.0f : 0.0f);
        EXPECT_EQ(f.wall(1).mid.offsetX, c.mid ? 6.0f : 0.0f);
        EXPECT_EQ(f.wall(1).bottom.offsetX, c.bottom ? 6.0f : 0.0f);
        // A wall stitched in several parts is one wall.
        EXPECT_EQ(outcome.status, "Stitched 1 wall.");
    }
}

TEST(StitchTexturesTest, NothingSelectedChangesAndSaysNothing)
{
    RunFixture f({});
    f.wall(0).mid.offsetX = 1;
    const EditOutcome outcome = stitchForward(f.level, kMidPart, f.sizes);
    EXPECT_FALSE(outcome.changed);
    EXPECT_TRUE(outcome.status.empty());
}

TEST(TextureWrapTest, EveryLoopEndsInItsRange)
{
    const struct {
        double value;
        double size;
        double atMost;  // while e > w: e -= w
        double atLeast; // while e < -w: e += w
        double within;  // both, into [-w, w]
    } cases[] = {
        {13, 8, 5, 13, 5},
        {16, 8, 8, 16, 8},
        {8, 8, 8, 8, 8},
        {-9, 8, -9, -1, -1},
        {-16, 8, -16, -8, -8},
        {-3, 8, -3, -3, -3},
        {0, 8, 0, 0, 0},
        {1e30, 8, std::fmod(1e30, 8) > 0 ? std::fmod(1e30, 8) : 8, 1e30, std::fmod(1e30, 8) > 0 ? std::fmod(1e30, 8) : 8},
        {-1e30, 8, -1e30, std::fmod(-1e30, 8) < 0 ? std::fmod(-1e30, 8) : -8, std::fmod(-1e30, 8) < 0 ? std::fmod(-1e30, 8) : -8},
        {13, 0, 13, 13, 13},
        {13, -8, 13, 13, 13},
        {13, kInf, 13, 13, 13},
        {kInf, 8, kInf, kInf, kInf},
        {-kInf, 8, -kInf, -kInf, -kInf},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " in " << c.size);
        EXPECT_EQ(wrapAtMost(c.value, c.size), c.atMost);
        EXPECT_EQ(wrapAtLeast(c.value, c.size), c.atLeast);
        EXPECT_EQ(wrapWithin(c.value, c.size), c.within);
    }
    EXPECT_TRUE(std::isnan(wrapAtMost(kNaN, 8)));
    EXPECT_TRUE(std::isnan(wrapWithin(kNaN, 8)));
}

TEST(TextureSizesTest, ProjectFirstThenGameAndNoStandIn)
{
    auto bm = [](int width, int height) {
        auto image = std::make_unique<BmTexture>();
        image->cells.emplace_back(width, height);
        return image;
    };
    ResourceList project(AssetKind::Texture);
    ResourceList game(AssetKind::Texture);
    project.add("WALL.BM", bm(32, 16));
    game.add("WALL.BM", bm(64, 64));
    game.add("STONE.BM", bm(128, 64));
    game.add("DEFAULT.BM", bm(64, 64));
    game.add("EMPTY.BM", std::make_unique<BmTexture>());
    const CatalogueTextureSizes sizes(&project, &game);

    ASSERT_TRUE(sizes.sizeOf("wall.bm"));
    EXPECT_EQ(sizes.sizeOf("wall.bm")->width, 4.0);
    EXPECT_EQ(sizes.sizeOf("wall.bm")->height, 2.0);
    ASSERT_TRUE(sizes.sizeOf("STONE.BM"));
    EXPECT_EQ(sizes.sizeOf("STONE.BM")->width, 16.0);
    EXPECT_EQ(sizes.sizeOf("STONE.BM")->height, 8.0);
    // Not found means no size: no DEFAULT.BM stands in.
    EXPECT_FALSE(sizes.sizeOf("NOWHERE.BM"));
    EXPECT_FALSE(sizes.sizeOf("EMPTY.BM"));
    EXPECT_FALSE(CatalogueTextureSizes(nullptr, nullptr).sizeOf("WALL.BM"));
}

} // namespace
} // namespace zotel
