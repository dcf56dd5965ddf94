#pragma once
// A single-line edit field of one kind (unsigned, signed, floating-point,
// identifier). Whatever reaches the text — typed, pasted or dropped — is
// filtered by the kind; a refused character shows the "Unacceptable
// Character" balloon. A comma typed into a floating-point field is entered
// as a point.
//
// The field knows whether the user changed its text since the program last
// set it (edited()), so a panel commits only what was typed. Releasing Enter
// or Escape asks to leave the field (leaveRequested), which the panels
// answer by giving the map the focus; the typed text is kept either way.
// A click into a field that was never clicked into selects all its text.

#include "panels/FieldKinds.h"

#include <QLineEdit>

namespace zotel {

class BalloonTip;

class ValidatingLineEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit ValidatingLineEdit(FieldKind kind, QWidget* parent = nullptr);

    FieldKind kind() const { return kind_; }
    // Shows a text from the program: not filtered, not an edit.
    void setShownText(const QString& text);
    bool edited() const { return edited_; }
    void clearEdited() { edited_ = false; }
    // Select the whole text whenever the field gains the focus.
    void setSelectAllOnFocus(bool on) { selectAllOnFocus_ = on; }
    // The balloon, once one was shown.
    BalloonTip* balloon() const { return balloon_; }

signals:
    // The user changed the text (typing, pasting, dropping, the spin arrows).
    void userEdited();
    // The field lost the keyboard focus.
    void focusLeft();
    // Enter or Escape was released in the field.
    void leaveRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    friend class KindValidator;
    void refused();

    FieldKind kind_;
    bool edited_ = false;
    bool programSetting_ = false;
    bool selectAllOnFocus_ = false;
    bool emptyBeforeClick_ = false;
    QString lastText_; // the text before the change the validator sees
    BalloonTip* balloon_ = nullptr;
};

} // namespace zotel
