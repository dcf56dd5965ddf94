#pragma once
// The one place where menu, tool-bar and accelerator commands go. Each
// command id has a handler and, optionally, rules for its enabled and
// checked state; the menus, tool bar and accelerators only ask the router.
// A command without a handler is disabled and does nothing, which is how
// commands that are not built yet appear.
//
// Level commands work on the active level window, found through the lookup
// the main frame installs; without one they are disabled and do nothing.

#include "shell/app/LevelWindowHandle.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace zotel {

class CommandRouter {
public:
    using Run = std::function<void(int command)>;
    using Test = std::function<bool(int command)>;
    using LevelRun = std::function<void(LevelWindowHandle&, int command)>;
    using LevelTest = std::function<bool(LevelWindowHandle&, int command)>;

    // Handles `first` to `last` (inclusive). `enabled` empty means always
    // enabled; `checked` empty means the command carries no check mark.
    void add(int first, int last, Run run, Test enabled = {}, Test checked = {});
    void add(int command, Run run, Test enabled = {}, Test checked = {})
    {
        add(command, command, std::move(run), std::move(enabled), std::move(checked));
    }
    // Handles commands that need the active level window: enabled only while
    // there is one (and `enabled` agrees), run with it.
    void addLevel(int first, int last, LevelRun run, LevelTest checked = {}, LevelTest enabled = {});
    void addLevel(int command, LevelRun run, LevelTest checked = {}) { addLevel(command, command, run, checked); }
    void remove(int command);
    // A menu text that changes with the state ("&Undo Delete Sector\tCtrl+Z");
    // none keeps the menu's own text.
    using Label = std::function<std::optional<std::string>(int command)>;
    void setLabel(int command, Label label) { labels_[command] = std::move(label); }
    std::optional<std::string> label(int command) const;

    void setActiveLevelWindow(std::function<LevelWindowHandle*()> lookup) { activeLevel_ = std::move(lookup); }
    LevelWindowHandle* activeLevelWindow() const { return activeLevel_ ? activeLevel_() : nullptr; }

    bool isHandled(int command) const;
    bool isEnabled(int command) const;
    // True when the command has a rule for its check mark.
    bool hasCheckMark(int command) const;
    // None for a command without a check mark (or without a handler).
    std::optional<bool> isChecked(int command) const;
    // Runs the command when it is enabled; true when it ran.
    bool execute(int command);

private:
    struct Entry {
        int last = 0;
        Run run;
        Test enabled;
        Test checked;
    };
    const Entry* find(int command) const;

    std::map<int, Entry> entries_; // by first command of the range
    std::map<int, Label> labels_;
    std::function<LevelWindowHandle*()> activeLevel_;
};

} // namespace zotel
