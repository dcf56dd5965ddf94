#pragma once
// Device textures for a level's texture table, made the first time an entry
// is drawn and kept with the entry until they can no longer be right (a new
// palette, an undo, the level's end).
//
// An entry's image is looked up by name in the level window's project
// textures, then in the game's, then as the game's "DEFAULT.BM". Its first
// cell becomes the main texture through the level's palette; a transparent
// image gets alpha 0 at colour index 0, and its pixels with indices below 16
// (the game's full-bright colours) a second texture that keeps their colour
// whatever the light.

#include "levellib/ResourceTable.h"
#include "render/RenderDevice.h"
#include "render/TextureService.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace zotel {

class BmTexture;
class Level;
class Palette;
class ResourceList;

// The cached form of one texture-table entry, kept in its deviceTexture.
class DeviceTexture : public DeviceResource {
public:
    // Declared in this order so that the full-bright texture is released
    // before the main one.
    std::unique_ptr<TextureHandle> main;       // none when no format could be used
    std::unique_ptr<TextureHandle> fullBright; // none without full-bright pixels
    int width = 0;                             // of the source image, in texels
    int height = 0;
    float worldWidth = 0.0f; // width * 0.125: one map unit is 8 texels
    float worldHeight = 0.0f;
    // The image it was made from; valid while the resource lists that hold
    // it are.
    const BmTexture* source = nullptr;
};

// Where images are looked up; either list may be absent.
struct TextureSources {
    const ResourceList* project = nullptr;
    const ResourceList* game = nullptr;
};

// The image for a texture name: the project's, else the game's, else the
// game's "DEFAULT.BM". Images without a usable first cell are passed over.
// None when nothing is found.
const BmTexture* findTextureImage(std::string_view name, const TextureSources& sources);

// Candidate format lists (codes, ended by kEndOfCandidates).
std::span<const std::uint8_t> mainTextureCandidates(bool transparent, bool allowDxt);
std::span<const std::uint8_t> fullBrightCandidates(bool allowDxt);

class TextureCache {
public:
    explicit TextureCache(TextureService& service) : service_(&service) {}

    // The AllowDXT preview setting; applies to textures built afterwards.
    void setAllowDxt(bool allow) { allowDxt_ = allow; }
    bool allowDxt() const { return allowDxt_; }

    // The entry's cached record, built first when there is none. None (and
    // nothing cached, so the next draw looks again) when no image is found.
    DeviceTexture* deviceTextureFor(ResourceEntry& entry, const Palette& palette, const TextureSources& sources);

    // Builds the record for an image. The image is not changed.
    std::unique_ptr<DeviceTexture> build(const BmTexture& image, const Palette& palette);

private:
    TextureService* service_;
    bool allowDxt_ = false;
};

// Releases the cached record of every texture-table entry of the level.
void flushLevelTextures(Level& level);

} // namespace zotel
