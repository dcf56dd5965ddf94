#pragma once
// Draws a level's map — the top-down wireframe of the map view — through a
// render device: grid points, walls coloured by their role, vertices,
// objects and cameras with their direction marks, 3DO objects as wireframes
// and the rubber band, then hands the device to the preview inset and the
// overlay hooks.
//
// All geometry is in screen pixels (the level's view transform); lines and
// points wholly outside the view are left out. Each colour of a pass goes to
// the device as one draw call. Within a pass every shared
// edge is drawn once: the wall marks are cleared before the pass and drawing
// a wall marks its mirror, which the pass then skips.

#include "levellib/Level.h"
#include "mapeditor/MapStyle.h"
#include "mapeditor/ViewTransform.h"
#include "render/RenderDevice.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zotel {

class LevelObject;
class ModelSource;
class TextureService;

// What the frame needs besides the level.
struct MapFrame {
    int width = 0;
    int height = 0;
    // The system's highlight colour (ARGB), for the rubber band.
    std::uint32_t highlight = 0xFF3399FF;
    bool insetShown = false;
    PixelRect inset;
    // Draws the three-dimensional preview into the inset, when it is shown.
    std::function<void(RenderDevice&, const PixelRect&)> preview;
    // Drawn last, over everything (the snap guide of a vertex drag).
    std::function<void(RenderDevice&)> overlay;
    // Draw mode: the corners drawn so far, joined in order, and the line on
    // from the last one to the tip (the mouse).
    std::vector<MapPoint> outline;
    std::optional<MapPoint> outlineTip;
};

class MapRenderer {
public:
    // `textures` makes the two point sprites, 32-bit with their mip-maps,
    // at the first frame (without it, or when it fails, points are drawn as
    // plain squares); `models` finds the models of 3DO objects (without it
    // they are not drawn). Both must outlive the renderer.
    explicit MapRenderer(TextureService* textures = nullptr, const ModelSource* models = nullptr);
    ~MapRenderer();
    MapRenderer(const MapRenderer&) = delete;
    MapRenderer& operator=(const MapRenderer&) = delete;

    // One whole frame: begins it, clears to black, draws, ends it. The level's
    // view fields (offset, zoom, centre, grid, layers, edit mode, rubber band)
    // decide what is drawn; the wall marks are left as the last pass set
    // them and, in Sector and Wall mode, the INF links are refreshed.
    void paintMap(Level& level, RenderDevice& device, const MapFrame& frame);

private:
    struct Batch {
        std::uint32_t colour;
        std::vector<DeviceVertex> vertices;
    };

    void ensureSprites();
    // The grid, the edit mode's elements, the rubber band and the outline.
    void drawMapContents(Level& level, RenderDevice& device, const MapFrame& frame);
    void drawGrid(const Level& level, RenderDevice& device, const MapFrame& frame);
    void drawSectorMode(Level& level, RenderDevice& device);
    void drawWallMode(Level& level, RenderDevice& device);
    void drawOutlines(Level& level, RenderDevice& device);
    void drawVertexMode(Level& level, RenderDevice& device);
    void drawObjectMode(Level& level, RenderDevice& device);
    void drawCameraMode(Level& level, RenderDevice& device, const MapFrame& frame);
    void drawRubberBand(const Level& level, RenderDevice& device, const MapFrame& frame);
    void drawOutline(RenderDevice& device, const MapFrame& frame);

    // Adds the wall's line unless the pass has drawn its edge already.
    void addWall(Wall& wall, std::uint32_t colour);
    void clearMarks();
    bool offView(ScreenPoint a, ScreenPoint b, float margin) const;
    void addLine(ScreenPoint a, ScreenPoint b, std::uint32_t colour);
    void addPoint(ScreenPoint p, std::uint32_t colour);
    void addModel(const LevelObject& object, std::uint32_t colour);
    // Sends the collected lines, one draw call per colour, and starts over.
    void flushLines(RenderDevice& device);
    void flushPoints(RenderDevice& device, const DrawState& state);
    DrawState lineState(const RenderDevice& device) const;
    DrawState spriteState(MapSprite sprite) const;
    static std::vector<DeviceVertex>& batchFor(std::vector<Batch>& batches, std::uint32_t colour);

    TextureService* textures_;
    const ModelSource* models_;
    std::unique_ptr<TextureHandle> vertexSprite_;
    std::unique_ptr<TextureHandle> dotSprite_;
    bool spritesTried_ = false;
    ViewTransform view_;
    float frameWidth_ = 0.0f;
    float frameHeight_ = 0.0f;
    // Lines and points waiting for their draw call, by colour; kept between
    // frames so their storage is reused.
    std::vector<Batch> lines_;
    // The walls addWall marked as drawn, while a frame is drawn; empty between frames.
    std::vector<Wall*> marked_;
    std::vector<Batch> points_;
    std::vector<const Sector*> holders_; // the sector of each object, Object mode
};

} // namespace zotel
