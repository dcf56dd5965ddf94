#pragma once
// Filling the resource lists: the game catalogues from the four game
// archives at start-up, and a project's lists from the loose files of its
// folder. Both decode each file by the kind its extension names.

#include "gamedata/ResourceList.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zotel {

class GobArchive;

enum class GameArchive { Textures, Sprites, Dark, Sounds };

struct GameArchiveInfo {
    GameArchive archive;
    std::string_view fileName; // "TEXTURES.GOB", ...
    std::string_view status;   // "Loading TEXTURES.GOB...", shown while it loads
};

// The four archives in loading order.
std::span<const GameArchiveInfo> gameArchives();

// The kind named by the text after the last dot of `fileName`, ignoring
// case; none for other extensions and names without a dot.
std::optional<AssetKind> assetKindOfName(std::string_view fileName);

// The largest file of each kind that the catalogues take: 64 MiB for BM, FME,
// WAX and VOC, 16 MiB for 3DO. No real asset comes near. An image keeps at
// most 32 Mi pixels (ImageResource.h), so an image file twice that size holds
// more than could ever be shown; models are text of a few hundred kilobytes;
// 64 MiB of 8-bit sound plays for over an hour. A larger file is skipped
// with a note before it is read, so a stray huge file in a project folder
// costs neither the memory nor the time of reading it.
std::uint64_t maxAssetFileSize(AssetKind kind);

// Decodes `data` as a resource of `kind` named `name`. `problem` receives the
// decoder's reason when the data was bad (empty otherwise); the resource is
// returned all the same, with whatever could be decoded.
std::unique_ptr<Resource> decodeAsset(AssetKind kind, std::span<const std::uint8_t> data, std::string_view name,
                                      std::string& problem);

// Problems met while loading, one line each ("TEXTURES.GOB: FOO.BM: reason").
// Loading goes on after each; the caller decides whether to show them.
using LoadNotes = std::vector<std::string>;

// Decodes one entry of a game archive and appends it to its list, following
// the archive's rules: only the archive's own kinds are taken (BM from
// TEXTURES.GOB, FME and WAX from SPRITES.GOB, 3DO from DARK.GOB, VOC from
// SOUNDS.GOB); WAIT.BM, DISKERR.BM, SIDETEXT.BM and TIEWNG.BM are skipped;
// weapon BMs, images without a single decodable cell and data larger than
// maxAssetFileSize are left out. True when the entry was listed.
bool catalogueGameEntry(GameArchive archive, std::string_view entryName, std::span<const std::uint8_t> data,
                        ResourceLists& lists, LoadNotes* notes = nullptr);

// Every entry of an opened archive, in directory order.
void loadGameArchive(GameArchive archive, const GobArchive& gob, ResourceLists& lists, LoadNotes* notes = nullptr);
// The same over a whole GOB file held in memory.
void loadGameArchiveBytes(GameArchive archive, std::span<const std::uint8_t> gobFile, ResourceLists& lists,
                          LoadNotes* notes = nullptr);

// Loads the four archives of the game folder (their names matched ignoring
// case) into `lists`. A missing archive adds nothing and a note. `status`,
// when given, hears each archive's status text before it loads.
void loadGameCatalogue(const std::string& gameFolder, ResourceLists& lists,
                       const std::function<void(std::string_view)>& status = {}, LoadNotes* notes = nullptr);

// Replaces the five lists by the loose *.bm, *.fme, *.wax, *.3do and *.voc
// files of `folder` (extensions matched ignoring case), each list sorted by
// name. Files whose names are not 8.3 names are skipped with a note, as are
// files larger than maxAssetFileSize (unread), weapon BMs and images without
// a decodable cell.
void loadProjectFolder(const std::string& folder, ResourceLists& lists, LoadNotes* notes = nullptr);

// A DOS 8.3 name: 1 to 8 characters, optionally a dot and 1 to 3 more, none
// of them blanks, control characters or the characters DOS forbids.
bool isShortFileName(std::string_view name);

} // namespace zotel
