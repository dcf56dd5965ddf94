/*
 * Checks IniFile against the rules of hand-edited profile files: reading a messy file, changing or
 * adding keys while keeping every other line, loading and writing on disk, and parseProfileInt.
 * The lookups are one parameterized suite over kCommunityFile with one case per rule. The disk
 * tests share a fixture whose folder is named after the process id, emptied before each test and
 * removed after it.
 */
#include "shell/app/IniFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

namespace zotel {
namespace {

namespace fs = std::filesystem;

// A file as people leave it: comments, odd spacing, quotes, a section twice,
// a line that is no key, CR LF lines and a DOS end-of-file mark.
constexpr std::string_view kCommunityFile = "; written by hand\r\n"
                                            "stray=before any section\r\n"
                                            "[preview]\r\n"
                                            "  backgroundcolor =  255  \r\n"
                                            "InitialWidth=640\r\n"
                                            "initialwidth=999\r\n"
                                            "not a key line\r\n"
                                            "; AllowDXT=1\r\n"
                                            "\r\n"
                                            "[Paths]\r\n"
                                            "DFPath=\"C:\\GAMES\\DARK\\\"\r\n"
                                            "Equation=a=b\r\n"
                                            "Empty=\r\n"
                                            "[PREVIEW]\r\n"
                                            "StartEnabled=0\r\n"
                                            "\x1A";

// One lookup: the section and key asked for and the value expected, with nullopt where the key
// must count as absent.
struct LookupCase {
    std::string_view section;
    std::string_view key;
    std::optional<std::string> expected;
};

// gtest uses this overload when it prints a parameter in a failure message, so a case shows as,
// for example, Paths_DFPath rather than as raw bytes.
void PrintTo(const LookupCase& c, std::ostream* out)
{
    *out << c.section << "_" << c.key;
}

class IniLookup : public testing::TestWithParam<LookupCase> {};

TEST_P(IniLookup, FindsValuesWithProfileRules)
{
    IniFile file(kCommunityFile);
    const LookupCase& c = GetParam();
    EXPECT_EQ(file.value(c.section, c.key), c.expected) << c.section << " " << c.key;
}

INSTANTIATE_TEST_SUITE_P(
    CommunityFile, IniLookup,
    testing::Values(LookupCase{"Preview", "BackgroundColor", "255"},      // any case, blanks trimmed
                    LookupCase{"PREVIEW", "INITIALWIDTH", "640"},         // the first key of a name wins
                    LookupCase{"Preview", "AllowDXT", std::nullopt},      // commented out
                    LookupCase{"Preview", "StartEnabled", std::nullopt},  // only in the second [PREVIEW]
                    LookupCase{"Paths", "DFPath", "C:\\GAMES\\DARK\\"},   // quotes stripped, no escaping
                    LookupCase{"Paths", "Equation", "a=b"},               // split at the first '='
                    LookupCase{"Paths", "Empty", ""},                     // present but empty
                    LookupCase{"Paths", "BackgroundColor", std::nullopt}, // keys belong to their section
                    LookupCase{"", "stray", std::nullopt},                // lines before any section
                    LookupCase{"Selectors", "TextureSorting", std::nullopt}));

TEST(IniFile, ReadsEveryLineEnd)
{
    // Five texts cover CR LF, LF with no final line end, CR alone, mixed ends with a trailing
    // end-of-file mark, and two marks followed by CR LF. In each one j must read "2", so neither
    // the mark nor a line end may become part of the value.
    const std::string_view texts[] = {"[A]\r\nk=1\r\nj=2\r\n", "[A]\nk=1\nj=2", "[A]\rk=1\rj=2\r",
                                      "[A]\nk=1\r\nj=2\x1A", "[A]\nk=1\nj=2\x1A\x1A\r\n"};
    for (std::string_view text : texts) {
        IniFile file(text);
        EXPECT_EQ(file.value("a", "k"), "1") << testing::PrintToString(std::string(text));
        EXPECT_EQ(file.value("a", "j"), "2") << testing::PrintToString(std::string(text));
    }
}

TEST(IniFile, ChangingAKeyKeepsEveryOtherLine)
{
    IniFile file(kCommunityFile);
    file.setValue("PREVIEW", "BACKGROUNDCOLOR", "65280");
    // 26 is the length of the original line, spaces included. The changed line is written back as
    // key=value without its spacing but keeps the key's spelling ("backgroundcolor"). The
    // end-of-file mark does not come back from text().
    std::string expected(kCommunityFile.substr(0, kCommunityFile.size() - 1)); // without the end-of-file mark
    expected.replace(expected.find("  backgroundcolor =  255  "), 26, "backgroundcolor=65280");
    EXPECT_EQ(file.text(), expected);
}

TEST(IniFile, AddsKeysAtTheEndOfTheirSectionAndNewSectionsAtTheEnd)
{
    IniFile file("[Preview]\nInitialWidth=640\n\n; next\n[Paths]\nDFPath=/dark/\n");
    // "preview" matches [Preview] regardless of case, and the new key goes after the section's
    // last key, ahead of the blank line and the comment. A section not yet present is added at the
    // end, after a blank line.
    file.setValue("preview", "AllowDXT", "1");
    file.setValue("Selectors", "TextureSorting", "1");
    EXPECT_EQ(file.text(), "[Preview]\nInitialWidth=640\nAllowDXT=1\n\n; next\n[Paths]\nDFPath=/dark/\n"
                           "\n[Selectors]\nTextureSorting=1\n");
}

TEST(IniFile, ValuesReadBackAsTheyWereSet)
{
    IniFile file;
    // Each of these would be misread if written as is: leading or trailing blanks, quotes,
    // backslashes, '=' and ';', or nothing at all. setValue must write them so that value() gives
    // them back unchanged.
    const std::string values[] = {"plain", " leading", "trailing ", "\"quoted\"", "'single'", "a\\b\\", "x=y;z", ""};
    for (std::size_t i = 0; i < std::size(values); ++i)
        file.setValue("S", "K" + std::to_string(i), values[i]);
    IniFile reread(file.text());
    for (std::size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(reread.value("S", "K" + std::to_string(i)), values[i]) << values[i];
    // A file built empty has no line ending to copy, so it uses CR LF. A parsed file keeps its own
    // LF, as the tests above show.
    EXPECT_EQ(file.text().substr(0, 4), "[S]\r") << "a new file gets CR LF lines";
}

TEST(IniFile, AValueIsOneLine)
{
    IniFile file("[Paths]\n");
    // The value is cut at its first line break, so the [Preview] that follows never becomes a
    // section of the file.
    file.setValue("Paths", "DFPath", "/dark/\n[Preview]\nAllowDXT=1");
    EXPECT_EQ(file.text(), "[Paths]\nDFPath=/dark/\n");
    EXPECT_EQ(IniFile(file.text()).value("Preview", "AllowDXT"), std::nullopt);
}

class IniFileOnDisk : public testing::Test {
protected:
    void SetUp() override
    {
        // Removing the folder first clears anything left over by an earlier run that had the same
        // process id.
        folder_ = fs::temp_directory_path() / ("zotel-ini-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    std::string path(std::string_view name) const { return (folder_ / name).string(); }

    fs::path folder_;
};

TEST_F(IniFileOnDisk, AMissingFileIsAnEmptyProfile)
{
    IniFile file("[Paths]\nDFPath=/old/\n");
    // A failed load also drops what the object held before, so the old DFPath is gone.
    EXPECT_FALSE(file.load(path("zotel.ini")));
    EXPECT_EQ(file.value("Paths", "DFPath"), std::nullopt);
    EXPECT_EQ(file.text(), "");
}

TEST_F(IniFileOnDisk, WriteValueKeepsTheRestOfTheFile)
{
    {
        std::ofstream out(path("zotel.ini"), std::ios::binary);
        out << "[Paths]\nDFPath=/old/\n[Plugins]\nSeeksec=on\n";
    }
    // The section and key are matched regardless of case, while the file keeps its own spelling of
    // both. No zotel.ini.zotel-new file may be left beside it afterwards.
    ASSERT_TRUE(IniFile::writeValue(path("zotel.ini"), "paths", "dfpath", "/new/"));
    IniFile file;
    ASSERT_TRUE(file.load(path("zotel.ini")));
    EXPECT_EQ(file.text(), "[Paths]\nDFPath=/new/\n[Plugins]\nSeeksec=on\n");
    EXPECT_FALSE(fs::exists(path("zotel.ini.zotel-new")));
}

TEST_F(IniFileOnDisk, SavingIntoAMissingFolderFails)
{
    IniFile file("[Paths]\nDFPath=/dark/\n");
    // Neither call creates the missing folder, and both report failure.
    EXPECT_FALSE(file.save(path("missing/zotel.ini")));
    EXPECT_FALSE(IniFile::writeValue(path("missing/zotel.ini"), "Paths", "DFPath", "/x/"));
}

struct IntCase {
    std::string_view text;
    std::optional<std::int64_t> expected;
};

TEST(ParseProfileInt, ReadsTheLeadingNumber)
{
    // The leading number is read after blanks and an optional sign, as decimal or 0x hex, stopping
    // at the first other character. Decimal must fit a signed 32-bit value, while hex may go up to
    // 0xFFFFFFFF. A text with no digits gives nullopt, and "0x" reads as 0.
    const IntCase cases[] = {
        {"42", 42},
        {"  -7", -7},
        {"+3", 3},
        {"1 ; one", 1},
        {"640px", 640},
        {"0x10", 16},
        {"0XfF0000", 0xFF0000},
        {"0xFFFFFFFF", 0xFFFFFFFF},
        {"0x", 0},             // "0" followed by an 'x'
        {"2147483647", 2147483647},
        {"-2147483648", -2147483648LL},
        {"2147483648", std::nullopt},
        {"0x100000000", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"blue", std::nullopt},
        {"-", std::nullopt},
        {"1.5", 1},
    };
    for (const IntCase& c : cases)
        EXPECT_EQ(parseProfileInt(c.text), c.expected) << c.text;
}

} // namespace
} // namespace zotel
