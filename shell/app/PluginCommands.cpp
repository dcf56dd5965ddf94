/*
 * Joins the plug-in manager to the shell. The constructor discovers the plug-ins and turns each
 * discovery message into a warning notice. attach() then gives the frame a source for the menu
 * names and routes the plug-in command range to the manager. The callbacks capture this, so the
 * object must outlive the router entries and the frame callback.
 */
#include "shell/app/PluginCommands.h"

#include "shell/app/CommandIds.h"
#include "shell/app/CommandRouter.h"
#include "shell/app/MainFrame.h"
#include "shell/app/NoticeBoard.h"

#include "mapeditor/EditorHost.h"

#include <QPointer>

namespace zotel {

PluginCommands::PluginCommands(const std::vector<std::string>& folders, NoticeBoard& notices)
{
    manager_.discover(folders, [&notices](const std::string& text) {
        notices.post(text, PluginManager::kNoticeCaption, NoticeKind::Warning);
    });
}

std::vector<QString> PluginCommands::names() const
{
    std::vector<QString> names;
    for (std::size_t i = 0; i < manager_.count(); ++i)
        names.push_back(QString::fromLatin1(manager_.name(i)));
    return names;
}

void PluginCommands::attach(CommandRouter& router, CMainFrame& frame)
{
    frame.setPluginNames([this] { return names(); });
    // Held as a QPointer, so a destroyed frame reaches the plug-in as a null parent rather than a
    // dangling pointer.
    QPointer<CMainFrame> parent = &frame;
    // The last callback enables an id only when its index is below count(): with three plug-ins,
    // kPluginFirst + 2 is enabled and kPluginFirst + 3 is not.
    router.addLevel(
        command::kPluginFirst, command::kPluginLast,
        [this, parent](LevelWindowHandle& window, int id) {
            // The level window is also the map editor's host: the run is one of its edits.
            auto* editor = dynamic_cast<EditorHost*>(&window);
            manager_.run(static_cast<std::size_t>(id - command::kPluginFirst), &window.level(), editor,
                         static_cast<QWidget*>(parent.data()));
        },
        {}, [this](LevelWindowHandle&, int id) { return static_cast<std::size_t>(id - command::kPluginFirst) < count(); });
}

} // namespace zotel
