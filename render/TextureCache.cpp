/*
 * Builds and caches the device textures of texture-table entries. deviceTextureFor returns the
 * record already kept in an entry; otherwise it finds the image through findTextureImage and has
 * build make a record, which the entry then owns. build turns the first cell's colour indices into
 * 32-bit texels through the palette. For a transparent image it derives a mask from index 0,
 * spreads colours over a copy of the indices and writes the mask into alpha, then asks the texture
 * service for the main texture. The same texel buffer, with its alpha replaced by the full-bright
 * mask, then yields the second texture. flushLevelTextures drops every entry's record so the next
 * draw builds it again.
 */
#include "render/TextureCache.h"

#include "render/TextureMasks.h"

#include "gamedata/BmTexture.h"
#include "gamedata/Palette.h"
#include "gamedata/ResourceList.h"
#include "levellib/Level.h"

#include <array>
#include <vector>

namespace zotel {

namespace {

// Format codes, tried left to right by the service: DXT1, then RGB565, XRGB8888, ARGB8888.
constexpr std::array<std::uint8_t, 5> kOpaqueDxt = {6, 3, 1, 2, kEndOfCandidates};
// The list mainTextureCandidates gives opaque images when allowDxt is false: RGB565 ahead of DXT1.
constexpr std::array<std::uint8_t, 5> kOpaque = {3, 6, 1, 2, kEndOfCandidates};
// Transparent lists begin with formats that keep alpha: DXT1 (1 bit), ARGB1555 (1 bit, set from
// 128 on) and ARGB4444.
constexpr std::array<std::uint8_t, 5> kTransparentDxt = {6, 5, 4, 2, kEndOfCandidates};
constexpr std::array<std::uint8_t, 5> kTransparent = {5, 4, 6, 2, kEndOfCandidates};

// Returns the image only when its first cell has a positive size and exactly width times height
// pixels, so build never reads past the cell; a null list yields null.
const BmTexture* usableImage(const ResourceList* list, std::string_view name)
{
    if (list == nullptr)
        return nullptr;
    const auto* image = list->findAs<BmTexture>(name);
    if (image == nullptr || image->cells.empty())
        return nullptr;
    const ImageCell& cell = image->cells.front();
    if (cell.width <= 0 || cell.height <= 0 ||
        cell.pixels.size() != static_cast<std::size_t>(cell.width) * static_cast<std::size_t>(cell.height))
        return nullptr;
    return image;
}

} // namespace

// The fallback is looked up in the game list only and passes the same check, so an unusable
// DEFAULT.BM also yields null.
const BmTexture* findTextureImage(std::string_view name, const TextureSources& sources)
{
    if (const BmTexture* image = usableImage(sources.project, name))
        return image;
    if (const BmTexture* image = usableImage(sources.game, name))
        return image;
    return usableImage(sources.game, "DEFAULT.BM");
}

std::span<const std::uint8_t> mainTextureCandidates(bool transparent, bool allowDxt)
{
    if (transparent)
        return allowDxt ? std::span<const std::uint8_t>(kTransparentDxt) : std::span<const std::uint8_t>(kTransparent);
    return allowDxt ? std::span<const std::uint8_t>(kOpaqueDxt) : std::span<const std::uint8_t>(kOpaque);
}

// The full-bright layer always needs alpha for its mask, so it takes the transparent lists even
// for an opaque image.
std::span<const std::uint8_t> fullBrightCandidates(bool allowDxt)
{
    return mainTextureCandidates(true, allowDxt);
}

DeviceTexture* TextureCache::deviceTextureFor(ResourceEntry& entry, const Palette& palette,
                                              const TextureSources& sources)
{
    // Another kind of device resource in the entry is not returned; a newly built record replaces
    // it.
    if (auto* cached = dynamic_cast<DeviceTexture*>(entry.deviceTexture.get()))
        return cached;
    const BmTexture* image = findTextureImage(entry.name(), sources);
    if (image == nullptr)
        return nullptr;
    // The raw pointer is taken before the move; it stays valid until the entry's deviceTexture is
    // reset.
    std::unique_ptr<DeviceTexture> record = build(*image, palette);
    DeviceTexture* result = record.get();
    entry.deviceTexture = std::move(record);
    return result;
}

std::unique_ptr<DeviceTexture> TextureCache::build(const BmTexture& image, const Palette& palette)
{
    auto record = std::make_unique<DeviceTexture>();
    record->source = &image;
    // An image without cells gives a record of size 0 with no textures.
    if (image.cells.empty())
        return record;
    const ImageCell& cell = image.cells.front();
    const int w = cell.width;
    const int h = cell.height;
    record->width = w;
    record->height = h;
    record->worldWidth = static_cast<float>(w) * 0.125f;
    record->worldHeight = static_cast<float>(h) * 0.125f;
    // Width, height and world size are already recorded, so a record without a texture still
    // reports the cell's stated size.
    if (w <= 0 || h <= 0 || cell.pixels.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {
        // Let the service log why there is no texture.
        record->main = service_->createTexture({}, w, h, SourceKind::Bgra32, mainTextureCandidates(false, allowDxt_),
                                               true).texture;
        return record;
    }

    // 32-bit texels through the palette, opaque to begin with.
    std::vector<std::uint8_t> texels(cell.pixels.size() * 4);
    // The low three bytes of each palette value become blue, green and red; the top byte is not
    // used and alpha starts at 255.
    for (std::size_t i = 0; i < cell.pixels.size(); ++i) {
        std::uint32_t argb = palette.argb(cell.pixels[i]);
        texels[i * 4] = static_cast<std::uint8_t>(argb & 0xFF);
        texels[i * 4 + 1] = static_cast<std::uint8_t>((argb >> 8) & 0xFF);
        texels[i * 4 + 2] = static_cast<std::uint8_t>((argb >> 16) & 0xFF);
        texels[i * 4 + 3] = 255;
    }

    // The decoded image is shared by the catalogues, the selectors and every
    // level window, and a later rebuild (a new palette) must find index 0
    // where it was: spreading colours works on a copy of the indices.
    const bool transparent = image.isTransparent();
    std::span<const std::uint8_t> indices = cell.pixels;
    std::vector<std::uint8_t> spread;
    std::vector<std::uint8_t> mask;
    // The mask is made from the original indices, before spreading overwrites the index-0 pixels;
    // the texels were built before the spread, which feeds only the full-bright tests below.
    if (transparent) {
        mask = transparencyMask(cell.pixels);
        spread = cell.pixels;
        bleedIntoTransparent(spread, mask, w, h);
        indices = spread;
        setAlpha(texels, mask);
    }

    record->main =
        service_->createTexture(texels, w, h, SourceKind::Bgra32, mainTextureCandidates(transparent, allowDxt_), true)
            .texture;

    // The full-bright layer covers the visible pixels with indices below 16;
    // a see-through pixel must stay see-through in it too.
    if (hasVisibleFullBright(indices, mask)) {
        // Overwrites alpha in the buffer the main texture was already created from, so main is
        // unaffected.
        setAlpha(texels, fullBrightMask(indices, mask));
        record->fullBright =
            service_->createTexture(texels, w, h, SourceKind::Bgra32, fullBrightCandidates(allowDxt_), true).texture;
    }
    return record;
}

// Resetting destroys each record and its handles; the next deviceTextureFor builds a new one.
void flushLevelTextures(Level& level)
{
    for (const auto& entry : level.textures.entries())
        entry->deviceTexture.reset();
}

} // namespace zotel
