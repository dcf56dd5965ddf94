/*
 * Tests the 3DO text parser and the VOC decoder on inputs built in memory. parse wraps text into a
 * Bytes buffer under a fixed name. VOC files are assembled from vocHeader and soundBlock, and
 * other block types are appended by hand with the Bytes writers. Each decoder reports trouble in a
 * problem string while keeping what it could read, so the tests check both the message and the
 * partial data.
 */
#include "gamedata/GameFile.h"
#include "gamedata/Model3do.h"
#include "gamedata/VocSound.h"

#include "AssetBytes.h"

#include <gtest/gtest.h>

#include <functional>

namespace zotel {
namespace {

using test::Bytes;

// Every model parsed here is named MODEL.3DO, which name() returns unchanged.
Model3do parse(std::string_view text)
{
    Bytes b;
    b.text(text);
    return parse3do(b, "MODEL.3DO");
}

// Covers CRLF endings, a '#' comment line, a tab-indented keyword, a TEXTURE: line with no name, a
// vertex with no blank after its colon, extra words after the shading, and a final 0x1A byte. The
// parse is expected to report no problem.
constexpr std::string_view kCrate =
    "3DO 1.2\r\n"
    "# a crate \xC4\xC4\xC4 with textures\r\n"
    "3DONAME crate\r\n"
    "OBJECTS 1\r\n"
    "VERTICES 5\r\n"
    "POLYGONS 3\r\n"
    "PALETTE secbase.pal\r\n"
    "TEXTURES 2\r\n"
    "\tTEXTURE: ipcrate1.bm\r\n"
    "TEXTURE:\r\n"
    "OBJECT \"box\"\r\n"
    "TEXTURE 1\r\n"
    "VERTICES 5\r\n"
    "0: -1.0 0 1.5\r\n"
    "1: 1.0\t0 1.5\r\n"
    "2:1.0 2.0 -1.5  # glued number\r\n"
    "3: -1.0 2.0 -1.5\r\n"
    "4: 0 -3 0\r\n"
    "QUADS 2\r\n"
    "0: 0 1 2 3 15 gouraud\r\n"
    "1: 0 1 2 12 7 TEXTURE extra fields\r\n"
    "TRIANGLES 1\r\n"
    "0: 1 2 3 15 FLAT\r\n"
    "TEXTURE VERTICES 3\r\n"
    "0: 0.0 0.0\r\n"
    "1: 1.0 0.5\r\n"
    "2: 1.0 1.0\r\n"
    "TEXTURE QUADS 1\r\n"
    "0: 0 1 2 9\r\n"
    "TEXTURE TRIANGLES 1\r\n"
    "0: 2 1 0\r\n"
    "\x1A";

TEST(Model3do, ObjectsWithQuadsTrianglesAndTextures)
{
    Model3do model = parse(kCrate);
    EXPECT_EQ(model.problem, "");
    EXPECT_EQ(model.name(), "MODEL.3DO");
    EXPECT_EQ(model.modelName, "CRATE");
    EXPECT_EQ(model.paletteName, "SECBASE.PAL");
    // Names are upper-cased, and the nameless TEXTURE: line is listed as DEFAULT.BM.
    EXPECT_EQ(model.textures, (std::vector<std::string>{"IPCRATE1.BM", "DEFAULT.BM"}));
    ASSERT_EQ(model.objects.size(), 1u);
    const Model3doObject& box = model.objects[0];
    EXPECT_EQ(box.name, "BOX");
    EXPECT_EQ(box.texture, 1);
    ASSERT_EQ(box.vertices.size(), 5u);
    EXPECT_EQ(box.vertices[2], (std::array<float, 3>{1.0f, 2.0f, -1.5f}));
    ASSERT_EQ(box.quads.size(), 2u);
    EXPECT_EQ(box.quads[0].vertices, (std::array<std::int32_t, 4>{0, 1, 2, 3}));
    EXPECT_EQ(box.quads[0].colour, 15);
    EXPECT_EQ(box.quads[0].shading, Shading::Gouraud);
    // Vertex 12 is not among the five, so that slot becomes kNoVertex. Colour 7 and TEXTURE come
    // from the fields after it.
    EXPECT_EQ(box.quads[1].vertices, (std::array<std::int32_t, 4>{0, 1, 2, kNoVertex}));
    EXPECT_EQ(box.quads[1].shading, Shading::Texture);
    ASSERT_EQ(box.triangles.size(), 1u);
    // Triangles use the same 4-slot array, and the unused fourth slot holds kNoVertex.
    EXPECT_EQ(box.triangles[0].vertices, (std::array<std::int32_t, 4>{1, 2, 3, kNoVertex}));
    EXPECT_EQ(box.triangles[0].colour, 15);
    EXPECT_EQ(box.triangles[0].shading, Shading::Flat);
    EXPECT_EQ(box.textureVertices.size(), 3u);
    // Texture index 9 lies beyond the three texture vertices and becomes -1.
    EXPECT_EQ(box.textureQuads, (std::vector<std::array<std::int32_t, 4>>{{0, 1, 2, -1}}));
    EXPECT_EQ(box.textureTriangles, (std::vector<std::array<std::int32_t, 3>>{{2, 1, 0}}));

    EXPECT_EQ(model.vertexCount(), 5u);
    EXPECT_EQ(model.polygonCount(), 3u);
    Model3doBounds box3 = model.bounds();
    // Bounds span all vertices: x runs from -1 to 1, y from -3 (vertex 4) to 2, and z from -1.5 to
    // 1.5.
    EXPECT_EQ(box3.min, (std::array<float, 3>{-1.0f, -3.0f, -1.5f}));
    EXPECT_EQ(box3.max, (std::array<float, 3>{1.0f, 2.0f, 1.5f}));
}

TEST(Model3do, LineRules)
{
    struct Case {
        const char* what;
        std::string_view text;
        std::function<void(const Model3do&)> check;
    };
    const Case cases[] = {
        {"shading words by prefix, unknown and missing are FLAT",
         "OBJECT A\nVERTICES 3\n0: 0 0 0\n1: 0 0 0\n2: 0 0 0\nTRIANGLES 4\n0: 0 1 2 1 FLATTISH\n1: 0 1 2 1 PLANE\n"
         "2: 0 1 2 1 SHINY\n3: 0 1 2 1\n",
         [](const Model3do& m) {
             const auto& t = m.objects.at(0).triangles;
             ASSERT_EQ(t.size(), 4u);
             EXPECT_EQ(t[0].shading, Shading::Flat);
             EXPECT_EQ(t[1].shading, Shading::Plane);
             EXPECT_EQ(t[2].shading, Shading::Flat);
             EXPECT_EQ(t[3].shading, Shading::Flat);
         }},
        {"an index not yet in the list names no vertex",
         "OBJECT A\nVERTICES 10\n0: 0 0 0\nQUADS 1\n0: 0 -1 12 0 3 FLAT\n",
         [](const Model3do& m) {
             // Only vertex 0 exists, so -1 and 12 both map to kNoVertex while the repeated 0 is
             // kept. The 3 is the colour.
             EXPECT_EQ(m.objects.at(0).quads.at(0).vertices,
                       (std::array<std::int32_t, 4>{0, kNoVertex, kNoVertex, 0}));
         }},
        {"an object without the model's VERTICES line keeps its vertices",
         "3DONAME X\nOBJECT A\nVERTICES 2\n0: 1 2 3\n1: 4 5 6\n",
         [](const Model3do& m) { EXPECT_EQ(m.objects.at(0).vertices.size(), 2u); }},
        {"data before the first object or outside a section is ignored",
         "VERTICES 1\n0: 1 2 3\nOBJECT A\n0: 1 2 3\n",
         [](const Model3do& m) {
             ASSERT_EQ(m.objects.size(), 1u);
             // The header's VERTICES 1 line and its vertex come before any object, and the line
             // after OBJECT A belongs to no section. Both are dropped.
             EXPECT_TRUE(m.objects[0].vertices.empty());
         }},
        {"object texture -1 keeps the texture, an unknown index clears it",
         "TEXTURE: A.BM\nOBJECT A\nTEXTURE 0\nTEXTURE -1\nOBJECT B\nTEXTURE 0\nTEXTURE 5\n",
         [](const Model3do& m) {
             EXPECT_EQ(m.objects.at(0).texture, 0);
             // Only one texture exists, so index 5 resets object B's texture to -1.
             EXPECT_EQ(m.objects.at(1).texture, -1);
         }},
        {"lower-case keywords, glued values, quoted names with blanks, long names cut",
         "3donamE averyverylongname\ntexture:glued.bm\nobject \"left wing\"\n"
         "OBJECT ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789\n",
         [](const Model3do& m) {
             // After upper-casing, model names are cut to 8 characters and object names to 32.
             EXPECT_EQ(m.modelName, "AVERYVER");
             EXPECT_EQ(m.textures, (std::vector<std::string>{"GLUED.BM"}));
             ASSERT_EQ(m.objects.size(), 2u);
             EXPECT_EQ(m.objects[0].name, "LEFT WING");
             EXPECT_EQ(m.objects[1].name, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
         }},
        {"block comments and unreadable numbers",
         "OBJECT A\nVERTICES 2\n/* 0: 9 9 9\n1: 9 9 9 */\n0: x 2 3\n",
         [](const Model3do& m) {
             ASSERT_EQ(m.objects.at(0).vertices.size(), 1u);
             EXPECT_EQ(m.objects[0].vertices[0], (std::array<float, 3>{0.0f, 2.0f, 3.0f}));
         }},
        {"polygonCount of 4 quads and 2 triangles",
         "OBJECT A\nQUADS 4\n0: 0 0 0 0 0 FLAT\n1: 0 0 0 0 0 FLAT\n2: 0 0 0 0 0 FLAT\n3: 0 0 0 0 0 FLAT\n"
         "TRIANGLES 2\n0: 0 0 0 0 FLAT\n1: 0 0 0 0 FLAT\n",
         [](const Model3do& m) { EXPECT_EQ(m.polygonCount(), 6u); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.check(parse(c.text));
    }
}

TEST(Model3do, EmptyAndMissingModels)
{
    Model3do empty = parse("");
    EXPECT_TRUE(empty.objects.empty());
    // Even an empty model gets DEFAULT.PAL and all-zero bounds.
    EXPECT_EQ(empty.paletteName, "DEFAULT.PAL");
    Model3doBounds box = empty.bounds();
    EXPECT_EQ(box.min, (std::array<float, 3>{}));
    EXPECT_EQ(box.max, (std::array<float, 3>{}));

    Model3do missing = read3doFile("/nonexistent/X.3DO");
    // A file that cannot be opened gives a model with a problem text and a name taken from the
    // last part of the path.
    EXPECT_EQ(missing.problem, "cannot open /nonexistent/X.3DO");
    EXPECT_EQ(missing.name(), "X.3DO");
}

// A VOC: the 26-byte header, then blocks.
Bytes vocHeader()
{
    // The text is 20 bytes and the three 16-bit values bring it to 26. So the first block starts
    // at offset 26, the offset the error texts below report.
    Bytes b;
    b.text("Creative Voice File\x1A").u16(26).u16(0x010A).u16(0x1129);
    return b;
}

Bytes& soundBlock(Bytes& b, std::uint8_t divisor, std::initializer_list<std::uint8_t> samples)
{
    // Writes a type-1 block whose 24-bit length covers the divisor, a zero byte and the samples.
    // For example, {1, 2, 3} gives a length of 5 and 9 bytes in all.
    b.u8(1).u24(static_cast<std::uint32_t>(samples.size() + 2)).u8(divisor).u8(0).bytes(samples);
    return b;
}

TEST(VocSound, SoundRepeatAndTerminator)
{
    Bytes b = vocHeader();
    soundBlock(b, 0x9C, {1, 2, 3});
    b.u8(5).u24(3).bytes({'h', 'i', 0}); // a text block, skipped
    soundBlock(b, 0x9C, {4});
    // This type-6 block with 0xFFFF comes before the sound expected to repeat. The sound before it
    // forms firstPart.
    b.u8(6).u24(2).u16(0xFFFF);
    soundBlock(b, 0x9C, {5, 6});
    b.u8(2).u24(2).bytes({7, 8}); // continuation of the looping sound
    b.u8(0);
    VocSound sound = decodeVoc(b, "water1.voc");
    EXPECT_EQ(sound.problem, "");
    EXPECT_EQ(sound.name(), "WATER1.VOC");
    EXPECT_EQ(sound.sampleRate, 10000);
    EXPECT_TRUE(sound.repeating);
    // Every sound block adds to its part; none replaces an earlier one.
    EXPECT_EQ(sound.firstPart, (std::vector<std::uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(sound.repeatingPart, (std::vector<std::uint8_t>{5, 6, 7, 8}));
    // totalBytes counts both parts: 4 + 4.
    EXPECT_EQ(sound.totalBytes, 8u);
    // The rate is 1000000 / (256 - 0x9C) = 1000000 / 100 = 10000 Hz, and 8 bytes / 10000 = 0.0008
    // seconds.
    EXPECT_DOUBLE_EQ(sound.lengthSeconds(), 0.0008);
}

TEST(VocSound, BrokenSounds)
{
    struct Case {
        const char* what;
        Bytes file;
        std::string problem;
        std::vector<std::uint8_t> firstPart;
        std::int32_t rate;
    };
    Bytes onlyEmpty = vocHeader();
    soundBlock(onlyEmpty, 0x9C, {}).u8(0);
    Bytes tooLong = vocHeader();
    // Claims 1000 bytes, but only the divisor, the zero byte and three samples follow, 5 bytes in
    // all. The three samples are still kept.
    tooLong.u8(1).u24(1000).u8(0x9C).u8(0).bytes({9, 8, 7});
    Bytes tooShort = vocHeader();
    // A length of 1 holds only the divisor. The decoder notes this and still reads the next block,
    // whose sample 4 is kept.
    tooShort.u8(1).u24(1).u8(0x9C);
    soundBlock(tooShort, 0x9C, {4}).u8(0);
    Bytes headerCut = vocHeader();
    // Adding the 7-byte sound block to the 26-byte header puts the cut 2-byte block header at
    // offset 33.
    soundBlock(headerCut, 0x9C, {4}).u8(1).u8(5);
    Bytes noTerminator = vocHeader();
    soundBlock(noTerminator, 0x9C, {4});
    Bytes noSound = vocHeader();
    // A type-6 block and a terminator, but no sound block, leave the rate at 0.
    noSound.u8(6).u24(2).u16(3).u8(0);
    Bytes orphanContinuation = vocHeader();
    orphanContinuation.u8(2).u24(1).u8(3).u8(0);
    const Case cases[] = {
        {"shorter than the header", vocHeader().cut(20), "file is 20 bytes, shorter than a VOC header", {}, 0},
        {"only an empty sound block", onlyEmpty, "", {}, 10000},
        {"block longer than the file", tooLong, "block at offset 26 claims 1000 bytes, 5 are left", {9, 8, 7}, 10000},
        {"sound block too short for its rate", tooShort,
         "sound block at offset 26 is too short for its rate and codec", {4}, 10000},
        {"block header cut", headerCut, "block at offset 33 is cut off in its header", {4}, 10000},
        {"no terminator", noTerminator, "the block list has no terminator", {4}, 10000},
        {"no sound block", noSound, "no sound block", {}, 0},
        {"continuation without a sound block", orphanContinuation,
         "continuation block at offset 26 has no sound block before it", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VocSound sound = decodeVoc(c.file, "BAD.VOC");
        EXPECT_EQ(sound.problem, c.problem);
        EXPECT_EQ(sound.firstPart, c.firstPart);
        EXPECT_EQ(sound.sampleRate, c.rate);
        // With rate 0, lengthSeconds must give 0 rather than divide by zero.
        if (c.rate == 0) {
            EXPECT_EQ(sound.lengthSeconds(), 0.0);
        }
    }
}

TEST(VocSound, FromGameFile)
{
    Bytes b = vocHeader();
    soundBlock(b, 0x83, {1, 2}).u8(0);
    GameFile file;
    // The sound's name comes from the last part of the path given to openMemory.
    file.openMemory("sounds/CONVEYER.VOC", b.data);
    VocSound sound = readVoc(file);
    EXPECT_EQ(sound.name(), "CONVEYER.VOC");
    // 0x83 is 131, so the rate is 1000000 / 125 = 8000 Hz. With no type-6 block, nothing repeats.
    EXPECT_EQ(sound.sampleRate, 1000000 / (256 - 0x83));
    EXPECT_FALSE(sound.repeating);
}

} // namespace
} // namespace zotel
