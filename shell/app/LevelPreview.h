#pragma once
// The three-dimensional preview of one level window: draws the level from
// its current camera into the map's inset with the window's textures (the
// project's, then the game's) through the level's palette, and tells the
// window which sectors could not be floored.
//
// The level's device textures are built the first time they are drawn (the
// wait cursor shows during the first frame that builds them), dropped when
// the palette changes and when the preview goes with its window.

#include "gamedata/Palette.h"
#include "mapeditor/ViewTransform.h"
#include "preview/PreviewRenderer.h"
#include "render/TextureCache.h"

#include <functional>

namespace zotel {

class LevelDocument;
class RenderDevice;
class ResourceList;

struct LevelPreviewSetup {
    std::uint32_t background = 0xFF0000FF; // ARGB
    bool showSelected = true;
    bool allowDxt = false;
    const ResourceList* gameTextures = nullptr;
};

class LevelPreview {
public:
    LevelPreview(LevelDocument& document, const LevelPreviewSetup& setup);
    ~LevelPreview();
    LevelPreview(const LevelPreview&) = delete;
    LevelPreview& operator=(const LevelPreview&) = delete;

    // Called from the event loop (never from inside a frame or a pick) with
    // the index of each sector whose floor and ceiling could not be built;
    // the preview keeps the level's meshErrorHook for it.
    std::function<void(int sector)> meshFailed;

    void draw(RenderDevice& device, const PixelRect& inset);

private:
    LevelDocument* document_;
    LevelPreviewSetup setup_;
    TextureCache cache_;
    PreviewRenderer renderer_;
    Palette palette_;
    bool texturesBuilt_ = false;
};

// The notice text for a sector that could not be floored.
std::string tesselationErrorText(int sector);

} // namespace zotel
