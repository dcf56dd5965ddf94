// Texture stitching: the textures of a run of selected walls continue from
// wall to wall, forward from the run's first wall or backward from its last.

#include "mapeditor/GeometryOps.h"
#include "mapeditor/TextureWrap.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <unordered_map>
#include <utility>

namespace zotel {

namespace {

struct PartField {
    unsigned bit;
    TextureRef Wall::*field;
};

// Top, mid, bottom: the order in which several parts are stitched.
constexpr std::array<PartField, 3> kParts = {{
    {kTopPart, &Wall::top},
    {kMidPart, &Wall::mid},
    {kBottomPart, &Wall::bottom},
}};

// Sizes by texture-table entry, each name asked once per operation.
class SizeCache {
public:
    explicit SizeCache(const TextureSizes& sizes) : sizes_(&sizes) {}

    std::optional<TextureSize> of(const TextureRef& ref)
    {
        if (ref.texture == nullptr)
            return std::nullopt;
        auto [it, inserted] = cache_.try_emplace(ref.texture);
        if (inserted)
            it->second = sizes_->sizeOf(ref.texture->name());
        return it->second;
    }

private:
    const TextureSizes* sizes_;
    std::unordered_map<const ResourceEntry*, std::optional<TextureSize>> cache_;
};

// The wall's length in the X-Z plane; none for a wall without both ends.
std::optional<double> lengthOf(const Wall& wall)
{
    if (!wall.hasVertices())
        return std::nullopt;
    return std::hypot(static_cast<double>(wall.right->x) - wall.left->x,
                      static_cast<double>(wall.right->z) - wall.left->z);
}

double floorOf(const Wall& wall)
{
    return wall.sector()->floorAltitude;
}

// Whether an offset can be stored: finite and within a float's range. A
// damaged file's huge or infinite values end a chain instead of spreading.
bool storable(double value)
{
    return std::isfinite(value) && std::fabs(value) <= static_cast<double>(FLT_MAX);
}

// The selected walls of every sector, in sector order and wall order,
// grouped into chains.
std::vector<std::vector<Wall*>> selectedChains(const Level& level)
{
    std::vector<Wall*> walls;
    for (const auto& sector : level.sectors())
        for (const auto& wall : sector->walls())
            if (wall->selected)
                walls.push_back(wall.get());
    return wallChains(walls);
}

// What one chain and part gave: how many walls took new offsets, and
// whether any offset differs from before.
struct PartResult {
    std::size_t assigned = 0;
    bool changed = false;
};

bool assign(TextureRef& ref, double offsetX, double offsetY)
{
    const auto x = static_cast<float>(offsetX);
    const auto y = static_cast<float>(offsetY);
    const bool differs = !(ref.offsetX == x) || !(ref.offsetY == y);
    ref.offsetX = x;
    ref.offsetY = y;
    return differs;
}

// Walks the chain from its anchor (the first wall forward, the last one
// backward), which keeps its offsets; each later wall takes the running
// horizontal offset and the vertical one shifted by the step in floor
// height. A wall without a known texture size or without both ends, or an
// offset that is no longer storable, ends the walk there.
PartResult stitchPart(const std::vector<Wall*>& chain, TextureRef Wall::*field, bool forward, SizeCache& sizes)
{
    PartResult result;
    const std::size_t n = chain.size();
    auto at = [&](std::size_t step) -> Wall& { return *chain[forward ? step : n - 1 - step]; };

    Wall& anchor = at(0);
    const TextureRef& first = anchor.*field;
    const std::optional<TextureSize> firstSize = sizes.of(first);
    const std::optional<double> firstLength = lengthOf(anchor);
    if (!firstSize || !firstLength)
        return result;
    double e = forward ? wrapAtMost(first.offsetX + *firstLength, firstSize->width)
                       : wrapAtLeast(first.offsetX - *firstLength, firstSize->width);
    double s = first.offsetY;

    for (std::size_t step = 1; step < n; ++step) {
        Wall& wall = at(step);
        TextureRef& ref = wall.*field;
        const std::optional<TextureSize> size = sizes.of(ref);
        const std::optional<double> length = lengthOf(wall);
        if (!size || !length)
            break;
        s = wrapWithin(s - (floorOf(wall) - floorOf(at(step - 1))), size->height);
        if (!storable(e) || !storable(s))
            break;
        result.changed |= assign(ref, e, s);
        ++result.assigned;
        e = forward ? wrapAtMost(e + *length, size->width) : wrapAtLeast(e - *length, size->width);
    }
    return result;
}

EditOutcome stitch(Level& level, unsigned parts, const TextureSizes& textureSizes, bool forward)
{
    SizeCache sizes(textureSizes);
    std::size_t walls = 0;
    bool changed = false;
    for (const std::vector<Wall*>& chain : selectedChains(level)) {
        if (chain.size() < 2)
            continue;
        // A wall stitched for several parts counts once: the walk of each
        // part covers a run from the anchor, so the longest run is the count.
        std::size_t longest = 0;
        for (const PartField& part : kParts) {
            if ((parts & part.bit) == 0)
                continue;
            const PartResult result = stitchPart(chain, part.field, forward, sizes);
            longest = std::max(longest, result.assigned);
            changed |= result.changed;
        }
        walls += longest;
    }
    EditOutcome outcome;
    outcome.changed = changed;
    outcome.panels = kWallPanel;
    if (walls > 0)
        outcome.status = "Stitched " + std::to_string(walls) + (walls == 1 ? " wall." : " walls.");
    return outcome;
}

} // namespace

EditOutcome stitchForward(Level& level, unsigned parts, const TextureSizes& sizes)
{
    return stitch(level, parts, sizes, true);
}

EditOutcome stitchBackward(Level& level, unsigned parts, const TextureSizes& sizes)
{
    return stitch(level, parts, sizes, false);
}

} // namespace zotel
