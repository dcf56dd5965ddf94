#pragma once
// A level of two adjoined 10 x 10 squares, "SECBASE" (x 0..10) and "EAST"
// (x 10..20), with a texture and an object list, open as the active level of
// a plug-in run; the table as a plug-in sees it.

#include "levellib/Level.h"
#include "levellib/ObjectList.h"
#include "plugins/PluginHost.h"

#include <gtest/gtest.h>

namespace zotel::test {

inline Sector* addSquare(Level& level, const char* name, float x0)
{
    Sector* sector = level.newSector();
    sector->setName(name);
    Vertex* a = level.addVertex(*sector, x0, 0.0f);
    Vertex* b = level.addVertex(*sector, x0 + 10.0f, 0.0f);
    Vertex* c = level.addVertex(*sector, x0 + 10.0f, 10.0f);
    Vertex* d = level.addVertex(*sector, x0, 10.0f);
    level.addWall(*sector, a, b);
    level.addWall(*sector, b, c);
    level.addWall(*sector, c, d);
    level.addWall(*sector, d, a);
    return sector;
}

struct PluginFixture : ::testing::Test {
    Level level;
    ObjectList objects;
    PluginHost host;
    const ZotelPluginApi& api = *host.table();
    ZotelLevel active = nullptr;

    PluginFixture()
    {
        Sector* west = addSquare(level, "SECBASE", 0.0f);
        Sector* east = addSquare(level, "EAST", 10.0f);
        level.adjoin(*west->wallAt(1), *east->wallAt(3), false);
        west->floor.texture = level.ensureTexture("FLOOR.BM");
        level.objects = &objects;
        objects.level = &level;
        host.beginRun(&level);
        active = api.GetActiveLevel();
    }

    ~PluginFixture() override
    {
        host.endRun();
        objects.level = nullptr;
        level.objects = nullptr;
    }

    ZotelSector sector(std::uint32_t index) { return api.GetSector(active, index); }
    ZotelWall wall(std::uint32_t sectorIndex, std::uint32_t index) { return api.GetWall(sector(sectorIndex), index); }
};

} // namespace zotel::test
