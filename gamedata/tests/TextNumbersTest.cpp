/*
 * Tests the text-number helpers. Parsing skips leading blanks and reads the longest numeric
 * prefix, giving 0 when there is none. Formatting must match printf's "%.Nf" character for
 * character. Randomized runs with fixed seeds compare against strtod and snprintf, and a
 * German-locale test shows neither direction depends on the process locale.
 */
#include "gamedata/TextNumbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale>
#include <random>
#include <stdexcept>

namespace zotel {
namespace {

constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();

// Reading stops at the first non-digit, so "0x10" gives 0 and "1.9" gives 1. Only the low 32 bits
// of the value are kept. For example, 2147483648 wraps to kIntMin, 4294967295 gives -1, and 2^64+1
// gives 1.
TEST(ParseInt, IsLenientAndKeepsTheLow32Bits)
{
    const std::vector<std::pair<std::string, std::int32_t>> cases = {
        {"0", 0},
        {"42", 42},
        {"  -17", -17},
        {"\t5", 5},
        {"+8", 8},
        {"12abc", 12},
        {"-4,", -4},
        {"1.9", 1},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"--5", 0},
        {"- 5", 0},
        {"0x10", 0},
        {"65531", 65531},
        {"2147483647", kIntMax},
        {"2147483648", kIntMin},
        {"-2147483648", kIntMin},
        {"4294967295", -1},
        {"4294967296", 0},
        {"18446744073709551617", 1},
        {"99999999999999999999", 1661992959},
        {"-99999999999999999999", -1661992959},
        {"000000000000000000000000000007", 7},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(parseInt(text), expected) << '"' << text << '"';
}

// An exponent with no digits after it is left unread, so "2.5e" gives 2.5. Words such as inf or
// nan and hex forms give 0. A comma ends the number. Out-of-range values go to infinity or to
// zero.
TEST(ParseDouble, TakesTheLongestDecimalPrefix)
{
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<std::pair<std::string, double>> cases = {
        {"1.5", 1.5},
        {"-0.25", -0.25},
        {".5", 0.5},
        {"+.5", 0.5},
        {"5.", 5.0},
        {"1e3", 1000.0},
        {"1E-2", 0.01},
        {"2.5e", 2.5},
        {"2.5e+", 2.5},
        {"  -3.75xyz", -3.75},
        {"1,5", 1.0},
        {"12.34.56", 12.34},
        {"0.1", 0.1},
        {"inf", 0.0},
        {"-infinity", 0.0},
        {"nan", 0.0},
        {"0x10", 0.0},
        {".", 0.0},
        {"-.e1", 0.0},
        {"-", 0.0},
        {"e5", 0.0},
        {"", 0.0},
        {"1e400", inf},
        {"-1e400", -inf},
        {"1e-400", 0.0},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(parseDouble(text), expected) << '"' << text << '"';
}

// Plain decimals, the numbers of every level file, convert exactly as the C
// library does, however many digits they have.
TEST(ParseDouble, AgreesWithTheCLibraryOnPlainDecimals)
{
    // The fixed seed makes the same 20000 texts each run. They have up to 11 whole digits and up
    // to 13 fraction digits.
    std::mt19937 random(2024);
    std::vector<std::string> texts = {"9007199254740992", "9007199254740993", "0.1000000000000000055511151231257827",
        "1234567890123456789", "12345678901234567890", "0.0000000000000000000001", "179769313486231570000000000.5",
        "4503599627370495.5", "4503599627370497.5", "00000000000000000000001.25"};
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        const int whole = static_cast<int>(random() % 12);
        const int fraction = static_cast<int>(random() % 14);
        for (int d = 0; d < whole; ++d)
            text += static_cast<char>('0' + random() % 10);
        // With no whole digits, a dot and at least one fraction digit are always added, so each
        // text is a number.
        if (whole == 0 || random() % 2 == 0) {
            text += '.';
            for (int d = 0; d < std::max(fraction, whole == 0 ? 1 : 0); ++d)
                text += static_cast<char>('0' + random() % 10);
        }
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        for (const std::string& signed_ : {text, "-" + text}) {
            const double expected = std::strtod(signed_.c_str(), nullptr);
            ASSERT_EQ(parseDouble(signed_), expected) << signed_;
            // The sign check tells -0.0 from 0.0, which compare equal.
            ASSERT_EQ(std::signbit(parseDouble(signed_)), std::signbit(expected)) << signed_;
        }
    }
}

// Unlike parseDouble, an overflow clamps to the largest finite float instead of infinity.
TEST(ParseFloat, StaysFinite)
{
    EXPECT_EQ(parseFloat("1.5"), 1.5f);
    EXPECT_EQ(parseFloat("-2.25"), -2.25f);
    EXPECT_EQ(parseFloat("1e39"), FLT_MAX);
    EXPECT_EQ(parseFloat("-1e400"), -FLT_MAX);
    EXPECT_EQ(parseFloat("1e-50"), 0.0f);
}

TEST(FormatNumbers, WritesPrintfFormsInTheCLocale)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    const std::vector<Case> cases = {
        {1.5, 2, "1.50"},
        {-5.0, 2, "-5.00"},
        {0.0, 2, "0.00"},
        {1024.0, 4, "1024.0000"},
        {123.45678, 4, "123.4568"},
        {0.125, 2, "0.12"}, // an exact tie rounds to even, as printf does
        {0.375, 2, "0.38"},
        {2.675, 2, "2.67"}, // 2.675 is stored a little below
        {-0.001, 2, "-0.00"},
        {1e10, 2, "10000000000.00"},
        {nan, 2, "0.00"},
        {inf, 2, "340282346638528859811704183484516925440.00"},
        {-inf, 2, "-340282346638528859811704183484516925440.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatFixed(c.value, c.decimals), c.text) << c.value;

    EXPECT_EQ(formatInt(0), "0");
    EXPECT_EQ(formatInt(-5), "-5");
    EXPECT_EQ(formatInt(65531), "65531");
    // Takes a 64-bit value; the most negative one must print without overflowing when negated.
    EXPECT_EQ(formatInt(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");

    // The append forms add to the end of an existing string.
    std::string out = "X: ";
    appendFixed(out, -1.25, 2);
    out += ' ';
    appendInt(out, 7);
    EXPECT_EQ(out, "X: -1.25 7");
}

// The writers' numbers must be exactly printf's, and what they write must
// read back to the same text: a level saved twice is the same file.
TEST(FormatNumbers, AgreeWithPrintfAndReadBackToTheSameText)
{
    std::mt19937 random(1995);
    std::uniform_real_distribution<float> wide(-70000.0f, 70000.0f);
    std::vector<float> values = {0.005f, -0.005f, 0.015f, 1.005f, 8191.995f, 65535.5f, FLT_MAX, -FLT_MAX, 1e-30f,
        -0.001f, -0.0f, 0.0f, 1e14f, 9.1e14f, 1e15f, 1e17f, -3e16f, 16777217.0f, 0.125f, -0.375f};
    // Steps of 1/64 are exact in binary, so rounding of exact ties is checked too.
    for (int i = -2000; i <= 2000; ++i)
        values.push_back(static_cast<float>(i) / 64.0f);
    for (int i = 0; i < 5000; ++i)
        values.push_back(wide(random));

    for (float value : values) {
        for (int decimals : {2, 4}) {
            char expected[400];
            // The reference text comes from the C library, printing the float widened to double.
            std::snprintf(expected, sizeof expected, "%.*f", decimals, static_cast<double>(value));
            std::string text = formatFixed(value, decimals);
            ASSERT_EQ(text, expected) << value;
            // Reading the text back and formatting it again must give the same text.
            ASSERT_EQ(formatFixed(parseFloat(text), decimals), text) << value;
        }
    }
}

// Switches the whole process to a German locale, whose decimal separator is
// a comma, for the lifetime of the object.
class GermanLocale {
public:
    // Locale names differ between systems, so several are tried. std::locale throws runtime_error
    // for an unknown name, and active_ stays false if none is installed.
    GermanLocale()
    {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "de_DE@euro", "de_DE.ISO-8859-1"}) {
            try {
                std::locale::global(std::locale(name));
                active_ = true;
                return;
            } catch (const std::runtime_error&) {
            }
        }
    }
    // Puts both the C++ global locale and the C library locale back to "C" for the tests that
    // follow.
    ~GermanLocale()
    {
        std::locale::global(std::locale::classic());
        std::setlocale(LC_ALL, "C");
    }
    GermanLocale(const GermanLocale&) = delete;
    GermanLocale& operator=(const GermanLocale&) = delete;

    bool active() const { return active_; }

private:
    bool active_ = false;
};

TEST(TextNumbers, IgnoreTheLocaleOfTheProcess)
{
    GermanLocale german;
    if (!german.active())
        GTEST_SKIP() << "no German locale installed";
    char printed[32];
    std::snprintf(printed, sizeof printed, "%.2f", 1.5);
    // Checks that printf now writes a comma; otherwise the checks below would prove nothing.
    ASSERT_STREQ(printed, "1,50") << "the locale did not take effect";

    EXPECT_EQ(formatFixed(1.5, 2), "1.50");
    EXPECT_EQ(formatFixed(-1024.25, 4), "-1024.2500");
    EXPECT_EQ(formatInt(1234567), "1234567");
    EXPECT_EQ(parseDouble("1.5"), 1.5);
    EXPECT_EQ(parseFloat("-2.25"), -2.25f);
    // A comma is not a decimal separator even under this locale, so only "1" is read.
    EXPECT_EQ(parseDouble("1,5"), 1.0);
    // A dot is not taken as a thousands separator, so reading stops at it.
    EXPECT_EQ(parseInt("1.234"), 1);
}

} // namespace
} // namespace zotel
