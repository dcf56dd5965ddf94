#pragma once
// The object panel's SEQ field: a multi-line text in which typed letters
// become upper case and Enter starts a new line. Like the validating
// fields it knows whether the user changed its text since the program set
// it, and says when it loses the focus.

#include <QPlainTextEdit>

namespace zotel {

class LogicEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit LogicEdit(QWidget* parent = nullptr);

    void setShownText(const QString& text);
    bool edited() const { return edited_; }
    void clearEdited() { edited_ = false; }

signals:
    void userEdited();
    void focusLeft();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    bool edited_ = false;
    bool programSetting_ = false;
};

} // namespace zotel
