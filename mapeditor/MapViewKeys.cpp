// The map view's key table.
//
// Plain keys act by edit mode and by the Shift and Ctrl flags the view keeps
// itself; keys pressed with Alt arrive as system keys. Linux desktops take
// Ctrl+Alt+F-keys (console switching), so every Alt row also answers to the
// key with Alt alone. Copy and paste accelerators of the main frame
// (Ctrl+Insert, Shift+Insert) and Cut's (Shift+Delete) are the frame's: the
// view leaves Insert and Delete alone while Ctrl or Shift is held.

#include "mapeditor/EditModes.h"
#include "mapeditor/GeometryOps.h"
#include "mapeditor/GridSnap.h"
#include "mapeditor/MapView.h"
#include "mapeditor/Selection.h"

namespace zotel {

namespace {

// A handled response that asks for no repaint, used where a key changes nothing that is drawn.
ViewResponse handled()
{
    return ViewResponse{.handled = true};
}

// A handled response that also asks the view to repaint; most navigation keys return this.
ViewResponse handledWithRepaint()
{
    return ViewResponse{.handled = true, .repaint = true};
}

// The undo-step name for Delete in each edit mode. Sector mode, and any value outside the listed
// modes, fall through to "Delete Sector".
std::string_view deleteName(EditMode mode)
{
    switch (mode) {
    case EditMode::Sector:
        break;
    case EditMode::Wall:
        return "Delete Wall";
    case EditMode::Vertex:
        return "Delete Vertex";
    case EditMode::Object:
        return "Delete Object";
    case EditMode::Camera:
        return "Delete Camera";
    }
    return "Delete Sector";
}

} // namespace

// Wraps one editing operation in an undo step: beginEdit opens it, the operation runs, and endEdit
// closes it with the operation's changed flag. The status text is shown only after the step has
// closed. An unchanged outcome gives a handled response with no repaint. A changed one refreshes
// the panels named in its mask, if any, and asks for a repaint.
template <typename Operation>
ViewResponse MapView::edit(std::string_view name, Operation operation)
{
    host_->beginEdit(name);
    const EditOutcome outcome = operation();
    host_->endEdit(outcome.changed);
    // What was done is told even when nothing had to change (a run
    // stitched again).
    if (!outcome.status.empty())
        host_->showStatusMessage(outcome.status);
    if (!outcome.changed)
        return handled();
    if (outcome.panels != 0)
        host_->refreshPanels(outcome.panels);
    return handledWithRepaint();
}

// Keys pass through fixed stages in order: system keys, then drawing mode, then fly keys, then the
// named keys, then digits, then letters. Because the fly keys are tested first, W, A, S and D
// pressed over the inset move the camera instead of running Adjoin or starting to draw, unless
// Ctrl or Alt is held.
ViewResponse MapView::keyPress(const KeyInput& input)
{
    if (input.system)
        return systemKeyPress(input);
    if (drawing_) {
        if (auto response = drawKey(input.key))
            return *response;
    }

    if (flyKey(input.key, true))
        return handled();
    // Most cases below return this handled-with-repaint default. Space and the digits add a panel
    // refresh to it first.
    ViewResponse response = handledWithRepaint();
    switch (input.key) {
    case Key::Shift:
        shiftHeld_ = true;
        return handled();
    case Key::Control:
        ctrlHeld_ = true;
        return handled();
    case Key::Alt:
        altHeld_ = true;
        return handled();
    case Key::Backspace:
        deselectAll(*level_);
        return response;
    // With no drag open, Esc is returned unhandled so it can reach other handlers. Otherwise the
    // overlay is cleared first, then the drag is ended with false.
    case Key::Escape:
        // Esc during a right-button drag puts everything back.
        if (!dragOpen_)
            return ViewResponse{};
        overlay = nullptr;
        endDrag(false);
        return response;
    case Key::Tab:
        toggleInset();
        // Without a camera the inset draws nothing and the map stays
        // visible under it: say why the preview does not appear.
        if (insetShown() && level_->cameraCount() == 0)
            host_->showStatusMessage(kNoCameraForPreview);
        return response;
    // Enter focuses the panel for the current mode. In Camera mode nothing is focused, but the key
    // is still reported as handled.
    case Key::Enter:
        if (level_->editMode != EditMode::Camera)
            host_->focusPanel(level_->editMode);
        return handled();
    case Key::Space:
        // The current element moves on, so the panels must follow it before
        // they commit anything.
        toggleAndAdvance(*level_);
        response.refreshPanels = true;
        return response;
    case Key::PageUp:
        nextLayer();
        return response;
    case Key::PageDown:
        previousLayer();
        return response;
    case Key::Left:
        pan(-kKeyPanPixels, 0.0f);
        return response;
    case Key::Right:
        pan(kKeyPanPixels, 0.0f);
        return response;
    case Key::Up:
        pan(0.0f, kKeyPanPixels);
        return response;
    case Key::Down:
        pan(0.0f, -kKeyPanPixels);
        return response;
    case Key::KeypadPlus:
    case Key::Period:
        zoomIn();
        return response;
    case Key::KeypadMinus:
    case Key::Comma:
        zoomOut();
        return response;
    case Key::Insert:
        if (shiftHeld_ || ctrlHeld_)
            return ViewResponse{};
        return insertKey();
    case Key::Delete:
        if (shiftHeld_ || ctrlHeld_)
            return ViewResponse{};
        return edit(deleteName(level_->editMode), [&] { return deleteCurrent(*level_); });
    // F5 stitches forward and F6 backward. The parts mask comes from the modifiers, and Shift wins
    // over Ctrl: Shift gives top, middle and bottom, Ctrl gives bottom only, and no modifier gives
    // the middle part. The Alt variants, which take the top part, are handled in systemKeyPress.
    case Key::F5:
    case Key::F6:
        return stitchKey(input.key == Key::F5, shiftHeld_  ? kTopPart | kMidPart | kBottomPart
                                               : ctrlHeld_ ? kBottomPart
                                                           : kMidPart);
    // F8 gets the view's own Alt flag, so distributeKey can tell the floors-only variant apart.
    case Key::F8:
        return distributeKey(altHeld_);
    default:
        break;
    }

    // Digits 1 to 9 select a camera by zero-based index, computed as the key value minus '1'; for
    // example, '3' gives index 2. If goToCamera fails, the key is still handled, but nothing
    // repaints or refreshes.
    if (input.key >= keyOf('1') && input.key <= keyOf('9')) {
        const int index = static_cast<int>(input.key) - '1';
        if (!goToCamera(index))
            return handled();
        response.refreshPanels = true;
        return response;
    }
    // Every key not consumed above, letters included, is passed to letterKey.
    return letterKey(input.key);
}

ViewResponse MapView::letterKey(Key key)
{
    const EditMode mode = level_->editMode;
    ViewResponse response = handledWithRepaint();
    switch (static_cast<char>(key)) {
    case 'A':
        return mode == EditMode::Wall ? edit("Adjoin", [&] { return adjoinCurrentWall(*level_); }) : handled();
    case 'C':
        if (ctrlHeld_)
            host_->copy();
        return handled();
    case 'D':
        return ctrlHeld_ ? ViewResponse{} : startDrawing();
    case 'E':
        if (mode != EditMode::Wall)
            return handled();
        return edit("Extrude Sector", [&] { return extrudeCurrentWall(*level_); });
    case 'F':
        if (mode == EditMode::Sector || mode == EditMode::Wall)
            return edit("Flip Sector", [&] { return flipCurrentSector(*level_); });
        return handled();
    case 'G':
        if (shiftHeld_)
            decreaseGridDensity();
        else
            increaseGridDensity();
        return response;
    case 'I':
        if (!shiftHeld_)
            host_->openInfEditor();
        return handled();
    case 'K':
        return ctrlHeld_ ? subsectorKey() : ViewResponse{};
    case 'L':
        if (ctrlHeld_)
            return edit("Split Sectors", [&] { return splitSectorsAtSelectedVertices(*level_); });
        break;
    case 'N':
    case 'P':
        // N steps the current element forward by one and P steps it back by one. A failed step
        // still counts as handled, but causes no repaint.
        if (!stepCurrentElement(*level_, key == keyOf('N') ? 1 : -1))
            return handled();
        response.refreshPanels = true;
        return response;
    case 'V':
        if (ctrlHeld_) {
            host_->paste();
            return handled();
        }
        break;
    case 'Z':
        return shiftHeld_ ? edit("Join Sectors", [&] { return joinSelectedSectors(*level_); }) : ViewResponse{};
    default:
        break;
    }
    // A letter that matches no command may name an edit mode. editModeForKey also receives the
    // Ctrl flag. A match switches the mode and marks the response as modeChanged; no match leaves
    // the key unhandled.
    if (const auto newMode = editModeForKey(key, ctrlHeld_)) {
        setEditMode(*level_, *newMode);
        response.modeChanged = true;
        return response;
    }
    return ViewResponse{};
}

// Insert acts at the world point under the mouse, read once before the switch. Split Wall does not
// use that point, and Vertex mode does nothing but still reports the key as handled.
ViewResponse MapView::insertKey()
{
    const MapPoint p = mouseWorld();
    switch (level_->editMode) {
    case EditMode::Sector:
        return edit("Duplicate Sector", [&] { return duplicateCurrentSector(*level_, p.x, p.z); });
    case EditMode::Wall:
        return edit("Split Wall", [&] { return splitCurrentWall(*level_); });
    case EditMode::Vertex:
        break;
    case EditMode::Object:
        return edit("Duplicate Object", [&] { return duplicateCurrentObject(*level_, p.x, p.z); });
    case EditMode::Camera:
        return edit("New Camera", [&] { return newCameraAt(*level_, p.x, p.z); });
    }
    return handled();
}

// Needs a current sector. The subsector is centred on the mouse position read after the dialog
// closes, with both coordinates snapped to the grid. A cancelled dialog is handled and opens no
// undo step.
ViewResponse MapView::subsectorKey()
{
    if (currentSector(*level_) == nullptr)
        return handled();
    // The dialog may take the focus, and with it the Ctrl key's release.
    const std::optional<SubsectorRequest> request = host_->askSubsector();
    // Shift is cleared together with Ctrl, for the same focus reason given above.
    ctrlHeld_ = false;
    shiftHeld_ = false;
    if (!request)
        return handled();
    const MapPoint p = mouseWorld();
    const float x = snapToGrid(*level_, p.x);
    const float z = snapToGrid(*level_, p.z);
    return edit("Create Subsector", [&] {
        return createSubsector(*level_, x, z, request->radius, request->sides, request->rotationDegrees);
    });
}

// The texture sizes are fetched from the host once and captured by reference in whichever stitch
// operation runs.
ViewResponse MapView::stitchKey(bool forward, unsigned parts)
{
    const TextureSizes& sizes = host_->textureSizes();
    if (forward)
        return edit("Stitch Forward", [&] { return stitchForward(*level_, parts, sizes); });
    return edit("Stitch Backward", [&] { return stitchBackward(*level_, parts, sizes); });
}

// In Object mode, Shift sends the current object to the ceiling and anything else sends it to the
// floor; alt is ignored. In other modes the distribution is chosen with precedence Shift, then
// alt, then Ctrl, then floors and ceilings together.
ViewResponse MapView::distributeKey(bool alt)
{
    if (level_->editMode == EditMode::Object) {
        const bool ceiling = shiftHeld_;
        return edit(ceiling ? "Object to Ceiling" : "Object to Floor",
                    [&] { return putCurrentObjectOnFloor(*level_, ceiling); });
    }
    Distribution what = Distribution::FloorsAndCeilings;
    std::string_view name = "Distribute Altitudes";
    if (shiftHeld_) {
        what = Distribution::Light;
        name = "Distribute Light";
    } else if (alt) {
        what = Distribution::Floors;
        name = "Distribute Floors";
    } else if (ctrlHeld_) {
        what = Distribution::Ceilings;
        name = "Distribute Ceilings";
    }
    std::vector<std::string> warnings;
    const ViewResponse response = edit(name, [&] { return distributeSelected(*level_, what, warnings); });
    // Warnings gathered by the operation are shown one notice each, only after the undo step has
    // closed and the response has been built.
    for (const std::string& warning : warnings)
        host_->showNotice(warning, "Warning");
    return response;
}

// Alt-key commands: Alt+A unadjoins, Alt+G toggles the grid, Alt+S cycles the layer display,
// Alt+F5 and Alt+F6 stitch the top part, and Alt+F8 distributes floors. Any other system key
// returns an unhandled default response.
ViewResponse MapView::systemKeyPress(const KeyInput& input)
{
    if (input.key == Key::Alt) {
        altHeld_ = true;
        return handled();
    }
    ViewResponse response;
    if (input.key == keyOf('A')) {
        response = edit("Unadjoin", [&] { return unadjoinCurrentWall(*level_); });
    } else if (input.key == keyOf('G')) {
        toggleGrid();
        response = handledWithRepaint();
    } else if (input.key == keyOf('S')) {
        cycleLayerDisplayMode();
        response = handledWithRepaint();
    } else if (input.key == Key::F5 || input.key == Key::F6) {
        response = stitchKey(input.key == Key::F5, kTopPart);
    } else if (input.key == Key::F8) {
        // Ctrl+Alt+F8 (floors only) arrives here, Alt being held.
        response = distributeKey(true);
    }
    // After any system key other than Alt itself, the Alt flag is cleared. It therefore stays set
    // only from an Alt press until the next system key or release.
    altHeld_ = false;
    return response;
}

ViewResponse MapView::keyRelease(const KeyInput& input)
{
    ViewResponse response;
    // A released fly key is handled here only if it was flying. Once the last fly key is up and no
    // inset drag is running, the open camera undo step is closed.
    if (flyKey(input.key, false)) {
        response.handled = true;
        if (flyKeys_ == 0 && !insetDragging_)
            endInsetEdit();
        return response;
    }
    if (input.key == Key::Shift) {
        shiftHeld_ = false;
        response.handled = true;
    } else if (input.key == Key::Control) {
        ctrlHeld_ = false;
        response.handled = true;
    }
    // Any system-key release, as well as the release of Alt itself, clears the Alt flag.
    if (input.system || input.key == Key::Alt) {
        altHeld_ = false;
        response.handled = true;
    }
    return response;
}

// Modifier releases that happen while another window has focus never reach the view, so all three
// flags are reset here.
void MapView::focusGained()
{
    shiftHeld_ = false;
    ctrlHeld_ = false;
    altHeld_ = false;
}

} // namespace zotel
