#include "levellib/LevFormat.h"

#include "gamedata/GameFile.h"
#include "gamedata/TextLine.h"
#include "gamedata/TextNumbers.h"
#include "levellib/Level.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace zotel {

namespace {

constexpr char kCtrlZ = 26;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

using Tokens = std::vector<std::string_view>;

// How the line scanner sees a byte: blanks separate tokens; the bytes that
// start a comment or need cleanLine's care end the simple reading of a line,
// and so does the line end.
enum ByteClass : std::uint8_t { Plain, Blank, Special, LineEnd };
struct ByteClasses {
    ByteClass table[256] = {};
    constexpr ByteClasses()
    {
        table[static_cast<unsigned char>(' ')] = Blank;
        table[static_cast<unsigned char>('\t')] = Blank;
        for (char c : {'#', '/', '*', kCtrlZ})
            table[static_cast<unsigned char>(c)] = Special;
        table[static_cast<unsigned char>('\r')] = LineEnd;
        table[static_cast<unsigned char>('\n')] = LineEnd;
    }
    ByteClass operator[](char c) const { return table[static_cast<unsigned char>(c)]; }
};
constexpr ByteClasses kByteClass;

// The lines of a file as GameFile::readLine and cleanLine give them, in one
// pass over the bytes: a line ends at CR LF, LF or CR, keeps at most
// GameFile::kLineLimit bytes, and a single Ctrl-Z at the very end is no
// line. A line is either read straight from the bytes by the caller
// (rawLine, endLineAfter) or split into tokens (split). Nothing is copied for
// a line outside block comments that has no Ctrl-Z, "/" "*" or "#%!" before
// its '#' comment; any other line is copied and cleaned by cleanLine, which
// carries the block comment from line to line.
class LineTokens {
public:
    explicit LineTokens(std::span<const std::uint8_t> bytes)
        : pos_(reinterpret_cast<const char*>(bytes.data())), end_(pos_ + bytes.size())
    {
        if (end_ > pos_ && end_[-1] == kCtrlZ)
            --end_;
        for (const char* p = end_; p > pos_ && lastLineEnd_ == nullptr;) {
            --p;
            if (kByteClass[*p] == LineEnd)
                lastLineEnd_ = p;
        }
        findLf();
        tokens_.reserve(64);
    }

    // Moves to the next line; false at the end of the data. Where the line
    // ends is found by what reads it: endLineAfter() or split().
    bool nextLine()
    {
        start_ = pos_;
        return pos_ < end_;
    }

    // The line's first byte when the line can be read straight from the
    // file's bytes: it is outside a block comment and a CR or LF byte
    // follows it, so that the byte classes alone find where its text stops.
    // None otherwise.
    const char* rawLine() const
    {
        return !inBlockComment_ && lastLineEnd_ != nullptr && start_ <= lastLineEnd_ ? start_ : nullptr;
    }
    const char* limit() const { return end_; }

    // Ends a line read straight from the bytes, whose text stopped at `stop`:
    // its line end, or the comment before it.
    void endLineAfter(const char* stop)
    {
        while (kByteClass[*stop] != LineEnd)
            ++stop;
        passLineEnd(stop);
    }

    // Splits the line into tokens; false when it has none.
    bool split()
    {
        // A line feed is looked for once and kept until it is passed, so
        // that a file without any costs no search per line.
        if (nextLf_ < start_)
            findLf();
        const auto* cr = static_cast<const char*>(std::memchr(start_, '\r', static_cast<std::size_t>(nextLf_ - start_)));
        const char* lineEnd = cr != nullptr ? cr : nextLf_;
        const char* cut = start_ + std::min(static_cast<std::size_t>(lineEnd - start_), GameFile::kLineLimit);
        // A line that stops at its line end needs no bound while it is
        // split: the CR or LF byte after it stops every loop.
        const bool ended = cut == lineEnd && lineEnd < end_;
        cleanedInScratch_ = false;
        if (inBlockComment_ || !(ended ? splitRaw<false>(start_, cut) : splitRaw<true>(start_, cut))) {
            scratch_.assign(start_, cut);
            cleanLine(scratch_, inBlockComment_);
            cleanedInScratch_ = true;
            splitCleaned();
        }
        passLineEnd(lineEnd);
        return !tokens_.empty();
    }

    const Tokens& tokens() const { return tokens_; }

    // The line as cleanLine leaves it, for lines that leave the reader.
    std::string_view cleaned()
    {
        if (!cleanedInScratch_) {
            // A line split straight from the file: its tokens' span with
            // tabs turned into spaces.
            const char* first = tokens_.front().data();
            const char* last = tokens_.back().data() + tokens_.back().size();
            scratch_.assign(first, last);
            std::replace(scratch_.begin(), scratch_.end(), '\t', ' ');
            cleanedInScratch_ = true;
        }
        return scratch_;
    }

private:
    void findLf()
    {
        nextLf_ = pos_ < end_ ? static_cast<const char*>(std::memchr(pos_, '\n', static_cast<std::size_t>(end_ - pos_)))
                              : nullptr;
        if (nextLf_ == nullptr)
            nextLf_ = end_;
    }

    // Moves past the line end at `lineEnd` (CR LF, LF or CR) to the next line.
    void passLineEnd(const char* lineEnd)
    {
        pos_ = lineEnd;
        if (pos_ < end_) {
            if (*pos_ == '\r' && pos_ + 1 < end_ && pos_[1] == '\n')
                ++pos_;
            ++pos_;
        }
    }

    // Splits the bytes [p, end) of the file at blanks; a '#' comment ends
    // the line. False when a byte needs cleanLine. Unless `bounded`, the byte
    // at `end` is a line end.
    template <bool bounded>
    bool splitRaw(const char* p, const char* end)
    {
        tokens_.clear();
        for (;;) {
            while ((!bounded || p < end) && kByteClass[*p] == Blank)
                ++p;
            const char* token = p;
            while ((!bounded || p < end) && kByteClass[*p] == Plain)
                ++p;
            if (p > token)
                tokens_.emplace_back(token, static_cast<std::size_t>(p - token));
            if ((bounded && p == end) || kByteClass[*p] == LineEnd)
                return true;
            if (kByteClass[*p] == Special)
                return *p == '#' && !(end - p > 2 && p[1] == '%' && p[2] == '!');
        }
    }

    // Splits the cleaned line in scratch_ at blanks.
    void splitCleaned()
    {
        tokens_.clear();
        const char* p = scratch_.data();
        const char* end = p + scratch_.size();
        while (p < end) {
            while (p < end && kByteClass[*p] == Blank)
                ++p;
            const char* token = p;
            while (p < end && kByteClass[*p] != Blank)
                ++p;
            if (p > token)
                tokens_.emplace_back(token, static_cast<std::size_t>(p - token));
        }
    }

    const char* pos_;
    const char* end_;
    const char* lastLineEnd_ = nullptr; // the data's last CR or LF byte
    const char* nextLf_ = nullptr;
    const char* start_ = nullptr;
    bool inBlockComment_ = false;
    bool cleanedInScratch_ = false; // scratch_ holds the line as cleanLine left it
    std::string scratch_;
    Tokens tokens_;
};

std::string_view tokenAt(const Tokens& tokens, std::size_t index)
{
    return index < tokens.size() ? tokens[index] : std::string_view{};
}

// parseInt and parseFloat of a token, with the forms level files use
// (an optional minus sign, digits and for a float two decimals) read in
// line. Whatever else a token holds goes to the shared conversions, so the
// value is always theirs.
std::int32_t tokenInt(std::string_view token)
{
    const char* p = token.data();
    const char* end = p + token.size();
    const bool negative = *p == '-';
    p += negative ? 1 : 0;
    if (p == end || !isDigit(*p))
        return parseInt(token);
    // Wrapping keeps the low 32 bits, as parseInt does.
    std::uint32_t magnitude = 0;
    for (; p < end && isDigit(*p); ++p)
        magnitude = magnitude * 10u + static_cast<std::uint32_t>(*p - '0');
    return static_cast<std::int32_t>(negative ? ~magnitude + 1u : magnitude);
}

float tokenFloat(std::string_view token)
{
    static constexpr float kScale[] = {1.0f, 10.0f, 100.0f, 1000.0f, 10000.0f};
    const char* p = token.data();
    const char* end = p + token.size();
    const bool negative = *p == '-';
    p += negative ? 1 : 0;
    // Up to seven digits, at most four of them after the point: the digits
    // and the power of ten are exact in a float, so one float division
    // rounds their quotient correctly. parseFloat divides the same two
    // numbers in double precision and rounds that to a float; for one
    // division, rounding first to 53 bits and then to 24 gives the same as
    // rounding to 24 bits at once, since 53 >= 2 * 24 + 2.
    std::uint32_t digits = 0;
    int count = 0;
    int fraction = 0;
    for (; p < end && isDigit(*p); ++p, ++count)
        digits = digits * 10u + static_cast<std::uint32_t>(*p - '0');
    if (p < end && *p == '.') {
        for (++p; p < end && isDigit(*p); ++p, ++count, ++fraction)
            digits = digits * 10u + static_cast<std::uint32_t>(*p - '0');
    }
    if (count == 0 || count > 7 || fraction > 4 || (p < end && (*p == 'e' || *p == 'E')))
        return parseFloat(token);
    const float value = static_cast<float>(digits) / kScale[fraction];
    return negative ? -value : value;
}

// Values that a line may leave out: a missing one keeps the field as it is.
void setInt(std::int32_t& field, std::string_view token)
{
    if (!token.empty())
        field = tokenInt(token);
}

void setFloat(float& field, std::string_view token)
{
    if (!token.empty())
        field = tokenFloat(token);
}

// Whether a '#' comment starts at `p`, which is not "#%!": cleanLine keeps
// the rest of such a line. The line is followed by its line-end byte.
bool isComment(const char* p)
{
    return *p == '#' && !(p[1] == '%' && p[2] == '!');
}

// Where the token at `p` ends, in a line followed by its line-end byte.
const char* tokenEnd(const char* p)
{
    while (kByteClass[*p] == Plain)
        ++p;
    return p;
}

std::string_view tokenFrom(const char* start, const char* end)
{
    return {start, static_cast<std::size_t>(end - start)};
}

// The whole token from `start` through the shared conversions, for a form
// the fast paths below do not take.
[[gnu::noinline]] std::int32_t slowInt(const char* start, const char*& p)
{
    p = tokenEnd(start);
    return tokenInt(tokenFrom(start, p));
}

[[gnu::noinline]] float slowFloat(const char* start, const char*& p)
{
    p = tokenEnd(start);
    return tokenFloat(tokenFrom(start, p));
}

// The number of the token at `p`, in a line followed by its line-end byte,
// read as tokenInt and tokenFloat read it; `p` moves past the token.
inline std::int32_t readInt(const char*& p)
{
    const char* start = p;
    const bool negative = *p == '-';
    const char* digit = p + (negative ? 1 : 0);
    if (!isDigit(*digit))
        return slowInt(start, p);
    std::uint32_t magnitude = 0;
    do
        magnitude = magnitude * 10u + static_cast<std::uint32_t>(*digit++ - '0');
    while (isDigit(*digit));
    p = tokenEnd(digit);
    return static_cast<std::int32_t>(negative ? ~magnitude + 1u : magnitude);
}

inline float readFloat(const char*& p)
{
    static constexpr float kScale[] = {1.0f, 10.0f, 100.0f, 1000.0f, 10000.0f};
    const char* start = p;
    const char* digit = p + (*p == '-' ? 1 : 0);
    const char* firstDigit = digit;
    std::uint32_t digits = 0;
    while (isDigit(*digit))
        digits = digits * 10u + static_cast<std::uint32_t>(*digit++ - '0');
    std::ptrdiff_t count = digit - firstDigit;
    std::ptrdiff_t fraction = 0;
    if (*digit == '.') {
        const char* firstFraction = ++digit;
        while (isDigit(*digit))
            digits = digits * 10u + static_cast<std::uint32_t>(*digit++ - '0');
        fraction = digit - firstFraction;
        count += fraction;
    }
    // The same limits as tokenFloat, which takes any other form.
    if (count == 0 || count > 7 || fraction > 4 || *digit == 'e' || *digit == 'E')
        return slowFloat(start, p);
    p = tokenEnd(digit);
    const float value = static_cast<float>(digits) / kScale[fraction];
    return *start == '-' ? -value : value;
}

// A fixed text of at most 16 bytes, compared with the bytes at a place
// eight at a time.
struct Literal {
    std::array<std::uint64_t, 2> words{};
    std::array<std::uint64_t, 2> masks{};
    std::size_t size = 0;

    constexpr explicit Literal(std::string_view text) : size(text.size())
    {
        for (std::size_t i = 0; i < text.size() && i < 16; ++i) {
            const auto shift =
                static_cast<unsigned>(std::endian::native == std::endian::little ? 8 * (i % 8) : 56 - 8 * (i % 8));
            words[i / 8] |= std::uint64_t{static_cast<unsigned char>(text[i])} << shift;
            masks[i / 8] |= std::uint64_t{0xFF} << shift;
        }
    }

    // Whether the text stands at `p`, with the data ending at `limit`.
    bool at(const char* p, const char* limit) const
    {
        if (limit - p >= 16) {
            std::uint64_t first = 0;
            std::uint64_t second = 0;
            std::memcpy(&first, p, 8);
            std::memcpy(&second, p + 8, 8);
            return (first & masks[0]) == words[0] && (second & masks[1]) == words[1];
        }
        if (static_cast<std::size_t>(limit - p) < size)
            return false;
        for (std::size_t i = 0; i < size; ++i) {
            const auto shift =
                static_cast<unsigned>(std::endian::native == std::endian::little ? 8 * (i % 8) : 56 - 8 * (i % 8));
            if (static_cast<unsigned char>(p[i]) != ((words[i / 8] >> shift) & 0xFF))
                return false;
        }
        return true;
    }
};

// The labels of a line made of labels ("LEFT:", "MID:", ...) each followed by
// its values, and the kind of each value a label takes. A label is letters
// and a colon.
enum class ValueKind : std::uint8_t { Int, Float };
struct Label {
    std::string_view name;
    std::array<ValueKind, 4> kinds;
    std::size_t taken;
};

template <std::size_t N>
struct LabelSet {
    std::array<Label, N> labels;
    // For each letter, the labels that start with it (at most two).
    std::array<std::array<std::uint8_t, 2>, 26> byLetter{};

    constexpr explicit LabelSet(const std::array<Label, N>& list) : labels(list)
    {
        for (auto& entry : byLetter)
            entry = {N, N};
        for (std::size_t l = 0; l < N; ++l) {
            auto& entry = byLetter[static_cast<std::size_t>(labels[l].name[0] - 'A')];
            entry[entry[0] == N ? 0 : 1] = static_cast<std::uint8_t>(l);
        }
    }
};

// The values of a labeled line. A value glued to its label ("LIGHT:-4")
// counts as its first value; values after the ones a label takes are
// ignored. A token that starts with a letter is a label (values never do):
// an unknown one takes the values after it, so that they never land in
// another label's field. A label given twice keeps its last values; a label
// without values counts as absent.
template <std::size_t N>
class LabelValues {
public:
    union Value {
        std::int32_t i;
        float f;
    };

    explicit LabelValues(const LabelSet<N>& set) : set_(set) {}

    // From the tokens of a line, starting at `first`.
    void read(const Tokens& tokens, std::size_t first)
    {
        for (std::size_t t = first; t < tokens.size(); ++t) {
            if (startsLabel(tokens[t][0]))
                label(tokens[t]);
            else
                value(tokens[t]);
        }
    }

    // From the bytes of a line that ends in a line-end byte, starting at a
    // token. Where the line's text stops (its line end or its comment); none,
    // having read nothing that counts, when the line holds a byte that only
    // cleanLine may judge.
    const char* read(const char* p)
    {
        for (;;) {
            while (kByteClass[*p] == Blank)
                ++p;
            switch (kByteClass[*p]) {
            case LineEnd:
                return p;
            case Special:
                // A comment ends the line; anything else needs cleaning.
                return isComment(p) ? p : nullptr;
            default:
                break;
            }
            if (startsLabel(*p)) {
                const char* start = p;
                p = tokenEnd(p);
                label(tokenFrom(start, p));
                continue;
            }
            const std::size_t slot = nextSlot();
            if (slot >= 4)
                p = tokenEnd(p);
            else if (set_.labels[current_].kinds[slot] == ValueKind::Int)
                values_[current_][slot].i = readInt(p);
            else
                values_[current_][slot].f = readFloat(p);
        }
    }

    // The line in the layout the editor writes: each label of the set in
    // order as `layout` spells it, with what stands before it and one space
    // after it, then its values one space apart; blanks and a comment may
    // follow. Where the line's text stops, as read() tells it; none when the
    // line is laid out in any other way, and read() then takes it. The line
    // ends in a line-end byte before `limit`.
    const char* readLayout(const char* p, const char* limit, const std::array<Literal, N>& layout)
    {
        for (std::size_t l = 0; l < N; ++l) {
            if (!layout[l].at(p, limit))
                return nullptr;
            p += layout[l].size;
            const Label& label = set_.labels[l];
            for (std::size_t i = 0; i < label.taken; ++i) {
                if (i > 0 && *p++ != ' ')
                    return nullptr;
                // A value token: no label, no blank, nothing for cleanLine.
                if (kByteClass[*p] != Plain || startsLabel(*p))
                    return nullptr;
                if (label.kinds[i] == ValueKind::Int)
                    values_[l][i].i = readInt(p);
                else
                    values_[l][i].f = readFloat(p);
            }
            counts_[l] = label.taken;
        }
        while (kByteClass[*p] == Blank)
            ++p;
        return kByteClass[*p] == LineEnd || isComment(p) ? p : nullptr;
    }

    bool has(std::size_t label) const { return counts_[label] > 0; }
    // Whether the line gives the label's value i.
    bool has(std::size_t label, std::size_t i) const { return i < counts_[label]; }
    std::int32_t intValue(std::size_t label, std::size_t i) const { return values_[label][i].i; }
    float floatValue(std::size_t label, std::size_t i) const { return values_[label][i].f; }

    void setInt(std::int32_t& field, std::size_t label, std::size_t i) const
    {
        if (has(label, i))
            field = intValue(label, i);
    }
    void setFloat(float& field, std::size_t label, std::size_t i) const
    {
        if (has(label, i))
            field = floatValue(label, i);
    }

private:
    static bool startsLabel(char c)
    {
        const char upper = upperAscii(c);
        return upper >= 'A' && upper <= 'Z';
    }

    // startsWithIgnoringCase for a label made of letters and a final colon:
    // setting bit 5 makes a letter lower case and no other byte a letter.
    static bool isLabel(std::string_view token, std::string_view label)
    {
        const std::size_t letters = label.size() - 1;
        if (token.size() <= letters || token[letters] != ':')
            return false;
        for (std::size_t i = 0; i < letters; ++i) {
            if ((token[i] | 0x20) != (label[i] | 0x20))
                return false;
        }
        return true;
    }

    void label(std::string_view token)
    {
        current_ = N;
        for (std::uint8_t l : set_.byLetter[static_cast<std::size_t>(upperAscii(token[0]) - 'A')]) {
            if (l < N && isLabel(token, set_.labels[l].name)) {
                current_ = l;
                counts_[l] = 0;
                token.remove_prefix(set_.labels[l].name.size());
                if (!token.empty())
                    value(token);
                return;
            }
        }
    }

    // Where the current label's next value goes: 4 or more when it is not
    // kept, because there is no known label or the label takes no more.
    std::size_t nextSlot()
    {
        if (current_ == N)
            return 4;
        const std::size_t slot = counts_[current_]++;
        return slot < set_.labels[current_].taken ? slot : 4;
    }

    void value(std::string_view token)
    {
        const std::size_t slot = nextSlot();
        if (slot >= 4)
            return;
        if (set_.labels[current_].kinds[slot] == ValueKind::Int)
            values_[current_][slot].i = tokenInt(token);
        else
            values_[current_][slot].f = tokenFloat(token);
    }

    const LabelSet<N>& set_;
    std::size_t current_ = N; // no label yet, or an unknown one
    std::array<std::size_t, N> counts_{};
    // Only the values below a label's count are ever set or read.
    std::array<std::array<Value, 4>, N> values_;
};

enum class Keyword {
    None, // not a keyword: the line goes to the line hook
    Ignored,
    LevelName,
    Palette,
    Music,
    Parallax,
    Texture,
    NumSectors,
    Sector,
    Name,
    Ambient,
    FloorTexture,
    FloorAltitude,
    CeilingTexture,
    CeilingAltitude,
    SecondAltitude,
    Flags,
    Layer,
    Vertices,
    Vertex,
    Walls,
    Wall,
};

enum WallLabel { Left, Right, Mid, Top, Bot, Sign, Adjoin, Mirror, Walk, Flags, Light, WallLabelCount };
constexpr ValueKind I = ValueKind::Int;
constexpr ValueKind F = ValueKind::Float;
constexpr LabelSet<WallLabelCount> kWallLabels({{
    {"LEFT:", {I}, 1},
    {"RIGHT:", {I}, 1},
    {"MID:", {I, F, F, I}, 4},
    {"TOP:", {I, F, F, I}, 4},
    {"BOT:", {I, F, F, I}, 4},
    {"SIGN:", {I, F, F}, 3},
    {"ADJOIN:", {I}, 1},
    {"MIRROR:", {I}, 1},
    {"WALK:", {I}, 1},
    {"FLAGS:", {I, I, I}, 3},
    {"LIGHT:", {I}, 1},
}});
enum VertexLabel { X, Z, VertexLabelCount };
constexpr LabelSet<VertexLabelCount> kVertexLabels({{{"X:", {F}, 1}, {"Z:", {F}, 1}}});
// Each label as the editor writes it, with what stands before it and the
// space after it: from the end of "WALL", and from the start of a vertex line.
constexpr std::array<Literal, WallLabelCount> kWallLayout = {Literal(" LEFT: "), Literal(" RIGHT: "), Literal(" MID: "),
    Literal("  TOP: "), Literal("  BOT: "), Literal("  SIGN: "), Literal("  ADJOIN: "), Literal("  MIRROR: "),
    Literal("  WALK: "), Literal("  FLAGS: "), Literal("  LIGHT: ")};
constexpr std::array<Literal, VertexLabelCount> kVertexLayout = {Literal("X: "), Literal("\tZ: ")};

// Which keyword starts a line whose first tokens are `first` and `second`.
// Keywords are tested in a fixed order and the first match decides; only
// keywords with the same first letter can both match a line, so the first
// letter picks the group and the order holds within it. The last word of a
// keyword needs only start its token.
Keyword identify(std::string_view first, std::string_view second)
{
    auto is = [first](std::string_view word) { return startsWithIgnoringCase(first, word); };
    auto are = [first, second](std::string_view word1, std::string_view word2) {
        return equalsIgnoringCase(first, word1) && startsWithIgnoringCase(second, word2);
    };
    switch (upperAscii(first[0])) {
    case 'L':
        if (is("LEVELNAME"))
            return Keyword::LevelName;
        if (is("LEV"))
            return Keyword::Ignored;
        if (is("LAYER"))
            return Keyword::Layer;
        break;
    case 'P':
        if (is("PALETTE"))
            return Keyword::Palette;
        if (is("PARALLAX"))
            return Keyword::Parallax;
        break;
    case 'M':
        if (is("MUSIC"))
            return Keyword::Music;
        break;
    case 'T':
        if (is("TEXTURES"))
            return Keyword::Ignored;
        if (is("TEXTURE:"))
            return Keyword::Texture;
        break;
    case 'N':
        if (is("NUMSECTORS"))
            return Keyword::NumSectors;
        if (is("NAME"))
            return Keyword::Name;
        break;
    case 'S':
        if (is("SECTOR"))
            return Keyword::Sector;
        if (are("SECOND", "ALTITUDE"))
            return Keyword::SecondAltitude;
        break;
    case 'A':
        if (is("AMBIENT"))
            return Keyword::Ambient;
        break;
    case 'F':
        if (are("FLOOR", "TEXTURE"))
            return Keyword::FloorTexture;
        if (are("FLOOR", "ALTITUDE"))
            return Keyword::FloorAltitude;
        if (is("FLAGS"))
            return Keyword::Flags;
        break;
    case 'C':
        if (are("CEILING", "TEXTURE"))
            return Keyword::CeilingTexture;
        if (are("CEILING", "ALTITUDE"))
            return Keyword::CeilingAltitude;
        break;
    case 'V':
        if (is("VERTICES"))
            return Keyword::Vertices;
        break;
    case 'X':
        if (is("X:"))
            return Keyword::Vertex;
        break;
    case 'W':
        if (is("WALLS"))
            return Keyword::Walls;
        if (are("WALL", "LEFT"))
            return Keyword::Wall;
        break;
    default:
        break;
    }
    return Keyword::None;
}

// "LEV" followed by a version number.
bool isVersionLine(std::string_view first, std::string_view second)
{
    return equalsIgnoringCase(first, "LEV") && !second.empty() && isDigit(second[0]);
}

class LevReader {
public:
    explicit LevReader(Level& level) : level_(level) {}

    LevReadReport read(std::span<const std::uint8_t> bytes)
    {
        LineTokens lines(bytes);
        while (lines.nextLine()) {
            if (const char* raw = lines.rawLine()) {
                if (const char* stop = readStraight(raw, lines.limit())) {
                    lines.endLineAfter(stop);
                    continue;
                }
            }
            if (!lines.split())
                continue;
            if (!sawLine_) {
                sawLine_ = true;
                report_.isLevel = isVersionLine(lines.tokens()[0], tokenAt(lines.tokens(), 1));
            }
            dispatch(lines);
        }
        endSector();
        resolveLinks();
        report_.readSectors = static_cast<std::int32_t>(level_.sectorCount());
        const std::int64_t declared = report_.declaredSectors;
        report_.complete = report_.isLevel && declared >= 0 && report_.readSectors >= declared
            && (firstCutSector_ < 0 || firstCutSector_ >= declared);
        return report_;
    }

private:
    // Most of a level's bytes are vertex and wall lines: those are read from
    // the file's bytes without splitting them first, most quickly when they
    // are laid out as the editor writes them. Where the line's text stops;
    // none, with nothing done, for any other line, for one that needs
    // cleanLine and for one whose text reaches past the line length limit.
    // The data ends at `limit`.
    const char* readStraight(const char* line, const char* limit)
    {
        const char* first = line;
        while (kByteClass[*first] == Blank)
            ++first;
        const char letter = upperAscii(*first);
        if (letter != 'W' && letter != 'X')
            return nullptr;
        auto within = [line](const char* stop) { return stop != nullptr && stop - line <= kLimit ? stop : nullptr; };
        // A wall line in the editor's layout is known by its first bytes.
        static constexpr Literal kWall("WALL");
        if (kWall.at(first, limit)) {
            LabelValues<WallLabelCount> laidOut(kWallLabels);
            if (const char* stop = within(laidOut.readLayout(first + kWall.size, limit, kWallLayout))) {
                take(laidOut);
                return stop;
            }
        }
        const std::string_view keyword = tokenFrom(first, tokenEnd(first));
        if (keyword.empty())
            return nullptr;
        if (equalsIgnoringCase(keyword, "WALL")) {
            const char* second = first + keyword.size();
            while (kByteClass[*second] == Blank)
                ++second;
            if (!startsWithIgnoringCase(tokenFrom(second, tokenEnd(second)), "LEFT"))
                return nullptr;
            LabelValues<WallLabelCount> values(kWallLabels);
            const char* stop = within(values.read(second));
            if (stop != nullptr)
                take(values);
            return stop;
        }
        if (startsWithIgnoringCase(keyword, "X:")) {
            LabelValues<VertexLabelCount> laidOut(kVertexLabels);
            if (const char* stop = within(laidOut.readLayout(first, limit, kVertexLayout))) {
                take(laidOut);
                return stop;
            }
            LabelValues<VertexLabelCount> values(kVertexLabels);
            const char* stop = within(values.read(first));
            if (stop != nullptr)
                take(values);
            return stop;
        }
        return nullptr;
    }

    static constexpr std::ptrdiff_t kLimit = static_cast<std::ptrdiff_t>(GameFile::kLineLimit);

    void dispatch(LineTokens& lines)
    {
        const Tokens& tokens = lines.tokens();
        auto at = [&tokens](std::size_t index) { return tokenAt(tokens, index); };
        const Keyword keyword = identify(tokens[0], at(1));
        switch (keyword) {
        case Keyword::None:
            if (level_.lineHook)
                level_.lineHook(lines.cleaned());
            return;
        case Keyword::Ignored:
            return;
        case Keyword::LevelName:
            if (tokens.size() > 1)
                level_.setName(tokens[1]);
            return;
        case Keyword::Palette:
            if (tokens.size() > 1)
                level_.setPalette(tokens[1]);
            return;
        case Keyword::Music:
            if (tokens.size() > 1)
                level_.setMusic(tokens[1]);
            return;
        case Keyword::Parallax:
            setFloat(level_.parallaxX, at(1));
            setFloat(level_.parallaxY, at(2));
            return;
        case Keyword::Texture: {
            std::string_view name = tokens[0].substr(8);
            if (name.empty())
                name = at(1);
            level_.textures.add(name.empty() ? std::string_view("DEFAULT.BM") : name);
            return;
        }
        case Keyword::NumSectors:
            setInt(report_.declaredSectors, at(1));
            return;
        case Keyword::Sector:
            endSector();
            current_ = level_.addSector();
            return;
        default:
            // A sector line before the first SECTOR has nothing to apply to.
            if (current_ != nullptr)
                sectorLine(keyword, tokens, *current_);
            return;
        }
    }

    void sectorLine(Keyword keyword, const Tokens& tokens, Sector& sector)
    {
        auto at = [&tokens](std::size_t index) { return tokenAt(tokens, index); };
        switch (keyword) {
        case Keyword::Name:
            if (tokens.size() > 1)
                sector.setName(tokens[1]);
            break;
        case Keyword::Ambient:
            // The low 8 bits, then at most 31.
            if (tokens.size() > 1)
                sector.setAmbient(static_cast<std::uint8_t>(tokenInt(tokens[1]) & 0xFF));
            break;
        case Keyword::FloorTexture:
            textureField(sector.floor, at(2), at(3), at(4), at(5));
            break;
        case Keyword::FloorAltitude:
            setFloat(sector.floorAltitude, at(2));
            break;
        case Keyword::CeilingTexture:
            textureField(sector.ceiling, at(2), at(3), at(4), at(5));
            break;
        case Keyword::CeilingAltitude:
            setFloat(sector.ceilingAltitude, at(2));
            break;
        case Keyword::SecondAltitude:
            setFloat(sector.secondAltitude, at(2));
            break;
        case Keyword::Flags:
            setInt(sector.flags1, at(1));
            setInt(sector.flags2, at(2));
            setInt(sector.flags3, at(3));
            break;
        case Keyword::Layer:
            setInt(sector.layer, at(1));
            break;
        case Keyword::Vertices:
            setInt(declaredVertices_, at(1));
            level_.reserveVertices(sector, reservation(declaredVertices_));
            break;
        case Keyword::Walls:
            setInt(declaredWalls_, at(1));
            level_.reserveWalls(sector, reservation(declaredWalls_));
            break;
        case Keyword::Vertex: {
            // "X:" is the first label of the line.
            LabelValues<VertexLabelCount> values(kVertexLabels);
            values.read(tokens, 0);
            addVertex(values, sector);
            break;
        }
        case Keyword::Wall: {
            LabelValues<WallLabelCount> values(kWallLabels);
            values.read(tokens, 1);
            addWall(values, sector);
            break;
        }
        default:
            break;
        }
    }

    // A wall or vertex line read: a line that no version line came before.
    void take(const LabelValues<WallLabelCount>& values)
    {
        sawLine_ = true;
        if (current_ != nullptr)
            addWall(values, *current_);
    }
    void take(const LabelValues<VertexLabelCount>& values)
    {
        sawLine_ = true;
        if (current_ != nullptr)
            addVertex(values, *current_);
    }

    void addVertex(const LabelValues<VertexLabelCount>& values, Sector& sector)
    {
        float x = 0.0f;
        float z = 0.0f;
        values.setFloat(x, X, 0);
        values.setFloat(z, Z, 0);
        level_.addVertex(sector, x, z);
        if (values.has(Z))
            ++wholeVertices_;
    }

    void addWall(const LabelValues<WallLabelCount>& values, Sector& sector)
    {
        auto vertex = [&](WallLabel label) -> Vertex* {
            return values.has(label) ? sector.vertexAt(values.intValue(label, 0)) : nullptr;
        };
        Wall* wall = level_.addWall(sector, vertex(Left), vertex(Right));
        for (auto [label, ref] : {std::pair{Mid, &wall->mid}, {Top, &wall->top}, {Bot, &wall->bottom}, {Sign, &wall->sign}}) {
            if (values.has(label, 0))
                setTexture(*ref, values.intValue(label, 0));
            values.setFloat(ref->offsetX, label, 1);
            values.setFloat(ref->offsetY, label, 2);
            values.setInt(ref->extra, label, 3);
        }
        values.setInt(wall->adjoinIndex, Adjoin, 0);
        values.setInt(wall->mirrorIndex, Mirror, 0);
        values.setInt(wall->walkIndex, Walk, 0);
        values.setInt(wall->flags1, Flags, 0);
        values.setInt(wall->flags2, Flags, 1);
        values.setInt(wall->flags3, Flags, 2);
        // The file holds the light as an unsigned 16-bit number.
        if (values.has(Light)) {
            wall->setLight(static_cast<std::int16_t>(static_cast<std::uint16_t>(values.intValue(Light, 0) & 0xFFFF)));
            ++wholeWalls_;
        }
    }

    void textureField(TextureRef& ref, std::string_view index, std::string_view offsetX, std::string_view offsetY,
        std::string_view extra)
    {
        if (!index.empty())
            setTexture(ref, tokenInt(index));
        setFloat(ref.offsetX, offsetX);
        setFloat(ref.offsetY, offsetY);
        setInt(ref.extra, extra);
    }

    // The table only grows while the file is read, so an index inside it now
    // names the same entry at the end; one beyond it may be met by a texture
    // table after the sectors.
    void setTexture(TextureRef& ref, std::int32_t index)
    {
        const auto& entries = level_.textures.entries();
        if (index >= 0 && static_cast<std::size_t>(index) < entries.size()) {
            ref.texture = entries[static_cast<std::size_t>(index)].get();
            return;
        }
        ref.texture = nullptr;
        if (index >= 0)
            pendingTextures_.emplace_back(&ref, index);
    }

    // Room to reserve for a count the file declares. The count is only a
    // hint: a file may declare more than it holds, so the room is limited and
    // what a sector leaves unused is given back when it ends.
    static std::size_t reservation(std::int32_t declared)
    {
        constexpr std::int32_t kMaxReserved = 1024;
        return static_cast<std::size_t>(std::clamp(declared, 0, kMaxReserved));
    }

    // Notes whether the sector read last is whole: its VERTICES and WALLS
    // lines were read and as many vertex and wall lines followed, each up to
    // its last value (Z: of a vertex, LIGHT: of a wall), so that a line cut
    // short does not count.
    void endSector()
    {
        if (current_ != nullptr)
            level_.fitElements(*current_);
        if (current_ != nullptr && firstCutSector_ < 0) {
            const bool whole = declaredVertices_ >= 0 && declaredWalls_ >= 0 && wholeVertices_ >= declaredVertices_
                && wholeWalls_ >= declaredWalls_;
            if (!whole)
                firstCutSector_ = static_cast<std::int64_t>(level_.sectorCount()) - 1;
        }
        declaredVertices_ = -1;
        declaredWalls_ = -1;
        wholeVertices_ = 0;
        wholeWalls_ = 0;
    }

    // Resolves what may point forwards: textures and the links between sectors.
    void resolveLinks()
    {
        for (auto [ref, index] : pendingTextures_)
            ref->texture = level_.textureAt(index);
        const auto count = static_cast<std::int64_t>(level_.sectorCount());
        for (const auto& sector : level_.sectors()) {
            for (const auto& wall : sector->walls()) {
                wall->adjoinSector = nullptr;
                wall->mirrorWall = nullptr;
                wall->walkSector = nullptr;
                // Numbers outside the level, negative ones included, are no link.
                if (wall->adjoinIndex >= 0 && wall->adjoinIndex < count) {
                    wall->adjoinSector = level_.sectorAtIndex(wall->adjoinIndex);
                    wall->mirrorWall = wall->adjoinSector->wallAt(wall->mirrorIndex);
                }
                if (wall->walkIndex >= 0 && wall->walkIndex < count)
                    wall->walkSector = level_.sectorAtIndex(wall->walkIndex);
            }
        }
    }

    Level& level_;
    LevReadReport report_;
    bool sawLine_ = false;
    Sector* current_ = nullptr;
    std::int32_t declaredVertices_ = -1;
    std::int32_t declaredWalls_ = -1;
    std::int64_t wholeVertices_ = 0;
    std::int64_t wholeWalls_ = 0;
    std::int64_t firstCutSector_ = -1;
    std::vector<std::pair<TextureRef*, std::int32_t>> pendingTextures_;
};

} // namespace

LevReadReport readLevChecked(Level& level, GameFile& source)
{
    level.clearSectors();
    level.objects = nullptr;
    level.inf = nullptr;
    if (!source.begin())
        return {};
    LevReadReport report = LevReader(level).read(source.contents());
    source.close();
    report.opened = true;
    return report;
}

LevReadReport readLevFileChecked(Level& level, const std::string& path)
{
    GameFile file;
    file.openLoose(path);
    return readLevChecked(level, file);
}

bool readLev(Level& level, GameFile& source)
{
    return readLevChecked(level, source).opened;
}

bool readLevFile(Level& level, const std::string& path)
{
    return readLevFileChecked(level, path).opened;
}

} // namespace zotel
