#pragma once
// The menus, prompts, accelerators, tool bar and status panes of the main
// frame as data. The widgets are built from these tables, so a text or an id
// is changed in one place.

#include <span>
#include <string_view>

namespace zotel {

// Command 0 is a separator.
struct MenuItemEntry {
    int command = 0;
    std::string_view text;
    bool checked = false; // checked when the menu is created
};

struct MenuPopupEntry {
    std::string_view title;
    std::span<const MenuItemEntry> items;
};

// Menu 128 (no level window open) and menu 129 (a level window open).
std::span<const MenuPopupEntry> menuWithoutLevel();
std::span<const MenuPopupEntry> menuWithLevel();

struct PromptEntry {
    int id = 0;
    // Before the line feed: the status-bar prompt; after it: the tool tip.
    std::string_view text;
};

std::span<const PromptEntry> commandPrompts();
// The prompt text of `id`, empty when it has none.
std::string_view commandPrompt(int id);
// The status-bar part and the tool-tip part of a prompt.
std::string_view promptStatusPart(std::string_view prompt);
std::string_view promptTipPart(std::string_view prompt);

struct AcceleratorEntry {
    // A key sequence in Qt's portable notation ("Ctrl+Ins").
    std::string_view keys;
    int command = 0;
};

std::span<const AcceleratorEntry> accelerators();

// Tool bar buttons in order; command 0 is a separator.
struct ToolButtonEntry {
    int command = 0;
    bool checkable = false;
};

std::span<const ToolButtonEntry> toolBarButtons();

struct StatusPaneEntry {
    int id = 0;
    int width = 0; // pixels
};

// Panes 1 to 6 (pane 0, the prompt pane, takes the rest of the bar).
std::span<const StatusPaneEntry> statusPanes();

// "Brimwether Zotel 3.0" and the release suffix of the window title and the
// version line.
inline constexpr std::string_view kApplicationTitle = "Brimwether Zotel 3.0";
inline constexpr std::string_view kReleaseSuffix = " Alpha 3";
inline constexpr int kBuildNumber = 4700;

} // namespace zotel
