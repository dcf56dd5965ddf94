#pragma once
// What Save As brings along when a level moves to another folder or name:
// the level's INF script and the loose resources of its old project folder,
// so that the new project is complete without the old one.

#include "gamedata/ResourceList.h"
#include "shell/document/DocumentReport.h"

#include <string>

namespace zotel {

// Copies into `toFolder`:
//   1. `fromName`.INF of `fromFolder` as `toName`.INF;
//   2. when the folders differ, every BM, FME, WAX, 3DO and VOC file of
//      `fromFolder` and every other file named in `projectLists`, under its
//      own name (8.3 names only, as the project scan takes them).
// A file the new folder already has (in any case) is never overwritten; it
// is named in a note. Each copy is written completely or not at all; one
// that fails is a warning. What was copied is listed in `report.copied`.
// Nothing happens for an empty `fromFolder` (a level never saved).
void copyProjectFiles(const std::string& fromFolder, const std::string& fromName, const std::string& toFolder,
                      const std::string& toName, const ResourceLists& projectLists, DocumentReport& report);

} // namespace zotel
