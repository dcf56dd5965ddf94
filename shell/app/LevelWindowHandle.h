#pragma once
// What the main frame and its commands need of a level window. The level
// window (CChildFrame) implements it; the main frame finds the active one
// and hands it to the command handlers, so those never touch widgets.

#include "levellib/Level.h"

#include <string>
#include <string_view>

namespace zotel {

class ImageResource;
class Palette;

// Texts of the status panes that follow the active level window.
struct LevelStatusTexts {
    std::string stitching; // "Stitching Mode: None"
    std::string mouseX;    // "X: 0.00"
    std::string mouseZ;    // "Z: 0.00"
    std::string grid;      // "Grid: 8"
    std::string layer;     // "Layer: 0"
};

class LevelWindowHandle {
public:
    virtual ~LevelWindowHandle() = default;

    virtual Level& level() = 0;
    // Redraws the map after a change of the view or the level.
    virtual void repaintMap() = 0;
    virtual LevelStatusTexts statusTexts() const = 0;
    // Whether `mode` has a current element (Camera: a current camera;
    // Object: a current object; the others: a current sector). The
    // property panel of a mode is shown only when it has one.
    virtual bool hasCurrentElement(EditMode mode) const = 0;
    // The view commands of the map (zoom in and out, fit level, grid
    // density, next and previous layer), by command id.
    virtual void runViewCommand(int command) = 0;
    // Draw mode of the map, over the edit mode.
    virtual bool drawingSector() const { return false; }
    virtual void setDrawingSector(bool on) { static_cast<void>(on); }
    // A texture of the level's project folder by name (ignoring case), or
    // none; and the level's palette, with which its textures are shown.
    virtual const ImageResource* findProjectTexture(std::string_view name) const = 0;
    virtual const Palette& palette() const = 0;
    // Every operation that changes what Save writes calls this, so that the
    // window shows its unsaved changes and asks about them before closing.
    virtual void markModified() = 0;
};

} // namespace zotel
