/*
 * Sums the bytes of a prepared texture's levels and fills the TextureHandle base: format, level
 * count and the first (largest) level's size, or 0 by 0 without levels.
 */
#include "render/RenderDevice.h"

namespace zotel {

std::size_t PreparedTexture::byteSize() const
{
    std::size_t total = 0;
    for (const TextureLevel& level : levels)
        total += level.data.size();
    return total;
}

TextureHandle::TextureHandle(const PreparedTexture& texture)
    : levels_(static_cast<int>(texture.levels.size())), format_(texture.format)
{
    if (!texture.levels.empty()) {
        width_ = texture.levels.front().width;
        height_ = texture.levels.front().height;
    }
}

} // namespace zotel
