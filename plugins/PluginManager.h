#pragma once
// The loaded plug-ins: discovery in the Plugins folders, the build check,
// the entry points, running one against the active level, and the end.
//
// A plug-in is a shared object NAME.zop, opened by its absolute path only
// (never from the current directory or a relative path), with RTLD_NOW |
// RTLD_LOCAL so that its symbols stay its own. Each entry point is looked up
// under its plain name and then with a leading underscore. A file that
// cannot be opened, lacks an entry point or needs a later host build is
// skipped, and the user is told which file it was.
//
// A run is one edit of the active level window: it begins before the
// plug-in's PluginMain, ends after it (modified and one undo step when the
// plug-in changed anything), and the panels and the map are refreshed.
//
// At the end each plug-in's UnloadPlugin is called, last loaded first; the
// libraries stay mapped, because a plug-in's Qt objects and their code may
// outlive the call.

#include "plugins/PluginHost.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zotel {

class EditorHost;
class Level;

class PluginManager {
public:
    static constexpr std::int32_t kHostBuild = ZOTEL_HOST_BUILD;
    static constexpr std::string_view kNoticeCaption = "Plugin Error";

    // Receives one message for each file that is skipped.
    using Notify = std::function<void(const std::string& text)>;

    explicit PluginManager(PluginHost& host) : host_(host) {}
    ~PluginManager();
    PluginManager(const PluginManager&) = delete;
    PluginManager& operator=(const PluginManager&) = delete;

    // Loads the *.zop files of each folder (absolute folders only; the
    // others are passed over), in the order of their names.
    void discover(const std::vector<std::string>& folders, const Notify& notify);
    // Loads one library by its absolute path; true when it was added.
    bool load(const std::string& path, const Notify& notify);

    std::size_t count() const { return entries_.size(); }
    // The name the plug-in gave itself.
    const std::string& name(std::size_t index) const { return entries_[index]->name; }

    // Runs the plug-in at `index` against `level` (none without an active
    // level window), bracketed as one edit of `editor`. An index out of
    // range is ignored; false then.
    bool run(std::size_t index, Level* level, EditorHost* editor, void* mainWindow);

    // Calls every UnloadPlugin, last loaded first. Later calls do nothing.
    void unloadAll();

    // The message for a file that needs a later host.
    static std::string tooNewNotice(std::string_view fileName);

private:
    struct Entry {
        void* module = nullptr;
        ZotelInitPluginFn init = nullptr;
        ZotelUnloadPluginFn unload = nullptr;
        ZotelPluginMainFn main = nullptr;
        std::string name;
    };

    PluginHost& host_;
    std::vector<std::unique_ptr<Entry>> entries_;
    bool unloaded_ = false;
};

} // namespace zotel
