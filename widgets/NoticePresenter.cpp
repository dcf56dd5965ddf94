/*
 * Shows Notice values one at a time, either as a tray balloon or as a frameless pop-up near the
 * bottom-right corner of the anchor window. show presents a notice at once when nothing is
 * showing, otherwise it goes into queue_ ordered by kind. present chooses tray or pop-up and
 * starts the notice's lifetime. showNext runs when the shown notice ends (tray timer, tray click
 * or activation, or the pop-up's closed signal); it removes any tray icon and presents the front
 * of the queue. showing() is the shared test all of these rely on, and dismiss empties the queue
 * and ends whatever is shown.
 */
#include "widgets/NoticePresenter.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace zotel {

namespace {

// Warning, and any value outside the listed kinds, ends up with the warning icon.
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

// Notice strings are read as Latin-1, so each byte becomes exactly one character.
QString text(const std::string& latin1)
{
    return QString::fromLatin1(latin1.data(), static_cast<qsizetype>(latin1.size()));
}

QStringList linesOf(const Notice& notice)
{
    // Empty parts are dropped: "a\n\nb\n" gives two lines and an empty text gives none.
    return text(notice.text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The body of the pop-up: the text as it is for one line, a bulleted list
// for several.
QString bodyText(const QStringList& lines)
{
    // With no lines at all the loop adds nothing and the body is empty.
    if (lines.size() == 1)
        return lines.front();
    QStringList items;
    for (const QString& line : lines)
        items.push_back(QChar(0x2022) + QLatin1Char(' ') + line);
    return items.join(QLatin1Char('\n'));
}

// The body as the label shows it: a path may break after any separator, so
// a long one wraps instead of being cut off at the pop-up's edge.
QString wrappable(QString body)
{
    // A zero-width space after each separator gives word wrap a break point without a visible
    // character; both separators are handled so both path styles wrap.
    const QString breakAfter = QStringLiteral("/") + QChar(0x200B);
    const QString breakAfterBackslash = QStringLiteral("\\") + QChar(0x200B);
    body.replace(QLatin1Char('/'), breakAfter);
    body.replace(QLatin1Char('\\'), breakAfterBackslash);
    return body;
}

} // namespace

NoticePopup::NoticePopup(const Notice& notice, int lifetimeMs, QWidget* anchor)
    : QFrame(anchor, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      notice_(notice)
{
    // Not activating and not accepting focus keep the keyboard in the frame; delete-on-close frees
    // the pop-up once it closes, so the presenter holds it through a QPointer.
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
    // The text wraps at a fixed width and scrolls when a long list would not
    // fit on the screen.
    constexpr int kBodyWidth = 400;
    constexpr int kMaxBodyHeight = 320;
    const QString shown = bodyText(linesOf(notice));
    // The label gets no parent here; setWidget below places it in the scroll area.
    auto* body = new QLabel(wrappable(shown));
    body->setObjectName(QStringLiteral("noticeText"));
    body->setTextFormat(Qt::PlainText);
    body->setWordWrap(true);
    // The natural width is the widest unwrapped line plus 2 pixels, measured on the text without
    // the zero-width spaces. For lines of 150 and 520 pixels it is 522, so bodyWidth becomes 400
    // and the text wraps.
    int natural = 0;
    const QFontMetrics metrics(body->font());
    for (const QString& line : shown.split(QLatin1Char('\n')))
        natural = std::max(natural, metrics.horizontalAdvance(line) + 2);
    const int bodyWidth = std::min(natural, kBodyWidth);
    // The height the label needs once wrapped at that width; above 320 pixels the body scrolls.
    const int bodyHeight = body->heightForWidth(bodyWidth);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setWidget(body);
    scroll->viewport()->setAutoFillBackground(false);
    body->setAutoFillBackground(false);
    const bool scrolls = bodyHeight > kMaxBodyHeight;
    // The scroll area is widened by the scroll bar only when it scrolls, so the bar does not cover
    // the wrapped text.
    const int scrollBarWidth = scrolls ? scroll->verticalScrollBar()->sizeHint().width() : 0;
    scroll->setFixedSize(bodyWidth + scrollBarWidth, std::min(bodyHeight, kMaxBodyHeight));

    auto* words = new QVBoxLayout;
    words->addWidget(caption);
    words->addWidget(scroll);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(icon, 0, Qt::AlignTop);
    layout->addLayout(words);

    lifetime_ = new QTimer(this);
    lifetime_->setSingleShot(true);
    // The timer is a child of the pop-up, and its timeout closes the pop-up the same way a click
    // does.
    connect(lifetime_, &QTimer::timeout, this, &QWidget::close);
    lifetime_->start(lifetimeMs);
}

void NoticePopup::mousePressEvent(QMouseEvent*)
{
    close();
}

void NoticePopup::closeEvent(QCloseEvent* event)
{
    QFrame::closeEvent(event);
    // Stopped here so that after a click closes the pop-up, the timer cannot fire a second close.
    lifetime_->stop();
    emit closed();
}

int NoticePresenter::lifetimeOf(const Notice& notice)
{
    // Counts lines after the first; an empty text counts as one line. Four lines give 5000 + 3 ×
    // 2500 = 12500 ms; twelve lines would give 32500 and are capped at 30000.
    const auto further = static_cast<int>(std::max<qsizetype>(linesOf(notice).size(), 1) - 1);
    return std::min(kLifetimeMs + further * kLifetimePerLineMs, kMaxLifetimeMs);
}

NoticePresenter::NoticePresenter(QWidget* anchor) : QObject(anchor), anchor_(anchor)
{
    // This timer ends a tray notice after its lifetime, however long the platform actually shows
    // the balloon.
    trayTimer_ = new QTimer(this);
    trayTimer_->setSingleShot(true);
    connect(trayTimer_, &QTimer::timeout, this, &NoticePresenter::showNext);
}

NoticePresenter::~NoticePresenter()
{
    // Empties the queue first so closing the pop-up does not present another notice.
    dismiss();
}

bool NoticePresenter::showing() const
{
    // A pop-up that exists but is no longer visible does not count; a tray notice counts for as
    // long as its icon exists.
    return tray_ != nullptr || (popup_ != nullptr && popup_->isVisible());
}

void NoticePresenter::show(const Notice& notice)
{
    if (!showing()) {
        present(notice);
        return;
    }
    // After the last queued notice of the same or a more serious kind.
    auto after = std::find_if(queue_.begin(), queue_.end(), [&](const Notice& queued) {
        return static_cast<int>(queued.kind) < static_cast<int>(notice.kind);
    });
    queue_.insert(after, notice);
}

void NoticePresenter::present(const Notice& notice)
{
    const int lifetime = lifetimeOf(notice);
    if (trayAllowed_ && QSystemTrayIcon::isSystemTrayAvailable()) {
        // Each tray notice gets a new icon, which removeTrayIcon hides and deletes when the notice
        // ends.
        tray_ = new QSystemTrayIcon(QApplication::windowIcon(), this);
        // Any event of the icon but the balloon itself ends the notice.
        connect(tray_, &QSystemTrayIcon::messageClicked, this, &NoticePresenter::showNext);
        connect(tray_, &QSystemTrayIcon::activated, this, &NoticePresenter::showNext);
        tray_->show();
        tray_->showMessage(text(notice.caption), text(notice.text), trayIconOf(notice.kind), lifetime);
        trayTimer_->start(lifetime);
        return;
    }
    popup_ = new NoticePopup(notice, lifetime, anchor_);
    // Queued: the next pop-up appears once the closing one is out of the way.
    connect(popup_, &NoticePopup::closed, this, &NoticePresenter::showNext, Qt::QueuedConnection);
    // Sized first because the position below is computed from the pop-up's width and height.
    popup_->adjustSize();
    QRect area;
    // Placed over the anchor window when it is visible, otherwise over the primary screen's
    // available area.
    if (anchor_ != nullptr && anchor_->isVisible())
        area = QRect(anchor_->mapToGlobal(QPoint(0, 0)), anchor_->size());
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    constexpr int kMargin = 16;
    // QRect::right() is left + width - 1. For an area starting at x 0 and 1000 wide, with a pop-up
    // 300 wide, x = 999 - 300 - 16 = 683.
    popup_->move(area.right() - popup_->width() - kMargin, area.bottom() - popup_->height() - kMargin);
    popup_->show();
}

void NoticePresenter::showNext()
{
    // The tray icon goes first, so that showing() below only reflects a pop-up still on screen.
    removeTrayIcon();
    if (showing() || queue_.empty())
        return;
    // The front is the most serious notice that came first, as show ordered it.
    Notice next = std::move(queue_.front());
    queue_.erase(queue_.begin());
    present(next);
}

bool NoticePresenter::trayIconShown() const
{
    return tray_ != nullptr;
}

void NoticePresenter::removeTrayIcon()
{
    // Stopping the timer keeps a tray notice that ended by a click from calling showNext again
    // later.
    trayTimer_->stop();
    if (tray_ != nullptr) {
        tray_->hide();
        // Deleted later because this can run inside a signal sent by the icon itself.
        tray_->deleteLater();
        tray_ = nullptr;
    }
}

void NoticePresenter::dismiss()
{
    // The queue is emptied before the pop-up closes, so the showNext that follows its closing
    // finds nothing to present.
    queue_.clear();
    removeTrayIcon();
    if (popup_)
        popup_->close();
}

} // namespace zotel
