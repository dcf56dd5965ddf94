/*
 * Checks and rebuilds the three-line header of INF text. checkInfHeader reads every line, with
 * comments removed (the in-comment state carries from line to line), records where the version,
 * name and items lines are, counts item lines, and finds where the header ends. repairInfHeader
 * relies on that result matching the editor's current text, because it uses its line indexes to
 * decide which lines to drop before writing the standard header.
 */
#include "infeditor/InfHeader.h"

#include "gamedata/TextLine.h"
#include "gamedata/TextNumbers.h"
#include "infeditor/InfEditor.h"

#include <algorithm>
#include <optional>

namespace zotel {

namespace {

constexpr std::size_t kMaxLevelName = 31;

} // namespace

InfHeaderCheck checkInfHeader(const InfText& text, std::string_view baseName)
{
    InfHeaderCheck check;
    std::optional<std::size_t> versionLine, nameLine, itemsLine;
    std::string levelName;
    // A value of -1 stands for no items line, or none with a count after it.
    std::int32_t declared = -1;
    bool inComment = false;
    std::vector<std::string_view> words;
    for (std::size_t index = 0; index < text.lineCount(); ++index) {
        std::string line = text.line(index);
        cleanLine(line, inComment);
        splitTokens(line, words);
        if (words.empty())
            continue;
        if (equalsIgnoringCase(words[0], "item:")) {
            ++check.itemCount;
            // The first item line ends the header unless an items line came earlier.
            if (!check.endFound) {
                check.endFound = true;
                check.end = index;
            }
        } else if (equalsIgnoringCase(words[0], "items")) {
            check.headerLines.push_back(index);
            // Only the first items line supplies the declared count, but every items line is
            // recorded for repair.
            if (!itemsLine) {
                itemsLine = index;
                declared = words.size() > 1 ? parseInt(words[1]) : -1;
            }
            if (!check.endFound) {
                check.endFound = true;
                check.end = index + 1;
            }
        } else if (equalsIgnoringCase(words[0], "INF") && words.size() > 1 && words[1] == "1.0") {
            check.headerLines.push_back(index);
            if (!versionLine)
                versionLine = index;
        } else if (equalsIgnoringCase(words[0], "LEVELNAME")) {
            check.headerLines.push_back(index);
            if (!nameLine) {
                nameLine = index;
                if (words.size() > 1)
                    levelName = std::string(words[1].substr(0, kMaxLevelName));
            }
        }
    }
    // The name is compared ignoring case, and the declared count must equal the counted item
    // lines.
    check.conforms = versionLine && nameLine && itemsLine && *versionLine <= *nameLine && *nameLine <= *itemsLine &&
                     equalsIgnoringCase(levelName, baseName) && declared == check.itemCount;
    return check;
}

void repairInfHeader(InfEditor& editor, const InfHeaderCheck& check, std::string_view baseName)
{
    std::vector<std::string> lines = {"INF 1.0", "", "LEVELNAME " + std::string(baseName), "",
                                      "items " + formatInt(check.itemCount), ""};
    const InfText& text = editor.text();
    for (std::size_t index = 0; index < text.lineCount(); ++index) {
        // With an end found, every line above it is dropped, header or not; without one, only the
        // recorded header lines go.
        const bool header = check.endFound ? index < check.end
                                           : std::find(check.headerLines.begin(), check.headerLines.end(), index) !=
                                                 check.headerLines.end();
        if (!header)
            lines.push_back(text.line(index));
    }
    // The whole text is replaced in one step, so one undo restores it, and the caret goes to the
    // start.
    editor.replaceLines(0, text.lineCount(), std::move(lines));
}

} // namespace zotel
