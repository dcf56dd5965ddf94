/*
 * Tests the INF script reader and the links between a level's sectors and walls and a script's
 * items. Text goes in through an in-memory GameFile, and summary flattens the result into one line
 * per item so whole scripts compare as lists of strings. Each SEQ line opens a new class entry on
 * the current item with that item's default class and sub-class, and later CLASS, CLIENT and
 * TARGET lines fill that entry. The fixture builds a three-sector level so that linkInf, clear,
 * rereading and destroying a script can be checked by counting the links left on sectors and
 * walls.
 */
#include "levellib/InfScript.h"

#include "gamedata/GameFile.h"
#include "levellib/Level.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zotel {
namespace {

// Test data lives in the inf subfolder of the build-defined ZOTEL_TEST_DATA folder.
std::string dataPath(const std::string& name)
{
    return std::string(ZOTEL_TEST_DATA) + "/inf/" + name;
}

// Feeds the text to readInf through a memory file named TEST.INF, so no file on disk is needed,
// and returns readInf's result.
bool readText(InfScript& script, const std::string& text)
{
    GameFile file;
    file.openMemory("TEST.INF", std::vector<std::uint8_t>(text.begin(), text.end()));
    return readInf(script, file);
}

// "K NAME WALL: c/s c/s ..." for every item, for comparing whole scripts.
std::vector<std::string> summary(const InfScript& script)
{
    std::vector<std::string> out;
    for (const auto& item : script.items()) {
        // The kind is printed as its number; the cases below show 0 for the level item, 1 for a
        // sector item and 2 for a line item.
        std::string line = std::to_string(static_cast<int>(item->kind())) + " " + item->name();
        // Only line items carry a wall number, so level and sector lines end at the name.
        if (item->kind() == InfItemKind::Line)
            line += " " + std::to_string(item->wallNumber);
        line += ":";
        for (const auto& c : item->classes()) {
            // Every class must point back at the item holding it and every item at its script, so
            // each summary also checks these back-pointers.
            EXPECT_EQ(c->item(), item.get());
            line += " " + std::to_string(c->infClass) + "/" + std::to_string(c->subClass);
        }
        EXPECT_EQ(item->script(), &script);
        out.push_back(line);
    }
    return out;
}

using Lines = std::vector<std::string>;

TEST(InfParser, CommunityFileReadsFully)
{
    // Starts with an empty line, LF only, a version line, box-drawing bytes
    // in comments, lower-case keywords, labels glued to values, a trailing
    // Ctrl-Z.
    InfScript script;
    ASSERT_TRUE(readInfFile(script, dataPath("community.inf")));
    EXPECT_EQ(summary(script), (Lines{
                                   "0 : 0/101",
                                   "1 DOOR1: 0/119",
                                   "2 DOOR1 3: 1/203 1/202",
                                   "2 LIFT 0: 3/1",
                                   "1 LIFT: 0/115 0/102",
                               }));
}

TEST(InfParser, ItemLines)
{
    struct Case {
        const char* text;
        Lines items;
    };
    // Names are upper-cased and cut to 32 characters: the long name keeps
    // A_NAME_LONGER_THAN_THIRTY_TWO_CH, which is 32 long. A line item without NUM is skipped, but
    // a negative number such as -2 is kept.
    const Case cases[] = {
        {"ITEM: LEVEL\nSEQ\n", {"0 : 0/102"}},
        {"item: sector name: door1\nseq\n", {"1 DOOR1: 0/102"}},
        {"ITEM: LINE NAME: door1 NUM: 3\nSEQ\n", {"2 DOOR1 3: 1/202"}},
        {"item: line name: door1 num: -2\n", {"2 DOOR1 -2:"}},
        {"item:sector name:door1\n", {"1 DOOR1:"}},
        {"ITEM: SECTOR NAME: A_NAME_LONGER_THAN_THIRTY_TWO_CHARACTERS\n", {"1 A_NAME_LONGER_THAN_THIRTY_TWO_CH:"}},
        // missing tokens or an unknown type: skipped, and what follows goes
        // to the previous item
        {"ITEM: SECTOR NAME: A\nITEM: LINE NAME: door1\nSEQ\n", {"1 A: 0/102"}},
        {"ITEM: SECTOR NAME: A\nITEM: LINE NAME: door1 NUM:\nSEQ\n", {"1 A: 0/102"}},
        {"ITEM: SECTOR NAME: A\nITEM: SECTOR NAME:\nSEQ\n", {"1 A: 0/102"}},
        {"ITEM: SECTOR NAME: A\nITEM: WALL NAME: B\nSEQ\n", {"1 A: 0/102"}},
        {"ITEM:\nITEM: LEVEL\n", {"0 :"}},
        // anything before the first item changes nothing
        {"SEQ\nCLASS: TRIGGER\nSEQEND\nITEM: LEVEL\n", {"0 :"}},
    };
    for (const auto& c : cases) {
        InfScript script;
        ASSERT_TRUE(readText(script, c.text));
        EXPECT_EQ(summary(script), c.items) << c.text;
    }
}

TEST(InfParser, SequencesAndClassLines)
{
    struct Case {
        const char* text;
        Lines items;
    };
    // A sector item's SEQ starts as 0/102. CLASS takes a class word and an optional sub-class
    // word, so CLASS: ELEVATOR on a line item gives 0/202, keeping the line default sub-class, and
    // words past the second are ignored.
    const Case cases[] = {
        // two sequences, a CLASS line after the second
        {"ITEM: SECTOR NAME: A\nSEQ\nSEQEND\nSEQ\nclass: trigger switch\nSEQEND\n", {"1 A: 0/102 1/203"}},
        // CLASS before the first SEQ of the item changes nothing
        {"ITEM: SECTOR NAME: A\nCLASS: TRIGGER SWITCH\nSEQ\n", {"1 A: 0/102"}},
        {"ITEM: SECTOR NAME: A\nSEQ\nITEM: SECTOR NAME: B\nCLASS: TRIGGER\nSEQ\n", {"1 A: 0/102", "1 B: 0/102"}},
        // a second CLASS line in the same sequence overwrites the first
        {"ITEM: SECTOR NAME: A\nSEQ\nCLASS: ELEVATOR MOVE_FLOOR\nCLASS: ELEVATOR MORPH_SPIN2\n", {"1 A: 0/115"}},
        // a CLASS line with the class only, or nothing at all
        {"ITEM: LINE NAME: A NUM: 1\nSEQ\nCLASS: ELEVATOR\n", {"2 A 1: 0/202"}},
        {"ITEM: SECTOR NAME: A\nSEQ\nCLASS:\n", {"1 A: 0/102"}},
        {"ITEM: SECTOR NAME: A\nSEQ\nCLASS:teleporter chute extra words\n", {"1 A: 3/1"}},
        // unknown words leave the values as they were
        {"ITEM: SECTOR NAME: A\nSEQ\nCLASS: TRIGGER SWITCH\nCLASS: WIBBLE WOBBLE\n", {"1 A: 1/203"}},
        // SEQEND is not SEQ
        {"ITEM: SECTOR NAME: A\nSEQEND\nseqend\n", {"1 A:"}},
    };
    for (const auto& c : cases) {
        InfScript script;
        ASSERT_TRUE(readText(script, c.text));
        EXPECT_EQ(summary(script), c.items) << c.text;
    }
}

TEST(InfParser, BlanksBeforeTheColonOfALabel)
{
    struct Case {
        const char* text;
        Lines items;
    };
    // Blanks or a tab may stand between the labels ITEM, NAME, NUM and CLASS and their colon.
    const Case cases[] = {
        {"item : sector name : door1\nseq\nclass : elevator door\n", {"1 DOOR1: 0/119"}},
        {"ITEM :LINE NAME :door1 NUM :3\nSEQ\nCLASS\t: trigger switch\n", {"2 DOOR1 3: 1/203"}},
        {"ITEM   : LEVEL\nSEQ\nCLASS   :teleporter chute\n", {"0 : 3/1"}},
        // only the labels themselves: other words before a colon stay apart
        {"ITEM: SECTOR NAME: A\nSEQ\nSUBCLASS : TRIGGER\nSTOP : 1 CLASS\n", {"1 A: 0/102"}},
        {"ITEM: SECTOR NAME: A\nSEQ\n: CLASS : TRIGGER\n", {"1 A: 0/102"}},
    };
    for (const auto& c : cases) {
        InfScript script;
        ASSERT_TRUE(readText(script, c.text));
        EXPECT_EQ(summary(script), c.items) << c.text;
    }
}

TEST(InfClassWords, EveryWordOfBothTables)
{
    struct Case {
        const char* word;
        int value;
    };
    const Case classes[] = {{"ELEVATOR", 0}, {"trigger", 1}, {"Teleporter", 3}};
    const Case subClasses[] = {{"CHANGE_LIGHT", 101}, {"BASIC", 102}, {"INV", 103}, {"MOVE_FLOOR", 104},
        {"MOVE_CEILING", 105}, {"MOVE_FC", 106}, {"SCROLL_FLOOR", 107}, {"SCROLL_CEILING", 108}, {"MOVE_OFFSET", 109},
        {"BASIC_AUTO", 110}, {"CHANGE_WALL_LIGHT", 111}, {"MORPH_MOVE1", 112}, {"MORPH_MOVE2", 113},
        {"MORPH_SPIN1", 114}, {"morph_spin2", 115}, {"MOVE_WALL", 116}, {"ROTATE_WALL", 117}, {"SCROLL_WALL", 118},
        {"DOOR", 119}, {"DOOR_MID", 120}, {"DOOR_INV", 121}, {"STANDARD", 201}, {"SWITCH", 203}, {"SINGLE", 204},
        {"toggle", 205}, {"CHUTE", 1}};
    // A class with no item; its sub-class starts as InfClass::kBasic, which the first loop relies
    // on, since it never sets subClass.
    InfClass c(nullptr);
    for (const auto& w : classes) {
        // Reset to a value no word maps to, so a missed match shows as 99 rather than as a
        // leftover from the previous word.
        c.infClass = 99;
        setClass(c, w.word);
        EXPECT_EQ(c.infClass, w.value) << w.word;
        setSubClass(c, w.word); // not a sub-class word
        EXPECT_EQ(c.subClass, InfClass::kBasic) << w.word;
    }
    for (const auto& w : subClasses) {
        c.subClass = 99;
        setSubClass(c, w.word);
        EXPECT_EQ(c.subClass, w.value) << w.word;
    }
    // Words must match whole, ignoring case: a prefix such as DOOR_, an extra letter as in
    // ELEVATORS, a word that only ends a table entry, and the empty string all leave both values
    // at 7.
    for (const char* other : {"", "DOOR_", "ELEVATORS", "LIGHT"}) {
        c.infClass = 7;
        c.subClass = 7;
        setClass(c, other);
        setSubClass(c, other);
        EXPECT_EQ(c.infClass, 7) << other;
        EXPECT_EQ(c.subClass, 7) << other;
    }
}

TEST(InfLookups, SectorAndLineItems)
{
    InfScript script;
    ASSERT_TRUE(readText(script, "item: sector name: door1\r\nitem: line name: door1 num: 3\r\n"
                                 "item: line name: door1 num: 3\r\nitem: sector name: DOOR1\r\n"));
    // Lines end in CR LF here. Lookups ignore case and return the first matching item, so the
    // later duplicates at index 2 and 3 are never found.
    ASSERT_EQ(script.itemCount(), 4u);
    EXPECT_EQ(sectorItem(script, "Door1"), script.items()[0].get());
    EXPECT_EQ(lineItem(script, "DOOR1", 3), script.items()[1].get());
    EXPECT_EQ(lineItem(script, "DOOR1", 2), nullptr);
    EXPECT_EQ(lineItem(script, "DOOR2", 3), nullptr);
    // The name must match in full: door does not find DOOR1, and an empty name finds nothing.
    EXPECT_EQ(sectorItem(script, "door"), nullptr);
    EXPECT_EQ(sectorItem(script, ""), nullptr);
}

TEST(InfParser, FailedOpenLeavesTheScriptEmpty)
{
    InfScript script;
    ASSERT_TRUE(readText(script, "ITEM: LEVEL\n"));
    // A failed open still clears the item read before, and reading empty text succeeds with no
    // items.
    EXPECT_FALSE(readInfFile(script, dataPath("no-such-file.inf")));
    EXPECT_EQ(script.itemCount(), 0u);
    ASSERT_TRUE(readText(script, ""));
    EXPECT_EQ(script.itemCount(), 0u);
}

// A level with sectors DOOR1 (4 walls), LIFT (2 walls) and an unnamed one.
class InfLinks : public ::testing::Test {
protected:
    // Every sector gets the same two vertices and its walls between them; only the names and the
    // wall counts matter to the links.
    void SetUp() override
    {
        for (const char* name : {"door1", "LIFT", ""}) {
            Sector* sector = level.addSector();
            sector->setName(name);
            Vertex* a = level.addVertex(*sector, 0, 0);
            Vertex* b = level.addVertex(*sector, 1, 0);
            int walls = std::string(name) == "LIFT" ? 2 : 4;
            for (int i = 0; i < walls; ++i)
                level.addWall(*sector, a, b);
        }
        door = level.sectorAtIndex(0);
        lift = level.sectorAtIndex(1);
        unnamed = level.sectorAtIndex(2);
    }

    // Counts sector and wall links to any script, including links set by hand, so tests can see
    // which links a call removed.
    int linkCount() const
    {
        int n = 0;
        for (const auto& sector : level.sectors()) {
            n += sector->infItem != nullptr;
            for (const auto& wall : sector->walls())
                n += wall->infItem != nullptr;
        }
        return n;
    }

    Level level;
    Sector* door = nullptr;
    Sector* lift = nullptr;
    Sector* unnamed = nullptr;
};

TEST_F(InfLinks, SectorsAndWallsLinkToTheirItems)
{
    InfScript script;
    ASSERT_TRUE(readText(script, "item: sector name: Door1\nitem: line name: door1 num: 3\n"
                                 "item: line name: lift num: 1\nitem: line name: lift num: 2\n"
                                 "item: sector name: door1\nitem: line name: nowhere num: 0\n"));
    // linkInf takes the script from level.inf and also records the level in script.level.
    level.inf = &script;
    level.linkInf();
    EXPECT_EQ(script.level, &level);
    EXPECT_EQ(door->infItem, script.items()[0].get()); // the first of two
    // NUM 3 links the wall at index 3. The LIFT sector has no sector item, and the item naming
    // nowhere links nothing, which gives three links in all.
    EXPECT_EQ(door->wallAt(3)->infItem, script.items()[1].get());
    EXPECT_EQ(door->wallAt(2)->infItem, nullptr);
    EXPECT_EQ(lift->infItem, nullptr);
    EXPECT_EQ(lift->wallAt(1)->infItem, script.items()[2].get());
    EXPECT_EQ(linkCount(), 3);

    // Without a script every link goes.
    level.inf = nullptr;
    level.linkInf();
    EXPECT_EQ(linkCount(), 0);
}

TEST_F(InfLinks, UnnamedSectorIsNeverLinked)
{
    InfScript script;
    // Items with empty names exist, yet the unnamed sector and its walls stay unlinked.
    script.addSectorItem("");
    script.addLineItem("", 0);
    level.inf = &script;
    level.linkInf();
    EXPECT_EQ(unnamed->infItem, nullptr);
    EXPECT_EQ(unnamed->wallAt(0)->infItem, nullptr);
}

TEST_F(InfLinks, RereadingTheScriptLeavesNoLinkToDestroyedItems)
{
    InfScript script;
    // Both pointers are set by hand before reading, so readInf itself has to relink the level.
    script.level = &level;
    level.inf = &script;
    ASSERT_TRUE(readText(script, "item: sector name: door1\nitem: line name: door1 num: 0\n"));
    // Reading relinks the level that shows this script.
    EXPECT_EQ(door->infItem, script.items()[0].get());
    EXPECT_EQ(door->wallAt(0)->infItem, script.items()[1].get());

    ASSERT_TRUE(readText(script, "item: line name: door1 num: 1\n"));
    // The second read replaces every item, so links to the old ones are dropped and only wall 1 is
    // linked again.
    EXPECT_EQ(door->infItem, nullptr);
    EXPECT_EQ(door->wallAt(0)->infItem, nullptr);
    EXPECT_EQ(door->wallAt(1)->infItem, script.items()[0].get());

    // A failed read empties the script and its links.
    EXPECT_FALSE(readInfFile(script, dataPath("no-such-file.inf")));
    EXPECT_EQ(linkCount(), 0);
}

// Clients and targets go to the sequence they are written in, the first
// word of each line as written; one before any SEQ of its item is dropped.
TEST(InfParser, ClientsAndTargetsOfEachSequence)
{
    InfScript script;
    ASSERT_TRUE(readText(script, "item: sector name: lift\n"
                                 "client: early\n"
                                 "seq\n class: elevator move_floor\n CLIENT:door1(3)\n client: door2 # note\n seqend\n"
                                 "seq\n class: teleporter chute\n target: Pit\n client:\n seqend\n"));
    // The text after # is cut off, door1(3) and Pit keep the case they were written in, and an
    // empty client: line adds no entry.
    ASSERT_EQ(script.itemCount(), 1u);
    const auto& classes = script.items()[0]->classes();
    ASSERT_EQ(classes.size(), 2u);
    EXPECT_EQ(classes[0]->clients, (std::vector<std::string>{"door1(3)", "door2"}));
    EXPECT_TRUE(classes[0]->targets.empty());
    EXPECT_TRUE(classes[1]->clients.empty());
    EXPECT_EQ(classes[1]->targets, (std::vector<std::string>{"Pit"}));
}

TEST_F(InfLinks, ClearingOrDestroyingTheScriptTakesItsLinksAway)
{
    // The LIFT link points into a second script, so clearing or destroying the first one must
    // leave it in place.
    InfScript other;
    other.addSectorItem("LIFT");
    lift->infItem = other.items()[0].get(); // linked by hand, from another script

    {
        auto script = std::make_unique<InfScript>();
        script->addSectorItem("DOOR1");
        script->addLineItem("DOOR1", 2);
        level.inf = script.get();
        level.linkInf();
        // Set again after each linkInf call, because that call resets the links of every sector
        // and wall.
        lift->infItem = other.items()[0].get();
        EXPECT_EQ(linkCount(), 3);
        script->clear();
        EXPECT_EQ(linkCount(), 1);
        EXPECT_EQ(level.inf, script.get());

        script->addSectorItem("DOOR1");
        level.linkInf();
        lift->infItem = other.items()[0].get();
        EXPECT_EQ(linkCount(), 2);
    }
    // Destroying the script clears level.inf and the door link, but leaves the link into the other
    // script.
    EXPECT_EQ(level.inf, nullptr);
    EXPECT_EQ(door->infItem, nullptr);
    EXPECT_EQ(lift->infItem, other.items()[0].get()); // not this script's item
}

TEST(InfItems, NewSequencesTakeTheDefaultsOfTheirItem)
{
    InfScript script;
    // addClass on each kind of item gives that kind's defaults: elevator and basic for level and
    // sector items, trigger and kLineTrigger for line items.
    InfClass* level = script.addLevelItem()->addClass();
    InfClass* sector = script.addSectorItem("a")->addClass();
    InfClass* line = script.addLineItem("a", 1)->addClass();
    EXPECT_EQ(level->infClass, InfClass::kElevator);
    EXPECT_EQ(level->subClass, InfClass::kBasic);
    EXPECT_EQ(sector->infClass, InfClass::kElevator);
    EXPECT_EQ(sector->subClass, InfClass::kBasic);
    EXPECT_EQ(line->infClass, InfClass::kTrigger);
    EXPECT_EQ(line->subClass, InfClass::kLineTrigger);
    // Item names are stored upper-cased, so a becomes A.
    EXPECT_EQ(script.items()[1]->name(), "A");
}

} // namespace
} // namespace zotel
