/*
 * Implements createTexture: it checks the size, the data length and the device maximum, then walks
 * the candidate codes. For each usable format it builds, at most once per call, a reduced mip
 * chain in 8 bits for PAL8 or 32 bits for the colour formats, converts every level through prepare
 * and asks the factory for a texture, returning on the first success. A refused format is logged
 * and the loop goes on. A bad_alloc while building or converting ends the call with an empty
 * result.
 */
#include "render/TextureService.h"

#include "render/TexelImage.h"

#include <new>
#include <optional>
#include <vector>

namespace zotel {

namespace {

// Converts each level into a TextureLevel with that level's width and height; the chain is not
// changed, so later candidates reuse it.
PreparedTexture prepare(const std::vector<TexelImage>& chain, TextureFormat format)
{
    PreparedTexture texture;
    texture.format = format;
    texture.levels.reserve(chain.size());
    for (const TexelImage& level : chain)
        texture.levels.push_back(TextureLevel{level.width, level.height, convertLevel(level, format)});
    return texture;
}

} // namespace

CreatedTexture TextureService::createTexture(std::span<const std::uint8_t> texels, int width, int height,
                                             SourceKind kind, std::span<const std::uint8_t> candidates,
                                             bool mipmapped)
{
    CreatedTexture result;
    if (width <= 0 || height <= 0) {
        log_->reportErrorf("Could not create texture (%ix%i): the image is empty.", {width, height});
        return result;
    }
    auto bpp = static_cast<std::size_t>(bytesPerTexel(kind));
    // Dividing instead of multiplying avoids overflow: a 4 x 4 Bgra32 image with 63 bytes gives 63
    // / 4 / 4 = 3 < 4 and is refused.
    if (texels.size() / bpp / static_cast<std::size_t>(width) < static_cast<std::size_t>(height)) {
        log_->reportErrorf("Could not create texture (%ix%i): the image data is incomplete.", {width, height});
        return result;
    }
    if (maxTextureSize_ < 1) {
        log_->reportErrorf("Could not create texture (%ix%i): the device reports no usable texture size.",
                           {width, height});
        return result;
    }

    // Usability is judged on the reduced size: 600 wide with maximum 256 gives factor 3 and is
    // checked as 200 wide.
    const int reducedWidth = width / reductionFactor(width, maxTextureSize_);
    const int reducedHeight = height / reductionFactor(height, maxTextureSize_);
    const char* mipText = mipmapped ? "MipMapped" : "Not MipMapped";

    // The reduced image and its levels are made once, in 32 bits for the
    // colour formats and in 8 bits for PAL8, and shared by the candidates.
    std::optional<std::vector<TexelImage>> colourChain;
    std::optional<std::vector<TexelImage>> grayChain;
    bool anyUsable = false;
    try {
        for (std::uint8_t code : candidates) {
            if (code == kEndOfCandidates)
                break;
            TextureFormat format = formatFromCode(code);
            if (!isFormatUsable(support_, format, reducedWidth, reducedHeight, kind))
                continue;
            anyUsable = true;

            PreparedTexture prepared;
            if (format == TextureFormat::PAL8) {
                // The source is reduced with one channel, which matches it because isFormatUsable
                // admits PAL8 only for Gray8.
                if (!grayChain)
                    grayChain = buildMipChain(reduceToFit(texels, width, height, 1, maxTextureSize_), mipmapped);
                prepared = prepare(*grayChain, format);
            } else {
                if (!colourChain) {
                    TexelImage base = reduceToFit(texels, width, height, static_cast<int>(bpp), maxTextureSize_);
                    // A grey source is widened to BGRA after reduction, so averaging runs on one
                    // byte per texel.
                    if (kind == SourceKind::Gray8)
                        base = grayToBgra(base);
                    colourChain = buildMipChain(std::move(base), mipmapped);
                }
                prepared = prepare(*colourChain, format);
            }

            result.texture = factory_->createTexture(prepared);
            if (result.texture) {
                result.format = format;
                log_->writef("Created %.2f MB texture.\n", {static_cast<double>(prepared.byteSize()) / 1048576.0});
                return result;
            }
            // The factory returned no texture; result.format is still None.
            if (format == TextureFormat::PAL8)
                log_->reportErrorf("Could not create gray texture (%ix%i, %s).", {reducedWidth, reducedHeight, mipText});
            else
                log_->reportErrorf("Could not create texture (%ix%i, format %i, %s).",
                                   {reducedWidth, reducedHeight, static_cast<int>(format), mipText});
        }
    } catch (const std::bad_alloc&) {
        // Chains built so far are dropped; the logged size is the source's, not the reduced one.
        log_->reportErrorf("Could not create texture (%ix%i): out of memory.", {width, height});
        return CreatedTexture{};
    }

    // Separates no candidate passing the checks from every usable one being refused; both return
    // an empty result.
    if (!anyUsable)
        log_->reportError("Could not find a suitable texture format.");
    else
        log_->write("Failed to create texture.\n");
    return result;
}

} // namespace zotel
