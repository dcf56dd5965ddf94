/*
 * Two tip windows that share tool-tip window flags and palette roles and are shown without taking
 * focus. TextTipWindow is a plain-text label, wrapped within 200 pixels, that hides itself on an
 * empty text. TexturePreviewTip looks its text up as a texture name through the given callback and
 * paints the image it gets back. Both are placed at a global point and raised above other windows
 * when shown.
 */
#include "widgets/TipWindows.h"

#include <QPainter>

#include <algorithm>

namespace zotel {

namespace {

constexpr Qt::WindowFlags kTipFlags = Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;

void useTipColours(QWidget& widget)
{
    widget.setAttribute(Qt::WA_ShowWithoutActivating);
    widget.setForegroundRole(QPalette::ToolTipText);
    widget.setBackgroundRole(QPalette::ToolTipBase);
    widget.setAutoFillBackground(true);
}

} // namespace

TextTipWindow::TextTipWindow(QWidget* parent) : QLabel(parent, kTipFlags)
{
    useTipColours(*this);
    setWordWrap(true);
    setMaximumWidth(kMaxWidth);
    setMargin(2);
    setTextFormat(Qt::PlainText);
    setFrameShape(QFrame::Box);
}

void TextTipWindow::showText(const QPoint& globalPos, const QString& text)
{
    if (text.isEmpty()) {
        hide();
        return;
    }
    setText(text);
    // Resized after the text changes so the label fits it, wrapping at the maximum width.
    adjustSize();
    move(globalPos);
    show();
    raise();
}

TexturePreviewTip::TexturePreviewTip(Lookup lookup, QWidget* parent)
    : QWidget(parent, kTipFlags), lookup_(std::move(lookup))
{
    useTipColours(*this);
    setMaximumWidth(kMaxWidth);
    // The starting size is the margin on each side plus 2 pixels.
    resize(2 * kMargin + 2, 2 * kMargin + 2);
}

void TexturePreviewTip::setText(const QString& text)
{
    text_ = text;
    // An empty or over-long text is still stored but leaves the remembered texture and the size
    // unchanged.
    if (text.isEmpty() || text.size() > kMaxNameLength)
        return;
    QByteArray name = text.toLatin1();
    texture_ = lookup_ ? lookup_(std::string_view(name.constData(), static_cast<std::size_t>(name.size()))) : QImage();
    if (!texture_.isNull())
        resize(std::min(texture_.width() + 10, kMaxWidth), texture_.height() + 10);
    update();
}

void TexturePreviewTip::showAt(const QPoint& globalPos)
{
    move(globalPos);
    show();
    raise();
}

void TexturePreviewTip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::ToolTipBase));
    if (!texture_.isNull())
        painter.drawImage(QPoint(kMargin, kMargin), texture_);
}

} // namespace zotel
