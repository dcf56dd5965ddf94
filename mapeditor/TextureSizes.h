#pragma once
// The sizes of textures by name, for the operations that line textures up
// across walls. A texture's size is that of the first image of the BM of
// its name, looked up ignoring case among the project's textures first and
// the game's second; a name found in neither has no known size. Unlike the
// drawing of textures there is no stand-in image: lining a wall up on the
// size of a texture it does not show would be wrong.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace zotel {

class ResourceList;

// World units: one unit is 8 texels. Both are above 0.
struct TextureSize {
    double width = 0.0;
    double height = 0.0;
};

class TextureSizes {
public:
    virtual ~TextureSizes() = default;
    // None when no texture of the name has a size above 0 both ways.
    virtual std::optional<TextureSize> sizeOf(std::string_view name) const = 0;
};

// Knows no size at all.
class NoTextureSizes final : public TextureSizes {
public:
    std::optional<TextureSize> sizeOf(std::string_view) const override { return std::nullopt; }
};

// Sizes from decoded BM textures: the project's list, then the game's;
// either may be absent. The lists are read at each look-up, so a list that
// is filled again later is seen as it then is.
class CatalogueTextureSizes final : public TextureSizes {
public:
    CatalogueTextureSizes(const ResourceList* project, const ResourceList* game) : project_(project), game_(game) {}
    std::optional<TextureSize> sizeOf(std::string_view name) const override;

private:
    const ResourceList* project_;
    const ResourceList* game_;
};

// Sizes given by name (ignoring case), in texels, for callers that know
// them without files: tests and benchmarks.
class FixedTextureSizes final : public TextureSizes {
public:
    void set(std::string_view name, int widthTexels, int heightTexels);
    std::optional<TextureSize> sizeOf(std::string_view name) const override;

private:
    std::map<std::string, TextureSize> sizes_;
};

// A size in texels as world units; none unless both are above 0.
std::optional<TextureSize> textureSizeFromTexels(long long widthTexels, long long heightTexels);

} // namespace zotel
