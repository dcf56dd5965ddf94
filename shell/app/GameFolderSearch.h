#pragma once
// The search for the game's installation folder: the folder that holds the
// game's DARK.EXE (the name in any case, exactly kGameProgramSize bytes).
//
// The search goes through a list of roots, most likely first:
//   1. each root + "DARK";
//   2. each root + "DF", "DARKFORCES", "DARK_FORCES", "DARK FORCES";
//   3. the well-known game folders of the first root (the user's home):
//      "GOG Games", "Games", "games", "dosbox", "DOSBox", ".dosbox",
//      ".wine/drive_c";
//   4. each root as a whole.
// Folder names of steps 1 to 3 match ignoring case. Each folder is searched
// depth first: DARK.EXE in the folder itself, then its subfolders in the
// order the file system lists them. Symbolic links to folders are never
// followed and a walk stays on the file system of the folder it started in
// (other file systems are roots of their own), so the walk ends; a folder
// searched whole once is skipped when reached again. Unreadable folders are
// passed over without a word. The search stops at the first hit or as soon
// as it sees the cancel flag set.

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zotel {

inline constexpr std::string_view kGameProgramName = "DARK.EXE";
inline constexpr std::uintmax_t kGameProgramSize = 1172219;

struct GameFolderSearchControl {
    // Set from any thread to stop the search; it ends without a hit.
    const std::atomic<bool>* cancel = nullptr;
    // Hears every folder before it is searched (ending with '/'). Called on
    // the searching thread.
    std::function<void(const std::string& folder)> progress;
};

// The folder holding the game's DARK.EXE, ending with '/'; none when no
// folder holds it or the search was cancelled.
std::optional<std::string> findGameFolder(const std::vector<std::string>& roots,
                                          const GameFolderSearchControl& control = {});

// True for the types of file systems that hold no user files (proc, sysfs,
// tmpfs, cgroup, ...), which the search never enters.
bool isPseudoFileSystem(std::string_view type);

// True for network file systems (nfs, cifs, sshfs, ...). The search leaves
// them out: a server that stops answering would hang the search in a
// directory read that no Stop can interrupt.
bool isNetworkFileSystem(std::string_view type);

// The mount points of a mount table in the format of /proc/self/mounts
// ("device mountpoint type options 0 0", octal escapes such as \040 for
// blanks), in table order, without those of pseudo and network file systems
// and those under /proc, /sys and /dev.
std::vector<std::string> searchableMountPoints(std::string_view mountTable);

// The roots of the search: `home` first, then the mount points of
// `mountTable`, each once.
std::vector<std::string> gameSearchRoots(const std::string& home, std::string_view mountTable);

} // namespace zotel
