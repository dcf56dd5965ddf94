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
    analyse();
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
    text.analyse();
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
    const auto at = lines_.begin() + static_cast<std::ptrdiff_t>(first);
    lines_.erase(at, at + static_cast<std::ptrdiff_t>(count));
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(first), std::make_move_iterator(replacement.begin()),
                  std::make_move_iterator(replacement.end()));
    if (lines_.empty())
        lines_.emplace_back();
    analyse();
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

// Three passes:
//   1. Comments. One flag runs through the whole text: "/*" turns it on at
//      its '/', and it goes off at the character after "*/", so both pairs
//      are comment characters. The two characters before a character are
//      counted across line ends.
//   2. Keys. A colon outside a comment and the characters before it, back to
//      the nearest blank or comment character, are a key ("class:").
//   3. Items. An "item:" line starts a new context that the lines below it
//      keep until the next one.
void InfText::analyse()
{
    attributes_.resize(lines_.size());
    contexts_.resize(lines_.size());
    itemLines_ = 0;
    bool inComment = false;
    char before2 = 0;
    char before1 = 0;
    InfLineContext context;
    for (std::size_t index = 0; index < lines_.size(); ++index) {
        const std::string& text = lines_[index];
        std::vector<InfAttribute>& attributes = attributes_[index];
        attributes.assign(text.size(), InfAttribute::Plain);
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (before2 == '*' && before1 == '/')
                inComment = false;
            if (text[i] == '/' && i + 1 < text.size() && text[i + 1] == '*')
                inComment = true;
            if (inComment)
                attributes[i] = InfAttribute::Comment;
            before2 = before1;
            before1 = text[i];
        }
        for (std::size_t colon = text.find(':'); colon != std::string::npos; colon = text.find(':', colon + 1)) {
            if (attributes[colon] == InfAttribute::Comment)
                continue;
            std::size_t i = colon + 1;
            while (i > 0 && !isBlank(text[i - 1]) && attributes[i - 1] != InfAttribute::Comment)
                attributes[--i] = InfAttribute::Key;
        }

        const std::vector<std::string_view> words = blankWords(text);
        if (!words.empty() && equalsIgnoringCase(words[0], "item:")) {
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
        contexts_[index] = context;
        if (findOutsideComment(index, "item:") != std::string::npos)
            ++itemLines_;
    }
}

} // namespace zotel
