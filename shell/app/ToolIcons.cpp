/*
 * Draws the tool-bar pictures and the program icon with QPainter on transparent pixmaps. toolIcon
 * paints one 16 x 15 pixmap through draw. draw picks shapes for each command id from small helpers
 * that share four colours, and any other id gets a question mark. programIcon builds a single icon
 * from 16, 32 and 48 pixel pixmaps, each a rounded square holding a letter scaled to its size.
 */
#include "shell/app/ToolIcons.h"

#include "shell/app/CommandIds.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace zotel {

namespace {

// The size of every tool picture; grid, arrow and letter derive their coordinates from these two
// values.
constexpr int kWidth = 16;
constexpr int kHeight = 15;

const QColor kInk(40, 40, 48);
const QColor kPaper(250, 250, 244);
const QColor kAccent(48, 96, 200);
const QColor kWarm(220, 150, 40);

// A paper sheet with an ink outline; New uses one, and Copy overlaps two.
void page(QPainter& p, int x, int y, int w, int h)
{
    p.setPen(kInk);
    p.setBrush(kPaper);
    p.drawRect(x, y, w, h);
}

void grid(QPainter& p, int step)
{
    p.setPen(kAccent);
    // Each v draws one vertical and one horizontal line. A step of 5 gives lines at 1, 6 and 11; a
    // step of 3 gives 1, 4, 7, 10 and 13.
    for (int v = 1; v < kWidth; v += step) {
        p.drawLine(v, 1, v, kHeight - 2);
        p.drawLine(1, v, kWidth - 2, v);
    }
}

void arrow(QPainter& p, bool up)
{
    QPainterPath path;
    // Up: the tip is at row 1 and the base at row 8, and the shaft fills rows 8 to 13. Down: the
    // tip is at 13 and the base at 6, and the shaft fills rows 2 to 5. Either way the shaft meets
    // the triangle's base.
    int tip = up ? 1 : kHeight - 2;
    int base = up ? 8 : kHeight - 9;
    path.moveTo(8, tip);
    path.lineTo(14, base);
    path.lineTo(2, base);
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawPath(path);
    p.fillRect(5, up ? base : 2, 6, up ? kHeight - 1 - base : base - 2, kAccent);
}

void magnifier(QPainter& p, bool in)
{
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kPaper);
    // A 9 x 9 lens with its handle running to the lower right. The horizontal bar makes a minus,
    // and the vertical bar added for zoom in turns it into a plus.
    p.drawEllipse(1, 1, 9, 9);
    p.drawLine(9, 9, 14, 13);
    p.setPen(kInk);
    p.drawLine(3, 5, 8, 5);
    if (in)
        p.drawLine(5, 3, 5, 8);
}

void letter(QPainter& p, QChar c, const QColor& colour)
{
    QFont font = p.font();
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    p.setPen(colour);
    // A bold 12 px character centred on the whole picture; it is used only for unknown ids.
    p.drawText(QRect(0, 0, kWidth, kHeight), Qt::AlignCenter, QString(c));
}

void draw(QPainter& p, int id)
{
    using namespace command;
    // Paired commands share one case and pass the helper whether the id is the first of the pair.
    switch (id) {
    case kFileNew:
        page(p, 3, 1, 10, 13);
        break;
    case kFileOpen:
        p.setPen(kInk);
        p.setBrush(kWarm);
        p.drawRect(1, 4, 13, 9);
        p.drawRect(1, 2, 5, 2);
        break;
    case kSave:
        p.setPen(kInk);
        p.setBrush(kAccent);
        p.drawRect(1, 1, 13, 12);
        p.fillRect(4, 2, 8, 4, kPaper);
        p.fillRect(4, 9, 8, 4, kInk);
        break;
    case kGobAndTest: {
        QPainterPath play;
        play.moveTo(4, 2);
        play.lineTo(13, 7.5);
        play.lineTo(4, 13);
        play.closeSubpath();
        p.setPen(kInk);
        p.setBrush(QColor(60, 170, 80));
        p.drawPath(play);
        break;
    }
    case kGobAndTestFromCamera: {
        // Gob & Test's arrow, starting from a small camera.
        QPainterPath play;
        play.moveTo(7, 2);
        play.lineTo(15, 7.5);
        play.lineTo(7, 13);
        play.closeSubpath();
        p.setPen(kInk);
        p.setBrush(QColor(60, 170, 80));
        p.drawPath(play);
        p.setBrush(kInk);
        // The camera body and its lens trapezoid sit left of the arrow, which is shifted 3 px
        // right of Gob & Test's.
        p.drawRect(0, 9, 5, 4);
        p.drawPolygon(QPolygon({QPoint(5, 10), QPoint(7, 9), QPoint(7, 13), QPoint(5, 12)}));
        break;
    }
    case kCut:
        p.setPen(QPen(kInk, 1.5));
        p.drawLine(4, 1, 11, 9);
        p.drawLine(11, 1, 4, 9);
        p.drawEllipse(1, 9, 4, 4);
        p.drawEllipse(10, 9, 4, 4);
        break;
    case kCopy:
        page(p, 1, 1, 8, 9);
        page(p, 6, 5, 8, 9);
        break;
    case kPaste:
        p.setPen(kInk);
        p.setBrush(kWarm);
        p.drawRect(1, 2, 10, 12);
        page(p, 6, 6, 8, 8);
        break;
    case kModeSector: {
        QPolygon shape({QPoint(2, 3), QPoint(12, 1), QPoint(14, 11), QPoint(5, 13)});
        p.setPen(kInk);
        p.setBrush(QColor(120, 160, 230));
        p.drawPolygon(shape);
        break;
    }
    case kModeWall:
        p.setPen(QPen(kAccent, 3));
        p.drawLine(2, 12, 13, 2);
        break;
    case kModeVertex:
        p.setPen(kInk);
        p.setBrush(kAccent);
        p.drawRect(5, 5, 5, 5);
        break;
    case kModeObject:
        p.setPen(kInk);
        p.setBrush(kWarm);
        p.drawEllipse(2, 2, 11, 11);
        break;
    case kModeCamera:
        p.setPen(kInk);
        p.setBrush(kInk);
        p.drawRect(1, 4, 10, 8);
        p.drawPolygon(QPolygon({QPoint(11, 7), QPoint(14, 4), QPoint(14, 12), QPoint(11, 9)}));
        break;
    case kModeDrawSector:
        // An outline being drawn: three walls and the line to the pointer.
        p.setPen(QPen(kInk, 1.5));
        p.drawPolyline(QPolygon({QPoint(3, 12), QPoint(2, 3), QPoint(12, 2), QPoint(13, 9)}));
        p.setPen(QPen(kAccent, 1.5, Qt::DashLine));
        p.drawLine(13, 9, 3, 12);
        break;
    case kZoomIn:
    case kZoomOut:
        magnifier(p, id == kZoomIn);
        break;
    case kViewGrid:
        grid(p, 5);
        break;
    case kIncreaseGrid:
        grid(p, 3);
        break;
    case kDecreaseGrid:
        grid(p, 7);
        break;
    case kNextLayer:
    case kPreviousLayer:
        arrow(p, id == kNextLayer);
        break;
    default:
        letter(p, QLatin1Char('?'), kInk);
        break;
    }
}

} // namespace

QIcon toolIcon(int command)
{
    QPixmap pixmap(kWidth, kHeight);
    // Pixels that no shape covers stay transparent, so the tool bar shows through.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter, command);
    // The painter ends before the pixmap is handed to QIcon, so the icon gets the finished
    // picture.
    painter.end();
    return QIcon(pixmap);
}

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(30, 60, 140));
        // The corner radius is a sixth of the side: 8 px at 48, about 5.3 at 32.
        painter.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
        QFont font = painter.font();
        // Integer arithmetic gives letters of 12, 24 and 36 px.
        font.setPixelSize(size * 3 / 4);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(QColor(255, 210, 80));
        painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("Z"));
        painter.end();
        // With one pixmap per size, QIcon can choose the closest size to draw.
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace zotel
