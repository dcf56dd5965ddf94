#pragma once
// The header of an INF file ("INF 1.0", "LEVELNAME name", "items count"),
// checked before each save and repaired when the user agrees.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zotel {

class InfEditor;
class InfText;

struct InfHeaderCheck {
    // The version, name and items lines are there in that order, the level
    // name is the file's base name and the count is the number of items.
    bool conforms = false;
    // The first line after the header: the line after the items line, or the
    // first item line, whichever comes first. False when neither exists.
    bool endFound = false;
    std::size_t end = 0;
    // The lines that begin with "item:" (comments left out).
    int itemCount = 0;
    // Every version, name and items line.
    std::vector<std::size_t> headerLines;
};

// Checks the header against `baseName`, the INF file's name without folder
// and extension.
InfHeaderCheck checkInfHeader(const InfText& text, std::string_view baseName);

// Puts the six standard header lines at the top, in place of every line
// above the header's end; when no end was found, in place of the header
// lines alone, so that a script without items keeps its text. One edit.
void repairInfHeader(InfEditor& editor, const InfHeaderCheck& check, std::string_view baseName);

} // namespace zotel
