/*
 * Keeps the map view's state in the Level it edits (zoom, view offset, grid size and divisor,
 * layer display mode, current layer and camera) and works out the preview inset's placement from
 * the view size. Zoom and offsets are clamped on every write. fitLevel needs a known size: called
 * earlier, it only sets fitPending_, and the next resize with a positive size runs it. paint
 * stores the view centre in the level and then hands MapRenderer a MapFrame built from this view.
 */
#include "mapeditor/MapView.h"

#include "mapeditor/MapRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace zotel {

namespace {

constexpr float kZoomInFactor = 1.5f;
constexpr float kZoomOutFactor = 0.6666667f;
// One notch of 120 with a factor of 1.2 matches the large-delta rule below, since 120 × 0.01 is
// also 1.2.
constexpr int kWheelNotch = 120;
constexpr double kNotchFactor = 1.2;

// Halves size and divisor together while both are even, so that one of
// them is 1 for the powers of two the density operations make.
void reduceGrid(Level& level)
{
    // Example: size 4 and divisor 2 become 2 and 1, and the loop stops because the divisor is now
    // odd.
    while (level.gridSize >= 2 && level.gridDivisor >= 2 && level.gridSize % 2 == 0 && level.gridDivisor % 2 == 0) {
        level.gridSize /= 2;
        level.gridDivisor /= 2;
    }
}

void repairGrid(Level& level)
{
    // Keeps both values at 1 or more, so the doubling and the halving loop never work on zero or
    // negative values.
    if (level.gridSize < 1)
        level.gridSize = 1;
    if (level.gridDivisor < 1)
        level.gridDivisor = 1;
}

} // namespace

std::span<const LayerDisplayItem> layerDisplayItems()
{
    static constexpr std::array<LayerDisplayItem, 3> kItems{{
        {1, "&All Layers"},
        {2, "Current Layer with S&hadows"},
        {3, "&Current Layer Only"},
    }};
    return kItems;
}

MapView::MapView(Level& level, bool insetShown, int insetWidth) : level_(&level), insetShown_(insetShown)
{
    // Also derives the inset height from the width.
    setInsetWidth(insetWidth);
}

void MapView::resize(int width, int height)
{
    width_ = width;
    height_ = height;
    // Completes a fitLevel that was asked for while the view had no size yet.
    if (fitPending_ && width > 0 && height > 0)
        fitLevel();
}

void MapView::setZoom(float zoom)
{
    level_->zoom = clampZoom(zoom);
}

void MapView::zoomIn()
{
    // The stored zoom is clamped before it is multiplied, so an out-of-range value is not
    // compounded.
    setZoom(clampZoom(level_->zoom) * kZoomInFactor);
}

void MapView::zoomOut()
{
    setZoom(clampZoom(level_->zoom) * kZoomOutFactor);
}

void MapView::zoomByWheel(int delta)
{
    if (delta == 0)
        return;
    const float zoom = clampZoom(level_->zoom);
    const int magnitude = delta > 0 ? delta : -delta;
    float factor = 0.0f;
    // Both branches give 1.2 at one notch, and a smaller delta gives a factor just above 1: 60
    // gives 1.2^0.5, about 1.095. Dividing by the factor zooms out.
    if (magnitude >= kWheelNotch) {
        factor = static_cast<float>(magnitude) * 0.01f;
    } else {
        // delta / 100 would turn a small delta's zoom the wrong way round.
        factor = static_cast<float>(std::pow(kNotchFactor, static_cast<double>(magnitude) / kWheelNotch));
    }
    setZoom(delta > 0 ? zoom * factor : zoom / factor);
}

void MapView::pan(float dx, float dz)
{
    const float zoom = clampZoom(level_->zoom);
    // Pixel deltas become level units through the zoom: 100 pixels at zoom 2 move the offset by
    // 50.
    level_->viewOffsetX = clampViewCoordinate(clampViewCoordinate(level_->viewOffsetX) + dx / zoom);
    level_->viewOffsetZ = clampViewCoordinate(clampViewCoordinate(level_->viewOffsetZ) + dz / zoom);
}

void MapView::dragPan(int fromX, int fromY, int x, int y)
{
    // Dragging 10 pixels right lowers the X offset by 10/zoom. Dragging 10 pixels down raises the
    // Z offset by 10/zoom.
    pan(static_cast<float>(fromX - x), static_cast<float>(y - fromY));
}

bool MapView::goToCamera(int index)
{
    // A negative index is not passed to cameraAt, and the view stays unchanged when false is
    // returned.
    const EditorCamera* camera = index >= 0 ? level_->cameraAt(index) : nullptr;
    if (camera == nullptr)
        return false;
    level_->currentCamera = index;
    level_->viewOffsetX = clampViewCoordinate(camera->x);
    level_->viewOffsetZ = clampViewCoordinate(camera->z);
    setZoom(camera->mapZoom);
    return true;
}

void MapView::centreOn(float x, float z)
{
    level_->viewOffsetX = clampViewCoordinate(x);
    level_->viewOffsetZ = clampViewCoordinate(z);
}

void MapView::fitLevel()
{
    if (width_ <= 0 || height_ <= 0) {
        fitPending_ = true;
        return;
    }
    fitPending_ = false;
    // The zoom is the smaller of room/extent over the two axes, so the whole box fits. An axis
    // with zero extent is skipped, and if both are skipped the zoom is kept and the level is only
    // centred.
    const Bounds box = level_->levelBounds();
    // In double: the extent of far-apart floats may pass a float's range.
    const double extentX = static_cast<double>(box.maxX) - box.minX;
    const double extentZ = static_cast<double>(box.maxZ) - box.minZ;
    // A view too small for the margins uses all of itself.
    auto room = [](int pixels) {
        return pixels > 4 * kFitMargin ? pixels - 2 * kFitMargin : pixels;
    };
    double zoom = std::numeric_limits<double>::infinity();
    if (extentX > 0.0)
        zoom = std::min(zoom, room(width_) / extentX);
    if (extentZ > 0.0)
        zoom = std::min(zoom, room(height_) / extentZ);
    if (std::isfinite(zoom))
        setZoom(static_cast<float>(std::clamp(zoom, static_cast<double>(kMinZoom), static_cast<double>(kMaxZoom))));
    level_->viewOffsetX = clampViewCoordinate(static_cast<float>((static_cast<double>(box.minX) + box.maxX) * 0.5));
    level_->viewOffsetZ = clampViewCoordinate(static_cast<float>((static_cast<double>(box.minZ) + box.maxZ) * 0.5));
}

void MapView::toggleGrid()
{
    level_->gridVisible = !level_->gridVisible;
}

void MapView::increaseGridDensity()
{
    repairGrid(*level_);
    // Example: with size 2 and divisor 1, the divisor doubles to 2 and reduceGrid then brings the
    // grid back to 1 and 1.
    if (level_->gridDivisor <= kMaxGridComponent / 2)
        level_->gridDivisor *= 2;
    reduceGrid(*level_);
}

void MapView::decreaseGridDensity()
{
    repairGrid(*level_);
    if (level_->gridSize <= kMaxGridComponent / 2)
        level_->gridSize *= 2;
    reduceGrid(*level_);
}

void MapView::setLayerDisplayMode(int mode)
{
    // Any mode outside 1 to 3 is ignored.
    if (mode >= 1 && mode <= 3)
        level_->layerDisplayMode = mode;
}

void MapView::cycleLayerDisplayMode()
{
    const int mode = level_->layerDisplayMode;
    // Goes 1, 2, 3 and back to 1. A stored mode outside that range restarts at 1.
    level_->layerDisplayMode = mode >= 1 && mode < 3 ? mode + 1 : 1;
}

void MapView::nextLayer()
{
    // The layer only steps when not all layers are shown, and it stops at the int32 limit instead
    // of overflowing.
    if (level_->layerDisplayMode != 1 && level_->currentLayer < std::numeric_limits<std::int32_t>::max())
        ++level_->currentLayer;
}

void MapView::previousLayer()
{
    if (level_->layerDisplayMode != 1 && level_->currentLayer > std::numeric_limits<std::int32_t>::min())
        --level_->currentLayer;
}

void MapView::setInsetWidth(int width)
{
    insetWidth_ = width;
    // Keeps a 4:3 shape: a width of 200 gives a height of 150.
    insetHeight_ = width * 3 / 4;
}

bool MapView::insetActive() const
{
    return insetShown_ && level_->cameraAt(level_->currentCamera) != nullptr;
}

PixelRect MapView::insetRect() const
{
    if (previewEnlarged())
        return PixelRect{0, 0, width_, height_};
    // The inset sits at the bottom left, kInsetMargin in from the left and bottom edges.
    return PixelRect{kInsetMargin, height_ - insetHeight_ - kInsetMargin, insetWidth_, insetHeight_};
}

bool MapView::insideInset(int x, int y) const
{
    return insetActive() && insetRect().contains(x, y);
}

bool MapView::onInsetRightEdge(int x, int y) const
{
    if (!insetActive() || previewEnlarged())
        return false;
    const PixelRect rect = insetRect();
    // The grab band for the right edge is 5 pixels wide, from 8 to 12 pixels past the inset width.
    return x >= insetWidth_ + 8 && x <= insetWidth_ + 12 && y >= rect.y && y < rect.y + rect.height;
}

bool MapView::onInsetTopEdge(int x, int y) const
{
    if (!insetActive() || previewEnlarged())
        return false;
    const int top = height_ - insetHeight_;
    return y >= top - 12 && y <= top - 8 && x >= kInsetMargin && x < insetWidth_ + kInsetMargin;
}

MapCursor MapView::cursorAt(int x, int y) const
{
    if (onInsetRightEdge(x, y))
        return MapCursor::ResizeHorizontal;
    if (onInsetTopEdge(x, y))
        return MapCursor::ResizeVertical;
    return MapCursor::Arrow;
}

MapFrame MapView::frame() const
{
    MapFrame frame;
    frame.width = width_;
    frame.height = height_;
    frame.highlight = highlight;
    frame.insetShown = insetActive();
    frame.inset = insetRect();
    frame.preview = preview;
    frame.overlay = overlay;
    // The outline and its tip are only passed on in draw mode.
    if (drawing_) {
        frame.outline = drawCorners_;
        frame.outlineTip = drawTip();
    }
    return frame;
}

void MapView::paint(MapRenderer& renderer, RenderDevice& device)
{
    // Integer halves: a width of 801 gives a centre of 400.
    level_->viewCentreX = width_ / 2;
    level_->viewCentreY = height_ / 2;
    renderer.paintMap(*level_, device, frame());
}

} // namespace zotel
