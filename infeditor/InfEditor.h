#pragma once
// InfEditor: the INF editor's text with its caret, selection and history of
// edits, driven by plain key and character calls so that every rule can be
// tested without a window.
//
// Columns are byte positions in a line. A tab stays one byte of the text;
// visualColumn gives where it is drawn (tab stops every 4 columns).
//
// Every change goes through one step of the editor's own history (Undo and
// Redo of the editor, never the level's): consecutive characters typed on a
// line are one step. The text is modified while the history is away from the
// point where it was last loaded or saved.

#include "infeditor/InfText.h"

#include <compare>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zotel {

struct InfPosition {
    std::size_t line = 0;
    std::size_t column = 0;
    auto operator<=>(const InfPosition&) const = default;
};

enum class InfMove { Left, Right, Up, Down, Home, End, TextStart, TextEnd, PageUp, PageDown };

class InfEditor {
public:
    static constexpr std::size_t kTabWidth = 4;

    InfEditor() = default;
    explicit InfEditor(InfText text);

    const InfText& text() const { return text_; }
    // Replaces the whole text: the caret at the start, no selection, an empty
    // history, unmodified.
    void load(InfText text);

    InfPosition caret() const { return caret_; }
    InfPosition anchor() const { return anchor_; }
    bool hasSelection() const { return anchor_ != caret_; }
    // The selection from its first to its last position.
    InfPosition selectionStart() const { return std::min(anchor_, caret_); }
    InfPosition selectionEnd() const { return std::max(anchor_, caret_); }
    std::string selectedText() const;

    bool isModified() const { return history_.size() - undone_ != savedAt_ || savedLost_; }
    // The text now is what the file holds.
    void markSaved();

    // Typing replaces the character at the caret while this is on (at the
    // end of a line it appends).
    bool overwrite = false;

    // --- Caret ---------------------------------------------------------------
    // Moves the caret; with `extend` the selection grows to it, else the
    // selection collapses onto it. `pageLines` is the step of Page Up/Down.
    void move(InfMove move, bool extend, std::size_t pageLines = 1);
    // Puts the caret at a position (clamped into the text).
    void placeCaret(InfPosition position, bool extend);
    // Selects the run of non-blank characters around the caret.
    void selectWord();
    void selectAll();

    // --- Editing -------------------------------------------------------------
    // A character typed: replaces the selection, or the character at the
    // caret in overwrite mode, else goes in before the caret.
    void type(char c);
    // Blanks up to the next tab stop (at least one).
    void tab();
    void backspace();
    void deleteForward();
    // Splits the line; the new line starts with the old line's indentation.
    void enter();
    void deleteLine();
    // Inserts text in place of the selection; "\n" starts a new line, tabs
    // are kept unless `tabsToBlanks`, where each becomes four blanks.
    void insertText(std::string_view text, bool tabsToBlanks = false);
    // Replaces the lines before `count` lines from `first` (the header
    // repair). One step of the history.
    void replaceLines(std::size_t first, std::size_t count, std::vector<std::string> replacement);

    bool canUndo() const { return undone_ < history_.size(); }
    bool canRedo() const { return undone_ > 0; }
    bool undo();
    bool redo();

    // --- Finding -------------------------------------------------------------
    // Selects the next occurrence of `needle` (ignoring case) after the
    // caret, wrapping around at the end; false when there is none.
    bool find(std::string_view needle);
    // Puts the caret at the start of line `number` (counted from 1, clamped).
    void goToLine(std::size_t number);

    // --- Completion ----------------------------------------------------------
    // The word before the caret, back to the previous blank.
    std::string wordBeforeCaret() const;

    // Where a column is drawn, with tabs to the next multiple of kTabWidth;
    // and the column drawn nearest to a visual column.
    std::size_t visualColumn(std::size_t line, std::size_t column) const;
    std::size_t columnAtVisual(std::size_t line, std::size_t visual) const;

private:
    struct Step {
        std::size_t first = 0;
        std::vector<std::string> before;
        std::size_t afterCount = 0;
        std::vector<std::string> after;
        InfPosition caretBefore;
        InfPosition caretAfter;
        bool typing = false;
    };

    // Replaces lines [first, first + count) and records the step; the caret
    // goes to `caretAfter`, the selection collapses.
    void change(std::size_t first, std::size_t count, std::vector<std::string> replacement, InfPosition caretAfter,
                bool typing = false);
    // Removes the selection as part of a larger edit: the lines it spans
    // joined into one, and the caret at its start.
    std::string joinedAroundSelection(std::size_t& first, std::size_t& count, std::size_t& column) const;
    InfPosition clamp(InfPosition position) const;
    void setCaret(InfPosition position, bool extend);

    InfText text_;
    InfPosition caret_;
    InfPosition anchor_;
    std::vector<Step> history_;
    std::size_t undone_ = 0;
    std::size_t savedAt_ = 0;
    // The saved state was a step that a new edit threw away.
    bool savedLost_ = false;
};

} // namespace zotel
