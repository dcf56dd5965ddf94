#pragma once
// The plug-ins in the program: loaded at start-up from the Plugins folders,
// listed in the Plugins menu, run by its items against the active level
// window, and ended when the program exits. The work is the plug-in host's
// (plugins/); this is the glue to the router, the frame and the notices.

#include "plugins/PluginHost.h"
#include "plugins/PluginManager.h"

#include <QString>

#include <string>
#include <vector>

namespace zotel {

class CMainFrame;
class CommandRouter;
class NoticeBoard;

class PluginCommands {
public:
    // Loads the plug-ins of `folders`; each file skipped becomes a warning
    // notice captioned "Plugin Error".
    PluginCommands(const std::vector<std::string>& folders, NoticeBoard& notices);

    std::size_t count() const { return manager_.count(); }
    // The menu texts, in load order.
    std::vector<QString> names() const;
    // Commands 10000 + index run the plug-in at index with the active level
    // window; the frame is the plug-in's parent window and lists the names.
    void attach(CommandRouter& router, CMainFrame& frame);
    // Calls each plug-in's end; once.
    void unload() { manager_.unloadAll(); }

private:
    PluginHost host_;
    PluginManager manager_{host_};
};

} // namespace zotel
