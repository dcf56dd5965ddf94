#include "infeditor/InfText.h"

#include "gamedata/TextLine.h"
#include "gamedata/TextNumbers.h"

#include <algorithm>

namespace zotel {

std::vector<std::string_view> blankWords(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !isBlank(line[i]))
            ++i;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

InfText::InfText() : lines_(1)
{
    analyse(0, lines_.size());
}

InfText InfText::fromBytes(std::string_view bytes)
{
    InfText text;
    text.lines_.clear();
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        text.lines_.emplace_back(bytes.substr(start, i - start));
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size() || text.lines_.empty())
        text.lines_.emplace_back(bytes.substr(start));
    text.analyse(0, text.lines_.size());
    return text;
}

std::string InfText::toBytes() const
{
    std::size_t size = 0;
    for (const std::string& line : lines_)
        size += line.size() + 2;
    std::string bytes;
    bytes.reserve(size);
    for (const std::string& line : lines_) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

void InfText::replaceLines(std::size_t first, std::size_t count, std::vector<std::string> replacement)
{
    first = std::min(first, lines_.size());
    count = std::min(count, lines_.size() - first);
    if (replacement.empty() && count == lines_.size())
        replacement.emplace_back();
    const std::size_t added = replacement.size();
    for (std::size_t i = first; i < first + count; ++i)
        itemLines_ -= itemLine_[i];
    // Lines replaced one for one stay where they are; only a change in the
    // number of lines moves the lines after them.
    const std::size_t kept = std::min(count, added);
    for (std::size_t i = 0; i < kept; ++i) {
        lines_[first + i] = std::move(replacement[i]);
        itemLine_[first + i] = 0;
    }
    const auto from = static_cast<std::ptrdiff_t>(first + kept);
    if (count > added) {
        const auto to = static_cast<std::ptrdiff_t>(first + count);
        lines_.erase(lines_.begin() + from, lines_.begin() + to);
        attributes_.erase(attributes_.begin() + from, attributes_.begin() + to);
        contexts_.erase(contexts_.begin() + from, contexts_.begin() + to);
        entries_.erase(entries_.begin() + from, entries_.begin() + to);
        itemLine_.erase(itemLine_.begin() + from, itemLine_.begin() + to);
    } else if (added > count) {
        const std::size_t more = added - count;
        lines_.insert(lines_.begin() + from, std::make_move_iterator(replacement.begin() + static_cast<std::ptrdiff_t>(kept)),
                      std::make_move_iterator(replacement.end()));
        attributes_.insert(attributes_.begin() + from, more, {});
        contexts_.insert(contexts_.begin() + from, more, InfLineContext{});
        entries_.insert(entries_.begin() + from, more, Carry{});
        itemLine_.insert(itemLine_.begin() + from, more, 0);
    }
    analyse(first, first + added);
}

std::size_t InfText::findOutsideComment(std::size_t index, std::string_view needle, std::size_t from) const
{
    const std::string& text = lines_[index];
    const std::vector<InfAttribute>& attributes = attributes_[index];
    for (std::size_t at = text.find(needle, from); at != std::string::npos; at = text.find(needle, at + 1)) {
        if (attributes[at] != InfAttribute::Comment)
            return at;
    }
    return std::string::npos;
}

// Three passes over each line:
//   1. Comments. One flag runs through the whole text: "/*" turns it on at
//      its '/', and it goes off at the character after "*/", so both pairs
//      are comment characters. The two characters before a character are
//      counted across line ends.
//   2. Keys. A colon outside a comment and the characters before it, back to
//      the nearest blank or comment character, are a key ("class:").
//   3. Items. An "item:" line starts a new context that the lines below it
//      keep until the next one.
// An edit changes a few lines; what follows them is analysed again only as
// far as the state they pass on differs from what it was.
void InfText::analyse(std::size_t first, std::size_t settled)
{
    const std::size_t count = lines_.size();
    attributes_.resize(count);
    contexts_.resize(count);
    entries_.resize(count);
    itemLine_.resize(count, 0);
    Carry carry = first == 0 ? Carry{} : entries_[first - 1];
    if (first > 0)
        analyseLine(first - 1, carry);
    for (std::size_t index = first; index < count; ++index) {
        if (index >= settled && entries_[index] == carry)
            return;
        entries_[index] = carry;
        analyseLine(index, carry);
    }
}

void InfText::analyseLine(std::size_t index, Carry& carry)
{
    const std::string& text = lines_[index];
    std::vector<InfAttribute>& attributes = attributes_[index];
    attributes.assign(text.size(), InfAttribute::Plain);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (carry.before2 == '*' && carry.before1 == '/')
            carry.inComment = false;
        if (text[i] == '/' && i + 1 < text.size() && text[i + 1] == '*')
            carry.inComment = true;
        if (carry.inComment)
            attributes[i] = InfAttribute::Comment;
        carry.before2 = carry.before1;
        carry.before1 = text[i];
    }
    for (std::size_t colon = text.find(':'); colon != std::string::npos; colon = text.find(':', colon + 1)) {
        if (attributes[colon] == InfAttribute::Comment)
            continue;
        std::size_t i = colon + 1;
        while (i > 0 && !isBlank(text[i - 1]) && attributes[i - 1] != InfAttribute::Comment)
            attributes[--i] = InfAttribute::Key;
    }

    std::size_t start = 0;
    while (start < text.size() && isBlank(text[start]))
        ++start;
    if (startsWithIgnoringCase(std::string_view(text).substr(start), "item:")) {
        const std::vector<std::string_view> words = blankWords(text);
        if (equalsIgnoringCase(words[0], "item:")) {
            InfLineContext& context = carry.context;
            context = InfLineContext{};
            if (words.size() > 1 && startsWithIgnoringCase(words[1], "sector"))
                context.kind = InfLineContext::Kind::Sector;
            else if (words.size() > 1 && equalsIgnoringCase(words[1], "line"))
                context.kind = InfLineContext::Kind::Line;
            if (context.kind != InfLineContext::Kind::None && words.size() > 3 && equalsIgnoringCase(words[2], "name:"))
                context.sectorName = std::string(words[3]);
            if (context.kind == InfLineContext::Kind::Line && words.size() > 5 && equalsIgnoringCase(words[4], "num:"))
                context.wallNumber = parseInt(words[5]);
        }
    }
    contexts_[index] = carry.context;
    const char itemLine = findOutsideComment(index, "item:") != std::string::npos ? 1 : 0;
    itemLines_ += itemLine - itemLine_[index];
    itemLine_[index] = itemLine;
}

} // namespace zotel
