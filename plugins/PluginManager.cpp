/*
 * Finds, opens and checks plug-in libraries, then drives them. discover gathers each absolute
 * folder's .zop names, sorts them and hands every full path to load. load opens the library,
 * resolves the three required entry points, checks the build the plug-in asks for and calls
 * InitPlugin with the host's table before keeping an Entry. run brackets one PluginMain call
 * between the editor's edit and the host's run. unloadAll calls the optional UnloadPlugin hooks
 * once, in reverse load order, and after it run refuses every index.
 */
#include "plugins/PluginManager.h"

#include "mapeditor/EditorHost.h"

#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace zotel {

namespace {

std::string fileNameOf(const std::string& path)
{
    // Only '/' separates, so "/opt/p/Tool.zop" gives "Tool.zop" and a path with no slash comes
    // back whole.
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool endsWithZop(const std::string& name)
{
    // A name of four characters or fewer is refused, so a bare ".zop" never counts; the comparison
    // ignores case, so "Map.ZOP" passes.
    if (name.size() <= 4)
        return false;
    std::string tail = name.substr(name.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return tail == ".zop";
}

// The entry point under its plain name, else with a leading underscore.
// (The decorated names of other platforms cannot occur in an ELF library.)
void* entryPoint(void* module, const char* name)
{
    if (void* found = dlsym(module, name))
        return found;
    std::string underscored = std::string("_") + name;
    return dlsym(module, underscored.c_str());
}

template <typename Function>
Function entry(void* module, const char* name)
{
    return reinterpret_cast<Function>(entryPoint(module, name));
}

} // namespace

std::string PluginManager::tooNewNotice(std::string_view fileName)
{
    return "The plugin " + std::string(fileName) +
           " could not be loaded, since it requires a later version of Zotel than is currently running.";
}

PluginManager::~PluginManager()
{
    unloadAll();
}

void PluginManager::discover(const std::vector<std::string>& folders, const Notify& notify)
{
    for (const std::string& folder : folders) {
        if (folder.empty() || folder.front() != '/')
            continue;
        std::vector<std::string> names;
        std::error_code error;
        // An error from opening or advancing the iterator ends this folder's listing; names
        // already gathered are still loaded.
        for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            std::string name = it->path().filename().string();
            if (endsWithZop(name) && it->is_regular_file(error))
                names.push_back(name);
        }
        // Load order, and with it each plug-in's index in entries_, follows the file names, e.g.
        // "a.zop" before "b.zop".
        std::sort(names.begin(), names.end());
        std::string base = folder.back() == '/' ? folder : folder + "/";
        for (const std::string& name : names)
            load(base + name, notify);
    }
}

bool PluginManager::load(const std::string& path, const Notify& notify)
{
    const std::string file = fileNameOf(path);
    auto refuse = [&](const std::string& why) {
        if (notify)
            notify("The plugin " + file + " could not be loaded, since " + why);
        return false;
    };
    if (path.empty() || path.front() != '/')
        return refuse("its path is not absolute.");

    // RTLD_NOW resolves every symbol at open, so a library with an unresolved one fails here, not
    // in the middle of a run.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr)
        return refuse("it is not a plugin library.");

    auto query = entry<ZotelQueryPluginFn>(module, "QueryPlugin");
    auto init = entry<ZotelInitPluginFn>(module, "InitPlugin");
    auto main = entry<ZotelPluginMainFn>(module, "PluginMain");
    // Names the first missing entry point, checked in the order QueryPlugin, InitPlugin,
    // PluginMain.
    const char* missing = query == nullptr ? "QueryPlugin" : init == nullptr ? "InitPlugin" : main == nullptr ? "PluginMain" : nullptr;
    if (missing != nullptr) {
        // None of its code has run yet, so it can go again.
        dlclose(module);
        return refuse(std::string("it lacks the entry point ") + missing + ".");
    }

    std::int32_t required = 0;
    query(&required);
    // query writes the build it needs; one that writes nothing leaves 0 and passes. E.g. required
    // 12 against kHostBuild 10 is refused.
    if (required > kHostBuild) {
        if (notify)
            notify(tooNewNotice(file));
        return false;
    }

    auto added = std::make_unique<Entry>();
    added->module = module;
    added->init = init;
    // UnloadPlugin is optional; unloadAll skips a null hook.
    added->unload = entry<ZotelUnloadPluginFn>(module, "UnloadPlugin");
    added->main = main;
    std::array<char, ZOTEL_PLUGIN_NAME_SIZE> name{};
    std::int32_t reserved = 0;
    init(name.data(), &reserved, host_.table());
    // Forces termination even when InitPlugin filled every byte of the buffer.
    name.back() = '\0';
    added->name = name.data();
    entries_.push_back(std::move(added));
    return true;
}

bool PluginManager::run(std::size_t index, Level* level, EditorHost* editor, void* mainWindow)
{
    if (index >= entries_.size() || unloaded_)
        return false;
    Entry& plugin = *entries_[index];
    // The edit opens before beginRun and closes after endRun, so endRun's answer decides whether
    // the edit counts as a change.
    if (editor != nullptr)
        editor->beginEdit(plugin.name);
    host_.beginRun(level);
    // A C++ plug-in's exception must not leave the edit open.
    try {
        plugin.main(plugin.module, mainWindow);
    } catch (...) {
    }
    bool changed = host_.endRun();
    if (editor != nullptr) {
        editor->endEdit(changed);
        // Panels and map are refreshed after every run, changed or not.
        editor->refreshPanels(kAllPanels);
        editor->repaintMap();
    }
    return true;
}

void PluginManager::unloadAll()
{
    if (unloaded_)
        return;
    // Set before any hook runs, so a call made from a hook or from the destructor returns at once.
    unloaded_ = true;
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if ((*it)->unload != nullptr)
            (*it)->unload();
    }
}

} // namespace zotel
