#include "widgets/NoticePresenter.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QVBoxLayout>

namespace zotel {

namespace {

QStyle::StandardPixmap pixmapOf(NoticeKind kind)
{
    switch (kind) {
    case NoticeKind::Information:
        return QStyle::SP_MessageBoxInformation;
    case NoticeKind::Error:
        return QStyle::SP_MessageBoxCritical;
    case NoticeKind::Warning:
        break;
    }
    return QStyle::SP_MessageBoxWarning;
}

QSystemTrayIcon::MessageIcon trayIconOf(NoticeKind kind)
{
    switch (kind) {
    case NoticeKind::Information:
        return QSystemTrayIcon::Information;
    case NoticeKind::Error:
        return QSystemTrayIcon::Critical;
    case NoticeKind::Warning:
        break;
    }
    return QSystemTrayIcon::Warning;
}

QString text(const std::string& latin1)
{
    return QString::fromLatin1(latin1.data(), static_cast<qsizetype>(latin1.size()));
}

} // namespace

NoticePopup::NoticePopup(const Notice& notice, int lifetimeMs, QWidget* anchor)
    : QFrame(anchor, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      notice_(notice)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::Box);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    setAutoFillBackground(true);
    setObjectName(QStringLiteral("noticePopup"));

    auto* icon = new QLabel(this);
    int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(pixmapOf(notice.kind), nullptr, this).pixmap(iconSize, iconSize));
    auto* caption = new QLabel(text(notice.caption), this);
    caption->setObjectName(QStringLiteral("noticeCaption"));
    caption->setTextFormat(Qt::PlainText);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    auto* body = new QLabel(text(notice.text), this);
    body->setObjectName(QStringLiteral("noticeText"));
    body->setTextFormat(Qt::PlainText);
    body->setWordWrap(true);
    body->setMaximumWidth(320);

    auto* words = new QVBoxLayout;
    words->addWidget(caption);
    words->addWidget(body);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(icon, 0, Qt::AlignTop);
    layout->addLayout(words);

    lifetime_ = new QTimer(this);
    lifetime_->setSingleShot(true);
    connect(lifetime_, &QTimer::timeout, this, &QWidget::close);
    lifetime_->start(lifetimeMs);
}

void NoticePopup::mousePressEvent(QMouseEvent*)
{
    close();
}

NoticePresenter::NoticePresenter(QWidget* anchor) : QObject(anchor), anchor_(anchor)
{
    trayTimer_ = new QTimer(this);
    trayTimer_->setSingleShot(true);
    connect(trayTimer_, &QTimer::timeout, this, &NoticePresenter::dismiss);
}

NoticePresenter::~NoticePresenter()
{
    dismiss();
}

void NoticePresenter::show(const Notice& notice)
{
    dismiss();
    if (trayAllowed_ && QSystemTrayIcon::isSystemTrayAvailable()) {
        tray_ = new QSystemTrayIcon(QApplication::windowIcon(), this);
        // Any event of the icon but the balloon itself removes it.
        connect(tray_, &QSystemTrayIcon::messageClicked, this, &NoticePresenter::dismiss);
        connect(tray_, &QSystemTrayIcon::activated, this, &NoticePresenter::dismiss);
        tray_->show();
        tray_->showMessage(text(notice.caption), text(notice.text), trayIconOf(notice.kind), kLifetimeMs);
        trayTimer_->start(kLifetimeMs);
        return;
    }
    popup_ = new NoticePopup(notice, kLifetimeMs, anchor_);
    popup_->adjustSize();
    QRect area;
    if (anchor_ != nullptr && anchor_->isVisible())
        area = QRect(anchor_->mapToGlobal(QPoint(0, 0)), anchor_->size());
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    constexpr int kMargin = 16;
    popup_->move(area.right() - popup_->width() - kMargin, area.bottom() - popup_->height() - kMargin);
    popup_->show();
}

bool NoticePresenter::trayIconShown() const
{
    return tray_ != nullptr;
}

void NoticePresenter::dismiss()
{
    trayTimer_->stop();
    if (tray_ != nullptr) {
        tray_->hide();
        tray_->deleteLater();
        tray_ = nullptr;
    }
    if (popup_)
        popup_->close();
}

} // namespace zotel
