/*
 * Turns zotel.ini into a Settings value and back. readSettings starts from defaultSettings and
 * lets a Reader replace each numeric field whose key holds an acceptable number, noting each
 * rejected one; the two path keys are taken as plain text. writeSettings sets only the keys of the
 * requested pages and leaves the file's other keys untouched.
 */
#include "shell/app/Settings.h"

#include "gamedata/TextNumbers.h"
#include "shell/app/IniFile.h"

#include <optional>

namespace zotel {

namespace {

constexpr std::string_view kPreview = "Preview";
constexpr std::string_view kSelectors = "Selectors";
constexpr std::string_view kPaths = "Paths";

// Collects one line per rejected value.
class Reader {
public:
    Reader(const IniFile& file, std::vector<std::string>* notes) : file_(file), notes_(notes) {}

    // The key's integer when present and within [low, high]; `fallback`
    // otherwise (missing keys and empty values quietly, others with a note).
    std::int32_t integer(std::string_view section, std::string_view key, std::int32_t fallback, std::int64_t low,
                         std::int64_t high, std::string_view what)
    {
        std::optional<std::string> text = file_.value(section, key);
        // A missing key or an empty value such as "InitialWidth=" takes the default without a
        // note.
        if (!text || text->empty())
            return fallback;
        std::optional<std::int64_t> number = parseProfileInt(*text);
        // Both bounds are inclusive and are compared in 64 bits, before the value is narrowed to
        // int32.
        if (number && *number >= low && *number <= high)
            return static_cast<std::int32_t>(*number);
        // notes may be null, and rejections then fall back silently. With a 1920-pixel screen,
        // InitialWidth=0 adds a note that 480 is used.
        if (notes_ != nullptr) {
            notes_->push_back("[" + std::string(section) + "] " + std::string(key) + "=" + *text + " is not a valid " +
                              std::string(what) + "; " + formatInt(fallback) + " is used.");
        }
        return fallback;
    }

    bool flag(std::string_view section, std::string_view key, bool fallback)
    {
        // Switches take any number from the signed 32-bit minimum to the unsigned 32-bit maximum
        // without a note.
        constexpr std::int64_t kAny32Low = -2147483648LL;
        constexpr std::int64_t kAny32High = 4294967295LL;
        std::int32_t fallbackValue = fallback ? 1 : 0;
        // Only exactly 1 is on, so 2 or -1 read as off.
        return integer(section, key, fallbackValue, kAny32Low, kAny32High, "number") == 1;
    }

private:
    const IniFile& file_;
    std::vector<std::string>* notes_;
};

} // namespace

std::int32_t defaultInitialWidth(int screenWidth)
{
    // For example, 1920 gives 480. Anything below 4, including an unknown 0 or a negative width,
    // gives 160, so the default is never 0.
    return screenWidth >= 4 ? screenWidth / 4 : 160;
}

Settings defaultSettings(int screenWidth)
{
    Settings settings;
    settings.initialWidth = defaultInitialWidth(screenWidth);
    return settings;
}

Settings readSettings(const IniFile& file, int screenWidth, std::vector<std::string>* notes)
{
    Settings settings = defaultSettings(screenWidth);
    Reader reader(file, notes);
    settings.backgroundColor = reader.integer(kPreview, "BackgroundColor", settings.backgroundColor, 0, 0xFFFFFF,
                                              "colour");
    settings.allowDxt = reader.flag(kPreview, "AllowDXT", settings.allowDxt);
    settings.initialWidth = reader.integer(kPreview, "InitialWidth", settings.initialWidth, 1,
                                           Settings::kMaxInitialWidth, "width");
    settings.startEnabled = reader.flag(kPreview, "StartEnabled", settings.startEnabled);
    settings.showSelected = reader.flag(kPreview, "ShowSelected", settings.showSelected);
    // Any int32 is kept, so orders other than 0 and 1 survive and leave both Selectors buttons
    // unchecked.
    settings.textureSorting = reader.integer(kSelectors, "TextureSorting", settings.textureSorting, INT32_MIN,
                                             INT32_MAX, "number");
    settings.textureLimitSize = reader.flag(kSelectors, "TextureLimitSize", settings.textureLimitSize);
    // The text is not checked. completeFolder only appends '/' when a non-empty value lacks a
    // trailing separator.
    settings.gameFolder = completeFolder(file.stringValue(kPaths, "DFPath", ""));
    settings.gameLauncher = file.stringValue(kPaths, "GameLauncher", "");
    settings.gameFullScreen = reader.flag(kPaths, "GameFullScreen", settings.gameFullScreen);
    return settings;
}

void writeSettings(IniFile& file, const Settings& settings, SettingsPageSet pages)
{
    auto flag = [](bool on) { return on ? "1" : "0"; };
    if (pages.preview) {
        file.setValue(kPreview, "BackgroundColor", formatInt(settings.backgroundColor));
        file.setValue(kPreview, "AllowDXT", flag(settings.allowDxt));
        file.setValue(kPreview, "StartEnabled", flag(settings.startEnabled));
        file.setValue(kPreview, "ShowSelected", flag(settings.showSelected));
        file.setValue(kPreview, "InitialWidth", formatInt(settings.initialWidth));
    }
    if (pages.selectors) {
        file.setValue(kSelectors, "TextureLimitSize", flag(settings.textureLimitSize));
        file.setValue(kSelectors, "TextureSorting", formatInt(settings.textureSorting));
    }
    if (pages.folders) {
        file.setValue(kPaths, "DFPath", settings.gameFolder);
        // Most files never name a launcher; they are left without the key.
        if (!settings.gameLauncher.empty() || file.value(kPaths, "GameLauncher"))
            file.setValue(kPaths, "GameLauncher", settings.gameLauncher);
        // GameFullScreen defaults to on, so the key is added only when the switch is off. Once the
        // key is present it is always rewritten, so turning the switch back on stores "1".
        if (!settings.gameFullScreen || file.value(kPaths, "GameFullScreen"))
            file.setValue(kPaths, "GameFullScreen", flag(settings.gameFullScreen));
    }
}

std::string completeFolder(std::string_view folder)
{
    std::string result(folder);
    if (!result.empty() && result.back() != '/' && result.back() != '\\')
        result += '/';
    return result;
}

} // namespace zotel
