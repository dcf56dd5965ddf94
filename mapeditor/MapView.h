#pragma once
// The map view of a level window, without its window: the view operations
// (zoom, pan, grid, layers, cameras, the preview inset), the transient state
// of the mouse and keys, and the handling of plain input events.
//
// The persistent view state (offset, zoom, grid, layers, cameras, edit mode)
// lives in the Level, so that it is saved with the level; what lives here is
// lost when the window closes. A widget hosting the view forwards its
// events to the input handlers, acts on the returned ViewResponse and calls
// paint() to draw.

#include "levellib/Level.h"
#include "mapeditor/EditorHost.h"
#include "mapeditor/MapInput.h"
#include "mapeditor/ViewTransform.h"

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace zotel {

class MapRenderer;
class RenderDevice;
struct MapFrame;

struct LayerDisplayItem {
    int mode;
    std::string_view menuText;
};

// The layer display menu in order: "&All Layers" (1), "Current Layer with
// S&hadows" (2), "&Current Layer Only" (3).
std::span<const LayerDisplayItem> layerDisplayItems();

class MapView {
public:
    // Pixels the arrow keys pan by.
    static constexpr int kKeyPanPixels = 64;
    // Distance of the preview inset from the view's left and bottom edges.
    static constexpr int kInsetMargin = 10;
    static constexpr int kMaxGridComponent = 8192;
    // Pixels left free around a fitted level.
    static constexpr int kFitMargin = 16;

    // `insetShown` and `insetWidth` come from the preview settings
    // (StartEnabled, InitialWidth); the inset is 3/4 as high as wide.
    explicit MapView(Level& level, bool insetShown = false, int insetWidth = 0);
    MapView(const MapView&) = delete;
    MapView& operator=(const MapView&) = delete;

    Level& level() const { return *level_; }

    // The window around the view: edits reach the document, the panels and
    // the status pane through it. `host` must outlive the view or be
    // replaced first; none goes back to a host that does nothing.
    void setHost(EditorHost* host) { host_ = host != nullptr ? host : &nullHost_; }
    EditorHost& host() const { return *host_; }

    // --- Size and transforms --------------------------------------------
    void resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    ViewTransform transform() const { return ViewTransform::of(*level_); }
    // The world point under a pixel.
    MapPoint toWorld(int x, int y) const { return transform().toWorld(x, y); }

    // --- View operations ------------------------------------------------
    // Zooming never moves the view offset: the point at the centre stays.
    void zoomIn();
    void zoomOut();
    // `delta` in wheel units, 120 to a notch: a whole notch or more
    // multiplies (or divides, when negative) the zoom by delta / 100, so one
    // notch is 1.2. A smaller delta (a touchpad's) zooms by that fraction of
    // a notch, 1.2 to the power delta / 120; 0 changes nothing.
    void zoomByWheel(int delta);
    // Pans by pixel amounts: the offset moves by dx / zoom and dz / zoom.
    void pan(float dx, float dz);
    // Pans so that the map follows the mouse from (fromX, fromY) to (x, y).
    void dragPan(int fromX, int fromY, int x, int y);
    // Moves the view to a camera: its X and Z become the view offset and its
    // map zoom the zoom. False (nothing changes) without such a camera.
    bool goToCamera(int index);
    // Puts the world point (x, z) at the centre of the view; the zoom stays.
    void centreOn(float x, float z);
    // Frames the whole level: centres the view on the box around its
    // vertices and zooms so that the box fills the view but for a margin of
    // kFitMargin pixels, within the zoom limits. A level of no extent keeps
    // the zoom; one without vertices is centred on the origin. A view
    // without a size yet is fitted when it first gets one.
    void fitLevel();

    void toggleGrid();
    // Halves or doubles the grid spacing within 1/8192 .. 8192 and reduces
    // the fraction. A size or divisor below 1 (a damaged level file) is
    // taken as 1 first.
    void increaseGridDensity();
    void decreaseGridDensity();

    // Modes 1 all layers, 2 current layer with shadows, 3 current layer
    // only; other values are ignored.
    void setLayerDisplayMode(int mode);
    void cycleLayerDisplayMode();
    // Step the current layer; nothing while all layers are shown.
    void nextLayer();
    void previousLayer();

    // --- Preview inset --------------------------------------------------
    static constexpr std::string_view kNoCameraForPreview =
        "The preview shows the level from a camera: add one in Camera mode with Insert.";
    bool insetShown() const { return insetShown_; }
    void setInsetShown(bool shown) { insetShown_ = shown; }
    // Tab: shows or hides the inset; hiding it leaves the enlarged preview
    // for the map.
    void toggleInset()
    {
        insetShown_ = !insetShown_;
        if (!insetShown_)
            previewEnlarged_ = false;
    }
    // Whether the inset is on the screen: shown, and the level has a camera
    // to look from. Without one the preview draws nothing, so the map keeps
    // the inset's place, its clicks and its edges.
    bool insetActive() const;
    // The preview enlarged to fill the whole view, where it is steered as
    // in the inset; enlarging shows it.
    bool previewEnlarged() const { return insetActive() && previewEnlarged_; }
    void setPreviewEnlarged(bool enlarged)
    {
        previewEnlarged_ = enlarged;
        if (enlarged)
            insetShown_ = true;
    }
    int insetWidth() const { return insetWidth_; }
    int insetHeight() const { return insetHeight_; }
    // Sets the width, and the height to 3/4 of it.
    void setInsetWidth(int width);
    // The inset's rectangle: 10 pixels from the left and bottom edges, or
    // the whole view while the preview is enlarged.
    PixelRect insetRect() const;
    // Whether the point lies inside the shown inset, on the band of its
    // right edge (x within W + 8 .. W + 12) or of its top edge.
    bool insideInset(int x, int y) const;
    bool onInsetRightEdge(int x, int y) const;
    bool onInsetTopEdge(int x, int y) const;
    MapCursor cursorAt(int x, int y) const;

    // --- Transient input state ------------------------------------------
    int mouseX() const { return mouseX_; }
    int mouseY() const { return mouseY_; }
    bool leftHeld() const { return leftHeld_; }
    bool middleHeld() const { return middleHeld_; }
    bool rightHeld() const { return rightHeld_; }
    bool shiftHeld() const { return shiftHeld_; }
    bool ctrlHeld() const { return ctrlHeld_; }
    bool altHeld() const { return altHeld_; }
    bool insetDragging() const { return insetDragging_; }
    bool resizingInsetWidth() const { return resizingInsetWidth_; }
    bool resizingInsetHeight() const { return resizingInsetHeight_; }

    // --- Input (MapViewInput.cpp) ---------------------------------------
    // Left press: in the inset's edge bands starts resizing it, inside it
    // starts dragging there; elsewhere picks at the point (and with the
    // event's Shift toggles the current element's mark). With the event's
    // Ctrl it only starts a pan. Middle press starts a pan. Right press
    // inside the inset starts dragging there.
    ViewResponse mousePress(const MouseInput& input);
    ViewResponse mouseRelease(const MouseInput& input);
    // A double click on the map in Wall or Vertex mode selects (or
    // deselects) the whole sector there; in the preview inset it makes the
    // surface shown there current (its sector, wall and stitching mode).
    ViewResponse mouseDoubleClick(const MouseInput& input);
    // Pans while the middle button (or Ctrl and the left one) is held,
    // resizes the inset, stretches the rubber band.
    ViewResponse mouseMove(const MouseInput& input);
    ViewResponse wheel(int delta);
    // The buttons the window system says are down at a mouse event. A
    // release the view never heard of (a focus change, a window manager's
    // grab) ends what that button was doing before the event is handled.
    ViewResponse syncButtons(bool left, bool middle, bool right);
    // The view lost the keyboard focus: no button or modifier is held any
    // more, and a right-button drag ends where it is.
    ViewResponse focusLost();
    // While a right-button drag moves something: the (snapped) world point
    // it moves to, for the status panes; none otherwise.
    const std::optional<MapPoint>& dragPoint() const { return dragPoint_; }
    // The view's key table (MapViewKeys.cpp): view keys, mode keys, the
    // editing operations of each mode, the clipboard keys, and the modifier
    // keys, which the view tracks itself. An edit that changes the level is
    // reported to the host (beginEdit and endEdit, status, panels). Keys
    // whose operation does nothing in the current state are still handled;
    // keys outside the table come back unhandled.
    ViewResponse keyPress(const KeyInput& input);
    ViewResponse keyRelease(const KeyInput& input);
    // The level window got the focus: modifiers pressed elsewhere are not
    // held here.
    void focusGained();
    // While the mouse is over the preview, W, A, S and D held fly its
    // camera forward, left, back and right (Shift: four times as fast);
    // the window calls flyStep with the time since its last call as long as
    // flyKeysHeld() is true.
    bool flyKeysHeld() const { return flyKeys_ != 0; }
    ViewResponse flyStep(double seconds);

    // --- Draw mode (MapViewDraw.cpp) ----------------------------------
    // Draw mode lies over the edit mode, which stays as it was and is what
    // the level saves. Each left click adds a corner (snapped to a vertex
    // within kDrawSnapPixels, else to the grid); clicking the first corner
    // again or Enter closes the outline into a new sector (drawSector, one
    // edit "Draw Sector") and leaves draw mode; Backspace takes the last
    // corner back; Esc drops the corners, or with none leaves draw mode, as
    // a mode key does. A refused outline stays, its reason in the status.
    static constexpr float kDrawSnapPixels = 6.0f;
    bool drawing() const { return drawing_; }
    ViewResponse startDrawing();
    ViewResponse stopDrawing();
    std::span<const MapPoint> drawnCorners() const { return drawCorners_; }
    // Where a click at the mouse would put the next corner.
    MapPoint drawTip() const;

    // --- Drawing ----------------------------------------------------------
    // Drawn over the map after everything else (the snap guide of a drag).
    std::function<void(RenderDevice&)> overlay;
    // Draws the three-dimensional preview into the inset.
    std::function<void(RenderDevice&, const PixelRect&)> preview;
    // The system's highlight colour (ARGB), for the rubber band.
    std::uint32_t highlight = 0xFF3399FF;

    // Refreshes the level's view centre from the size (half of each,
    // rounded down) and draws one frame.
    void paint(MapRenderer& renderer, RenderDevice& device);
    // The frame paint() hands the renderer, for a caller that draws itself.
    MapFrame frame() const;

private:
    ViewResponse leftPress(const MouseInput& input);
    ViewResponse rightPress(const MouseInput& input);
    ViewResponse rightRelease(const MouseInput& input);
    // The right button's action at a pixel: facing, camera placement or
    // moveToPoint; with Alt in Vertex mode the snap guide (and, unless
    // `guideOnly`, the vertex placed at the target).
    void rightAction(int x, int y, bool guideOnly);
    // Ends the right-button drag's edit: kept, or (Esc) put back.
    void endDrag(bool keep);
    // A drag inside the preview inset by (dx, dy) pixels: turns, raises or
    // moves the current camera, or slides the texture of the surface the
    // stitching mode names (MapViewPreview.cpp).
    ViewResponse insetDrag(int dx, int dy);
    // Returns the panels whose fields changed.
    unsigned slideTexture(float a, float b);
    // Closes the edit of an inset drag once no button drags there any more.
    void endInsetEdit();
    ViewResponse systemKeyPress(const KeyInput& input);
    ViewResponse letterKey(Key key);
    ViewResponse insertKey();
    ViewResponse subsectorKey();
    // F5 and F6: stitch the `parts` (TextureParts) forward or backward.
    ViewResponse stitchKey(bool forward, unsigned parts);
    // F8: the object to the floor or ceiling in Object mode, else a
    // distribution chosen by the held modifiers.
    ViewResponse distributeKey(bool alt);
    // Runs an editing operation between the host's beginEdit and endEdit
    // and hands its outcome to the host; the answer repaints when the level
    // changed.
    template <typename Operation>
    ViewResponse edit(std::string_view name, Operation operation);
    // Draw mode's keys; none for a key it leaves to the key table.
    std::optional<ViewResponse> drawKey(Key key);
    ViewResponse drawClick(int x, int y);
    ViewResponse closeOutline();
    // The corner count and the length of the line to the mouse.
    void showDrawStatus();
    // The world point under the mouse.
    MapPoint mouseWorld() const { return toWorld(mouseX_, mouseY_); }
    void setZoom(float zoom);

    Level* level_;
    NullEditorHost nullHost_;
    EditorHost* host_ = &nullHost_;
    int width_ = 0;
    int height_ = 0;
    int previousX_ = 0;
    int previousY_ = 0;
    int mouseX_ = 0;
    int mouseY_ = 0;
    bool leftHeld_ = false;
    bool middleHeld_ = false;
    bool rightHeld_ = false;
    bool shiftHeld_ = false;
    bool ctrlHeld_ = false;
    bool altHeld_ = false;
    bool insetShown_ = false;
    int insetWidth_ = 0;
    int insetHeight_ = 0;
    bool insetDragging_ = false;
    bool resizingInsetWidth_ = false;
    bool resizingInsetHeight_ = false;
    bool fitPending_ = false;
    // The inset drag under way is one edit of the host.
    bool insetEditOpen_ = false;
    bool insetChanged_ = false;
    bool previewEnlarged_ = false;
    // Bits of the fly keys held: 1 W, 2 A, 4 S, 8 D.
    unsigned flyKeys_ = 0;
    // Takes a fly key's press or release; false for any other key, or a
    // press while the mouse is not over the preview.
    bool flyKey(Key key, bool pressed);

    // The right-button drag under way: an edit of the host between the
    // press and the release, and where everything was at the press so that
    // Esc can put it back.
    struct DragStart {
        std::vector<std::vector<MapPoint>> vertices; // per sector
        std::vector<std::array<float, 4>> objects;   // x, y, z, yaw
        std::vector<EditorCamera> cameras;
    };
    bool dragOpen_ = false;
    bool dragChanged_ = false;
    DragStart dragStart_;
    std::optional<MapPoint> dragPoint_;

    bool drawing_ = false;
    std::vector<MapPoint> drawCorners_;
};

} // namespace zotel
