/*
 * Builds the four hover texts of a selector item and picks the cell an image item shows on a given
 * animation tick. selectorInfo always fills the filename line, then casts the resource to the
 * class its kind expects; when that cast fails, the other three texts stay empty. Textures and
 * animations report the size of their first cell through firstCellSize, which formats each size
 * with pixelsAndUnits.
 */
#include "selectors/SelectorModel.h"

#include "gamedata/BmTexture.h"
#include "gamedata/Fme.h"
#include "gamedata/Model3do.h"
#include "gamedata/TextNumbers.h"
#include "gamedata/VocSound.h"
#include "gamedata/Wax.h"

#include <string>

namespace zotel {

namespace {

// Sizes are shown in pixels and in world units, 8 pixels to the unit.
std::string pixelsAndUnits(std::string_view label, int pixels)
{
    // The units come from pixels × 0.125, so 64 pixels is 8 world units.
    return std::string(label) + std::to_string(pixels) + " (" + formatFixed(pixels * 0.125, 2) + ")";
}

std::string textureType(const BmTexture& texture)
{
    std::string type = "Type: ";
    if (texture.multiple)
        type += "Multiple, ";
    if (texture.isTransparent())
        type += "Transparent, ";
    if (texture.compressed)
        type += texture.compression == BmCompression::Rle0 ? "Compressed (RLE0)" : "Compressed (RLE)";
    // Each flag appends a word followed by ", ", so the trailing space and comma are trimmed. For
    // example, Multiple and Transparent give "Type: Multiple, Transparent", while no flags leave
    // "Type:", which becomes "Type: Simple"; the compressed text ends in ')' and is not trimmed.
    if (type.ends_with(' '))
        type.pop_back();
    if (type.ends_with(','))
        type.pop_back();
    if (type.ends_with(':'))
        type += " Simple";
    return type;
}

void firstCellSize(const ImageResource& image, SelectorInfo& info)
{
    // An image without cells reports 0 × 0 instead of reading its first cell.
    const int width = image.cells.empty() ? 0 : image.cells.front().width;
    const int height = image.cells.empty() ? 0 : image.cells.front().height;
    info.first = pixelsAndUnits("Width: ", width);
    info.second = pixelsAndUnits("Height: ", height);
}

} // namespace

SelectorInfo selectorInfo(AssetKind kind, const Resource* resource, std::string_view name)
{
    SelectorInfo info;
    info.filename = "Filename: " + std::string(name);
    switch (kind) {
    case AssetKind::Texture:
        if (const auto* texture = dynamic_cast<const BmTexture*>(resource)) {
            info.type = textureType(*texture);
            firstCellSize(*texture, info);
        }
        break;
    case AssetKind::Frame:
        if (const auto* frame = dynamic_cast<const FmeFrame*>(resource)) {
            info.type = frame->compressed ? "Type: Compressed" : "Type: Uncompressed";
            info.first = pixelsAndUnits("Insert X: ", frame->insertX);
            info.second = pixelsAndUnits("Insert Y: ", frame->insertY);
        }
        break;
    case AssetKind::Animation:
        if (const auto* animation = dynamic_cast<const WaxAnimation*>(resource)) {
            info.type = animation->anyCellCompressed() ? "Type: Compressed" : "Type: Uncompressed";
            firstCellSize(*animation, info);
        }
        break;
    case AssetKind::Model:
        if (const auto* model = dynamic_cast<const Model3do*>(resource)) {
            info.type = "Objects: " + std::to_string(model->objects.size());
            info.first = "Vertices: " + std::to_string(model->vertexCount());
            info.second = "Polygons: " + std::to_string(model->polygonCount());
        }
        break;
    case AssetKind::Sound:
        if (const auto* sound = dynamic_cast<const VocSound*>(resource)) {
            info.type = sound->repeating ? "Type: Repeating" : "Type: Single";
            info.first = "Length: " + formatFixed(sound->lengthSeconds(), 2) + " s";
        }
        break;
    }
    return info;
}

const ImageCell* selectorCell(const Resource* resource, std::uint32_t tick)
{
    const auto* image = dynamic_cast<const ImageResource*>(resource);
    if (image == nullptr || image->cells.empty())
        return nullptr;
    // The cells repeat with the tick: with 3 cells, tick 7 shows cell 1. A failed cast (models,
    // sounds) or an empty cell list gives null.
    return &image->cells[tick % image->cells.size()];
}

} // namespace zotel
