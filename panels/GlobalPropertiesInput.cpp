/*
 * Builds the Global Properties dialog's field texts from a document, checks edited texts and
 * writes them back. globalPropertiesOf fills the fields from the document, and
 * globalPropertiesProblem gives the message that should keep the dialog open.
 * storeGlobalProperties runs that same check again before it writes anything, so a caller may pass
 * raw input, and it reports whether any stored value changed. parallaxOf is the single parser
 * behind both the check and the store.
 */
#include "panels/GlobalPropertiesInput.h"

#include "gamedata/TextNumbers.h"
#include "levellib/Level.h"
#include "shell/document/LevelDocument.h"
#include "shell/document/LevelList.h"

#include <charconv>
#include <cmath>

namespace zotel {

namespace {

// Strips only spaces and tabs from both ends; other whitespace stays and counts as content.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

bool titleAcceptable(std::string_view title)
{
    // A title of only blanks is refused here; isValidLevelTitle still sees the untrimmed text.
    return !trimmed(title).empty() && isValidLevelTitle(title);
}

} // namespace

GlobalPropertiesInput globalPropertiesOf(const LevelDocument& document)
{
    const Level& level = document.level();
    // Parallax is shown with two decimals, so reopening the dialog shows the stored value rounded.
    return GlobalPropertiesInput{document.levelTitle(), level.music(), formatFixed(level.parallaxX, 2),
                                 formatFixed(level.parallaxY, 2)};
}

// Example: " +1.5 " trims to "+1.5", loses the plus and reads as 1.5; "1.5x", "inf" and "" give
// none.
std::optional<float> parallaxOf(std::string_view text)
{
    text = trimmed(text);
    // std::from_chars takes a leading minus but not a plus, so the plus is removed here.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    float value = 0.0f;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::general);
    // stop != end refuses trailing text, and the isfinite test refuses inf and nan, which
    // from_chars would otherwise accept.
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The title is checked first, so input with both a bad title and a bad number reports only the
// title message.
std::optional<std::string_view> globalPropertiesProblem(const GlobalPropertiesInput& input)
{
    if (!titleAcceptable(input.title))
        return kBadLevelTitle;
    if (!parallaxOf(input.parallaxX) || !parallaxOf(input.parallaxY))
        return kBadNumber;
    return std::nullopt;
}

// Returns false without touching the document when the input fails the check.
bool storeGlobalProperties(LevelDocument& document, const GlobalPropertiesInput& input)
{
    if (globalPropertiesProblem(input))
        return false;
    Level& level = document.level();
    // The old values are copied before any setter runs, so the comparison below sees whatever the
    // setters store, including any change they make to the text they are given.
    const std::string title = document.levelTitle();
    const std::string music = level.music();
    const float parallaxX = level.parallaxX;
    const float parallaxY = level.parallaxY;
    document.setLevelTitle(input.title);
    // The music is cut to Level::kMaxFileName characters before it reaches the level.
    level.setMusic(std::string_view(input.music).substr(0, Level::kMaxFileName));
    level.parallaxX = *parallaxOf(input.parallaxX);
    level.parallaxY = *parallaxOf(input.parallaxY);
    // True if any one of the four stored values differs from its copy taken before the writes.
    return document.levelTitle() != title || level.music() != music || level.parallaxX != parallaxX ||
           level.parallaxY != parallaxY;
}

// Example: "songs\\level1.mid" or "songs/level1.mid" gives "LEVEL1.MID"; a path with no separator
// is taken whole.
std::string musicNameOf(std::string_view path)
{
    // The last separator of either kind wins, so a path that mixes '/' and '\\' still drops every
    // folder.
    const std::size_t slash = path.find_last_of("/\\");
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    // Only ASCII a to z are upper-cased; other bytes are copied unchanged.
    for (char& c : name) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return name;
}

} // namespace zotel
