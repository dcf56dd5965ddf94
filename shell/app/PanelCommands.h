#pragma once
// The property panels in the main frame: each of the five panels goes into
// its dock, shows the active level window and follows it — every pick, key,
// drag, undo and window switch refreshes them — and Enter in a map sends
// the focus to the mode's panel. Project › "Global Properties..." opens the
// level's Global Properties dialog.

#include "levellib/Level.h"
#include "mapeditor/MapInput.h"

#include <QObject>
#include <QPointer>

namespace zotel {

class CMainFrame;
class CommandRouter;
class LevelWindow;
class PropertyPanels;

class PanelCommands : public QObject {
    Q_OBJECT

public:
    PanelCommands(CommandRouter& router, CMainFrame& frame);
    ~PanelCommands() override;

    PropertyPanels& panels() { return *panels_; }
    // Opens the Global Properties dialog of the window.
    void openGlobalProperties(LevelWindow& window);

private slots:
    void windowActivated();
    void refreshRequested(unsigned panels);
    void focusRequested(zotel::EditMode mode);
    void viewResponded(const zotel::ViewResponse& response);

private:
    LevelWindow* activeWindow() const;

    CommandRouter* router_;
    QPointer<CMainFrame> frame_;
    PropertyPanels* panels_;
};

} // namespace zotel
