/*
 * Paints the start-up splash entirely in code: a gradient sky, a fixed scatter of dots, a horizon
 * polyline, the program icon, a title shrunk to fit its box, two fixed lines and the status text
 * at the bottom. The constructor fixes the size and centres the window on the primary screen.
 * setStatusText stores the text and repaints synchronously, so a new status is drawn without
 * waiting for the event loop.
 */
#include "shell/app/Splash.h"

#include "shell/app/AboutBox.h"
#include "shell/app/CommandTables.h"
#include "shell/app/ToolIcons.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

namespace zotel {

CSplash::CSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("CSplash"));
    // Showing the splash does not take keyboard focus from whatever window is active.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(kWidth, kHeight);
    // Without a primary screen the window keeps its default position; otherwise its centre is put
    // on the screen's centre, less half of 512 x 384.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area = screen->geometry();
        move(area.center() - QPoint(kWidth / 2, kHeight / 2));
    }
}

void CSplash::setStatusText(const QString& text)
{
    status_ = text;
    // Text set before the splash is shown is only stored; the first paint draws it.
    if (isVisible())
        repaint();
}

void CSplash::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0.0, QColor(8, 12, 32));
    sky.setColorAt(0.7, QColor(40, 32, 48));
    sky.setColorAt(1.0, QColor(70, 44, 28));
    painter.fillRect(rect(), sky);

    // A few stars and a horizon of walls, in the spirit of a level map.
    painter.setPen(QColor(200, 200, 220));
    // Dots land at (i*97 mod 512, i*53 mod 192), so all stay in the upper half; i = 6 gives (70,
    // 126).
    for (int i = 0; i < 60; ++i)
        painter.drawPoint((i * 97) % kWidth, (i * 53) % (kHeight / 2));
    painter.setPen(QPen(QColor(90, 160, 255), 2));
    const QPoint outline[] = {{40, 300}, {140, 250}, {230, 280}, {330, 230}, {470, 290}};
    painter.drawPolyline(outline, static_cast<int>(std::size(outline)));

    painter.drawPixmap(40, 60, programIcon().pixmap(48, 48));
    const QString name =
        QString::fromLatin1(kApplicationTitle.data(), static_cast<qsizetype>(kApplicationTitle.size()));
    const QRect nameBox(100, 56, kWidth - 120, 56);
    QFont title = font();
    title.setBold(true);
    // The title drops 2 px at a time from 34 until it fits 392 px. If even 12 px is too wide, the
    // loop ends with the font still at 12.
    for (int size = 34; size >= 12; size -= 2) {
        title.setPixelSize(size);
        if (QFontMetrics(title).horizontalAdvance(name) <= nameBox.width())
            break;
    }
    painter.setFont(title);
    painter.setPen(QColor(255, 210, 80));
    painter.drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter, name);
    QFont small = font();
    small.setPixelSize(14);
    painter.setFont(small);
    painter.setPen(QColor(220, 220, 230));
    painter.drawText(QRect(100, 110, kWidth - 120, 24), Qt::AlignLeft, QStringLiteral("Level editor for Dark Forces"));
    painter.drawText(QRect(100, 134, kWidth - 120, 24), Qt::AlignLeft, versionLine());

    painter.setPen(QColor(255, 255, 255));
    painter.drawText(QRect(16, kHeight - 40, kWidth - 32, 24), Qt::AlignLeft | Qt::AlignVCenter, status_);
    painter.setPen(QColor(120, 120, 140));
    // The -1 adjustment keeps the 1-pixel frame's right and bottom edges inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace zotel
