// The editing rules of the INF editor: caret moves, Tab, Backspace, Enter
// with kept indentation, overwrite, selections, completion, finding, going
// to a line, and the editor's own undo history.

#include "infeditor/InfCompletion.h"
#include "infeditor/InfEditor.h"
#include "levellib/Level.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace zotel {
namespace {

// Texts with the caret written as '|' and the selection anchor as '['; lines
// end with '\n'.
InfEditor editorFor(std::string marked)
{
    InfPosition caret;
    std::optional<InfPosition> anchor;
    std::string plain;
    InfPosition at;
    for (char c : marked) {
        if (c == '|') {
            caret = at;
        } else if (c == '[') {
            anchor = at;
        } else {
            plain += c;
            if (c == '\n')
                at = {at.line + 1, 0};
            else
                ++at.column;
        }
    }
    // One trailing '\n' is dropped before loading. The caret and anchor positions worked out above
    // are kept as they are.
    if (!plain.empty() && plain.back() == '\n')
        plain.pop_back();
    InfEditor editor(InfText::fromBytes(plain));
    // The anchor is placed first without extending, then the caret with extending. With no '['
    // both land on the caret, so the cases expect no selection.
    editor.placeCaret(anchor.value_or(caret), false);
    editor.placeCaret(caret, true);
    return editor;
}

// This is the inverse of editorFor. It rebuilds the text with '\n' between lines and none after
// the last, so results compare directly with the case strings.
std::string marked(const InfEditor& editor)
{
    std::string shown;
    const InfText& text = editor.text();
    for (std::size_t line = 0; line < text.lineCount(); ++line) {
        std::string row = text.line(line);
        if (editor.caret().line == line)
            row.insert(editor.caret().column, "|");
        // The '|' goes in before the '['. When both are on one line and the anchor lies after the
        // caret, the '|' has shifted later columns by one. For example, caret 1 and anchor 3 on
        // "abcd" give "a|bcd", then "a|bc[d".
        if (editor.hasSelection() && editor.anchor().line == line)
            row.insert(editor.anchor().column + (editor.anchor() > editor.caret() && editor.caret().line == line ? 1 : 0),
                       "[");
        shown += row + (line + 1 < text.lineCount() ? "\n" : "");
    }
    return shown;
}

TEST(InfEditor, EditRules)
{
    // Before and after use the same '|' and '[' markup. The action runs on an editor built from
    // before, and marked() of the result must equal after.
    struct Case {
        const char* what;
        const char* before;
        std::function<void(InfEditor&)> action;
        const char* after;
    };
    // Tab stops fall every four drawn columns and a tab draws up to the next stop. Column 2 needs
    // two blanks to reach 4, column 4 gets a full four, and after "\t" the drawn column is already
    // 4, so four blanks reach 8.
    const Case cases[] = {
        {"Backspace over a blank run", "stop:    |1", [](InfEditor& e) { e.backspace(); }, "stop:|1"},
        {"Backspace over a character", "stop: 12|", [](InfEditor& e) { e.backspace(); }, "stop: 1|"},
        {"Backspace at column 0 joins", "seq\n|end", [](InfEditor& e) { e.backspace(); }, "seq|end"},
        {"Backspace at the start does nothing", "|seq", [](InfEditor& e) { e.backspace(); }, "|seq"},
        {"Backspace deletes a selection", "a[bc\nde|f", [](InfEditor& e) { e.backspace(); }, "a|f"},
        {"Tab to the next stop", "ab|c", [](InfEditor& e) { e.tab(); }, "ab  |c"},
        {"Tab at a stop is four blanks", "abcd|", [](InfEditor& e) { e.tab(); }, "abcd    |"},
        {"Tab after a tab", "\t|x", [](InfEditor& e) { e.tab(); }, "\t    |x"},
        {"Enter keeps indentation", "    class: |elevator", [](InfEditor& e) { e.enter(); },
         "    class: \n    |elevator"},
        {"Enter keeps tab indentation", "\tseq|", [](InfEditor& e) { e.enter(); }, "\tseq\n\t|"},
        {"Enter replaces a selection", "ab[cd|ef", [](InfEditor& e) { e.enter(); }, "ab\n|ef"},
        {"typing inserts", "sto|", [](InfEditor& e) { e.type('p'); }, "stop|"},
        {"typing replaces a selection", "[abc|d", [](InfEditor& e) { e.type('x'); }, "x|d"},
        {"overwrite replaces the character", "st|xp",
         [](InfEditor& e) {
             // overwrite is a plain public flag read by type(). With it set, 'o' takes the place
             // of the 'x' after the caret instead of pushing it right.
             e.overwrite = true;
             e.type('o');
         },
         "sto|p"},
        {"overwrite at the line end appends", "sto|",
         [](InfEditor& e) {
             // At the line end there is nothing to replace, so the character is appended.
             e.overwrite = true;
             e.type('p');
         },
         "stop|"},
        {"Delete joins at the line end", "ab|\ncd", [](InfEditor& e) { e.deleteForward(); }, "ab|cd"},
        {"Delete takes the character", "a|bc", [](InfEditor& e) { e.deleteForward(); }, "a|c"},
        {"delete line", "a\nb|b\nc", [](InfEditor& e) { e.deleteLine(); }, "a\n|c"},
        {"delete the only line", "a|b", [](InfEditor& e) { e.deleteLine(); }, "|"},
        {"Right wraps to the next line", "ab|\ncd", [](InfEditor& e) { e.move(InfMove::Right, false); }, "ab\n|cd"},
        {"Left wraps to the previous end", "ab\n|cd", [](InfEditor& e) { e.move(InfMove::Left, false); }, "ab|\ncd"},
        {"Right stays at the text end", "ab|", [](InfEditor& e) { e.move(InfMove::Right, false); }, "ab|"},
        {"Down keeps the column within the line", "abcd|\nab", [](InfEditor& e) { e.move(InfMove::Down, false); },
         "abcd\nab|"},
        {"Down keeps the drawn column over tabs", "    x|\n\tyz", [](InfEditor& e) { e.move(InfMove::Down, false); },
         "    x\n\ty|z"},
        {"Shift extends, a plain move collapses", "a|bc",
         [](InfEditor& e) {
             // Shift+End keeps the anchor at column 1 and selects "bc". A later Home without Shift
             // collapses the selection, so the result shows no '['.
             e.move(InfMove::End, true);
             EXPECT_EQ(e.selectedText(), "bc");
             e.move(InfMove::Home, false);
         },
         "|abc"},
        {"Ctrl+End and Ctrl+Home", "a|b\ncd",
         [](InfEditor& e) {
             e.move(InfMove::TextEnd, true);
             // selectedText joins lines with CR LF, while the marked form writes '\n'.
             EXPECT_EQ(e.selectedText(), "b\r\ncd");
         },
         "a[b\ncd|"},
        {"Page Down", "|a\nb\nc\nd", [](InfEditor& e) { e.move(InfMove::PageDown, false, 2); }, "a\nb\n|c\nd"},
        {"double click selects the word", "stop: 1|2 hold", [](InfEditor& e) { e.selectWord(); }, "stop: [12| hold"},
        {"pasted lines", "a|b", [](InfEditor& e) { e.insertText("1\r\n2\n3"); }, "a1\n2\n3|b"},
        {"find wraps around", "hold\nstop: |1 HOLD x",
         [](InfEditor& e) {
             EXPECT_TRUE(e.find("hold"));
             EXPECT_TRUE(e.find("hold"));
             EXPECT_FALSE(e.find("missing"));
         },
         "[hold|\nstop: 1 HOLD x"},
        {"go to line", "a\nb|b\nc", [](InfEditor& e) { e.goToLine(3); }, "a\nbb\n|c"},
        {"go to a line past the end", "a|\nb", [](InfEditor& e) { e.goToLine(99); }, "a\n|b"},
    };
    // Each case starts from a fresh editor, and the streamed name tells which case failed.
    for (const Case& c : cases) {
        InfEditor editor = editorFor(c.before);
        c.action(editor);
        EXPECT_EQ(marked(editor), c.after) << c.what;
    }
}

TEST(InfEditor, CompletionInsertsTheItemTemplateIndented)
{
    InfEditor editor = editorFor("items 1\nitem:|");
    // A null level means no sector names can be offered. The entries depend only on the word
    // before the caret.
    const auto entries = completionsFor(editor.wordBeforeCaret(), nullptr);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].shown, "item: sector elevator");
    insertCompletion(editor, entries[0]);
    EXPECT_EQ(marked(editor), "items 1\n"
                              "item: sector name: <sector>\n"
                              "        seq\n"
                              "            class: elevator <type>\n"
                              "            stop: <position> <command>\n"
                              "            speed: <speed>\n"
                              "        seqend\n"
                              "\n"
                              "|");
    // The multi-line template, indentation included, is undone by a single undo, back to the caret
    // after "item:".
    EXPECT_TRUE(editor.undo());
    EXPECT_EQ(marked(editor), "items 1\nitem:|") << "the insertion is one step";
}

TEST(InfEditor, NameCompletionOffersTheNamedSectorsInOrder)
{
    Level level;
    level.addSector()->setName("lift");
    // This sector stays unnamed, so it yields no entry. Two sectors are expected, not three.
    level.addSector();
    level.addSector()->setName("DOOR1");
    InfEditor editor = editorFor("item: sector Name:|");
    const auto entries = completionsFor(editor.wordBeforeCaret(), &level);
    ASSERT_EQ(entries.size(), 2u);
    // Names are shown in upper case ("lift" becomes "LIFT") and inserted with a leading blank
    // after "Name:", in the level's order.
    EXPECT_EQ(entries[0].shown, "LIFT");
    EXPECT_EQ(entries[1].inserted, " DOOR1");
    // Only the name key offers sector names; "class:" gets nothing.
    EXPECT_TRUE(completionsFor("class:", &level).empty());
}

TEST(InfEditor, UndoAndRedoFollowTheHistoryAndTheModifiedMark)
{
    InfEditor editor = editorFor("stop: |");
    EXPECT_FALSE(editor.isModified());
    // Four typed characters merge into one undo step. The Enter and the 'x' after it are steps of
    // their own, hence two undos before "stop: hold|".
    for (char c : std::string("hold"))
        editor.type(c);
    editor.enter();
    editor.type('x');
    EXPECT_TRUE(editor.isModified());

    ASSERT_TRUE(editor.undo());
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(marked(editor), "stop: hold|");
    ASSERT_TRUE(editor.undo()) << "the typed word is one step";
    EXPECT_EQ(marked(editor), "stop: |");
    // Undoing back to the loaded state clears the modified mark.
    EXPECT_FALSE(editor.isModified()) << "back where it was loaded";
    EXPECT_FALSE(editor.undo());

    // Redo brings back the word, and markSaved makes this state the unmodified one.
    ASSERT_TRUE(editor.redo());
    editor.markSaved();
    EXPECT_FALSE(editor.isModified());
    // Although this continues the typing, it starts a new step because a save came in between, so
    // one undo returns exactly to the saved text.
    editor.type('!');
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(marked(editor), "stop: hold|") << "typing after a save is a step of its own";
    EXPECT_FALSE(editor.isModified());

    // After this undo, typing 'y' discards the redo branch. The saved state can no longer be
    // reached, so the text stays modified and redo fails.
    ASSERT_TRUE(editor.undo());
    editor.type('y'); // drops the saved state from the history
    EXPECT_TRUE(editor.isModified());
    EXPECT_FALSE(editor.redo());
}

} // namespace
} // namespace zotel
