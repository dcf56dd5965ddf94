#pragma once
// Where the program keeps its files. A program folder the user can write to
// is a portable installation: zotel.ini, log.txt and Plugins live beside the
// program. An installed program (a folder the user cannot write to) keeps its
// settings in the user's configuration folder and its log in the user's data
// folder; plug-ins are then looked up in both places.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zotel {

struct AppFolders {
    // Every folder ends with '/'.
    std::string programFolder;
    std::string settingsFolder;
    std::string logFolder;
    // The Plugins folders to scan, in order.
    std::vector<std::string> pluginFolders;
    bool portable = true;

    std::string settingsPath() const { return settingsFolder + "zotel.ini"; }
    std::string logPath() const { return logFolder + "log.txt"; }
};

// Chooses the folders. `isWritable` tells whether the program may create
// files in a folder.
AppFolders chooseAppFolders(std::string_view programFolder, std::string_view userConfigFolder,
                            std::string_view userDataFolder, const std::function<bool(const std::string&)>& isWritable);

// True when the current user may create files in `folder`.
bool isFolderWritable(const std::string& folder);

} // namespace zotel
