/*
 * Checks the plain helpers behind the settings pages. They turn a Width field's text into a number
 * and settle it against its Height at 4:3. They decide whether that width is accepted as
 * InitialWidth. They map the two sort radio buttons to a stored order. writeSettings is limited to
 * the keys of the pages chosen in a SettingsPageSet.
 */
#include "shell/app/SettingsFields.h"

#include "shell/app/IniFile.h"
#include "shell/app/Settings.h"

#include <gtest/gtest.h>

#include <string>

namespace zotel {
namespace {

// What a Width field's text becomes once the two fields have updated each
// other, and the InitialWidth stored for it over a previous 480.
TEST(SettingsFields, WidthTable)
{
    // Every settled width in the table is a multiple of 4, and its height is three quarters of it:
    // 641 settles to 640 by 480, and 16389 settles to 16388 by 12291.
    struct Case {
        std::string text;
        std::int64_t settledWidth;
        std::int64_t height;
        std::int32_t stored;
    };
    const Case cases[] = {
        {"800", 800, 600, 800},
        {"641", 640, 480, 640},
        {"abc", 0, 0, 480},
        {"", 0, 0, 480},
        {"0", 0, 0, 480},
        {"1", 0, 0, 480},
        {"16384", 16384, 12288, 16384},
        {"16389", 16388, 12291, 480},
        // Width * 3 overflows 32 bits; the fields still settle.
        {"99999999999", 99999999996, 74999999997, 480},
        {"2863311531", 2863311528, 2147483646, 480},
        // Past 64 bits the number stops growing.
        {"99999999999999999999999999", 1000000000000000, 750000000000000, 480},
    };
    for (const Case& c : cases) {
        std::int64_t settled = settledPreviewWidth(fieldNumber(c.text));
        EXPECT_EQ(settled, c.settledWidth) << c.text;
        EXPECT_EQ(previewHeightForWidth(settled), c.height) << c.text;
        // Turning the height back into a width must give the same width, so the two fields stop
        // updating each other once settled.
        EXPECT_EQ(previewWidthForHeight(previewHeightForWidth(settled)), settled) << c.text << ": at rest";
        // The table accepts 16384 but refuses 16388, and every 0 keeps the previous 480.
        EXPECT_EQ(acceptedInitialWidth(settled, 480), c.stored) << c.text;
    }
    EXPECT_EQ(fieldNumber("12abc"), 12) << "the leading digits, as the field reads them";
}

TEST(SettingsFields, SortingFromTheRadioButtons)
{
    EXPECT_EQ(chosenTextureSorting(true, false, 7), 0);
    EXPECT_EQ(chosenTextureSorting(false, true, 7), 1);
    EXPECT_EQ(chosenTextureSorting(false, false, 7), 7) << "neither checked keeps the stored order";
}

TEST(SettingsFields, EachPageWritesOnlyItsOwnKeys)
{
    Settings settings;
    settings.gameFolder = "/games/dark";
    settings.initialWidth = 640;
    IniFile file("[Preview]\r\nInitialWidth=900\r\n");
    // Only the folders page is set, so the file's own InitialWidth=900 is left as it was and
    // [Paths] is appended after a blank line with CRLF endings.
    writeSettings(file, settings, SettingsPageSet{true, false, false});
    EXPECT_EQ(file.text(), "[Preview]\r\nInitialWidth=900\r\n\r\n[Paths]\r\nDFPath=/games/dark\r\n");

    IniFile selectors;
    // With only the selectors page chosen, an empty file gets that section's two keys, even though
    // both hold their zero values.
    writeSettings(selectors, settings, SettingsPageSet{false, false, true});
    EXPECT_EQ(selectors.text(), "[Selectors]\r\nTextureLimitSize=0\r\nTextureSorting=0\r\n");
}

} // namespace
} // namespace zotel
