/*
 * Produces the short margin note for one line of INF text. marginText tests the line, outside
 * comments, for keywords in a fixed order, and the first match picks the note: mask and flag words
 * as names, the live item count, a context sector's altitudes or light, or flag bit names. Sector
 * notes take the sector name from the line's context and look it up in the level passed in, so
 * they appear only when a level is given.
 */
#include "infeditor/InfMargin.h"

#include "gamedata/TextNumbers.h"
#include "infeditor/InfText.h"
#include "levellib/FlagNames.h"
#include "levellib/Level.h"

#include <array>

namespace zotel {

namespace {

// A pair of bits that reads as one word when both are set.
struct MaskPair {
    std::uint32_t first;
    std::uint32_t second;
    std::string_view both;
    std::string_view firstOnly;
    std::string_view secondOnly;
};

// Each pair lists its two bits, then the words for both bits, only the first, and only the second.
constexpr MaskPair kCross{0x1, 0x2, "Cross", "Cross from front", "Cross from back"};
constexpr MaskPair kNudge{0x10, 0x20, "Nudge", "Nudge inside", "Nudge outside"};
constexpr std::array kEventBits = {
    InfMaskName{0x4, "Enter"}, InfMaskName{0x8, "Leave"},
};
constexpr std::array kEventLaterBits = {
    InfMaskName{0x40, "Explosion"}, InfMaskName{0x100, "Weapon"}, InfMaskName{0x200, "Land"},
};

void appendName(std::string& list, std::string_view name)
{
    if (!list.empty())
        list += ',';
    list += name;
}

// For example, mask 0x3 gives "Cross", while 0x1 alone gives "Cross from front".
void appendPair(std::string& list, std::uint32_t mask, const MaskPair& pair)
{
    const bool first = (mask & pair.first) != 0;
    const bool second = (mask & pair.second) != 0;
    if (first && second) {
        appendName(list, pair.both);
        return;
    }
    if (first)
        appendName(list, pair.firstOnly);
    if (second)
        appendName(list, pair.secondOnly);
}

// The first word after position `at` of the line, skipping blanks.
std::string_view wordAfter(std::string_view line, std::size_t at)
{
    while (at < line.size() && isBlank(line[at]))
        ++at;
    std::size_t end = at;
    while (end < line.size() && !isBlank(line[end]))
        ++end;
    // With no word after the position, the result is empty.
    return line.substr(at, end - at);
}

// A mask value: "*" sets every bit.
std::int32_t maskValue(std::string_view word)
{
    // Cast to an unsigned mask, -1 has every bit set.
    return word == "*" ? -1 : parseInt(word);
}

bool has(const InfText& text, std::size_t index, std::string_view needle)
{
    return text.findOutsideComment(index, needle) != std::string::npos;
}

const Sector* contextSector(const InfText& text, std::size_t index, const Level* level)
{
    const InfLineContext& context = text.context(index);
    // No note is possible without a level or without a sector name in the line's context.
    if (level == nullptr || context.sectorName.empty())
        return nullptr;
    return level->sectorByName(context.sectorName);
}

// "set_bits 1 9" or "clear_bits 3 2" on a message line: the names of the
// bits of the flag word. A line with "(" addresses a wall.
std::string flagBitsText(const InfText& text, std::size_t index)
{
    const std::string& line = text.line(index);
    std::size_t at = text.findOutsideComment(index, " set_bits ");
    // The offsets 10 and 12 are the lengths of " set_bits " and " clear_bits ", blanks included.
    std::size_t keyword = 10;
    if (at == std::string::npos) {
        at = text.findOutsideComment(index, " clear_bits ");
        keyword = 12;
    }
    if (at == std::string::npos)
        return {};
    const std::string_view word = wordAfter(line, at + keyword);
    // The value is the word that follows the flag word; its start comes from the flag word's
    // offset within the line plus its length.
    const std::string_view value = wordAfter(line, static_cast<std::size_t>(word.data() - line.data()) + word.size());
    const auto bits = static_cast<std::uint32_t>(parseInt(value));
    const std::int32_t flagWord = parseInt(word);
    std::span<const FlagName> table;
    // A line with "(" uses the wall tables for flag words 1 and 3; otherwise only flag word 1
    // selects the sector table.
    if (line.find('(') != std::string::npos) {
        if (flagWord == 1)
            table = wallFlag1Names();
        else if (flagWord == 3)
            table = wallFlag3Names();
    } else if (flagWord == 1) {
        table = sectorFlag1Names();
    }
    return flagNameList(table, bits, ",");
}

} // namespace

std::string eventMaskText(std::uint32_t mask)
{
    // Names are listed in a fixed order: Cross pair, Enter, Leave, Nudge pair, then the later
    // bits. For example, 0x15 gives "Cross from front,Enter,Nudge inside".
    if (mask == 0)
        return "INF only";
    std::string list;
    appendPair(list, mask, kCross);
    for (const InfMaskName& name : kEventBits) {
        if ((mask & name.bits) != 0)
            appendName(list, name.text);
    }
    appendPair(list, mask, kNudge);
    for (const InfMaskName& name : kEventLaterBits) {
        if ((mask & name.bits) != 0)
            appendName(list, name.text);
    }
    return list;
}

std::string entityMaskText(std::int32_t mask)
{
    const auto bits = static_cast<std::uint32_t>(mask);
    // A negative mask, such as "*" read as -1, adds "Player"; so -1 gives "Enemy,Weapon,Player".
    if ((bits & 0x1) == 0 && (bits & 0x8) == 0 && mask >= 0)
        return "None";
    std::string list;
    if ((bits & 0x1) != 0)
        appendName(list, "Enemy");
    if ((bits & 0x8) != 0)
        appendName(list, "Weapon");
    if (mask < 0)
        appendName(list, "Player");
    return list;
}

std::string elevatorFlagsText(std::int32_t flags)
{
    // For example, flags 3 give "Move on floor,2nd alt.".
    if ((flags & 0x3) == 0)
        return "None";
    std::string list;
    if ((flags & 0x1) != 0)
        appendName(list, "floor");
    if ((flags & 0x2) != 0)
        appendName(list, "2nd alt.");
    return "Move on " + list;
}

std::string marginText(const InfText& text, std::size_t index, const Level* level)
{
    if (index >= text.lineCount())
        return {};
    const std::string& line = text.line(index);
    // The constants added to at (11, 12, 6) are the lengths of the searched keywords, so the value
    // read is the word after each keyword.
    if (std::size_t at = text.findOutsideComment(index, "event_mask:"); at != std::string::npos)
        return eventMaskText(static_cast<std::uint32_t>(maskValue(wordAfter(line, at + 11))));
    if (std::size_t at = text.findOutsideComment(index, "entity_mask:"); at != std::string::npos)
        return entityMaskText(maskValue(wordAfter(line, at + 12)));
    if (std::size_t at = text.findOutsideComment(index, "flags:"); at != std::string::npos)
        return elevatorFlagsText(parseInt(wordAfter(line, at + 6)));
    // The note shows the text's current item line count, whatever number the line itself states.
    if (has(text, index, "items "))
        return "items " + formatInt(text.itemLineCount());
    if (has(text, index, "class:")) {
        if (const Sector* sector = contextSector(text, index, level)) {
            if (has(text, index, "elevator move_floor") || has(text, index, "elevator move_fc") ||
                has(text, index, "elevator move_ceiling")) {
                // Altitudes are converted by the level to its user units and shown with two
                // decimals.
                return "F: " + formatFixed(level->toUserAltitude(sector->floorAltitude), 2) +
                       " C: " + formatFixed(level->toUserAltitude(sector->ceilingAltitude), 2);
            }
            if (has(text, index, "elevator change_light"))
                return "Light: " + formatInt(sector->ambient());
        }
    }
    if (has(text, index, "_bits "))
        return flagBitsText(text, index);
    return {};
}

} // namespace zotel
