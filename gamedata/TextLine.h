#pragma once
// The line cleaner and tokenizer shared by every text reader (LEV, O, INF,
// JEDI.LVL, 3DO).

#include <string>
#include <string_view>
#include <vector>

namespace zotel {

// Removes comments and blanks from one line read by GameFile::readLine.
//   - Ctrl-Z becomes a space; a carriage return or line feed ends the line.
//   - '#' outside a block comment starts a comment to the end of the line,
//     except "#%!", whose '#' and '%' become blanks and whose rest is kept as it
//     is: the editor's own information lines travel that way, hidden from the
//     game as comments.
//   - "//" starts a comment to the end of the line, also inside a block comment.
//   - "/*" starts a block comment and "*/" ends it; `inBlockComment` carries
//     the state from line to line and must be false at the start of a file.
//   - Tabs become spaces; leading and trailing spaces are removed.
void cleanLine(std::string& line, bool& inBlockComment);

// Splits a cleaned line at runs of spaces and tabs.
void splitTokens(std::string_view line, std::vector<std::string_view>& tokens);
std::vector<std::string_view> splitTokens(std::string_view line);

// Case-insensitive comparisons of ASCII letters; other bytes compare as they are.
constexpr char upperAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

inline bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (upperAscii(a[i]) != upperAscii(b[i]))
            return false;
    }
    return true;
}

inline bool startsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && equalsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

int compareIgnoringCase(std::string_view a, std::string_view b);

std::string toUpper(std::string_view text);
// Upper-cased and cut to `maxLength` bytes: names stored by the level files.
std::string upperCut(std::string_view text, std::size_t maxLength);

} // namespace zotel
