#pragma once
// How Gob & Test starts the game. Dark Forces is a DOS program, so it runs
// inside a launcher (by default DOSBox) named by a command template kept in
// zotel.ini. This file only builds the command; the caller starts it as a
// program with an argument list, never through a shell.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zotel {

// The settings key of the launcher command template.
inline constexpr std::string_view kLauncherSection = "Paths";
inline constexpr std::string_view kLauncherKey = "GameLauncher";

// The sound card settings the game is given in its BLASTER variable.
inline constexpr std::string_view kBlasterValue = "A220 I5 D1 P330 T3";

// The default template: DOSBox with the editor's configuration (its Sound
// Blaster as BLASTER tells the game, full screen or a window), the game
// folder mounted as drive C, BLASTER set, the game started in C:\ and DOSBox
// closed when it ends.
inline constexpr std::string_view kDefaultLauncher =
    "dosbox -conf '{DosboxConfig}' -c 'mount c \"{GameFolder}\"' -c c: -c 'set BLASTER={Blaster}' "
    "-c '{GameCommand}' -c exit";

// The DOSBox configuration the editor writes for the launcher, in its data
// folder; the user's own DOSBox settings are left alone.
inline constexpr std::string_view kDosboxConfigName = "zotel-dosbox.conf";

// The Debian package that holds DOSBox, named when it is missing.
inline constexpr std::string_view kDosboxPackage = "dosbox";

// A launcher command template is split into arguments at blanks and tabs;
// text in single or double quotes belongs to one argument (the quotes are
// removed; there are no escapes). Then, inside each argument, these
// placeholders are replaced:
//   {GameFolder}   the game folder, without a trailing separator
//   {GameCommand}  the game's command line: DARK.EXE -shots -uLEVEL.GOB -lN
//   {Level}        the level's file name N
//   {Title}        the window title "Dark Forces - " + N
//   {Blaster}      the BLASTER value
//   {DosboxConfig} the DOSBox configuration file the editor writes before
//                  the start (only when the template names it)
// A replaced value never splits or ends an argument, and the values are
// checked so that none can close a double-quoted argument of a DOS command
// or add a command of its own: the level name must be a DOS file name of
// letters, digits, '_' and '-'; the game folder may not hold a double quote
// or a control character.
struct LaunchSettings {
    std::string gameFolder;
    // Empty means kDefaultLauncher.
    std::string launcher;
    // Where the DOSBox configuration is written (the editor's data folder).
    std::string configFolder;
    // DOSBox starts full screen, as the game expects; off keeps it in a window.
    bool fullScreen = true;
};

struct LaunchCommand {
    std::string program;
    std::vector<std::string> arguments; // after the program
    std::string workingFolder;          // the game folder
    // Variables to set on top of the editor's own environment (the launcher
    // needs the display and home of the user).
    std::vector<std::pair<std::string, std::string>> environment;
    std::string title;       // "Dark Forces - " + N
    std::string gameCommand; // what the game is started with inside the launcher
    // A file to write before the start (the DOSBox configuration); no path
    // when the template does not name it.
    std::string configPath;
    std::string configText;
};

struct LaunchPlan {
    bool ok = false;
    std::string error; // why there is no command, for the user
    LaunchCommand command;
};

// DOSBox settings that agree with a BLASTER value ("A220 I5 D1 P330 T3"):
// the Sound Blaster's type, port, IRQ and DMA channels and the MIDI
// interface, and full screen or a window. Lines end in LF, as DOSBox writes
// its own configuration on this platform.
std::string dosboxConfigText(std::string_view blaster, bool fullScreen);

// The game's own command line for level N.
std::string gameCommandLine(std::string_view levelName);

// Builds the launcher command for level `levelName`. Fails (with the reason)
// for an unset game folder, a level name or folder that could not be passed
// safely, an unknown placeholder, an unmatched quote or an empty template.
LaunchPlan buildLaunchCommand(const LaunchSettings& settings, std::string_view levelName);

} // namespace zotel
