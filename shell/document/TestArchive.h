#pragma once
// The test archive LEVEL.GOB that Gob & Test packs from a project folder for
// the game to load with its -u option.

#include "gamedata/GobBuilder.h"
#include "shell/document/PlayerStart.h"

#include <string>
#include <string_view>
#include <vector>

namespace zotel {

// The name of the text file that always comes first in a test archive.
inline constexpr std::string_view kNoticeEntryName = "ZOTEL30.TXT";
// The archive's name in the game folder.
inline constexpr std::string_view kTestArchiveName = "LEVEL.GOB";

// A few lines (CR LF) telling whoever opens the archive what it is.
std::string testArchiveNotice(std::string_view levelName);

// The INF script that stands in for a missing N.INF: it gives the sector
// named COMPLETE (every new level has one) an elevator the game can complete.
std::string generatedInfText(std::string_view levelName);

struct TestArchiveNotes {
    // Files of the folder left out, one line each with the reason.
    std::vector<std::string> skipped;
    // True when the generated script took the place of N.INF.
    bool generatedInf = false;
    // N.INF when the folder has one that could not be packed (the generated
    // script took its place); empty otherwise.
    std::string unreadableInf;
    // True when a player start was asked for and the packed N.O carries it.
    bool startMoved = false;
};

// Fills `builder` with the test archive of level `levelName` in
// `projectFolder`:
//   1. N.LEV, N.PAL, N.CMP and N.O of the folder (names matched ignoring
//      case; missing ones are left out);
//   2. N.INF, or the generated script under that name when there is none
//      or it cannot be read;
//   3. every other file of the folder, except folders, backups (extension
//      BAK in any case), names without an extension or that are not 8.3
//      names, a file named like the notice, and `exclude` (the archive being
//      written, when it lies in the folder); a name already in the archive
//      is not added again, so the level's own files win;
//   4. sorted by name, ignoring case;
//   5. the notice file inserted first.
// With a `start`, N.O goes in as read and written again with its first
// SPIRIT object moved there (notes->startMoved tells whether it had one);
// the file in the folder is not touched.
// Returns false only when the level's files could not be gathered at all (no
// such folder).
bool buildTestArchive(const std::string& projectFolder, std::string_view levelName, GobBuilder& builder,
                      TestArchiveNotes* notes = nullptr, const std::string& exclude = {},
                      const PlayerStart* start = nullptr);

} // namespace zotel
