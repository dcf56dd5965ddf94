#pragma once
// The program settings kept in zotel.ini: the preview defaults, the texture
// selector options and the game's installation folder.
//
//   [Preview]   BackgroundColor  0x00BBGGRR colour, default 0xFF0000 (blue)
//               AllowDXT         1 allows texture compression, default 0
//               InitialWidth     preview inset width in pixels, default screen width / 4
//               StartEnabled     1 shows the preview inset in new level windows, default 1
//               ShowSelected     1 outlines the selection in the preview, default 1
//   [Selectors] TextureSorting   0 by size, 1 by name (other values keep the order), default 0
//               TextureLimitSize 1 limits the displayed texture size, default 0
//   [Paths]     DFPath           the Dark Forces folder, default empty
//               GameLauncher     the command template that starts the game for
//                                Gob & Test (see GameLauncher.h), default empty:
//                                DOSBox with the game folder as drive C
//               GameFullScreen   1 starts the default launcher (DOSBox) full
//                                screen, 0 in a window, default 1
//
// The switches count as on only when their value is exactly 1 (2 is off). A
// value that is not a number, or a colour or width out of range, is taken as
// missing: the key's default applies and a note says so.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zotel {

class IniFile;

struct Settings {
    static constexpr std::int32_t kDefaultBackgroundColor = 0xFF0000;
    // Widths beyond this are no preview size a screen can show.
    static constexpr std::int32_t kMaxInitialWidth = 16384;

    std::int32_t backgroundColor = kDefaultBackgroundColor;
    bool allowDxt = false;
    std::int32_t initialWidth = 0;
    bool startEnabled = true;
    bool showSelected = true;
    std::int32_t textureSorting = 0;
    bool textureLimitSize = false;
    // Ends with a path separator once read (completeFolder), unless empty.
    std::string gameFolder;
    // As written in zotel.ini; empty means the default launcher.
    std::string gameLauncher;
    bool gameFullScreen = true;

    friend bool operator==(const Settings&, const Settings&) = default;
};

// The default InitialWidth: a quarter of the screen width (160 when the
// screen width is unknown).
std::int32_t defaultInitialWidth(int screenWidth);

// All defaults for a screen `screenWidth` pixels wide.
Settings defaultSettings(int screenWidth);

// Reads every key from `file`. Each rejected value adds one line to `notes`
// ("[Preview] InitialWidth=abc is not a valid width; 480 is used.").
Settings readSettings(const IniFile& file, int screenWidth, std::vector<std::string>* notes = nullptr);

// The pages of the settings sheet, each with the keys it stores: Folders
// [Paths], Preview [Preview], Selectors [Selectors].
struct SettingsPageSet {
    bool folders = true;
    bool preview = true;
    bool selectors = true;
};

// Writes the keys of `pages` into `file` as the settings pages store them:
// numbers in decimal, switches as "1" or "0", DFPath as it is.
void writeSettings(IniFile& file, const Settings& settings, SettingsPageSet pages = {});

// `folder` with a path separator at its end: kept when it already ends with
// '/' or '\', else '/' is added. An empty folder stays empty.
std::string completeFolder(std::string_view folder);

} // namespace zotel
