#pragma once
// A balloon tip over a field: a title beside the error icon and a text,
// shown below the field and gone after a few seconds, at the next key or
// when the field loses the focus.

#include <QFrame>

class QLabel;
class QTimer;

namespace zotel {

class BalloonTip : public QFrame {
    Q_OBJECT

public:
    static constexpr int kLifetimeMs = 5000;

    explicit BalloonTip(QWidget* field);

    void showFor(const QString& title, const QString& text);
    QString title() const;
    QString text() const;

private:
    QWidget* field_;
    QLabel* title_;
    QLabel* text_;
    QTimer* timer_;
};

} // namespace zotel
