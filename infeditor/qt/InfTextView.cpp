/*
 * Draws and edits one InfEditor's text in a scroll area where the vertical scroll value is the
 * first shown line and the horizontal value is the first shown character column. Every key, click
 * and outside change ends in afterChange, which resizes the scroll bars, scrolls to the caret,
 * repaints and emits edited. Painting asks paintRows for the visible rows and draws each run
 * through a cache of laid-out text keyed by its bytes. Typing a character or right-clicking runs
 * the completion check; while its list is open, completionKey sees each key first.
 */
#include "infeditor/qt/InfTextView.h"

#include "infeditor/InfPaint.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace zotel {

namespace {

const QColor kCommentColour(0x00, 0x80, 0x00);
const QColor kKeyColour(0x00, 0x00, 0xFF);
const QColor kMarginColour(0xFF, 0x00, 0x00);

// The bytes as the font draws them: Latin-1, with control bytes (NUL,
// Ctrl-Z) shown as a middle dot so that they can be seen and kept.
QString shownText(std::string_view bytes)
{
    // Each byte maps to exactly one QChar, so a run of n bytes covers n cells; for example 0x1A
    // becomes U+00B7, and 0xE9 keeps its Latin-1 code point.
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        text += byte < 0x20 || byte == 0x7F ? QChar(0x00B7) : QChar(byte);
    }
    return text;
}

// Clipboard text goes back to one byte per character; any character above U+00FF becomes '?', so
// the text stays in single bytes.
std::string latin1Bytes(const QString& text)
{
    std::string bytes;
    for (QChar c : text)
        bytes += c.unicode() < 0x100 ? static_cast<char>(c.unicode()) : '?';
    return bytes;
}

} // namespace

InfTextView::InfTextView(InfEditor& editor, std::function<const Level*()> level, QWidget* parent)
    : QAbstractScrollArea(parent), editor_(editor), level_(std::move(level))
{
    setObjectName(QStringLiteral("infText"));
    setAccessibleName(QStringLiteral("INF text"));
    font_ = QFont(QStringLiteral("Courier New"), 10);
    font_.setStyleHint(QFont::TypeWriter);
    font_.setFixedPitch(true);
    // Every character takes a whole number of pixels, the width of "W", so
    // that a run of text lands on the same cells as the caret and the mouse.
    const QFontMetricsF exact(font_);
    const qreal advance = exact.horizontalAdvance(QLatin1Char('W'));
    characterWidth_ = std::max(1, qRound(advance));
    font_.setLetterSpacing(QFont::AbsoluteSpacing, characterWidth_ - advance);
    const QFontMetrics metrics(font_);
    lineHeight_ = std::max(1, metrics.height());
    ascent_ = metrics.ascent();
    setFocusPolicy(Qt::StrongFocus);
    // Input methods are switched off, so text only arrives through keyPressEvent as single Latin-1
    // characters.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // Tracking lets mouseMoveEvent switch between an arrow over the margin and an I-beam over the
    // text, even with no button held.
    viewport()->setMouseTracking(true);
    viewport()->setCursor(Qt::IBeamCursor);
    // The paint covers the whole area: nothing needs to clear it first.
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The value of the vertical bar is the index of the first visible line; paintEvent, positionAt
    // and ensureCaretVisible all read it as such.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    updateScrollBars();
}

std::size_t InfTextView::firstVisibleLine() const
{
    return static_cast<std::size_t>(std::max(0, verticalScrollBar()->value()));
}

std::size_t InfTextView::visibleLineCount() const
{
    // For example, a 170-pixel viewport with 17-pixel lines gives 10; a viewport shorter than one
    // line still counts as 1, so page and scroll arithmetic never sees zero.
    return static_cast<std::size_t>(std::max(1, viewport()->height() / lineHeight_));
}

QListWidget* InfTextView::completionList() const
{
    return completion_ != nullptr && completion_->isVisible() ? completion_ : nullptr;
}

void InfTextView::closeCompletion()
{
    if (completion_ != nullptr)
        completion_->hide();
    // entries_ lines up row for row with the list's items, so it is cleared whenever the list is
    // hidden.
    entries_.clear();
}

void InfTextView::runCompletionCheck()
{
    // The old list always closes first, so a word with no completions leaves no stale list on
    // screen.
    closeCompletion();
    entries_ = completionsFor(editor_.wordBeforeCaret(), level_ ? level_() : nullptr);
    if (entries_.empty())
        return;
    // The list is built once, as a child of the viewport. It has NoFocus, so keys keep going to
    // this view and reach the list only through completionKey.
    if (completion_ == nullptr) {
        completion_ = new QListWidget(viewport());
        completion_->setObjectName(QStringLiteral("infCompletion"));
        completion_->setAccessibleName(QStringLiteral("Completions"));
        completion_->setFocusPolicy(Qt::NoFocus);
        connect(completion_, &QListWidget::itemDoubleClicked, this,
                [this](QListWidgetItem* item) { insertCompletion(completion_->row(item)); });
    }
    completion_->clear();
    int width = 0;
    for (const InfCompletionEntry& entry : entries_) {
        completion_->addItem(shownText(entry.shown));
        width = std::max(width, static_cast<int>(entry.shown.size()));
    }
    completion_->setCurrentRow(0);
    // At most 8 rows show at once, plus 6 pixels for the frame. A widest entry of 10 bytes with
    // 8-pixel characters asks for 112 pixels, so the 160-pixel minimum wins.
    const int rows = std::min<int>(static_cast<int>(entries_.size()), 8);
    const int rowHeight = std::max(completion_->sizeHintForRow(0), lineHeight_);
    completion_->resize(std::max(160, (width + 4) * characterWidth_), rows * rowHeight + 6);
    const InfPosition caret = editor_.caret();
    const int x = kTextLeft + static_cast<int>(editor_.visualColumn(caret.line, caret.column)) * characterWidth_ -
                  horizontalScrollBar()->value() * characterWidth_;
    const int y = static_cast<int>(caret.line - std::min(caret.line, firstVisibleLine()) + 1) * lineHeight_;
    // The clamp keeps the list's right edge inside the viewport, but never pushes it left of the
    // text column.
    completion_->move(std::clamp(x, kTextLeft, std::max(kTextLeft, viewport()->width() - completion_->width())), y);
    completion_->show();
    completion_->raise();
}

void InfTextView::insertCompletion(int row)
{
    if (row < 0 || static_cast<std::size_t>(row) >= entries_.size())
        return;
    // The entry is copied because closeCompletion clears entries_, which would leave a reference
    // dangling.
    const InfCompletionEntry entry = entries_[static_cast<std::size_t>(row)];
    closeCompletion();
    zotel::insertCompletion(editor_, entry);
    afterChange();
}

bool InfTextView::completionKey(QKeyEvent* event)
{
    if (completionList() == nullptr)
        return false;
    const int count = completion_->count();
    switch (event->key()) {
    case Qt::Key_Down:
        // Both arrows wrap. With 4 entries, Up from row 0 gives (0 + 4 - 1) % 4 = 3, and Down from
        // row 3 gives 0.
        completion_->setCurrentRow((completion_->currentRow() + 1) % count);
        return true;
    case Qt::Key_Up:
        completion_->setCurrentRow((completion_->currentRow() + count - 1) % count);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        insertCompletion(completion_->currentRow());
        return true;
    case Qt::Key_Escape:
        closeCompletion();
        return true;
    default:
        // Any other key goes to the text; the list has had its say.
        closeCompletion();
        return false;
    }
}

void InfTextView::textChanged()
{
    afterChange();
}

void InfTextView::afterChange()
{
    updateScrollBars();
    ensureCaretVisible();
    viewport()->update();
    emit edited();
}

void InfTextView::updateScrollBars()
{
    const InfText& text = editor_.text();
    // A text of n lines lets the first visible line run from 0 to n - 1, so the last line can be
    // scrolled to the top.
    verticalScrollBar()->setRange(0, static_cast<int>(text.lineCount()) - 1);
    verticalScrollBar()->setPageStep(static_cast<int>(visibleLineCount()));
    verticalScrollBar()->setSingleStep(1);
    std::size_t widest = 0;
    for (const std::string& line : text.lines())
        widest = std::max(widest, line.size());
    // Columns that fit to the right of the margin. For example, 840 pixels wide with 8-pixel
    // characters gives (840 - 200) / 8 = 80; a widest line of 100 bytes then gives a range of 100
    // + 4 - 80 = 24.
    const int columns = std::max(1, (viewport()->width() - kTextLeft) / characterWidth_);
    // Tabs may draw a line wider than its bytes: room for a tab stop more.
    horizontalScrollBar()->setRange(0, std::max(0, static_cast<int>(widest) + 4 - columns));
    horizontalScrollBar()->setPageStep(columns);
}

void InfTextView::ensureCaretVisible()
{
    const std::size_t line = editor_.caret().line;
    const std::size_t first = firstVisibleLine();
    const std::size_t visible = visibleLineCount();
    const std::size_t lastVisible = first + visible - 1;
    if (line < first)
        verticalScrollBar()->setValue(static_cast<int>(line));
    else if (line + 2 > lastVisible && visible > 2)
        verticalScrollBar()->setValue(static_cast<int>(line + 3 - visible));
    else if (line > lastVisible)
        verticalScrollBar()->setValue(static_cast<int>(line));

    // The caret is placed by visual column, where tabs count for their width, not by byte index.
    const int column = static_cast<int>(editor_.visualColumn(line, editor_.caret().column));
    const int columns = std::max(1, (viewport()->width() - kTextLeft) / characterWidth_);
    QScrollBar* horizontal = horizontalScrollBar();
    if (column < horizontal->value())
        horizontal->setValue(column);
    else if (column >= horizontal->value() + columns)
        horizontal->setValue(column - columns + 1);
}

void InfTextView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const QRect area = viewport()->rect();
    // The whole viewport is filled first; this is what makes WA_OpaquePaintEvent in the
    // constructor hold.
    painter.fillRect(area, Qt::white);
    // The sunken edge between the margin and the text.
    painter.fillRect(QRect(kMarginWidth, 0, 2, area.height()), palette().color(QPalette::Dark));
    painter.fillRect(QRect(kMarginWidth + 2, 0, 2, area.height()), palette().color(QPalette::Light));
    painter.setFont(font_);

    const std::size_t first = firstVisibleLine();
    const int scrolledX = horizontalScrollBar()->value() * characterWidth_;
    const QColor highlight = palette().color(QPalette::Highlight);
    const QColor highlightedText = palette().color(QPalette::HighlightedText);
    // One row more than visibleLineCount is asked for, so the part-shown line at the bottom is
    // drawn too.
    const std::vector<InfPaintRow> rows = paintRows(editor_, first, visibleLineCount() + 1, level_ ? level_() : nullptr);
    for (const InfPaintRow& row : rows) {
        const int top = static_cast<int>(row.line - first) * lineHeight_;
        if (!row.margin.empty()) {
            painter.setPen(kMarginColour);
            // The clip keeps a long margin explanation from running into the text column.
            painter.setClipRect(QRect(0, top, kMarginWidth, lineHeight_));
            drawCached(painter, QPoint(kMarginTextLeft, top), row.margin);
        }
        // This clip stops runs that are scrolled left from drawing over the margin.
        painter.setClipRect(QRect(kTextLeft, 0, area.width() - kTextLeft, area.height()));
        for (const InfPaintRun& run : row.runs) {
            const int x = kTextLeft + static_cast<int>(run.column) * characterWidth_ - scrolledX;
            const int width = static_cast<int>(run.bytes.size()) * characterWidth_;
            // Runs wholly outside the visible columns are skipped before any layout or drawing.
            if (x > area.width() || x + width < kTextLeft)
                continue;
            if (run.selected) {
                painter.fillRect(QRect(x, top, width, lineHeight_), highlight);
                painter.setPen(highlightedText);
            } else {
                painter.setPen(run.attribute == InfAttribute::Comment ? kCommentColour
                               : run.attribute == InfAttribute::Key   ? kKeyColour
                                                                      : QColor(Qt::black));
            }
            // The font's letter spacing keeps each character in its cell.
            drawCached(painter, QPoint(x, top), run.bytes);
        }
        // Clipping is reset each row so the next margin's clip starts fresh.
        painter.setClipping(false);
    }

    // The caret is drawn only while the view has focus; focusInEvent and focusOutEvent repaint so
    // that it appears and disappears.
    if (hasFocus()) {
        const InfPosition caret = editor_.caret();
        // The upper bound matches the extra part-shown row that paintRows was asked for.
        if (caret.line >= first && caret.line <= first + visibleLineCount()) {
            const int x = kTextLeft + static_cast<int>(editor_.visualColumn(caret.line, caret.column)) * characterWidth_ -
                          scrolledX;
            // A caret scrolled left of the text column is not drawn, so it never sits in the
            // margin.
            if (x >= kTextLeft)
                painter.fillRect(QRect(x, static_cast<int>(caret.line - first) * lineHeight_, 2, lineHeight_), Qt::black);
        }
    }
}

void InfTextView::drawCached(QPainter& painter, QPoint at, std::string_view bytes)
{
    // The key is the raw bytes, so equal runs on different lines or at different places share one
    // laid-out text; the colour comes from the pen at draw time.
    const QByteArray key(bytes.data(), static_cast<qsizetype>(bytes.size()));
    auto found = laidOut_.find(key);
    if (found == laidOut_.end()) {
        // A bound on the cache: a screen holds a few hundred runs.
        if (laidOut_.size() > 4096)
            laidOut_.clear();
        QStaticText text(shownText(bytes));
        text.setTextFormat(Qt::PlainText);
        text.setPerformanceHint(QStaticText::AggressiveCaching);
        // Preparing with the view's font, including its letter spacing, fixes the layout once, so
        // a cache hit only draws.
        text.prepare(QTransform(), font_);
        found = laidOut_.insert(key, text);
    }
    painter.drawStaticText(at, *found);
}

void InfTextView::keyPressEvent(QKeyEvent* event)
{
    // An open completion list takes arrows, Enter and Escape. Any other key closes it and then
    // carries on below.
    if (completionKey(event))
        return;
    const bool shift = (event->modifiers() & Qt::ShiftModifier) != 0;
    const bool ctrl = (event->modifiers() & Qt::ControlModifier) != 0;
    // A page moves two lines fewer than the visible count, keeping some context. 10 visible lines
    // give 8; 1 or 2 give the minimum of 1.
    const std::size_t page = std::max<std::size_t>(1, visibleLineCount() - std::min<std::size_t>(visibleLineCount(), 2));
    auto move = [&](InfMove where) {
        editor_.move(where, shift, page);
        afterChange();
    };
    switch (event->key()) {
    case Qt::Key_Left:
        return move(InfMove::Left);
    case Qt::Key_Right:
        return move(InfMove::Right);
    case Qt::Key_Up:
        return move(InfMove::Up);
    case Qt::Key_Down:
        return move(InfMove::Down);
    case Qt::Key_Home:
        return move(ctrl ? InfMove::TextStart : InfMove::Home);
    case Qt::Key_End:
        return move(ctrl ? InfMove::TextEnd : InfMove::End);
    case Qt::Key_PageUp:
        return move(InfMove::PageUp);
    case Qt::Key_PageDown:
        return move(InfMove::PageDown);
    case Qt::Key_Insert:
        // Insert only toggles overwrite when pressed without modifiers. It emits edited without
        // afterChange, since only the status pane needs to change.
        if (event->modifiers() == Qt::NoModifier) {
            editor_.overwrite = !editor_.overwrite;
            emit edited();
        }
        return;
    case Qt::Key_Delete:
        editor_.deleteForward();
        return afterChange();
    case Qt::Key_Backspace:
        editor_.backspace();
        return afterChange();
    case Qt::Key_Tab:
        editor_.tab();
        return afterChange();
    case Qt::Key_Return:
    case Qt::Key_Enter:
        editor_.enter();
        return afterChange();
    default:
        break;
    }
    if (ctrl) {
        switch (event->key()) {
        // L deletes the line because Ctrl+Y is taken by Redo.
        case Qt::Key_L: // Ctrl+Y is Redo
            editor_.deleteLine();
            return afterChange();
        case Qt::Key_A:
            editor_.selectAll();
            return afterChange();
        case Qt::Key_C:
        case Qt::Key_X:
            if (editor_.hasSelection()) {
                // The selected bytes are read as Latin-1, the inverse of latin1Bytes.
                QApplication::clipboard()->setText(QString::fromLatin1(editor_.selectedText()));
                if (event->key() == Qt::Key_X) {
                    // Cut copies and then relies on backspace to remove the selection.
                    editor_.backspace();
                    afterChange();
                }
            }
            return;
        case Qt::Key_V:
            editor_.insertText(latin1Bytes(QApplication::clipboard()->text()));
            return afterChange();
        default:
            return; // other characters typed with Ctrl are ignored
        }
    }
    const QString typed = event->text();
    bool changed = false;
    // Control characters, DEL and anything above Latin-1 are dropped, so only bytes that shownText
    // draws as themselves are typed.
    for (QChar c : typed) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.unicode() >= 0x100)
            continue;
        editor_.type(static_cast<char>(c.unicode()));
        changed = true;
    }
    // A key that typed nothing goes to the scroll area's own handling.
    if (!changed) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    afterChange();
    // The check runs after each typed character, so a word such as "item:" opens its list as soon
    // as its last character is typed.
    runCompletionCheck();
}

InfPosition InfTextView::positionAt(QPoint point) const
{
    // Adding half a cell rounds to the nearest character boundary: a click in the right half of a
    // cell puts the caret after that character. columnAtVisual then turns the visual column into a
    // byte column, accounting for tabs.
    const int visual = std::max(0, (point.x() + characterWidth_ / 2 - kTextLeft) / characterWidth_) +
                       horizontalScrollBar()->value();
    const std::size_t line = firstVisibleLine() + static_cast<std::size_t>(std::max(0, point.y()) / lineHeight_);
    // A click below the last line lands on the last line.
    const std::size_t clamped = std::min(line, editor_.text().lineCount() - 1);
    return {clamped, editor_.columnAtVisual(clamped, static_cast<std::size_t>(visual))};
}

void InfTextView::mousePressEvent(QMouseEvent* event)
{
    // A press in the margin is ignored, so it neither moves the caret nor starts a drag.
    if (event->button() != Qt::LeftButton || event->position().x() < kTextLeft)
        return;
    closeCompletion();
    editor_.placeCaret(positionAt(event->position().toPoint()), (event->modifiers() & Qt::ShiftModifier) != 0);
    // selecting_ marks a drag that began in the text; mouseMoveEvent only extends the selection
    // while it is set and the left button is held.
    selecting_ = true;
    afterChange();
}

void InfTextView::mouseMoveEvent(QMouseEvent* event)
{
    viewport()->setCursor(event->position().x() < kTextLeft ? Qt::ArrowCursor : Qt::IBeamCursor);
    if (!selecting_ || (event->buttons() & Qt::LeftButton) == 0)
        return;
    editor_.placeCaret(positionAt(event->position().toPoint()), true);
    afterChange();
}

void InfTextView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        selecting_ = false;
        return;
    }
    // A right click in the text moves the caret without selecting, then offers completions for the
    // word before it.
    if (event->button() == Qt::RightButton && event->position().x() >= kTextLeft) {
        editor_.placeCaret(positionAt(event->position().toPoint()), false);
        afterChange();
        runCompletionCheck();
    }
}

void InfTextView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || event->position().x() < kTextLeft)
        return;
    editor_.selectWord();
    afterChange();
}

void InfTextView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void InfTextView::scrollContentsBy(int, int)
{
    // paintEvent reads the scroll bar values itself, so a repaint is all a scroll needs.
    viewport()->update();
}

bool InfTextView::focusNextPrevChild(bool)
{
    // Returning false keeps Tab and Shift+Tab from moving focus, so they reach keyPressEvent.
    return false; // Tab is a key of the text
}

void InfTextView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void InfTextView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

} // namespace zotel
