/*
 * Brings a level's INF script and its old project folder's loose resources into a new folder on
 * Save As, never overwriting a file already there. copyProjectFiles handles the INF first, so a
 * rename inside one folder still copies it. It then stops when both folders are the same, and
 * otherwise hands each eligible 8.3 file to copyOne. copyOne writes each result into the shared
 * report: a copied name, a note for a kept file, or a warning for a failed copy.
 */
#include "shell/document/ProjectCopy.h"

#include "gamedata/FileLookup.h"
#include "gamedata/GameCatalogue.h"
#include "gamedata/SafeFile.h"
#include "shell/document/ProjectFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace zotel {

namespace {

// equivalent fails when a folder does not exist yet, so the resolved absolute paths are compared
// as well; "a/./b" and "a/b" then match.
bool sameFolder(const std::string& a, const std::string& b)
{
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::equivalent(a, b, error))
        return true;
    std::error_code ignored;
    return fs::weakly_canonical(fs::absolute(a, ignored), ignored) ==
           fs::weakly_canonical(fs::absolute(b, ignored), ignored);
}

bool namedInLists(const ResourceLists& lists, std::string_view name)
{
    for (const ResourceList* list : {&lists.textures, &lists.frames, &lists.animations, &lists.models, &lists.sounds}) {
        if (list->find(name) != nullptr)
            return true;
    }
    return false;
}

// Copies `source` to `toFolder` + `name` unless the folder has a file of that
// name in any case.
void copyOne(const std::string& source, const std::string& toFolder, const std::string& name,
             DocumentReport& report)
{
    // The look-up ignores case, so an existing "level.bm" keeps "LEVEL.BM" from being copied.
    if (auto existing = findProjectFile(toFolder, name)) {
        report.notes.push_back(std::string(fileNamePart(source)) + " was not copied: " + *existing +
                               " is there already and is kept.");
        return;
    }
    const std::string target = joinPath(toFolder, name);
    std::string contents;
    // The whole file is read into memory, then written through a temporary file, so a failure
    // leaves no partial target.
    if (!readWholeFile(source, contents) || !writeFileAtomically(target, contents)) {
        report.warnings.push_back("Could not copy " + source + " to " + target + "; the level there lacks it.");
        return;
    }
    report.copied.push_back(name);
}

} // namespace

void copyProjectFiles(const std::string& fromFolder, const std::string& fromName, const std::string& toFolder,
                      const std::string& toName, const ResourceLists& projectLists, DocumentReport& report)
{
    namespace fs = std::filesystem;
    if (fromFolder.empty())
        return;
    // The INF is handled before the same-folder check, so saving OLD as NEW in one folder still
    // gives NEW.INF.
    if (auto inf = findProjectFile(fromFolder, fromName + ".INF")) {
        const std::string target = toName + ".INF";
        // The INF is skipped when source and target are one file, for example the same folder with
        // names differing only in case.
        if (!sameProjectFile(*inf, joinPath(toFolder, target)))
            copyOne(*inf, toFolder, target, report);
    }
    if (sameFolder(fromFolder, toFolder))
        return;

    // In name order, so that the report reads the same every time.
    std::vector<std::string> names;
    std::error_code error;
    // A listing error ends the loop quietly; files listed before it are still copied.
    for (fs::directory_iterator it(fromFolder, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError))
            names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        // Names that are not 8.3 are never copied, whatever their kind.
        if (!isShortFileName(name))
            continue;
        if (assetKindOfName(name) || namedInLists(projectLists, name))
            copyOne(joinPath(fromFolder, name), toFolder, name, report);
    }
}

} // namespace zotel
