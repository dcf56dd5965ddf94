/*
 * Holds the text with a caret and an anchor, and routes every edit through change, which records a
 * Step of replaced lines and then moves the caret. Most editing calls first ask
 * joinedAroundSelection for the selection's lines joined into one string plus the range to
 * replace, build the new lines, and pass them on. The history is a vector; undone_ counts undone
 * steps at its end, and savedAt_ is the number of applied steps at the last save or load. Undo and
 * redo replay a Step's before or after lines through InfText::replaceLines.
 */
#include "infeditor/InfEditor.h"

#include "gamedata/TextLine.h"

#include <algorithm>

namespace zotel {

namespace {

std::string leadingBlanks(std::string_view line)
{
    std::size_t n = 0;
    while (n < line.size() && isBlank(line[n]))
        ++n;
    return std::string(line.substr(0, n));
}

// Pieces of `text` between line breaks (LF, CR LF or CR).
std::vector<std::string> splitPieces(std::string_view text, bool tabsToBlanks)
{
    // Starting with one empty piece means empty text yields one empty piece. For example,
    // "a\r\nb\rc" yields "a", "b", "c", because CR LF counts as one break.
    std::vector<std::string> pieces(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            pieces.emplace_back();
        } else if (c == '\t' && tabsToBlanks) {
            pieces.back().append(InfEditor::kTabWidth, ' ');
        } else {
            pieces.back() += c;
        }
    }
    return pieces;
}

} // namespace

InfEditor::InfEditor(InfText text) : text_(std::move(text)) {}

void InfEditor::load(InfText text)
{
    text_ = std::move(text);
    // The history indices below are reset together, so isModified is false right after loading.
    caret_ = anchor_ = InfPosition{};
    history_.clear();
    undone_ = 0;
    savedAt_ = 0;
    savedLost_ = false;
}

std::string InfEditor::selectedText() const
{
    const InfPosition start = selectionStart();
    const InfPosition end = selectionEnd();
    if (start.line == end.line)
        return text_.line(start.line).substr(start.column, end.column - start.column);
    // Lines are joined with CR LF, whatever breaks the file had.
    std::string selected = text_.line(start.line).substr(start.column);
    for (std::size_t line = start.line + 1; line < end.line; ++line)
        selected += "\r\n" + text_.line(line);
    selected += "\r\n" + text_.line(end.line).substr(0, end.column);
    return selected;
}

void InfEditor::markSaved()
{
    // Records how many steps are applied now; isModified compares against this count.
    savedAt_ = history_.size() - undone_;
    savedLost_ = false;
    // Typing after a save is a step of its own.
    if (savedAt_ > 0)
        history_[savedAt_ - 1].typing = false;
}

InfPosition InfEditor::clamp(InfPosition position) const
{
    // The text always keeps at least one line (change never leaves it empty), so lineCount() - 1
    // does not wrap.
    position.line = std::min(position.line, text_.lineCount() - 1);
    position.column = std::min(position.column, text_.line(position.line).size());
    return position;
}

void InfEditor::setCaret(InfPosition position, bool extend)
{
    caret_ = clamp(position);
    if (!extend)
        anchor_ = caret_;
}

void InfEditor::placeCaret(InfPosition position, bool extend)
{
    setCaret(position, extend);
}

void InfEditor::move(InfMove move, bool extend, std::size_t pageLines)
{
    InfPosition to = caret_;
    const std::size_t last = text_.lineCount() - 1;
    // Up and Down keep the drawn column of the caret, not its byte column, so a caret after a tab
    // lands near the same screen spot on the next line.
    auto sameColumnOn = [&](std::size_t line) {
        return InfPosition{line, columnAtVisual(line, visualColumn(caret_.line, caret_.column))};
    };
    switch (move) {
    case InfMove::Left:
        if (to.column > 0)
            --to.column;
        else if (to.line > 0)
            to = {to.line - 1, text_.line(to.line - 1).size()};
        break;
    case InfMove::Right:
        if (to.column < text_.line(to.line).size())
            ++to.column;
        else if (to.line < last)
            to = {to.line + 1, 0};
        break;
    case InfMove::Up:
        if (to.line > 0)
            to = sameColumnOn(to.line - 1);
        break;
    case InfMove::Down:
        if (to.line < last)
            to = sameColumnOn(to.line + 1);
        break;
    case InfMove::PageUp:
        to = sameColumnOn(to.line - std::min(to.line, pageLines));
        break;
    case InfMove::PageDown:
        to = sameColumnOn(std::min(last, to.line + pageLines));
        break;
    case InfMove::Home:
        to.column = 0;
        break;
    case InfMove::End:
        to.column = text_.line(to.line).size();
        break;
    case InfMove::TextStart:
        to = {};
        break;
    case InfMove::TextEnd:
        to = {last, text_.line(last).size()};
        break;
    }
    setCaret(to, extend);
}

void InfEditor::selectWord()
{
    const std::string& line = text_.line(caret_.line);
    std::size_t start = caret_.column;
    std::size_t end = caret_.column;
    while (start > 0 && !isBlank(line[start - 1]))
        --start;
    while (end < line.size() && !isBlank(line[end]))
        ++end;
    anchor_ = {caret_.line, start};
    caret_ = {caret_.line, end};
}

void InfEditor::selectAll()
{
    anchor_ = {};
    const std::size_t last = text_.lineCount() - 1;
    caret_ = {last, text_.line(last).size()};
}

std::string InfEditor::joinedAroundSelection(std::size_t& first, std::size_t& count, std::size_t& column) const
{
    const InfPosition start = selectionStart();
    const InfPosition end = selectionEnd();
    first = start.line;
    // Without a selection, start and end are both the caret, so the range is the caret's single
    // line.
    count = end.line - start.line + 1;
    column = start.column;
    if (!hasSelection())
        return text_.line(first);
    // For example, selecting from {1, 3} to {2, 2} in "abcdef" / "ghij" gives "abc" + "ij" =
    // "abcij", replacing 2 lines, with the column at 3.
    return text_.line(start.line).substr(0, start.column) + text_.line(end.line).substr(end.column);
}

void InfEditor::change(std::size_t first, std::size_t count, std::vector<std::string> replacement,
                       InfPosition caretAfter, bool typing)
{
    // Deleting every line would leave no text, so one empty line stays in its place.
    if (replacement.empty() && count >= text_.lineCount())
        replacement.emplace_back();
    // A new edit drops the steps that were undone.
    if (undone_ > 0) {
        // Steps past the undone point are dropped. If the save mark lay among them, no later step
        // count can match it, and savedLost_ keeps the text modified.
        history_.resize(history_.size() - undone_);
        undone_ = 0;
        if (savedAt_ > history_.size())
            savedLost_ = true;
    }
    const InfPosition caretBefore = caret_;
    Step* last = history_.empty() ? nullptr : &history_.back();
    // A typed character merges into the previous step only when both edit the same single line,
    // the caret is where that step left it, and that step is not the one the save mark ends on.
    // The merged step keeps its first "before" lines, so one undo removes the whole run of typing.
    const bool merge = typing && last != nullptr && last->typing && last->first == first && count == 1 &&
                       last->afterCount == 1 && replacement.size() == 1 && last->caretAfter == caretBefore &&
                       savedAt_ != history_.size();
    if (merge) {
        last->after = replacement;
        last->caretAfter = caretAfter;
    } else {
        Step step;
        step.first = first;
        step.before.assign(text_.lines().begin() + static_cast<std::ptrdiff_t>(first),
                           text_.lines().begin() + static_cast<std::ptrdiff_t>(first + count));
        step.afterCount = replacement.size();
        step.after = replacement;
        step.caretBefore = caretBefore;
        step.caretAfter = caretAfter;
        step.typing = typing;
        history_.push_back(std::move(step));
    }
    text_.replaceLines(first, count, std::move(replacement));
    setCaret(caretAfter, false);
}

void InfEditor::type(char c)
{
    std::size_t first = 0, count = 0, column = 0;
    std::string line = joinedAroundSelection(first, count, column);
    // Overwrite only replaces when there is no selection and the caret is before the line's end;
    // otherwise the character is inserted.
    if (overwrite && !hasSelection() && column < line.size())
        line[column] = c;
    else
        line.insert(column, 1, c);
    // Only typing without a selection may merge with the previous step; replacing a selection
    // starts a step of its own.
    change(first, count, {std::move(line)}, {first, column + 1}, !hasSelection());
}

void InfEditor::tab()
{
    std::size_t first = 0, count = 0, column = 0;
    std::string line = joinedAroundSelection(first, count, column);
    std::size_t visual = 0;
    for (std::size_t i = 0; i < column; ++i)
        visual = line[i] == '\t' ? visual + kTabWidth - visual % kTabWidth : visual + 1;
    const std::size_t blanks = kTabWidth - visual % kTabWidth;
    line.insert(column, blanks, ' ');
    change(first, count, {std::move(line)}, {first, column + blanks}, !hasSelection());
}

void InfEditor::backspace()
{
    if (hasSelection()) {
        std::size_t first = 0, count = 0, column = 0;
        std::string line = joinedAroundSelection(first, count, column);
        change(first, count, {std::move(line)}, {first, column});
        return;
    }
    const InfPosition at = caret_;
    // At a line's start, backspace joins the line onto the previous one, leaving the caret at the
    // old end of that line.
    if (at.column == 0) {
        if (at.line == 0)
            return;
        const std::string& previous = text_.line(at.line - 1);
        change(at.line - 1, 2, {previous + text_.line(at.line)}, {at.line - 1, previous.size()});
        return;
    }
    std::string line = text_.line(at.line);
    std::size_t from = at.column - 1;
    // Deleting a blank takes the whole run of blanks before the caret.
    if (isBlank(line[from])) {
        // For example, "ab   " with the caret at 5 walks back from 4 to 2, removes three blanks,
        // and leaves the caret at 2.
        while (from > 0 && isBlank(line[from - 1]))
            --from;
    }
    line.erase(from, at.column - from);
    change(at.line, 1, {std::move(line)}, {at.line, from});
}

void InfEditor::deleteForward()
{
    if (hasSelection()) {
        // With a selection, deletion forward and backward are the same: backspace removes the
        // selection.
        backspace();
        return;
    }
    const InfPosition at = caret_;
    const std::string& line = text_.line(at.line);
    if (at.column < line.size()) {
        std::string shorter = line;
        shorter.erase(at.column, 1);
        change(at.line, 1, {std::move(shorter)}, at);
    } else if (at.line + 1 < text_.lineCount()) {
        // At the end of a line, the next line is pulled up into this one, and the caret stays put.
        change(at.line, 2, {line + text_.line(at.line + 1)}, at);
    }
}

void InfEditor::enter()
{
    std::size_t first = 0, count = 0, column = 0;
    std::string line = joinedAroundSelection(first, count, column);
    // The indentation comes from the joined line's leading blanks. The caret goes to the new line
    // just after that indentation.
    const std::string indent = leadingBlanks(line);
    std::string rest = indent + line.substr(column);
    line.resize(column);
    change(first, count, {std::move(line), std::move(rest)}, {first + 1, indent.size()});
}

void InfEditor::deleteLine()
{
    const std::size_t line = caret_.line;
    // Removing the only line leaves one empty line (see change); removing the last line is clamped
    // back onto the new last line by setCaret.
    change(line, 1, {}, {line, 0});
}

void InfEditor::insertText(std::string_view text, bool tabsToBlanks)
{
    std::size_t first = 0, count = 0, column = 0;
    const std::string line = joinedAroundSelection(first, count, column);
    std::vector<std::string> pieces = splitPieces(text, tabsToBlanks);
    const std::size_t n = pieces.size();
    // The caret ends after the inserted text: on the same line it moves past the single piece,
    // otherwise it sits at the end of the last piece, before the line's old tail is appended. For
    // example, "ab\ncd" at column 3 of "xyzw" gives "xyzab" and "cdw" with the caret at {first +
    // 1, 2}.
    const std::size_t caretColumn = n == 1 ? column + pieces[0].size() : pieces.back().size();
    pieces.front().insert(0, line.substr(0, column));
    pieces.back() += line.substr(column);
    change(first, count, std::move(pieces), {first + n - 1, caretColumn});
}

void InfEditor::replaceLines(std::size_t first, std::size_t count, std::vector<std::string> replacement)
{
    // The caret goes to the text's start.
    change(first, count, std::move(replacement), {0, 0});
}

bool InfEditor::undo()
{
    if (!canUndo())
        return false;
    // The most recent applied step sits just before the undone ones at the vector's end.
    const Step& step = history_[history_.size() - undone_ - 1];
    // afterCount lines are replaced because that many lines the step put in now stand at first.
    text_.replaceLines(step.first, step.afterCount, step.before);
    ++undone_;
    setCaret(step.caretBefore, false);
    return true;
}

bool InfEditor::redo()
{
    if (!canRedo())
        return false;
    const Step& step = history_[history_.size() - undone_];
    // The step's before lines are what stands there after an undo, so their count is the range to
    // replace.
    text_.replaceLines(step.first, step.before.size(), step.after);
    --undone_;
    setCaret(step.caretAfter, false);
    return true;
}

bool InfEditor::find(std::string_view needle)
{
    if (needle.empty())
        return false;
    const std::string wanted = toUpper(needle);
    const std::size_t lines = text_.lineCount();
    const InfPosition from = selectionEnd();
    // Every line once, starting at the caret's, and the caret's line again
    // up to the caret after wrapping around.
    for (std::size_t step = 0; step <= lines; ++step) {
        const std::size_t line = (from.line + step) % lines;
        const std::string upper = toUpper(text_.line(line));
        const std::size_t start = step == 0 ? from.column : 0;
        const std::size_t at = upper.find(wanted, start);
        if (at == std::string::npos)
            continue;
        // On the second visit to the starting line, a match counts only if it ends at or before
        // the starting column; otherwise the search has come full circle.
        if (step == lines && at + wanted.size() > from.column)
            break;
        anchor_ = {line, at};
        caret_ = {line, at + wanted.size()};
        return true;
    }
    return false;
}

void InfEditor::goToLine(std::size_t number)
{
    setCaret({number > 0 ? number - 1 : 0, 0}, false);
}

std::string InfEditor::wordBeforeCaret() const
{
    const std::string& line = text_.line(caret_.line);
    std::size_t start = caret_.column;
    while (start > 0 && !isBlank(line[start - 1]))
        --start;
    return line.substr(start, caret_.column - start);
}

std::size_t InfEditor::visualColumn(std::size_t line, std::size_t column) const
{
    // Out-of-range lines and columns are clamped, so callers may pass any position.
    const std::string& text = text_.line(std::min(line, text_.lineCount() - 1));
    column = std::min(column, text.size());
    std::size_t visual = 0;
    for (std::size_t i = 0; i < column; ++i)
        visual = text[i] == '\t' ? visual + kTabWidth - visual % kTabWidth : visual + 1;
    return visual;
}

std::size_t InfEditor::columnAtVisual(std::size_t line, std::size_t visual) const
{
    const std::string& text = text_.line(std::min(line, text_.lineCount() - 1));
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (start >= visual)
            return i;
        const std::size_t next = text[i] == '\t' ? start + kTabWidth - start % kTabWidth : start + 1;
        // The nearer column edge wins, and a tie goes to the later column. For example, a tab
        // spanning visual 0 to 4 gives column 0 for visual 1 and column 1 for visual 2.
        if (next > visual)
            return visual - start < next - visual ? i : i + 1;
        start = next;
    }
    return text.size();
}

} // namespace zotel
