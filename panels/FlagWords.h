#pragma once
// The flag words the flag dialogs edit bit by bit (sector flags 1, wall
// flags 1 and 3): reading the boxes from a word, the Gas box's coupling
// with the two damage boxes, building the word back, and the tool-tip text
// of the panels' flag fields.
//
// OK keeps every bit the dialog does not show: new = (old & ~shown) |
// checked, so flags a file carries beyond the named ones survive the dialog.
// Disabled boxes (bits the engine sets) keep the state they had.

#include "levellib/FlagNames.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zotel {

class EditorHost;
class Level;
struct ElementKey;

enum class FlagWord { Sector1, Wall1, Wall3 };

std::span<const FlagName> flagTable(FlagWord word);

// The dialog's caption: "Sector Flags 1", "Wall Flags 1", "Wall Flags 3".
std::string_view flagDialogCaption(FlagWord word);

// The word a dialog opens with, read from the current sector or wall; 0
// when there is none.
std::uint32_t currentFlagWord(const Level& level, FlagWord word);

// One check state per row of the table, from the word.
std::vector<bool> flagBoxesOf(std::span<const FlagName> table, std::uint32_t word);

// The word after OK: the checked rows' bits over the bits the table does
// not name; disabled rows keep their bit of `old`.
std::uint32_t flagWordOf(std::span<const FlagName> table, std::uint32_t old, const std::vector<bool>& checked);

// Gas stands for both damage bits (Low Damage 0x800 and High Damage
// 0x1000 of sector flags 1).
inline constexpr std::uint32_t kLowDamage = 0x800;
inline constexpr std::uint32_t kHighDamage = 0x1000;
inline constexpr std::uint32_t kGas = kLowDamage | kHighDamage;

// Stores the word into the element the dialog was opened for, as one edit,
// when that element is still there; then refreshes what the panel refreshes
// after the dialog (all panels for a sector, the wall panel for a wall).
void storeFlagWord(EditorHost& host, Level& level, const ElementKey& key, FlagWord word, std::uint32_t value);

// The tool-tip text of a flag field: the names of the set bits, one per
// line (CR LF between), ascending; empty when no named bit is set.
std::string flagTipText(FlagWord word, std::uint32_t value);

} // namespace zotel
