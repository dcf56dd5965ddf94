#include "shell/document/LevelList.h"

#include "gamedata/GameFile.h"
#include "gamedata/SafeFile.h"
#include "gamedata/TextLine.h"
#include "gamedata/TextNumbers.h"

#include <algorithm>

namespace zotel {

namespace {

// JEDI.LVL lines are short; longer ones keep their first 256 bytes.
constexpr std::size_t kLineLimit = 256;

constexpr std::string_view kFieldSeparators = ",\t";

bool breaksEntryLine(char c)
{
    return c == ',' || c == '\t' || c == '\r' || c == '\n' || c == '\x1a' || c == '\0';
}

// A field can come from the part of a line the cleaner leaves as it is
// (after "#%!"), or from the program; written as it is, a separator or a
// comment mark in it would cut the line short when it is read back. Leading
// blanks are left out, and with `trimEnd` trailing ones: the reader trims
// every line and the file name field.
void appendField(std::string& out, std::string_view field, bool trimEnd)
{
    const std::size_t start = out.size();
    field = field.substr(0, std::min(field.size(), LevelEntry::kMaxTitle));
    bool leading = true;
    for (std::size_t i = 0; i < field.size(); ++i) {
        char c = field[i];
        bool startsComment =
            c == '#' || (c == '/' && i + 1 < field.size() && (field[i + 1] == '/' || field[i + 1] == '*'));
        if (breaksEntryLine(c) || startsComment || c == ' ')
            c = ' ';
        if (c == ' ' && leading)
            continue;
        leading = false;
        out += c;
    }
    while (trimEnd && out.size() > start && out.back() == ' ')
        out.pop_back();
}

} // namespace

LevelEntry* LevelList::entryAt(std::int64_t index) const
{
    if (index < 0 || static_cast<std::uint64_t>(index) >= entries_.size())
        return nullptr;
    return entries_[static_cast<std::size_t>(index)].get();
}

int LevelList::indexOf(const LevelEntry* entry) const
{
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].get() == entry)
            return static_cast<int>(i);
    }
    return -1;
}

LevelEntry* LevelList::append(std::string_view title, std::string_view fileName)
{
    auto entry = std::make_unique<LevelEntry>();
    entry->title = std::string(title);
    entry->fileName = upperCut(fileName, LevelEntry::kMaxFileName);
    entries_.push_back(std::move(entry));
    return entries_.back().get();
}

LevelEntry* addLevelEntry(LevelList& list, std::string_view title, std::string_view fileName)
{
    return list.append(title, fileName);
}

LevelEntry* findLevelEntry(const LevelList& list, std::string_view fileName)
{
    for (const auto& entry : list.entries()) {
        if (equalsIgnoringCase(entry->fileName, fileName))
            return entry.get();
    }
    return nullptr;
}

bool isValidLevelFileName(std::string_view name)
{
    if (name.empty() || name.size() > LevelEntry::kMaxFileName)
        return false;
    for (char c : name) {
        bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '_' && c != '-')
            return false;
    }
    return true;
}

bool isValidLevelTitle(std::string_view title)
{
    if (title.size() > LevelEntry::kMaxTitle)
        return false;
    for (char c : title) {
        auto byte = static_cast<unsigned char>(c);
        if (c == ',' || c == '#' || byte < 32 || byte == 127)
            return false;
    }
    // The line cleaner takes these for the start of a comment.
    return title.find("//") == std::string_view::npos && title.find("/*") == std::string_view::npos;
}

bool readLevelList(LevelList& list, GameFile& source)
{
    list.clear();
    if (!source.begin())
        return false;
    std::string line;
    bool inBlockComment = false;
    while (!source.atEnd() && source.readLine(line, kLineLimit)) {
        // A NUL ends the line's text, as it does for the game's C strings.
        line.resize(std::min(line.size(), line.find('\0')));
        cleanLine(line, inBlockComment);
        if (line.find(',') == std::string::npos)
            continue;
        std::size_t titleEnd = line.find_first_of(kFieldSeparators);
        // Blanks after the separator belong to it; they are tabs still in a
        // part of the line the cleaner kept as it was.
        std::size_t nameStart = line.find_first_not_of(" \t", titleEnd + 1);
        std::string_view rest =
            std::string_view(line).substr(nameStart == std::string::npos ? line.size() : nameStart);
        std::string fileName(rest.substr(0, rest.find_first_of(kFieldSeparators)));
        bool fieldInComment = false;
        cleanLine(fileName, fieldInComment);
        // Cut to its length first, so that no blank is left at the end of it.
        fileName.resize(std::min(fileName.size(), LevelEntry::kMaxFileName));
        while (!fileName.empty() && fileName.back() == ' ')
            fileName.pop_back();
        list.append(std::string_view(line).substr(0, titleEnd), fileName);
    }
    source.close();
    return true;
}

bool readLevelList(LevelList& list, const std::string& path)
{
    GameFile file;
    file.openLoose(path);
    return readLevelList(list, file);
}

std::string levelListText(const LevelList& list)
{
    std::string out = "LEVELS ";
    appendInt(out, static_cast<std::int64_t>(list.size()));
    out += "\r\n";
    for (const auto& entry : list.entries()) {
        appendField(out, entry->title, false);
        out += ",\t";
        appendField(out, entry->fileName, true);
        out += ",\tL:\\\r\n";
    }
    out += "\r\n";
    return out;
}

bool writeLevelList(const LevelList& list, std::ostream& out)
{
    std::string text = levelListText(list);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return out.good();
}

bool writeLevelList(const LevelList& list, const std::string& path)
{
    return writeFileAtomically(path, levelListText(list));
}

} // namespace zotel
