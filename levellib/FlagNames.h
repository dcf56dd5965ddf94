#pragma once
// The names of the flag bits a designer edits by name: sector flags 1, wall
// flags 1 and wall flags 3. One table per word serves the flag dialogs (the
// check-box text), the panels' tool tips and the INF editor's margin (the
// short upper-case name the game's INF vocabulary uses).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zotel {

struct FlagName {
    std::uint32_t value;         // the bit, as a mask
    std::string_view checkText;  // what the flag dialog's check box says
    std::string_view tipName;    // the short name of tool tips and the INF margin
    bool disabled = false;       // the engine sets it; the dialog shows it greyed
};

std::span<const FlagName> sectorFlag1Names();
std::span<const FlagName> wallFlag1Names();
std::span<const FlagName> wallFlag3Names();

// The mask of every bit a table names.
std::uint32_t namedBits(std::span<const FlagName> table);

// The short names of the bits set in `word`, in ascending bit order, joined
// by `separator`; empty when no named bit is set.
std::string flagNameList(std::span<const FlagName> table, std::uint32_t word,
                         std::string_view separator);

} // namespace zotel
