/*
 * Tests cleanLine, splitTokens and the case-insensitive text helpers. cleanLine edits a line in
 * place. It removes "#", "//" and block comments, turns tabs into spaces, trims blanks, and keeps
 * a "#%!" line from its "!". A bool passed by reference tells it whether a block comment is still
 * open from an earlier line. The CleanLine cases feed several lines in order through one such
 * flag.
 */
#include "gamedata/TextLine.h"

#include <gtest/gtest.h>

namespace zotel {
namespace {

// Consecutive lines of one file, cleaned with the block-comment flag carried
// from line to line as the readers do.
struct CleanCase {
    const char* what;
    std::vector<std::string> lines;
    std::vector<std::string> cleaned;
    // The expected flag after the last line; true means a block comment is still open.
    bool inBlockCommentAfter = false;
};

class CleanLine : public testing::TestWithParam<CleanCase> {};

TEST_P(CleanLine, CleansEachLineCarryingTheBlockComment)
{
    const CleanCase& c = GetParam();
    // Each case starts outside any comment.
    bool inBlockComment = false;
    std::vector<std::string> cleaned;
    // The line is copied so cleanLine can change it in place.
    for (std::string line : c.lines) {
        cleanLine(line, inBlockComment);
        cleaned.push_back(line);
    }
    EXPECT_EQ(cleaned, c.cleaned);
    EXPECT_EQ(inBlockComment, c.inBlockCommentAfter);
}

INSTANTIATE_TEST_SUITE_P(Lines, CleanLine,
    testing::Values(
        CleanCase{"blanks, keyword, value and a # comment", {"   TEXTURE: WALL.BM   # the wall"}, {"TEXTURE: WALL.BM"}},
        CleanCase{"#%! line keeps its text after the !", {"#%!ZOTEL INFORMATION"}, {"!ZOTEL INFORMATION"}},
        CleanCase{"#%! leaves the rest of the line as it is", {"#%!OFFSET\t1.00 # x"}, {"!OFFSET\t1.00 # x"}},
        CleanCase{"#% without ! is a comment", {"#%", "#%x!", "#"}, {"", "", ""}},
        CleanCase{"block comment across lines, value after */ kept", {"text /* start", "still comment", "x */ y", "after"},
            {"text", "", "y", "after"}},
        CleanCase{"block comment still open at the end", {"/* open", "LEVELNAME X"}, {"", ""}, true},
        CleanCase{"value after */ loses its own # comment", {"/*", "*/ 7 # c"}, {"", "7"}},
        CleanCase{"block comment inside one line", {"a /* b */ c"}, {"a" + std::string(9, ' ') + "c"}},
        CleanCase{"// comments", {"// comment", "a // b", "a//b"}, {"", "a", "a"}},
        CleanCase{"tabs become spaces", {"\tNAME\tFOO\t"}, {"NAME FOO"}},
        CleanCase{"Ctrl-Z is a blank", {"\x1a", "LAYER 1\x1a"}, {"", "LAYER 1"}},
        CleanCase{"a line break inside the text ends it", {"abc\rdef", "abc\ndef"}, {"abc", "abc"}},
        CleanCase{"# inside a block comment is comment text", {"/*", "# x */ VALUE"}, {"", "VALUE"}},
        CleanCase{"*/ without an opening is plain text", {"a */ b"}, {"a */ b"}},
        CleanCase{"a slash outside comments stays", {"X: 1/2"}, {"X: 1/2"}},
        CleanCase{"nothing leaks out of a block comment before a slash", {"/* dated 12/05/95, and/or", "a/b */"},
            {"", ""}},
        CleanCase{"// inside a block comment cuts the line, the comment goes on", {"/* see http://host */ A", "B */ C"},
            {"", "C"}},
        CleanCase{"only blanks", {"   ", ""}, {"", ""}}),
    [](const testing::TestParamInfo<CleanCase>& param) { return "Case" + std::to_string(param.index); });

TEST(SplitTokens, SplitsAtRunsOfSpacesAndTabs)
{
    const std::vector<std::pair<std::string, std::vector<std::string_view>>> cases = {
        {"  a  b\tc ", {"a", "b", "c"}},
        {"WALL LEFT: 0 RIGHT: 1", {"WALL", "LEFT:", "0", "RIGHT:", "1"}},
        {"single", {"single"}},
        {"\t \t", {}},
        {"", {}},
    };
    // The filled vector starts non-empty, to show splitTokens clears earlier contents before
    // adding tokens.
    std::vector<std::string_view> tokens = {"stale"};
    for (const auto& [line, expected] : cases) {
        SCOPED_TRACE(line);
        splitTokens(line, tokens);
        EXPECT_EQ(tokens, expected);
        // The overload that returns the tokens must agree with the one that fills a vector.
        EXPECT_EQ(splitTokens(line), expected);
    }
}

TEST(TextCompare, IgnoresTheCaseOfAsciiLettersOnly)
{
    EXPECT_TRUE(equalsIgnoringCase("secbase.lev", "SECBASE.LEV"));
    EXPECT_FALSE(equalsIgnoringCase("abc", "abd"));
    EXPECT_FALSE(equalsIgnoringCase("a", "ab"));
    // Only ASCII letters are folded, so these two different bytes stay unequal.
    EXPECT_FALSE(equalsIgnoringCase("\xe4", "\xc4")); // Latin-1 letters are not folded

    EXPECT_TRUE(startsWithIgnoringCase("texture: x", "TEXTURE:"));
    EXPECT_FALSE(startsWithIgnoringCase("TEX", "TEXTURE"));

    EXPECT_LT(compareIgnoringCase("a", "B"), 0);
    EXPECT_GT(compareIgnoringCase("b", "A"), 0);
    EXPECT_EQ(compareIgnoringCase("Ab", "aB"), 0);
    EXPECT_LT(compareIgnoringCase("a", "ab"), 0);
    EXPECT_GT(compareIgnoringCase("\xc4", "z"), 0); // bytes compare unsigned

    EXPECT_EQ(toUpper("aZ1\xe4"), "AZ1\xe4");
    // The name is upper-cased and then cut to 12 characters, keeping the dot that ends up last.
    EXPECT_EQ(upperCut("secbase.lev.bak", 12), "SECBASE.LEV.");
    EXPECT_EQ(upperCut("ab", 12), "AB");
}

} // namespace
} // namespace zotel
