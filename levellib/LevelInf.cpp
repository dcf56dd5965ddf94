// Links from sectors and walls to the items of the level's INF script.

#include "levellib/InfScript.h"
#include "levellib/Level.h"

#include "gamedata/TextLine.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace zotel {

namespace {

struct LineKey {
    std::string_view name;
    std::int32_t wall;
    bool operator==(const LineKey& other) const { return wall == other.wall && name == other.name; }
};

struct LineKeyHash {
    std::size_t operator()(const LineKey& key) const
    {
        return std::hash<std::string_view>()(key.name) ^ (std::hash<std::int32_t>()(key.wall) * 31u);
    }
};

} // namespace

void Level::linkInf()
{
    if (inf == nullptr) {
        for (const auto& sector : sectors_) {
            sector->infItem = nullptr;
            for (const auto& wall : sector->walls())
                wall->infItem = nullptr;
        }
        return;
    }
    // The script clears these links when it destroys its items; it needs to
    // know the level for that.
    if (inf->level == nullptr)
        inf->level = this;

    // Item names and sector names are both stored upper-cased, so equal
    // names ignoring case are equal strings; the first item of a name wins.
    // Upper-casing again keeps that true for names set some other way.
    std::vector<std::string> names;
    names.reserve(inf->itemCount());
    for (const auto& item : inf->items())
        names.push_back(toUpper(item->name()));
    std::unordered_map<std::string_view, InfItem*> sectorItems;
    std::unordered_map<LineKey, InfItem*, LineKeyHash> lineItems;
    for (std::size_t i = 0; i < names.size(); ++i) {
        InfItem* item = inf->items()[i].get();
        if (item->kind() == InfItemKind::Sector)
            sectorItems.emplace(names[i], item);
        else if (item->kind() == InfItemKind::Line)
            lineItems.emplace(LineKey{names[i], item->wallNumber}, item);
    }

    std::string name;
    for (const auto& sector : sectors_) {
        // An unnamed sector links to nothing, nor do its walls.
        name = toUpper(sector->name());
        sector->infItem = nullptr;
        if (!name.empty()) {
            auto found = sectorItems.find(name);
            if (found != sectorItems.end())
                sector->infItem = found->second;
        }
        std::int32_t j = 0;
        for (const auto& wall : sector->walls()) {
            wall->infItem = nullptr;
            if (!name.empty() && !lineItems.empty()) {
                auto found = lineItems.find(LineKey{name, j});
                if (found != lineItems.end())
                    wall->infItem = found->second;
            }
            ++j;
        }
    }
}

} // namespace zotel
