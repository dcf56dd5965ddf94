#pragma once
// What the Global Properties dialog's OK checks and stores: the level's
// title in JEDI.LVL, its music and its parallax.

#include <optional>
#include <string>
#include <string_view>

namespace zotel {

class Level;
class LevelDocument;

struct GlobalPropertiesInput {
    std::string title;
    std::string music;
    std::string parallaxX;
    std::string parallaxY;
};

inline constexpr std::string_view kBadLevelTitle =
    "The level name must not be empty, nor hold a comma, a tab, '#', '//' or '/*'.";
inline constexpr std::string_view kBadNumber = "Please enter a number.";

// The fields as the dialog opens: the document's title, the level's music
// and parallax ("%.2f").
GlobalPropertiesInput globalPropertiesOf(const LevelDocument& document);

// Why OK must keep the dialog open (a title JEDI.LVL cannot hold, a
// parallax that is not a finite number); none when the input can be stored.
std::optional<std::string_view> globalPropertiesProblem(const GlobalPropertiesInput& input);

// Stores checked input: the title, the music (its first 12 characters,
// upper-cased) and the parallax. True when anything changed.
bool storeGlobalProperties(LevelDocument& document, const GlobalPropertiesInput& input);

// The Music field's text for a chosen file: its name without the folder
// (split at '/' and '\'), upper-cased.
std::string musicNameOf(std::string_view path);

// A parallax text read as a number: the whole text (blanks around it
// aside) must be one finite decimal number.
std::optional<float> parallaxOf(std::string_view text);

} // namespace zotel
