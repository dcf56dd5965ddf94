// Loading and writing the INF text byte for byte, and its analysis: comment
// and key colours, the item each line belongs to.

#include "infeditor/InfText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zotel {
namespace {

// Everything but the line ends survives a load and a save; lines end with
// CR LF afterwards.
TEST(InfText, LoadedAndSavedUneditedKeepsEveryByteButTheLineEnds)
{
    // The long line checks that nothing is cut at any length limit.
    const std::string longLine(2000, 'x');
    struct Case {
        const char* what;
        std::string file;
        std::string saved;
    };
    // CR, LF and CR LF each end a line and all are written back as CR LF. A trailing Ctrl-Z is
    // kept as a line of its own. The NUL case passes its length, 18, so std::string keeps the
    // embedded NUL.
    const Case cases[] = {
        {"LF lines", "INF 1.0\nitems 0\n", "INF 1.0\r\nitems 0\r\n"},
        {"CR lines", "INF 1.0\ritems 0\r", "INF 1.0\r\nitems 0\r\n"},
        {"CR LF lines", "INF 1.0\r\n\r\nitems 0\r\n", "INF 1.0\r\n\r\nitems 0\r\n"},
        {"mixed line ends", "a\r\nb\nc\rd\r\n", "a\r\nb\r\nc\r\nd\r\n"},
        {"a 2,000-character line", longLine + "\r\nend\r\n", longLine + "\r\nend\r\n"},
        {"NUL and high bytes", std::string("a\0b\r\n/* \xE9t\xE9 \xFF */\r\n", 18),
         std::string("a\0b\r\n/* \xE9t\xE9 \xFF */\r\n", 18)},
        {"tabs", "\tseq\r\n\t\tclass: elevator\r\n", "\tseq\r\n\t\tclass: elevator\r\n"},
        {"no final line end", "items 1\r\nseqend", "items 1\r\nseqend\r\n"},
        {"Ctrl-Z at the end", "seqend\r\n\x1A", "seqend\r\n\x1A\r\n"},
        {"empty file", "", "\r\n"},
    };
    for (const Case& c : cases) {
        const InfText text = InfText::fromBytes(c.file);
        EXPECT_EQ(text.toBytes(), c.saved) << c.what;
        // And once more: a saved file loads and saves to itself.
        EXPECT_EQ(InfText::fromBytes(text.toBytes()).toBytes(), c.saved) << c.what;
    }
    // This also holds with no line end at all.
    EXPECT_EQ(InfText::fromBytes(longLine).line(0).size(), 2000u) << "no line is cut";
}

// Each character becomes one digit. In the expectations below, '0' is plain text, '1' comment and
// '2' a key including its colon.
std::string attributeString(const InfText& text, std::size_t line)
{
    std::string shown;
    for (InfAttribute attribute : text.attributes(line))
        shown += static_cast<char>('0' + static_cast<int>(attribute));
    return shown;
}

TEST(InfText, CommentsAndKeysAreColoured)
{
    const InfText text = InfText::fromBytes("  class: elevator /* a\r\n"
                                            "event_mask: 3 inside\r\n"
                                            "end */ stop:1 x\r\n"
                                            "a*/ b:c\r\n");
    EXPECT_EQ(attributeString(text, 0), "0022222200000000001111");
    EXPECT_EQ(attributeString(text, 1), std::string(20, '1')) << "the comment goes on over the line ends";
    EXPECT_EQ(attributeString(text, 2), "111111022222000") << "both pairs belong to the comment";
    EXPECT_EQ(attributeString(text, 3), "0000220") << "\"*/\" outside a comment opens nothing";
}

TEST(InfText, EachLineKnowsItsItem)
{
    const InfText text = InfText::fromBytes("items 3\n"
                                            "item: sector name: door1\n"
                                            "  class: elevator move_floor\n"
                                            "ITEM: LINE NAME: Lift NUM: 3\n"
                                            "  seq\n"
                                            "item: level\n"
                                            "/* item: sector name: old */\n");
    using Kind = InfLineContext::Kind;
    EXPECT_EQ(text.context(0), InfLineContext{});
    // Lines after an item header carry its kind and name. -1 stands where no num is given.
    EXPECT_EQ(text.context(1), (InfLineContext{Kind::Sector, "door1", -1}));
    EXPECT_EQ(text.context(2), (InfLineContext{Kind::Sector, "door1", -1}));
    // The upper-case "ITEM: LINE" header still sets the context, with name "Lift" and num 3, for
    // the lines after it.
    EXPECT_EQ(text.context(4), (InfLineContext{Kind::Line, "Lift", 3}));
    // "item: level" carries an empty context, like the lines before any item.
    EXPECT_EQ(text.context(5), InfLineContext{});
    EXPECT_EQ(text.itemLineCount(), 2) << "upper-case ITEM: and commented lines are not counted";
}

TEST(InfText, RemovingEveryLineLeavesOneEmptyLine)
{
    InfText text = InfText::fromBytes("a\nb\n");
    // Asking to remove 5 lines from a 2-line text removes what is there.
    text.replaceLines(0, 5, {});
    ASSERT_EQ(text.lineCount(), 1u);
    EXPECT_EQ(text.line(0), "");
}

// An edit analyses again only the lines whose state it changes; the result
// must be what a text read afresh gets.
TEST(InfText, EditedTextIsAnalysedAsIfReadAfresh)
{
    // Each edit replaces count lines from first with the given lines, as replaceLines takes them.
    struct Edit {
        std::size_t first;
        std::size_t count;
        std::vector<std::string> lines;
    };
    const Edit edits[] = {
        {0, 0, {"/* opens a comment over the rest"}},
        {0, 1, {"// no longer"}},
        {2, 1, {"item: line name: lift num: 2", "  event_mask: 3 */"}},
        {1, 0, {"item: sector name: door1 /*"}},
        {4, 2, {}},
        {0, 99, {}},
        {0, 1, {"*/ item: level", "a:"}},
    };
    InfText text = InfText::fromBytes("INF 1.0\nitem: sector name: a\n  class: elevator\n  stop: 1 hold\n"
                                      "item: line name: b num: 1\n  seq\n");
    for (const Edit& edit : edits) {
        text.replaceLines(edit.first, edit.count, edit.lines);
        // The fresh copy goes through toBytes, so it is parsed from scratch with no state carried
        // over from the edits.
        const InfText fresh = InfText::fromBytes(text.toBytes());
        ASSERT_EQ(text.lineCount(), fresh.lineCount());
        for (std::size_t line = 0; line < text.lineCount(); ++line) {
            EXPECT_EQ(attributeString(text, line), attributeString(fresh, line)) << line;
            EXPECT_EQ(text.context(line), fresh.context(line)) << line;
        }
        EXPECT_EQ(text.itemLineCount(), fresh.itemLineCount());
    }
}

} // namespace
} // namespace zotel
