#pragma once
// The frame's two pop-up tip windows, shown at once (no delay) on request:
// the text tip (flag names of the property panels, the map view's hints) and
// the texture-preview tip, which shows the picture of the texture its text
// names instead of the text.

#include <QImage>
#include <QLabel>
#include <QWidget>

#include <functional>
#include <string_view>

namespace zotel {

class TextTipWindow : public QLabel {
    Q_OBJECT

public:
    static constexpr int kMaxWidth = 200;

    explicit TextTipWindow(QWidget* parent = nullptr);

    // Shows `text` with its top-left corner at `globalPos`; an empty text
    // hides the tip.
    void showText(const QPoint& globalPos, const QString& text);
};

class TexturePreviewTip : public QWidget {
    Q_OBJECT

public:
    static constexpr int kMaxWidth = 1600;
    static constexpr int kMargin = 4;
    // Texts of 16 characters or more are no texture names.
    static constexpr qsizetype kMaxNameLength = 15;

    // Gives the picture of a texture by name; a null image when there is no
    // such texture.
    using Lookup = std::function<QImage(std::string_view name)>;

    explicit TexturePreviewTip(Lookup lookup, QWidget* parent = nullptr);

    // Looks the texture up when `text` can be a texture name and remembers
    // it (none when not found); the window then takes the texture's size
    // plus 10 pixels. A longer text leaves the remembered texture as it is.
    void setText(const QString& text);
    const QString& text() const { return text_; }
    const QImage& texture() const { return texture_; }
    void showAt(const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Lookup lookup_;
    QString text_;
    QImage texture_;
};

} // namespace zotel
