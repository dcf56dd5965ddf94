/*
 * Turns texture names into world-unit sizes, either from the first image of a BM in the project's
 * resource list and then the game's, or from a fixed table filled by name; texel counts are scaled
 * to one eighth of a unit.
 */
#include "mapeditor/TextureSizes.h"

#include "gamedata/BmTexture.h"
#include "gamedata/ResourceList.h"

#include <cctype>

namespace zotel {

namespace {

// Eight texels per unit: a 64-texel-wide image is 8 units wide.
constexpr double kUnitsPerTexel = 0.125;

// Fixed-table keys are stored and looked up in upper case, so names differing only in case meet;
// toupper gets an unsigned char because a negative char is undefined for it.
std::string upperCase(std::string_view name)
{
    std::string text(name);
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The size of the list's texture of that name: its first image's. Like the
// drawing, a listed texture without a usable image is passed over.
std::optional<TextureSize> sizeIn(const ResourceList* list, std::string_view name)
{
    if (list == nullptr)
        return std::nullopt;
    const auto* image = list->findAs<BmTexture>(name);
    if (image == nullptr || image->cells.empty())
        return std::nullopt;
    const ImageCell& cell = image->cells.front();
    return textureSizeFromTexels(cell.width, cell.height);
}

} // namespace

std::optional<TextureSize> textureSizeFromTexels(long long widthTexels, long long heightTexels)
{
    if (widthTexels <= 0 || heightTexels <= 0)
        return std::nullopt;
    return TextureSize{static_cast<double>(widthTexels) * kUnitsPerTexel,
                       static_cast<double>(heightTexels) * kUnitsPerTexel};
}

std::optional<TextureSize> CatalogueTextureSizes::sizeOf(std::string_view name) const
{
    // The game's list is asked only when the project gives no size, including when the project has
    // the name but no image.
    if (auto size = sizeIn(project_, name))
        return size;
    return sizeIn(game_, name);
}

void FixedTextureSizes::set(std::string_view name, int widthTexels, int heightTexels)
{
    sizes_[upperCase(name)] = TextureSize{static_cast<double>(widthTexels) * kUnitsPerTexel,
                                          static_cast<double>(heightTexels) * kUnitsPerTexel};
}

std::optional<TextureSize> FixedTextureSizes::sizeOf(std::string_view name) const
{
    const auto it = sizes_.find(upperCase(name));
    // set stores sizes unchecked, so zero or negative texel counts are refused here.
    if (it == sizes_.end() || !(it->second.width > 0.0) || !(it->second.height > 0.0))
        return std::nullopt;
    return it->second;
}

} // namespace zotel
