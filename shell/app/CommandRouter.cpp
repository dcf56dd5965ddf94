/*
 * Keeps non-overlapping command ranges in a map keyed by their first id, each with a run function
 * and optional enabled and checked tests, plus per-command labels. find locates the range holding
 * an id, and isEnabled, isChecked and execute all go through it. addLevel wraps level handlers so
 * they look up the active level window on every call.
 */
#include "shell/app/CommandRouter.h"

namespace zotel {

void CommandRouter::add(int first, int last, Run run, Test enabled, Test checked)
{
    // Reversed ranges and empty handlers are ignored. Adding 15..30 over an existing 10..20 drops
    // the whole old range, so 10..14 become unhandled.
    if (last < first || !run)
        return;
    // A new range replaces every range it overlaps.
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->first <= last && it->second.last >= first)
            it = entries_.erase(it);
        else
            ++it;
    }
    entries_[first] = Entry{last, std::move(run), std::move(enabled), std::move(checked)};
}

void CommandRouter::addLevel(int first, int last, LevelRun run, LevelTest checked, LevelTest enabled)
{
    // The window is fetched when the command runs, not at registration, so handlers follow
    // whichever level is active; with none the command does nothing.
    Run runWithLevel = [this, run = std::move(run)](int command) {
        if (LevelWindowHandle* level = activeLevelWindow())
            run(*level, command);
    };
    Test enabledWithLevel = [this, enabled = std::move(enabled)](int command) {
        LevelWindowHandle* level = activeLevelWindow();
        return level != nullptr && (!enabled || enabled(*level, command));
    };
    Test checkedWithLevel;
    if (checked) {
        checkedWithLevel = [this, checked = std::move(checked)](int command) {
            LevelWindowHandle* level = activeLevelWindow();
            return level != nullptr && checked(*level, command);
        };
    }
    add(first, last, std::move(runWithLevel), std::move(enabledWithLevel), std::move(checkedWithLevel));
}

void CommandRouter::remove(int command)
{
    labels_.erase(command);
    // Erases the whole range containing the command, not just that id.
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->first <= command && command <= it->second.last) {
            entries_.erase(it);
            return;
        }
    }
}

const CommandRouter::Entry* CommandRouter::find(int command) const
{
    // upper_bound gives the first range starting after the command; as ranges never overlap, only
    // the one before it can hold it. With 10..20 and 30..40, 25 steps back to 10..20 and fails the
    // last check.
    auto it = entries_.upper_bound(command);
    if (it == entries_.begin())
        return nullptr;
    --it;
    return command <= it->second.last ? &it->second : nullptr;
}

bool CommandRouter::isHandled(int command) const
{
    return find(command) != nullptr;
}

std::optional<std::string> CommandRouter::label(int command) const
{
    auto it = labels_.find(command);
    if (it == labels_.end() || !it->second)
        return std::nullopt;
    return it->second(command);
}

bool CommandRouter::isEnabled(int command) const
{
    const Entry* entry = find(command);
    return entry != nullptr && (!entry->enabled || entry->enabled(command));
}

bool CommandRouter::hasCheckMark(int command) const
{
    const Entry* entry = find(command);
    return entry != nullptr && static_cast<bool>(entry->checked);
}

std::optional<bool> CommandRouter::isChecked(int command) const
{
    const Entry* entry = find(command);
    if (entry == nullptr || !entry->checked)
        return std::nullopt;
    return entry->checked(command);
}

bool CommandRouter::execute(int command)
{
    const Entry* entry = find(command);
    if (entry == nullptr || (entry->enabled && !entry->enabled(command)))
        return false;
    // The handler may replace its own entry; run a copy.
    Run run = entry->run;
    run(command);
    return true;
}

} // namespace zotel
