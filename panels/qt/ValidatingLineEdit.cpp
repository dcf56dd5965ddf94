#include "panels/qt/ValidatingLineEdit.h"

#include "panels/qt/BalloonTip.h"

#include <QKeyEvent>
#include <QTimer>
#include <QValidator>

#include <algorithm>

namespace zotel {

// Filters every change of the text: what the user adds passes through the
// kind's filter, whatever way it came in.
class KindValidator : public QValidator {
public:
    explicit KindValidator(ValidatingLineEdit& field) : QValidator(&field), field_(field) {}

    // Only what the change inserts is filtered (the part of the new text
    // between what it shares with the old text at either end): a text the
    // program set, such as a negative flag word, stays as it is.
    State validate(QString& input, int& position) const override
    {
        if (field_.programSetting_)
            return Acceptable;
        const QString& old = field_.lastText_;
        qsizetype prefix = 0;
        const qsizetype shorter = std::min(old.size(), input.size());
        while (prefix < shorter && old[prefix] == input[prefix])
            ++prefix;
        qsizetype suffix = 0;
        while (suffix < shorter - prefix && old[old.size() - 1 - suffix] == input[input.size() - 1 - suffix])
            ++suffix;
        const QString inserted = input.mid(prefix, input.size() - prefix - suffix);
        if (inserted.isEmpty())
            return Acceptable;
        bool refused = false;
        const QString kept =
            QString::fromStdU32String(filterInserted(field_.kind_, inserted.toStdU32String(), &refused));
        if (kept != inserted) {
            input = input.left(prefix) + kept + input.right(suffix);
            position = static_cast<int>(std::min<qsizetype>(prefix + kept.size(), input.size()));
        }
        if (refused)
            QTimer::singleShot(0, &field_, [field = &field_] { field->refused(); });
        return Acceptable;
    }

private:
    ValidatingLineEdit& field_;
};

ValidatingLineEdit::ValidatingLineEdit(FieldKind kind, QWidget* parent) : QLineEdit(parent), kind_(kind)
{
    setValidator(new KindValidator(*this));
    connect(this, &QLineEdit::textChanged, this, [this](const QString& now) { lastText_ = now; });
    connect(this, &QLineEdit::textEdited, this, [this] {
        edited_ = true;
        emit userEdited();
    });
}

void ValidatingLineEdit::setShownText(const QString& shown)
{
    programSetting_ = true;
    setText(shown);
    // As a field that was never clicked into: the caret at the start.
    setCursorPosition(0);
    programSetting_ = false;
    edited_ = false;
}

void ValidatingLineEdit::refused()
{
    if (balloon_ == nullptr)
        balloon_ = new BalloonTip(this);
    balloon_->showFor(QString::fromLatin1(kRefusedCharacterTitle.data(),
                                          static_cast<qsizetype>(kRefusedCharacterTitle.size())),
                      QString::fromLatin1(refusedCharacterText(kind_).data(),
                                          static_cast<qsizetype>(refusedCharacterText(kind_).size())));
}

void ValidatingLineEdit::keyPressEvent(QKeyEvent* event)
{
    if (balloon_ != nullptr)
        balloon_->hide();
    QLineEdit::keyPressEvent(event);
}

void ValidatingLineEdit::keyReleaseEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        emit leaveRequested();
        return;
    }
    QLineEdit::keyReleaseEvent(event);
}

void ValidatingLineEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (selectAllOnFocus_)
        QTimer::singleShot(0, this, &QLineEdit::selectAll);
}

void ValidatingLineEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (balloon_ != nullptr)
        balloon_->hide();
    emit focusLeft();
}

void ValidatingLineEdit::mousePressEvent(QMouseEvent* event)
{
    // The caret of a field that was never clicked into sits at 0 with
    // nothing selected.
    emptyBeforeClick_ = !hasSelectedText() && cursorPosition() == 0;
    QLineEdit::mousePressEvent(event);
}

void ValidatingLineEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (emptyBeforeClick_ && !hasSelectedText())
        selectAll();
    emptyBeforeClick_ = false;
}

} // namespace zotel
