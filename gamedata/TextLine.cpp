#include "gamedata/TextLine.h"

#include <algorithm>

namespace zotel {

namespace {

// Bytes that cleanLine must look at outside a block comment; every other
// byte is kept as it is.
struct SpecialBytes {
    bool table[256] = {};
    constexpr SpecialBytes()
    {
        for (char c : {'\x1a', '\r', '\n', '#', '/', '*', '\t'})
            table[static_cast<unsigned char>(c)] = true;
    }
};
constexpr SpecialBytes kSpecial;

} // namespace

void cleanLine(std::string& line, bool& inBlockComment)
{
    std::size_t cut = line.size();
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (!inBlockComment) {
            while (i < line.size() && !kSpecial.table[static_cast<unsigned char>(line[i])])
                ++i;
            if (i == line.size())
                break;
        }
        char& c = line[i];
        if (c == 26)
            c = ' ';
        if (c == '\r' || c == '\n') {
            cut = i;
            break;
        }
        if (!inBlockComment && c == '#') {
            if (i + 2 < line.size() && line[i + 1] == '%' && line[i + 2] == '!') {
                line[i] = ' ';
                line[i + 1] = ' ';
            } else {
                cut = i;
            }
            break;
        }
        if (i > 0) {
            if (inBlockComment && c == '/' && line[i - 1] == '*') {
                line[i - 1] = ' ';
                c = ' ';
                inBlockComment = false;
                // The rest of the line is cleaned like any other text, so a
                // value after "*/" is read the same as at the start of a line.
                continue;
            }
            if (c == '/' && line[i - 1] == '/') {
                cut = i - 1;
                break;
            }
            if (c == '*' && line[i - 1] == '/') {
                line[i - 1] = ' ';
                c = ' ';
                inBlockComment = true;
                continue;
            }
        }
        if (c == '\t')
            c = ' ';
        // Inside a block comment everything is blanked except a '*' or '/'
        // right before a '/': those are needed to see "*/" and "//". Any
        // other character before a slash ("and/or", "12/05/95") is comment.
        if (inBlockComment && !((c == '*' || c == '/') && i + 1 < line.size() && line[i + 1] == '/'))
            c = ' ';
    }
    line.resize(cut);
    std::size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos) {
        line.clear();
        return;
    }
    std::size_t last = line.find_last_not_of(' ');
    line.erase(last + 1);
    line.erase(0, first);
}

void splitTokens(std::string_view line, std::vector<std::string_view>& tokens)
{
    tokens.clear();
    const char* p = line.data();
    const char* end = p + line.size();
    while (p < end) {
        while (p < end && (*p == ' ' || *p == '\t'))
            ++p;
        const char* start = p;
        while (p < end && *p != ' ' && *p != '\t')
            ++p;
        if (p > start)
            tokens.emplace_back(start, static_cast<std::size_t>(p - start));
    }
}

std::vector<std::string_view> splitTokens(std::string_view line)
{
    std::vector<std::string_view> tokens;
    splitTokens(line, tokens);
    return tokens;
}

int compareIgnoringCase(std::string_view a, std::string_view b)
{
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        auto ca = static_cast<unsigned char>(upperAscii(a[i]));
        auto cb = static_cast<unsigned char>(upperAscii(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

std::string toUpper(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = upperAscii(c);
    return out;
}

std::string upperCut(std::string_view text, std::size_t maxLength)
{
    return toUpper(text.substr(0, std::min(text.size(), maxLength)));
}

} // namespace zotel
