#pragma once
// Finding a level's files in its project folder and the game's archives.
//
// File names that the level files build (N.LEV, N.O, the palette named in
// the LEV file, JEDI.LVL) are looked up ignoring case, so that a project
// copied from DOS or Windows is found whatever the case of its names, and an
// existing file is rewritten under the name it has.

#include "gamedata/ColorMap.h"
#include "gamedata/FileLookup.h"
#include "gamedata/Palette.h"
#include "shell/document/DocumentReport.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zotel {

// The folder part of a path: everything up to and including its last '/' or
// '\'; empty for a bare file name.
std::string folderOfPath(std::string_view path);
// The file name of a path cut before its last dot ("MYLEVEL" for
// ".../MYLEVEL.LEV"); the whole name when it has no dot.
std::string baseNameOfPath(std::string_view path);

// The file named `name` in `folder`, ignoring case; none when there is no
// such regular file or `name` is not a plain file name.
std::optional<std::string> findProjectFile(const std::string& folder, std::string_view name);
// Where a project file is written: the existing file of that name in any
// case, else `folder` + `name`.
std::string projectFilePath(const std::string& folder, std::string_view name);

// Whether two paths name the same project file: the same file on disk, or
// names equal ignoring case in the same folder (symbolic links and "."/".."
// resolved), since the case-blind look-up above would take either for the
// other. False when either is empty.
bool sameProjectFile(const std::string& a, const std::string& b);

// The game folder's archive (DARK.GOB, TEXTURES.GOB) looked up ignoring case.
std::optional<std::string> findGameArchive(const std::string& gameFolder, std::string_view archiveName);

// A palette or colour map as found for a level.
template <class T>
struct LevelAsset {
    T value{};
    // False when nothing usable was found and `value` is only a stand-in.
    bool found = false;
    // Where it came from, for messages: "MYLEVEL.PAL", "SECBASE.PAL in DARK.GOB".
    std::string source;
    // A project file of this asset that exists but could not be read in full.
    // Saving must not write a stand-in over it.
    std::string unreadableProjectFile;
};

// The level's palette: the file `paletteName` of the project folder, else
// that entry of the game's DARK.GOB, else DARK.GOB's SECBASE.PAL, else the
// built-in palette (with `found` false). An empty project folder is not
// searched (a new level has none). Only a plain file name is looked up
// in the project folder, so a name from a LEV file cannot point elsewhere. A
// file shorter than a palette counts as unreadable. A project file that
// could not be read and the built-in stand-in add a warning to `report`,
// a game file standing in for a missing one a note.
LevelAsset<Palette> findLevelPalette(const std::string& projectFolder, std::string_view paletteName,
                                     const std::string& gameFolder, DocumentReport& report);

// The level's colour map: the file `baseName` + ".CMP" of the project folder,
// else that entry of DARK.GOB, else of TEXTURES.GOB, else SECBASE.CMP from
// DARK.GOB, else of TEXTURES.GOB; else all zero with `found` false. Reports
// as findLevelPalette does; no colour map at all is a warning.
LevelAsset<ColorMap> findLevelColorMap(const std::string& projectFolder, std::string_view baseName,
                                       const std::string& gameFolder, DocumentReport& report);

} // namespace zotel
