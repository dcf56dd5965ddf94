// The main frame's menus, tool bar and accelerators, and the preparation of
// the File, Window and Plugins pop-ups each time they open.

#include "shell/app/MainFrame.h"

#include "shell/app/CommandIds.h"
#include "shell/app/CommandRouter.h"
#include "shell/app/RecentFileList.h"
#include "shell/app/ToolIcons.h"

#include <algorithm>

#include <QActionGroup>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace zotel {

namespace {

using namespace command;

QString latin1(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

int commandOf(const QAction* action)
{
    bool ok = false;
    int command = action->data().toInt(&ok);
    return ok ? command : 0;
}

// A prompt's tool-tip part as a tool tip shows it: "&&" is one '&', a single
// '&' marks a mnemonic and is dropped.
QString withoutMnemonics(std::string_view text)
{
    QString result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&') {
                result += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        result += QLatin1Char(text[i]);
    }
    return result;
}

// Menu texts show '&' as a mnemonic mark; a file path shows it as it is.
QString menuTextOfPath(QString path)
{
    return path.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// The separator before the Window pop-up's list of windows.
const QString kWindowListSeparator = QStringLiteral("windowListSeparator");

// A window's title without Qt's modified placeholder.
QString plainTitle(const QMdiSubWindow* window)
{
    return window->windowTitle().remove(QStringLiteral("[*]"));
}

// The folder of the file a window shows, in the platform's notation; empty
// for a window without a file.
QString folderOf(const QMdiSubWindow* window)
{
    const QString path = window->windowFilePath();
    return path.isEmpty() ? QString() : QDir::toNativeSeparators(QFileInfo(path).absolutePath());
}

} // namespace

QAction* CMainFrame::commandAction(int command, const QString& text, QObject* owner)
{
    auto* action = new QAction(text, owner);
    action->setData(command);
    std::string_view prompt = commandPrompt(command);
    if (!prompt.empty())
        action->setStatusTip(latin1(promptStatusPart(prompt)));
    connect(action, &QAction::triggered, this, [this, command] {
        router_.execute(command);
        updateCommandStates();
    });
    actions_[command].push_back(action);
    return action;
}

void CMainFrame::createMenus()
{
    for (int menu : {128, 129}) {
        for (const MenuPopupEntry& entry : menu == 128 ? menuWithoutLevel() : menuWithLevel())
            popups_[menu].push_back(createPopup(entry, menu));
    }
}

QMenu* CMainFrame::createPopup(const MenuPopupEntry& entry, int menu)
{
    auto* popup = new QMenu(latin1(entry.title), this);
    for (const MenuItemEntry& item : entry.items) {
        if (item.command == 0) {
            popup->addSeparator();
            continue;
        }
        QAction* action = commandAction(item.command, latin1(item.text), popup);
        if (item.checked || router_.hasCheckMark(item.command)) {
            action->setCheckable(true);
            action->setChecked(item.checked);
        }
        if (menu == 129 && item.command >= kAllLayers && item.command <= kCurrentLayerOnly) {
            // The layer display modes show as radio items.
            if (layerGroup_ == nullptr) {
                layerGroup_ = new QActionGroup(this);
                layerGroup_->setExclusive(true);
            }
            layerGroup_->addAction(action);
        }
        popup->addAction(action);
    }
    connect(popup, &QMenu::aboutToShow, this, [this, popup] {
        preparePopup(popup);
        updateActions(popup->actions());
    });
    return popup;
}

void CMainFrame::createToolBar()
{
    toolBar_ = new QToolBar(QStringLiteral("Standard"), this);
    toolBar_->setObjectName(QStringLiteral("toolBar"));
    toolBar_->setIconSize(QSize(16, 15));
    addToolBar(Qt::TopToolBarArea, toolBar_);
    for (const ToolButtonEntry& entry : toolBarButtons()) {
        if (entry.command == 0) {
            toolBar_->addSeparator();
            continue;
        }
        std::string_view prompt = commandPrompt(entry.command);
        QString tip = withoutMnemonics(promptTipPart(prompt));
        QAction* action = commandAction(entry.command, tip, toolBar_);
        action->setIcon(toolIcon(entry.command));
        action->setToolTip(tip);
        action->setCheckable(entry.checkable);
        toolBar_->addAction(action);
    }
}

void CMainFrame::createAccelerators()
{
    // Accelerators stay enabled: the router decides whether their command
    // runs, and a key of a disabled command is still taken.
    for (const AcceleratorEntry& entry : accelerators()) {
        auto* action = new QAction(this);
        action->setData(entry.command);
        action->setShortcut(QKeySequence::fromString(latin1(entry.keys), QKeySequence::PortableText));
        action->setShortcutContext(Qt::WindowShortcut);
        int command = entry.command;
        connect(action, &QAction::triggered, this, [this, command] {
            router_.execute(command);
            updateCommandStates();
        });
        addAction(action);
        accelerators_.push_back(action);
    }
}

const std::vector<QMenu*>& CMainFrame::popups(int menu) const
{
    static const std::vector<QMenu*> kNone;
    auto it = popups_.find(menu);
    return it == popups_.end() ? kNone : it->second;
}

std::vector<QAction*> CMainFrame::actionsFor(int command) const
{
    std::vector<QAction*> result;
    if (auto it = actions_.find(command); it != actions_.end())
        result = it->second;
    for (QAction* action : accelerators_) {
        if (commandOf(action) == command)
            result.push_back(action);
    }
    return result;
}

void CMainFrame::showMenu(int menu)
{
    if (currentMenu_ == menu)
        return;
    currentMenu_ = menu;
    QMenuBar* bar = menuBar();
    bar->clear();
    for (QMenu* popup : popups_[menu])
        bar->addMenu(popup);
}

void CMainFrame::preparePopup(QMenu* popup)
{
    QList<QAction*> items = popup->actions();
    if (items.isEmpty())
        return;
    int first = commandOf(items.front());
    if (first == kPluginPlaceholder)
        preparePluginsPopup(popup);
    else if (first == kFileNew)
        prepareFilePopup(popup);
    else if (first == kWindowCascade)
        prepareWindowPopup(popup);
}

// After the arrangement commands: a separator and one item per level window
// in the MDI area's order, numbered as Qt's MDI applications number them
// ("&1" to "&9", then plain numbers), with the window's title and its
// modified mark; the active window is checked. Windows whose titles are
// the same show their folders.
void CMainFrame::prepareWindowPopup(QMenu* popup)
{
    for (QAction* action : popup->actions()) {
        const int command = commandOf(action);
        if ((command >= kWindowFirst && command <= kWindowLast) || action->objectName() == kWindowListSeparator) {
            popup->removeAction(action);
            action->deleteLater();
        }
    }
    const QList<QMdiSubWindow*> windows = mdiArea_->subWindowList();
    if (windows.isEmpty())
        return;
    QAction* separator = popup->addSeparator();
    separator->setObjectName(kWindowListSeparator);
    for (qsizetype i = 0; i < windows.size() && i <= kWindowLast - kWindowFirst; ++i) {
        const QMdiSubWindow* window = windows[i];
        const QString title = plainTitle(window);
        QString text = menuTextOfPath(title);
        if (window->isWindowModified())
            text += QLatin1Char('*');
        const bool sameTitle = std::any_of(windows.begin(), windows.end(), [&](const QMdiSubWindow* other) {
            return other != window && plainTitle(other) == title;
        });
        const QString folder = folderOf(window);
        if (sameTitle && !folder.isEmpty())
            text += QStringLiteral(" (") + menuTextOfPath(folder) + QLatin1Char(')');
        const QString number = QString::number(i + 1);
        text = (i < 9 ? QStringLiteral("&") + number : number) + QLatin1Char(' ') + text;

        const int command = kWindowFirst + static_cast<int>(i);
        auto* action = new QAction(text, popup);
        action->setData(command);
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, command] {
            router_.execute(command);
            updateCommandStates();
        });
        popup->addAction(action);
    }
}

// The recent files sit between two separators right after the Settings
// item, wherever the pop-up has it. An empty
// list takes its place and one separator out; a list that comes back puts
// them in again. The files show as their full paths.
void CMainFrame::prepareFilePopup(QMenu* popup)
{
    // The files listed the last time the pop-up opened go first.
    for (QAction* action : popup->actions()) {
        int command = commandOf(action);
        if (command > kRecentFile && command <= kRecentFileLast) {
            popup->removeAction(action);
            action->deleteLater();
        }
    }
    QList<QAction*> items = popup->actions();
    const auto settings =
        std::find_if(items.begin(), items.end(), [](QAction* action) { return commandOf(action) == kSettings; });
    const qsizetype position = settings == items.end() ? items.size() : (settings - items.begin()) + 1;
    if (position >= items.size())
        return;
    const QStringList& files = recentFiles_.entries();
    QAction* placeholder = position + 1 < items.size() && commandOf(items[position + 1]) == kRecentFile
                               ? items[position + 1]
                               : nullptr;
    if (files.isEmpty()) {
        if (placeholder != nullptr) {
            popup->removeAction(placeholder);
            popup->removeAction(items[position]);
        }
        return;
    }
    if (placeholder == nullptr) {
        QAction* before = items[position];
        QAction* separator = new QAction(popup);
        separator->setSeparator(true);
        popup->insertAction(before, separator);
        for (QAction* action : actions_[kRecentFile]) {
            if (action->parent() == popup)
                placeholder = action;
        }
        if (placeholder == nullptr)
            placeholder = commandAction(kRecentFile, QString(), popup);
        popup->insertAction(before, placeholder);
    }
    placeholder->setText(menuTextOfPath(files.front()));
    QList<QAction*> after = popup->actions();
    qsizetype next = after.indexOf(placeholder) + 1;
    QAction* before = next < after.size() ? after[next] : nullptr;
    for (qsizetype i = 1; i < files.size() && i <= kRecentFileLast - kRecentFile; ++i) {
        int command = kRecentFile + static_cast<int>(i);
        auto* action = new QAction(menuTextOfPath(files[i]), popup);
        action->setData(command);
        connect(action, &QAction::triggered, this, [this, command] {
            router_.execute(command);
            updateCommandStates();
        });
        popup->insertAction(before, action);
    }
}

// The Plugins pop-up starts with a placeholder; the first time it opens, the
// plug-ins take its place, each inserted at the top (so the last loaded
// comes first).
void CMainFrame::preparePluginsPopup(QMenu* popup)
{
    QAction* placeholder = popup->actions().front();
    popup->removeAction(placeholder);
    std::vector<QString> names = pluginNames_ ? pluginNames_() : std::vector<QString>{};
    int last = kPluginLast - kPluginFirst;
    for (int i = 0; i < static_cast<int>(names.size()) && i <= last; ++i) {
        QAction* top = popup->actions().isEmpty() ? nullptr : popup->actions().front();
        int command = kPluginFirst + i;
        auto* action = new QAction(names[static_cast<std::size_t>(i)], popup);
        action->setData(command);
        connect(action, &QAction::triggered, this, [this, command] {
            router_.execute(command);
            updateCommandStates();
        });
        popup->insertAction(top, action);
    }
}

} // namespace zotel
