/*
 * Turns game archives and project folders into resource lists. Each file's kind comes from its
 * extension, and its size is checked against maxAssetFileSize before it is read. decodeAsset then
 * builds the resource, and listAsset adds it unless it is a weapon BM or an image with no cells.
 * Archive entries go through catalogueGameEntry, which also limits each archive to its own kinds.
 * Folder files go through loadProjectFolder, which keeps only 8.3 names and sorts each list. Every
 * problem becomes one line in the optional notes, formatted "where: name: text".
 */
#include "gamedata/GameCatalogue.h"

#include "gamedata/BmTexture.h"
#include "gamedata/FileLookup.h"
#include "gamedata/Fme.h"
#include "gamedata/GameFile.h"
#include "gamedata/GobArchive.h"
#include "gamedata/Model3do.h"
#include "gamedata/TextLine.h"
#include "gamedata/VocSound.h"
#include "gamedata/Wax.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <system_error>

namespace zotel {

namespace {

// This table's order is the loading order followed by gameArchives and loadGameCatalogue, and
// archiveName looks names up in it.
constexpr GameArchiveInfo kArchives[] = {
    {GameArchive::Textures, "TEXTURES.GOB", "Loading TEXTURES.GOB..."},
    {GameArchive::Sprites, "SPRITES.GOB", "Loading SPRITES.GOB..."},
    {GameArchive::Dark, "DARK.GOB", "Loading DARK.GOB..."},
    {GameArchive::Sounds, "SOUNDS.GOB", "Loading SOUNDS.GOB..."},
};

// Entries of TEXTURES.GOB that are not wall, floor or ceiling textures.
constexpr std::string_view kSkippedTextures[] = {"WAIT.BM", "DISKERR.BM", "SIDETEXT.BM", "TIEWNG.BM"};

std::string_view extensionOf(std::string_view name)
{
    // rfind makes only the last extension count: "A.B.BM" gives "BM". A name with no dot, or one
    // ending in a dot, gives an empty extension.
    std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
}

bool archiveHolds(GameArchive archive, AssetKind kind)
{
    switch (archive) {
    case GameArchive::Textures:
        return kind == AssetKind::Texture;
    case GameArchive::Sprites:
        return kind == AssetKind::Frame || kind == AssetKind::Animation;
    case GameArchive::Dark:
        return kind == AssetKind::Model;
    case GameArchive::Sounds:
        return kind == AssetKind::Sound;
    }
    // This is reached only for a value outside the four enumerators.
    return false;
}

std::string_view archiveName(GameArchive archive)
{
    for (const auto& info : kArchives) {
        if (info.archive == archive)
            return info.fileName;
    }
    // An archive missing from the table gives an empty name, and its notes then start with the
    // entry name.
    return {};
}

void addNote(LoadNotes* notes, std::string_view where, std::string_view name, std::string_view text)
{
    // A null list means problems are dropped.
    if (notes == nullptr)
        return;
    std::string line;
    // A project folder passes an empty `where`, which gives "FOO.BM: reason" in place of
    // "TEXTURES.GOB: FOO.BM: reason".
    if (!where.empty())
        line.append(where).append(": ");
    line.append(name).append(": ").append(text);
    notes->push_back(std::move(line));
}

// False, with a note, for a file too large to be an asset of its kind.
bool withinAssetLimit(AssetKind kind, std::uint64_t size, std::string_view name, LoadNotes* notes,
                      std::string_view where)
{
    std::uint64_t limit = maxAssetFileSize(kind);
    if (size <= limit)
        return true;
    addNote(notes, where, name,
            "file is " + std::to_string(size) + " bytes, more than the " + std::to_string(limit) + " a "
                + std::string(assetExtension(kind)) + " file may have; skipped");
    return false;
}

// Decodes and lists one file of a known kind. `where` names the archive in
// notes (empty for a project folder).
bool listAsset(AssetKind kind, std::string_view name, std::span<const std::uint8_t> data, ResourceLists& lists,
               LoadNotes* notes, std::string_view where)
{
    // This check is repeated here because loadGameArchiveBytes passes data that no earlier size
    // check has seen.
    if (!withinAssetLimit(kind, data.size(), name, notes, where))
        return false;
    std::string problem;
    std::unique_ptr<Resource> resource = decodeAsset(kind, data, name, problem);
    // Weapon BMs are dropped without a note.
    if (auto* bm = dynamic_cast<BmTexture*>(resource.get()); bm != nullptr && bm->weapon)
        return false; // weapon images are part of the game's interface, not textures
    if (auto* image = dynamic_cast<ImageResource*>(resource.get()); image != nullptr && image->cells.empty()) {
        // An image with nothing to draw is left out, so that lookups of its
        // name fall through to the next source or to the default image.
        addNote(notes, where, name, problem.empty() ? "no image" : problem + "; not listed");
        return false;
    }
    // A resource that decoded with a problem is still listed, and its problem becomes a note.
    if (!problem.empty())
        addNote(notes, where, name, problem);
    lists.list(kind).add(name, std::move(resource));
    return true;
}

} // namespace

std::span<const GameArchiveInfo> gameArchives()
{
    return kArchives;
}

std::uint64_t maxAssetFileSize(AssetKind kind)
{
    constexpr std::uint64_t kMiB = 1024 * 1024;
    // 16 MiB is 16,777,216 bytes and 64 MiB is 67,108,864; Model is the only kind given the lower
    // limit.
    return kind == AssetKind::Model ? 16 * kMiB : 64 * kMiB;
}

std::optional<AssetKind> assetKindOfName(std::string_view fileName)
{
    // The folder part is removed first, so that a dot in a folder name is not taken for an
    // extension: "v1.2/README" has none.
    std::string_view extension = extensionOf(fileNamePart(fileName));
    if (extension.empty())
        return std::nullopt;
    for (AssetKind kind :
         {AssetKind::Texture, AssetKind::Frame, AssetKind::Animation, AssetKind::Model, AssetKind::Sound}) {
        // The first kind in this order whose extension matches is returned.
        if (equalsIgnoringCase(extension, assetExtension(kind)))
            return kind;
    }
    return std::nullopt;
}

std::unique_ptr<Resource> decodeAsset(AssetKind kind, std::span<const std::uint8_t> data, std::string_view name,
                                      std::string& problem)
{
    switch (kind) {
    case AssetKind::Texture: {
        auto bm = std::make_unique<BmTexture>(decodeBm(data, name));
        problem = bm->problem;
        return bm;
    }
    case AssetKind::Frame: {
        auto frame = std::make_unique<FmeFrame>(decodeFme(data, name));
        problem = frame->problem;
        return frame;
    }
    case AssetKind::Animation: {
        auto wax = std::make_unique<WaxAnimation>(decodeWax(data, name));
        problem = wax->problem;
        return wax;
    }
    case AssetKind::Model: {
        auto model = std::make_unique<Model3do>(parse3do(data, name));
        problem = model->problem;
        return model;
    }
    case AssetKind::Sound: {
        auto sound = std::make_unique<VocSound>(decodeVoc(data, name));
        problem = sound->problem;
        return sound;
    }
    }
    // Reached only for an out-of-range kind, which gives a null resource.
    problem = "unknown kind";
    return nullptr;
}

bool catalogueGameEntry(GameArchive archive, std::string_view entryName, std::span<const std::uint8_t> data,
                        ResourceLists& lists, LoadNotes* notes)
{
    // Entry names are stored upper-case, so the extension is compared as it is.
    std::size_t dot = entryName.rfind('.');
    // A name without a dot has no kind, so it is never listed.
    if (dot == std::string_view::npos)
        return false;
    std::string_view extension = entryName.substr(dot + 1);
    std::optional<AssetKind> kind;
    for (AssetKind candidate :
         {AssetKind::Texture, AssetKind::Frame, AssetKind::Animation, AssetKind::Model, AssetKind::Sound}) {
        // Unlike assetKindOfName, this comparison is exact, so an entry named "foo.bm" matches no
        // kind and is not listed.
        if (extension == assetExtension(candidate))
            kind = candidate;
    }
    // An entry whose kind belongs to another archive, such as a BM inside SPRITES.GOB, is refused.
    if (!kind || !archiveHolds(archive, *kind))
        return false;
    if (archive == GameArchive::Textures
        && std::find(std::begin(kSkippedTextures), std::end(kSkippedTextures), entryName) != std::end(kSkippedTextures))
        return false;
    return listAsset(*kind, entryName, data, lists, notes, archiveName(archive));
}

void loadGameArchive(GameArchive archive, const GobArchive& gob, ResourceLists& lists, LoadNotes* notes)
{
    for (std::size_t i = 0; i < gob.entryCount(); ++i) {
        const std::string& name = gob.entryAt(i)->name;
        std::optional<AssetKind> kind = assetKindOfName(name);
        // Kinds are filtered by name before anything is read, so entries of other kinds cost no
        // reading.
        if (!kind || !archiveHolds(archive, *kind))
            continue; // not read at all
        // A negative entry size counts as 0 for the limit check.
        auto size = static_cast<std::uint64_t>(std::max(gob.entryAt(i)->size, 0));
        if (!withinAssetLimit(*kind, size, name, notes, archiveName(archive)))
            continue;
        GameFile file;
        // The entry is opened by index rather than by name, so each directory entry is read even
        // when two share a name.
        file.openAtIndex(i, gob);
        if (!file.begin()) {
            addNote(notes, archiveName(archive), name, "cannot be read");
            continue;
        }
        catalogueGameEntry(archive, name, file.contents(), lists, notes);
        // Each entry is closed before the next is opened, so only one entry's bytes are held at a
        // time.
        file.close();
    }
}

void loadGameArchiveBytes(GameArchive archive, std::span<const std::uint8_t> gobFile, ResourceLists& lists,
                          LoadNotes* notes)
{
    GobArchive gob = readGobArchive(gobFile);
    for (const GobEntry& entry : gob.entries()) {
        // The directory reader keeps only entries that lie inside the file.
        auto data = gobFile.subspan(static_cast<std::size_t>(entry.offset), static_cast<std::size_t>(entry.size));
        catalogueGameEntry(archive, entry.name, data, lists, notes);
    }
}

void loadGameCatalogue(const std::string& gameFolder, ResourceLists& lists,
                       const std::function<void(std::string_view)>& status, LoadNotes* notes)
{
    for (const auto& info : kArchives) {
        if (status)
            status(info.status);
        // Archive names are matched ignoring case, so a folder holding "textures.gob" still loads.
        std::optional<std::string> path = findFileIgnoringCase(gameFolder, info.fileName);
        if (!path) {
            if (notes != nullptr)
                notes->push_back("Required GOB " + std::string(info.fileName) + " not found.");
            continue;
        }
        // The archive is opened by path, and each entry is read separately through a GameFile in
        // loadGameArchive.
        GobArchive gob(*path);
        loadGameArchive(info.archive, gob, lists, notes);
    }
}

bool isShortFileName(std::string_view name)
{
    // The split is at the first dot: "A.B.C" gives the extension "B.C", whose dot is forbidden, so
    // the name is rejected.
    std::size_t dot = name.find('.');
    std::string_view base = name.substr(0, dot);
    std::string_view extension = dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
    if (base.empty() || base.size() > 8 || extension.size() > 3)
        return false;
    // A trailing dot, as in "FOO.", is rejected here; ".BM" was already rejected for its empty
    // base.
    if (dot != std::string_view::npos && extension.empty())
        return false;
    constexpr std::string_view kForbidden = " .\"*+,/:;<=>?[\\]|";
    for (std::string_view part : {base, extension}) {
        for (char c : part) {
            auto byte = static_cast<unsigned char>(c);
            if (byte < 32 || byte == 127 || kForbidden.find(c) != std::string_view::npos)
                return false;
        }
    }
    return true;
}

void loadProjectFolder(const std::string& folder, ResourceLists& lists, LoadNotes* notes)
{
    namespace fs = std::filesystem;
    // kOrder fixes each kind's slot in `found` and the order in which the lists are filled.
    constexpr AssetKind kOrder[] = {AssetKind::Texture, AssetKind::Frame, AssetKind::Animation, AssetKind::Model,
                                    AssetKind::Sound};
    struct Found {
        std::string name; // upper case
        std::string path;
        std::uint64_t size = 0;
    };
    std::array<std::vector<Found>, std::size(kOrder)> found;

    std::error_code error;
    // When the folder cannot be listed, nothing is found, but every list below is still cleared.
    fs::directory_iterator it(folder.empty() ? std::string(".") : folder, error);
    if (!error) {
        for (const auto& item : it) {
            std::string name = item.path().filename().string();
            std::optional<AssetKind> kind = assetKindOfName(name);
            // A failed type check counts as not a regular file, so the entry is skipped.
            if (!kind || !item.is_regular_file(error))
                continue;
            if (!isShortFileName(name)) {
                addNote(notes, {}, name, "not an 8.3 file name; skipped");
                continue;
            }
            // The slot is the kind's index in kOrder; assetKindOfName returns only kinds that
            // kOrder holds.
            auto slot = static_cast<std::size_t>(std::find(std::begin(kOrder), std::end(kOrder), *kind) - kOrder);
            std::uintmax_t size = item.file_size(error);
            // Names are upper-cased for sorting and listing. A size that cannot be read becomes 0,
            // so the limit check passes and reading the file decides.
            found[slot].push_back({toUpper(name), item.path().string(), error ? 0 : static_cast<std::uint64_t>(size)});
        }
    }
    for (std::size_t slot = 0; slot < std::size(kOrder); ++slot) {
        ResourceList& list = lists.list(kOrder[slot]);
        // The list is cleared first, so the folder's files replace it rather than adding to it.
        list.clear();
        auto& files = found[slot];
        std::sort(files.begin(), files.end(), [](const Found& a, const Found& b) {
            // Names are sorted upper-case, and names differing only in case are ordered by path,
            // so the result does not depend on the order of the directory listing.
            return a.name != b.name ? a.name < b.name : a.path < b.path;
        });
        for (const auto& file : files) {
            if (!withinAssetLimit(kOrder[slot], file.size, file.name, notes, {}))
                continue;
            GameFile input;
            input.openLoose(file.path);
            if (!input.begin()) {
                addNote(notes, {}, file.name, "cannot be read");
                continue;
            }
            listAsset(kOrder[slot], file.name, input.contents(), lists, notes, {});
            // Each file is closed after it is listed, which releases its bytes before the next is
            // read.
            input.close();
        }
    }
}

} // namespace zotel
