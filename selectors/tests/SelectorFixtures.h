#pragma once
// Small resources, resource lists and levels built in code for the selector
// tests.

#include "gamedata/BmTexture.h"
#include "gamedata/Fme.h"
#include "gamedata/Model3do.h"
#include "gamedata/ResourceList.h"
#include "gamedata/VocSound.h"
#include "gamedata/Wax.h"
#include "levellib/Level.h"
#include "selectors/SelectorModel.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zotel::testing {

// A single-image BM of w x h, neither transparent nor compressed.
inline std::unique_ptr<BmTexture> bm(int width, int height)
{
    auto texture = std::make_unique<BmTexture>();
    texture->cells.emplace_back(width, height);
    return texture;
}

// A WAX whose distinct cells have these sizes.
inline std::unique_ptr<WaxAnimation> wax(const std::vector<std::pair<int, int>>& cells)
{
    auto animation = std::make_unique<WaxAnimation>();
    for (auto [width, height] : cells)
        animation->cells.emplace_back(width, height);
    return animation;
}

inline std::unique_ptr<FmeFrame> fme(int width, int height)
{
    auto frame = std::make_unique<FmeFrame>();
    frame->cells.emplace_back(width, height);
    return frame;
}

inline void addBm(ResourceLists& lists, std::string_view name, int width, int height)
{
    lists.textures.add(name, bm(width, height));
}

// A square sector of four walls at (x0, 0).
inline Sector& squareSector(Level& level, float x0)
{
    Sector& sector = *level.newSector();
    Vertex* a = level.addVertex(sector, x0, 0.0f);
    Vertex* b = level.addVertex(sector, x0 + 16.0f, 0.0f);
    Vertex* c = level.addVertex(sector, x0 + 16.0f, 16.0f);
    Vertex* d = level.addVertex(sector, x0, 16.0f);
    level.addWall(sector, b, a);
    level.addWall(sector, c, b);
    level.addWall(sector, d, c);
    level.addWall(sector, a, d);
    return sector;
}

inline std::vector<std::string> itemNames(const std::vector<SelectorItem>& items)
{
    std::vector<std::string> names;
    for (const SelectorItem& item : items)
        names.push_back(item.name);
    return names;
}

} // namespace zotel::testing
