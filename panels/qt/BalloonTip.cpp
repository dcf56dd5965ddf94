/*
 * Builds a frameless tool-tip window for one field, holding an error icon, a bold title and a
 * plain text, and places it under that field on each showFor. A single-shot timer hides it
 * kLifetimeMs after the latest showFor.
 */
#include "panels/qt/BalloonTip.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>
#include <QTimer>

namespace zotel {

// Qt::ToolTip makes the frame its own top-level window while the field stays its Qt parent, so the
// tip is deleted with the field; the labels and the timer are children of the frame.
BalloonTip::BalloonTip(QWidget* field)
    : QFrame(field, Qt::ToolTip | Qt::FramelessWindowHint), field_(field), title_(new QLabel(this)),
      text_(new QLabel(this)), timer_(new QTimer(this))
{
    setObjectName(QStringLiteral("balloonTip"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    auto* icon = new QLabel(this);
    const int size = style()->pixelMetric(QStyle::PM_SmallIconSize);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(size, size));
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    // Plain text shows markup-like characters in a message literally instead of interpreting them.
    text_->setTextFormat(Qt::PlainText);
    title_->setTextFormat(Qt::PlainText);
    auto* layout = new QGridLayout(this);
    layout->addWidget(icon, 0, 0);
    layout->addWidget(title_, 0, 1);
    layout->addWidget(text_, 1, 1);
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &QWidget::hide);
}

void BalloonTip::showFor(const QString& title, const QString& text)
{
    title_->setText(title);
    text_->setText(text);
    adjustSize();
    // Top-left corner in screen coordinates: a quarter of the field's width in from its left edge,
    // on its bottom edge; a 200×20 field puts it at its local (50, 20).
    move(field_->mapToGlobal(QPoint(field_->width() / 4, field_->height())));
    show();
    // start() restarts a running timer, so a second showFor gives the tip a fresh full lifetime.
    timer_->start(kLifetimeMs);
}

QString BalloonTip::title() const
{
    return title_->text();
}

QString BalloonTip::text() const
{
    return text_->text();
}

} // namespace zotel
