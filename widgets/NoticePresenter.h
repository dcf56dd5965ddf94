#pragma once
// Shows notices without asking anything of the user: a balloon from a tray
// icon when the desktop has a tray, else a small pop-up in the bottom right
// corner of the frame. Either goes away by itself after 5 seconds or when
// clicked; a new notice replaces the one still shown.

#include "widgets/Notice.h"

#include <QFrame>
#include <QPointer>

class QSystemTrayIcon;
class QTimer;

namespace zotel {

class NoticePopup : public QFrame {
    Q_OBJECT

public:
    NoticePopup(const Notice& notice, int lifetimeMs, QWidget* anchor);

    const Notice& notice() const { return notice_; }
    // The time left before the pop-up closes itself.
    QTimer* lifetime() const { return lifetime_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    Notice notice_;
    QTimer* lifetime_ = nullptr;
};

class NoticePresenter : public QObject {
    Q_OBJECT

public:
    static constexpr int kLifetimeMs = 5000;

    // `anchor` is the window the pop-up is placed over.
    explicit NoticePresenter(QWidget* anchor);
    ~NoticePresenter() override;

    // Tray balloons are used only when the desktop has a tray and this is
    // on (the default).
    void setTrayAllowed(bool allowed) { trayAllowed_ = allowed; }

    void show(const Notice& notice);
    // The pop-up shown now, or none (also none while a tray balloon shows).
    NoticePopup* popup() const { return popup_; }
    bool trayIconShown() const;
    // Removes whatever is shown.
    void dismiss();

private:
    QWidget* anchor_;
    bool trayAllowed_ = true;
    QPointer<NoticePopup> popup_;
    QSystemTrayIcon* tray_ = nullptr;
    QTimer* trayTimer_ = nullptr;
};

} // namespace zotel
