/*
 * Resolves a level's file names in its project folder without regard to case, and finds its
 * palette and colour map. The two finders each build an ordered list of candidates: the named
 * project file, then that name in the game's archives, then the SECBASE entries. findAsset tries
 * the candidates in order through readAsset and stops at the first that decodes. It adds warnings
 * and notes to the shared report and returns the index it used. Each finder compares that index
 * with its count of named candidates to tell whether a SECBASE entry was taken instead.
 */
#include "shell/document/ProjectFiles.h"

#include "gamedata/FileLookup.h"
#include "gamedata/GameFile.h"
#include "gamedata/GobArchive.h"
#include "gamedata/TextLine.h"

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <system_error>

namespace zotel {

std::string folderOfPath(std::string_view path)
{
    // "C:\LEV\A.LEV" gives "C:\LEV\", separator kept; "A.LEV" gives "".
    std::size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string baseNameOfPath(std::string_view path)
{
    std::string_view name = fileNamePart(path);
    // The last dot counts: a name part "A.B.LEV" gives "A.B", and ".LEV" gives an empty name.
    std::size_t dot = name.rfind('.');
    return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

std::optional<std::string> findProjectFile(const std::string& folder, std::string_view name)
{
    // Names that isPlainFileName refuses get no folder access at all.
    if (!isPlainFileName(name))
        return std::nullopt;
    return findFileIgnoringCase(folder, name);
}

std::string projectFilePath(const std::string& folder, std::string_view name)
{
    // Rewriting an existing "mylevel.lev" keeps its name rather than adding "MYLEVEL.LEV" beside
    // it.
    if (auto existing = findProjectFile(folder, name))
        return *existing;
    return joinPath(folder, name);
}

bool sameProjectFile(const std::string& a, const std::string& b)
{
    namespace fs = std::filesystem;
    if (a.empty() || b.empty())
        return false;
    std::error_code error;
    // equivalent reports an error and false when either file is missing, which the name-and-folder
    // comparison below covers.
    if (a == b || fs::equivalent(a, b, error))
        return true;
    // A bare file name's folder is taken as ".", and resolution errors are ignored, so folders
    // that do not exist still compare by their normalised text.
    auto folder = [](const std::string& path) {
        std::error_code ignored;
        std::string part = folderOfPath(path);
        return fs::weakly_canonical(fs::absolute(part.empty() ? std::string(".") : part, ignored), ignored);
    };
    return equalsIgnoringCase(fileNamePart(a), fileNamePart(b)) && folder(a) == folder(b);
}

std::optional<std::string> findGameArchive(const std::string& gameFolder, std::string_view archiveName)
{
    // An empty game folder gives none without any look-up.
    if (gameFolder.empty())
        return std::nullopt;
    return findFileIgnoringCase(gameFolder, archiveName);
}

namespace {

enum class Attempt { Missing, Unreadable, Read };

// Reads a file that must hold at least `bytes` bytes and decodes it.
template <class T>
Attempt readAsset(GameFile& file, std::size_t bytes, T (*decode)(std::span<const std::uint8_t>, std::string*),
                  T& out)
{
    if (!file.begin())
        return Attempt::Unreadable;
    std::span<const std::uint8_t> data = file.contents();
    Attempt result = Attempt::Unreadable;
    // A file shorter than `bytes`, such as a truncated palette, counts as unreadable; errors from
    // decode itself are not collected, since no message string is passed.
    if (data.size() >= bytes) {
        out = decode(data, nullptr);
        result = Attempt::Read;
    }
    file.close();
    return result;
}

// One place to look for an asset: a project file or an archive entry.
struct Candidate {
    std::string archive; // empty: the project folder
    std::string name;
};

template <class T>
LevelAsset<T> findAsset(const std::string& projectFolder, const std::vector<Candidate>& candidates,
                        const std::string& gameFolder, std::size_t bytes,
                        T (*decode)(std::span<const std::uint8_t>, std::string*), std::string_view what,
                        DocumentReport& report, std::size_t& used)
{
    LevelAsset<T> asset;
    // Starting at candidates.size() means no candidate was used; callers check `found` before
    // reading it.
    used = candidates.size();
    std::vector<std::string> tried;
    // The open archive is kept across consecutive candidates of the same archive name (compared
    // ignoring case), so the palette's two DARK.GOB candidates open it once; the colour map's
    // alternating list reopens each time.
    std::string archiveName;
    std::unique_ptr<GobArchive> archive;
    for (const Candidate& candidate : candidates) {
        GameFile file;
        std::string source;
        if (candidate.archive.empty()) {
            // Without a project folder (a new level) project candidates are skipped.
            if (projectFolder.empty())
                continue;
            auto path = findProjectFile(projectFolder, candidate.name);
            if (!path)
                continue;
            file.openLoose(*path);
            source = std::string(fileNamePart(*path));
            Attempt attempt = readAsset(file, bytes, decode, asset.value);
            if (attempt == Attempt::Read) {
                asset.found = true;
                asset.source = source;
                // The index of the candidate that was read, from its position in the vector.
                used = static_cast<std::size_t>(&candidate - candidates.data());
                break;
            }
            // A project file that fails is remembered and warned about, and the search goes on to
            // the archives.
            asset.unreadableProjectFile = *path;
            report.warnings.push_back("The " + std::string(what) + " " + source +
                                      " of the project could not be read; it is kept as it is.");
            asset.value = T{};
            continue;
        }
        if (!equalsIgnoringCase(candidate.archive, archiveName)) {
            archiveName = candidate.archive;
            archive.reset();
            // A missing archive leaves `archive` empty, so all its candidates are passed over
            // quietly.
            if (auto path = findGameArchive(gameFolder, candidate.archive))
                archive = std::make_unique<GobArchive>(*path);
        }
        if (!archive || !archive->contains(candidate.name))
            continue;
        file.openInArchive(candidate.name, *archive);
        source = toUpper(candidate.name) + " in " + candidate.archive;
        if (readAsset(file, bytes, decode, asset.value) == Attempt::Read) {
            asset.found = true;
            asset.source = source;
            used = static_cast<std::size_t>(&candidate - candidates.data());
            break;
        }
        // An archive entry that fails is only a note, unlike a project file.
        report.notes.push_back("The " + std::string(what) + " " + source + " could not be read.");
        asset.value = T{};
    }
    return asset;
}

} // namespace

LevelAsset<Palette> findLevelPalette(const std::string& projectFolder, std::string_view paletteName,
                                     const std::string& gameFolder, DocumentReport& report)
{
    std::string name(paletteName);
    std::vector<Candidate> candidates;
    // A name that is not plain leaves only the SECBASE candidate; an empty name adds no note.
    if (!isPlainFileName(name)) {
        if (!name.empty())
            report.notes.push_back("The palette name " + name + " is not a plain file name; it is not looked up.");
    } else {
        candidates.push_back({"", name});
        candidates.push_back({"DARK.GOB", name});
    }
    candidates.push_back({"DARK.GOB", "SECBASE.PAL"});
    // named is 2 for a plain name, else 0; SECBASE.PAL at index 2 is then below neither count, so
    // the fallback note is added.
    const std::size_t named = candidates.size() - 1;
    std::size_t used = 0;
    LevelAsset<Palette> palette = findAsset<Palette>(projectFolder, candidates, gameFolder, Palette::kBytes,
                                                    readPalette, "palette", report, used);
    if (!palette.found) {
        // found stays false so callers can tell the built-in palette from a file.
        palette.value = Palette::builtIn();
        palette.source = "the built-in palette";
        report.warnings.push_back("No palette " + name + " was found in the project folder or the game's DARK.GOB, "
                                  "nor SECBASE.PAL; the built-in palette is used.");
    } else if (used >= named) {
        report.notes.push_back("The palette " + name + " was not found; " + palette.source + " is used.");
    }
    return palette;
}

LevelAsset<ColorMap> findLevelColorMap(const std::string& projectFolder, std::string_view baseName,
                                       const std::string& gameFolder, DocumentReport& report)
{
    std::string name = std::string(baseName) + ".CMP";
    std::vector<Candidate> candidates;
    if (isPlainFileName(name)) {
        candidates.push_back({"", name});
        candidates.push_back({"DARK.GOB", name});
        candidates.push_back({"TEXTURES.GOB", name});
    }
    candidates.push_back({"DARK.GOB", "SECBASE.CMP"});
    candidates.push_back({"TEXTURES.GOB", "SECBASE.CMP"});
    // named is 3 or 0; the SECBASE.CMP entries sit at the last two indices.
    const std::size_t named = candidates.size() - 2;
    std::size_t used = 0;
    LevelAsset<ColorMap> map = findAsset<ColorMap>(projectFolder, candidates, gameFolder, ColorMap::kBytes,
                                                  readColorMap, "colour map", report, used);
    if (!map.found) {
        // The value is the empty map left by the last failed attempt or by construction.
        map.source.clear();
        report.warnings.push_back("No colour map " + name + " was found in the project folder or the game's "
                                  "archives, nor SECBASE.CMP; the level has no colour map and none will be saved.");
    } else if (used >= named) {
        report.notes.push_back("The colour map " + name + " was not found; " + map.source + " is used.");
    }
    return map;
}

} // namespace zotel
