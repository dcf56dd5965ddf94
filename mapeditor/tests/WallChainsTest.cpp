// Wall chains and a sector's wall loops.

#include "mapeditor/GeometryOps.h"

#include "mapeditor/tests/TestLevels.h"

#include <gtest/gtest.h>

#include <functional>

namespace zotel {
namespace {

using namespace testlevels;

// Chains as "S0w1 S0w0 / S1w2": sector and wall numbers, chains apart.
std::string chainsText(const Level& level, const std::vector<std::vector<Wall*>>& chains)
{
    // Each wall prints as " S<sector>w<wall>", with " /" between chains; the leading space of the
    // first wall stays in the result, as the expected strings show.
    std::string out;
    for (const auto& chain : chains) {
        // out is empty only before the first chain, so the separator goes only between chains.
        if (!out.empty())
            out += " /";
        for (const Wall* wall : chain) {
            out += " S" + std::to_string(level.sectorIndex(wall->sector())) + "w"
                + std::to_string(Level::wallIndex(*wall->sector(), wall));
        }
    }
    return out;
}

TEST(WallChainsTest, GroupsWallsIntoChains)
{
    const struct {
        const char* name;
        std::function<std::vector<Wall*>(Level&)> walls; // builds the level, gives the input
        const char* expected;
    } cases[] = {
        {"ScrambledSquareComesOutInOutlineOrder",
         [](Level& level) {
             Sector& s = square(level, 0, 0);
             // The four walls of one square in scrambled order; the expected text lists the same
             // four as one chain in outline order.
             return std::vector<Wall*>{s.wallAt(kTop), s.wallAt(kBottom), s.wallAt(kLeft), s.wallAt(kRight)};
         },
         " S0w1 S0w0 S0w3 S0w2"},
        {"ChainCrossesAnAdjoin",
         [](Level& level) {
             // The top walls of two adjoined squares, given right to left.
             Sector& a = square(level, 0, 0);
             Sector& b = square(level, 16, 0);
             adjoinSideBySide(level, a, b);
             // Given right to left, yet the chain starts at the first square's top wall.
             return std::vector<Wall*>{b.wallAt(kTop), a.wallAt(kTop)};
         },
         " S0w2 S1w2"},
        {"ChainCrossesAnAdjoinAtItsEnd",
         [](Level& level) {
             Sector& a = square(level, 0, 0);
             Sector& b = square(level, 16, 0);
             adjoinSideBySide(level, a, b);
             // Along the bottom the chain starts at the second square instead.
             return std::vector<Wall*>{b.wallAt(kBottom), a.wallAt(kBottom)};
         },
         " S1w0 S0w0"},
        {"UnconnectedWallsStartChainsOfTheirOwn",
         [](Level& level) {
             Sector& a = square(level, 0, 0);
             Sector& b = square(level, 40, 0);
             // The first square's top wall is listed twice but appears once in the result; the far
             // square's wall forms its own chain.
             return std::vector<Wall*>{a.wallAt(kTop), b.wallAt(kTop), a.wallAt(kLeft), a.wallAt(kTop)};
         },
         " S0w3 S0w2 / S1w2"},
        {"WallsWithoutVerticesStandAlone",
         [](Level& level) {
             Sector& s = square(level, 0, 0);
             // With no vertices the added wall gets index 4 and connects to nothing, so it forms a
             // chain of its own, listed first.
             Wall* loose = level.addWall(s, nullptr, nullptr);
             return std::vector<Wall*>{loose, s.wallAt(kTop), s.wallAt(kRight)};
         },
         " S0w4 / S0w2 S0w1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Level level;
        // The lambda builds the walls in this case's fresh level, so the indices printed are those
        // of that level.
        std::vector<Wall*> walls = c.walls(level);
        EXPECT_EQ(chainsText(level, wallChains(walls)), c.expected);
    }
}

TEST(WallChainsTest, LoopsOfASectorWithAPillar)
{
    Level level;
    Sector& s = square(level, 0, 0, 32);
    std::vector<Vertex*> hole;
    for (auto [x, z] : {std::pair{12.0f, 12.0f}, {20.0f, 12.0f}, {20.0f, 20.0f}, {12.0f, 20.0f}})
        hole.push_back(level.addVertex(s, x, z));
    // The pillar's walls listed before the outer ones and out of order.
    for (std::size_t i : {2u, 0u, 3u, 1u})
        level.addWall(s, hole[i], hole[(i + 1) % 4]);
    // The pillar walls were added in the order i = 2, 0, 3, 1, so w4 runs hole 2 to 3, w5 hole 0
    // to 1, w6 hole 3 to 0 and w7 hole 1 to 2; the loop w7 w4 w6 w5 follows the hole around from
    // vertex 1.
    EXPECT_EQ(chainsText(level, wallLoops(s)), " S0w3 S0w2 S0w1 S0w0 / S0w7 S0w4 S0w6 S0w5");
}

} // namespace
} // namespace zotel
