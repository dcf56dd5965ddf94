#pragma once
// The reading loop shared by the text formats: every line of a game file,
// cleaned of comments and blanks, with empty lines skipped.

#include "gamedata/GameFile.h"
#include "gamedata/TextLine.h"

#include <string>

namespace zotel {

// Loads `file`, hands each cleaned, non-empty line to `onLine` (as a
// std::string& it may change), and closes the file. The block-comment state runs
// from line to line. False, without calling `onLine`, when the file cannot
// be opened.
template <typename OnLine>
bool forEachCleanLine(GameFile& file, OnLine&& onLine)
{
    if (!file.begin())
        return false;
    bool inBlockComment = false;
    std::string line;
    while (!file.atEnd()) {
        file.readLine(line);
        cleanLine(line, inBlockComment);
        if (!line.empty())
            onLine(line);
    }
    file.close();
    return true;
}

} // namespace zotel
