#pragma once
// Draws the three-dimensional preview of a level from its current camera
// into the inset of a map frame, through a render device: walls with their
// top, bottom and mid parts and signs, floors and ceilings from the sector
// meshes, sky and pit surfaces mapped in screen space with the level's
// parallax, the sector light, the full-bright layer, the selection outlines
// and the inset's frame.
//
// Whole sectors outside the view are skipped by their bounding sphere. The
// wall parts, floors and ceilings of a frame are gathered by texture and
// sent as one draw call per texture.

#include "levellib/Level.h"
#include "preview/PreviewCamera.h"
#include "render/RenderDevice.h"
#include "render/TextureCache.h"

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

namespace zotel {

class Palette;

struct PreviewSettings {
    // ARGB, opaque (the BackgroundColor setting with red and blue swapped).
    std::uint32_t background = 0xFF0000FF;
    bool showSelected = true;
    // How textures are sampled: anisotropic where the rasterizer is in
    // hardware; nearest texel on a software renderer.
    TextureFilter filter = TextureFilter::Anisotropic;
};

// Where the frame's textures come from; without a cache every surface is
// drawn untextured.
struct PreviewTextures {
    TextureCache* cache = nullptr;
    const Palette* palette = nullptr;
    TextureSources sources;
};

class PreviewRenderer {
public:
    // Draws into `inset` (pixels of the target) when the level has a
    // current camera whose values are finite and the inset is at least one
    // pixel each way; otherwise draws nothing. Returns the indices of the
    // sectors whose floor and ceiling could not be built in this frame (each
    // is reported once until its outline changes); the level's
    // meshErrorHook hears of them after the frame, not while it is drawn.
    std::vector<int> draw(Level& level, RenderDevice& device, const Viewport& inset, const PreviewSettings& settings,
                          const PreviewTextures& textures);

private:
    struct SurfaceTexture {
        const TextureHandle* main = nullptr;
        const TextureHandle* fullBright = nullptr;
        float worldWidth = 0.0f; // 0: untextured
        float worldHeight = 0.0f;
        int texelWidth = 0;
        int texelHeight = 0;
        bool transparent = false;
    };
    struct BatchKey {
        const TextureHandle* main;
        const TextureHandle* fullBright;
        bool screen; // sky: pre-transformed, untinted, no full-bright layer
        bool blend;  // a see-through sign
        bool sign;   // clamped, drawn after the opaque surfaces
        auto operator<=>(const BatchKey&) const = default;
    };

    SurfaceTexture textureOf(const TextureRef& ref);
    void drawSector(Sector& sector);
    void drawWall(const Sector& sector, const Wall& wall);
    void addPlainWall(const Wall& wall, float upper, float lower, const TextureRef& part, float extraOffsetY,
                      std::uint32_t colour);
    void addSkyPolygon(std::vector<Vec3> polygon, const TextureRef& surface, float ox, float oy);
    void addSkyWall(const Wall& wall, float upper, float lower, const TextureRef& surface, const TextureRef& part);
    void addSign(const Sector& sector, const Wall& wall, std::uint32_t colour);
    void addFlat(Sector& sector, bool ceiling);
    void addSelection(Level& level, std::vector<DeviceVertex>& lines) const;
    std::vector<DeviceVertex>& batch(const SurfaceTexture& texture, bool screen, bool sign);
    void flush(RenderDevice& device, TextureFilter filter);

    Level* level_ = nullptr;
    PreviewCamera camera_;
    Viewport inset_;
    PreviewTextures textures_;
    std::map<BatchKey, std::vector<DeviceVertex>> batches_;
};

// The grey of a light level 0..31, opaque.
std::uint32_t lightColour(int level);

} // namespace zotel
