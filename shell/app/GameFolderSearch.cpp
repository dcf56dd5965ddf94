/*
 * Finds the folder holding the game program by walking candidate folders depth first, and builds
 * the list of roots to walk from a home folder and a mount table. findGameFolder resolves named
 * folders case-insensitively under each root and hands each one to a single Walker. Its searched_
 * list of device and inode pairs lets later, wider walks skip subtrees already covered, and its
 * found_ ends every further walk. The mount-table functions only parse text, so the caller
 * supplies the table's contents. A shared atomic flag, read between directory entries, cancels the
 * walk.
 */
#include "shell/app/GameFolderSearch.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>
#include <utility>

namespace zotel {

namespace {

namespace fs = std::filesystem;

// Tried under every root before any of kSecondNames, so a DARK folder on a later root is searched
// before a DF folder on the first root.
constexpr std::array<std::string_view, 1> kFirstNames = {"DARK"};
constexpr std::array<std::string_view, 4> kSecondNames = {"DF", "DARKFORCES", "DARK_FORCES", "DARK FORCES"};
// Where games land under a home folder: GOG's installer, DOSBox users' own
// folders, Wine's drive C.
constexpr std::array<std::string_view, 5> kHomeGameFolders = {"GOG Games", "Games", "dosbox", ".dosbox",
                                                              ".wine/drive_c"};

char lowerAscii(char c)
{
    // ASCII only: bytes outside A to Z, including those of multibyte UTF-8 characters, must match
    // exactly.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

std::string withSeparator(std::string folder)
{
    // An empty folder becomes "/", the file system root.
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

// Identifies a folder by device and inode, so one folder reached by two paths, or through a link,
// compares equal.
struct FolderId {
    dev_t device = 0;
    ino_t inode = 0;
    friend bool operator==(const FolderId&, const FolderId&) = default;
};

// The folder's identity; `follow` decides whether a symbolic link counts as
// the folder it points to. None when `path` is no folder.
std::optional<FolderId> folderId(const std::string& path, bool follow)
{
    struct stat info {};
    // stat follows a link, while lstat reports the link itself, which is not a directory. With
    // `follow` false, a link therefore yields none.
    int result = follow ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info);
    if (result != 0 || !S_ISDIR(info.st_mode))
        return std::nullopt;
    return FolderId{info.st_dev, info.st_ino};
}

// The subfolders of `folder` (ending with '/') whose names equal `name`
// ignoring case, in listing order.
std::vector<std::string> foldersNamed(const std::string& folder, std::string_view name)
{
    std::vector<std::string> found;
    std::error_code error;
    // Any error, including a missing or unreadable folder, ends the loop quietly and returns the
    // matches found so far.
    fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        std::string entry = it->path().filename().string();
        // The check follows links, so a link with the right name that points to a folder is
        // accepted here, unlike in the walk itself.
        if (equalsIgnoringCase(entry, name) && folderId(folder + entry, true))
            found.push_back(folder + entry + "/");
    }
    return found;
}

// `relative` ("a/b") below `folder`, every part matched ignoring case.
std::vector<std::string> resolveIgnoringCase(const std::string& folder, std::string_view relative)
{
    // Each part of `relative` expands every current folder into all its case-insensitive matches,
    // so one part can yield both Dark/ and DARK/. Example: ".wine/drive_c" under "/home/u/" goes
    // ["/home/u/"] -> ["/home/u/.wine/"] -> ["/home/u/.wine/drive_c/"]. If any part matches
    // nothing, the list stays empty to the end.
    std::vector<std::string> current = {folder};
    while (!relative.empty()) {
        std::size_t slash = relative.find('/');
        std::string_view part = relative.substr(0, slash);
        relative = slash == std::string_view::npos ? std::string_view() : relative.substr(slash + 1);
        std::vector<std::string> next;
        for (const std::string& base : current) {
            std::vector<std::string> matches = foldersNamed(base, part);
            next.insert(next.end(), matches.begin(), matches.end());
        }
        current = std::move(next);
    }
    return current;
}

class Walker {
public:
    explicit Walker(const GameFolderSearchControl& control) : control_(control) {}

    // A hit or a cancel turns every later searchWhole into a no-op.
    bool stopped() const { return found_.has_value() || cancelled(); }
    // If the cancel flag is set, even after a hit, the result is none.
    std::optional<std::string> found() const { return cancelled() ? std::nullopt : found_; }

    // Searches `start` and everything below it on its file system, unless
    // it was searched whole before. A link given as the start is followed:
    // that is one step and cannot loop.
    void searchWhole(const std::string& start)
    {
        if (stopped())
            return;
        std::optional<FolderId> id = folderId(start, true);
        // A start searched whole before is skipped even when reached by another path. A folder
        // that was only inside an earlier walk is not recorded, so it is searched again as a
        // start.
        if (!id || wasSearched(*id))
            return;
        // The explicit stack means a deep tree does not deepen the call stack. Paths on it always
        // end with '/', so names can be appended directly.
        std::vector<std::string> pending = {withSeparator(start)};
        while (!pending.empty() && !stopped()) {
            std::string folder = std::move(pending.back());
            pending.pop_back();
            std::vector<std::string> subfolders;
            if (searchOne(folder, subfolders)) {
                found_ = folder;
                return;
            }
            // Reversed, so the first listed is searched next.
            for (auto it = subfolders.rbegin(); it != subfolders.rend(); ++it) {
                std::optional<FolderId> sub = folderId(*it, false);
                // lstat gives none for links, so they are never pushed. Folders on another device,
                // and subtrees that were the starts of earlier complete walks, are pruned too,
                // which keeps the walk on one file system and avoids repeating work.
                if (sub && sub->device == id->device && !wasSearched(*sub))
                    pending.push_back(std::move(*it));
            }
        }
        // Only a walk that ran to its end without a hit or a cancel is recorded.
        if (!stopped())
            searched_.push_back(*id);
    }

private:
    // A relaxed load is enough: the flag carries no data, only a request to stop soon.
    bool cancelled() const { return control_.cancel != nullptr && control_.cancel->load(std::memory_order_relaxed); }

    bool wasSearched(const FolderId& id) const
    {
        return std::find(searched_.begin(), searched_.end(), id) != searched_.end();
    }

    // True when `folder` holds the game's program; otherwise its subfolders
    // (not links) are added to `subfolders`, each ending with '/'.
    bool searchOne(const std::string& folder, std::vector<std::string>& subfolders)
    {
        // Reported before the listing, so the listener also hears folders that turn out to be
        // unreadable.
        if (control_.progress)
            control_.progress(folder);
        std::error_code error;
        fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
        for (; !error && it != fs::directory_iterator(); it.increment(error)) {
            // Checked for each entry, so a huge folder still stops promptly; the partial subfolder
            // list is dropped because the walk ends.
            if (cancelled())
                return false;
            std::error_code typeError;
            // symlink_status does not follow links, so a link to a folder is never taken as a
            // subfolder. An entry whose type cannot be read is skipped.
            fs::file_status status = it->symlink_status(typeError);
            if (typeError)
                continue;
            std::string name = it->path().filename().string();
            if (fs::is_directory(status)) {
                subfolders.push_back(folder + name + "/");
            } else if (equalsIgnoringCase(name, kGameProgramName)) {
                std::error_code sizeError;
                // is_regular_file and file_size follow links and share sizeError. The size must
                // equal kGameProgramSize exactly, so a file with the right name but another size
                // is passed over.
                if (it->is_regular_file(sizeError) && it->file_size(sizeError) == kGameProgramSize && !sizeError)
                    return true;
            }
        }
        return false;
    }

    const GameFolderSearchControl& control_;
    std::optional<std::string> found_;
    // The starts of the walks that went through to their end.
    std::vector<FolderId> searched_;
};

} // namespace

// The order of the passes sets priority. Example: with roots /home/u/ and /data/, the order is
// /home/u/DARK, /data/DARK, then the kSecondNames under /home/u/, then those under /data/, then
// the home game folders, and finally all of /home/u/ and /data/. Walks completed earlier shrink
// the final whole-root walks.
std::optional<std::string> findGameFolder(const std::vector<std::string>& roots, const GameFolderSearchControl& control)
{
    Walker walker(control);
    std::vector<std::string> folders;
    for (const std::string& root : roots)
        folders.push_back(withSeparator(root));

    auto searchNamed = [&](const std::string& root, std::string_view relative) {
        for (const std::string& folder : resolveIgnoringCase(root, relative))
            walker.searchWhole(folder);
    };
    for (std::string_view name : kFirstNames) {
        for (const std::string& root : folders)
            searchNamed(root, name);
    }
    for (const std::string& root : folders) {
        for (std::string_view name : kSecondNames)
            searchNamed(root, name);
    }
    // The well-known game folders are looked up only under the first root. gameSearchRoots puts
    // the home folder first whenever it is given.
    if (!folders.empty()) {
        for (std::string_view name : kHomeGameFolders)
            searchNamed(folders.front(), name);
    }
    for (const std::string& root : folders)
        walker.searchWhole(root);
    return walker.found();
}

bool isPseudoFileSystem(std::string_view type)
{
    static constexpr std::string_view kPseudo[] = {
        "proc",      "sysfs",      "devtmpfs",  "devpts",   "tmpfs",        "ramfs",    "cgroup",    "cgroup2",
        "securityfs", "debugfs",   "tracefs",   "configfs", "fusectl",      "mqueue",   "hugetlbfs", "pstore",
        "bpf",       "autofs",     "binfmt_misc", "efivarfs", "rpc_pipefs", "nsfs",     "selinuxfs", "squashfs",
        "fuse.gvfsd-fuse", "fuse.portal", "fuse.lxcfs", "nfsd"};
    // An exact, case-sensitive match against the type field, so fuse subtypes must be listed in
    // full, as in "fuse.lxcfs".
    return std::find(std::begin(kPseudo), std::end(kPseudo), type) != std::end(kPseudo);
}

bool isNetworkFileSystem(std::string_view type)
{
    static constexpr std::string_view kNetwork[] = {"nfs",  "nfs4",      "cifs",       "smb3",  "smbfs", "ncpfs",
                                                    "9p",   "afs",       "ceph",       "glusterfs", "davfs",
                                                    "fuse.sshfs", "fuse.davfs2", "fuse.rclone", "fuse.s3fs"};
    return std::find(std::begin(kNetwork), std::end(kNetwork), type) != std::end(kNetwork);
}

namespace {

// A field of the mount table with its octal escapes (\040 for a blank)
// turned back into characters.
std::string unescapeMountField(std::string_view field)
{
    std::string result;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // A backslash followed by three octal digits is decoded; any other backslash stays
        // literal. Example: "My\040Games" becomes "My Games", because (0*8+4)*8+0 = 32 is the
        // blank's code.
        if (field[i] == '\\' && i + 3 < field.size()) {
            bool octal = true;
            int value = 0;
            for (std::size_t k = 1; k <= 3; ++k) {
                char c = field[i + k];
                // value keeps accumulating after a non-octal character, but it is used only when
                // all three characters were octal.
                octal = octal && c >= '0' && c <= '7';
                value = value * 8 + (c - '0');
            }
            if (octal) {
                result += static_cast<char>(value);
                i += 3;
                continue;
            }
        }
        result += field[i];
    }
    return result;
}

bool isUnder(std::string_view path, std::string_view folder)
{
    // A separator is required after the prefix, so /device is not under /dev, while /dev and
    // /dev/shm are.
    return path == folder || (path.size() > folder.size() && path.substr(0, folder.size()) == folder &&
                              path[folder.size()] == '/');
}

} // namespace

std::vector<std::string> searchableMountPoints(std::string_view mountTable)
{
    std::vector<std::string> points;
    while (!mountTable.empty()) {
        std::size_t end = mountTable.find('\n');
        std::string_view line = mountTable.substr(0, end);
        mountTable = end == std::string_view::npos ? std::string_view() : mountTable.substr(end + 1);
        std::vector<std::string_view> fields;
        std::size_t at = 0;
        // Only the first three fields (device, mount point and type) are split. Blanks inside a
        // mount point are escaped in the table, so splitting on blanks keeps the point whole.
        while (at < line.size() && fields.size() < 3) {
            while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
                ++at;
            std::size_t start = at;
            while (at < line.size() && line[at] != ' ' && line[at] != '\t')
                ++at;
            if (at > start)
                fields.push_back(line.substr(start, at - start));
        }
        // Lines with fewer than three fields, such as blank lines, are skipped, as are lines of
        // pseudo and network file system types.
        if (fields.size() < 3 || isPseudoFileSystem(fields[2]) || isNetworkFileSystem(fields[2]))
            continue;
        std::string point = unescapeMountField(fields[1]);
        // Empty or relative points are dropped. So are points under /proc, /sys and /dev, even
        // when their type is not listed as pseudo.
        if (point.empty() || point.front() != '/' || isUnder(point, "/proc") || isUnder(point, "/sys") ||
            isUnder(point, "/dev"))
            continue;
        // A point mounted more than once is kept only at its first position in the table.
        if (std::find(points.begin(), points.end(), point) == points.end())
            points.push_back(std::move(point));
    }
    return points;
}

std::vector<std::string> gameSearchRoots(const std::string& home, std::string_view mountTable)
{
    std::vector<std::string> roots;
    auto add = [&roots](const std::string& folder) {
        // Adding the separator before the duplicate check makes "/home/u" and "/home/u/" one root,
        // so a mount point equal to the home folder is not added twice.
        std::string complete = withSeparator(folder);
        if (std::find(roots.begin(), roots.end(), complete) == roots.end())
            roots.push_back(std::move(complete));
    };
    // An empty home is left out, since withSeparator would turn it into "/".
    if (!home.empty())
        add(home);
    for (const std::string& point : searchableMountPoints(mountTable))
        add(point);
    return roots;
}

} // namespace zotel
