#pragma once
// JEDI.LVL: the game's list of levels, one entry per level with the title the
// game shows and the level's file name. Every project folder keeps one; it is
// read when a level is opened, written when it is saved and packed into the
// test archive.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace zotel {

class GameFile;

struct LevelEntry {
    static constexpr std::size_t kMaxFileName = 8;
    // JEDI.LVL lines are read up to 256 bytes; a title of at most 240 keeps
    // the file name and drive field of its line within that.
    static constexpr std::size_t kMaxTitle = 240;

    // The text the game shows for the level. Kept as read; written cut to
    // kMaxTitle bytes and without the characters that would split the
    // entry's line or start a comment (see levelListText).
    std::string title;
    // The level's file name without extension: at most 8 characters, upper case.
    std::string fileName;
};

class LevelList {
public:
    const std::vector<std::unique_ptr<LevelEntry>>& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    // None for an index out of range, negative included.
    LevelEntry* entryAt(std::int64_t index) const;
    int indexOf(const LevelEntry* entry) const;

    LevelEntry* append(std::string_view title, std::string_view fileName);
    void clear() { entries_.clear(); }

private:
    std::vector<std::unique_ptr<LevelEntry>> entries_;
};

// Appends an entry (file name cut to 8 characters and upper-cased) and returns it.
LevelEntry* addLevelEntry(LevelList& list, std::string_view title, std::string_view fileName);
// The first entry whose file name equals `fileName` ignoring case, or none.
LevelEntry* findLevelEntry(const LevelList& list, std::string_view fileName);

// A level file name the game and its tools can use: 1 to 8 letters, digits,
// '_' or '-'. Such a name can also be passed on the game's command line
// without any quoting.
bool isValidLevelFileName(std::string_view name);

// Whether a title can be stored as it is: at most kMaxTitle bytes, no comma,
// tab, line break or other control character (entry fields are separated by
// commas and tabs), no '#', "//" or "/*" (the line cleaner takes them for
// the start of a comment).
bool isValidLevelTitle(std::string_view title);

// Replaces the list's contents by the entries of a JEDI.LVL text. Lines are
// cleaned like every level text; each line holding a comma is an entry: the
// text up to the first comma or tab is the title, the next field, trimmed,
// is the file name (cut to 8 characters, upper-cased); the rest of the line
// (the drive field) is not kept; a NUL byte ends a line's text. Other lines, the LEVELS count among them,
// are skipped, and the count is not trusted. False, with the list emptied,
// when the source cannot be opened.
bool readLevelList(LevelList& list, GameFile& source);
bool readLevelList(LevelList& list, const std::string& path);

// The JEDI.LVL text with CR LF line ends: "LEVELS n", one "TITLE,\tNAME,\tL:\"
// line per entry, then an empty line. So that every entry reads back as the
// same title and file name, commas, tabs, line breaks, Ctrl-Z, NUL, '#' and
// the slash of "//" or "/*" in a field are written as blanks, leading blanks
// (and trailing ones of a file name) are left out, and a title is cut to
// kMaxTitle bytes.
std::string levelListText(const LevelList& list);
bool writeLevelList(const LevelList& list, std::ostream& out);
// Writes through a temporary file; false, with any existing file left as it
// was, when the file cannot be written.
bool writeLevelList(const LevelList& list, const std::string& path);

} // namespace zotel
