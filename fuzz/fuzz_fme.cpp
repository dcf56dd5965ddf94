// FME frames from untrusted bytes: at most one cell, of the size its header
// gives, and a reason whenever there is none.

#include "gamedata/Fme.h"

#include <cstdint>
#include <cstdlib>
#include <span>

using namespace zotel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FmeFrame frame = decodeFme(std::span<const std::uint8_t>(data, size), "FUZZ.FME");
    if (frame.cells.size() > 1)
        std::abort();
    if (frame.cells.empty()) {
        if (frame.problem.empty())
            std::abort();
        return 0;
    }
    const ImageCell& cell = frame.cells[0];
    if (cell.width != frame.width || cell.height != frame.height)
        std::abort();
    if (cell.pixels.size() != static_cast<std::size_t>(cell.width) * static_cast<std::size_t>(cell.height))
        std::abort();
    return 0;
}
