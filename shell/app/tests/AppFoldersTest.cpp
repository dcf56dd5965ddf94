/*
 * Tests how chooseAppFolders picks between a portable layout, with everything beside the program,
 * and an installed layout that uses the user's config and data folders. The choice depends on
 * whether the writable check accepts the program folder. Also tests the real isFolderWritable.
 */
#include "shell/app/AppFolders.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zotel {
namespace {

TEST(AppFolders, AWritableProgramFolderKeepsEverythingBesideTheProgram)
{
    // Every folder counts as writable, so the program folder is chosen for everything.
    auto writable = [](const std::string&) { return true; };
    AppFolders folders = chooseAppFolders("/opt/zotel", "/home/u/.config/Brimwether/Zotel",
                                          "/home/u/.local/share/Brimwether/Zotel", writable);
    EXPECT_TRUE(folders.portable);
    // The given "/opt/zotel" comes back with a trailing slash added.
    EXPECT_EQ(folders.programFolder, "/opt/zotel/");
    EXPECT_EQ(folders.settingsPath(), "/opt/zotel/zotel.ini");
    EXPECT_EQ(folders.logPath(), "/opt/zotel/log.txt");
    EXPECT_EQ(folders.pluginFolders, std::vector<std::string>{"/opt/zotel/Plugins/"});
}

TEST(AppFolders, AnInstalledProgramUsesTheUsersFolders)
{
    std::string asked;
    // The lambda records the folder it was asked about and refuses it, which forces the installed
    // layout.
    AppFolders folders = chooseAppFolders("/usr/lib/zotel/", "/home/u/.config/Brimwether/Zotel",
                                          "/home/u/.local/share/Brimwether/Zotel", [&](const std::string& folder) {
                                              asked = folder;
                                              return false;
                                          });
    EXPECT_EQ(asked, "/usr/lib/zotel/");
    EXPECT_FALSE(folders.portable);
    EXPECT_EQ(folders.settingsPath(), "/home/u/.config/Brimwether/Zotel/zotel.ini");
    EXPECT_EQ(folders.logPath(), "/home/u/.local/share/Brimwether/Zotel/log.txt");
    // Installed: there are two plug-in folders, the program's first and then the user data
    // folder's.
    EXPECT_EQ(folders.pluginFolders,
              (std::vector<std::string>{"/usr/lib/zotel/Plugins/", "/home/u/.local/share/Brimwether/Zotel/Plugins/"}));
}

TEST(AppFolders, WithoutUserFoldersTheProgramFolderIsRead)
{
    // With empty config and data paths, settings and log fall back to the program folder even
    // though it is not writable.
    AppFolders folders = chooseAppFolders("/usr/lib/zotel", "", "", [](const std::string&) { return false; });
    EXPECT_EQ(folders.settingsPath(), "/usr/lib/zotel/zotel.ini");
    EXPECT_EQ(folders.logPath(), "/usr/lib/zotel/log.txt");
}

TEST(AppFolders, WritableCheck)
{
    EXPECT_TRUE(isFolderWritable(std::filesystem::temp_directory_path().string()));
    // Both a missing folder and an empty path count as not writable.
    EXPECT_FALSE(isFolderWritable("/no/such/folder/anywhere"));
    EXPECT_FALSE(isFolderWritable(""));
}

} // namespace
} // namespace zotel
