/*
 * Carries a flag dialog's word between the level and the check boxes. The FlagWord value picks the
 * name table, the caption and the field: sector flags 1, wall flags 1 or wall flags 3.
 * currentFlagWord reads the word the dialog opens with, and flagBoxesOf turns it into one box per
 * table row. flagWordOf builds the word back after OK, and storeFlagWord writes it into the bound
 * element as one edit. Each switch lets Sector1 fall through to the return after it.
 */
#include "panels/FlagWords.h"

#include "mapeditor/EditModes.h"
#include "mapeditor/EditorHost.h"
#include "panels/PanelFields.h"

namespace zotel {

std::span<const FlagName> flagTable(FlagWord word)
{
    switch (word) {
    // Breaks to the shared return below, so the sector table is also what any other value gets.
    case FlagWord::Sector1:
        break;
    case FlagWord::Wall1:
        return wallFlag1Names();
    case FlagWord::Wall3:
        return wallFlag3Names();
    }
    return sectorFlag1Names();
}

std::string_view flagDialogCaption(FlagWord word)
{
    switch (word) {
    case FlagWord::Sector1:
        break;
    case FlagWord::Wall1:
        return "Wall Flags 1";
    case FlagWord::Wall3:
        return "Wall Flags 3";
    }
    return "Sector Flags 1";
}

std::uint32_t currentFlagWord(const Level& level, FlagWord word)
{
    if (word == FlagWord::Sector1) {
        const Sector* sector = currentSector(level);
        // The field is a signed 32-bit value; the cast keeps its bits as they are.
        return sector != nullptr ? static_cast<std::uint32_t>(sector->flags1) : 0u;
    }
    const Wall* wall = currentWall(level);
    if (wall == nullptr)
        return 0;
    return static_cast<std::uint32_t>(word == FlagWord::Wall1 ? wall->flags1 : wall->flags3);
}

std::vector<bool> flagBoxesOf(std::span<const FlagName> table, std::uint32_t word)
{
    std::vector<bool> boxes;
    boxes.reserve(table.size());
    for (const FlagName& name : table)
        boxes.push_back((word & name.value) != 0);
    return boxes;
}

std::uint32_t flagWordOf(std::span<const FlagName> table, std::uint32_t old, const std::vector<bool>& checked)
{
    // Clears only the bits the table names: with old = 0x8001 and a table naming only 0x1, the
    // word starts as 0x8000.
    std::uint32_t word = old & ~namedBits(table);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const FlagName& name = table[i];
        // Disabled rows copy their bit from old; rows beyond checked's size count as unchecked.
        const bool set = name.disabled ? (old & name.value) != 0 : i < checked.size() && checked[i];
        if (set)
            word |= name.value;
    }
    return word;
}

void storeFlagWord(EditorHost& host, Level& level, const ElementKey& key, FlagWord word, std::uint32_t value)
{
    const auto stored = static_cast<std::int32_t>(value);
    std::int32_t* target = nullptr;
    if (word == FlagWord::Sector1) {
        // The key must belong to the matching panel, or nothing is bound and nothing is stored.
        if (Sector* sector = key.panel == EditMode::Sector ? boundSector(level, key) : nullptr)
            target = &sector->flags1;
    } else if (Wall* wall = key.panel == EditMode::Wall ? boundWall(level, key) : nullptr) {
        target = word == FlagWord::Wall1 ? &wall->flags1 : &wall->flags3;
    }
    if (target == nullptr)
        return;
    // The edit is opened even when nothing will change; endEdit(changed) decides whether a step is
    // recorded.
    host.beginEdit(flagDialogCaption(word));
    const bool changed = *target != stored;
    *target = stored;
    host.endEdit(changed);
    // Panels are refreshed even for an unchanged value; only the map repaint waits for a change.
    host.refreshPanels(word == FlagWord::Sector1 ? kAllPanels : kWallPanel);
    if (changed)
        host.repaintMap();
}

std::string flagTipText(FlagWord word, std::uint32_t value)
{
    // Uses CR LF between names, one name per line.
    return flagNameList(flagTable(word), value, "\r\n");
}

} // namespace zotel
