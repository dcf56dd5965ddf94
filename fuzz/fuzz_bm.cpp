// BM textures from untrusted bytes: every cell the decoder makes has the
// pixels its size says, the resource stays within its pixel budget, and a
// file that gives no cell says why.

#include "gamedata/BmTexture.h"

#include <cstdint>
#include <cstdlib>
#include <span>

using namespace zotel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    BmTexture bm = decodeBm(std::span<const std::uint8_t>(data, size), "FUZZ.BM");
    std::size_t total = 0;
    for (const ImageCell& cell : bm.cells) {
        if (cell.width <= 0 || cell.height <= 0)
            std::abort();
        std::size_t pixels = static_cast<std::size_t>(cell.width) * static_cast<std::size_t>(cell.height);
        if (cell.pixels.size() != pixels || pixels > kMaxCellPixels)
            std::abort();
        total += pixels;
    }
    if (total > kMaxResourcePixels)
        std::abort();
    if (bm.multiple && (bm.width != 0 || bm.height != 0))
        std::abort();
    if (bm.cells.empty() && bm.problem.empty())
        std::abort();
    if (bm.weapon && !bm.transparent)
        std::abort();
    return 0;
}
