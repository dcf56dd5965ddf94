#include "mapeditor/SectorArrays.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace zotel {

namespace {

bool adjoinsTo(const Sector& from, const Sector* to)
{
    for (const auto& wall : from.walls())
        if (wall->adjoinSector == to)
            return true;
    return false;
}

} // namespace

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

std::vector<Sector*> arrayEndPoints(const SectorArray& array)
{
    std::vector<Sector*> ends;
    for (Sector* candidate : array) {
        int from = 0;
        for (const Sector* member : array)
            if (adjoinsTo(*member, candidate))
                ++from;
        if (from == 1)
            ends.push_back(candidate);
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
    for (std::size_t i = 1; i < array.size(); ++i) {
        const Sector& previous = *array[i - 1];
        for (std::size_t j = i; j < array.size(); ++j) {
            if (adjoinsTo(previous, array[j])) {
                std::swap(array[i], array[j]);
                break;
            }
        }
    }
    return true;
}

} // namespace zotel
