/*
 * Tests how logic lines become typed LogicProperty values and how those values are written back.
 * It also tests how three difficulty check boxes map to the game's difficulty numbers, and how
 * applyDefaultLogic chooses logic from the object's class and data file name. Typing is checked
 * one line at a time through addLogicLine and format, and whole blocks through setLogicText and
 * logicText. logicText writes a tab-indented SEQ ... SEQEND block, or a lone newline when there
 * are no properties.
 */
#include "levellib/DefaultLogic.h"
#include "levellib/ObjectList.h"

#include <gtest/gtest.h>

#include <string>

namespace zotel {
namespace {

using Type = LogicProperty::Type;

struct TypingCase {
    const char* line;
    Type type;
    const char* written; // the value as the O writer puts it back
};

TEST(LogicProperty, LinesAreTypedByKeyThenByValue)
{
    // A boolean value wins whatever the key, so LOGIC: False is Boolean although LOGIC otherwise
    // holds text. Next a known key fixes the type, and failing both, the value decides. An empty
    // value reads as integer 0.
    const TypingCase cases[] = {
        // booleans, whatever the key
        {"PAUSE: TRUE", Type::Boolean, "TRUE"},
        {"eye: true", Type::Boolean, "TRUE"},
        {"LOGIC: False", Type::Boolean, "FALSE"},
        // keys of integers, floats and text
        {"FLAGS: 16", Type::Integer, "16"},
        {"num_terminate:+3", Type::Integer, "3"},
        {"MAX_ALIVE:", Type::Integer, "0"},
        {"RADIUS: 0", Type::Float, "0.00"},
        {"radius:1.5", Type::Float, "1.50"},
        {"HEIGHT: -6", Type::Float, "-6.00"},
        {"D_YAW: 1e2", Type::Float, "100.00"},
        {"WANDER_TIME: .25", Type::Float, "0.25"},
        {"LOGIC: 12", Type::Text, "12"},
        {"VUE: TIE.VUE \"PIT\"", Type::Text, "TIE.VUE \"PIT\""},
        {"master:\toff", Type::Text, "off"},
        // any other key: the value decides
        {"SPEED: 12", Type::Integer, "12"},
        {"SPEED: -7", Type::Integer, "-7"},
        {"SPEED: 1.5", Type::Float, "1.50"},
        {"SPEED: -1.5", Type::Float, "-1.50"},
        {"SPEED: 2.500", Type::Float, "2.50"}, // trailing zeros change no value
        {"SPEED: 12a", Type::Text, "12a"},
        {"SPEED:", Type::Integer, "0"},
        {"DELAY: 5", Type::Integer, "5"},
        {"PLUGIN: a:b", Type::Text, "a:b"},
    };
    // Each line goes into a fresh object with no list, so each case starts with no properties.
    for (const auto& c : cases) {
        LevelObject object(nullptr);
        object.addLogicLine(c.line);
        ASSERT_EQ(object.logic.size(), 1u) << c.line;
        EXPECT_EQ(object.logic[0].valueType, c.type) << c.line;
        // Floats are formatted with two decimals, so 0 writes as 0.00, 1e2 as 100.00 and .25 as
        // 0.25; a leading + on an integer is dropped.
        EXPECT_EQ(object.logic[0].format(), c.written) << c.line;
    }
}

TEST(LogicProperty, ValuesThatOnlyLookLikeNumbersStayAsWritten)
{
    // A numeric type would write these back as another value ("1.20", "0",
    // "-1", "1.23", "4294967296.00"); as text they survive a save unchanged.
    const char* const values[] = {"1.2.3", "-", "--", "1-2", "-.", ".", "0x10", "1e5x", "4294967295", "99999999999",
        "1.234", "-0.125", "0.001", "16777217.5"};
    // Each value is tried under an integer key, a float key and an untyped key, so no key can
    // force a lossy numeric type.
    for (const char* key : {"SPEED", "FLAGS", "RADIUS"}) {
        for (const char* value : values) {
            LevelObject object(nullptr);
            object.addLogicLine(std::string(key) + ": " + value);
            ASSERT_EQ(object.logic.size(), 1u);
            EXPECT_EQ(object.logic[0].valueType, Type::Text) << key << ": " << value;
            EXPECT_EQ(object.logic[0].format(), value) << key;
        }
    }
    // Under a float key an exponent too small for two decimals.
    LevelObject tiny(nullptr);
    // Formatted with two decimals, this value would come out as 0.00, which differs from what was
    // read.
    tiny.addLogicLine("D_YAW: 1e-5");
    EXPECT_EQ(tiny.logic[0].valueType, Type::Text);
    // The edges of 32 bits are still numbers.
    LevelObject object(nullptr);
    object.addLogicLine("A: -2147483648");
    object.addLogicLine("B: 2147483647");
    // 2147483648 is one past the largest 32-bit int, so it stays text. The expected minimum is
    // spelled -2147483647 - 1 because the literal 2147483648 does not fit in int.
    object.addLogicLine("C: 2147483648");
    EXPECT_EQ(object.logic[0].valueType, Type::Integer);
    EXPECT_EQ(object.logic[0].intValue, -2147483647 - 1);
    EXPECT_EQ(object.logic[1].valueType, Type::Integer);
    EXPECT_EQ(object.logic[2].valueType, Type::Text);
}

TEST(LogicProperty, KeyIsTheTextBeforeTheFirstColonWithCaseKept)
{
    LevelObject object(nullptr);
    // Blanks around the key and the value are trimmed. A line with no colon adds nothing, while a
    // line that starts with a colon gives an empty key, with 5 typed as integer.
    object.addLogicLine("  Logic :\t troop  ");
    object.addLogicLine("no colon here");
    object.addLogicLine(":5");
    ASSERT_EQ(object.logic.size(), 2u);
    EXPECT_EQ(object.logic[0].key, "Logic");
    EXPECT_EQ(object.logic[0].textValue, "troop");
    EXPECT_EQ(object.logic[1].key, "");
    EXPECT_EQ(object.logic[1].intValue, 5);
}

TEST(LogicProperty, ParseValueFollowsTheType)
{
    // parseValue reads according to the type already set. For Boolean, true gives true and yes
    // gives false. For Float and Integer the leading number is taken and trailing text ignored, so
    // 2.345xyz formats as 2.35 and -12abc as -12.
    LogicProperty p;
    p.valueType = Type::Boolean;
    p.parseValue("true");
    EXPECT_TRUE(p.boolValue);
    p.parseValue("yes");
    EXPECT_FALSE(p.boolValue);
    p.valueType = Type::Float;
    p.parseValue("2.345xyz");
    EXPECT_EQ(p.format(), "2.35");
    p.valueType = Type::Integer;
    p.parseValue(" -12abc");
    EXPECT_EQ(p.format(), "-12");
}

TEST(LogicText, SequenceTextAndBack)
{
    LevelObject object(nullptr);
    EXPECT_EQ(object.logicText(), "\n");

    // The input has CR LF, blank lines, a two-line block comment, a # note, a lower-case seqend
    // and a property after it. All of it collapses into one block: comments vanish, HEIGHT moves
    // inside SEQEND, and RADIUS 2 becomes the Float 2.00.
    object.setLogicText("\t\tSEQ\r\n\t\t\tLOGIC:\tTROOP\r\n\n/* a comment\nspanning */ RADIUS: 2 # note\n"
                        "seqend\nHEIGHT: -1.5\n");
    EXPECT_EQ(object.logicText(), "\t\tSEQ\n\t\t\tLOGIC:\tTROOP\n\t\t\tRADIUS:\t2.00\n\t\t\tHEIGHT:\t-1.50\n\t\tSEQEND\n");

    LevelObject copy(nullptr);
    // Reading the tidy text back gives equal properties, so logicText and setLogicText round-trip.
    copy.setLogicText(object.logicText());
    EXPECT_EQ(copy.logic, object.logic);

    // A lone newline, the form written for no properties, reads back as no properties.
    copy.setLogicText("\n");
    EXPECT_TRUE(copy.logic.empty());
}

TEST(LogicText, PropertyLookupIgnoresCase)
{
    LevelObject object(nullptr);
    // Two keys differ only in case; property matches either spelling and returns the first.
    object.setLogicText("LOGIC: TROOP\nlogic: ANIM\n");
    ASSERT_NE(object.property("Logic"), nullptr);
    EXPECT_EQ(object.property("Logic")->textValue, "TROOP");
    EXPECT_EQ(object.property("EYE"), nullptr);
}

TEST(Difficulty, CheckBoxesGiveTheGameEncoding)
{
    struct Case {
        bool easy, medium, hard;
        int expected;
    };
    // Five combinations have codes: all three give -3, easy and medium -2, easy alone -1, medium
    // and hard 2, hard alone 3. Any other combination leaves the old value, here 7.
    const Case cases[] = {
        {true, true, true, -3},
        {true, true, false, -2},
        {true, false, false, -1},
        {false, true, true, 2},
        {false, false, true, 3},
        // other combinations leave it alone
        {true, false, true, 7},
        {false, true, false, 7},
        {false, false, false, 7},
    };
    for (const auto& c : cases) {
        LevelObject object(nullptr);
        object.difficulty = 7;
        object.setDifficulty(c.easy, c.medium, c.hard);
        EXPECT_EQ(object.difficulty, c.expected) << c.easy << c.medium << c.hard;
    }
}

TEST(DefaultLogic, DataFilesGetTheGamesLogic)
{
    struct Case {
        ObjectClass objectClass;
        const char* dataFile;
        const char* logic; // logicText of the result
    };
    // File names match without case, so stormfin.wax finds its logic. A known name under the wrong
    // class, such as STORMFIN.WAX as a FRAME, gets none, and so does SOUND.
    const Case cases[] = {
        {ObjectClass::Sprite, "stormfin.wax", "\t\tSEQ\n\t\t\tLOGIC:\tTROOP\n\t\tSEQEND\n"},
        {ObjectClass::Sprite, "HANGLIT.WAX",
            "\t\tSEQ\n\t\t\tLOGIC:\tSCENERY\n\t\t\tLOGIC:\tANIM\n\t\t\tHEIGHT:\t-6.00\n\t\t\tRADIUS:\t0.00\n\t\tSEQEND\n"},
        {ObjectClass::Sprite, "PHASE3X.WAX", "\t\tSEQ\n\t\t\tLOGIC:\tD_TROOP3\n\t\t\tBOSS:\tTRUE\n\t\tSEQEND\n"},
        {ObjectClass::Sprite, "TRIPLT.WAX", "\t\tSEQ\n\t\t\tLOGIC:\tANIM\n\t\tSEQEND\n"},
        {ObjectClass::Frame, "IDATA.FME",
            "\t\tSEQ\n\t\t\tLOGIC:\tDATATAPE\n\t\t\tRADIUS:\t1.50\n\t\t\tLOGIC:\tUPDATE\n\t\tSEQEND\n"},
        {ObjectClass::Frame, "IST-GUNU.FME", "\t\tSEQ\n\t\t\tLOGIC:\tRIFLE\n\t\tSEQEND\n"},
        {ObjectClass::Frame, "GFVENTDN.FME", "\t\tSEQ\n\t\t\tHEIGHT:\t2.00\n\t\tSEQEND\n"},
        {ObjectClass::Frame, "LANDMINE.FME", "\t\tSEQ\n\t\t\tLOGIC:\tLAND_MINE\n\t\tSEQEND\n"},
        {ObjectClass::Model3D, "CARGO.3DO",
            "\t\tSEQ\n\t\t\tLOGIC:\tKEY\n\t\t\tVUE:\tCARGOALL.VUE\n\t\t\tFRAME_RATE:\t10.00\n\t\t\tRADIUS:\t6.00\n"
            "\t\tSEQEND\n"},
        {ObjectClass::Model3D, "RAMENG.3DO",
            "\t\tSEQ\n\t\t\tLOGIC:\tUPDATE\n\t\t\tD_ROLL:\t999.00\n\t\t\tFLAGS:\t32\n\t\tSEQEND\n"},
        {ObjectClass::Model3D, "KYL3DO.3DO", "\t\tSEQ\n\t\t\tLOGIC:\tKEY\n\t\t\tPAUSE:\tTRUE\n\t\tSEQEND\n"},
        {ObjectClass::Model3D, "TIELO-3.3DO",
            "\t\tSEQ\n\t\t\tLOGIC:\tKEY\n\t\t\tVUE:\tTIE.VUE \"PIT\"\n\t\t\tVUE_APPEND:\tTIE.VUE \"PIT01\"\n\t\tSEQEND\n"},
        {ObjectClass::Model3D, "WELDBASE.3DO", "\t\tSEQ\n\t\t\tRADIUS:\t2.50\n\t\tSEQEND\n"},
        // files the game does not know, and classes without default logic
        {ObjectClass::Sprite, "MYGUARD.WAX", "\n"},
        {ObjectClass::Frame, "STORMFIN.WAX", "\n"},
        {ObjectClass::Sound, "CARGO.3DO", "\n"},
    };
    for (const auto& c : cases) {
        ObjectList list;
        LevelObject& object = *list.addObject();
        object.objectClass = c.objectClass;
        // The SPRITE, FRAME, 3D and SOUND cases all have tables, so this ASSERT only guards
        // against a malformed case.
        ResourceTable* table = list.tableFor(c.objectClass);
        ASSERT_NE(table, nullptr);
        object.data = table->add(c.dataFile);
        // Old logic is set first to show that applyDefaultLogic replaces it, and clears it when
        // there is no default.
        object.setLogicText("LOGIC: OLD");
        object.applyDefaultLogic();
        EXPECT_EQ(object.logicText(), c.logic) << c.dataFile;
    }
}

TEST(DefaultLogic, SpiritIsThePlayerAndOthersGetNone)
{
    LevelObject object(nullptr);
    object.objectClass = ObjectClass::Spirit;
    // A SPIRIT gets the player logic without any data file.
    object.applyDefaultLogic();
    EXPECT_EQ(object.logicText(), "\t\tSEQ\n\t\t\tLOGIC:\tPLAYER\n\t\t\tEYE:\tTRUE\n\t\tSEQEND\n");

    // SAFE gets no logic, and neither do SPRITE or 3D without a data file, even when they held
    // logic before.
    for (ObjectClass c : {ObjectClass::Safe, ObjectClass::Sprite, ObjectClass::Model3D}) {
        LevelObject other(nullptr);
        other.objectClass = c;
        other.setLogicText("LOGIC: OLD");
        other.applyDefaultLogic();
        EXPECT_TRUE(other.logic.empty()) << static_cast<int>(c);
    }
}

} // namespace
} // namespace zotel
