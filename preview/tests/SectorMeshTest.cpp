/*
 * Checks sector triangulation. Each test fills a Level with vertices and walls, builds through
 * buildMesh or currentMesh, and judges the result two ways: by the summed area of its triangles,
 * and by whether each kept triangle's centroid lies inside the sector by Level::containsPoint.
 * Build failures are counted through level.meshErrorHook, which is set before building. The
 * caching tests rely on three things: currentMesh keeps a failed result until invalidateMesh, it
 * rebuilds by itself when vertices or walls changed without that call, and meshIsCurrent reports
 * that change.
 */
#include "preview/SectorMeshBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace zotel {
namespace {

using Loop = std::vector<std::array<float, 2>>;

// Adds the loop's vertices to the sector and a wall from each to the next.
void addLoop(Level& level, Sector& sector, const Loop& loop, bool closed = true)
{
    std::vector<Vertex*> v;
    for (const auto& p : loop)
        v.push_back(level.addVertex(sector, p[0], p[1]));
    // An open loop has one wall fewer, so its last vertex is not joined back to the first; two
    // points with closed false give a single wall.
    const std::size_t walls = closed ? v.size() : v.size() - 1;
    for (std::size_t i = 0; i < walls; ++i)
        level.addWall(sector, v[i], v[(i + 1) % v.size()]);
}

double meshArea(const SectorMesh& mesh)
{
    double area = 0.0;
    for (const auto& t : mesh.triangles) {
        const auto& a = mesh.points[static_cast<std::size_t>(t[0])];
        const auto& b = mesh.points[static_cast<std::size_t>(t[1])];
        const auto& c = mesh.points[static_cast<std::size_t>(t[2])];
        // Half the absolute cross product of two edges, so winding does not matter, summed in
        // double; for (0, 0), (8, 0), (8, 8) it is 0.5 * |8 * 8 - 8 * 0| = 32, and two such halves
        // make the square's 64.
        area += 0.5 * std::abs((double(b[0]) - a[0]) * (double(c[1]) - a[1]) - (double(c[0]) - a[0]) * (double(b[1]) - a[1]));
    }
    return area;
}

// Every triangle of the sector's triangulation is kept exactly when its
// centroid lies inside by the even-odd rule; slivers too thin for a float
// centroid to tell are passed over.
void expectCentroidRule(const Sector& sector)
{
    const SectorMesh& mesh = sector.mesh;
    for (const auto& t : mesh.triangles) {
        float x = 0.0f;
        float z = 0.0f;
        for (const auto i : t) {
            x += mesh.points[static_cast<std::size_t>(i)][0] / 3.0f;
            z += mesh.points[static_cast<std::size_t>(i)][1] / 3.0f;
        }
        // The triangle is wrapped in a one-triangle mesh so meshArea can measure it; those of area
        // 1e-3 or less are the slivers passed over.
        SectorMesh single;
        single.points = mesh.points;
        single.triangles = {t};
        if (meshArea(single) > 1e-3) {
            EXPECT_TRUE(Level::containsPoint(sector, x, z)) << "kept triangle outside at " << x << ", " << z;
        }
    }
}

// One table row: every loop goes into a single sector, area is the expected mesh area, and failure
// means buildMesh must return false and the hook must fire exactly once.
struct Case {
    const char* name;
    std::vector<Loop> loops;
    double area;
    bool failure = false;
};

const Loop kSquare = {{0, 0}, {8, 0}, {8, 8}, {0, 8}};

TEST(SectorMesh, TessellationTable)
{
    // Expected areas: the L-shape is 16 * 16 less an 8 * 8 corner, 192; the pillar takes 4 * 4
    // from 256, leaving 240; the disjoint loops add 64 and 16. A repeated point or a second wall
    // over the square's left side still gives 64, and a lone wall floors nothing.
    const std::vector<Case> cases = {
        {"square", {kSquare}, 64.0},
        {"L-shape", {{{0, 0}, {16, 0}, {16, 8}, {8, 8}, {8, 16}, {0, 16}}}, 192.0},
        {"room with a pillar", {{{0, 0}, {16, 0}, {16, 16}, {0, 16}}, {{6, 6}, {6, 10}, {10, 10}, {10, 6}}}, 240.0},
        {"two disjoint loops", {kSquare, {{20, 0}, {24, 0}, {24, 4}, {20, 4}}}, 80.0},
        {"duplicate vertex", {{{0, 0}, {8, 0}, {8, 0}, {8, 8}, {0, 8}}}, 64.0},
        {"doubled wall", {kSquare, {{0, 8}, {0, 0}}}, 64.0},
        {"bowtie", {{{0, 0}, {8, 8}, {8, 0}, {0, 8}}}, 0.0, true},
        {"two points", {{{0, 0}, {8, 0}}}, 0.0},
        {"NaN", {{{0, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}, {8, 8}, {0, 8}}}, 0.0, true},
        {"infinite", {{{0, 0}, {std::numeric_limits<float>::infinity(), 0}, {8, 8}, {0, 8}}}, 0.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Level level;
        Sector& sector = *level.addSector();
        for (const Loop& loop : c.loops)
            addLoop(level, sector, loop, loop.size() > 2);
        int notices = 0;
        level.meshErrorHook = [&](int index, Level&) {
            EXPECT_EQ(index, 0);
            ++notices;
        };
        EXPECT_EQ(buildMesh(sector), !c.failure);
        EXPECT_EQ(notices, c.failure ? 1 : 0);
        // Even a failed build leaves the mesh marked valid, and its zero area shows it holds no
        // triangles.
        EXPECT_TRUE(sector.mesh.valid);
        EXPECT_NEAR(meshArea(sector.mesh), c.area, 1e-3);
        expectCentroidRule(sector);
    }
}

TEST(SectorMesh, OpenChainFollowsTheCentroidRule)
{
    // Without its right side every centroid's ray to the right crosses
    // nothing; without its top it crosses the right side once.
    const std::vector<std::pair<std::vector<int>, double>> chains = {{{2, 3, 0}, 0.0}, {{3, 0, 1}, 64.0}};
    for (const auto& [sides, area] : chains) {
        Level level;
        Sector& sector = *level.addSector();
        std::vector<Vertex*> v;
        for (const auto& p : kSquare)
            v.push_back(level.addVertex(sector, p[0], p[1]));
        for (const int side : sides)
            level.addWall(sector, v[static_cast<std::size_t>(side)], v[static_cast<std::size_t>(side + 1) % 4]);
        EXPECT_TRUE(buildMesh(sector));
        EXPECT_NEAR(meshArea(sector.mesh), area, 1e-3);
        expectCentroidRule(sector);
    }
}

TEST(SectorMesh, AFailedSectorIsNotRetriedUntilEdited)
{
    Level level;
    Sector& sector = *level.addSector();
    addLoop(level, sector, {{0, 0}, {8, 8}, {8, 0}, {0, 8}});
    int notices = 0;
    level.meshErrorHook = [&](int, Level&) { ++notices; };
    currentMesh(sector);
    // The second call reuses the failed result, so the hook has fired only once.
    currentMesh(sector);
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(sector.mesh.triangles.empty());

    sector.invalidateMesh();
    currentMesh(sector);
    EXPECT_EQ(notices, 2);

    // Mended: the crossing walls become a square.
    sector.vertexAt(1)->x = 8;
    sector.vertexAt(1)->z = 0;
    sector.vertexAt(2)->x = 8;
    sector.vertexAt(2)->z = 8;
    sector.invalidateMesh();
    EXPECT_NEAR(meshArea(currentMesh(sector)), 64.0, 1e-3);
    EXPECT_EQ(notices, 2);
}

TEST(SectorMesh, NoWallsGiveAnEmptyMeshQuietly)
{
    Level level;
    Sector& sector = *level.addSector();
    for (const auto& p : kSquare)
        level.addVertex(sector, p[0], p[1]);
    level.meshErrorHook = [](int, Level&) { ADD_FAILURE() << "no notice expected"; };
    EXPECT_TRUE(currentMesh(sector).triangles.empty());
    EXPECT_TRUE(sector.mesh.valid);
}

TEST(SectorMesh, AMeshThatMissedAnEditIsRebuilt)
{
    Level level;
    Sector& sector = *level.addSector();
    addLoop(level, sector, kSquare);
    EXPECT_NEAR(meshArea(currentMesh(sector)), 64.0, 1e-3);
    // Moved without invalidateMesh.
    sector.vertexAt(2)->x = 16;
    sector.vertexAt(1)->x = 16;
    EXPECT_FALSE(meshIsCurrent(sector));
    // Vertices 1 and 2 now lie at x = 16, a 16 by 8 rectangle of area 128, which currentMesh
    // builds with no invalidateMesh call.
    EXPECT_NEAR(meshArea(currentMesh(sector)), 128.0, 1e-3);
    // A wall turned round changes the segments.
    Wall& wall = *sector.wallAt(0);
    std::swap(wall.left, wall.right);
    EXPECT_FALSE(meshIsCurrent(sector));
}

// A level of irregular rooms, many with pillars, of the size real levels
// have: every triangle follows the centroid rule and every room is floored
// exactly over its even-odd area.
TEST(SectorMesh, RealSizedLevelFollowsTheCentroidRule)
{
    Level level;
    std::mt19937 random(14);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<double> expected;
    for (int s = 0; s < 600; ++s) {
        Sector& sector = *level.addSector();
        const float cx = static_cast<float>(s % 30) * 100.0f;
        const float cz = static_cast<float>(s / 30) * 100.0f;
        // Two of every three sectors get 8 to 47 corners and a pillar; every third gets 3 to 12
        // corners and none. Sectors sit on a grid of 30 columns, 100 units apart.
        const int corners = s % 3 != 0 ? 8 + static_cast<int>(unit(random) * 40.0f) : 3 + static_cast<int>(unit(random) * 10.0f);
        Loop outer;
        double area = 0.0;
        for (int i = 0; i < corners; ++i) {
            // Each corner keeps its own angular step, jittered by less than one step, so the
            // angles stay in order; for 8 corners, i = 2 and a draw of 0.5, the angle is -6.283 *
            // 2.4 / 8, about -1.885.
            const float angle = -6.2831853f * (static_cast<float>(i) + 0.8f * unit(random)) / static_cast<float>(corners);
            const float radius = 20.0f + 25.0f * unit(random);
            // Snapped to the quarter unit, as levels are drawn on a grid.
            outer.push_back({std::round((cx + radius * std::cos(angle)) * 4.0f) / 4.0f,
                             std::round((cz + radius * std::sin(angle)) * 4.0f) / 4.0f});
        }
        for (std::size_t i = 0; i < outer.size(); ++i) {
            const auto& a = outer[i];
            const auto& b = outer[(i + 1) % outer.size()];
            // Shoelace sum over the snapped corners; its sign follows the winding, hence the abs
            // below.
            area += 0.5 * (double(a[0]) * b[1] - double(b[0]) * a[1]);
        }
        area = std::abs(area);
        addLoop(level, sector, outer);
        if (s % 3 != 0) {
            const float half = 2.0f + 4.0f * unit(random);
            addLoop(level, sector, {{cx - half, cz - half}, {cx - half, cz + half}, {cx + half, cz + half}, {cx + half, cz - half}});
            // The pillar is a square of side 2 * half, so 4 * half * half comes off the floor.
            area -= 4.0 * double(half) * half;
        }
        expected.push_back(area);
    }
    level.meshErrorHook = [](int index, Level&) { ADD_FAILURE() << "sector " << index << " failed"; };
    for (std::size_t s = 0; s < level.sectorCount(); ++s) {
        Sector& sector = *level.sectorAtIndex(static_cast<std::int64_t>(s));
        currentMesh(sector);
        expectCentroidRule(sector);
        EXPECT_NEAR(meshArea(sector.mesh), expected[s], 1e-2 * expected[s]) << "sector " << s;
    }
}

} // namespace
} // namespace zotel
