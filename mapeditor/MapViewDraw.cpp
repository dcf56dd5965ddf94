// Draw mode of the map view: a new sector clicked corner by corner.

#include "mapeditor/EditModes.h"
#include "mapeditor/GeometryOps.h"
#include "mapeditor/GridSnap.h"
#include "mapeditor/MapView.h"

#include <cmath>
#include <cstdio>

namespace zotel {

namespace {

// The answer of a draw-mode step that changed the corners or the status: handled, and the view
// needs repainting.
ViewResponse drawn()
{
    return ViewResponse{.handled = true, .repaint = true};
}

// Exact equality is enough because both points went through drawTip, so a click near a corner
// lands on the same snapped coordinates as that corner.
bool samePoint(MapPoint a, MapPoint b)
{
    return a.x == b.x && a.z == b.z;
}

} // namespace

ViewResponse MapView::startDrawing()
{
    // Leftover corners are dropped so that each outline starts empty; the status then asks for the
    // first corner.
    drawCorners_.clear();
    drawing_ = true;
    showDrawStatus();
    return drawn();
}

ViewResponse MapView::stopDrawing()
{
    // Stopping while not drawing is handled but needs no repaint.
    if (!drawing_)
        return ViewResponse{.handled = true};
    drawing_ = false;
    drawCorners_.clear();
    // Clears the draw prompt from the status pane.
    host_->showStatusMessage("");
    return drawn();
}

MapPoint MapView::drawTip() const
{
    const MapPoint p = mouseWorld();
    // The snap radius is given in pixels and divided by the zoom to get world units: at zoom 2, a
    // vertex within 3 world units catches the corner.
    return snapCorner(*level_, p.x, p.z, kDrawSnapPixels / transform().zoom, drawCorners_);
}

std::optional<ViewResponse> MapView::drawKey(Key key)
{
    switch (key) {
    case Key::Escape:
        // Esc during a right-button drag puts the drag back first.
        if (dragOpen_)
            return std::nullopt;
        // With corners, Esc only drops them; a second Esc, now with none, leaves draw mode.
        if (drawCorners_.empty())
            return stopDrawing();
        drawCorners_.clear();
        showDrawStatus();
        return drawn();
    case Key::Backspace:
        // Backspace with no corners changes nothing, but the status and the view are still
        // refreshed.
        if (!drawCorners_.empty())
            drawCorners_.pop_back();
        showDrawStatus();
        return drawn();
    case Key::Enter:
        return closeOutline();
    default:
        break;
    }
    // Plain D is taken here and does nothing while drawing; with Ctrl it goes on to the key table.
    if (key == keyOf('D') && !ctrlHeld_)
        return ViewResponse{.handled = true};
    // A mode key leaves draw mode and then chooses its mode as always.
    if (editModeForKey(key, ctrlHeld_))
        stopDrawing();
    // Returning none lets the key table handle the key, so after stopDrawing a mode key still
    // selects its mode.
    return std::nullopt;
}

ViewResponse MapView::drawClick(int x, int y)
{
    // The click's position becomes the mouse position, so drawTip snaps the clicked pixel and not
    // the last one moved to.
    mouseX_ = x;
    mouseY_ = y;
    const MapPoint p = drawTip();
    if (!drawCorners_.empty()) {
        // The first corner again closes the outline; the last one again
        // (the second click of a double click) adds nothing.
        if (samePoint(p, drawCorners_.front()))
            return closeOutline();
        if (samePoint(p, drawCorners_.back()))
            return ViewResponse{.handled = true};
    }
    drawCorners_.push_back(p);
    showDrawStatus();
    return drawn();
}

ViewResponse MapView::closeOutline()
{
    const std::vector<MapPoint> corners = drawCorners_;
    host_->beginEdit("Draw Sector");
    const EditOutcome outcome = drawSector(*level_, corners);
    host_->endEdit(outcome.changed);
    host_->showStatusMessage(outcome.status);
    // A refused outline keeps its corners and draw mode, so the user can correct it; only the
    // status explains why.
    if (!outcome.changed)
        return ViewResponse{.handled = true};
    drawing_ = false;
    drawCorners_.clear();
    host_->refreshPanels(outcome.panels);
    return drawn();
}

void MapView::showDrawStatus()
{
    if (!drawing_)
        return;
    if (drawCorners_.empty()) {
        host_->showStatusMessage("Draw Sector: click the first corner.");
        return;
    }
    const MapPoint tip = drawTip();
    const MapPoint last = drawCorners_.back();
    const double length = std::hypot(static_cast<double>(tip.x) - last.x, static_cast<double>(tip.z) - last.z);
    char text[96];
    std::snprintf(text, sizeof text, "Draw Sector: %zu corner%s, line %.2f", drawCorners_.size(),
                  drawCorners_.size() == 1 ? "" : "s", length);
    host_->showStatusMessage(text);
}

} // namespace zotel
