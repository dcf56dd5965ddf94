/*
 * Tests the reader and writer for O object files. Text goes in through a memory-backed GameFile
 * with readObjects, or by path with readObjectsFile. It comes out through objectsText, through
 * writeObjects to a stream, or through writeObjectsFile. Output is compared byte for byte with
 * fixture files in the o folder of the test data directory. Round trips are checked by reading
 * written text again and comparing every object field and resource table with expectSameObjects.
 * The cases cover each object class, untidy hand-written input, blank resource lines, every
 * CLASS-line field, clearing of existing list contents, and reading from a GOB archive.
 */
#include "levellib/OFormat.h"

#include "gamedata/GameFile.h"
#include "gamedata/GobArchive.h"
#include "gamedata/GobBuilder.h"
#include "gamedata/SafeFile.h"
#include "levellib/Level.h"
#include "levellib/ObjectList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace zotel {
namespace {

std::string dataPath(const std::string& name)
{
    // ZOTEL_TEST_DATA is a build-time macro that must convert to std::string; fixtures live in its
    // o subfolder.
    return std::string(ZOTEL_TEST_DATA) + "/o/" + name;
}

std::string fileText(const std::string& path)
{
    std::string text;
    // A failed read is a non-fatal failure naming the path, and the caller still gets the partial
    // or empty text. A missing fixture therefore shows up both as a read failure and as a
    // mismatch.
    EXPECT_TRUE(readWholeFile(path, text)) << path;
    return text;
}

bool readText(ObjectList& list, const std::string& text)
{
    GameFile file;
    // The text is copied into bytes and opened under the name TEST.O without touching the disk, so
    // each case parses exactly the string given.
    file.openMemory("TEST.O", std::vector<std::uint8_t>(text.begin(), text.end()));
    return readObjects(list, file);
}

std::vector<std::string> names(const ResourceTable& table)
{
    std::vector<std::string> out;
    // Only names are collected, so two tables compare equal when they list the same names in the
    // same order, blank entries included.
    for (const auto& entry : table.entries())
        out.push_back(entry->name());
    return out;
}

// Each list owns its own ResourceEntry objects, so data pointers from two lists can never be
// equal. This compares them by their index in the table for the object's class instead.
void expectSameObjects(const ObjectList& a, const ObjectList& b)
{
    EXPECT_EQ(a.name(), b.name());
    EXPECT_EQ(names(a.pods), names(b.pods));
    EXPECT_EQ(names(a.sprites), names(b.sprites));
    EXPECT_EQ(names(a.frames), names(b.frames));
    EXPECT_EQ(names(a.sounds), names(b.sounds));
    // ASSERT stops here on a count mismatch, so the loop never indexes past the shorter list.
    ASSERT_EQ(a.objectCount(), b.objectCount());
    for (std::size_t i = 0; i < a.objectCount(); ++i) {
        const LevelObject& x = *a.objects()[i];
        const LevelObject& y = *b.objects()[i];
        EXPECT_EQ(x.objectClass, y.objectClass) << i;
        const ResourceTable* tx = a.tableFor(x.objectClass);
        const ResourceTable* ty = b.tableFor(y.objectClass);
        // -2 stands for a class with no table, so such an object matches only another object whose
        // class also has no table.
        EXPECT_EQ(tx ? tx->indexOf(x.data) : -2, ty ? ty->indexOf(y.data) : -2) << i;
        EXPECT_EQ(x.x, y.x) << i;
        EXPECT_EQ(x.y, y.y) << i;
        EXPECT_EQ(x.z, y.z) << i;
        EXPECT_EQ(x.pitch, y.pitch) << i;
        EXPECT_EQ(x.yaw, y.yaw) << i;
        EXPECT_EQ(x.roll, y.roll) << i;
        EXPECT_EQ(x.difficulty, y.difficulty) << i;
        EXPECT_EQ(x.unknownFields, y.unknownFields) << i;
        EXPECT_EQ(x.logic, y.logic) << i;
    }
}

// Only class, data, difficulty and logic are set; position and angles keep the defaults from
// addObject, so each case sets just the coordinates it needs.
LevelObject* add(ObjectList& list, ObjectClass objectClass, ResourceEntry* data, int difficulty, const char* logic)
{
    LevelObject* object = list.addObject();
    object->objectClass = objectClass;
    object->data = data;
    object->difficulty = difficulty;
    object->setLogicText(logic);
    return object;
}

// Builds one object of each class plus two edge cases, a SPRITE with no data and an out-of-range
// class value. Both writers must produce exactly the fixture's bytes.
TEST(OFormat, EveryClassAndValueTypeIsWrittenInTheEditorLayout)
{
    ObjectList list;
    ResourceEntry* crate = list.pods.add("crate.3do");
    // No object uses this entry, but it takes sprite index 0, so the officer written below must
    // get DATA index 1.
    list.sprites.add("STORMFIN.WAX");
    ResourceEntry* officer = list.sprites.add("OFFCFIN.WAX");
    ResourceEntry* key = list.frames.add("IKEYR.FME");
    ResourceEntry* drip = list.sounds.add("DRIP.VOC");

    LevelObject* player = add(list, ObjectClass::Spirit, nullptr, -3, "TYPE: PLAYER\nEYE: TRUE");
    player->x = 1.5f;
    player->y = -2.0f;
    player->z = 3.25f;
    player->yaw = 90.0f;
    add(list, ObjectClass::Safe, nullptr, 1, "");
    // The logic mixes keys typed by key (RADIUS, HEIGHT, FLAGS), untyped keys typed by their value
    // (COUNT, SPEED), and a value that only looks numeric (1.2.3). The fixture therefore pins the
    // written form of each kind.
    LevelObject* sprite = add(list, ObjectClass::Sprite, officer, 2,
        "LOGIC: I_OFFICER\nRADIUS: 0\nHEIGHT: -3\nFLAGS: 16\nMARK: 1.2.3\nCOUNT: 7\nSPEED: -1.5\nBOSS: false");
    sprite->x = 10.0f;
    sprite->z = -4.5f;
    sprite->yaw = 180.5f;
    add(list, ObjectClass::Frame, key, 3, "LOGIC: RED");
    LevelObject* model = add(list, ObjectClass::Model3D, crate, 1, "VUE: TIE.VUE \"PIT\"\nPAUSE: TRUE");
    model->pitch = 12.5f;
    model->roll = 1.0f;
    add(list, ObjectClass::Sound, drip, -1, "")->x = 1.0f;
    add(list, ObjectClass::Sprite, nullptr, 1, "");
    // A class value outside the six goes out as the SAFE it reads back as.
    add(list, static_cast<ObjectClass>(9), crate, 1, "")->x = 2.0f;

    // The string form and the stream form must both equal the fixture, so the two writing paths
    // cannot drift apart.
    EXPECT_EQ(objectsText(list), fileText(dataPath("all_classes.o")));

    std::ostringstream out;
    EXPECT_TRUE(writeObjects(list, out));
    EXPECT_EQ(out.str(), fileText(dataPath("all_classes.o")));
}

// For each fixture, read-then-write must give back the exact bytes, and reading that output again
// must give the same objects. Parsing and writing are thus inverses on tidy files.
TEST(OFormat, WrittenFileReadsBackAndWritesTheSameBytes)
{
    for (const char* name : {"all_classes.o", "community_tidy.o"}) {
        std::string original = fileText(dataPath(name));
        ObjectList list;
        // ASSERT because every later check would compare against a half-read list.
        ASSERT_TRUE(readText(list, original));
        EXPECT_EQ(objectsText(list), original) << name;

        ObjectList again;
        ASSERT_TRUE(readText(again, objectsText(list)));
        expectSameObjects(list, again);
    }
}

TEST(OFormat, HandWrittenFileReadsLikeItsTidyForm)
{
    // "O 1.0", block comments over two lines with box-drawing bytes, lower-case
    // keys, tabs, LF and CR LF lines, values glued to labels, extra fields,
    // a logic line before the first object, a data index out of range, an
    // unknown class word, wrong count lines and a trailing Ctrl-Z.
    ObjectList community;
    // Reading the messy file must write exactly community_tidy.o, and reading the tidy file must
    // give the same objects. This ties both forms of the same level together.
    ASSERT_TRUE(readObjectsFile(community, dataPath("community.o")));
    EXPECT_EQ(objectsText(community), fileText(dataPath("community_tidy.o")));

    ObjectList tidy;
    ASSERT_TRUE(readObjectsFile(tidy, dataPath("community_tidy.o")));
    expectSameObjects(community, tidy);

    // Spot checks go beyond the round trip. The player keeps difficulty -3, and the officer's
    // logic lines keep their types: a Float, an Integer 16, and 1.2.3 kept as text because no
    // numeric type would write it back unchanged.
    ASSERT_EQ(community.objectCount(), 8u);
    const LevelObject& player = *community.objectAt(0);
    EXPECT_EQ(player.objectClass, ObjectClass::Spirit);
    EXPECT_EQ(player.y, -2.0f);
    EXPECT_EQ(player.difficulty, -3);
    const LevelObject& officer = *community.objectAt(2);
    EXPECT_EQ(officer.data->name(), "OFFCFIN.WAX");
    ASSERT_EQ(officer.logic.size(), 8u);
    EXPECT_EQ(officer.logic[1].valueType, LogicProperty::Type::Float);
    EXPECT_EQ(officer.logic[3].intValue, 16);
    EXPECT_EQ(officer.logic[4].textValue, "1.2.3");
    // Text values keep the case and quotes they had in the hand-written file, even though the tidy
    // writer upper-cases resource names.
    EXPECT_EQ(community.objectAt(4)->logic[0].textValue, "tie.vue \"pit\"");
    EXPECT_EQ(community.objectAt(6)->data, nullptr);
    EXPECT_EQ(community.objectAt(7)->objectClass, ObjectClass::Safe);
    EXPECT_EQ(community.objectAt(7)->data, nullptr);
    // "fme:" without a name keeps its slot
    EXPECT_EQ(names(community.frames), (std::vector<std::string>{"IKEYR.FME", ""}));
}

TEST(OFormat, BlankResourceLinesKeepTheirIndex)
{
    // The object's DATA counts the blank line, so it names C, not a wrong
    // entry; the blank line goes back out in its place.
    struct Case {
        const char* label;
        const char* classWord;
        ResourceTable ObjectList::*table;
    };
    const Case cases[] = {
        {"POD", "3D", &ObjectList::pods},
        {"SPR", "SPRITE", &ObjectList::sprites},
        {"FME", "FRAME", &ObjectList::frames},
        {"SOUND", "SOUND", &ObjectList::sounds},
    };
    for (const auto& c : cases) {
        // Three spellings of an empty resource line are tried: a bare colon, a colon followed by a
        // # comment, and a blank before the colon. Each must still take a table slot.
        for (const char* blank : {":", ":   # 1", " :"}) {
            std::string label = c.label;
            // With entries A, blank and C, the line DATA: 2 must resolve to C. If the blank line
            // took no slot, index 2 would be past the end and the object's data would be null.
            std::string text = label + ": A\r\n" + label + blank + "\r\n" + label + ": C\r\nCLASS: " + c.classWord
                + " DATA: 2 X: 1\r\n";
            SCOPED_TRACE(text);
            ObjectList list;
            ASSERT_TRUE(readText(list, text));
            // A pointer to member lets the same case body check whichever table the label fills.
            const ResourceTable& table = list.*c.table;
            EXPECT_EQ(names(table), (std::vector<std::string>{"A", "", "C"}));
            ASSERT_EQ(list.objectCount(), 1u);
            EXPECT_EQ(list.objectAt(0)->data, table.at(2));

            std::string written = objectsText(list);
            // Whichever of the three spellings was read, the blank entry is written in this one
            // indented form, and DATA keeps its index 2.
            EXPECT_NE(written.find("    " + label + ": \t\t# 1\r\n"), std::string::npos);
            EXPECT_NE(written.find("DATA: 2 "), std::string::npos);
            ObjectList back;
            ASSERT_TRUE(readText(back, written));
            expectSameObjects(list, back);
            // Writing the reread list must give the same text, so the blank slot stays put across
            // repeated saves.
            EXPECT_EQ(objectsText(back), written);
        }
    }
}

TEST(OFormat, ClassLineFields)
{
    struct Case {
        const char* line;
        ObjectClass objectClass;
        int dataIndex; // -1 none
        float x, y, z, pitch, yaw, roll;
        int difficulty;
        const char* unknownFields = "";
    };
    // Fields a line lacks are expected at 0, and difficulty at 1; these are the defaults of a new
    // object.
    const Case cases[] = {
        {"CLASS: SPRITE DATA: 1 X: 1 Y: 2 Z: 3 PCH: 4 YAW: 5 ROL: 6 DIFF: -2", ObjectClass::Sprite, 1, 1, 2, 3, 4, 5, 6, -2},
        {"CLASS:sprite DATA:1 X:1 Y:-2 Z:3 PCH:4 YAW:5 ROL:6 DIFF:3", ObjectClass::Sprite, 1, 1, -2, 3, 4, 5, 6, 3},
        // a blank before the colon of CLASS
        {"class : sprite data: 1 x: 1 y: 2", ObjectClass::Sprite, 1, 1, 2, 0, 0, 0, 0, 1},
        // an unknown label fills no field and moves none; it is kept with its
        // values for the file
        {"CLASS: SPRITE DATA: 1 FOO: 7 X: 1", ObjectClass::Sprite, 1, 1, 0, 0, 0, 0, 0, 1, "FOO: 7"},
        {"CLASS: SPRITE DATA: 0 X: 1 Y: 2 Z: 3 PITCH: 4 YAW: 5 ROLL: 6 DIFF: 2", ObjectClass::Sprite, 0, 1, 2, 3, 0, 5, 0,
            2, "PITCH: 4 ROLL: 6"},
        {"CLASS: SAFE DATA: 0 wait:1 2 a:b: 3 X: 4", ObjectClass::Safe, -1, 4, 0, 0, 0, 0, 0, 1, "wait:1 2 a:b: 3"},
        {"CLASS: SAFE DIFF: 2 TAG:", ObjectClass::Safe, -1, 0, 0, 0, 0, 0, 0, 2, "TAG:"},
        // a label without a value leaves its field absent, and a colon
        // without a label is no label
        {"CLASS: SAFE DATA: 0 X: Y: 2 DIFF: EXTRA: 1", ObjectClass::Safe, -1, 0, 2, 0, 0, 0, 0, 1, "EXTRA: 1"},
        {"CLASS: SAFE DATA: 0 X: 1 : 5 Y: 2", ObjectClass::Safe, -1, 1, 2, 0, 0, 0, 0, 1},
        {"CLASS: SAFE DATA: 0 X: :5 Y: 2", ObjectClass::Safe, -1, 5, 2, 0, 0, 0, 0, 1},
        {"CLASS: SAFE FOO: 1 : :: 2 :X:3 X: 4", ObjectClass::Safe, -1, 4, 0, 0, 0, 0, 0, 1, "FOO: 1 : :: 2 :X:3"},
        // known labels put their value in place even when some are missing
        {"CLASS: SPRITE DATA: 0 X: 1 Z: 3 DIFF: 2", ObjectClass::Sprite, 0, 1, 0, 3, 0, 0, 0, 2},
        // no DIFF: the default difficulty stays
        {"CLASS: SAFE DATA: 0 X: 1 Y: 2 Z: 3", ObjectClass::Safe, -1, 1, 2, 3, 0, 0, 0, 1},
        // the class word missing
        {"CLASS: DATA: 0 X: 7", ObjectClass::Safe, -1, 7, 0, 0, 0, 0, 0, 1},
        {"CLASS:", ObjectClass::Safe, -1, 0, 0, 0, 0, 0, 0, 1},
        // data indices out of range, negative included
        {"CLASS: SPRITE DATA: 2 X: 1", ObjectClass::Sprite, -1, 1, 0, 0, 0, 0, 0, 1},
        {"CLASS: SPRITE DATA: -1 X: 1", ObjectClass::Sprite, -1, 1, 0, 0, 0, 0, 0, 1},
        {"CLASS: SPRITE DATA: 99 X: 1", ObjectClass::Sprite, -1, 1, 0, 0, 0, 0, 0, 1},
        // SPIRIT and SAFE have no data, whatever DATA says
        {"CLASS: SPIRIT DATA: 1 X: 1", ObjectClass::Spirit, -1, 1, 0, 0, 0, 0, 0, 1},
        {"CLASS: 3D DATA: 0", ObjectClass::Model3D, -1, 0, 0, 0, 0, 0, 0, 1},
        {"class: frame data: 0 x: 0.5", ObjectClass::Frame, -1, 0.5f, 0, 0, 0, 0, 0, 1},
    };
    for (const auto& c : cases) {
        ObjectList list;
        // Two sprites are declared first, so DATA 0 and 1 are valid and 2 or more is out of range
        // for SPRITE. FRAME and 3D look in their own empty tables, which is why their DATA 0
        // yields no data.
        ASSERT_TRUE(readText(list, std::string("SPR: A.WAX\r\nSPR: B.WAX\r\n") + c.line + "\r\n"));
        ASSERT_EQ(list.objectCount(), 1u) << c.line;
        const LevelObject& o = *list.objectAt(0);
        EXPECT_EQ(o.objectClass, c.objectClass) << c.line;
        // A negative dataIndex in a case means the data pointer must be null.
        EXPECT_EQ(o.data, c.dataIndex < 0 ? nullptr : list.sprites.at(c.dataIndex)) << c.line;
        EXPECT_EQ(o.x, c.x) << c.line;
        EXPECT_EQ(o.y, c.y) << c.line;
        EXPECT_EQ(o.z, c.z) << c.line;
        EXPECT_EQ(o.pitch, c.pitch) << c.line;
        EXPECT_EQ(o.yaw, c.yaw) << c.line;
        EXPECT_EQ(o.roll, c.roll) << c.line;
        EXPECT_EQ(o.difficulty, c.difficulty) << c.line;
        EXPECT_EQ(o.unknownFields, c.unknownFields) << c.line;

        // Unknown fields go back at the end of the line and read back the same.
        std::string written = objectsText(list);
        // The leftover fields follow DIFF, two spaces apart. For example, FOO: 7 with difficulty 1
        // must produce the tail "  DIFF: 1  FOO: 7" and CR LF.
        if (*c.unknownFields != '\0') {
            std::string tail = "  DIFF: " + std::to_string(c.difficulty) + "  " + c.unknownFields + "\r\n";
            EXPECT_NE(written.find(tail), std::string::npos) << written;
        }
        ObjectList back;
        ASSERT_TRUE(readText(back, written));
        expectSameObjects(list, back);
    }

    // Unknown fields are kept up to 1 KiB of whole tokens, so the line
    // written back is never cut by the line length of the readers.
    std::string line = "CLASS: SAFE X: 1 FOO:";
    // 400 tokens of eight bytes add 3200 bytes after FOO:, far past the cap. The kept text must
    // therefore stop on a token boundary between 1000 and 1024 bytes.
    for (int i = 0; i < 400; ++i)
        line += " abcdefg";
    ObjectList list;
    ASSERT_TRUE(readText(list, line + " Y: 2\r\n"));
    const std::string& kept = list.objectAt(0)->unknownFields;
    EXPECT_LE(kept.size(), 1024u);
    EXPECT_GT(kept.size(), 1000u);
    EXPECT_EQ(kept.substr(kept.size() - 8), " abcdefg");
    // The Y after the overlong run is still parsed, so the cap limits what is kept, not how far
    // the line is read.
    EXPECT_EQ(list.objectAt(0)->y, 2.0f);
    ObjectList back;
    ASSERT_TRUE(readText(back, objectsText(list)));
    expectSameObjects(list, back);
}

TEST(OFormat, ReadingReplacesObjectsAndTables)
{
    // The list starts with objects, a pod, a non-default name and a current index. This shows what
    // a read clears and what it keeps.
    ObjectList list;
    list.newLevelObjects();
    list.pods.add("OLD.3DO");
    list.setName("KEEPME");
    list.currentObject = 1;

    // The input has a version line, a logic line before any object and a SEQ line, but no CLASS
    // line, so it yields no objects. The lower-case pod label with a blank before its colon still
    // adds NEW.3DO, stored upper-cased.
    ASSERT_TRUE(readText(list, "O 1.1\r\nradius: 3\r\nSEQ\r\npod : new.3do\r\n"));
    EXPECT_EQ(list.objectCount(), 0u);
    EXPECT_EQ(names(list.pods), std::vector<std::string>{"NEW.3DO"});
    EXPECT_EQ(list.name(), "KEEPME");

    // A source that cannot be opened leaves an empty list.
    GameFile missing;
    missing.openLoose(dataPath("no-such-file.o"));
    // The pod added by the previous read is gone after this failed open, so a failed read still
    // clears the list.
    EXPECT_FALSE(readObjects(list, missing));
    EXPECT_EQ(list.pods.size(), 0u);
    EXPECT_EQ(list.objectCount(), 0u);
    EXPECT_FALSE(readObjectsFile(list, dataPath("no-such-file.o")));

    // Empty text reads as a valid file with no objects.
    ASSERT_TRUE(readText(list, ""));
    EXPECT_EQ(list.objectCount(), 0u);
}

TEST(OFormat, PositionsAreWrittenAsStoredWhateverTheSignShown)
{
    Level level;
    // flipAltitudes only changes the sign shown to the user. The written y must be the stored -4,
    // and writing must leave the flag as it was.
    level.flipAltitudes = 1;
    ObjectList list;
    list.level = &level;
    level.objects = &list;
    LevelObject* object = list.addObject();
    object->y = -4.0f;

    ObjectList back;
    ASSERT_TRUE(readText(back, objectsText(list)));
    EXPECT_EQ(back.objectAt(0)->y, -4.0f);
    EXPECT_EQ(level.flipAltitudes, 1);
}

// A file added to a GOB as SECBASE.O is opened by the lower-case name secbase.o. Writing the
// parsed list must give back the tidy text, and writing into a directory that does not exist must
// report failure.
TEST(OFormat, ReadsFromAnArchiveAndWritesAFile)
{
    // The random seed goes into the directory name, so runs with different seeds use different
    // temporary directories.
    std::filesystem::path dir = std::filesystem::temp_directory_path()
        / ("zotel-o-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir);
    std::string tidy = fileText(dataPath("community_tidy.o"));

    GobBuilder builder;
    std::vector<std::uint8_t> bytes(tidy.begin(), tidy.end());
    builder.addMemory("SECBASE.O", bytes);
    std::string gob = (dir / "test.gob").string();
    ASSERT_TRUE(builder.write(gob));
    GobArchive archive(gob);
    GameFile entry;
    entry.openInArchive("secbase.o", archive);
    ObjectList list;
    ASSERT_TRUE(readObjects(list, entry));
    EXPECT_EQ(list.objectCount(), 8u);

    std::string out = (dir / "OUT.O").string();
    ASSERT_TRUE(writeObjectsFile(list, out));
    EXPECT_EQ(fileText(out), tidy);
    EXPECT_FALSE(writeObjectsFile(list, (dir / "missing" / "OUT.O").string()));
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace zotel
