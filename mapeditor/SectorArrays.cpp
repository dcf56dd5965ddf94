#include "mapeditor/SectorArrays.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace zotel {

std::vector<SectorArray> sectorArrays(const Level& level)
{
    std::vector<Sector*> remaining;
    for (const auto& sector : level.sectors())
        if (sector->selected)
            remaining.push_back(sector.get());

    std::vector<SectorArray> arrays;
    while (!remaining.empty()) {
        SectorArray group{remaining.front()};
        remaining.erase(remaining.begin());
        // The sectors some member has a wall adjoined to.
        std::unordered_set<const Sector*> reached;
        auto absorb = [&group, &reached](Sector* sector) {
            group.push_back(sector);
            for (const auto& wall : sector->walls())
                if (wall->adjoinSector != nullptr)
                    reached.insert(wall->adjoinSector);
        };
        for (const auto& wall : group.front()->walls())
            if (wall->adjoinSector != nullptr)
                reached.insert(wall->adjoinSector);

        bool absorbed = true;
        while (absorbed) {
            absorbed = false;
            for (std::size_t i = remaining.size(); i-- > 0;) {
                if (reached.count(remaining[i]) == 0)
                    continue;
                absorb(remaining[i]);
                remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i));
                absorbed = true;
            }
        }
        arrays.push_back(std::move(group));
    }
    return arrays;
}

namespace {

// Where each member stands in the array.
std::unordered_map<const Sector*, std::size_t> positionsOf(const SectorArray& array)
{
    std::unordered_map<const Sector*, std::size_t> positions;
    positions.reserve(array.size());
    for (std::size_t i = 0; i < array.size(); ++i)
        positions.try_emplace(array[i], i);
    return positions;
}

// The positions of the members `from` has a wall adjoined to, each once.
void adjoinedPositions(const Sector& from, const std::unordered_map<const Sector*, std::size_t>& positions,
                       std::vector<std::size_t>& out)
{
    out.clear();
    for (const auto& wall : from.walls()) {
        if (wall->adjoinSector == nullptr)
            continue;
        const auto it = positions.find(wall->adjoinSector);
        if (it != positions.end() && std::find(out.begin(), out.end(), it->second) == out.end())
            out.push_back(it->second);
    }
}

} // namespace

std::vector<Sector*> arrayEndPoints(const SectorArray& array)
{
    // For each member, how many members have a wall adjoined to it: one
    // pass over the members' walls instead of a test of every pair.
    const auto positions = positionsOf(array);
    std::vector<int> from(array.size(), 0);
    std::vector<std::size_t> reached;
    for (const Sector* member : array) {
        adjoinedPositions(*member, positions, reached);
        for (std::size_t position : reached)
            ++from[position];
    }
    std::vector<Sector*> ends;
    for (std::size_t i = 0; i < array.size(); ++i) {
        const auto it = positions.find(array[i]);
        if (from[it->second] == 1)
            ends.push_back(array[i]);
    }
    return ends;
}

bool orderAsChain(SectorArray& array)
{
    const std::vector<Sector*> ends = arrayEndPoints(array);
    if (ends.size() != 2)
        return false;
    auto first = std::find(array.begin(), array.end(), ends.front());
    std::iter_swap(array.begin(), first);
    // The first member at or after each place that the member before it is
    // adjoined to is the lowest such position: found from the previous
    // member's walls, with the positions kept up to date through the swaps.
    auto positions = positionsOf(array);
    std::vector<std::size_t> reached;
    for (std::size_t i = 1; i < array.size(); ++i) {
        adjoinedPositions(*array[i - 1], positions, reached);
        std::size_t next = array.size();
        for (std::size_t position : reached)
            if (position >= i && position < next)
                next = position;
        if (next == array.size())
            continue;
        std::swap(array[i], array[next]);
        positions[array[i]] = i;
        positions[array[next]] = next;
    }
    return true;
}

} // namespace zotel
