/*
 * Checks the editor's own block of view state in LEV files. appendEditorInfo writes the block. The
 * LEV reader picks it up once installEditorInfoHooks has been called on the level.
 * readEditorInfoLine takes single lines with the leading "#%" already gone. The tests pin the
 * exact text and a byte-identical round trip through levText and readLev. They also cover
 * case-insensitive reading anywhere in the file, and how out-of-range, missing or non-finite
 * values fall back to limits or defaults. Camera altitude follows the level's flipAltitudes switch
 * when shown, but not when the LEV is written.
 */
#include "shell/document/EditorInfo.h"

#include "DocumentTestSupport.h"
#include "gamedata/GameFile.h"
#include "levellib/LevFormat.h"
#include "levellib/Level.h"

#include <gtest/gtest.h>

namespace zotel {
namespace {

// Installs the hooks before reading, as each read-back test here needs. A readLev that refuses the
// text adds a fatal failure and leaves this helper early.
void readText(Level& level, const std::string& text)
{
    installEditorInfoHooks(level);
    GameFile file;
    file.openMemory("TEST.LEV", test::bytesOf(text));
    ASSERT_TRUE(readLev(level, file));
}

// A view state with a value of each kind, a negative layer and two cameras, shared by the
// exact-text and round-trip tests.
void setViewState(Level& level)
{
    level.viewOffsetX = 1234.5678f;
    level.viewOffsetZ = -0.25f;
    level.zoom = 0.5f;
    level.gridVisible = true;
    level.gridSize = 16;
    level.gridDivisor = 4;
    level.layerDisplayMode = 3;
    level.currentLayer = -2;
    EditorCamera* first = level.addCamera();
    *first = {10.5f, -5.7f, 20.25f, 12.5f, 270.125f, 2.0f};
    EditorCamera* second = level.addCamera();
    *second = {-1.0f, 3.0f, 0.0f, 0.0f, 0.0f, 128.0f};
}

TEST(EditorInfoTest, WritesTheBlockLineByLine)
{
    Level level;
    setViewState(level);
    std::string out;
    appendEditorInfo(level, out);
    // 1234.5678f is stored as the nearest float, about 1234.567749, so four decimals print
    // 1234.5677. A camera prints its first three fields and its last with four decimals, and its
    // fourth and fifth with three. The blank lines around the block and the CR LF line ends belong
    // to the expected text.
    EXPECT_EQ(out,
              "\r\n\r\n"
              "#%!ZOTEL INFORMATION\r\n"
              "#%!SEQ\r\n\r\n"
              "  #%!VERSION 3.0\r\n"
              "  #%!OFFSET 1234.5677 -0.2500\r\n"
              "  #%!ZOOM 0.5000\r\n"
              "  #%!GRID 1 16 4\r\n"
              "  #%!LAYER 3 -2\r\n"
              "\r\n  #%!CAMERAS 2\r\n"
              "    #%!CAMERA 10.5000 -5.7000 20.2500 12.500 270.125 2.0000\r\n"
              "    #%!CAMERA -1.0000 3.0000 0.0000 0.000 0.000 128.0000\r\n"
              "\r\n#%!ENDSEQ\r\n\r\n");
}

// levText of a fresh level must put the block right after the PARALLAX line and its blank lines.
// Reading that text back must restore every view field and both cameras.
TEST(EditorInfoTest, ViewStateSurvivesWriteAndRead)
{
    Level level;
    installEditorInfoHooks(level);
    level.ensureDefaultTextures();
    level.newLevelContent();
    setViewState(level);
    const std::string first = levText(level);
    EXPECT_NE(first.find("PARALLAX 1024.0000 1024.0000\r\n\r\n\r\n#%!ZOTEL INFORMATION\r\n"), std::string::npos);

    Level again;
    readText(again, first);
    EXPECT_FALSE(again.noEditorInfo);
    EXPECT_FLOAT_EQ(again.viewOffsetX, level.viewOffsetX);
    EXPECT_FLOAT_EQ(again.viewOffsetZ, -0.25f);
    EXPECT_FLOAT_EQ(again.zoom, 0.5f);
    EXPECT_TRUE(again.gridVisible);
    EXPECT_EQ(again.gridSize, 16);
    EXPECT_EQ(again.gridDivisor, 4);
    EXPECT_EQ(again.layerDisplayMode, 3);
    EXPECT_EQ(again.currentLayer, -2);
    ASSERT_EQ(again.cameraCount(), 2u);
    EXPECT_FLOAT_EQ(again.cameraAt(0)->y, -5.7f);
    EXPECT_FLOAT_EQ(again.cameraAt(0)->yaw, 270.125f);
    EXPECT_FLOAT_EQ(again.cameraAt(1)->mapZoom, 128.0f);
    EXPECT_EQ(again.sectorCount(), level.sectorCount());
    // Writing the re-read level gives the first text unchanged, so nothing drifts through a save
    // and an open.
    EXPECT_EQ(levText(again), first);
}

TEST(EditorInfoTest, LevelWithoutBlockKeepsNoEditorInfo)
{
    Level level;
    // "#%!something else" is no known keyword and there is no ZOTEL INFORMATION header, so the
    // level stays flagged as having no editor info and gets no camera.
    readText(level, "LEV 2.1\r\nLEVELNAME X\r\n# an ordinary comment\r\n#%!something else\r\n");
    EXPECT_TRUE(level.noEditorInfo);
    EXPECT_EQ(level.cameraCount(), 0u);
}

TEST(EditorInfoTest, BlockIsReadAnywhereInAnyCase)
{
    Level level;
    // Mixed line ends (LF, lone CR, CR LF), tabs, lower case and lines before the header or after
    // ENDSEQ all count. The camera line before the header becomes camera 0, and the one after
    // ENDSEQ, stray extra word included, becomes camera 1.
    readText(level,
             "LEV 2.1\n"
             "\t#%!camera 1 2 3 4 5 6\n"
             "TEXTURES 0\n"
             "#%!Zotel Information\n"
             "  #%!zoom 2\r"
             "#%!OFFSET\t7.5\t-8\r\n"
             "#%!CAMERAS 40\r\n"
             "#%!ENDSEQ\r\n"
             "#%!CAMERA 9 8 7 6 5 4 extra\r\n");
    EXPECT_FALSE(level.noEditorInfo);
    EXPECT_FLOAT_EQ(level.zoom, 2.0f);
    EXPECT_FLOAT_EQ(level.viewOffsetX, 7.5f);
    EXPECT_FLOAT_EQ(level.viewOffsetZ, -8.0f);
    ASSERT_EQ(level.cameraCount(), 2u); // the CAMERAS count adds none
    EXPECT_FLOAT_EQ(level.cameraAt(0)->x, 1.0f);
    EXPECT_FLOAT_EQ(level.cameraAt(1)->x, 9.0f);
    EXPECT_FLOAT_EQ(level.cameraAt(1)->mapZoom, 4.0f);
}

// Each line goes to a fresh level, so the expected columns hold the defaults for fields the line
// does not touch: zoom 1, grid hidden, size 8, divisor 1, layer mode 2, layer 0.
TEST(EditorInfoTest, OutOfRangeValuesGetLimitsOrDefaults)
{
    struct Case {
        std::string line;
        float zoom;
        bool gridVisible;
        int gridSize;
        int gridDivisor;
        int layerMode;
        int layer;
    };
    const float kMin = editorinfo::kMinZoom;
    // ZOOM 1000 is clamped to 128, and zero, negative, nan, missing or 0.00390625 end at kMinZoom.
    // GRID shows the grid for flag 1 and hides it for 2; it keeps 32/2 and 64/8 but resets 0, 12,
    // 3 and negative values to 8 and 1. Size and divisor are judged apart, so INT_MIN resets the
    // size while 1073741824 stays. LAYER keeps modes 1 to 3 with any layer and turns 0 or 4 into
    // mode 2.
    const Case cases[] = {
        {"!ZOOM 1000", 128.0f, false, 8, 1, 2, 0},
        {"!ZOOM 0", kMin, false, 8, 1, 2, 0},
        {"!ZOOM -3", kMin, false, 8, 1, 2, 0},
        {"!ZOOM nan", kMin, false, 8, 1, 2, 0},
        {"!ZOOM", kMin, false, 8, 1, 2, 0},
        {"!ZOOM 0.00390625", kMin, false, 8, 1, 2, 0},
        {"!GRID 1 32 2", 1.0f, true, 32, 2, 2, 0},
        {"!GRID 2 64 8", 1.0f, false, 64, 8, 2, 0},
        {"!GRID 1 0 0", 1.0f, true, 8, 1, 2, 0},
        {"!GRID 1 12 3", 1.0f, true, 8, 1, 2, 0},
        {"!GRID 1 -16 -2", 1.0f, true, 8, 1, 2, 0},
        {"!GRID 1 -2147483648 1073741824", 1.0f, true, 8, 1073741824, 2, 0},
        {"!GRID 1", 1.0f, true, 8, 1, 2, 0},
        {"!LAYER 1 5", 1.0f, false, 8, 1, 1, 5},
        {"!LAYER 3 -9", 1.0f, false, 8, 1, 3, -9},
        {"!LAYER 0 2", 1.0f, false, 8, 1, 2, 2},
        {"!LAYER 4 2", 1.0f, false, 8, 1, 2, 2},
    };
    for (const Case& c : cases) {
        Level level;
        level.gridSize = 99; // proves a bad value gets the default, not the old value
        readEditorInfoLine(level, c.line);
        EXPECT_FLOAT_EQ(level.zoom, c.zoom) << c.line;
        EXPECT_EQ(level.gridVisible, c.gridVisible) << c.line;
        // Grid size and divisor are checked only for GRID lines, since the other lines leave the
        // 99 set above in place.
        if (c.line.starts_with("!GRID")) {
            EXPECT_EQ(level.gridSize, c.gridSize) << c.line;
            EXPECT_EQ(level.gridDivisor, c.gridDivisor) << c.line;
        }
        EXPECT_EQ(level.layerDisplayMode, c.layerMode) << c.line;
        EXPECT_EQ(level.currentLayer, c.layer) << c.line;
    }
}

// "!CAMERA 1 2" gives a camera with y 2 and zero for the fields it lacks. Its zero map zoom rises
// to kMinZoom, while 5000 falls to kMaxZoom.
TEST(EditorInfoTest, CameraZoomIsLimitedAndMissingValuesReadAsZero)
{
    Level level;
    readEditorInfoLine(level, "!CAMERA 1 2");
    readEditorInfoLine(level, "!CAMERA 0 0 0 0 0 5000");
    ASSERT_EQ(level.cameraCount(), 2u);
    EXPECT_FLOAT_EQ(level.cameraAt(0)->y, 2.0f);
    EXPECT_FLOAT_EQ(level.cameraAt(0)->z, 0.0f);
    EXPECT_FLOAT_EQ(level.cameraAt(0)->mapZoom, editorinfo::kMinZoom);
    EXPECT_FLOAT_EQ(level.cameraAt(1)->mapZoom, editorinfo::kMaxZoom);
}

// A view or camera far beyond any level would send the map's loops over
// more world units than they can count; it is brought to the view's limit.
TEST(EditorInfoTest, FarOffsetsAndCamerasStopAtTheViewLimit)
{
    // 1e20 and 1e39 lie beyond the limit and clamp to plus or minus kLimit, and -1e400, which
    // overflows even a double, still clamps. 9999999 stays while -10000001 clamps, so the limit
    // sits between those magnitudes. The words nan and inf give 0, not the limit.
    const float kLimit = editorinfo::kViewLimit;
    struct Case {
        std::string line;
        float x;
        float z;
    };
    const Case cases[] = {
        {"!OFFSET 1e20 0", kLimit, 0.0f},
        {"!OFFSET -1e400 1e39", -kLimit, kLimit},
        {"!OFFSET 9999999 -10000001", 9999999.0f, -kLimit},
        {"!OFFSET nan inf", 0.0f, 0.0f},
        {"!CAMERA 1e20 0 -1e20 0 0 1", kLimit, -kLimit},
        {"!CAMERA -1e400 0 12.5 0 0 1", -kLimit, 12.5f},
    };
    for (const Case& c : cases) {
        Level level;
        readEditorInfoLine(level, c.line);
        if (c.line.starts_with("!OFFSET")) {
            EXPECT_FLOAT_EQ(level.viewOffsetX, c.x) << c.line;
            EXPECT_FLOAT_EQ(level.viewOffsetZ, c.z) << c.line;
        } else {
            ASSERT_EQ(level.cameraCount(), 1u) << c.line;
            EXPECT_FLOAT_EQ(level.cameraAt(0)->x, c.x) << c.line;
            EXPECT_FLOAT_EQ(level.cameraAt(0)->z, c.z) << c.line;
        }
    }
    // Altitude y is limited the same way; it is checked apart because the cases above look only at
    // x and z.
    Level level;
    readEditorInfoLine(level, "!CAMERA 0 -1e30 0 0 0 1");
    EXPECT_FLOAT_EQ(level.cameraAt(0)->y, -kLimit);
}

// With flipAltitudes at 1 the line's 5.5 is the user-facing value and is stored as -5.5.
// appendEditorInfo called alone flips it back to 5.5, while levText writes the stored -5.5 and
// leaves the switch at 1 afterwards.
TEST(EditorInfoTest, CameraAltitudeFollowsTheUserFacingSign)
{
    Level level;
    level.flipAltitudes = 1;
    readEditorInfoLine(level, "!CAMERA 0 5.5 0 0 0 1");
    ASSERT_EQ(level.cameraCount(), 1u);
    EXPECT_FLOAT_EQ(level.cameraAt(0)->y, -5.5f);
    std::string out;
    appendEditorInfo(level, out);
    EXPECT_NE(out.find("#%!CAMERA 0.0000 5.5000 0.0000"), std::string::npos);
    // The LEV writer turns the switch off while it writes: the stored value goes out.
    installEditorInfoHooks(level);
    EXPECT_NE(levText(level).find("#%!CAMERA 0.0000 -5.5000 0.0000"), std::string::npos);
    EXPECT_EQ(level.flipAltitudes, 1);
}

// The minimum zoom prints as 0.0039. Reading that rounded text back must land on kMinZoom again,
// so a level saved at the smallest zoom writes the same block on every later save.
TEST(EditorInfoTest, SmallestZoomIsStableAcrossSaves)
{
    Level level;
    level.zoom = editorinfo::kMinZoom;
    std::string first;
    appendEditorInfo(level, first);
    Level again;
    readEditorInfoLine(again, "!ZOOM 0.0039");
    std::string second;
    appendEditorInfo(again, second);
    EXPECT_EQ(first, second);
}

} // namespace
} // namespace zotel
