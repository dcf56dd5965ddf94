#pragma once
// The Edit menu: Undo, Redo and Set Undo Point on the active level window's
// history, and Copy and Paste through the editor's own clipboard, a level
// that holds the sectors selected at the last Copy (with the adjoins among
// them) and is shared by every level window. Cut stays without a handler,
// so it is disabled.

#include <memory>

namespace zotel {

class CMainFrame;
class CommandRouter;
class Level;

class EditCommands {
public:
    // `frame` (may be none) hears the status messages.
    EditCommands(CommandRouter& router, CMainFrame* frame);
    ~EditCommands();
    EditCommands(const EditCommands&) = delete;
    EditCommands& operator=(const EditCommands&) = delete;

    // None before the first Copy.
    Level* clipboard() const { return clipboard_.get(); }

private:
    void registerCommands();

    CommandRouter* router_;
    CMainFrame* frame_;
    std::unique_ptr<Level> clipboard_;
};

} // namespace zotel
