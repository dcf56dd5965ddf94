// Dragging in the preview inset: the current camera turns, rises, walks or
// flies, or the texture of the surface the stitching mode names slides.

#include "mapeditor/MapView.h"
#include "preview/PreviewCamera.h"

#include <algorithm>
#include <cmath>

namespace zotel {

namespace {

// Factor that converts degrees to radians for the trigonometry below.
constexpr float kRadians = 3.14159265358979f / 180.0f;
// World units a second that the fly keys move the camera.
constexpr double kFlySpeed = 32.0;

// Checks all five position and angle fields. mapZoom is not checked.
bool finite(const EditorCamera& c)
{
    return std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.z) && std::isfinite(c.pitch) &&
           std::isfinite(c.yaw);
}

// Exact field-by-field equality over the same five fields, used to decide whether a drag or step
// changed the camera.
bool same(const EditorCamera& a, const EditorCamera& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.pitch == b.pitch && a.yaw == b.yaw;
}

} // namespace

// The first drag opens one undo step, named after the gesture, which stays open until
// endInsetEdit. The buttons and modifiers pick the gesture. Left alone turns the camera. Left with
// Alt slides a texture. Right raises or lowers the camera. Middle, or Shift with left, walks the
// camera along its yaw; with Ctrl held it then sits on the floor of the sector below it, and
// otherwise it climbs with the pitch.
ViewResponse MapView::insetDrag(int dx, int dy)
{
    ViewResponse response;
    EditorCamera* camera = level_->cameraAt(level_->currentCamera);
    if (camera == nullptr)
        return response;
    if (!insetEditOpen_) {
        host_->beginEdit(leftHeld_ && !shiftHeld_ && altHeld_ ? "Slide Texture" : "Move Camera");
        insetEditOpen_ = true;
        insetChanged_ = false;
    }
    const EditorCamera before = *camera;
    const auto fdx = static_cast<float>(dx);
    const auto fdy = static_cast<float>(dy);
    unsigned panels = kCameraPanel;
    if (leftHeld_ && !shiftHeld_ && !altHeld_) {
        const PixelRect rect = insetRect();
        // A drag across the full inset width turns the camera 90 degrees. For example, a 360-pixel
        // inset and dx = 40 reduce yaw by 10. Pitch moves 73.5 degrees per inset height and is
        // clamped to ±89. The max(1, …) guards against a zero-size inset.
        camera->yaw -= fdx * 90.0f / static_cast<float>(std::max(1, rect.width));
        camera->pitch =
            std::clamp(camera->pitch - fdy * 73.5f / static_cast<float>(std::max(1, rect.height)), -89.0f, 89.0f);
    } else if (leftHeld_ && !shiftHeld_ && altHeld_) {
        // Each pixel of drag slides the texture by 0.125 offset units. The returned panel bit is
        // added to the camera panel.
        panels |= slideTexture(fdx * 0.125f, fdy * 0.125f);
    } else if (rightHeld_) {
        // The move is made in user altitudes and converted back, so dragging down always raises
        // the displayed altitude by dy, whichever way the level's altitudes run.
        camera->y = level_->fromUserAltitude(level_->toUserAltitude(camera->y) + fdy);
    } else if (middleHeld_ || (leftHeld_ && shiftHeld_)) {
        const float yaw = camera->yaw * kRadians;
        camera->x -= std::sin(yaw) * fdy;
        camera->z -= std::cos(yaw) * fdy;
        if (ctrlHeld_) {
            if (const Sector* sector = level_->sectorAt(camera->x, camera->z))
                camera->y = sector->floorAltitude - 5.7f;
        } else {
            camera->y = level_->fromUserAltitude(level_->toUserAltitude(camera->y) -
                                                 std::tan(camera->pitch * kRadians) * fdy);
        }
    }
    // A camera value that is not a number would draw nothing and be saved.
    if (!finite(*camera))
        *camera = before;
    // A texture slide leaves the camera unchanged, so for a slide a change is inferred from the
    // wall or sector panel bit together with a nonzero drag.
    insetChanged_ = insetChanged_ || !same(before, *camera) ||
                    ((panels & (kWallPanel | kSectorPanel)) != 0 && (dx != 0 || dy != 0));
    host_->refreshPanels(panels);
    response.repaint = true;
    response.refreshPanels = true;
    return response;
}

// stitchingMode selects the surface to slide. Modes 1 to 4 are the current wall's mid, top, bottom
// and sign parts; 5 is the floor and 6 the ceiling. Any other value, a missing sector or a missing
// wall returns 0 and changes nothing. The return value is the panel to refresh.
unsigned MapView::slideTexture(float a, float b)
{
    Sector* sector = level_->sectorAtIndex(level_->currentSector);
    if (sector == nullptr)
        return 0;
    const int mode = level_->stitchingMode;
    if (mode >= 1 && mode <= 4) {
        Wall* wall = sector->wallAt(sector->currentWall);
        if (wall == nullptr)
            return 0;
        TextureRef* part = mode == 1 ? &wall->mid : mode == 2 ? &wall->top : mode == 3 ? &wall->bottom : &wall->sign;
        // The sign's horizontal offset moves opposite to the wall parts, and only when a sign
        // texture exists. Sliding the mid part carries the sign along with it.
        if (mode == 4) {
            if (wall->sign.texture == nullptr)
                return 0;
            part->offsetX += a;
        } else {
            part->offsetX -= a;
            if (mode == 1 && wall->sign.texture != nullptr)
                wall->sign.offsetX -= a;
        }
        part->offsetY += b;
        return kWallPanel;
    }
    if (mode != 5 && mode != 6)
        return 0;
    TextureRef& surface = mode == 5 ? sector->floor : sector->ceiling;
    const EditorCamera* camera = level_->cameraAt(level_->currentCamera);
    // The floor or ceiling axes are chosen by which 90-degree sector the camera's yaw falls in.
    // For example, at yaw 90, a drag to the right decreases offsetY, and a vertical drag moves
    // offsetX with the sign flipped between floor and ceiling.
    const float yaw = normalisedYaw(camera != nullptr ? camera->yaw : 0.0f);
    const bool floor = mode == 5;
    if (yaw < 45.0f || yaw >= 315.0f) {
        surface.offsetX += a;
        surface.offsetY += floor ? -b : b;
    } else if (yaw < 135.0f) {
        surface.offsetX += floor ? -b : b;
        surface.offsetY -= a;
    } else if (yaw < 225.0f) {
        surface.offsetX -= a;
        surface.offsetY += floor ? b : -b;
    } else {
        surface.offsetX += floor ? b : -b;
        surface.offsetY += a;
    }
    return kSectorPanel;
}

// W, A, S and D map to bits 1, 2, 4 and 8 of flyKeys_, so several can be held at once. A press is
// claimed only while the mouse is over the inset, a current camera exists, and neither Ctrl nor
// Alt is held.
bool MapView::flyKey(Key key, bool pressed)
{
    unsigned bit = 0;
    if (key == keyOf('W'))
        bit = 1;
    else if (key == keyOf('A'))
        bit = 2;
    else if (key == keyOf('S'))
        bit = 4;
    else if (key == keyOf('D'))
        bit = 8;
    if (bit == 0)
        return false;
    if (!pressed) {
        // A release counts only for a key that flies.
        const bool held = (flyKeys_ & bit) != 0;
        flyKeys_ &= ~bit;
        return held;
    }
    // Ctrl and Alt keep their commands (paste, copy, unadjoin...).
    if (ctrlHeld_ || altHeld_ || !insideInset(mouseX_, mouseY_) || level_->cameraAt(level_->currentCamera) == nullptr)
        return false;
    flyKeys_ |= bit;
    return true;
}

// Moves the camera for the held fly keys, using the elapsed seconds. Zero, negative and NaN
// durations are rejected by the !(seconds > 0) test. Opposite keys cancel out: W with S, or A with
// D, gives no movement and opens no undo step.
ViewResponse MapView::flyStep(double seconds)
{
    ViewResponse response;
    EditorCamera* camera = level_->cameraAt(level_->currentCamera);
    if (flyKeys_ == 0 || camera == nullptr || !(seconds > 0.0))
        return response;
    // Long pauses between calls (a busy program) do not throw the camera far.
    const auto step = static_cast<float>(std::min(seconds, 0.1) * kFlySpeed * (shiftHeld_ ? 4.0 : 1.0));
    const float forward = ((flyKeys_ & 1) != 0 ? step : 0.0f) - ((flyKeys_ & 4) != 0 ? step : 0.0f);
    const float right = ((flyKeys_ & 8) != 0 ? step : 0.0f) - ((flyKeys_ & 2) != 0 ? step : 0.0f);
    if (forward == 0.0f && right == 0.0f)
        return response;
    if (!insetEditOpen_) {
        host_->beginEdit("Move Camera");
        insetEditOpen_ = true;
        insetChanged_ = false;
    }
    const EditorCamera before = *camera;
    const float yaw = camera->yaw * kRadians;
    // Screen right is the yaw turned a quarter clockwise.
    camera->x += std::sin(yaw) * forward + std::cos(yaw) * right;
    camera->z += std::cos(yaw) * forward - std::sin(yaw) * right;
    // Along the look direction, whichever way the user's altitudes run.
    camera->y += std::tan(std::clamp(camera->pitch, -89.0f, 89.0f) * kRadians) * forward;
    if (!finite(*camera))
        *camera = before;
    insetChanged_ = insetChanged_ || !same(before, *camera);
    host_->refreshPanels(kCameraPanel);
    response.handled = true;
    response.repaint = true;
    response.refreshPanels = true;
    return response;
}

// Closes the inset undo step with its accumulated changed flag. Calling it with no step open does
// nothing.
void MapView::endInsetEdit()
{
    if (!insetEditOpen_)
        return;
    insetEditOpen_ = false;
    host_->endEdit(insetChanged_);
    insetChanged_ = false;
}

} // namespace zotel
