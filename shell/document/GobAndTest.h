#pragma once
// Gob & Test without the window: packs the saved level's project folder into
// LEVEL.GOB in the game folder and works out the command that starts the
// game on it. Starting that command is left to the caller.

#include "shell/document/GameLauncher.h"
#include "shell/document/TestArchive.h"

#include <string>
#include <vector>

namespace zotel {

class LevelDocument;

// Writes the test archive of level `levelName` in `projectFolder` to
// `archivePath` (through a temporary file; an existing archive is replaced
// only by a complete one). `notes` tells what was left out or stood in.
// False, with `error` set, when the folder cannot be read or the archive
// cannot be written. With a `start`, the packed O file puts the player there
// (see buildTestArchive); a level whose O file has no SPIRIT object to move
// is an error, and nothing is written.
bool writeTestArchive(const std::string& projectFolder, const std::string& levelName, const std::string& archivePath,
                      TestArchiveNotes& notes, std::string& error, const PlayerStart* start = nullptr);

struct GobAndTestResult {
    // True when the archive is written and `command` is ready to start.
    bool ok = false;
    // Nothing was done because the level has no file name yet (Save As was
    // cancelled); no error to show.
    bool nothingToDo = false;
    std::vector<std::string> errors;
    // What the game will not see as it is in the folder: an N.INF that could
    // not be packed, so the generated script took its place.
    std::vector<std::string> warnings;
    // Files of the folder left out of the archive.
    std::vector<std::string> notes;
    std::string archivePath;
    LaunchCommand command;
};

// Run after the document was saved (when that save reported errors, the
// caller should stop: the game would run on older files). Checks that the game can be started on
// the level (game folder set, DARK.EXE there, a launchable level name and a
// usable launcher command), writes LEVEL.GOB into the game folder (under the
// name it has there in any case) and returns the launcher command. Nothing
// is written when a check fails. With a `start`, only the packed O file
// puts the player there.
GobAndTestResult gobAndTest(const LevelDocument& document, const LaunchSettings& settings,
                            const PlayerStart* start = nullptr);

} // namespace zotel
