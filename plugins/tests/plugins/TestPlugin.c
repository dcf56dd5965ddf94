/*
 * A plug-in for the loader's tests, built in several variants:
 *   PLUGIN_TAG      its name, and what a run writes into the active level
 *   REQUIRED_BUILD  the host build QueryPlugin asks for
 *   UNDERSCORE      exports the entry points with a leading underscore only
 *   NO_QUERY        lacks QueryPlugin
 *   NO_MAIN         lacks PluginMain
 *   NO_UNLOAD       lacks UnloadPlugin
 *   READ_ONLY       a run only reads the level
 * testUnloads counts the calls of UnloadPlugin.
 */
#include "plugins/api/zotel_plugin.h"

#include <string.h>

#define EXPORT __attribute__((visibility("default")))

#ifdef UNDERSCORE
#define ENTRY(name) _##name
#else
#define ENTRY(name) name
#endif

static const ZotelPluginApi* api;
EXPORT int testUnloads;
EXPORT int testRuns;

#ifndef NO_QUERY
EXPORT void ENTRY(QueryPlugin)(int32_t* requiredBuild)
{
    *requiredBuild = REQUIRED_BUILD;
}
#endif

EXPORT void ENTRY(InitPlugin)(char* name, int32_t* reserved, const ZotelPluginApi* table)
{
    strcpy(name, PLUGIN_TAG);
    *reserved = 0;
    api = table;
}

#ifndef NO_MAIN
EXPORT void ENTRY(PluginMain)(void* module, void* mainWindow)
{
    (void)module;
    (void)mainWindow;
    ++testRuns;
    ZotelLevel level = api->GetActiveLevel();
#ifdef READ_ONLY
    (void)api->GetSectorCount(level);
#else
    api->SetLevelName(level, PLUGIN_TAG);
    ZotelSector sector = api->AddSector(level);
    api->SetSectorName(sector, PLUGIN_TAG);
#endif
}
#endif

#ifndef NO_UNLOAD
EXPORT void ENTRY(UnloadPlugin)(void)
{
    ++testUnloads;
}
#endif
