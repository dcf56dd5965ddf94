/*
 * Tests the flag-word helpers behind the flags dialog. flagBoxesOf turns a stored word into one
 * box per table row, withRow changes the boxes of one bit, and flagWordOf merges the boxes back
 * into the word the dialog opened with. Bits that have no box, and the engine's bits, therefore
 * come through OK unchanged. Other tests check the tooltip text for set bits. They also check that
 * storeFlagWord writes to the element keyed when the dialog opened, as one host edit, or writes
 * nothing once that element is gone.
 */
#include "panels/FlagWords.h"

#include "mapeditor/tests/RecordingHost.h"
#include "mapeditor/tests/TestLevels.h"
#include "panels/PanelFields.h"

#include <gtest/gtest.h>

namespace zotel {
namespace {

// The loop visits every row rather than stopping at the first match, so every row carrying this
// value gets the new state.
std::vector<bool> withRow(std::vector<bool> boxes, std::span<const FlagName> table, std::uint32_t bit, bool on)
{
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].value == bit)
            boxes[i] = on;
    }
    return boxes;
}

TEST(FlagWords, OkKeepsTheBitsTheDialogDoesNotShow)
{
    const std::span<const FlagName> sector = sectorFlag1Names();
    const std::span<const FlagName> wall3 = wallFlag3Names();
    struct Case {
        std::span<const FlagName> table;
        std::uint32_t opened;
        std::uint32_t clear; // a box unticked before OK (0: none)
        std::uint32_t tick;  // a box ticked before OK (0: none)
        std::uint32_t stored;
    };
    // 1048577 is 0x100001: bit 0 has a box and bit 20 does not, so the word is stored back
    // unchanged. 0x1800 with the kLowDamage box cleared stores 0x1000. Wall3 0x18 with 0x8 cleared
    // and 0x1 ticked stores 0x11.
    const Case cases[] = {
        // Bit 20 is no flag the dialog shows: it survives OK.
        {sector, 1048577, 0, 0, 1048577},
        {sector, 0x1800, kLowDamage, 0, 0x1000},
        // The engine's bits cannot be changed from the dialog.
        {sector, 0x20000, 0x20000, 0, 0x20000},
        {sector, 0, 0, 0x40000, 0},
        {wall3, 0x18, 0, 0, 0x18},
        {wall3, 0x18, 0x8, 0x1, 0x11},
        {wallFlag1Names(), 0xFFFF0000u, 0, 0x4, 0xFFFF0004u},
    };
    for (const Case& c : cases) {
        std::vector<bool> boxes = flagBoxesOf(c.table, c.opened);
        if (c.clear != 0)
            boxes = withRow(boxes, c.table, c.clear, false);
        if (c.tick != 0)
            boxes = withRow(boxes, c.table, c.tick, true);
        EXPECT_EQ(flagWordOf(c.table, c.opened, boxes), c.stored) << c.opened;
    }
}

TEST(FlagWords, TipNamesTheSetBitsOnePerLine)
{
    // 0x80003 sets bits 0, 1 and 19, named one per line and joined with CRLF. Bit 20 alone has no
    // name, so its tip is empty. In Wall3, 0x18 sets two bits yet yields a single line.
    EXPECT_EQ(flagTipText(FlagWord::Sector1, 0x80003), "SKY\r\nDOOR\r\nSECRET");
    EXPECT_EQ(flagTipText(FlagWord::Sector1, 0x100000), "");
    EXPECT_EQ(flagTipText(FlagWord::Wall3, 0x18), "CAN_NOT_FIRE");
}

TEST(FlagWords, StoreGoesToTheElementTheDialogOpenedFor)
{
    Level level;
    testlevels::square(level, 0, 0);
    testlevels::square(level, 32, 0);
    level.currentSector = 0;
    // The key is taken while sector 0 is current, then sector 1 becomes current. The store must
    // follow the key, not the current sector.
    const ElementKey key = *currentElementKey(level, EditMode::Sector);
    level.currentSector = 1;
    test::RecordingHost host;
    storeFlagWord(host, level, key, FlagWord::Sector1, 0x80000);
    EXPECT_EQ(level.sectorAtIndex(0)->flags1, 0x80000);
    EXPECT_EQ(level.sectorAtIndex(1)->flags1, 0);
    EXPECT_EQ(host.calls, std::vector<std::string>{"changed Sector Flags 1"});
    EXPECT_EQ(host.refreshedPanels, kAllPanels);

    // The wall is gone: nothing is stored.
    level.currentSector = 1;
    // The wall key comes from sector 1, and removing that sector leaves the key naming a wall that
    // no longer exists. The store must then make no call and open no edit.
    const ElementKey wallKey = *currentElementKey(level, EditMode::Wall);
    level.removeSector(level.sectorAtIndex(1));
    test::RecordingHost after;
    storeFlagWord(after, level, wallKey, FlagWord::Wall1, 1);
    EXPECT_TRUE(after.calls.empty());
    EXPECT_EQ(after.openEdits, 0);
}

} // namespace
} // namespace zotel
