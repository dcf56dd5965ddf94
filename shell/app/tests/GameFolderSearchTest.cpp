/*
 * Exercises the game folder search against real folders made in a fresh temporary tree per test.
 * The SearchTree fixture builds that tree. Its files are sized at kGameProgramSize, the only size
 * the search accepts. A progress callback collects each folder the search reports, so tests can
 * check which folders were visited and how often. An atomic cancel flag lets a test stop the
 * search partway. The mount-table tests feed a text table straight to searchableMountPoints and
 * gameSearchRoots, without touching the disk.
 */
#include "shell/app/GameFolderSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace zotel {
namespace {

namespace fs = std::filesystem;

// A folder of its own under the system's temporary folder, gone afterwards.
class SearchTree : public testing::Test {
protected:
    SearchTree()
    {
        std::random_device random;
        // A random number in the name keeps two runs at the same time from sharing, or deleting,
        // each other's tree.
        base_ = fs::temp_directory_path() / ("zotel-search-" + std::to_string(random()));
        fs::create_directories(base_);
    }
    ~SearchTree() override
    {
        std::error_code error;
        // The error_code overload keeps a failed removal from throwing out of a destructor, which
        // would end the whole test program.
        fs::remove_all(base_, error);
    }

    // `relative` below the tree, ending with '/'.
    std::string folder(const std::string& relative) const
    {
        fs::create_directories(base_ / relative);
        // The trailing '/' matches the form findGameFolder returns, so results compare as plain
        // strings.
        return (base_ / relative).string() + "/";
    }

    // A file of `size` bytes (sparse, so the game's size costs nothing).
    void file(const std::string& relative, std::uintmax_t size = kGameProgramSize) const
    {
        fs::path path = base_ / relative;
        fs::create_directories(path.parent_path());
        // The temporary stream is closed at the end of this statement, so the byte is on disk
        // before resize_file extends the file.
        std::ofstream(path, std::ios::binary).put('M');
        fs::resize_file(path, size);
    }

    void link(const std::string& relative, const fs::path& target) const
    {
        fs::create_directory_symlink(target, base_ / relative);
    }

    std::string root() const { return base_.string() + "/"; }

    fs::path base_;
};

TEST_F(SearchTree, FindsTheProgramDeepDownWhateverTheCaseOfItsName)
{
    for (std::string name : {"dark.exe", "DARK.EXE", "Dark.Exe"}) {
        // Each spelling gets a tree of its own, so only that spelling is present when the search
        // runs.
        fs::remove_all(base_ / "games");
        file("games/star wars/dark forces/" + name);
        EXPECT_EQ(findGameFolder({root()}), root() + "games/star wars/dark forces/") << name;
    }
}

TEST_F(SearchTree, AProgramOfAnotherSizeIsPassedAndItsSubfoldersSearched)
{
    // One byte short: this DARK.EXE is passed over, and the search goes on into demo/full below
    // it.
    file("demo/DARK.EXE", kGameProgramSize - 1);
    file("demo/full/DARK.EXE");
    EXPECT_EQ(findGameFolder({root()}), root() + "demo/full/");

    fs::remove(base_ / "demo/full/DARK.EXE");
    // One byte over is refused too, so the size must match exactly and nothing is found.
    file("demo/full/DARK.EXE", kGameProgramSize + 1);
    EXPECT_EQ(findGameFolder({root()}), std::nullopt);
}

TEST_F(SearchTree, LinksToFoldersAreNotFollowedSoLoopsEnd)
{
    folder("a/b");
    link("a/b/up", base_);  // back to the start
    link("a/self", base_ / "a");
    // A sibling of the tree, not inside it, so the fixture's cleanup misses it and it is removed
    // by hand at the end.
    fs::path elsewhere = base_.string() + "-elsewhere";
    fs::create_directories(elsewhere);
    std::ofstream(elsewhere / "DARK.EXE", std::ios::binary).put('M');
    fs::resize_file(elsewhere / "DARK.EXE", kGameProgramSize);
    link("a/game", elsewhere);

    std::vector<std::string> searched;
    GameFolderSearchControl control;
    control.progress = [&searched](const std::string& folder) { searched.push_back(folder); };
    EXPECT_EQ(findGameFolder({root()}, control), std::nullopt) << "the game behind a link is not taken";
    // Folder listing order is not fixed, so the reported folders are sorted before comparing.
    std::sort(searched.begin(), searched.end());
    // Only the three real folders are reported; up, self and game are never entered.
    EXPECT_EQ(searched, (std::vector<std::string>{root(), root() + "a/", root() + "a/b/"}));
    fs::remove_all(elsewhere);
}

TEST_F(SearchTree, WellKnownFoldersOfEveryRootComeBeforeAWholeRoot)
{
    // The home holds the game deep down; the second disk in its DF folder,
    // which is looked at before any root is searched whole.
    std::string home = folder("home");
    std::string disk = folder("disk");
    file("home/games/old/DARK.EXE");
    file("disk/df/DARK.EXE");
    // The deep home copy loses to disk/df, which is checked by name before either root is walked
    // whole.
    EXPECT_EQ(findGameFolder({home, disk}), disk + "df/");

    // DARK on any root before DF on the first.
    file("disk/Dark/DARK.EXE");
    file("home/DF/DARK.EXE");
    // A DARK folder on the second root wins over a DF folder on the first.
    EXPECT_EQ(findGameFolder({home, disk}), disk + "Dark/");

    // A GOG folder of the home before the rest of the home.
    fs::remove_all(base_ / "disk");
    fs::remove_all(base_ / "home/DF");
    file("home/GOG Games/Dark Forces/DARK.EXE");
    EXPECT_EQ(findGameFolder({home}), home + "GOG Games/Dark Forces/");
}

TEST_F(SearchTree, AFolderIsSearchedOnceEvenWhenTwoRootsHoldIt)
{
    std::string home = folder("home/user");
    folder("home/user/DARK/levels");
    std::vector<std::string> searched;
    GameFolderSearchControl control;
    control.progress = [&searched](const std::string& folder) { searched.push_back(folder); };
    // The home lies inside the second root, so a walk of the root reaches home/user again.
    EXPECT_EQ(findGameFolder({home, root()}, control), std::nullopt);
    std::sort(searched.begin(), searched.end());
    EXPECT_EQ(std::adjacent_find(searched.begin(), searched.end()), searched.end()) << "no folder twice";
    // Five folders in all: the root, home, user, DARK and levels, each reported once.
    EXPECT_EQ(searched.size(), 5u) << "root, home, user, DARK, levels";
}

TEST_F(SearchTree, TheCancelFlagStopsTheSearchAtOnce)
{
    for (int i = 0; i < 20; ++i)
        folder("many/f" + std::to_string(i));
    file("many/f19/DARK.EXE");
    std::atomic<bool> cancel{false};
    int seen = 0;
    GameFolderSearchControl control;
    control.cancel = &cancel;
    control.progress = [&](const std::string&) {
        // The flag is raised inside the third progress call; seen ending at exactly 3 shows no
        // folder is reported after that.
        if (++seen == 3)
            cancel = true;
    };
    EXPECT_EQ(findGameFolder({root()}, control), std::nullopt);
    EXPECT_EQ(seen, 3);
}

TEST(GameSearchRoots, HomeFirstThenTheDisksWithoutPseudoOrNetworkFileSystems)
{
    // Lines in the mounts table format: device, mount point, type, options. Spaces in a mount
    // point are written as \040.
    const std::string table = "sysfs /sys sysfs rw,nosuid 0 0\n"
                              "proc /proc proc rw 0 0\n"
                              "/dev/sda1 / ext4 rw,relatime 0 0\n"
                              "udev /dev devtmpfs rw 0 0\n"
                              "tmpfs /run tmpfs rw 0 0\n"
                              "cgroup2 /sys/fs/cgroup cgroup2 rw 0 0\n"
                              "/dev/sda2 /home ext4 rw 0 0\n"
                              "/dev/sdb1 /media/me/MY\\040DISK vfat rw 0 0\n"
                              "server:/share /mnt/games nfs4 rw 0 0\n"
                              "//server/dos /mnt/dos cifs rw 0 0\n"
                              "me@host:/games /mnt/remote fuse.sshfs rw 0 0\n"
                              "/dev/sdc1 /mnt/usb exfat rw 0 0\n"
                              "/dev/loop3 /snap/core/123 squashfs ro 0 0\n"
                              "/dev/sda1 / ext4 rw,relatime 0 0\n"
                              "binfmt_misc /proc/sys/fs/binfmt_misc binfmt_misc rw 0 0\n"
                              "broken line\n";
    // Pseudo and network file systems are dropped, the repeated / comes once, the malformed last
    // line is ignored, and \040 becomes a space.
    EXPECT_EQ(searchableMountPoints(table),
              (std::vector<std::string>{"/", "/home", "/media/me/MY DISK", "/mnt/usb"}));
    // The home comes first, then each mount point. Every entry gets a trailing '/', but / itself
    // does not become //.
    EXPECT_EQ(gameSearchRoots("/home/me", table),
              (std::vector<std::string>{"/home/me/", "/", "/home/", "/media/me/MY DISK/", "/mnt/usb/"}));
    EXPECT_EQ(gameSearchRoots("/", table).front(), "/") << "a home that is a mount point comes once";
    // Four entries: the home / matches the mount point / and so is not added twice.
    EXPECT_EQ(gameSearchRoots("/", table).size(), 4u);
}

} // namespace
} // namespace zotel
