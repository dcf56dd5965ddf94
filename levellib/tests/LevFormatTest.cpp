/*
 * Tests reading and writing LEV level text. Most tests build text in memory, read it through a
 * GameFile into a Level with readLev, then compare what levText writes back or inspect the sectors
 * and walls directly; reference files in the test data folder fix the editor's exact layout.
 * readLevChecked adds a report on whether the text looked like a level and whether every count it
 * declares was met. Archive entries, failed writes and the hooks for unknown lines and for extra
 * saved text are covered as well.
 */
#include "levellib/LevFormat.h"

#include "gamedata/GameFile.h"
#include "gamedata/GobArchive.h"
#include "gamedata/GobBuilder.h"
#include "gamedata/SafeFile.h"
#include "gamedata/TextNumbers.h"
#include "levellib/Level.h"

#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace zotel {
namespace {

// Test data sits directly in the build-defined ZOTEL_TEST_DATA folder.
std::string dataPath(const std::string& name)
{
    return std::string(ZOTEL_TEST_DATA) + "/" + name;
}

std::string fileText(const std::string& path)
{
    std::string text;
    // A missing reference file fails the test here and still returns an empty string, so the
    // caller's comparison fails as well.
    EXPECT_TRUE(readWholeFile(path, text)) << path;
    return text;
}

bool readText(Level& level, const std::string& text)
{
    GameFile file;
    file.openMemory("TEST.LEV", std::vector<std::uint8_t>(text.begin(), text.end()));
    return readLev(level, file);
}

// A minimal LEV text: `body` goes after a texture table of two entries.
std::string withHeader(const std::string& body)
{
    // Texture index 0 is A.BM and index 1 is B.BM, so cases can name textures that are in range
    // and textures that are out of range.
    return "LEV 2.1\r\nTEXTURES 2\r\nTEXTURE: A.BM\r\nTEXTURE: B.BM\r\n" + body;
}

// Four vertices and a WALLS 4 count, but no wall lines: callers append those.
const char* kSquare =
    "SECTOR 0\r\n"
    "  VERTICES 4\r\n"
    "    X: 0.00 Z: 0.00\r\n"
    "    X: 8.00 Z: 0.00\r\n"
    "    X: 8.00 Z: 8.00\r\n"
    "    X: 0.00 Z: 8.00\r\n"
    "  WALLS 4\r\n";

std::string wallLine(const std::string& tail)
{
    // A wall from vertex 1 to vertex 0 with every texture at -1, and no ADJOIN, MIRROR, WALK,
    // FLAGS or LIGHT unless tail supplies them.
    return "    WALL LEFT: 1 RIGHT: 0 MID: 0 0.00 0.00 0  TOP: 0 0.00 0.00 0  BOT: 0 0.00 0.00 0  SIGN: -1 0.00 0.00"
        + tail + "\r\n";
}

class TempDir {
public:
    TempDir()
    {
        // The path holds the run's random seed and the test's name, so each test gets its own
        // folder; anything left over from an earlier run is removed first.
        path_ = std::filesystem::temp_directory_path()
            / ("zotel-lev-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    // Removes the folder and every file in it when the test ends.
    ~TempDir() { std::filesystem::remove_all(path_); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

TEST(LevFormat, NewLevelIsWrittenInTheEditorLayout)
{
    Level level;
    level.newLevelContent();
    // newLevelContent must produce the reference newlevel.lev byte for byte.
    EXPECT_EQ(levText(level), fileText(dataPath("newlevel.lev")));
}

TEST(LevFormat, WrittenFileReadsBackAndWritesTheSameBytes)
{
    // Reading and then writing must reproduce each reference file exactly, so any layout detail
    // the reader loses shows up here.
    for (const char* name : {"newlevel.lev", "community_tidy.lev"}) {
        std::string original = fileText(dataPath(name));
        Level level;
        ASSERT_TRUE(readText(level, original));
        EXPECT_EQ(levText(level), original) << name;
    }
}

TEST(LevFormat, HandWrittenFileReadsLikeItsTidyForm)
{
    // Comments of every kind, box-drawing bytes inside them, tabs, odd
    // spacing, lower-case keywords, values glued to labels, LF and CR LF
    // lines, a trailing Ctrl-Z, the texture table after the sectors, links
    // out of range and fields after the last value.
    Level level;
    ASSERT_TRUE(readLevFile(level, dataPath("community.lev")));
    EXPECT_EQ(levText(level), fileText(dataPath("community_tidy.lev")));

    ASSERT_EQ(level.sectorCount(), 2u);
    Sector& s = *level.sectorAtIndex(0);
    // The name keeps every byte as read, including the escaped one. Wall 1's mirror resolves to a
    // wall of the other sector.
    EXPECT_EQ(s.name(), "START\x07ROOM");
    EXPECT_EQ(s.floor.texture->name(), "IF3.BM");
    EXPECT_EQ(s.floor.offsetY, -2.25f);
    EXPECT_EQ(s.ceiling.extra, 7);
    EXPECT_EQ(s.wallAt(0)->light(), -4);
    EXPECT_EQ(s.wallAt(1)->light(), -5);
    EXPECT_EQ(s.wallAt(1)->sign.texture->name(), "DEFAULT.BM");
    EXPECT_EQ(s.wallAt(1)->mirrorWall, level.sectorAtIndex(1)->wallAt(0));
    EXPECT_EQ(s.wallAt(2)->flags3, 3);
    EXPECT_EQ(level.palette(), "Secbase.pal");
    EXPECT_EQ(level.music(), "STALK-01.GMD");
}

TEST(LevFormat, ValuesAreReducedAsTheGameDoes)
{
    struct Case {
        const char* ambient;
        int expected;
    };
    // The cases show ambient 257 becoming 1, while 40 and -1 become 31 and an empty value reads as
    // 31.
    for (Case c : {Case{"40", 31}, {"-1", 31}, {"257", 1}, {"12", 12}, {"", 31}}) {
        Level level;
        ASSERT_TRUE(readText(level, withHeader(std::string("SECTOR 0\r\nAMBIENT ") + c.ambient + "\r\n")));
        EXPECT_EQ(level.sectorAtIndex(0)->ambient(), c.expected) << c.ambient;
    }
    struct LightCase {
        const char* light;
        int expected;
    };
    // The LIGHT cases fit a signed 16-bit reading held to -31..31: 65531 gives -5, 65505 gives
    // -31, and -40 and 40 are held to -31 and 31.
    for (LightCase c : {LightCase{"65531", -5}, {"-40", -31}, {"40", 31}, {"-5", -5}, {"65505", -31}}) {
        Level level;
        ASSERT_TRUE(readText(level, withHeader(kSquare + wallLine(std::string("  LIGHT: ") + c.light))));
        EXPECT_EQ(level.sectorAtIndex(0)->wallAt(0)->light(), c.expected) << c.light;
    }
}

// The last wall line of the level as the writer puts it, without "    WALL ".
std::string lastWrittenWall(Level& level)
{
    std::string text = levText(level);
    // rfind picks the last wall line; 9 is the length of the four blanks, WALL and the space after
    // it, which are skipped.
    std::size_t start = text.rfind("    WALL ");
    // With no wall line an empty string comes back, which no case expects, so the comparison
    // fails.
    if (start == std::string::npos)
        return {};
    start += 9;
    return text.substr(start, text.find("\r\n", start) - start);
}

TEST(LevFormat, EmptyAndUnknownWallLabels)
{
    // A label without its number keeps the field's default, and an unknown
    // label takes its values with it. The wall is the first of sector 1, so
    // ADJOIN: 1 MIRROR: 0 links it to itself, and a stray 0 would make a
    // link to sector 0 that is not in the file.
    struct Case {
        const char* line;
        const char* written;
    };
    // A label without a number leaves the default, -1 for links and textures and 0 for flags and
    // light. A later FLAGS label replaces the earlier one and fills its missing values with 0. A
    // negative LIGHT is written in unsigned 16-bit form, so -3 becomes 65533. When ADJOIN is
    // empty, the MIRROR: 0 after it is also written as -1.
    const Case cases[] = {
        {"WALL LEFT: 1 RIGHT: 0 ADJOIN: MIRROR: WALK: FLAGS: LIGHT:",
            "LEFT: 1 RIGHT: 0 MID: -1 0.00 0.00 0  TOP: -1 0.00 0.00 0  BOT: -1 0.00 0.00 0  SIGN: -1 0.00 0.00"
            "  ADJOIN: -1  MIRROR: -1  WALK: -1  FLAGS: 0 0 0  LIGHT: 0"},
        {"WALL LEFT: RIGHT: MID: TOP: 1 0.50 0.00 2",
            "LEFT: -1 RIGHT: -1 MID: -1 0.00 0.00 0  TOP: 1 0.50 0.00 2  BOT: -1 0.00 0.00 0  SIGN: -1 0.00 0.00"
            "  ADJOIN: -1  MIRROR: -1  WALK: -1  FLAGS: 0 0 0  LIGHT: 0"},
        {"WALL LEFT: 1 RIGHT: 0 MID: 1 0.50 ODD: 9 9 9 ADJOIN: 1 MIRROR: 0 WALK: 1",
            "LEFT: 1 RIGHT: 0 MID: 1 0.50 0.00 0  TOP: -1 0.00 0.00 0  BOT: -1 0.00 0.00 0  SIGN: -1 0.00 0.00"
            "  ADJOIN: 1  MIRROR: 0  WALK: 1  FLAGS: 0 0 0  LIGHT: 0"},
        {"WALL LEFT: 1 RIGHT: 0 ADJOIN: STRANGE: 1 MIRROR: 0 WALK: 1",
            "LEFT: 1 RIGHT: 0 MID: -1 0.00 0.00 0  TOP: -1 0.00 0.00 0  BOT: -1 0.00 0.00 0  SIGN: -1 0.00 0.00"
            "  ADJOIN: -1  MIRROR: -1  WALK: 1  FLAGS: 0 0 0  LIGHT: 0"},
        {"WALL LEFT: 1 RIGHT: 0 FLAGS: ODD: 4 5 6 LIGHT: 7",
            "LEFT: 1 RIGHT: 0 MID: -1 0.00 0.00 0  TOP: -1 0.00 0.00 0  BOT: -1 0.00 0.00 0  SIGN: -1 0.00 0.00"
            "  ADJOIN: -1  MIRROR: -1  WALK: -1  FLAGS: 0 0 0  LIGHT: 7"},
        {"WALL LEFT: 1 RIGHT: 0 MID: 1 0.25 0.00 2  TOP: -1 0.00 0.00 0  BOT: 0 1.50 -2.00 3  SIGN: -1 0.00 0.00"
         "  ADJOIN: 1  MIRROR: 0  WALK: 1  FLAGS: 4 5 6  LIGHT: 65533",
            "LEFT: 1 RIGHT: 0 MID: 1 0.25 0.00 2  TOP: -1 0.00 0.00 0  BOT: 0 1.50 -2.00 3  SIGN: -1 0.00 0.00"
            "  ADJOIN: 1  MIRROR: 0  WALK: 1  FLAGS: 4 5 6  LIGHT: 65533"},
        {"WALL LEFT: 1 RIGHT: 0 MID: 1 0.25 0.00 2  TOP: -1 0.00 0.00 0  BOT: 0 1.50 -2.00 3  SIGN: -1 0.00 0.00"
         "  ADJOIN: 1  MIRROR: 0  WALK: 1  FLAGS: 4 5 6  LIGHT: 7 FLAGS: 8 9",
            "LEFT: 1 RIGHT: 0 MID: 1 0.25 0.00 2  TOP: -1 0.00 0.00 0  BOT: 0 1.50 -2.00 3  SIGN: -1 0.00 0.00"
            "  ADJOIN: 1  MIRROR: 0  WALK: 1  FLAGS: 8 9 0  LIGHT: 7"},
        {"WALL LEFT: 1 RIGHT: 0 MID: 1 0.25 0.00 2  TOP: -1 0.00 0.00 0  BOT: 0 1.50 -2.00 3  SIGN: -1 0.00 0.00"
         "  ADJOIN: MIRROR: 0  WALK: 1  FLAGS: 4 5 6  LIGHT: 7",
            "LEFT: 1 RIGHT: 0 MID: 1 0.25 0.00 2  TOP: -1 0.00 0.00 0  BOT: 0 1.50 -2.00 3  SIGN: -1 0.00 0.00"
            "  ADJOIN: -1  MIRROR: -1  WALK: 1  FLAGS: 4 5 6  LIGHT: 7"},
        {"wall left:1 right:0 mid:1 0.25 0.00 2 adjoin:1 mirror:0 walk:1 flags:4 5 6 light:-3",
            "LEFT: 1 RIGHT: 0 MID: 1 0.25 0.00 2  TOP: -1 0.00 0.00 0  BOT: -1 0.00 0.00 0  SIGN: -1 0.00 0.00"
            "  ADJOIN: 1  MIRROR: 0  WALK: 1  FLAGS: 4 5 6  LIGHT: 65533"},
    };
    // The line as most files have it, after a block comment that ends on
    // it, and as the file's last line without a line end.
    auto plain = [](const std::string& line) { return "    " + line + "\r\n"; };
    auto afterComment = [](const std::string& line) { return "/* wall */ " + line + "\r\n"; };
    auto last = [](const std::string& line) { return "    " + line; };
    for (const auto& c : cases) {
        // Unary + turns each capture-less lambda into a function pointer, so the three share one
        // type in the braced list.
        for (auto frame : {+plain, +afterComment, +last}) {
            Level level;
            // The file holds a two-vertex sector with one wall, then the square with the test's
            // wall as its last line, so lastWrittenWall returns that line.
            ASSERT_TRUE(readText(level, withHeader("SECTOR 1\r\n    X: 0 Z: 0\r\n    X: 8 Z: 0\r\n" + wallLine("")
                + std::string(kSquare) + frame(c.line))));
            EXPECT_EQ(lastWrittenWall(level), c.written) << frame(c.line);
        }
    }
}

TEST(LevFormat, SectorLinesWithoutValuesKeepWhatTheSectorHas)
{
    Level level;
    // The first block sets every field; the second repeats each line with its values left out or,
    // for CEILING TEXTURE and FLAGS, with only the first value given.
    ASSERT_TRUE(readText(level, withHeader(
        "SECTOR 0\r\n"
        "  NAME ROOM\r\n  AMBIENT 12\r\n  FLOOR TEXTURE 1 1.50 2.50 3\r\n  FLOOR ALTITUDE 4.00\r\n"
        "  CEILING TEXTURE 1 1.00 1.00 1\r\n  CEILING ALTITUDE -8.00\r\n  SECOND ALTITUDE 2.00\r\n"
        "  FLAGS 1 2 3\r\n  LAYER 2\r\n"
        "  NAME\r\n  AMBIENT\r\n  FLOOR TEXTURE\r\n  FLOOR ALTITUDE\r\n  CEILING TEXTURE 0\r\n"
        "  CEILING ALTITUDE\r\n  SECOND ALTITUDE\r\n  FLAGS 7\r\n  LAYER\r\n"
        "    X: Z: 5.00\r\n    X: 3.00 Z:\r\n"
        "PARALLAX 5\r\n")));
    Sector& s = *level.sectorAtIndex(0);
    EXPECT_EQ(s.name(), "ROOM");
    EXPECT_EQ(s.ambient(), 12);
    EXPECT_EQ(s.floor.texture->name(), "B.BM");
    EXPECT_EQ(s.floor.offsetX, 1.5f);
    EXPECT_EQ(s.floor.extra, 3);
    EXPECT_EQ(s.floorAltitude, 4.0f);
    EXPECT_EQ(s.ceiling.texture->name(), "A.BM"); // the index given, the rest kept
    EXPECT_EQ(s.ceiling.offsetY, 1.0f);
    EXPECT_EQ(s.ceiling.extra, 1);
    EXPECT_EQ(s.ceilingAltitude, -8.0f);
    EXPECT_EQ(s.secondAltitude, 2.0f);
    // FLAGS 7 replaces only flags1; flags2 and flags3 keep 2 and 3.
    EXPECT_EQ(s.flags1, 7);
    EXPECT_EQ(s.flags2, 2);
    EXPECT_EQ(s.flags3, 3);
    EXPECT_EQ(s.layer, 2);
    ASSERT_EQ(s.vertexCount(), 2u);
    // A vertex label without a number reads as 0, not as a kept value.
    EXPECT_EQ(s.vertexAt(0)->x, 0.0f);
    EXPECT_EQ(s.vertexAt(0)->z, 5.0f);
    EXPECT_EQ(s.vertexAt(1)->x, 3.0f);
    EXPECT_EQ(s.vertexAt(1)->z, 0.0f);
    EXPECT_EQ(level.parallaxX, 5.0f);
    // PARALLAX with one value sets only X; Y keeps 1024.
    EXPECT_EQ(level.parallaxY, 1024.0f);
}

TEST(LevFormat, NumbersReadAsTheSharedConversionsReadThem)
{
    // Numbers of every shape: the file's own, long ones, signs, exponents,
    // leading zeros and trailing junk.
    std::mt19937 random(1995);
    std::vector<std::string> texts = {"0", "-0.00", "+1.5", "1e3", "2.5E-1", "-.5", ".", "-", "5.", "00012.50",
        "16777217", "9999999.5", "0.00001", "3.14159265", "12abc", "-7-", "4294967301", "-2147483649", "1.2.3"};
    const char* pieces[] = {"", "-", "0", "7", "12", "345", "6789", "99999", ".", ".5", ".25", ".125", ".0625", ".33333",
        "e2", "x"};
    // The fixed seed makes the 3000 generated texts the same on every run.
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        // At least three pieces, and more while the text is still empty, since every piece drawn
        // may be the empty string.
        for (int k = 0; k < 3 || text.empty(); ++k)
            text += pieces[random() % std::size(pieces)];
        texts.push_back(text);
    }
    // Lines are read straight from the file's bytes, or, after a block
    // comment, from the cleaned line.
    for (const char* prefix : {"  ", "/**/"}) {
        std::string body = "SECTOR 0\r\n";
        for (const std::string& text : texts)
            body += prefix + ("X: " + text) + " Z: 1\r\n" + prefix + "WALL LEFT: 0 RIGHT: 0 FLAGS: " + text + " 0 0\r\n";
        Level level;
        ASSERT_TRUE(readText(level, withHeader(body)));
        Sector& s = *level.sectorAtIndex(0);
        ASSERT_EQ(s.vertexCount(), texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const float expected = parseFloat(texts[i]);
            // Floats are compared as bit patterns, so equal NaNs match and -0.0 differs from 0.0.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(s.vertexAt(static_cast<std::int64_t>(i))->x),
                std::bit_cast<std::uint32_t>(expected)) << prefix << texts[i];
            EXPECT_EQ(s.wallAt(static_cast<std::int64_t>(i))->flags1, parseInt(texts[i])) << prefix << texts[i];
        }
    }
}

TEST(LevFormat, NegativeLightIsWrittenUnsigned)
{
    Level level;
    ASSERT_TRUE(readText(level, withHeader(kSquare + wallLine("  LIGHT: -5"))));
    // -5 is written as 65531, its unsigned 16-bit form.
    EXPECT_NE(levText(level).find("  LIGHT: 65531\r\n"), std::string::npos);
}

TEST(LevFormat, LinksAndIndicesOutOfRange)
{
    // Sector 0 is a square whose first wall names various links; sector 1 has
    // one wall, so a mirror number of 0 is the only valid one.
    struct Case {
        const char* links;
        int adjoin, mirror, walk;
    };
    // An out-of-range MIRROR clears only the mirror. An ADJOIN outside 0..1 clears all three
    // links, WALK included, while ADJOIN: -1 with WALK: 1 keeps the walk. A MIRROR absent from the
    // line reads as -1.
    const Case cases[] = {
        {"ADJOIN: 1  MIRROR: 0  WALK: 1", 1, 0, 1},
        {"ADJOIN: 1  MIRROR: 99  WALK: 1", 1, -1, 1},
        {"ADJOIN: 1  MIRROR: -3  WALK: 1", 1, -1, 1},
        {"ADJOIN: 2  MIRROR: 0  WALK: 2", -1, -1, -1},
        {"ADJOIN: -2  MIRROR: 0  WALK: -7", -1, -1, -1},
        {"ADJOIN: -1  MIRROR: 0  WALK: 1", -1, -1, 1},
        {"ADJOIN: 1", 1, -1, -1},
    };
    for (const auto& c : cases) {
        // Sector 1's single wall comes from wallLine with no tail, so it adds no links of its own.
        std::string text = withHeader(std::string(kSquare) + wallLine(std::string("  ") + c.links)
            + "SECTOR 1\r\n    X: 0 Z: 0\r\n    X: 8 Z: 0\r\n" + wallLine(""));
        Level level;
        ASSERT_TRUE(readText(level, text));
        Wall& w = *level.sectorAtIndex(0)->wallAt(0);
        EXPECT_EQ(level.adjoinNumber(w), c.adjoin) << c.links;
        EXPECT_EQ(level.mirrorNumber(w), c.mirror) << c.links;
        EXPECT_EQ(level.walkNumber(w), c.walk) << c.links;
    }
}

TEST(LevFormat, TexturesAndVerticesOutOfRange)
{
    // The first wall comes before any vertex, so its LEFT 0 and RIGHT 1 find nothing; the second
    // names vertex 7 of a two-vertex sector.
    std::string text = withHeader(
        "SECTOR 0\r\n"
        "  FLOOR TEXTURE 5 1.00 1.00 3\r\n"
        "  CEILING TEXTURE -4 1.00 1.00 3\r\n"
        "    WALL LEFT: 0 RIGHT: 1 MID: 1 0.50 0.00 0\r\n" // before any vertex
        "    X: 0 Z: 0\r\n"
        "    X: 1 Z: 0\r\n"
        "    WALL LEFT: 1 RIGHT: 7 MID: 1 0.50 0.00 0\r\n");
    Level level;
    ASSERT_TRUE(readText(level, text));
    Sector& s = *level.sectorAtIndex(0);
    EXPECT_EQ(s.floor.texture, nullptr);
    EXPECT_EQ(s.ceiling.texture, nullptr);
    EXPECT_EQ(s.wallAt(0)->left, nullptr);
    EXPECT_EQ(s.wallAt(0)->mid.texture->name(), "B.BM");
    EXPECT_EQ(s.wallAt(1)->left, s.vertexAt(1));
    EXPECT_EQ(s.wallAt(1)->right, nullptr);

    std::string written = levText(level);
    // Unresolved textures are written as -1 with offsets and extra zeroed, and unresolved vertices
    // as -1.
    EXPECT_NE(written.find("  FLOOR TEXTURE\t\t-1 0.00 0.00 0\r\n"), std::string::npos);
    EXPECT_NE(written.find("    WALL LEFT: -1 RIGHT: -1 MID: 1 0.50 0.00 0"), std::string::npos);
    EXPECT_NE(written.find("    WALL LEFT: 1 RIGHT: -1 MID:"), std::string::npos);
}

TEST(LevFormat, FileWithoutTexturesWritesEmptyReferences)
{
    Level level;
    // With no TEXTURES line at all the written table is empty and every texture reference is -1;
    // an unnamed sector writes NAME with nothing after it.
    ASSERT_TRUE(readText(level, std::string("LEV 2.1\r\n") + kSquare + wallLine("")));
    std::string written = levText(level);
    EXPECT_NE(written.find("TEXTURES 0\r\n"), std::string::npos);
    EXPECT_NE(written.find("MID: -1 0.00 0.00 0  TOP: -1 0.00 0.00 0  BOT: -1 0.00 0.00 0  SIGN: -1 0.00 0.00  ADJOIN"),
        std::string::npos);
    EXPECT_NE(written.find("  NAME\r\n"), std::string::npos);
}

TEST(LevFormat, LinesWithoutASectorAndUnknownLines)
{
    std::vector<std::string> hooked;
    Level level;
    // Only unknown lines and #%! lines reach the hook; known keywords outside a sector, such as
    // NAME orphan and FLAGS, are dropped without reaching it.
    level.lineHook = [&hooked](std::string_view line) { hooked.emplace_back(line); };
    ASSERT_TRUE(readText(level,
        "NAME orphan\r\n"
        "    X: 1 Z: 1\r\n"
        "    WALL LEFT: 0 RIGHT: 0\r\n"
        "FLAGS 1 2 3\r\n"
        "LEVEL whatever\r\n"
        "#%!ZOTEL INFORMATION\r\n"
        "#%!OFFSET 1.00 2.00\r\n"
        "SOMETHING\r\n"
        "\tSOME\tTHING  x # a note\r\n"
        "#%!GRID\t1\t\r\n"
        "TEXTURE:\r\n"
        "SECTOR 5\r\n"));
    // SECTOR 5 creates the one sector, and nothing read before it lands in it.
    ASSERT_EQ(level.sectorCount(), 1u);
    EXPECT_EQ(level.sectorAtIndex(0)->name(), "");
    EXPECT_EQ(level.sectorAtIndex(0)->vertexCount(), 0u);
    EXPECT_EQ(level.sectorAtIndex(0)->flags1, 0);
    EXPECT_EQ(level.textures.at(0)->name(), "DEFAULT.BM");
    // Each line as cleanLine leaves it: tabs become spaces, except after "#%!".
    EXPECT_EQ(hooked, (std::vector<std::string>{"!ZOTEL INFORMATION", "!OFFSET 1.00 2.00", "SOMETHING", "SOME THING  x",
                          "!GRID\t1\t"}));
}

TEST(LevFormat, ALongLineDoesNotTurnItsTailIntoKeywords)
{
    // The head of each line ends just before a keyword that would start the tail.
    std::string padding(GameFile::kLineLimit - 3, 'x');
    Level level;
    ASSERT_TRUE(readText(level, "# " + padding + " SECTOR 1\r\n  " + padding + "    X: 1.00 Z: 1.00\r\nSECTOR 0\r\n"));
    ASSERT_EQ(level.sectorCount(), 1u);
    EXPECT_EQ(level.sectorAtIndex(0)->vertexCount(), 0u);

    // Values past the limit are cut off with the rest of the line, in the
    // editor's layout and in any other.
    std::string blanks(GameFile::kLineLimit, ' ');
    Level cut;
    // Vertex 0's Z lies beyond the limit and reads as 0. Vertex 1's Z fits and only its trailing
    // note is cut. The wall's ADJOIN lies past the limit, so no link is made.
    ASSERT_TRUE(readText(cut, "SECTOR 0\r\n    X: 1.00" + blanks + "\tZ: 5.00\r\n    X: 2.00\tZ: 6.00" + blanks
        + "# 1\r\n" + "    WALL LEFT: 1 RIGHT: 0" + blanks + "ADJOIN: 0 MIRROR: 0\r\n"));
    Sector& s = *cut.sectorAtIndex(0);
    ASSERT_EQ(s.vertexCount(), 2u);
    EXPECT_EQ(s.vertexAt(0)->z, 0.0f);
    EXPECT_EQ(s.vertexAt(1)->z, 6.0f);
    ASSERT_EQ(s.wallCount(), 1u);
    EXPECT_EQ(s.wallAt(0)->adjoinSector, nullptr);
}

TEST(LevFormat, SaveHookWritesAfterTheParallaxLine)
{
    Level level;
    level.flipAltitudes = 1;
    int flipSeen = -1;
    // The hook runs after the PARALLAX line; during it flipAltitudes reads 0, and the level's own
    // value 1 is back afterwards.
    level.saveHook = [&](std::string& out) {
        flipSeen = level.flipAltitudes;
        out += "#%!ZOTEL INFORMATION\r\n";
    };
    std::string text = levText(level);
    const std::string expected = "LEV 2.1\r\n\r\nLEVELNAME SECBASE\r\nPALETTE SECBASE.PAL\r\nMUSIC DEFAULT.GMD\r\n"
                                 "PARALLAX 1024.0000 1024.0000\r\n#%!ZOTEL INFORMATION\r\n\r\n#`~";
    EXPECT_EQ(text.substr(0, expected.size()), expected);
    EXPECT_EQ(flipSeen, 0);
    EXPECT_EQ(level.flipAltitudes, 1);
}

LevReadReport checkText(Level& level, const std::string& text)
{
    GameFile file;
    file.openMemory("TEST.LEV", std::vector<std::uint8_t>(text.begin(), text.end()));
    return readLevChecked(level, file);
}

TEST(LevFormat, ReportTellsALevelFromOtherFiles)
{
    static const char kBinary[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe";
    struct Case {
        const char* name;
        std::string text;
        bool isLevel;
    };
    const std::string tail = "NUMSECTORS 0\r\n";
    // opened is true for every in-memory text. isLevel needs a LEV line with a version as the
    // first line that is neither blank nor a comment, and complete follows isLevel for these
    // cases.
    const Case cases[] = {
        {"empty", "", false},
        {"blank lines only", "\r\n  \r\n\t\r\n", false},
        {"random bytes", std::string(kBinary, sizeof kBinary - 1), false},
        {"an O file", "O 1.1\r\nLEVELNAME SECBASE\r\n", false},
        {"header without version", "LEVELNAME SECBASE\r\nLEV 2.1\r\n" + tail, false},
        {"version without number", "LEV\r\n" + tail, false},
        {"plain", "LEV 2.1\r\n" + tail, true},
        {"after blanks and comments", "\r\n   \r\n# made by hand\r\n/* a\r\n b */\r\n  lev 2.1\r\n" + tail, true},
        {"LF and a tab", "\n\tLev\t2.1\n" + tail, true},
    };
    for (const auto& c : cases) {
        Level level;
        LevReadReport report = checkText(level, c.text);
        EXPECT_TRUE(report.opened) << c.name;
        EXPECT_EQ(report.isLevel, c.isLevel) << c.name;
        EXPECT_EQ(report.complete, c.isLevel) << c.name;
    }

    Level level;
    // A file that cannot be opened reports opened false and declaredSectors -1.
    LevReadReport missing = readLevFileChecked(level, dataPath("no-such.lev"));
    EXPECT_FALSE(missing.opened);
    EXPECT_FALSE(missing.isLevel);
    EXPECT_EQ(missing.declaredSectors, -1);
}

TEST(LevFormat, ReportFindsTheFileCutAnywhereInsideItsSectors)
{
    // Cut after each byte, the editor's file is complete only from the last
    // wall's LIGHT value on; its text keeps reading as far as it goes.
    const std::string full = fileText(dataPath("newlevel.lev"));
    const std::size_t lastLight = full.rfind("LIGHT: 0");
    ASSERT_NE(lastLight, std::string::npos);
    const std::size_t secondSector = full.find("SECTOR 1\r\n");
    // Every prefix of the file is read, from empty to whole.
    for (std::size_t length = 0; length <= full.size(); ++length) {
        Level level;
        LevReadReport report = checkText(level, full.substr(0, length));
        ASSERT_TRUE(report.opened);
        // 5 is the length of LEV 2, the shortest prefix that still holds a version number.
        EXPECT_EQ(report.isLevel, length >= 5) << length; // "LEV 2"
        // 8 is the length of LIGHT: 0, so the last light value must be fully present.
        EXPECT_EQ(report.complete, length >= lastLight + 8) << length;
        EXPECT_EQ(report.readSectors, static_cast<std::int32_t>(level.sectorCount())) << length;
        // 8 is the length of SECTOR 1; once that line is fully in, the report counts two sectors.
        if (length >= secondSector + 8) {
            EXPECT_EQ(report.readSectors, 2) << length;
        }
    }
    Level level;
    LevReadReport report = checkText(level, full);
    EXPECT_EQ(report.declaredSectors, 2);
    EXPECT_EQ(report.readSectors, 2);
}

TEST(LevFormat, ReportComparesTheCountsWithWhatWasRead)
{
    // One sector: a square whose count lines say `counts`.
    auto square = [](const std::string& counts, const std::string& walls) {
        return "LEV 2.1\r\nNUMSECTORS 1\r\nSECTOR 0\r\n" + counts
            + "    X: 0 Z: 0\r\n    X: 8 Z: 0\r\n    X: 8 Z: 8\r\n    X: 0 Z: 8\r\n" + walls;
    };
    const std::string fourWalls = wallLine("  LIGHT: 0") + wallLine("  LIGHT: 0") + wallLine("  LIGHT: 0")
        + wallLine("  LIGHT: 0");
    struct Case {
        const char* name;
        std::string text;
        bool complete;
        std::int32_t declared, read;
    };
    // Counts that are met or exceeded keep the file complete. A short count, a missing or empty
    // count line, a last wall cut before LIGHT, or fewer sectors than NUMSECTORS declares does
    // not. An extra SECTOR line raises readSectors to 2 without spoiling completeness, and with no
    // NUMSECTORS the declared count stays -1.
    const Case cases[] = {
        {"counts met", square("VERTICES 4\r\nWALLS 4\r\n", fourWalls), true, 1, 1},
        {"more lines than counted", square("VERTICES 3\r\nWALLS 2\r\n", fourWalls), true, 1, 1},
        {"a wall short", square("VERTICES 4\r\nWALLS 5\r\n", fourWalls), false, 1, 1},
        {"a vertex short", square("VERTICES 5\r\nWALLS 4\r\n", fourWalls), false, 1, 1},
        {"no WALLS line", square("VERTICES 4\r\n", fourWalls), false, 1, 1},
        {"count without number", square("VERTICES\r\nWALLS 4\r\n", fourWalls), false, 1, 1},
        {"wall line without LIGHT", square("VERTICES 4\r\nWALLS 4\r\n", fourWalls + wallLine("")) , true, 1, 1},
        {"last wall cut before LIGHT", square("VERTICES 4\r\nWALLS 4\r\n", fourWalls.substr(0, fourWalls.rfind("  LIGHT"))),
            false, 1, 1},
        {"a sector missing", square("VERTICES 4\r\nWALLS 4\r\n", fourWalls) + "NUMSECTORS 2\r\n", false, 2, 1},
        {"an extra sector cut", square("VERTICES 4\r\nWALLS 4\r\n", fourWalls) + "SECTOR 1\r\n", true, 1, 2},
        {"no NUMSECTORS", "LEV 2.1\r\nSECTOR 0\r\nVERTICES 0\r\nWALLS 0\r\n", false, -1, 1},
    };
    for (const auto& c : cases) {
        Level level;
        LevReadReport report = checkText(level, c.text);
        EXPECT_TRUE(report.isLevel) << c.name;
        EXPECT_EQ(report.complete, c.complete) << c.name;
        EXPECT_EQ(report.declaredSectors, c.declared) << c.name;
        EXPECT_EQ(report.readSectors, c.read) << c.name;
    }
}

TEST(LevFormat, ReadsAnEntryOfAnArchive)
{
    TempDir dir;
    std::string lev = fileText(dataPath("newlevel.lev"));
    std::string other = "not a level";
    GobBuilder builder;
    // A non-level entry sits beside the level, so the lookup has to pick by name.
    builder.addMemory("OTHER.TXT", std::span(reinterpret_cast<const std::uint8_t*>(other.data()), other.size()));
    builder.addMemory("SECBASE.LEV", std::span(reinterpret_cast<const std::uint8_t*>(lev.data()), lev.size()));
    ASSERT_TRUE(builder.write(dir.file("LEVEL.GOB")));

    GobArchive archive(dir.file("LEVEL.GOB"));
    GameFile file;
    // The lower-case name still finds SECBASE.LEV.
    file.openInArchive("secbase.lev", archive);
    Level level;
    ASSERT_TRUE(readLev(level, file));
    EXPECT_EQ(levText(level), lev);

    GameFile missing;
    missing.openInArchive("NOPE.LEV", archive);
    Level empty;
    // A name that is not in the archive and a loose file that does not exist both make reading
    // fail.
    EXPECT_FALSE(readLev(empty, missing));
    EXPECT_FALSE(readLevFile(empty, dir.file("absent.lev")));
}

TEST(LevFormat, FailedWriteKeepsTheOldFile)
{
    TempDir dir;
    Level level;
    level.newLevelContent();
    std::string path = dir.file("SECBASE.LEV");
    // A good write produces exactly what levText returns.
    ASSERT_TRUE(writeLevFile(level, path));
    EXPECT_EQ(fileText(path), levText(level));

    EXPECT_FALSE(writeLevFile(level, dir.file("no-such-folder/SECBASE.LEV")));

    // A target that cannot be replaced (a folder of that name) fails and
    // leaves no temporary file behind.
    std::filesystem::create_directories(dir.file("BUSY.LEV/inner"));
    // The folder named BUSY.LEV blocks the final file, and the check after it looks for the
    // .zotel-new temporary file beside it.
    EXPECT_FALSE(writeLevFile(level, dir.file("BUSY.LEV")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("BUSY.LEV.zotel-new")));
}

} // namespace
} // namespace zotel
