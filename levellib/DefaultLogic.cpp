/*
 * Fixed default logic text is kept here for known sprite, frame and 3D model data files, one table
 * per object class. defaultLogicFor picks the table from the class and returns the first row whose
 * name matches the file through equalsIgnoringCase, or nothing. LevelObject::applyDefaultLogic
 * clears the object's logic and then sets either a fixed text for the Spirit class or the table
 * text for its data file's name. The returned views point into string literals, so they stay valid
 * for the whole program.
 */
#include "levellib/DefaultLogic.h"

#include "gamedata/TextLine.h"

namespace zotel {

namespace {

// dataFile is the key looked up. lines is the logic text, with several lines separated by '\n'.
struct DefaultLogic {
    std::string_view dataFile;
    std::string_view lines;
};

// Sprite rows are keyed by .WAX names. One row may hold several logic lines.
constexpr DefaultLogic kSpriteLogic[] = {
    {"BARREL.WAX", "LOGIC:BARREL"},
    {"BOBAFETT.WAX", "LOGIC:BOBAFETT\nBOSS:TRUE"},
    {"BOSSK.WAX", "LOGIC:BOSSK"},
    {"CFLAME.WAX", "LOGIC:ANIM\nRADIUS:0"},
    {"CHAIR.WAX", "LOGIC:SCENERY"},
    {"COMMANDO.WAX", "LOGIC:COMMANDO"},
    {"DFLAME.WAX", "LOGIC:ANIM\nRADIUS:0"},
    {"EMSCULP.WAX", "LOGIC:SCENERY\nLOGIC:ANIM"},
    {"EWOK86.WAX", "LOGIC:SCENERY\nLOGIC:ANIM"},
    {"FROGBOWL.WAX", "LOGIC:SCENERY\nLOGIC:ANIM\nRADIUS:0"},
    {"GAMGUARD.WAX", "LOGIC:G_GUARD"},
    {"HANGLIT.WAX", "LOGIC:SCENERY\nLOGIC:ANIM\nHEIGHT:-6\nRADIUS:0"},
    {"IARMOR.WAX", "LOGIC:SHIELD\nLOGIC:ANIM"},
    {"ICEILIT2.WAX", "LOGIC:SCENERY"},
    {"IDPLANS.WAX", "LOGIC:PLANS"},
    {"IFLRLIT.WAX", "LOGIC:SCENERY\nRADIUS:0"},
    {"IINVINC.WAX", "LOGIC:INVINCIBLE\nLOGIC:ANIM"},
    {"ILIFE.WAX", "LOGIC:LIFE\nLOGIC:ANIM"},
    {"INAVA.WAX", "LOGIC:NAVA\nLOGIC:ANIM"},
    {"INTDROID.WAX", "LOGIC:INT_DROID"},
    {"IREVIVE.WAX", "LOGIC:REVIVE\nLOGIC:ANIM"},
    {"KELL.WAX", "LOGIC:KELL"},
    {"LIT1.WAX", "LOGIC:SCENERY\nLOGIC:ANIM"},
    {"LIT2.WAX", "LOGIC:SCENERY\nLOGIC:ANIM"},
    {"OFFCFIN.WAX", "LOGIC:I_OFFICER"},
    {"PHASE1.WAX", "LOGIC:D_TROOP1\nBOSS:TRUE"},
    {"PHASE2.WAX", "LOGIC:D_TROOP2\nBOSS:TRUE"},
    {"PHASE3X.WAX", "LOGIC:D_TROOP3\nBOSS:TRUE"},
    {"PROBE.WAX", "LOGIC:PROBE_DROID"},
    {"REDLIT.WAX", "LOGIC:SCENERY\nLOGIC:ANIM\nHEIGHT:-3"},
    {"REEYEES.WAX", "LOGIC:REE_YEES"},
    {"REMOTE.WAX", "LOGIC:REMOTE"},
    {"ROCK.WAX", "LOGIC:SCENERY\nRADIUS:0"},
    {"SEWERBUG.WAX", "LOGIC:SEWER1"},
    {"STORMFIN.WAX", "LOGIC:TROOP"},
    {"TABLE.WAX", "LOGIC:SCENERY"},
    {"TALLIT1.WAX", "LOGIC:SCENERY\nLOGIC:ANIM"},
    {"TALLIT2.WAX", "LOGIC:SCENERY\nLOGIC:ANIM"},
    {"TBLELIT.WAX", "LOGIC:SCENERY\nLOGIC:ANIM\nRADIUS:0"},
    {"TRIPLT.WAX", "LOGIC:ANIM"},
};

// Frame rows are keyed by .FME names. Some set only a height or radius and no logic line.
constexpr DefaultLogic kFrameLogic[] = {
    {"BEERPIP.FME", "HEIGHT:-9\nRADIUS:0"},
    {"CHAIN.FME", "RADIUS:0"},
    {"DEDBODY1.FME", "RADIUS:0"},
    {"DEDBODY2.FME", "RADIUS:0"},
    {"DEDBODY3.FME", "RADIUS:0"},
    {"GFVENTDN.FME", "HEIGHT:2"},
    {"GFVENTUP.FME", "HEIGHT:-2"},
    {"IAUTOGUN.FME", "LOGIC:AUTOGUN"},
    {"IBATTERY.FME", "LOGIC:BATTERY"},
    {"ICANNON.FME", "LOGIC:CANNON"},
    {"ICHARGE.FME", "LOGIC:SUPERCHARGE"},
    {"ICLEATS.FME", "LOGIC:CLEATS"},
    {"ICONCUS.FME", "LOGIC:CONCUSSION"},
    {"IDATA.FME", "LOGIC:DATATAPE\nRADIUS:1.5\nLOGIC:UPDATE"},
    {"IDET.FME", "LOGIC:DETONATOR"},
    {"IDETS.FME", "LOGIC:DETONATORS"},
    {"IDTGUN.FME", "LOGIC:DT_WEAPON"},
    {"IENERGY.FME", "LOGIC:ENERGY"},
    {"IFUSION.FME", "LOGIC:FUSION"},
    {"IGOGGLES.FME", "LOGIC:GOGGLES"},
    {"IKEYB.FME", "LOGIC:BLUE"},
    {"IKEYR.FME", "LOGIC:RED"},
    {"IKEYY.FME", "LOGIC:YELLOW"},
    {"IMASK.FME", "LOGIC:MASK"},
    {"IMEDKIT.FME", "LOGIC:MEDKIT"},
    {"IMINE.FME", "LOGIC:MINE"},
    {"IMINES.FME", "LOGIC:MINES"},
    {"IMORTAR.FME", "LOGIC:MORTAR"},
    {"IMSL.FME", "LOGIC:MISSILE"},
    {"IMSLS.FME", "LOGIC:MISSILES"},
    {"IPHRIK.FME", "LOGIC:PHRIK"},
    {"IPILE.FME", "LOGIC:PILE"},
    {"IPLAZMA.FME", "LOGIC:PLASMA"},
    {"IPOWER.FME", "LOGIC:POWER"},
    {"ISHELL.FME", "LOGIC:SHELL"},
    {"ISHELLS.FME", "LOGIC:SHELLS"},
    {"IST-GUNI.FME", "LOGIC:RIFLE"},
    {"IST-GUNU.FME", "LOGIC:RIFLE"},
    {"LANDMINE.FME", "LOGIC:LAND_MINE"},
};

// 3D model rows are keyed by .3DO names. Some carry extra quoted arguments within a line.
constexpr DefaultLogic kModelLogic[] = {
    {"CARGO.3DO", "LOGIC:KEY\nVUE:CARGOALL.VUE\nFRAME_RATE:10\nRADIUS:6"},
    {"DEATH.3DO", "LOGIC:UPDATE\nFLAGS:16\nD_YAW:50"},
    {"GUN.3DO", "LOGIC:TURRET"},
    {"HUMAN3.3DO", "LOGIC:UPDATE\nFLAGS:16\nD_YAW:50"},
    {"KYL3DO.3DO", "LOGIC:KEY\nPAUSE:TRUE"},
    {"MOUSEBOT.3DO", "LOGIC:MOUSEBOT"},
    {"RAMENG.3DO", "LOGIC:UPDATE\nD_ROLL:999\nFLAGS:32"},
    {"TB_FAN.3DO", "LOGIC:UPDATE\nD_PITCH:999\nFLAGS:8"},
    {"TIELO-3.3DO", "LOGIC:KEY\nVUE:TIE.VUE \"PIT\"\nVUE_APPEND:TIE.VUE \"PIT01\""},
    {"WELDARM.3DO", "LOGIC:WELDER"},
    {"WELDBASE.3DO", "RADIUS:2.5"},
};

// The scan is linear in table order, and N is deduced from the array, so one template serves all
// three tables.
template <std::size_t N>
std::optional<std::string_view> find(const DefaultLogic (&table)[N], std::string_view dataFile)
{
    for (const DefaultLogic& row : table) {
        if (equalsIgnoringCase(row.dataFile, dataFile))
            return row.lines;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string_view> defaultLogicFor(ObjectClass objectClass, std::string_view dataFile)
{
    // Any class without a table, Spirit included, yields no default.
    switch (objectClass) {
    case ObjectClass::Sprite:
        return find(kSpriteLogic, dataFile);
    case ObjectClass::Frame:
        return find(kFrameLogic, dataFile);
    case ObjectClass::Model3D:
        return find(kModelLogic, dataFile);
    default:
        return std::nullopt;
    }
}

void LevelObject::applyDefaultLogic()
{
    // Existing logic is cleared first, so an object whose data has no row ends up with no logic at
    // all.
    logic.clear();
    // Spirit is handled before the data check, so it gets its logic even without data.
    if (objectClass == ObjectClass::Spirit) {
        setLogicText("LOGIC:PLAYER\nEYE:TRUE");
        return;
    }
    if (data == nullptr)
        return;
    // The lookup uses the data file's name, and an unknown name leaves the logic empty.
    if (auto lines = defaultLogicFor(objectClass, data->name()))
        setLogicText(*lines);
}

} // namespace zotel
