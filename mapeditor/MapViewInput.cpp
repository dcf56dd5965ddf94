// Mouse and key events of the map view.

#include "levellib/ObjectList.h"
#include "mapeditor/EditModes.h"
#include "mapeditor/GridSnap.h"
#include "mapeditor/MapView.h"
#include "mapeditor/MoveToPoint.h"
#include "mapeditor/Picking.h"
#include "mapeditor/Selection.h"
#include "preview/PreviewPick.h"

#include "render/RenderDevice.h"

#include <algorithm>
#include <cmath>

namespace zotel {

namespace {

ViewResponse handledWithRepaint()
{
    ViewResponse response;
    response.handled = true;
    response.repaint = true;
    return response;
}

} // namespace

// The left and right buttons have their own handlers; only the other buttons reach the shared code
// below.
ViewResponse MapView::mousePress(const MouseInput& input)
{
    if (input.button == MouseButton::Left)
        return leftPress(input);
    if (input.button == MouseButton::Right)
        return rightPress(input);

    // The press position is where the first pan delta in mouseMove is measured from.
    previousX_ = input.x;
    previousY_ = input.y;
    if (input.button == MouseButton::Middle)
        middleHeld_ = true;
    else
        rightHeld_ = true;
    // A press inside the inset makes the following moves steer the preview through insetDrag
    // instead of panning the map.
    if (insideInset(input.x, input.y))
        insetDragging_ = true;
    ViewResponse response;
    response.handled = true;
    response.takeFocus = true;
    // Capturing the mouse keeps the drag going while the pointer is outside the view, until the
    // release.
    response.captureMouse = true;
    return response;
}

ViewResponse MapView::leftPress(const MouseInput& input)
{
    // leftHeld_ is set before the Ctrl check, because mouseMove pans while Ctrl and the left
    // button are both down.
    leftHeld_ = true;
    previousX_ = input.x;
    previousY_ = input.y;
    ViewResponse response;
    response.handled = true;
    response.takeFocus = true;
    response.captureMouse = true;
    // Ctrl and the left button drag the map; nothing is picked.
    if (input.modifiers.ctrl)
        return response;

    // The edge bands are tested before the inside, and the right edge before the top one, so a
    // press where two regions meet resizes the width.
    if (onInsetRightEdge(input.x, input.y)) {
        resizingInsetWidth_ = true;
        return response;
    }
    if (onInsetTopEdge(input.x, input.y)) {
        resizingInsetHeight_ = true;
        return response;
    }
    if (insideInset(input.x, input.y)) {
        insetDragging_ = true;
        return response;
    }

    // In draw mode a left click only adds a corner: it picks nothing and starts no rubber band.
    if (drawing_) {
        response |= drawClick(input.x, input.y);
        return response;
    }
    // The rubber band's start is kept in pixels; mouseMove only activates the band once the mouse
    // moves with the button held.
    level_->rubberBandStartX = input.x;
    level_->rubberBandStartY = input.y;
    const MapPoint p = toWorld(input.x, input.y);
    pickAt(*level_, p.x, p.z);
    // Shift toggles the mark of whatever pickAt has just made current.
    if (input.modifiers.shift)
        toggleCurrent(*level_);
    response.repaint = true;
    response.refreshPanels = true;
    return response;
}

ViewResponse MapView::mouseRelease(const MouseInput& input)
{
    ViewResponse response;
    response.handled = true;
    response.releaseMouse = true;
    switch (input.button) {
    case MouseButton::Left:
        // A left release ends both resizes, but the inset drag only ends when no other button is
        // still dragging there.
        leftHeld_ = false;
        if (!rightHeld_ && !middleHeld_)
            insetDragging_ = false;
        resizingInsetWidth_ = false;
        resizingInsetHeight_ = false;
        if (level_->rubberBandActive) {
            level_->rubberBandActive = false;
            response.repaint = true;
        }
        break;
    case MouseButton::Middle:
        middleHeld_ = false;
        if (!leftHeld_ && !rightHeld_)
            insetDragging_ = false;
        break;
    case MouseButton::Right:
        response |= rightRelease(input);
        break;
    }
    // The inset's edit stays open while a fly key still moves the camera; it closes only once
    // nothing drags or flies.
    if (!insetDragging_ && flyKeys_ == 0)
        endInsetEdit();
    return response;
}

namespace {

// The snap guide: from the current vertex to the mouse and on to the
// target, with an arrowhead at the target.
void drawSnapGuide(RenderDevice& device, ScreenPoint vertex, ScreenPoint mouse, ScreenPoint target)
{
    constexpr std::uint32_t kLine = 0x7F1F1FFF;
    constexpr std::uint32_t kHead = 0xAF2F2FFF;
    constexpr float kHeadSize = 16.0f;
    DrawState state;
    state.blend = BlendMode::AlphaBlend;
    auto at = [](ScreenPoint p, std::uint32_t colour) { return DeviceVertex{p.x, p.y, 0.0f, colour}; };
    const DeviceVertex line[] = {at(vertex, kLine), at(mouse, kLine), at(target, kLine)};
    device.draw(Primitive::LineStrip, line, state);
    // The arrowhead points along the unit vector from the mouse to the target. With mouse (0, 0)
    // and target (30, 40): the length is 50, the direction (0.6, 0.8) and the base (20.4, 27.2),
    // so the head's corners are (7.6, 36.8) and (33.2, 17.6). At zero length the head collapses
    // onto the target.
    float dx = target.x - mouse.x;
    float dy = target.y - mouse.y;
    if (const float length = std::hypot(dx, dy); length > 0.0f) {
        dx /= length;
        dy /= length;
    }
    const float baseX = target.x - dx * kHeadSize;
    const float baseY = target.y - dy * kHeadSize;
    const DeviceVertex head[] = {
        at(target, kHead),
        DeviceVertex{baseX - dy * kHeadSize, baseY + dx * kHeadSize, 0.0f, kHead},
        DeviceVertex{baseX + dy * kHeadSize, baseY - dx * kHeadSize, 0.0f, kHead},
    };
    device.draw(Primitive::TriangleList, head, state);
}

} // namespace

ViewResponse MapView::rightPress(const MouseInput& input)
{
    previousX_ = input.x;
    previousY_ = input.y;
    // The mouse position is updated here too, because a right press may come without a preceding
    // move.
    mouseX_ = input.x;
    mouseY_ = input.y;
    rightHeld_ = true;
    ViewResponse response;
    response.handled = true;
    response.takeFocus = true;
    response.captureMouse = true;
    // A right drag inside the inset steers the preview and opens no Move edit.
    if (insideInset(input.x, input.y)) {
        insetDragging_ = true;
        return response;
    }
    if (!dragOpen_) {
        // The whole drag is one edit, kept or put back at its end.
        DragStart start;
        // The snapshot is taken by position: each sector's vertices in order, then the objects,
        // then the cameras. endDrag restores them by the same indices.
        for (const auto& sector : level_->sectors()) {
            auto& places = start.vertices.emplace_back();
            places.reserve(sector->vertexCount());
            for (const auto& vertex : sector->vertices())
                places.push_back({vertex->x, vertex->z});
        }
        if (level_->objects != nullptr) {
            for (const auto& object : level_->objects->objects())
                start.objects.push_back({object->x, object->y, object->z, object->yaw});
        }
        for (std::size_t i = 0; i < level_->cameraCount(); ++i)
            start.cameras.push_back(*level_->cameraAt(static_cast<std::int64_t>(i)));
        dragStart_ = std::move(start);
        // One host edit covers the whole drag; endDrag closes it.
        host_->beginEdit("Move");
        dragOpen_ = true;
        dragChanged_ = false;
    }
    // The press itself already acts at its pixel, before any move.
    rightAction(input.x, input.y, false);
    response.repaint = true;
    return response;
}

void MapView::rightAction(int x, int y, bool guideOnly)
{
    if (!dragOpen_)
        return;
    const MapPoint p = toWorld(x, y);
    // With Alt, only a current vertex in Vertex mode is moved; otherwise nothing happens, and the
    // code does not fall back to moveToPoint.
    if (altHeld_) {
        Vertex* vertex = level_->editMode == EditMode::Vertex ? currentVertex(*level_) : nullptr;
        if (vertex == nullptr)
            return;
        const MapPoint target = snapTarget(*level_, *vertex, p.x, p.z);
        dragPoint_ = target;
        const ScreenPoint mouse{static_cast<float>(x), static_cast<float>(y)};
        const ScreenPoint to = transform().toWindow(target.x, target.z);
        // The overlay keeps the level pointer and the two screen points of this moment, but looks
        // up the current vertex on each paint, so the guide starts wherever the vertex is now.
        Level* level = level_;
        overlay = [level, mouse, to](RenderDevice& device) {
            if (const Vertex* current = currentVertex(*level))
                drawSnapGuide(device, ViewTransform::of(*level).toWindow(current->x, current->z), mouse, to);
        };
        // mouseMove passes guideOnly as true while Alt is held, so the vertex only moves on the
        // press and the release.
        if (!guideOnly) {
            placeVertexLinked(*vertex, target.x, target.z);
            dragChanged_ = true;
            host_->refreshPanels(kVertexPanel);
        }
        return;
    }
    bool changed = false;
    unsigned panels = 0;
    // Ctrl faces the object or camera toward the point, and Shift places the camera there;
    // otherwise moveToPoint chooses the panels to refresh. Only that last branch updates
    // dragPoint_, which becomes the grid-snapped point.
    if (ctrlHeld_ && (level_->editMode == EditMode::Object || level_->editMode == EditMode::Camera)) {
        changed = faceToPoint(*level_, p.x, p.z);
        panels = level_->editMode == EditMode::Object ? kObjectPanel : kCameraPanel;
    } else if (shiftHeld_ && level_->editMode == EditMode::Camera) {
        changed = placeCameraAt(*level_, p.x, p.z);
        panels = kCameraPanel;
    } else {
        changed = moveToPoint(*level_, p.x, p.z, panels);
        dragPoint_ = MapPoint{snapToGrid(*level_, p.x), snapToGrid(*level_, p.z)};
    }
    if (changed) {
        // dragChanged_ is never reset during the drag, so one change anywhere in it makes endEdit
        // report the drag as a change.
        dragChanged_ = true;
        host_->refreshPanels(panels);
    }
}

ViewResponse MapView::rightRelease(const MouseInput& input)
{
    ViewResponse response;
    rightHeld_ = false;
    if (!leftHeld_ && !middleHeld_)
        insetDragging_ = false;
    // An Alt+right drag places the vertex where the button comes up.
    if (dragOpen_ && altHeld_ && overlay)
        rightAction(input.x, input.y, false);
    // Dropping the overlay removes the snap guide once the button is up.
    if (overlay) {
        overlay = nullptr;
        response.repaint = true;
    }
    if (dragOpen_) {
        // A normal release keeps the drag's moves; only endDrag(false) puts them back.
        endDrag(true);
        response.repaint = true;
    }
    return response;
}

void MapView::endDrag(bool keep)
{
    if (!dragOpen_)
        return;
    dragOpen_ = false;
    dragPoint_.reset();
    if (!keep && dragChanged_) {
        // Back where the press found everything, as far as it is still there.
        const DragStart& start = dragStart_;
        const auto& sectors = level_->sectors();
        // The restore is bounded by both the snapshot and the current counts, so elements beyond
        // the snapshot's length are left alone. Each sector's mesh is invalidated because its
        // vertices may have moved.
        for (std::size_t s = 0; s < sectors.size() && s < start.vertices.size(); ++s) {
            const auto& vertices = sectors[s]->vertices();
            for (std::size_t v = 0; v < vertices.size() && v < start.vertices[s].size(); ++v) {
                vertices[v]->x = start.vertices[s][v].x;
                vertices[v]->z = start.vertices[s][v].z;
            }
            sectors[s]->invalidateMesh();
        }
        if (level_->objects != nullptr) {
            const auto& objects = level_->objects->objects();
            for (std::size_t i = 0; i < objects.size() && i < start.objects.size(); ++i) {
                objects[i]->x = start.objects[i][0];
                objects[i]->y = start.objects[i][1];
                objects[i]->z = start.objects[i][2];
                objects[i]->yaw = start.objects[i][3];
            }
        }
        for (std::size_t i = 0; i < level_->cameraCount() && i < start.cameras.size(); ++i)
            *level_->cameraAt(static_cast<std::int64_t>(i)) = start.cameras[i];
        host_->refreshPanels(kAllPanels);
        // After a full restore the level is as it was, so the edit is closed as unchanged.
        dragChanged_ = false;
    }
    // Frees the snapshot until the next drag.
    dragStart_ = DragStart{};
    host_->endEdit(dragChanged_);
}

ViewResponse MapView::syncButtons(bool left, bool middle, bool right)
{
    ViewResponse response;
    // The left and middle releases go through mouseRelease at the last known mouse position. The
    // right release does not go through rightRelease, so a lost Alt drag places no vertex and
    // keeps what has been done so far.
    const MouseInput here{mouseX_, mouseY_, MouseButton::Left, {}};
    if (leftHeld_ && !left)
        response |= mouseRelease(here);
    if (middleHeld_ && !middle)
        response |= mouseRelease(MouseInput{mouseX_, mouseY_, MouseButton::Middle, {}});
    if (rightHeld_ && !right) {
        rightHeld_ = false;
        if (!leftHeld_ && !middleHeld_)
            insetDragging_ = false;
        if (overlay) {
            overlay = nullptr;
            response.repaint = true;
        }
        if (dragOpen_) {
            endDrag(true);
            response.repaint = true;
        }
    }
    if (!insetDragging_ && flyKeys_ == 0)
        endInsetEdit();
    return response;
}

ViewResponse MapView::focusLost()
{
    // The fly keys are cleared first, so the endInsetEdit call inside syncButtons can close the
    // inset's edit.
    flyKeys_ = 0;
    ViewResponse response = syncButtons(false, false, false);
    shiftHeld_ = false;
    ctrlHeld_ = false;
    altHeld_ = false;
    return response;
}

ViewResponse MapView::mouseDoubleClick(const MouseInput& input)
{
    ViewResponse response;
    // A double click with another button is left unhandled.
    if (input.button != MouseButton::Left)
        return response;
    response.handled = true;
    // A double click inside the inset picks in the preview.
    if (insideInset(input.x, input.y)) {
        const PixelRect inset = insetRect();
        // The preview is picked in coordinates relative to the inset. A negative wall leaves the
        // sector's current wall as it was, and the hit surface becomes the stitching mode.
        if (const auto hit = pickInPreview(*level_, input.x - inset.x, input.y - inset.y, inset.width, inset.height)) {
            level_->currentSector = hit->sector;
            if (hit->wall >= 0)
                level_->sectorAtIndex(hit->sector)->currentWall = hit->wall;
            level_->stitchingMode = static_cast<std::int32_t>(hit->surface);
        }
        // The panels are refreshed even when nothing was hit.
        host_->refreshPanels(kSectorPanel | kWallPanel);
        response.refreshPanels = true;
        response.repaint = true;
        return response;
    }
    // In draw mode a double click counts as a click; its second click on the same corner adds
    // nothing.
    if (drawing_)
        return drawClick(input.x, input.y);
    const MapPoint p = toWorld(input.x, input.y);
    toggleWholeSectorAt(*level_, p.x, p.z);
    response.repaint = true;
    return response;
}

ViewResponse MapView::mouseMove(const MouseInput& input)
{
    ViewResponse response;
    response.handled = true;
    // The map pans by the pixels moved since the last event, but not while the inset is being
    // dragged.
    if (!insetDragging_ && (middleHeld_ || (leftHeld_ && input.modifiers.ctrl))) {
        dragPan(previousX_, previousY_, input.x, input.y);
        response.repaint = true;
    }

    if (resizingInsetWidth_) {
        // The inset keeps at least one pixel each way and fits the view, so
        // nothing divides by its size or saves a non-finite value.
        const int width = std::clamp(input.x - kInsetMargin, 1, std::max(1, width_));
        insetWidth_ = width;
        insetHeight_ = std::clamp(width * 3 / 4, 1, std::max(1, height_));
        response.repaint = true;
    } else if (resizingInsetHeight_) {
        // Measured up from the bottom: in a view 600 high, y = 290 gives 310, so a height of 300
        // and a width of 400.
        const int fromBottom = height_ - input.y;
        const int height = std::clamp(fromBottom - kInsetMargin, 1, std::max(1, height_));
        insetHeight_ = height;
        insetWidth_ = std::clamp(height * 4 / 3, 1, std::max(1, width_));
        response.repaint = true;
    } else if (rightHeld_ && !insetDragging_) {
        if (dragOpen_) {
            rightAction(input.x, input.y, altHeld_);
            response.repaint = true;
        }
    } else if (leftHeld_ && !input.modifiers.ctrl && !insetDragging_ && !drawing_) {
        level_->rubberBandActive = true;
        level_->rubberBandEndX = input.x;
        level_->rubberBandEndY = input.y;
        response.repaint = true;
    }
    if (insetDragging_)
        response |= insetDrag(input.x - previousX_, input.y - previousY_);

    // previousX_ and previousY_ are updated only after every use above, so the next delta is
    // measured from this event.
    previousX_ = input.x;
    previousY_ = input.y;
    mouseX_ = input.x;
    mouseY_ = input.y;
    if (drawing_) {
        // The line to the mouse follows it.
        showDrawStatus();
        response.repaint = true;
    }
    return response;
}

ViewResponse MapView::wheel(int delta)
{
    // Every wheel event is handled and repainted, even with delta 0, which does not change the
    // zoom.
    zoomByWheel(delta);
    return handledWithRepaint();
}

} // namespace zotel
