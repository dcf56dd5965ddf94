#include "shell/document/LevelList.h"

#include "gamedata/GameFile.h"
#include "gamedata/SafeFile.h"
#include "gamedata/TextLine.h"
#include "gamedata/TextNumbers.h"

namespace zotel {

namespace {

// JEDI.LVL lines are short; longer ones keep their first 256 bytes.
constexpr std::size_t kLineLimit = 256;

constexpr std::string_view kFieldSeparators = ",\t";

bool breaksEntryLine(char c)
{
    return c == ',' || c == '\t' || c == '\r' || c == '\n' || c == '\x1a' || c == '\0';
}

void appendField(std::string& out, std::string_view field)
{
    for (char c : field)
        out += breaksEntryLine(c) ? ' ' : c;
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
        cleanLine(line, inBlockComment);
        if (line.find(',') == std::string::npos)
            continue;
        std::size_t titleEnd = line.find_first_of(kFieldSeparators);
        std::string_view rest = std::string_view(line).substr(titleEnd + 1);
        std::string fileName(rest.substr(0, rest.find_first_of(kFieldSeparators)));
        bool fieldInComment = false;
        cleanLine(fileName, fieldInComment);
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
        appendField(out, entry->title);
        out += ",\t";
        appendField(out, entry->fileName);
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
