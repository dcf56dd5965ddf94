#pragma once
// The texture-creation service: turns a 32-bit or 8-bit image into a device
// texture in the first usable format of a candidate list.
//
// For the first usable candidate the image is reduced to the device's
// maximum size, converted to the format (on the CPU, so every driver shows
// the same texels), given its mip-map levels and handed to the device. When
// the device refuses it, the failure is logged and the next usable candidate
// is tried. The log gets "Created %.2f MB texture." for a texture made, and
// the reason for every failure.

#include "render/RenderDevice.h"
#include "render/RenderLog.h"
#include "render/TextureFormat.h"

#include <cstdint>
#include <memory>
#include <span>

namespace zotel {

struct CreatedTexture {
    std::unique_ptr<TextureHandle> texture;
    // The format used; None when no texture was made.
    TextureFormat format = TextureFormat::None;
};

class TextureService {
public:
    TextureService(TextureFactory& factory, RenderLog& log) : factory_(&factory), log_(&log) {}

    void setFormatSupport(const FormatSupport& support) { support_ = support; }
    const FormatSupport& formatSupport() const { return support_; }
    void setMaxTextureSize(int size) { maxTextureSize_ = size; }
    int maxTextureSize() const { return maxTextureSize_; }

    // `texels` holds width * height texels of the source kind. `candidates`
    // are format codes, read up to kEndOfCandidates or the end of the span.
    CreatedTexture createTexture(std::span<const std::uint8_t> texels, int width, int height, SourceKind kind,
                                 std::span<const std::uint8_t> candidates, bool mipmapped);

private:
    TextureFactory* factory_;
    RenderLog* log_;
    FormatSupport support_;
    int maxTextureSize_ = 0;
};

} // namespace zotel
