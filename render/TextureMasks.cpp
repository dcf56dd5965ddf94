/*
 * Builds per-pixel masks from 8-bit colour indices and applies them to 32-bit texels.
 * transparencyMask marks index 0, bleedIntoTransparent copies neighbouring indices over masked
 * pixels, fullBrightMask and hasVisibleFullBright test indices below kFullBrightLimit, optionally
 * limited by a visibility mask, and setAlpha writes such a mask into the alpha bytes.
 */
#include "render/TextureMasks.h"

#include <algorithm>
#include <cstddef>

namespace zotel {

std::vector<std::uint8_t> transparencyMask(std::span<const std::uint8_t> indices)
{
    std::vector<std::uint8_t> mask(indices.size());
    std::transform(indices.begin(), indices.end(), mask.begin(),
                   [](std::uint8_t index) { return static_cast<std::uint8_t>(index == 0 ? 0 : 255); });
    return mask;
}

void bleedIntoTransparent(std::span<std::uint8_t> indices, std::span<const std::uint8_t> mask, int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    // Leaves everything unchanged when either span holds fewer than width times height entries;
    // dividing avoids computing that product.
    if (indices.size() / w < h || mask.size() / w < h)
        return;
    static constexpr int kOffsets[8][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Read when the pixel is visited, so a transparent pixel filled earlier passes its new
            // index on: in a row of three with only the first opaque, pixel 1 takes its index and
            // then gives it to pixel 2.
            std::uint8_t value = indices[static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)];
            for (const auto& offset : kOffsets) {
                int nx = x + offset[0];
                int ny = y + offset[1];
                if (nx < 0 || ny < 0 || nx >= width || ny >= height)
                    continue;
                std::size_t at = static_cast<std::size_t>(ny) * w + static_cast<std::size_t>(nx);
                // Only masked pixels are written, so opaque indices never change; a later visit
                // overwrites an earlier write.
                if (mask[at] == 0)
                    indices[at] = value;
            }
        }
    }
}

std::vector<std::uint8_t> fullBrightMask(std::span<const std::uint8_t> indices, std::span<const std::uint8_t> visible)
{
    std::vector<std::uint8_t> mask(indices.size());
    // A visibility mask shorter than the indices, including the empty default, is ignored entirely
    // and every pixel counts as shown.
    bool useVisible = visible.size() >= indices.size();
    for (std::size_t i = 0; i < indices.size(); ++i) {
        bool shown = !useVisible || visible[i] != 0;
        mask[i] = static_cast<std::uint8_t>(shown && indices[i] < kFullBrightLimit ? 255 : 0);
    }
    return mask;
}

bool hasVisibleFullBright(std::span<const std::uint8_t> indices, std::span<const std::uint8_t> visible)
{
    bool useVisible = visible.size() >= indices.size();
    for (std::size_t i = 0; i < indices.size(); ++i)
        if (indices[i] < kFullBrightLimit && (!useVisible || visible[i] != 0))
            return true;
    return false;
}

void setAlpha(std::span<std::uint8_t> bgra, std::span<const std::uint8_t> alpha)
{
    // Stops when either the texels or the alpha values run out.
    std::size_t count = std::min(bgra.size() / 4, alpha.size());
    for (std::size_t i = 0; i < count; ++i)
        bgra[i * 4 + 3] = alpha[i];
}

} // namespace zotel
