#include "mapeditor/GeometryOps.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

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

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

// The walls that carry one kind of key, as (key, position in the input)
// pairs sorted so that the walls sharing a key are one run, lowest position
// first. Each run keeps a cursor past its walls already placed. Sorted
// arrays cost a fraction of a hash map of lists on a level's worth of walls.
class KeyIndex {
public:
    void add(const void* key, std::size_t position)
    {
        if (key != nullptr)
            entries_.emplace_back(reinterpret_cast<std::uintptr_t>(key), position);
    }

    void finish()
    {
        std::sort(entries_.begin(), entries_.end());
        cursors_.resize(entries_.size());
        for (std::size_t i = 0; i < cursors_.size(); ++i)
            cursors_[i] = i;
    }

    // The lowest unplaced position carrying `key`; kNone when there is none.
    std::size_t firstUnplaced(const void* key, const std::vector<bool>& placed)
    {
        if (key == nullptr)
            return kNone;
        const auto wanted = reinterpret_cast<std::uintptr_t>(key);
        const auto it = std::lower_bound(entries_.begin(), entries_.end(), Entry{wanted, 0});
        if (it == entries_.end() || it->first != wanted)
            return kNone;
        std::size_t& cursor = cursors_[static_cast<std::size_t>(it - entries_.begin())];
        while (cursor < entries_.size() && entries_[cursor].first == wanted && placed[entries_[cursor].second])
            ++cursor;
        return cursor < entries_.size() && entries_[cursor].first == wanted ? entries_[cursor].second : kNone;
    }

private:
    using Entry = std::pair<std::uintptr_t, std::size_t>;
    std::vector<Entry> entries_;
    std::vector<std::size_t> cursors_; // per run, at the index of its first entry
};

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
    KeyIndex byRight, byLeft, byNextMirror, byPreviousMirror;
    std::vector<bool> placed(walls.size(), false);
    // A wall given twice is placed once: its later positions count as placed.
    std::vector<std::pair<const Wall*, std::size_t>> byWall;
    byWall.reserve(walls.size());
    for (std::size_t i = 0; i < walls.size(); ++i)
        byWall.emplace_back(walls[i], i);
    std::sort(byWall.begin(), byWall.end(), [](const auto& a, const auto& b) {
        return std::less<const Wall*>()(a.first, b.first) || (a.first == b.first && a.second < b.second);
    });
    for (std::size_t k = 0; k < byWall.size(); ++k)
        if (byWall[k].first == nullptr || (k > 0 && byWall[k - 1].first == byWall[k].first))
            placed[byWall[k].second] = true;
    for (std::size_t i = 0; i < walls.size(); ++i) {
        if (placed[i])
            continue;
        Wall* wall = walls[i];
        byRight.add(wall->right, i);
        byLeft.add(wall->left, i);
        if (Wall* next = neighbours.next(*wall); next != nullptr)
            byNextMirror.add(next->mirrorWall, i);
        if (Wall* previous = neighbours.previous(*wall); previous != nullptr)
            byPreviousMirror.add(previous->mirrorWall, i);
    }
    for (KeyIndex* index : {&byRight, &byLeft, &byNextMirror, &byPreviousMirror})
        index->finish();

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
                byRight.firstUnplaced(keys[0], placed),
                byLeft.firstUnplaced(keys[1], placed),
                byNextMirror.firstUnplaced(keys[2], placed),
                byPreviousMirror.firstUnplaced(keys[3], placed),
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
