#pragma once
// CMainFrame: the editor's top-level window. An MDI frame whose children are
// the level windows, with the menus (128 while no level window is open, 129
// while one is), the tool bar, the status bar with its panes, the dock places
// of the five property panels (left) and the five selector panels (right),
// the two tip windows and the notices.
//
// Every menu item, tool-bar button and accelerator goes through the
// CommandRouter; the frame registers the commands it handles itself and
// refreshes the enabled and checked states of all of them when a pop-up
// opens, when the active level window changes and on a 250 ms idle timer.

#include "shell/app/CommandTables.h"
#include "shell/app/LevelWindowHandle.h"
#include "shell/app/NoticeBoard.h"
#include "shell/app/FrameStatusMessage.h"

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

class QAction;
class QActionGroup;
class QDockWidget;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class QToolBar;

namespace zotel {

class CommandRouter;
class ImageResource;
class NoticePresenter;
class RecentFileList;
class ResourceList;
class TextTipWindow;
class TexturePreviewTip;

class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    // Milliseconds of a steady clock; tests pass their own.
    using Clock = std::function<std::int64_t()>;

    static constexpr int kIdleUpdateMs = 250;
    static constexpr int kMinimumSelectorWidth = 290;

    // `screenWidth` sizes the selector panels. `recentFiles` fills the File
    // pop-up; it must outlive the frame.
    CMainFrame(CommandRouter& router, const RecentFileList& recentFiles, int screenWidth, Clock clock = {},
               QWidget* parent = nullptr);
    ~CMainFrame() override;

    CommandRouter& router() { return router_; }
    QMdiArea* mdiArea() const { return mdiArea_; }

    // The level window the frame's commands work on: the MDI area's current
    // child when it is a level window, else none.
    LevelWindowHandle* activeLevelWindow() const;

    // 128 or 129: the menu the menu bar shows.
    int currentMenu() const { return currentMenu_; }
    // The pop-up menus of menu 128 or 129, in menu-bar order.
    const std::vector<QMenu*>& popups(int menu) const;
    // The actions that carry `command`: menu items of both menus, tool-bar
    // buttons and accelerators.
    std::vector<QAction*> actionsFor(int command) const;
    QToolBar* toolBar() const { return toolBar_; }

    // Keeps the first 127 characters; the status-message pane shows them
    // until the first update more than 4000 ms later.
    void setStatusMessage(std::string_view text);
    QLabel* statusPane(int paneId) const;

    // Shows a notice: a tray balloon where the desktop has a tray, else a
    // self-dismissing pop-up over the frame. Use NoticeBoard to raise one.
    void showNotice(const Notice& notice);
    NoticePresenter& noticePresenter() { return *notices_; }

    bool propertiesEditorOn() const { return propertiesEditorOn_; }
    QDockWidget* propertyDock(EditMode mode) const;
    // 0 textures, 1 frames, 2 animations, 3 models, 4 sounds.
    QDockWidget* selectorDock(int index) const;
    int selectorPanelWidth() const { return selectorWidth_; }

    TextTipWindow* textTip() const { return textTip_; }
    TexturePreviewTip* texturePreviewTip() const { return textureTip_; }
    // The game's texture catalogue, looked up by the texture-preview tip
    // after the active level window's project textures.
    void setGameTextures(const ResourceList* textures) { gameTextures_ = textures; }

    // Names of the loaded plug-ins; the Plugins pop-up lists them.
    void setPluginNames(std::function<std::vector<QString>()> names) { pluginNames_ = std::move(names); }

public slots:
    // The idle update: enabled and checked states, the menu that fits, the
    // status panes, the panel visibility and the window title.
    void updateCommandStates();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createMdiArea();
    void createMenus();
    QMenu* createPopup(const MenuPopupEntry& entry, int menu);
    void createToolBar();
    void createAccelerators();
    void createStatusBar();
    void createDocks();
    void createTips();
    void registerFrameCommands();
    QAction* commandAction(int command, const QString& text, QObject* owner);
    void showMenu(int menu);
    void preparePopup(QMenu* popup);
    void prepareFilePopup(QMenu* popup);
    void preparePluginsPopup(QMenu* popup);
    void prepareWindowPopup(QMenu* popup);
    void updateActions(const QList<QAction*>& actions);
    void updateStatusPanes();
    // A pane is as wide as its table says, or as its longest usual text
    // needs in the desktop's font; wider while its text needs more (a long
    // status message, a point far out on the map).
    static int paneWidthFor(const QLabel& pane, const QString& text);
    void fitPane(int paneId, QLabel& pane);
    void updatePanelVisibility();
    void updateTitle();
    void arrangeIcons();
    const ImageResource* findTexture(std::string_view name) const;

    CommandRouter& router_;
    const RecentFileList& recentFiles_;
    Clock clock_;
    FrameStatusMessage statusMessage_;
    int selectorWidth_ = kMinimumSelectorWidth;
    bool propertiesEditorOn_ = true;
    int currentMenu_ = 0;

    QMdiArea* mdiArea_ = nullptr;
    std::map<int, std::vector<QMenu*>> popups_;
    std::map<int, std::vector<QAction*>> actions_; // menu items and tool-bar buttons by command
    std::vector<QAction*> accelerators_;
    std::vector<int> frameCommands_; // registered by the frame, removed with it
    QActionGroup* layerGroup_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    std::map<int, QLabel*> panes_;
    std::map<int, int> paneWidths_; // the narrowest each pane gets
    QLabel* promptPane_ = nullptr;
    std::array<QDockWidget*, 5> propertyDocks_{};
    std::array<QDockWidget*, 5> selectorDocks_{};
    TextTipWindow* textTip_ = nullptr;
    TexturePreviewTip* textureTip_ = nullptr;
    NoticePresenter* notices_ = nullptr;
    QTimer* idleTimer_ = nullptr;
    const ResourceList* gameTextures_ = nullptr;
    std::function<std::vector<QString>()> pluginNames_;
};

} // namespace zotel
