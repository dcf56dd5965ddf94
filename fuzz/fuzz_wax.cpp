// WAX animations from untrusted bytes: every reference in the action ->
// sequence -> frame -> cell graph points at an element that exists, each
// element is decoded once per file offset, and the cells stay within the
// pixel budget of one resource.

#include "gamedata/Wax.h"

#include <cstdint>
#include <cstdlib>
#include <set>
#include <span>

using namespace zotel;

namespace {

// Aborts when a condition fails, so the fuzzer reports that input as a crash.
void check(bool condition)
{
    if (!condition)
        std::abort();
}

// An index passes only as kWaxNone or inside the list; for a list of 3 elements, index 3 or -1
// (when -1 is not kWaxNone) aborts.
template <class List>
void checkReference(std::int32_t index, const List& list)
{
    check(index == kWaxNone || (index >= 0 && static_cast<std::size_t>(index) < list.size()));
}

// insert reports false for an offset already in the set, so two elements of one list carrying the
// same file offset abort.
template <class List>
void checkDistinctOffsets(const List& list)
{
    std::set<std::int32_t> offsets;
    for (const auto& element : list)
        check(offsets.insert(element.offset).second);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    WaxAnimation wax = decodeWax(std::span<const std::uint8_t>(data, size), "FUZZ.WAX");
    for (auto slot : wax.actionSlots)
        checkReference(slot, wax.actions);
    for (const auto& action : wax.actions) {
        for (auto sequence : action.sequences)
            checkReference(sequence, wax.sequences);
    }
    for (const auto& sequence : wax.sequences) {
        for (auto frame : sequence.frames)
            checkReference(frame, wax.frames);
    }
    for (const auto& frame : wax.frames)
        checkReference(frame.cell, wax.waxCells);
    // Pixels of every image some cell names, counted once for each cell that names it, so a shared
    // image is counted again.
    std::size_t total = 0;
    for (const auto& cell : wax.waxCells) {
        checkReference(cell.image, wax.cells);
        if (cell.image != kWaxNone) {
            // checkReference has just passed and the index is not kWaxNone, so this lookup stays
            // inside wax.cells.
            const ImageCell& image = wax.cells[static_cast<std::size_t>(cell.image)];
            check(image.width == cell.width && image.height == cell.height);
            // Both sides are size_t, so the product of two large dimensions does not overflow an
            // int.
            check(image.pixels.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
            total += image.pixels.size();
        }
    }
    check(total <= kMaxResourcePixels);
    checkDistinctOffsets(wax.actions);
    checkDistinctOffsets(wax.sequences);
    checkDistinctOffsets(wax.frames);
    checkDistinctOffsets(wax.waxCells);
    // Calls the lookups for every action and view slot pair at index 0; a null frame is skipped
    // and imageOf's result is discarded.
    for (std::size_t a = 0; a < WaxAnimation::kSlots; ++a) {
        for (std::size_t v = 0; v < WaxAnimation::kSlots; ++v) {
            if (const WaxFrame* frame = wax.frameAt(a, v, 0))
                (void)wax.imageOf(*frame);
        }
    }
    return 0;
}
