/*
 * Names the bits of three flag words: each constexpr table pairs a bit mask with its dialog text,
 * its short name and whether the engine alone sets it. The accessors hand the tables out as spans,
 * and the two helpers work on any of them: one ORs every mask together, the other joins the short
 * names of the bits set in a word. Each table is listed in ascending bit order, which is therefore
 * the order flagNameList yields.
 */
#include "levellib/FlagNames.h"

#include <array>

namespace zotel {

namespace {

// Bits 0x1 through 0x80000 are each named once, so namedBits of this table is 0xFFFFF; RENDERED
// and PLAYER are the two entries marked disabled.
constexpr std::array kSectorFlag1 = {
    FlagName{0x1, "Exterior - No Ceiling (Sky)", "SKY"},
    FlagName{0x2, "Door", "DOOR"},
    FlagName{0x4, "Shot Reflection (Magnetic Seal)", "MAGSEAL"},
    FlagName{0x8, "Exterior Adjoin", "ADJOIN_SKY"},
    FlagName{0x10, "Ice Floor (Skating)", "ICE"},
    FlagName{0x20, "Snow Floor", "SNOW"},
    FlagName{0x40, "Exploding Wall/Door", "EXPLODING"},
    FlagName{0x80, "Exterior - No Floor (Pit)", "PIT"},
    FlagName{0x100, "Exterior Floor Adjoin", "ADJOIN_PIT"},
    FlagName{0x200, "Crushing Sector", "CRUSHING"},
    FlagName{0x400, "No Wall Draw (Horizon)", "HORIZON"},
    FlagName{0x800, "Low Damage", "LOW_DAMAGE"},
    FlagName{0x1000, "High Damage", "HIGH_DAMAGE"},
    FlagName{0x2000, "No Smart Object Reaction", "NO_SMART"},
    FlagName{0x4000, "Smart Object Reaction", "SMART"},
    FlagName{0x8000, "Subsector", "SUBSECTOR"},
    FlagName{0x10000, "Safe Sector", "SAFE"},
    FlagName{0x20000, "Rendered (Do Not Use)", "RENDERED", true},
    FlagName{0x40000, "Player (Do Not Use)", "PLAYER", true},
    FlagName{0x80000, "Secret Sector", "SECRET"},
};

// Sixteen bits, 0x1 through 0x8000, so namedBits of this table is 0xFFFF.
constexpr std::array kWallFlag1 = {
    FlagName{0x1, "Adjoining Mid Texture", "ADJOINING_MID_TX"},
    FlagName{0x2, "Illuminated Sign", "ILLUMINATED_SIGN"},
    FlagName{0x4, "Flip Texture Horizontally", "FLIP_TEXTURE_HORIZONTALLY"},
    FlagName{0x8, "Elevator Can Change Wall Light", "ELEV_CAN_CHANGE_WALL_LIGHT"},
    FlagName{0x10, "Wall Texture Anchored", "WALL_TX_ANCHORED"},
    FlagName{0x20, "Wall Morphs with Elevator", "WALL_MORPHS_WITH_ELEV"},
    FlagName{0x40, "Elevator Can Scroll Top Texture", "ELEV_CAN_SCROLL_TOP_TX"},
    FlagName{0x80, "Elevator Can Scroll Mid Texture", "ELEV_CAN_SCROLL_MID_TX"},
    FlagName{0x100, "Elevator Can Scroll Bot Texture", "ELEV_CAN_SCROLL_BOT_TX"},
    FlagName{0x200, "Elevator Can Scroll Sign Texture", "ELEV_CAN_SCROLL_SIGN_TX"},
    FlagName{0x400, "Hide On Map", "HIDE_ON_MAP"},
    FlagName{0x800, "Show As Normal On Map", "SHOW_AS_NORMAL_ON_MAP"},
    FlagName{0x1000, "Sign Is Anchored", "SIGN_ANCHORED"},
    FlagName{0x2000, "Wall Damages Player", "WALL_DAMAGES_PLAYER"},
    FlagName{0x4000, "Show As Ledge On Map", "SHOW_AS_LEDGE_ON_MAP"},
    FlagName{0x8000, "Show As Door On Map", "SHOW_AS_DOOR_ON_MAP"},
};

// Only the low four bits are named, so namedBits of this table is 0xF.
constexpr std::array kWallFlag3 = {
    FlagName{0x1, "Can Always Walk", "CAN_ALWAYS_WALK"},
    FlagName{0x2, "Player And Enemeis Can Not Walk Through Wall", "CAN_NEVER_WALK"},
    FlagName{0x4, "Enemies Only Can Not Walk Through Wall", "ENEMIES_CAN_NOT_WALK"},
    FlagName{0x8, "Can Not Fire Through Wall", "CAN_NOT_FIRE"},
};

} // namespace

std::span<const FlagName> sectorFlag1Names() { return kSectorFlag1; }
std::span<const FlagName> wallFlag1Names() { return kWallFlag1; }
std::span<const FlagName> wallFlag3Names() { return kWallFlag3; }

// Bits a table does not name stay out of the mask; an empty table gives 0.
std::uint32_t namedBits(std::span<const FlagName> table)
{
    std::uint32_t mask = 0;
    for (const FlagName& flag : table)
        mask |= flag.value;
    return mask;
}

// Bits set in the word but absent from the table add nothing. For wall flags 3 with word 0x9 and
// separator ", " the result is "CAN_ALWAYS_WALK, CAN_NOT_FIRE"; a word of 0 gives an empty string.
std::string flagNameList(std::span<const FlagName> table, std::uint32_t word,
                         std::string_view separator)
{
    std::string list;
    for (const FlagName& flag : table) {
        if ((word & flag.value) == 0)
            continue;
        // The separator goes only between names, never before the first one.
        if (!list.empty())
            list += separator;
        list += flag.tipName;
    }
    return list;
}

} // namespace zotel
