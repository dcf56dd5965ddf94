#pragma once
// The INF editor's margin: a plain-language reading of the numbers of one
// line of the script (event masks, entity masks, elevator flags, flag bits
// that messages set or clear, the altitudes or light of the sector an
// elevator moves).
//
// Keywords are matched exactly, case-sensitively, and never inside a
// comment. The sector of an elevator is looked up in the level by name each
// time, so the margin follows the map and never holds on to a sector.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zotel {

class InfText;
class Level;

// One named bit of an INF-only mask: the bit and what it means.
struct InfMaskName {
    std::uint32_t bits;
    std::string_view text;
};

// The words the margin uses for the bits of an event mask, an entity mask
// and an elevator's flags, in the order they are listed.
std::string eventMaskText(std::uint32_t mask);
std::string entityMaskText(std::int32_t mask);
std::string elevatorFlagsText(std::int32_t flags);

// The margin text of line `index`; empty when no rule applies. `level` may be
// none (no sector is found then).
std::string marginText(const InfText& text, std::size_t index, const Level* level);

} // namespace zotel
