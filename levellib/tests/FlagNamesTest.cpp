/*
 * Checks the flag-name tables: flagNameList joins the names of a word's set bits, lowest bit
 * first, and namedBits gives the mask of bits each table names.
 */
#include "levellib/FlagNames.h"

#include <gtest/gtest.h>

namespace zotel {
namespace {

struct ListCase {
    std::span<const FlagName> (*table)();
    std::uint32_t word;
    const char* list;
};

TEST(FlagNames, ListsTheSetNamedBitsInAscendingOrder)
{
    // In 0x18000 only bit 15 is named by wallFlag1Names, whose mask is 0xFFFF, so bit 16 adds
    // nothing to the list.
    const ListCase cases[] = {
        {sectorFlag1Names, 0x80003, "SKY|DOOR|SECRET"},
        {sectorFlag1Names, 0x100000, ""},         // bit 20 has no name
        {sectorFlag1Names, 0x1800, "LOW_DAMAGE|HIGH_DAMAGE"},
        {wallFlag1Names, 0x9, "ADJOINING_MID_TX|ELEV_CAN_CHANGE_WALL_LIGHT"},
        {wallFlag1Names, 0x18000, "SHOW_AS_DOOR_ON_MAP"},
        {wallFlag3Names, 0x18, "CAN_NOT_FIRE"},
    };
    for (const ListCase& c : cases)
        EXPECT_EQ(flagNameList(c.table(), c.word, "|"), c.list) << c.word;
}

TEST(FlagNames, EachTableNamesOneContiguousRunOfBits)
{
    EXPECT_EQ(namedBits(sectorFlag1Names()), 0xFFFFFu);
    EXPECT_EQ(namedBits(wallFlag1Names()), 0xFFFFu);
    EXPECT_EQ(namedBits(wallFlag3Names()), 0xFu);
}

} // namespace
} // namespace zotel
