/*
 * Carries out the File commands of the main frame's level windows. registerCommands binds each
 * command id to a method of this object and records the ids, so the destructor can take them out
 * of the router again. New and Open build a LevelDocument under a wait cursor, report through tell
 * and hand the document to addWindow, which wires the new MDI child to the frame and the router.
 * Every save first passes mayReplacePartlyRead, then reports, updates the recent list and
 * refreshes command states. Gob & Test saves first and packs only after that save succeeds.
 */
#include "shell/app/FileCommands.h"

#include "gamedata/FileLookup.h"
#include "gamedata/ResourceList.h"
#include "shell/app/AppFolders.h"
#include "shell/app/CommandIds.h"
#include "shell/app/CommandRouter.h"
#include "shell/app/DialogFolder.h"
#include "shell/app/GameStarter.h"
#include "shell/app/MainFrame.h"
#include "shell/app/NoticeBoard.h"
#include "shell/app/Settings.h"
#include "mapeditor/EditModes.h"
#include "shell/document/GobAndTest.h"
#include "shell/document/LevelDocument.h"
#include "shell/document/ProjectFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QPointer>


namespace zotel {

namespace {

using namespace command;

// Paths travel as the file system's bytes.
std::string pathBytes(const QString& path)
{
    // encodeName converts to the local 8-bit file-name encoding, so the document layer sees the
    // bytes the file system uses; decodeName below reverses it.
    return QFile::encodeName(path).toStdString();
}

QString pathText(const std::string& path)
{
    return QFile::decodeName(path.c_str());
}

QString latin1(std::string_view text)
{
    // Report texts are read as Latin-1, so every byte becomes one character.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string joinLines(const std::vector<std::string>& lines)
{
    // A line feed goes between lines and none after the last: {"a","b"} gives "a\nb", and an empty
    // list gives an empty string.
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty())
            text += '\n';
        text += line;
    }
    return text;
}

// The wait cursor while a level is read or written.
class WaitCursor {
public:
    // Override cursors stack, so the destructor's restore undoes exactly this push, also when the
    // scope is left by an exception.
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

LevelWindow* asLevelWindow(LevelWindowHandle& handle)
{
    // Null when the handle belongs to another kind of window; every handler below then does
    // nothing.
    return dynamic_cast<LevelWindow*>(&handle);
}

// "Saved as NEWNAME.LEV." with, when Save As brought files along, how many
// and which: "...; 3 files copied from the previous folder: NEWNAME.INF, ...".
std::string saveAsStatus(const LevelDocument& document, const std::vector<std::string>& copied)
{
    // With copied {"NEW.INF", "NEW.O"} this builds "Saved as NEW.LEV; 2 files copied from the
    // previous folder: NEW.INF, NEW.O."
    std::string text = "Saved as " + std::string(fileNamePart(document.levelSavePath()));
    if (copied.empty())
        return text + ".";
    text += "; " + std::to_string(copied.size()) + (copied.size() == 1 ? " file" : " files") +
            " copied from the previous folder: ";
    for (std::size_t i = 0; i < copied.size(); ++i)
        text += (i == 0 ? "" : ", ") + copied[i];
    return text + ".";
}

} // namespace

QString partlyReadQuestion(const QString& levelFile)
{
    return QStringLiteral("The level file %1 was not read whole when it was opened. Saving replaces it with only "
                          "what was read, and the rest of it is lost.\n\nReplace it?")
        .arg(levelFile);
}

std::string projectsFolder(const AppFolders& folders)
{
    // "Projects" is appended with no separator added, so both folder strings are expected to end
    // in one.
    return (folders.portable ? folders.programFolder : folders.logFolder) + "Projects";
}

FileCommands::FileCommands(FileCommandsSetup setup, QObject* parent) : QObject(parent), setup_(std::move(setup))
{
    registerCommands();
}

FileCommands::~FileCommands()
{
    for (int command : commands_)
        setup_.router->remove(command);
}

void FileCommands::registerCommands()
{
    CommandRouter& router = *setup_.router;
    // New and Open need no level window and use add; the other commands use addLevel and receive
    // the active window's handle.
    router.add(kFileNew, [this](int) { newLevel(); });
    router.add(kFileOpen, [this](int) { openWithDialog(); });
    // Enable test shared by the tool-bar Save, Save As and both Gob & Test commands: any level
    // window qualifies.
    auto isLevelWindow = [](LevelWindowHandle& handle, int) { return asLevelWindow(handle) != nullptr; };
    router.addLevel(
        kFileSave, kFileSave,
        [this](LevelWindowHandle& handle, int) {
            if (LevelWindow* window = asLevelWindow(handle))
                save(*window);
        },
        {},
        [](LevelWindowHandle& handle, int) {
            LevelWindow* window = asLevelWindow(handle);
            return window != nullptr && window->document().hasFileName();
        });
    router.addLevel(
        kSave, kSave,
        [this](LevelWindowHandle& handle, int) {
            if (LevelWindow* window = asLevelWindow(handle))
                saveOrSaveAs(*window);
        },
        {}, isLevelWindow);
    router.addLevel(
        kFileSaveAs, kFileSaveAs,
        [this](LevelWindowHandle& handle, int) {
            if (LevelWindow* window = asLevelWindow(handle))
                saveAsWithDialog(*window);
        },
        {}, isLevelWindow);
    router.addLevel(
        kGobAndTest, kGobAndTest,
        [this](LevelWindowHandle& handle, int) {
            if (LevelWindow* window = asLevelWindow(handle))
                gobAndTest(*window);
        },
        {}, isLevelWindow);
    router.addLevel(
        kGobAndTestFromCamera, kGobAndTestFromCamera,
        [this](LevelWindowHandle& handle, int) {
            if (LevelWindow* window = asLevelWindow(handle))
                gobAndTestFromCamera(*window);
        },
        {}, isLevelWindow);
    // Must list every id registered above: the destructor removes only these, and one left out
    // would keep a lambda capturing this in the router after destruction.
    commands_ = {kFileNew, kFileOpen, kFileSave, kSave, kFileSaveAs, kGobAndTest, kGobAndTestFromCamera};
}

std::vector<LevelWindow*> FileCommands::windows() const
{
    std::vector<LevelWindow*> result;
    // MDI children that are not level windows are skipped.
    for (QMdiSubWindow* window : setup_.frame->mdiArea()->subWindowList()) {
        if (auto* level = dynamic_cast<LevelWindow*>(window))
            result.push_back(level);
    }
    return result;
}

QString FileCommands::dialogFolder() const
{
    const QString projects = pathText(projectsFolder(*setup_.folders));
    const QString folder = dialogStartFolder(projects);
    // The Projects folder is created only when it is the fallback; a remembered folder was just
    // checked to exist.
    if (folder == projects)
        QDir().mkpath(folder);
    return folder;
}

void FileCommands::postNotice(const std::vector<std::string>& warnings, const std::vector<std::string>& notes)
{
    if (warnings.empty() && notes.empty())
        return;
    std::vector<std::string> lines = warnings;
    lines.insert(lines.end(), notes.begin(), notes.end());
    // One notice per report: any warning makes the caption and kind Warning, even with notes
    // along, else it is Information.
    if (warnings.empty())
        setup_.notices->post(joinLines(lines), "Information", NoticeKind::Information);
    else
        setup_.notices->post(joinLines(lines), "Warning", NoticeKind::Warning);
}

bool FileCommands::tell(QWidget* owner, const DocumentReport& report, const QString& headline)
{
    // Warnings and notes are posted even when the report holds errors, before the error box
    // appears.
    postNotice(report.warnings, report.notes);
    if (report.ok())
        return true;
    setup_.prompts->message(owner, PromptIcon::Error, QStringLiteral("Error"),
                            headline + QStringLiteral("\n\n") + latin1(joinLines(report.errors)));
    return false;
}

LevelWindow* FileCommands::addWindow(std::unique_ptr<LevelDocument> document)
{
    const Settings& settings = *setup_.settings;
    LevelWindowSetup windowSetup;
    // Preview and texture options are taken from the settings at the moment the window is made.
    windowSetup.previewShown = settings.startEnabled;
    windowSetup.previewWidth = settings.initialWidth;
    windowSetup.previewBackground = settings.backgroundColor;
    windowSetup.gameModels = setup_.gameLists != nullptr ? &setup_.gameLists->models : nullptr;
    windowSetup.previewShowSelected = settings.showSelected;
    windowSetup.allowDxt = settings.allowDxt;
    windowSetup.gameTextures = setup_.gameLists != nullptr ? &setup_.gameLists->textures : nullptr;
    windowSetup.openGlMap = setup_.openGlMaps;
    // QPointer guards let the window outlive this object or the frame: closing then proceeds
    // without asking, and status messages are dropped.
    QPointer<FileCommands> self(this);
    windowSetup.confirmClose = [self](LevelWindow& window) { return self ? self->confirmClose(window) : true; };

    CMainFrame* frame = setup_.frame;
    QPointer<CMainFrame> frameGuard(frame);
    windowSetup.statusMessage = [frameGuard](std::string_view text) {
        if (frameGuard)
            frameGuard->setStatusMessage(text);
    };
    NoticeBoard* notices = setup_.notices;
    windowSetup.notice = [notices](std::string_view text, std::string_view caption) {
        if (notices != nullptr)
            notices->post(text, caption, NoticeKind::Warning);
    };
    auto* window = new LevelWindow(std::move(document), std::move(windowSetup));
    // addSubWindow reparents the window into the MDI area, which then owns it.
    frame->mdiArea()->addSubWindow(window);
    // Ctrl+C and Ctrl+V of the map view are the Edit menu's Copy and Paste.
    CommandRouter* router = setup_.router;
    connect(window, &LevelWindow::copyRequested, frame, [router] { router->execute(kCopy); });
    connect(window, &LevelWindow::pasteRequested, frame, [router] { router->execute(kPaste); });
    // Only view responses that were handled refresh command states.
    connect(window, &LevelWindow::viewResponded, frame, [frame](const ViewResponse& response) {
        if (response.handled)
            frame->updateCommandStates();
    });
    // The window is shown and activated before focus moves to its map surface, and command states
    // are updated last so they see the new active window.
    window->showMaximized();
    frame->mdiArea()->setActiveSubWindow(window);
    window->mapSurface()->setFocus();
    frame->updateCommandStates();
    return window;
}

LevelWindow* FileCommands::newLevel()
{
    DocumentReport report;
    std::unique_ptr<LevelDocument> document;
    {
        WaitCursor wait;
        // The result of tell is not checked, so the window is added whatever errors the report
        // holds.
        document = LevelDocument::newLevel(setup_.settings->gameFolder, &report);
    }
    tell(setup_.frame, report, QStringLiteral("The new level could not be made."));
    return addWindow(std::move(document));
}

LevelWindow* FileCommands::windowSavingTo(const std::string& levelPath) const
{
    for (LevelWindow* window : windows()) {
        // sameProjectFile decides the match; the first matching window in MDI order wins.
        if (sameProjectFile(window->document().levelSavePath(), levelPath))
            return window;
    }
    return nullptr;
}

LevelWindow* FileCommands::openLevel(const QString& path)
{
    if (path.isEmpty())
        return nullptr;
    // The path is made absolute first, so the duplicate check, the recent list and messages all
    // use one spelling.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const std::string bytes = pathBytes(absolute);
    // A second window that saves to the same files would save over the
    // first one's; a name longer than 8 characters saves under its first 8.
    if (LevelWindow* open = windowSavingTo(LevelDocument::levelSavePathFor(bytes))) {
        // Reopening a file that is already open only activates its window and moves it up the
        // recent list; nothing is reread, so unsaved changes there stay.
        setup_.frame->mdiArea()->setActiveSubWindow(open);
        if (setup_.rememberRecentFile)
            setup_.rememberRecentFile(absolute);
        return open;
    }

    DocumentReport report;
    std::unique_ptr<LevelDocument> document;
    {
        WaitCursor wait;
        document = LevelDocument::openLevel(bytes, setup_.settings->gameFolder, &report);
    }
    if (!document) {
        // A failed open also drops the path from the recent list, so a file that cannot be opened
        // stops being offered.
        tell(setup_.frame, report, QStringLiteral("The level %1 could not be opened.").arg(absolute));
        if (setup_.forgetRecentFile)
            setup_.forgetRecentFile(absolute);
        return nullptr;
    }
    if (setup_.rememberRecentFile)
        setup_.rememberRecentFile(absolute);
    // With a document in hand tell posts warnings and notes; any errors still in the report would
    // appear in a box with no headline.
    tell(setup_.frame, report, QString());
    return addWindow(std::move(document));
}

LevelWindow* FileCommands::openWithDialog()
{
    const QString path = setup_.prompts->openPath(setup_.frame, dialogFolder());
    // Remembered before the path is tested; an empty path from a cancelled dialog is ignored by
    // rememberDialogChoice.
    rememberDialogChoice(path);
    return path.isEmpty() ? nullptr : openLevel(path);
}

void FileCommands::rememberSavedLevel(const LevelWindow& window)
{
    const std::string path = window.document().levelSavePath();
    if (!path.empty() && setup_.rememberRecentFile)
        setup_.rememberRecentFile(pathText(path));
}

bool FileCommands::mayReplacePartlyRead(LevelWindow& window, const std::string& levelPath)
{
    LevelDocument& document = window.document();
    // Only a save that would write the partly read LEV file asks; saving any other file passes
    // straight through.
    if (!sameProjectFile(levelPath, document.partlyReadLevel()))
        return true;
    const QString file = pathText(levelPath);
    if (!setup_.prompts->confirm(&window, partlyReadQuestion(file))) {
        setup_.frame->setStatusMessage("Not saved: " + std::string(fileNamePart(levelPath)) + " is kept as it is.");
        return false;
    }
    // Reached only after the user agrees, and before saveLevel or saveLevelAs writes anything.
    document.allowReplacingPartlyReadLevel();
    return true;
}

bool FileCommands::save(LevelWindow& window)
{
    // Without a file name there is nowhere to save; the menu command is disabled then, and
    // saveOrSaveAs sends such a level to Save As instead.
    if (!window.document().hasFileName())
        return false;
    if (!mayReplacePartlyRead(window, window.document().levelSavePath()))
        return false;
    DocumentReport report;
    {
        WaitCursor wait;
        // report is filled inside the scope so the wait cursor is gone before any box or notice
        // appears.
        report = window.document().saveLevel();
    }
    const bool saved = tell(&window, report,
                            QStringLiteral("The level %1 was not saved completely.").arg(latin1(window.document().title())));
    if (saved)
        rememberSavedLevel(window);
    setup_.frame->updateCommandStates();
    return saved;
}

bool FileCommands::saveOrSaveAs(LevelWindow& window)
{
    return window.document().hasFileName() ? save(window) : saveAsWithDialog(window);
}

bool FileCommands::saveAsWithDialog(LevelWindow& window)
{
    const QString path = setup_.prompts->saveAsPath(&window, dialogFolder());
    rememberDialogChoice(path);
    return !path.isEmpty() && saveAs(window, path);
}

bool FileCommands::saveAs(LevelWindow& window, const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // The check uses the LEV path the chosen name maps to through levelSavePathFor, not the chosen
    // path itself, since that is the file the save would write.
    if (!mayReplacePartlyRead(window, LevelDocument::levelSavePathFor(pathBytes(absolute))))
        return false;
    DocumentReport report;
    {
        WaitCursor wait;
        report = window.document().saveLevelAs(pathBytes(absolute));
    }
    const bool saved = tell(&window, report, QStringLiteral("The level could not be saved as %1.").arg(absolute));
    if (saved) {
        // After success the title shows the new name, the recent list takes the new LEV path, and
        // the status bar names any files carried over from the previous folder.
        window.refreshTitle();
        rememberSavedLevel(window);
        setup_.frame->setStatusMessage(saveAsStatus(window.document(), report.copied));
    }
    setup_.frame->updateCommandStates();
    return saved;
}

void FileCommands::gobAndTest(LevelWindow& window)
{
    gobAndTestWith(window, nullptr);
}

void FileCommands::gobAndTestFromCamera(LevelWindow& window)
{
    const Level& level = window.document().level();
    // No camera gives no start, and a camera outside every sector makes playerStartAtCamera return
    // no value; each case gets its own warning and nothing is saved.
    const EditorCamera* camera = currentCamera(level);
    std::optional<PlayerStart> start;
    if (camera != nullptr)
        start = playerStartAtCamera(level, *camera);
    if (!start) {
        setup_.prompts->message(&window, PromptIcon::Warning, QStringLiteral("Warning"),
                                camera == nullptr
                                    ? QStringLiteral("The level has no camera to start the game from.")
                                    : QStringLiteral("The camera is outside every sector: the player cannot "
                                                     "start there."));
        return;
    }
    // start lives until gobAndTestWith returns, so its address stays valid for the whole call.
    gobAndTestWith(window, &*start);
}

void FileCommands::gobAndTestWith(LevelWindow& window, const PlayerStart* start)
{
    // The game must run on what the user sees: nothing is packed unless the
    // save went through (a cancelled Save As ends it quietly).
    if (!saveOrSaveAs(window))
        return;
    const Settings& settings = *setup_.settings;
    GobAndTestResult result;
    {
        WaitCursor wait;
        // Without the folders the launch gets an empty config folder.
        const std::string configFolder = setup_.folders != nullptr ? setup_.folders->logFolder : std::string();
        result = zotel::gobAndTest(window.document(),
                                   LaunchSettings{settings.gameFolder, settings.gameLauncher, configFolder,
                                                  settings.gameFullScreen},
                                   start);
    }
    // nothingToDo ends here with no notice, box or status message.
    if (result.nothingToDo)
        return;
    postNotice(result.warnings, result.notes);
    if (!result.ok) {
        setup_.prompts->message(&window, PromptIcon::Error, QStringLiteral("Error"),
                                QStringLiteral("Gob & Test could not start the level.\n\n") +
                                    latin1(joinLines(result.errors)));
        return;
    }
    std::string error;
    // A failure to start the game is shown as a warning notice and a status message, not as an
    // error box.
    if (!setup_.starter->start(result.command, error)) {
        setup_.notices->post(error, "Warning", NoticeKind::Warning);
        setup_.frame->setStatusMessage("The game could not be started.");
    }
}

bool FileCommands::confirmClose(LevelWindow& window)
{
    // Save returns the save's own result, so a failed or cancelled save keeps the window open;
    // Cancel falls through to false and keeps it too.
    switch (setup_.prompts->askSaveChanges(&window, latin1(window.document().title()))) {
    case SaveChoice::Save:
        return saveOrSaveAs(window);
    case SaveChoice::Discard:
        return true;
    case SaveChoice::Cancel:
        break;
    }
    return false;
}

} // namespace zotel
