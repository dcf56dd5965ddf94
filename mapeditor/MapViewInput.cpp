// Mouse and key events of the map view.

#include "mapeditor/EditModes.h"
#include "mapeditor/MapView.h"
#include "mapeditor/Picking.h"
#include "mapeditor/Selection.h"

#include <algorithm>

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

ViewResponse MapView::mousePress(const MouseInput& input)
{
    if (input.button == MouseButton::Left)
        return leftPress(input);

    previousX_ = input.x;
    previousY_ = input.y;
    if (input.button == MouseButton::Middle)
        middleHeld_ = true;
    else
        rightHeld_ = true;
    if (insideInset(input.x, input.y))
        insetDragging_ = true;
    ViewResponse response;
    response.handled = true;
    response.takeFocus = true;
    response.captureMouse = true;
    return response;
}

ViewResponse MapView::leftPress(const MouseInput& input)
{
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

    level_->rubberBandStartX = input.x;
    level_->rubberBandStartY = input.y;
    const MapPoint p = toWorld(input.x, input.y);
    pickAt(*level_, p.x, p.z);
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
        rightHeld_ = false;
        if (!leftHeld_ && !middleHeld_)
            insetDragging_ = false;
        if (overlay) {
            overlay = nullptr;
            response.repaint = true;
        }
        break;
    }
    return response;
}

ViewResponse MapView::mouseDoubleClick(const MouseInput& input)
{
    ViewResponse response;
    if (input.button != MouseButton::Left)
        return response;
    response.handled = true;
    // A double click inside the inset belongs to the preview.
    if (insideInset(input.x, input.y))
        return response;
    const MapPoint p = toWorld(input.x, input.y);
    toggleWholeSectorAt(*level_, p.x, p.z);
    response.repaint = true;
    return response;
}

ViewResponse MapView::mouseMove(const MouseInput& input)
{
    ViewResponse response;
    response.handled = true;
    if (!insetDragging_ && (middleHeld_ || (leftHeld_ && input.modifiers.ctrl))) {
        dragPan(previousX_, previousY_, input.x, input.y);
        response.repaint = true;
    }

    if (resizingInsetWidth_) {
        const int width = std::max(0, input.x - kInsetMargin);
        insetWidth_ = width;
        insetHeight_ = width * 3 / 4;
        response.repaint = true;
    } else if (resizingInsetHeight_) {
        const int fromBottom = height_ - input.y;
        const int height = std::max(0, fromBottom - kInsetMargin);
        insetHeight_ = height;
        insetWidth_ = height * 4 / 3;
        response.repaint = true;
    } else if (leftHeld_ && !input.modifiers.ctrl && !insetDragging_) {
        level_->rubberBandActive = true;
        level_->rubberBandEndX = input.x;
        level_->rubberBandEndY = input.y;
        response.repaint = true;
    }

    previousX_ = input.x;
    previousY_ = input.y;
    mouseX_ = input.x;
    mouseY_ = input.y;
    return response;
}

ViewResponse MapView::wheel(int delta)
{
    zoomByWheel(delta);
    return handledWithRepaint();
}

} // namespace zotel
