#include "mapeditor/GeometryOps.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace zotel {

namespace {

// A map position as a hash key; -0 and +0 are one place.
std::uint64_t positionKey(float x, float z)
{
    return (std::uint64_t{std::bit_cast<std::uint32_t>(x + 0.0f)} << 32) | std::bit_cast<std::uint32_t>(z + 0.0f);
}

// Where the selected vertices lie: each position with the rank of the first
// selected vertex there, in sector order and vertex order.
std::unordered_map<std::uint64_t, std::size_t> selectedPlaces(const Level& level)
{
    std::unordered_map<std::uint64_t, std::size_t> places;
    for (const auto& sector : level.sectors()) {
        for (const auto& vertex : sector->vertices()) {
            if (vertex->selected && !std::isnan(vertex->x) && !std::isnan(vertex->z))
                places.try_emplace(positionKey(vertex->x, vertex->z), places.size());
        }
    }
    return places;
}

// The sector's corners at the selected places, ordered as they are found
// going through the selected vertices: by the rank of their place, then by
// their own order. Stops counting beyond three.
std::vector<Vertex*> cornersAtPlaces(const Sector& sector, const std::unordered_map<std::uint64_t, std::size_t>& places)
{
    std::vector<std::pair<std::size_t, Vertex*>> found;
    for (const auto& vertex : sector.vertices()) {
        auto it = places.find(positionKey(vertex->x, vertex->z));
        if (it == places.end() || std::isnan(vertex->x) || std::isnan(vertex->z))
            continue;
        found.emplace_back(it->second, vertex.get());
        if (found.size() > 2)
            break;
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Vertex*> corners;
    for (const auto& [rank, vertex] : found)
        corners.push_back(vertex);
    return corners;
}

// The walls from `a` forward to `b` along the sector's outline, or nothing
// when the outline breaks off, comes back round, or does not reach `b`
// within as many steps as the sector has walls (the two corners lie on
// different outlines, say an outer wall and a pillar).
std::vector<Wall*> walkBetween(const Sector& sector, Vertex* a, Vertex* b)
{
    std::vector<Wall*> walk;
    Vertex* at = a;
    while (walk.size() < sector.wallCount()) {
        Wall* wall = Level::wallStartingAt(*at);
        if (wall == nullptr || wall->right == nullptr || wall->right == a)
            return {};
        walk.push_back(wall);
        if (wall->right == b)
            return walk;
        at = wall->right;
    }
    return {};
}

// Cuts the sector along the line a-b. The part from a forward to b moves
// into a new sector, which takes over the walls' links; the two parts are
// adjoined along the cut.
void splitAlong(Level& level, Sector& sector, Vertex* a, Vertex* b, const std::vector<Wall*>& walk)
{
    Sector& part = *newSectorLike(level, sector);
    Vertex* bCopy = level.addVertexCopy(part, *b);
    Vertex* aCopy = level.addVertexCopy(part, *a);
    Wall* cut = addWallLike(level, part, bCopy, aCopy, *walk.front());
    Vertex* last = aCopy;
    std::vector<Vertex*> passed;
    for (Wall* wall : walk) {
        Vertex* end = bCopy;
        if (wall->right != b) {
            end = level.addVertexCopy(part, *wall->right);
            passed.push_back(wall->right);
        }
        Wall* moved = addWallLike(level, part, last, end, *wall);
        // The other side follows the wall into the new sector; a one-sided
        // link (from a broken file) is dropped.
        Wall* mirror = wall->mirrorWall;
        if (wall->adjoinSector != nullptr && mirror != nullptr && mirror->mirrorWall == wall) {
            moved->adjoinSector = wall->adjoinSector;
            moved->mirrorWall = mirror;
            moved->walkSector = wall->walkSector;
            mirror->adjoinSector = &part;
            mirror->walkSector = &part;
            mirror->mirrorWall = moved;
        }
        wall->adjoinSector = nullptr;
        wall->mirrorWall = nullptr;
        wall->walkSector = nullptr;
        last = end;
    }
    for (Wall* wall : walk)
        level.removeWall(wall);
    // A corner that some other wall still uses (two outlines touching at a
    // point) stays.
    for (Vertex* vertex : passed) {
        if (Level::wallStartingAt(*vertex) == nullptr && Level::wallEndingAt(*vertex) == nullptr)
            level.removeVertex(sector, vertex);
    }
    Wall* back = addWallLike(level, sector, a, b, *cut);
    level.adjoin(*back, *cut, false);
}

} // namespace

EditOutcome splitSectorsAtSelectedVertices(Level& level)
{
    const auto places = selectedPlaces(level);
    if (places.empty())
        return {};
    bool changed = false;
    // Sectors added on the way are visited too; they never split again, as
    // their two corners are joined by the cut.
    for (std::size_t i = 0; i < level.sectorCount(); ++i) {
        Sector& sector = *level.sectorAtIndex(static_cast<std::int64_t>(i));
        std::vector<Vertex*> corners = cornersAtPlaces(sector, places);
        if (corners.size() != 2)
            continue;
        Vertex* a = corners[0];
        Vertex* b = corners[1];
        Wall* out = Level::wallStartingAt(*a);
        Wall* in = Level::wallEndingAt(*a);
        if ((out != nullptr && out->right == b) || (in != nullptr && in->left == b))
            continue;
        std::vector<Wall*> walk = walkBetween(sector, a, b);
        if (walk.empty())
            continue;
        splitAlong(level, sector, a, b, walk);
        changed = true;
    }
    if (!changed)
        return {};
    return {true, kSectorPanel | kWallPanel | kVertexPanel, {}};
}

} // namespace zotel
