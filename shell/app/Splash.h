#pragma once
// CSplash: the picture shown while the program starts, with a status line
// ("Loading TEXTURES.GOB..."). A centred window without caption.

#include <QWidget>

namespace zotel {

class CSplash : public QWidget {
    Q_OBJECT

public:
    // 341 x 236 dialog units of the classic dialog font.
    static constexpr int kWidth = 512;
    static constexpr int kHeight = 384;

    explicit CSplash(QWidget* parent = nullptr);

    // Shows `text` and repaints at once.
    void setStatusText(const QString& text);
    const QString& statusText() const { return status_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString status_;
};

} // namespace zotel
