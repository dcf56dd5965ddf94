/*
 * Fills a GobBuilder with a level's files for a test run. The level's LEV, PAL, CMP and O are
 * added first, with the O rewritten in memory when a start is given. Its INF comes next, or a
 * generated one when it is missing or unreadable, then every other eligible file of the project
 * folder. The entries are then sorted by name and a notice entry is put in front. Skipped files, a
 * moved start and a generated INF are recorded in TestArchiveNotes, which a caller may leave out.
 */
#include "shell/document/TestArchive.h"

#include "gamedata/FileLookup.h"
#include "gamedata/GameCatalogue.h"
#include "gamedata/TextLine.h"
#include "levellib/OFormat.h"
#include "levellib/ObjectList.h"
#include "shell/document/ProjectFiles.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <span>
#include <system_error>

namespace zotel {

namespace {

// The span points into the string's own buffer; no copy is made here.
std::span<const std::uint8_t> bytesOf(const std::string& text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The part after the last dot is compared ignoring case: "A.BAK" and "x.bak" match, "BAK" with no
// dot does not.
bool isBackupName(std::string_view name)
{
    std::size_t dot = name.rfind('.');
    return dot != std::string_view::npos && equalsIgnoringCase(name.substr(dot + 1), "BAK");
}

// An empty `exclude` excludes nothing; an equivalent error, such as a missing file, gives false.
bool sameFile(const std::filesystem::path& a, const std::string& b)
{
    if (b.empty())
        return false;
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
}

} // namespace

std::string testArchiveNotice(std::string_view levelName)
{
    std::string level(levelName);
    return "This archive was made by Zotel 3.0 for testing the level " + level + ".\r\n"
           "It holds the level's files and the other files of its project folder.\r\n"
           "The game loads it when started as DARK.EXE -uLEVEL.GOB -l" + level + ".\r\n"
           "It is replaced at every Gob & Test; keep your work in the project folder.\r\n";
}

std::string generatedInfText(std::string_view levelName)
{
    // The item count names the one item that follows; a count of 0 in front
    // of an item is a contradiction a reader could trip over.
    return "INF 1.0\r\n\r\nLEVELNAME " + std::string(levelName) +
           "\r\n\r\nitems 1\r\n\r\nitem: sector name: complete\r\n"
           "    seq\r\n"
           "        class: elevator move_floor\r\n"
           "        stop: 1 hold\r\n"
           "        stop: 2 complete\r\n"
           "        speed: 0\r\n"
           "    seqend\r\n\r\n";
}

bool buildTestArchive(const std::string& projectFolder, std::string_view levelName, GobBuilder& builder,
                      TestArchiveNotes* notes, const std::string& exclude, const PlayerStart* start)
{
    namespace fs = std::filesystem;
    TestArchiveNotes ignored;
    // With no notes wanted, findings go to a local object that is dropped.
    TestArchiveNotes& out = notes != nullptr ? *notes : ignored;
    auto skip = [&](std::string_view name, std::string_view reason) {
        out.skipped.push_back(std::string(name) + ": " + std::string(reason));
    };

    std::error_code error;
    // Not a folder, or an error: false, with nothing added to the builder.
    if (!fs::is_directory(projectFolder, error))
        return false;

    const std::string level(levelName);
    // These are added before the folder scan, so the scan's builder.find check passes them over
    // there.
    for (std::string_view extension : {".LEV", ".PAL", ".CMP", ".O"}) {
        auto path = findProjectFile(projectFolder, level + std::string(extension));
        if (!path)
            continue;
        if (start != nullptr && extension == ".O") {
            // The packed copy starts the player elsewhere; the file stays.
            ObjectList objects;
            // When the O file cannot be read or has no spirit, the file is packed unchanged below
            // and startMoved stays false.
            if (readObjectsFile(objects, *path) && movePlayerStart(objects, *start)) {
                builder.addMemory(gobNameFromPath(*path), bytesOf(objectsText(objects)));
                out.startMoved = true;
                continue;
            }
        }
        if (builder.addFile(*path) == nullptr)
            skip(fileNamePart(*path), "cannot be read");
    }
    const std::string infName = level + ".INF";
    auto infPath = findProjectFile(projectFolder, infName);
    // unreadableInf is set only when the file exists but could not be added; a missing INF just
    // gets the generated text.
    if (!infPath || builder.addFile(*infPath) == nullptr) {
        if (infPath)
            out.unreadableInf = *infPath;
        std::string text = generatedInfText(level);
        builder.addMemory(infName, bytesOf(text));
        out.generatedInf = true;
    }

    // Listed in name order first, so that of two files whose archive names
    // differ only in case the same one wins every time.
    std::vector<fs::path> files;
    // A listing error ends the scan early without failing the build.
    for (fs::directory_iterator it(projectFolder, error), end; !error && it != end; it.increment(error))
        files.push_back(it->path());
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) {
        std::string name = path.filename().string();
        // `exclude` keeps out a file such as the archive being written, when it lies in the
        // project folder.
        if (fs::is_directory(path, error) || isBackupName(name) || sameFile(path, exclude))
            continue;
        if (name.find('.') == std::string::npos) {
            skip(name, "has no extension");
            continue;
        }
        if (!isShortFileName(name)) {
            skip(name, "is not an 8.3 file name");
            continue;
        }
        if (equalsIgnoringCase(name, kNoticeEntryName)) {
            skip(name, "has the name of the archive's notice");
            continue;
        }
        // Names already added, the level files and INF included, are skipped without a note; of
        // names differing only in case, the first in sorted order stays.
        if (builder.find(gobNameFromPath(name)) != nullptr)
            continue;
        if (builder.addFile(path.string()) == nullptr)
            skip(name, "cannot be read");
    }

    // Sorting comes before the notice is inserted, so the notice is the first entry whatever its
    // name.
    builder.sortByName();
    std::string notice = testArchiveNotice(level);
    builder.insertMemory(0, kNoticeEntryName, bytesOf(notice));
    return true;
}

} // namespace zotel
