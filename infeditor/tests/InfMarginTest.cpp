// The margin's plain-language reading of a line, and the level's sectors
// looked up by name when it is worked out.

#include "infeditor/InfMargin.h"
#include "infeditor/InfText.h"
#include "levellib/Level.h"

#include <gtest/gtest.h>

#include <string>

namespace zotel {
namespace {

// This builds one named sector with floor 2, ceiling -16.5 and ambient 20. flipAltitudes is stored
// as 0 or 1.
void addDoor(Level& level, bool flipAltitudes)
{
    level.flipAltitudes = flipAltitudes ? 1 : 0;
    Sector& door = *level.addSector();
    door.setName("DOOR1");
    door.floorAltitude = 2.0f;
    door.ceilingAltitude = -16.5f;
    door.setAmbient(20);
}

// The last line of `text`, read in the margin.
std::string marginOfLast(const std::string& text, const Level* level = nullptr)
{
    const InfText inf = InfText::fromBytes(text);
    // marginText receives the whole text, so earlier lines can set the item and sector the last
    // line belongs to.
    return marginText(inf, inf.lineCount() - 1, level);
}

TEST(InfMargin, ExplainsMasksFlagsAndBits)
{
    struct Case {
        const char* line;
        const char* margin;
    };
    // Only lower-case keys read: "EVENT_MASK" and "Flags" give nothing. Keys inside a comment give
    // nothing, a trailing comment is ignored, and no blank is needed after the colon. The same
    // set_bits numbers read against different names when the target carries a parenthesised
    // suffix.
    const Case cases[] = {
        {"  event_mask: 3", "Cross"},
        {"  event_mask: 52", "Enter,Nudge"},
        {"  event_mask: *", "Cross,Enter,Leave,Nudge,Explosion,Weapon,Land"},
        {"  event_mask: 0", "INF only"},
        {"  event_mask: 17 /* 1 + 16 */", "Cross from front,Nudge inside"},
        {"  event_mask:34", "Cross from back,Nudge outside"},
        {"  entity_mask: *", "Enemy,Weapon,Player"},
        {"  entity_mask: 2", "None"},
        {"  entity_mask: 9", "Enemy,Weapon"},
        {"  flags: 1", "Move on floor"},
        {"  flags: 3", "Move on floor,2nd alt."},
        {"  flags: 4", "None"},
        {"  message: 1 door1 set_bits 1 9", "SKY,ADJOIN_SKY"},
        {"  message: 1 door1(2) set_bits 1 9", "ADJOINING_MID_TX,ELEV_CAN_CHANGE_WALL_LIGHT"},
        {"  message: 1 door1(2) clear_bits 3 2", "CAN_NEVER_WALK"},
        {"  message: 1 door1 clear_bits 2 9", ""},
        {"  EVENT_MASK: 3", ""},
        {"  Flags: 1", ""},
        {"  /* event_mask: 3 */", ""},
        {"  stop: 1 hold", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(marginOfLast(c.line), c.margin) << c.line;
}

TEST(InfMargin, CountsTheItemsOfTheWholeText)
{
    // The "items 9" line shows the real count. "item: sector" and "item: level" count, the
    // commented item does not, so it shows 2.
    const std::string text = "INF 1.0\nitems 9\nitem: sector name: a\n/* item: sector name: b */\nitem: level\n";
    const InfText inf = InfText::fromBytes(text);
    EXPECT_EQ(marginText(inf, 1, nullptr), "items 2");
}

TEST(InfMargin, ShowsTheAltitudesAndLightOfTheElevatorsSector)
{
    const std::string item = "item: sector name: door1\n  seq\n";
    Level shown;
    addDoor(shown, false);
    Level flipped;
    addDoor(flipped, true);
    // The sector is named "door1" here but "DOOR1" in the level, and it is still found. The
    // flipped level negates both altitudes, 2 becoming -2.00 and -16.5 becoming 16.50, shown with
    // two decimals.
    EXPECT_EQ(marginOfLast(item + "    class: elevator move_fc", &shown), "F: 2.00 C: -16.50");
    EXPECT_EQ(marginOfLast(item + "    class: elevator move_ceiling", &flipped), "F: -2.00 C: 16.50");
    EXPECT_EQ(marginOfLast(item + "    class: elevator change_light", &shown), "Light: 20");
    EXPECT_EQ(marginOfLast(item + "    class: elevator basic", &shown), "");
    // The line's sector "gone" is not in the level, so nothing is shown.
    EXPECT_EQ(marginOfLast("item: sector name: gone\n  class: elevator move_floor", &shown), "")
        << "a sector the level does not have";
    EXPECT_EQ(marginOfLast(item + "    class: elevator move_floor", nullptr), "");
}

TEST(InfMargin, ACommentOverThreeLinesHidesItsKeywords)
{
    const InfText inf = InfText::fromBytes("/* event_mask: 3\n"
                                           "   entity_mask: *\n"
                                           "   flags: 1 */ event_mask: 8\n"
                                           "   flags: 2\n");
    EXPECT_EQ(marginText(inf, 0, nullptr), "");
    EXPECT_EQ(marginText(inf, 1, nullptr), "");
    EXPECT_EQ(marginText(inf, 2, nullptr), "Leave") << "the key after the comment counts";
    EXPECT_EQ(marginText(inf, 3, nullptr), "Move on 2nd alt.");
}

} // namespace
} // namespace zotel
