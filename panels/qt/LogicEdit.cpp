/*
 * Wraps QPlainTextEdit so that typed and pasted letters become upper case, user changes set
 * edited_ and emit userEdited, and leaving the field emits focusLeft. programSetting_ separates
 * the text change caused by setShownText from the user's.
 */
#include "panels/qt/LogicEdit.h"

#include <QKeyEvent>
#include <QMimeData>

namespace zotel {

LogicEdit::LogicEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    // Tab inserts a tab character instead of moving the focus.
    setTabChangesFocus(false);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (programSetting_)
            return;
        edited_ = true;
        emit userEdited();
    });
}

void LogicEdit::setShownText(const QString& text)
{
    programSetting_ = true;
    setPlainText(text);
    programSetting_ = false;
    edited_ = false;
}

void LogicEdit::keyPressEvent(QKeyEvent* event)
{
    const QString upper = event->text().toUpper();
    // Only key texts that toUpper changes are rewritten: "a" becomes "A" with the same key and
    // modifiers, while "A", digits and Enter pass unchanged.
    if (!event->text().isEmpty() && upper != event->text()) {
        QKeyEvent shifted(event->type(), event->key(), event->modifiers(), upper, event->isAutoRepeat(),
                          static_cast<quint16>(event->count()));
        QPlainTextEdit::keyPressEvent(&shifted);
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void LogicEdit::insertFromMimeData(const QMimeData* source)
{
    if (source != nullptr && source->hasText()) {
        // Pasted or dropped text is upper-cased as a whole before insertion.
        insertPlainText(source->text().toUpper());
        return;
    }
    QPlainTextEdit::insertFromMimeData(source);
}

void LogicEdit::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    emit focusLeft();
}

} // namespace zotel
