/*
 * Chooses where settings, the log and plug-ins live: a writable program folder makes a portable
 * setup keeping everything there; otherwise the user configuration and data folders are used, the
 * program folder standing in for either when it is empty.
 */
#include "shell/app/AppFolders.h"

#include "shell/app/Settings.h"

#include <unistd.h>

namespace zotel {

AppFolders chooseAppFolders(std::string_view programFolder, std::string_view userConfigFolder,
                            std::string_view userDataFolder, const std::function<bool(const std::string&)>& isWritable)
{
    AppFolders folders;
    folders.programFolder = completeFolder(programFolder);
    folders.portable = isWritable(folders.programFolder);
    folders.pluginFolders.push_back(folders.programFolder + "Plugins/");
    if (folders.portable) {
        folders.settingsFolder = folders.programFolder;
        folders.logFolder = folders.programFolder;
        return folders;
    }
    // Without a user folder the program folder is still where files are
    // read from; writing them there fails quietly.
    folders.settingsFolder = userConfigFolder.empty() ? folders.programFolder : completeFolder(userConfigFolder);
    folders.logFolder = userDataFolder.empty() ? folders.programFolder : completeFolder(userDataFolder);
    std::string userPlugins = folders.logFolder + "Plugins/";
    // When the data folder fell back to the program folder, the user Plugins path equals the first
    // entry and is not added twice.
    if (userPlugins != folders.pluginFolders.front())
        folders.pluginFolders.push_back(userPlugins);
    return folders;
}

bool isFolderWritable(const std::string& folder)
{
    // access needs both write and search permission; an empty path is rejected before the call.
    return !folder.empty() && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

} // namespace zotel
