/*
 * Keeps each sector's floor and ceiling mesh matched to its outline. currentMesh asks
 * meshIsCurrent whether the stored points and wall segments still equal the sector's vertices and
 * walls, and calls buildMesh only when they differ. buildMesh first records the outline and marks
 * the mesh valid, then passes the points and segments to triangulate and keeps only the triangles
 * that lie inside the sector. With closed wall loops, one even-odd test per region decides all of
 * that region's triangles; otherwise each triangle is tested at its own centroid. A failed
 * triangulation still leaves the outline recorded, so the sector is not rebuilt until its outline
 * changes.
 */
#include "preview/SectorMeshBuilder.h"

#include "preview/Triangulate.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <utility>

namespace zotel {

namespace {

// Gives the indices of the wall's two end vertices within the sector, or {-1, -1} for a wall
// without vertices. buildMesh stores these pairs as edges so meshIsCurrent can compare them, and
// drops the negative pairs before triangulating.
std::array<std::int32_t, 2> segmentOf(const Sector& sector, const Wall& wall)
{
    if (!wall.hasVertices())
        return {-1, -1};
    return {Level::vertexIndex(sector, wall.left), Level::vertexIndex(sector, wall.right)};
}

// Whether every place where walls end is the end of an even number of them.
// Then the walls are closed loops as far as the even-odd rule can tell, and
// the rule gives one answer for every point of a region that no wall
// divides; otherwise (an open chain) it must be asked triangle by triangle.
bool wallsAreClosed(const Sector& sector)
{
    // Ends are keyed by coordinates, not by vertex, so two vertices at one spot count as one end.
    // A square of four walls gives each corner a count of 2; with one wall removed, two corners
    // drop to 1 and the test fails.
    std::map<std::pair<float, float>, int> ends;
    for (const auto& wall : sector.walls()) {
        if (!wall->hasVertices())
            continue;
        ++ends[{wall->left->x, wall->left->z}];
        ++ends[{wall->right->x, wall->right->z}];
    }
    return std::all_of(ends.begin(), ends.end(), [](const auto& end) { return end.second % 2 == 0; });
}

bool insideAtCentroid(const Sector& sector, const SectorMesh& mesh, const std::array<std::int32_t, 3>& triangle)
{
    // The sum is taken in double to limit rounding. The centroid of a triangle with nonzero area
    // lies strictly inside it.
    double x = 0.0;
    double z = 0.0;
    for (const std::int32_t i : triangle) {
        x += mesh.points[static_cast<std::size_t>(i)][0];
        z += mesh.points[static_cast<std::size_t>(i)][1];
    }
    return Level::containsPoint(sector, static_cast<float>(x / 3.0), static_cast<float>(z / 3.0));
}

double twiceArea(const SectorMesh& mesh, const std::array<std::int32_t, 3>& t)
{
    // This is the absolute cross product of two edge vectors, used only to compare triangles. For
    // example, (0,0), (4,0), (0,2) gives |4*2 - 0*0| = 8.
    const auto& a = mesh.points[static_cast<std::size_t>(t[0])];
    const auto& b = mesh.points[static_cast<std::size_t>(t[1])];
    const auto& c = mesh.points[static_cast<std::size_t>(t[2])];
    return std::abs((double(b[0]) - a[0]) * (double(c[1]) - a[1]) - (double(c[0]) - a[0]) * (double(b[1]) - a[1]));
}

void reportFailure(Sector& sector)
{
    // With no level or no hook set, the failure goes unreported here; buildMesh's false return
    // still carries it.
    Level* level = sector.level();
    if (level != nullptr && level->meshErrorHook)
        level->meshErrorHook(level->sectorIndex(&sector), *level);
}

} // namespace

bool meshIsCurrent(const Sector& sector)
{
    const SectorMesh& mesh = sector.mesh;
    // The sizes are checked first, so the index loops below never read past mesh.points or
    // mesh.edges.
    if (!mesh.valid || mesh.points.size() != sector.vertexCount() || mesh.edges.size() != sector.wallCount())
        return false;
    const auto& vertices = sector.vertices();
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const auto& p = mesh.points[i];
        // Bit by bit, so a point that is not a number compares equal to itself.
        if (std::bit_cast<std::uint32_t>(p[0]) != std::bit_cast<std::uint32_t>(vertices[i]->x) ||
            std::bit_cast<std::uint32_t>(p[1]) != std::bit_cast<std::uint32_t>(vertices[i]->z))
            return false;
    }
    const auto& walls = sector.walls();
    // A wall moved to other vertices changes its index pair even when no coordinate changed.
    for (std::size_t i = 0; i < walls.size(); ++i)
        if (mesh.edges[i] != segmentOf(sector, *walls[i]))
            return false;
    return true;
}

bool buildMesh(Sector& sector)
{
    SectorMesh& mesh = sector.mesh;
    mesh.invalidate();
    mesh.points.clear();
    mesh.edges.clear();
    mesh.points.reserve(sector.vertexCount());
    for (const auto& vertex : sector.vertices())
        mesh.points.push_back({vertex->x, vertex->z});
    mesh.edges.reserve(sector.wallCount());
    for (const auto& wall : sector.walls())
        mesh.edges.push_back(segmentOf(sector, *wall));
    // The mesh is marked valid before triangulating. A failed or trivial build therefore still
    // counts as current for this outline and is not retried on every call.
    mesh.valid = true;

    // Fewer than three points, or no walls: there is nothing to fill. This returns true without
    // calling the hook and without adding triangles.
    if (mesh.points.size() < 3 || mesh.edges.empty())
        return true;

    bool finite = true;
    std::vector<std::array<double, 2>> points;
    points.reserve(mesh.points.size());
    for (const auto& p : mesh.points) {
        // A non-finite coordinate makes the whole build fail and be reported, the same as crossing
        // walls.
        finite = finite && std::isfinite(p[0]) && std::isfinite(p[1]);
        points.push_back({p[0], p[1]});
    }
    std::vector<std::array<std::int32_t, 2>> segments;
    segments.reserve(mesh.edges.size());
    // Walls without vertices were stored as {-1, -1}. Skipping them keeps triangulate from
    // rejecting those indices as out of range.
    for (const auto& edge : mesh.edges)
        if (edge[0] >= 0 && edge[1] >= 0)
            segments.push_back(edge);

    PlanarTriangulation triangulation;
    if (!finite || !triangulate(points, segments, triangulation)) {
        reportFailure(sector);
        return false;
    }

    if (wallsAreClosed(sector)) {
        // One answer per region, asked at the centroid of its largest
        // triangle, where rounding cannot put it on the wrong side.
        const auto regionCount = static_cast<std::size_t>(triangulation.regionCount);
        // Both arrays start at -1, so any triangle, even one of zero area, takes its region's
        // slot. A region with no finite triangles keeps -1 and counts as outside.
        std::vector<std::int32_t> largest(regionCount, -1);
        std::vector<double> largestArea(regionCount, -1.0);
        for (std::size_t i = 0; i < triangulation.triangles.size(); ++i) {
            const auto region = static_cast<std::size_t>(triangulation.regions[i]);
            const double area = twiceArea(mesh, triangulation.triangles[i]);
            if (area > largestArea[region]) {
                largestArea[region] = area;
                largest[region] = static_cast<std::int32_t>(i);
            }
        }
        std::vector<char> inside(regionCount, 0);
        for (std::size_t r = 0; r < regionCount; ++r)
            if (largest[r] >= 0)
                inside[r] = insideAtCentroid(sector, mesh, triangulation.triangles[static_cast<std::size_t>(largest[r])]);
        for (std::size_t i = 0; i < triangulation.triangles.size(); ++i)
            if (inside[static_cast<std::size_t>(triangulation.regions[i])] != 0)
                mesh.triangles.push_back(triangulation.triangles[i]);
    } else {
        // With open chains, the even-odd answer can differ within one region, so each triangle is
        // tested alone.
        for (const auto& triangle : triangulation.triangles)
            if (insideAtCentroid(sector, mesh, triangle))
                mesh.triangles.push_back(triangle);
    }
    mesh.triangles.shrink_to_fit();
    return true;
}

const SectorMesh& currentMesh(Sector& sector)
{
    // A failure inside buildMesh has already gone to the hook. The mesh is returned as it stands
    // either way.
    if (!meshIsCurrent(sector))
        buildMesh(sector);
    return sector.mesh;
}

} // namespace zotel
