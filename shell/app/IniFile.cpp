/*
 * Keeps an INI file as its list of raw lines, so changing one value rewrites only that line and
 * leaves comments, blank lines, order and key spelling alone. parse splits the text and remembers
 * the first line ending, which text() then writes after every line. value and setValue scan the
 * lines for sections and keys ignoring case, and the first match wins. writeValue loads the file,
 * changes one key and saves through an atomic write; a file that cannot be read counts as empty.
 */
#include "shell/app/IniFile.h"

#include "gamedata/SafeFile.h"
#include "gamedata/TextLine.h"

#include <limits>

namespace zotel {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The section name of a "[name]" line; none for other lines. A header
// without its closing bracket names the rest of the line.
std::optional<std::string_view> sectionName(std::string_view line)
{
    line = trimmed(line);
    // Blanks are allowed around the bracket and inside it, so "[ Launcher ]" names Launcher.
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    line.remove_prefix(1);
    std::size_t close = line.find(']');
    if (close != std::string_view::npos)
        line = line.substr(0, close);
    return trimmed(line);
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyLine> keyLine(std::string_view line)
{
    line = trimmed(line);
    // After trimming, a line starting with ';' is a comment. A line without '=', or with an empty
    // key, is not a key line either.
    if (line.empty() || line.front() == ';' || line.front() == '[')
        return std::nullopt;
    std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    KeyLine result{trimmed(line.substr(0, equals)), trimmed(line.substr(equals + 1))};
    if (result.key.empty())
        return std::nullopt;
    std::string_view& value = result.value;
    // Only one pair of matching quotes is removed: 'a' yields a, while a value opening with " and
    // closing with ' keeps both.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return result;
}

// A value is written as it is unless reading would change it (surrounding
// blanks or quotes would be stripped); then it is put in double quotes,
// which reading removes again.
std::string valueText(std::string_view value)
{
    // Example: " x" is written as " x" in double quotes. A value that already has matching outer
    // quotes gets another pair, which reading strips again.
    bool needsQuotes = !value.empty() && (isBlank(value.front()) || isBlank(value.back()) ||
                                          (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                                           value.back() == value.front()));
    if (!needsQuotes)
        return std::string(value);
    std::string quoted;
    quoted.reserve(value.size() + 2);
    quoted += '"';
    quoted += value;
    quoted += '"';
    return quoted;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<std::int64_t> parseProfileInt(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    // Decimal allows 2147483647, or 2147483648 when negative, so the int32 minimum parses. Hex
    // allows up to 0xFFFFFFFF.
    std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + (negative ? 1 : 0);
    // 0x counts as a prefix only when a hex digit follows, so "0x" alone parses as 0, with the x
    // left unread.
    if (i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
        hexDigit(text[i + 2]) >= 0) {
        base = 16;
        limit = std::numeric_limits<std::uint32_t>::max();
        i += 2;
    }
    std::int64_t value = 0;
    std::size_t digits = 0;
    for (; i < text.size(); ++i) {
        int digit = hexDigit(text[i]);
        if (digit < 0 || digit >= base)
            break;
        value = value * base + digit;
        // Checked after every digit, so the value never exceeds limit*16+15 and cannot overflow.
        // Text after the digits is ignored: "12abc" gives 12.
        if (value > limit)
            return std::nullopt;
        ++digits;
    }
    if (digits == 0)
        return std::nullopt;
    // The sign applies to hex as well: "-0x10" gives -16.
    return negative ? -value : value;
}

bool IniFile::load(const std::string& path)
{
    std::string text;
    if (!readWholeFile(path, text)) {
        // A file that cannot be read leaves no lines and the CRLF default, so setValue and save
        // can still create it.
        parse({});
        return false;
    }
    parse(text);
    return true;
}

void IniFile::parse(std::string_view text)
{
    lines_.clear();
    lineEnd_ = "\r\n";
    // DOS end-of-file marks at the end of the text are not part of it.
    std::size_t last = text.find_last_not_of("\r\n\x1A");
    std::size_t mark = text.find('\x1A', last == std::string_view::npos ? 0 : last + 1);
    if (mark != std::string_view::npos)
        text = text.substr(0, mark);
    bool lineEndKnown = false;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines_.emplace_back(text.substr(start));
            break;
        }
        lines_.emplace_back(text.substr(start, end - start));
        std::size_t next = end + 1;
        // CR LF, a lone CR and a lone LF each end one line; "\n\r" counts as two endings and adds
        // an empty line.
        if (text[end] == '\r' && next < text.size() && text[next] == '\n')
            ++next;
        // Only the first ending is kept. text() writes it after every line, so mixed endings
        // become uniform and a last line without an ending gains one.
        if (!lineEndKnown) {
            lineEnd_ = std::string(text.substr(end, next - end));
            lineEndKnown = true;
        }
        start = next;
    }
}

std::optional<std::size_t> IniFile::findSection(std::string_view section) const
{
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        std::optional<std::string_view> name = sectionName(lines_[i]);
        if (name && equalsIgnoringCase(*name, section))
            return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> IniFile::findKey(std::size_t sectionLine, std::string_view key) const
{
    // A key belongs to its section only up to the next header, so keys above the first header are
    // never found.
    for (std::size_t i = sectionLine + 1; i < lines_.size(); ++i) {
        if (sectionName(lines_[i]))
            break;
        std::optional<KeyLine> line = keyLine(lines_[i]);
        if (line && equalsIgnoringCase(line->key, key))
            return i;
    }
    return std::nullopt;
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const
{
    std::optional<std::size_t> sectionLine = findSection(section);
    if (!sectionLine)
        return std::nullopt;
    std::optional<std::size_t> keyIndex = findKey(*sectionLine, key);
    if (!keyIndex)
        return std::nullopt;
    // findKey returned this index only because keyLine parsed the line, so the optional holds a
    // value.
    return std::string(keyLine(lines_[*keyIndex])->value);
}

std::string IniFile::stringValue(std::string_view section, std::string_view key, std::string_view fallback) const
{
    std::optional<std::string> found = value(section, key);
    return found ? *found : std::string(fallback);
}

void IniFile::setValue(std::string_view section, std::string_view key, std::string_view value)
{
    // The value is cut at its first line break, so it can never spill into a second line.
    value = value.substr(0, value.find_first_of("\r\n"));
    std::optional<std::size_t> sectionLine = findSection(section);
    if (!sectionLine) {
        // A new section goes at the end, after one blank line unless the file is empty or already
        // ends with a blank line.
        if (!lines_.empty() && !trimmed(lines_.back()).empty())
            lines_.emplace_back();
        lines_.push_back("[" + std::string(section) + "]");
        lines_.push_back(std::string(key) + "=" + valueText(value));
        return;
    }
    if (std::optional<std::size_t> keyIndex = findKey(*sectionLine, key)) {
        // Keep the key as the file spells it.
        std::string spelling(keyLine(lines_[*keyIndex])->key);
        lines_[*keyIndex] = spelling + "=" + valueText(value);
        return;
    }
    // After the section's last line that is neither blank nor a comment:
    // blank lines and comments at its end introduce what follows.
    std::size_t end = *sectionLine + 1;
    // Example: in "[A]", "x=1", a blank line, ";note", "[B]", the new key goes right after x=1,
    // and the blank line and comment stay with [B].
    for (std::size_t i = *sectionLine + 1; i < lines_.size() && !sectionName(lines_[i]); ++i) {
        std::string_view line = trimmed(lines_[i]);
        if (!line.empty() && line.front() != ';')
            end = i + 1;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(end), std::string(key) + "=" + valueText(value));
}

std::string IniFile::text() const
{
    std::string out;
    for (const std::string& line : lines_) {
        out += line;
        out += lineEnd_;
    }
    return out;
}

bool IniFile::save(const std::string& path) const
{
    return writeFileAtomically(path, text());
}

bool IniFile::writeValue(const std::string& path, std::string_view section, std::string_view key,
                         std::string_view value)
{
    IniFile file;
    // The result of load is ignored, so a missing file is created holding just this section and
    // key.
    file.load(path);
    file.setValue(section, key, value);
    return file.save(path);
}

} // namespace zotel
