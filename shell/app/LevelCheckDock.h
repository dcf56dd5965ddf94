#pragma once
// Project › "Check Level": a dockable list of what the level check finds in
// the active level window. Double-clicking a finding makes its element the
// current one of its edit mode and centres the map on it. The list is made
// on the command and again after each save of the level it shows.

#include "levellib/LevelCheck.h"

#include <QDockWidget>
#include <QPointer>

#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace zotel {

class CMainFrame;
class CommandRouter;
class LevelWindow;

class LevelCheckDock : public QDockWidget {
    Q_OBJECT

public:
    explicit LevelCheckDock(QWidget* parent = nullptr);

    // Checks the window's level, objects and INF script and lists what is
    // found; the list follows the window's saves from now on.
    void check(LevelWindow& window);
    // Selects the element of finding `row` in the window it came from and
    // centres the map there. False when the finding names nothing that is
    // still there.
    bool goTo(int row);

    QTreeWidget* list() const { return list_; }
    const std::vector<CheckFinding>& findings() const { return findings_; }

private:
    void refresh();

    QTreeWidget* list_;
    QPointer<LevelWindow> window_;
    QMetaObject::Connection saved_;
    std::vector<CheckFinding> findings_;
};

// Adds the dock to the frame (bottom, hidden) and the Check Level command to
// the router.
class CheckCommands {
public:
    CheckCommands(CommandRouter& router, CMainFrame& frame);
    ~CheckCommands();
    CheckCommands(const CheckCommands&) = delete;
    CheckCommands& operator=(const CheckCommands&) = delete;

    LevelCheckDock* dock() const { return dock_; }

private:
    CommandRouter* router_;
    QPointer<LevelCheckDock> dock_;
};

} // namespace zotel
