#pragma once
// Shows notices without asking anything of the user: a balloon from a tray
// icon when the desktop has a tray, else a small pop-up in the bottom right
// corner of the frame. Either goes away by itself after its lifetime (5
// seconds for one line, longer for a list) or when clicked. A notice that
// comes while another is shown waits for it to go: nothing is taken away
// before it could be read.

#include "widgets/Notice.h"

#include <QFrame>
#include <QPointer>

#include <vector>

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

signals:
    // The pop-up went: its time ran out or it was clicked.
    void closed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Notice notice_;
    QTimer* lifetime_ = nullptr;
};

class NoticePresenter : public QObject {
    Q_OBJECT

public:
    // A notice of one line stays this long; each further line adds
    // kLifetimePerLineMs, up to kMaxLifetimeMs.
    static constexpr int kLifetimeMs = 5000;
    static constexpr int kLifetimePerLineMs = 2500;
    static constexpr int kMaxLifetimeMs = 30000;
    static int lifetimeOf(const Notice& notice);

    // `anchor` is the window the pop-up is placed over.
    explicit NoticePresenter(QWidget* anchor);
    ~NoticePresenter() override;

    // Tray balloons are used only when the desktop has a tray and this is
    // on (the default).
    void setTrayAllowed(bool allowed) { trayAllowed_ = allowed; }

    // Shows the notice now when none is shown, else queues it. Queued
    // notices come the most serious kind first, each kind in the order
    // they came.
    void show(const Notice& notice);
    // The pop-up shown now, or none (also none while a tray balloon shows).
    NoticePopup* popup() const { return popup_; }
    bool trayIconShown() const;
    const std::vector<Notice>& queued() const { return queue_; }
    // Removes whatever is shown and forgets the queue (the frame goes).
    void dismiss();

private:
    bool showing() const;
    void present(const Notice& notice);
    // The notice shown went; the next one in the queue takes its place.
    void showNext();
    void removeTrayIcon();

    QWidget* anchor_;
    bool trayAllowed_ = true;
    QPointer<NoticePopup> popup_;
    QSystemTrayIcon* tray_ = nullptr;
    QTimer* trayTimer_ = nullptr;
    std::vector<Notice> queue_;
};

} // namespace zotel
