#include "mapeditor/GeometryOps.h"

#include "mapeditor/EditModes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace zotel {

namespace {

// Differences of floats are exact in double, so are the products of two of
// them: the orientation tests below give the exact sign.
struct Point {
    double x;
    double z;
};

Point pointOf(const Vertex& v)
{
    return {v.x, v.z};
}

// Positive when c lies to the left of the line a -> b (seen with Z up),
// negative to its right, zero on it.
int orientation(Point a, Point b, Point c)
{
    const double cross = (b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x);
    return (cross > 0.0) - (cross < 0.0);
}

// Whether c, on the line through a and b, lies on the segment between them.
bool withinSegment(Point a, Point b, Point c)
{
    return std::min(a.x, b.x) <= c.x && c.x <= std::max(a.x, b.x) && std::min(a.z, b.z) <= c.z
        && c.z <= std::max(a.z, b.z);
}

// Whether the closed segments p1-p2 and q1-q2 have a point in common.
bool segmentsMeet(Point p1, Point p2, Point q1, Point q2)
{
    const int d1 = orientation(q1, q2, p1);
    const int d2 = orientation(q1, q2, p2);
    const int d3 = orientation(p1, p2, q1);
    const int d4 = orientation(p1, p2, q2);
    if (d1 * d2 < 0 && d3 * d4 < 0)
        return true;
    return (d1 == 0 && withinSegment(q1, q2, p1)) || (d2 == 0 && withinSegment(q1, q2, p2))
        || (d3 == 0 && withinSegment(p1, p2, q1)) || (d4 == 0 && withinSegment(p1, p2, q2));
}

// Whether two walls that share the corner s run along each other from it
// (towards u and w): the outline folds back on itself there.
bool foldsBack(Point s, Point u, Point w)
{
    const double dot = (u.x - s.x) * (w.x - s.x) + (u.z - s.z) * (w.z - s.z);
    return orientation(s, u, w) == 0 && dot > 0.0;
}

// Whether any two walls of the closed outline meet anywhere but at the
// corner that joins neighbours.
bool selfCrossing(const std::vector<Point>& ring)
{
    const std::size_t n = ring.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Point a1 = ring[i];
        const Point a2 = ring[(i + 1) % n];
        for (std::size_t j = i + 1; j < n; ++j) {
            const Point b1 = ring[j];
            const Point b2 = ring[(j + 1) % n];
            if (j == i + 1) {
                if (foldsBack(a2, a1, b2))
                    return true;
            } else if (i == 0 && j == n - 1) {
                if (foldsBack(a1, a2, b1))
                    return true;
            } else if (segmentsMeet(a1, a2, b1, b2)) {
                return true;
            }
        }
    }
    return false;
}

// Twice the signed area: positive when the ring runs counter-clockwise
// (seen from above, Z up).
double signedArea(const std::vector<Point>& ring)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Point a = ring[i];
        const Point b = ring[(i + 1) % ring.size()];
        sum += a.x * b.z - b.x * a.z;
    }
    return sum;
}

// Even-odd rule over the ring, as Level::containsPoint does for sectors.
bool ringContains(const std::vector<Point>& ring, Point p)
{
    bool inside = false;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const Point a = ring[i];
        const Point b = ring[j];
        if ((a.z > p.z) != (b.z > p.z) && p.x < (b.x - a.x) * (p.z - a.z) / (b.z - a.z) + a.x)
            inside = !inside;
    }
    return inside;
}

// The sector the ring lies wholly inside: every corner inside it, no wall
// of it touched, none of its corners inside the ring. The first editable
// one, or none.
Sector* enclosingSector(const Level& level, const std::vector<Point>& ring)
{
    for (const auto& sector : level.sectors()) {
        if (!isEditable(level, *sector) || sector->wallCount() == 0)
            continue;
        const bool cornersInside = std::all_of(ring.begin(), ring.end(), [&](Point p) {
            return Level::containsPoint(*sector, static_cast<float>(p.x), static_cast<float>(p.z));
        });
        if (!cornersInside)
            continue;
        bool apart = true;
        for (const auto& wall : sector->walls()) {
            if (!wall->hasVertices())
                continue;
            const Point w1 = pointOf(*wall->left);
            const Point w2 = pointOf(*wall->right);
            if (ringContains(ring, w1)) {
                apart = false;
                break;
            }
            for (std::size_t i = 0; i < ring.size() && apart; ++i)
                apart = !segmentsMeet(ring[i], ring[(i + 1) % ring.size()], w1, w2);
            if (!apart)
                break;
        }
        if (apart)
            return sector.get();
    }
    return nullptr;
}

double distanceToSegment(Point p, Point a, Point b)
{
    const double dx = b.x - a.x;
    const double dz = b.z - a.z;
    const double length2 = dx * dx + dz * dz;
    double t = length2 > 0.0 ? ((p.x - a.x) * dx + (p.z - a.z) * dz) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(a.x + t * dx - p.x, a.z + t * dz - p.z);
}

// The wall of `sector` nearest to the middle of a - b; none when no wall has
// both vertices.
const Wall* nearestWall(const Sector* sector, Point a, Point b)
{
    if (sector == nullptr)
        return nullptr;
    const Point middle{(a.x + b.x) * 0.5, (a.z + b.z) * 0.5};
    const Wall* nearest = nullptr;
    double best = std::numeric_limits<double>::infinity();
    for (const auto& wall : sector->walls()) {
        if (!wall->hasVertices())
            continue;
        const double d = distanceToSegment(middle, pointOf(*wall->left), pointOf(*wall->right));
        if (nearest == nullptr || d < best) {
            nearest = wall.get();
            best = d;
        }
    }
    return nearest;
}

// A wall dressed like the nearest wall of `templ`, or with the wall texture
// of a new level when `templ` has none.
Wall* addDressedWall(Level& level, Sector& sector, Vertex* left, Vertex* right, const Sector* templ)
{
    if (const Wall* like = nearestWall(templ, pointOf(*left), pointOf(*right)))
        return addWallLike(level, sector, left, right, *like);
    Wall* wall = level.addWall(sector, left, right);
    ResourceEntry* texture = level.ensureTexture("RWCLEAN1.BM");
    wall->mid.texture = texture;
    wall->top.texture = texture;
    wall->bottom.texture = texture;
    return wall;
}

// Why the outline cannot become a sector; empty when it can.
std::string refusal(std::span<const MapPoint> corners, const std::vector<Point>& ring)
{
    if (corners.size() < 3)
        return "A sector needs at least three corners.";
    for (const MapPoint& c : corners) {
        if (!std::isfinite(c.x) || !std::isfinite(c.z))
            return "A corner lies off the map.";
    }
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Point a = ring[i];
        const Point b = ring[(i + 1) % ring.size()];
        if (a.x == b.x && a.z == b.z)
            return "Two corners lie on one point: a wall would have no length.";
    }
    if (selfCrossing(ring))
        return "Walls of the outline cross each other.";
    return {};
}

} // namespace

EditOutcome drawSector(Level& level, std::span<const MapPoint> corners)
{
    std::vector<Point> ring;
    ring.reserve(corners.size());
    for (const MapPoint& c : corners)
        ring.push_back({c.x, c.z});
    if (std::string why = refusal(corners, ring); !why.empty())
        return {false, 0, std::move(why)};

    // Sectors run clockwise seen from above, whichever way the user drew.
    std::vector<MapPoint> outline(corners.begin(), corners.end());
    if (signedArea(ring) > 0.0) {
        std::reverse(outline.begin(), outline.end());
        std::reverse(ring.begin(), ring.end());
    }
    Sector* outer = enclosingSector(level, ring);
    const Sector* templ = currentSector(level);

    Sector* sector = nullptr;
    if (templ != nullptr) {
        sector = newSectorLike(level, *templ);
        sector->setName("");
    } else {
        sector = level.newSector();
        sector->floor.texture = level.ensureTexture("IF3.BM");
        sector->ceiling.texture = level.ensureTexture("IPBIGLT.BM");
    }
    const std::size_t n = outline.size();
    std::vector<Vertex*> corner(n);
    for (std::size_t i = 0; i < n; ++i)
        corner[i] = level.addVertex(*sector, outline[i].x, outline[i].z);
    std::vector<Wall*> walls(n);
    for (std::size_t i = 0; i < n; ++i)
        walls[i] = addDressedWall(level, *sector, corner[i], corner[(i + 1) % n], templ);

    int adjoined = 0;
    if (outer != nullptr) {
        // The hole runs the other way round; hole wall i is the other side
        // of wall i, dressed like the outer sector's wall nearest to it
        // before the hole was cut.
        std::vector<const Wall*> likes(n);
        for (std::size_t i = 0; i < n; ++i)
            likes[i] = nearestWall(outer, ring[i], ring[(i + 1) % n]);
        std::vector<Vertex*> hole(n);
        for (std::size_t i = 0; i < n; ++i)
            hole[i] = level.addVertexCopy(*outer, *corner[i]);
        for (std::size_t i = 0; i < n; ++i) {
            Wall* holeWall = addWallLike(level, *outer, hole[(i + 1) % n], hole[i], *likes[i]);
            level.adjoin(*walls[i], *holeWall, false);
            ++adjoined;
        }
        outer->invalidateMesh();
    } else {
        for (Wall* wall : walls) {
            Wall* partner = adjoinPartner(level, *wall);
            if (partner != nullptr && level.adjoin(*wall, *partner, false))
                ++adjoined;
        }
    }
    level.currentSector = level.sectorIndex(sector);
    std::string status = "Drew a sector of " + std::to_string(n) + " walls";
    if (outer != nullptr)
        status += " inside sector " + std::to_string(level.sectorIndex(outer));
    else if (adjoined > 0)
        status += ", " + std::to_string(adjoined) + " of them adjoined";
    status += ".";
    return {true, kSectorPanel | kWallPanel | kVertexPanel, std::move(status)};
}

} // namespace zotel
