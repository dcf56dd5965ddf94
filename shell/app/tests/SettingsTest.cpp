/*
 * Checks readSettings and writeSettings against IniFile text. An empty file gives the defaults,
 * and each known key is converted. Values that would break the preview fall back with a note. A
 * write and read round trip keeps foreign lines, and completeFolder adds a trailing separator.
 * Defaults depend on the screen width passed in.
 */
#include "shell/app/Settings.h"

#include "shell/app/IniFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace zotel {
namespace {

// Gives a default initialWidth of 480, a quarter of the width, just as 1600 gives 400 in the
// start-up tests.
constexpr int kScreenWidth = 1920;

TEST(Settings, NoFileGivesEveryDefault)
{
    std::vector<std::string> notes;
    Settings settings = readSettings(IniFile(), kScreenWidth, &notes);
    EXPECT_EQ(settings.backgroundColor, 0xFF0000); // blue in 0x00BBGGRR
    EXPECT_FALSE(settings.allowDxt);
    EXPECT_EQ(settings.initialWidth, 480);
    EXPECT_TRUE(settings.startEnabled);
    EXPECT_TRUE(settings.showSelected);
    EXPECT_EQ(settings.textureSorting, 0);
    EXPECT_FALSE(settings.textureLimitSize);
    EXPECT_EQ(settings.gameFolder, "");
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(defaultInitialWidth(1023), 255) << "integer division";
}

// One key set in an otherwise empty file, and the field it must change.
struct KeyCase {
    std::string_view line;
    std::function<bool(const Settings&)> holds;
    std::string_view description;
};

// Lets gtest print the ini line for a failing parameter rather than the raw bytes of a struct
// holding a std::function.
void PrintTo(const KeyCase& c, std::ostream* out)
{
    *out << c.line;
}

class SettingsKey : public testing::TestWithParam<KeyCase> {};

TEST_P(SettingsKey, ConvertsItsValue)
{
    const KeyCase& c = GetParam();
    std::string text(c.line);
    // For "[Preview]AllowDXT=1" this gives section "[Preview]" and key "AllowDXT=1", read as the
    // file "[Preview]\nAllowDXT=1\n".
    std::string section = text.substr(0, text.find(']') + 1);
    std::string key = text.substr(section.size());
    IniFile file(section + "\n" + key + "\n");
    Settings settings = readSettings(file, kScreenWidth);
    EXPECT_TRUE(c.holds(settings)) << c.line << ": " << c.description;
}

// The lowercase "[paths]dfpath" and "gamelauncher" lines show that section and key names match
// regardless of case. The on/off keys are on only at exactly 1.
INSTANTIATE_TEST_SUITE_P(
    EveryKey, SettingsKey,
    testing::Values(
        KeyCase{"[Preview]BackgroundColor=255", [](const Settings& s) { return s.backgroundColor == 255; }, "red"},
        KeyCase{"[Preview]BackgroundColor=0", [](const Settings& s) { return s.backgroundColor == 0; }, "black"},
        KeyCase{"[Preview]AllowDXT=1", [](const Settings& s) { return s.allowDxt; }, "on"},
        KeyCase{"[Preview]AllowDXT=2", [](const Settings& s) { return !s.allowDxt; }, "2 counts as off"},
        KeyCase{"[Preview]AllowDXT=-1", [](const Settings& s) { return !s.allowDxt; }, "only 1 is on"},
        KeyCase{"[Preview]InitialWidth=320", [](const Settings& s) { return s.initialWidth == 320; }, "width"},
        KeyCase{"[Preview]StartEnabled=0", [](const Settings& s) { return !s.startEnabled; }, "off"},
        KeyCase{"[Preview]StartEnabled=2", [](const Settings& s) { return !s.startEnabled; }, "2 counts as off"},
        KeyCase{"[Preview]ShowSelected=0", [](const Settings& s) { return !s.showSelected; }, "off"},
        KeyCase{"[Preview]ShowSelected=1", [](const Settings& s) { return s.showSelected; }, "on"},
        KeyCase{"[Selectors]TextureSorting=1", [](const Settings& s) { return s.textureSorting == 1; }, "by name"},
        KeyCase{"[Selectors]TextureSorting=7", [](const Settings& s) { return s.textureSorting == 7; },
                "other values are kept: they leave the order as it is"},
        KeyCase{"[Selectors]TextureLimitSize=1", [](const Settings& s) { return s.textureLimitSize; }, "on"},
        KeyCase{"[Selectors]TextureLimitSize=2", [](const Settings& s) { return !s.textureLimitSize; }, "off"},
        KeyCase{"[paths]dfpath=/games/dark", [](const Settings& s) { return s.gameFolder == "/games/dark/"; },
                "a separator is added"},
        KeyCase{"[Paths]DFPath=/games/dark/", [](const Settings& s) { return s.gameFolder == "/games/dark/"; },
                "a separator is not doubled"},
        KeyCase{"[Paths]DFPath=C:\\DARK\\", [](const Settings& s) { return s.gameFolder == "C:\\DARK\\"; },
                "a backslash ends a folder too"},
        KeyCase{"[Paths]DFPath=", [](const Settings& s) { return s.gameFolder.empty(); }, "empty stays empty"},
        KeyCase{"[paths]gamelauncher='/opt/dos box/dosbox' -c '{GameCommand}' -exit",
                [](const Settings& s) { return s.gameLauncher == "'/opt/dos box/dosbox' -c '{GameCommand}' -exit"; },
                "the launcher template keeps its inner quotes"},
        KeyCase{"[Paths]GameFullScreen=0", [](const Settings& s) { return !s.gameFullScreen; }, "in a window"},
        KeyCase{"[Paths]GameFullScreen=1", [](const Settings& s) { return s.gameFullScreen; }, "full screen"}));

// Values that would break the preview are not used; the default is, and a
// note tells why.
TEST(Settings, BadValuesFallBackToTheirDefaults)
{
    // Each text holds one bad value. readSettings must give exactly the defaults and exactly one
    // note, so no other field is disturbed.
    const std::string_view bad[] = {
        "[Preview]\nInitialWidth=abc\n",        "[Preview]\nInitialWidth=0\n",
        "[Preview]\nInitialWidth=-320\n",       "[Preview]\nInitialWidth=99999\n",
        "[Preview]\nInitialWidth=99999999999\n", "[Preview]\nBackgroundColor=-1\n",
        "[Preview]\nBackgroundColor=0x1000000\n", "[Preview]\nBackgroundColor=blue\n",
        "[Preview]\nStartEnabled=yes\n",
    };
    for (std::string_view text : bad) {
        std::vector<std::string> notes;
        Settings settings = readSettings(IniFile(text), kScreenWidth, &notes);
        EXPECT_EQ(settings, defaultSettings(kScreenWidth)) << text;
        EXPECT_EQ(notes.size(), 1u) << text;
    }
    std::vector<std::string> notes;
    readSettings(IniFile("[Preview]\nInitialWidth=abc\n"), kScreenWidth, &notes);
    ASSERT_EQ(notes.size(), 1u);
    // The note gives the section, key, raw value and the default used in its place.
    EXPECT_EQ(notes[0], "[Preview] InitialWidth=abc is not a valid width; 480 is used.");
}

TEST(Settings, WrittenSettingsReadBackAndKeepOtherLines)
{
    Settings settings;
    settings.backgroundColor = 0x123456;
    settings.allowDxt = true;
    settings.initialWidth = 333;
    settings.startEnabled = false;
    settings.showSelected = false;
    settings.textureSorting = 1;
    settings.textureLimitSize = true;
    settings.gameFolder = "/home/user/dark forces/";
    settings.gameLauncher = "dosbox-x -c '{GameCommand}'";
    settings.gameFullScreen = false;

    // A comment line, an unknown Preview key and a foreign section must all survive writeSettings.
    IniFile file("; my settings\n[Preview]\nCustom=kept\n[Plugins]\nSeeksec=1\n");
    writeSettings(file, settings);
    IniFile reread(file.text());
    EXPECT_EQ(readSettings(reread, kScreenWidth), settings);
    EXPECT_EQ(reread.value("Preview", "Custom"), "kept");
    EXPECT_EQ(reread.value("Plugins", "Seeksec"), "1");
    // 0x123456 is written in decimal, 1193046.
    EXPECT_EQ(reread.value("Preview", "BackgroundColor"), "1193046");
    // The first 14 characters are the comment line and its newline, so the file still begins with
    // it.
    EXPECT_EQ(file.text().substr(0, 14), "; my settings\n");
}

TEST(Settings, CompleteFolder)
{
    // A separator is added only when the text does not already end in '/' or '\', and an empty
    // folder stays empty.
    EXPECT_EQ(completeFolder("/dark"), "/dark/");
    EXPECT_EQ(completeFolder("/dark/"), "/dark/");
    EXPECT_EQ(completeFolder("C:\\DARK\\"), "C:\\DARK\\");
    EXPECT_EQ(completeFolder(""), "");
}

} // namespace
} // namespace zotel
