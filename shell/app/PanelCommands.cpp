/*
 * Connects the property panels to the main frame and its MDI area. The constructor puts each panel
 * into its dock, and every change of the active sub-window points the panels at that level window.
 * Signals from a level window (refresh, focus, view responses) are connected once per window and
 * acted on only while that window is the active one. The router's Global Properties command is
 * registered here and removed in the destructor, so the router does not keep a callback into a
 * destroyed object.
 */
#include "shell/app/PanelCommands.h"

#include "shell/app/CommandIds.h"
#include "shell/app/CommandRouter.h"
#include "shell/app/LevelWindow.h"
#include "shell/app/MainFrame.h"
#include "shell/document/LevelDocument.h"
#include "panels/qt/DialogRunner.h"
#include "panels/qt/GlobalPropertiesDialog.h"
#include "panels/qt/PropertyPanels.h"

#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

namespace zotel {

PanelCommands::PanelCommands(CommandRouter& router, CMainFrame& frame)
    : QObject(&frame), router_(&router), frame_(&frame), panels_(new PropertyPanels(this))
{
    // The panels share the sector panel's width, so the map keeps its size
    // when the edit mode shows another panel.
    constexpr EditMode kModes[] = {EditMode::Sector, EditMode::Wall, EditMode::Vertex, EditMode::Object,
                                   EditMode::Camera};
    // The width starts at the sector panel's preferred width and grows to the largest minimum
    // width. For example, a sizeHint of 300 and another panel's minimum of 320 give 320 to all
    // five panels.
    int width = panels_->panel(EditMode::Sector)->sizeHint().width();
    for (EditMode mode : kModes)
        width = std::max(width, panels_->panel(mode)->minimumSizeHint().width());
    for (EditMode mode : kModes) {
        panels_->panel(mode)->setFixedWidth(width);
        if (QDockWidget* dock = frame.propertyDock(mode))
            dock->setWidget(panels_->panel(mode));
    }
    panels_->setTexturePreviewTip(frame.texturePreviewTip());
    // Whenever the panels call this, focus goes back to the active window's map surface; with no
    // active window nothing happens.
    panels_->returnFocus = [this] {
        if (LevelWindow* window = activeWindow())
            window->mapSurface()->setFocus(Qt::OtherFocusReason);
    };
    connect(frame.mdiArea(), &QMdiArea::subWindowActivated, this, &PanelCommands::windowActivated);
    router.addLevel(command::kGlobalProperties, [this](LevelWindowHandle& handle, int) {
        // Only a LevelWindow handle has a document for the dialog; any other handle is ignored.
        if (auto* window = dynamic_cast<LevelWindow*>(&handle))
            openGlobalProperties(*window);
    });
    // Runs once here so the panels already show a window that was active before this object was
    // made.
    windowActivated();
}

PanelCommands::~PanelCommands()
{
    router_->remove(command::kGlobalProperties);
}

LevelWindow* PanelCommands::activeWindow() const
{
    // frame_ is a QPointer, so this also covers a frame that has been destroyed.
    if (frame_ == nullptr)
        return nullptr;
    return qobject_cast<LevelWindow*>(frame_->mdiArea()->currentSubWindow());
}

void PanelCommands::windowActivated()
{
    LevelWindow* window = activeWindow();
    if (window == nullptr) {
        panels_->setTarget({});
        return;
    }
    // UniqueConnection stops repeated activations of the same window from connecting these slots
    // again, which would act twice on each signal.
    connect(window, &LevelWindow::panelsRefreshRequested, this, &PanelCommands::refreshRequested,
            Qt::UniqueConnection);
    connect(window, &LevelWindow::panelFocusRequested, this, &PanelCommands::focusRequested, Qt::UniqueConnection);
    connect(window, &LevelWindow::viewResponded, this, &PanelCommands::viewResponded, Qt::UniqueConnection);
    // Another level window: every panel shows its elements.
    panels_->setTarget(PanelTarget{window, &window->level(), window});
}

void PanelCommands::refreshRequested(unsigned panels)
{
    // A commit in a window that is no longer active refreshes what is shown.
    if (activeWindow() == nullptr)
        return;
    panels_->refresh(panels);
}

void PanelCommands::focusRequested(EditMode mode)
{
    // sender() is the emitting window; a request from a window that is no longer active is
    // dropped.
    if (sender() != activeWindow())
        return;
    // The panel shows only while the frame says so; make it current first.
    if (frame_ != nullptr)
        frame_->updateCommandStates();
    panels_->refresh(kAllPanels);
    panels_->focusPanel(mode);
}

void PanelCommands::viewResponded(const ViewResponse& response)
{
    if (response.refreshPanels && sender() == activeWindow())
        panels_->refresh(kAllPanels);
}

void PanelCommands::openGlobalProperties(LevelWindow& window)
{
    GlobalPropertiesDialog dialog(window.document(), window, frame_);
    runDialog(dialog);
    // Refreshes after the modal dialog returns, since the dialog may have changed level data the
    // panels show.
    panels_->refresh(kAllPanels);
}

} // namespace zotel
