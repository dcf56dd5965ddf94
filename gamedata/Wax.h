#pragma once
// WAX animations: a sprite with up to 32 actions (walking, attacking, ...),
// each seen from up to 32 views (sequences), each a list of up to 32 frames,
// each frame placing one cell. Parents refer to children by file offset, and
// several parents may name the same offset: each element is decoded once and
// shared.

#include "gamedata/ImageResource.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zotel {

class GameFile;

inline constexpr std::int32_t kWaxNone = -1;

struct WaxCell {
    std::int32_t offset = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t dataSize = 0;
    bool compressed = false;
    // Index into the animation's cells, kWaxNone when the cell could not be decoded.
    std::int32_t image = kWaxNone;
};

struct WaxFrame {
    std::int32_t offset = 0;
    std::int32_t insertX = 0;
    std::int32_t insertY = 0;
    bool flipped = false;
    // Index into WaxAnimation::waxCells, or kWaxNone.
    std::int32_t cell = kWaxNone;
};

struct WaxSequence {
    std::int32_t offset = 0;
    // Indices into WaxAnimation::frames, kWaxNone for an empty slot.
    std::array<std::int32_t, 32> frames;
    WaxSequence() { frames.fill(kWaxNone); }
};

struct WaxAction {
    std::int32_t offset = 0;
    std::int32_t worldWidth = 0;
    std::int32_t worldHeight = 0;
    std::int32_t frameRate = 0;
    // Indices into WaxAnimation::sequences, one per view, kWaxNone for none.
    std::array<std::int32_t, 32> sequences;
    WaxAction() { sequences.fill(kWaxNone); }
};

class WaxAnimation : public ImageResource {
public:
    static constexpr std::size_t kSlots = 32;
    static constexpr std::size_t kHeaderSize = 160;
    static constexpr std::size_t kActionSize = 156;
    static constexpr std::size_t kSequenceSize = 144;

    // The counts the header claims; nothing relies on them.
    std::int32_t sequenceCount = 0;
    std::int32_t frameCount = 0;
    std::int32_t cellCount = 0;

    std::array<std::int32_t, kSlots> actionOffsets{};
    // Indices into `actions`, kWaxNone where the offset is 0 or unusable.
    std::array<std::int32_t, kSlots> actionSlots;

    // The distinct elements, in the order they were first met.
    std::vector<WaxAction> actions;
    std::vector<WaxSequence> sequences;
    std::vector<WaxFrame> frames;
    std::vector<WaxCell> waxCells;

    WaxAnimation() { actionSlots.fill(kWaxNone); }

    bool isTransparent() const override { return true; }
    bool anyCellCompressed() const;

    // The frame shown for an action slot, view and frame number; none where
    // any step of the way is empty.
    const WaxFrame* frameAt(std::size_t action, std::size_t view, std::size_t frame) const;
    // The image of a frame, none when its cell could not be decoded.
    const ImageCell* imageOf(const WaxFrame& frame) const;
};

WaxAnimation decodeWax(std::span<const std::uint8_t> data, std::string_view name);
WaxAnimation readWax(GameFile& file);
WaxAnimation readWaxFile(const std::string& path);

} // namespace zotel
