#pragma once
// The INF editor's text area: the margin with its explanations, the text
// coloured by attribute, the caret and selection, the completion list. It
// paints only the visible lines, from rows worked out by paintRows, and
// turns keys and mouse clicks into the InfEditor's calls.

#include "infeditor/InfCompletion.h"
#include "infeditor/InfEditor.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QStaticText>

#include <functional>
#include <vector>

class QListWidget;

namespace zotel {

class Level;

class InfTextView : public QAbstractScrollArea {
    Q_OBJECT

public:
    static constexpr int kMarginWidth = 190;
    static constexpr int kTextLeft = 200;
    static constexpr int kMarginTextLeft = 8;

    // `level` is asked for the level at each paint and completion; it may
    // return none.
    InfTextView(InfEditor& editor, std::function<const Level*()> level, QWidget* parent = nullptr);

    int lineHeight() const { return lineHeight_; }
    int characterWidth() const { return characterWidth_; }
    std::size_t firstVisibleLine() const;
    // The lines that fit whole in the window (at least one).
    std::size_t visibleLineCount() const;

    // The open completion list, or none.
    QListWidget* completionList() const;
    void closeCompletion();
    // Opens the completion list for the word before the caret, when it has one.
    void runCompletionCheck();

    // After a change made from outside (undo, find, a repair): scrolls to the
    // caret and repaints.
    void textChanged();

signals:
    // The text, the caret or the overwrite indicator changed.
    void edited();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    InfPosition positionAt(QPoint point) const;
    void updateScrollBars();
    void ensureCaretVisible();
    // After an edit or a caret move.
    void afterChange();
    bool completionKey(QKeyEvent* event);
    void insertCompletion(int row);
    // Draws text with its top left at `at`; the laid-out text of what was
    // drawn before is kept, since most of a screen stays as it was between
    // two keystrokes.
    void drawCached(QPainter& painter, QPoint at, std::string_view bytes);

    InfEditor& editor_;
    std::function<const Level*()> level_;
    QFont font_;
    int lineHeight_ = 17;
    int characterWidth_ = 8;
    int ascent_ = 13;
    bool selecting_ = false;
    QListWidget* completion_ = nullptr;
    std::vector<InfCompletionEntry> entries_;
    QHash<QByteArray, QStaticText> laidOut_;
};

} // namespace zotel
