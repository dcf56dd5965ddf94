/*
 * Binds the Edit commands into the command router. Undo and Redo act on the active level window's
 * history, and their enable tests and menu labels read that history each time they are asked. Copy
 * and Paste go through one clipboard level owned by this object, so every window shares it. The
 * destructor removes exactly the five commands registered here, so that no router lambda capturing
 * this outlives it.
 */
#include "shell/app/EditCommands.h"

#include "levellib/Level.h"
#include "shell/app/CommandIds.h"
#include "shell/app/CommandRouter.h"
#include "shell/app/LevelWindow.h"
#include "shell/app/MainFrame.h"

#include <string>

namespace zotel {

namespace {

using namespace command;

LevelWindow* asLevelWindow(LevelWindowHandle* handle)
{
    return dynamic_cast<LevelWindow*>(handle);
}

// "&Undo Delete Sector\tCtrl+Z": the menu item names the step it takes back.
std::string stepLabel(const char* verb, const std::string& step, const char* keys)
{
    std::string text = verb;
    // An empty step name leaves only the verb and the keys, "&Undo\tCtrl+Z", so the label stays
    // valid with no history.
    if (!step.empty())
        text += " " + step;
    return text + "\t" + keys;
}

} // namespace

EditCommands::EditCommands(CommandRouter& router, CMainFrame* frame) : router_(&router), frame_(frame)
{
    registerCommands();
}

EditCommands::~EditCommands()
{
    for (int command : {kUndo, kRedo, kSetUndoPoint, kCopy, kPaste})
        router_->remove(command);
}

void EditCommands::registerCommands()
{
    CommandRouter& router = *router_;
    // Looked up at each call rather than captured once, because the active window changes; no
    // window, or a handle that is not a LevelWindow, gives null and disables the command.
    auto historyOf = [&router]() -> UndoHistory* {
        LevelWindow* window = asLevelWindow(router.activeLevelWindow());
        return window != nullptr ? &window->history() : nullptr;
    };

    router.add(
        kUndo, [&router](int) {
            if (LevelWindow* window = asLevelWindow(router.activeLevelWindow()))
                window->undo();
        },
        [historyOf](int) {
            UndoHistory* history = historyOf();
            return history != nullptr && history->canUndo();
        });
    router.setLabel(kUndo, [historyOf](int) {
        UndoHistory* history = historyOf();
        return stepLabel("&Undo", history != nullptr ? history->undoName() : std::string(), "Ctrl+Z");
    });
    router.add(
        kRedo, [&router](int) {
            if (LevelWindow* window = asLevelWindow(router.activeLevelWindow()))
                window->redo();
        },
        [historyOf](int) {
            UndoHistory* history = historyOf();
            return history != nullptr && history->canRedo();
        });
    router.setLabel(kRedo, [historyOf](int) {
        UndoHistory* history = historyOf();
        return stepLabel("&Redo", history != nullptr ? history->redoName() : std::string(), "Ctrl+Y");
    });
    router.addLevel(kSetUndoPoint, [](LevelWindowHandle& handle, int) {
        if (LevelWindow* window = asLevelWindow(&handle))
            window->setUndoPoint();
    });

    router.addLevel(kCopy, [this](LevelWindowHandle& handle, int) {
        // Each Copy replaces the previous clipboard with a fresh level, so a Paste always takes
        // the latest copy.
        clipboard_ = std::make_unique<Level>();
        handle.level().copyInto(*clipboard_, false, false);
    });
    router.addLevel(kPaste, [this](LevelWindowHandle& handle, int) {
        LevelWindow* window = asLevelWindow(&handle);
        // Command states are refreshed only when pasteFrom reports a change, so the menus and tool
        // bar match the changed level.
        if (window != nullptr && clipboard_ != nullptr && window->pasteFrom(*clipboard_) && frame_ != nullptr)
            frame_->updateCommandStates();
    });
}

} // namespace zotel
