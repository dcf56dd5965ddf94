/*
 * Tests formatLogText and RenderLog. formatLogText fills a printf-like pattern from a braced list
 * of numbers and strings. RenderLog writes lines to a file or to memory and keeps the last error.
 * The format cases fix rounding, flags, widths, mixed argument types and malformed patterns, and
 * one test shows the decimal point does not follow the process locale. The file tests check that
 * opening replaces an old log, that each line reaches disk while the log is still open, and that
 * lastError is kept even when no file could be opened.
 */
#include "render/LogFormat.h"
#include "render/RenderLog.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace zotel {
namespace {

// The pattern is only a label printed when a case fails. actual is formatted when the array is
// built.
struct FormatCase {
    const char* pattern;
    std::string expected;
    std::string actual;
};

TEST(LogFormat, FormatsTheConversionsOfTheLogTexts)
{
    // 349524 / 1048576 is about 0.3333, which prints as 0.33. An integer given to %.2f prints as
    // 3.00, and a number given to %s prints as decimal text. A missing argument prints nothing,
    // and an unknown conversion or a trailing percent sign stays as written.
    const FormatCase cases[] = {
        {"Created %.2f MB texture.\n", "Created 1.50 MB texture.\n", formatLogText("Created %.2f MB texture.\n", {1.5})},
        {"%.2f rounds", "0.33 rounds", formatLogText("%.2f rounds", {349524.0 / 1048576.0})},
        {"%.2f of an integer", "3.00 of an integer", formatLogText("%.2f of an integer", {3})},
        {"% i (space flag)", "Using  7 MB", formatLogText("Using % i MB", {7})},
        {"% i negative", "Using -7 MB", formatLogText("Using % i MB", {-7})},
        {"%i", "Total RAM: 15903 MB", formatLogText("Total RAM: %i MB", {15903})},
        {"%x", "Failed (8876086c)", formatLogText("Failed (%x)", {0x8876086C})},
        {"%s%s", "* The XRGB8888", formatLogText("%sThe %s", {"* ", "XRGB8888"})},
        {"%s of a number", "n=12", formatLogText("n=%s", {12})},
        {"widths", "[  42][42  ][0042]", formatLogText("[%4i][%-4i][%04i]", {42, 42, 42})},
        {"%%", "100%", formatLogText("100%%")},
        {"missing argument", "a  b", formatLogText("a %s b")},
        {"unknown conversion", "%q stays", formatLogText("%q stays")},
        {"trailing percent", "ends with %", formatLogText("ends with %")},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.pattern;
}

TEST(LogFormat, IgnoresTheLocaleOfTheProcess)
{
    // setlocale's returned string may be overwritten by later calls, so the old name is copied
    // before switching.
    std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // Tries two locales that use a decimal comma. Either one is enough.
    bool switched = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr ||
                    std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") != nullptr;
    std::string text = formatLogText("%.2f", {1.5});
    // The locale is put back before the skip or the check, so neither can leave it switched.
    std::setlocale(LC_NUMERIC, previous.c_str());
    if (!switched)
        GTEST_SKIP() << "no locale with a decimal comma installed";
    EXPECT_EQ(text, "1.50");
}

class RenderLogFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The random seed and the test name keep folders apart between runs and between tests.
        folder = std::filesystem::temp_directory_path() /
                 ("zotel-renderlog-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    static std::string readAll(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path folder;
};

TEST_F(RenderLogFile, ReplacesAnOldLogAndRecordsErrorsAsTheyHappen)
{
    auto path = folder / "log.txt";
    std::ofstream(path) << "an old run\n";

    RenderLog log;
    // Opening truncates the file, so the old run's line is gone.
    ASSERT_TRUE(log.openFile(path.string()));
    log.write("Log file system opened.\n");
    // The file gets an "ERROR: " prefix, and lastError drops the trailing newline.
    log.reportError("Could not find a suitable texture format.\n");
    // Read while the log is still open: every line is on disk already.
    EXPECT_EQ(readAll(path), "Log file system opened.\nERROR: Could not find a suitable texture format.\n");
    EXPECT_EQ(log.lastError(), "Could not find a suitable texture format.");

    // The arguments are put into the pattern before it is recorded as the last error.
    log.reportErrorf("Could not create texture (%ix%i, format %i, %s).", {4, 4, 6, "MipMapped"});
    EXPECT_EQ(log.lastError(), "Could not create texture (4x4, format 6, MipMapped).");
}

TEST_F(RenderLogFile, KeepsTheLastErrorWhenTheFileCannotBeCreated)
{
    RenderLog log;
    // The parent folder does not exist, so the file cannot be created.
    EXPECT_FALSE(log.openFile((folder / "missing" / "log.txt").string()));
    EXPECT_FALSE(log.isOpen());
    // Errors are still recorded with no file open.
    log.reportError("Could not get display adapter modes!");
    EXPECT_EQ(log.lastError(), "Could not get display adapter modes!");
}

} // namespace
} // namespace zotel
