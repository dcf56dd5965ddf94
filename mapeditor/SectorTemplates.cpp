#include "mapeditor/GeometryOps.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <unordered_map>

namespace zotel {

Sector* newSectorLike(Level& level, const Sector& templ)
{
    Sector* sector = level.newSector();
    sector->floor = templ.floor;
    sector->ceiling = templ.ceiling;
    sector->setName(templ.name());
    sector->floorAltitude = templ.floorAltitude;
    sector->ceilingAltitude = templ.ceilingAltitude;
    sector->secondAltitude = templ.secondAltitude;
    sector->flags1 = templ.flags1;
    sector->flags2 = templ.flags2;
    sector->flags3 = templ.flags3;
    sector->layer = templ.layer;
    sector->setAmbient(templ.ambient());
    return sector;
}

Wall* addWallLike(Level& level, Sector& sector, Vertex* left, Vertex* right, const Wall& templ)
{
    Wall* wall = level.addWall(sector, left, right);
    wall->mid = templ.mid;
    wall->top = templ.top;
    wall->bottom = templ.bottom;
    // The sign takes its texture and place; its fourth number stays 0.
    wall->sign.texture = templ.sign.texture;
    wall->sign.offsetX = templ.sign.offsetX;
    wall->sign.offsetY = templ.sign.offsetY;
    wall->setLight(templ.light());
    wall->flags1 = templ.flags1;
    wall->flags2 = templ.flags2;
    wall->flags3 = templ.flags3;
    return wall;
}

Wall* splitWall(Level& level, Wall& wall)
{
    if (!wall.hasVertices())
        return nullptr;
    Sector& sector = *wall.sector();
    Vertex* middle = level.addVertex(sector, (wall.left->x + wall.right->x) * 0.5f, (wall.left->z + wall.right->z) * 0.5f);
    Wall* second = addWallLike(level, sector, middle, wall.right, wall);
    wall.right = middle;
    return second;
}

namespace {

// The first wall starting and the first wall ending at each vertex of the
// sectors met so far, so that nextWall and previousWall cost no scan.
class WallNeighbours {
public:
    Wall* next(const Wall& wall) { return wall.right == nullptr ? nullptr : ends(*wall.sector()).starting(wall.right); }
    Wall* previous(const Wall& wall) { return wall.left == nullptr ? nullptr : ends(*wall.sector()).ending(wall.left); }

private:
    struct Ends {
        std::unordered_map<const Vertex*, Wall*> startingAt;
        std::unordered_map<const Vertex*, Wall*> endingAt;
        Wall* starting(const Vertex* v) const
        {
            auto it = startingAt.find(v);
            return it == startingAt.end() ? nullptr : it->second;
        }
        Wall* ending(const Vertex* v) const
        {
            auto it = endingAt.find(v);
            return it == endingAt.end() ? nullptr : it->second;
        }
    };

    Ends& ends(const Sector& sector)
    {
        auto [it, added] = sectors_.try_emplace(&sector);
        if (added) {
            for (const auto& wall : sector.walls()) {
                it->second.startingAt.try_emplace(wall->left, wall.get());
                it->second.endingAt.try_emplace(wall->right, wall.get());
            }
        }
        return it->second;
    }

    std::unordered_map<const Sector*, Ends> sectors_;
};

// The positions (in the input) of the walls that share one key, lowest
// first, with a cursor past those already placed.
struct Candidates {
    std::vector<std::size_t> positions;
    std::size_t cursor = 0;
};

using CandidateMap = std::unordered_map<const void*, Candidates>;

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

std::size_t firstUnplaced(CandidateMap& map, const void* key, const std::vector<bool>& placed)
{
    if (key == nullptr)
        return kNone;
    auto it = map.find(key);
    if (it == map.end())
        return kNone;
    Candidates& c = it->second;
    while (c.cursor < c.positions.size() && placed[c.positions[c.cursor]])
        ++c.cursor;
    return c.cursor < c.positions.size() ? c.positions[c.cursor] : kNone;
}

} // namespace

std::vector<std::vector<Wall*>> wallChains(std::span<Wall* const> walls)
{
    // A wall fits the chain by one of four keys: its right end (the chain's
    // first left), its left end (the chain's last right), the mirror of its
    // next wall (the wall before the chain's first) and the mirror of its
    // previous wall (the wall after the chain's last). Each key indexes the
    // walls that carry it, so the lowest fitting wall is the lowest of four
    // list heads instead of a scan of every unplaced wall.
    WallNeighbours neighbours;
    CandidateMap byRight, byLeft, byNextMirror, byPreviousMirror;
    std::vector<bool> placed(walls.size(), false);
    std::unordered_map<const Wall*, bool> seen;
    for (std::size_t i = 0; i < walls.size(); ++i) {
        Wall* wall = walls[i];
        // A wall given twice is placed once.
        if (wall == nullptr || !seen.try_emplace(wall, true).second) {
            placed[i] = true;
            continue;
        }
        if (wall->right != nullptr)
            byRight[wall->right].positions.push_back(i);
        if (wall->left != nullptr)
            byLeft[wall->left].positions.push_back(i);
        if (Wall* next = neighbours.next(*wall); next != nullptr && next->mirrorWall != nullptr)
            byNextMirror[next->mirrorWall].positions.push_back(i);
        if (Wall* previous = neighbours.previous(*wall); previous != nullptr && previous->mirrorWall != nullptr)
            byPreviousMirror[previous->mirrorWall].positions.push_back(i);
    }

    std::vector<std::vector<Wall*>> chains;
    std::size_t firstOpen = 0;
    for (;;) {
        while (firstOpen < walls.size() && placed[firstOpen])
            ++firstOpen;
        if (firstOpen == walls.size())
            break;
        std::deque<Wall*> chain{walls[firstOpen]};
        placed[firstOpen] = true;
        for (;;) {
            Wall* first = chain.front();
            Wall* last = chain.back();
            const void* keys[4] = {first->left, last->right, neighbours.previous(*first), neighbours.next(*last)};
            std::size_t fit[4] = {
                firstUnplaced(byRight, keys[0], placed),
                firstUnplaced(byLeft, keys[1], placed),
                firstUnplaced(byNextMirror, keys[2], placed),
                firstUnplaced(byPreviousMirror, keys[3], placed),
            };
            std::size_t lowest = *std::min_element(std::begin(fit), std::end(fit));
            if (lowest == kNone)
                break;
            // The lowest wall takes the first rule it meets: the front rules
            // come before the end rules of the same kind.
            bool inFront = lowest == fit[0] || (lowest != fit[1] && lowest == fit[2]);
            if (inFront)
                chain.push_front(walls[lowest]);
            else
                chain.push_back(walls[lowest]);
            placed[lowest] = true;
        }
        chains.emplace_back(chain.begin(), chain.end());
    }
    return chains;
}

std::vector<std::vector<Wall*>> wallLoops(const Sector& sector)
{
    std::vector<Wall*> walls;
    walls.reserve(sector.wallCount());
    for (const auto& wall : sector.walls())
        walls.push_back(wall.get());
    return wallChains(walls);
}

} // namespace zotel
