#pragma once
// InfText: the text of an INF script as the INF editor holds it. Lines of
// bytes, kept exactly as they were read: tabs, NUL bytes, high bytes and a
// trailing Ctrl-Z stay where they are, lines of any length stay whole. Only
// the line ends are not kept: a line ends at CR LF, LF or CR when read, and
// every line is written with CR LF.
//
// After every change the text is analysed: each character gets its colour
// attribute (plain, comment, key), each line the item it belongs to. The item
// names its sector by name only, never by pointer: the margin looks the
// sector up in the level when it paints, so a sector deleted in the map while
// the editor is open is simply not found.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zotel {

enum class InfAttribute : std::uint8_t { Plain = 0, Comment = 1, Key = 2 };

// The item a line belongs to: the nearest "item:" line above it (or itself).
struct InfLineContext {
    enum class Kind : std::uint8_t { None, Sector, Line };
    Kind kind = Kind::None;
    // The sector named after "name:", as written (looked up ignoring case).
    std::string sectorName;
    // For a line item, the number after "num:"; -1 without one.
    std::int32_t wallNumber = -1;

    bool operator==(const InfLineContext&) const = default;
};

class InfText {
public:
    // One empty line.
    InfText();

    // Splits `bytes` into lines at CR LF, LF and CR. Every other byte is kept;
    // a last line without a line end is a line like the others. An empty
    // input gives one empty line.
    static InfText fromBytes(std::string_view bytes);
    // Every line followed by CR LF, the last one too.
    std::string toBytes() const;

    std::size_t lineCount() const { return lines_.size(); }
    const std::string& line(std::size_t index) const { return lines_[index]; }
    const std::vector<std::string>& lines() const { return lines_; }
    // The attribute of each byte of a line (as many as the line has bytes).
    const std::vector<InfAttribute>& attributes(std::size_t index) const { return attributes_[index]; }
    const InfLineContext& context(std::size_t index) const { return contexts_[index]; }
    // The lines that hold "item:" outside a comment.
    int itemLineCount() const { return itemLines_; }

    // Replaces `count` lines from `first` by `replacement` and analyses the
    // text again. The text never becomes empty: removing every line leaves
    // one empty line. Out-of-range arguments are clamped.
    void replaceLines(std::size_t first, std::size_t count, std::vector<std::string> replacement);

    // The position of the first occurrence of `needle` in line `index` whose
    // first byte is not part of a comment; npos when there is none. Exact,
    // case-sensitive.
    std::size_t findOutsideComment(std::size_t index, std::string_view needle, std::size_t from = 0) const;

private:
    // What the analysis carries from one line to the next.
    struct Carry {
        bool inComment = false;
        char before2 = 0;
        char before1 = 0;
        InfLineContext context;
        bool operator==(const Carry&) const = default;
    };

    // Analyses the lines from `first` on. Lines from `settled` on were
    // analysed before: the pass stops at the first of them that the same
    // state reaches.
    void analyse(std::size_t first, std::size_t settled);
    // Analyses one line from `carry` and leaves the state after it there.
    void analyseLine(std::size_t index, Carry& carry);

    std::vector<std::string> lines_;
    std::vector<std::vector<InfAttribute>> attributes_;
    std::vector<InfLineContext> contexts_;
    // The state each line starts from, and whether it counts as an item line.
    std::vector<Carry> entries_;
    std::vector<char> itemLine_;
    int itemLines_ = 0;
};

// A blank is a space or a tab.
constexpr bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The words of a line, split at runs of blanks.
std::vector<std::string_view> blankWords(std::string_view line);

} // namespace zotel
