#pragma once
// The application object: starts the program, owns the settings, the game
// resource lists, the recent-file list, the notices and the command router
// for the whole run, and releases them at exit.

#include "gamedata/ResourceList.h"
#include "shell/app/AppFolders.h"
#include "shell/app/CommandRouter.h"
#include "shell/app/MainFrame.h"
#include "shell/app/PanelCommands.h"
#include "shell/app/NoticeBoard.h"
#include "shell/app/RecentFileList.h"
#include "shell/app/SelectorCommands.h"
#include "shell/app/Settings.h"
#include "shell/app/Splash.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zotel {

class CheckCommands;
class EditCommands;
class FileCommands;
class FilePrompts;
class GameStarter;
class PluginCommands;
class RenderFrameworkHost;
class SettingsSheet;
class StartUpPrompts;

// What the start-up sequence works with; main() fills it from the running
// program, tests from their fixtures.
struct StartUpEnvironment {
    AppFolders folders;
    int screenWidth = 0;
    QStringList arguments; // the program's name first
    StartUpPrompts* prompts = nullptr;
    RenderFrameworkHost* framework = nullptr;
    // The splash stays at least this long.
    int splashMinimumMs = 2500;
    // Waits `ms` milliseconds for the splash, handling events but no input;
    // empty for the real wait.
    std::function<void(int ms)> wait;
    // Milliseconds for the splash's minimum time, the start-up times of the
    // log and the main frame's status message; empty for the steady clock.
    CMainFrame::Clock clock;
    // Hears one line per step of the start-up ("splash: Loading DARK.GOB...");
    // automation writes them out.
    std::function<void(const std::string&)> trace;
    // The file dialogs and questions of the level windows, and what starts
    // the game for Gob & Test; none: the real dialogs and processes.
    FilePrompts* filePrompts = nullptr;
    GameStarter* gameStarter = nullptr;
};

class ZotelApp : public QObject {
    Q_OBJECT

public:
    static constexpr std::string_view kGameFolderWarning =
        "The path to the installation directory of Dark Forces is not correctly set.\n\nPlease specify it in the "
        "program settings dialog, which will now be displayed.";
    static constexpr std::string_view kAlphaNotice =
        "This program is alpha software. That means it is both incomplete and have known bugs.\n\nIf you find "
        "something wrong in it, don't bother telling me about it, because I probably already know.\nHowever, feel "
        "free to contact me with suggestions on additional features.\n\nDon't forget to back up your level before "
        "opening it with this program!";

    // Opens a level file in a new level window; false when it could not.
    using LevelOpener = std::function<bool(const QString& path)>;

    explicit ZotelApp(StartUpEnvironment environment);
    ~ZotelApp() override;

    // The start-up sequence, up to a main frame ready for work. False ends
    // the program (the reason has been shown).
    bool startUp();
    // Releases the game resource lists and the plug-ins, then shuts the
    // rendering framework down. Safe to call more than once.
    void exitProgram();

    // The first argument after the program's name, opened as a level.
    void openFromCommandLine();
    // Opens `path` as a level (also the recent-file commands): in a new
    // level window, unless another opener was set.
    bool openLevel(const QString& path);
    void setLevelOpener(LevelOpener opener) { levelOpener_ = std::move(opener); }
    // Puts `path` first in the recent-file list and stores the list.
    void rememberRecentFile(const QString& path);
    // Takes `path` out of the list (a file that could not be opened).
    void forgetRecentFile(const QString& path);

    const Settings& settings() const { return settings_; }
    const AppFolders& folders() const { return environment_.folders; }
    const ResourceLists& gameLists() const { return gameLists_; }
    RecentFileList& recentFiles() { return recentFiles_; }
    NoticeBoard& notices() { return notices_; }
    CommandRouter& router() { return router_; }
    CMainFrame* mainFrame() const { return frame_; }
    CSplash* splash() const { return splash_; }
    // The File commands and the level windows; none before start-up.
    FileCommands* fileCommands() const { return fileCommands_.get(); }
    EditCommands* editCommands() const { return editCommands_.get(); }
    CheckCommands* checkCommands() const { return checkCommands_.get(); }
    PanelCommands* panelCommands() const { return panelCommands_; }
    SelectorCommands* selectorCommands() const { return selectorCommands_; }

private:
    void trace(const std::string& line) const;
    void setSplashText(std::string_view text);
    void closeSplash();
    void askForGameFolder();
    void loadPlugins();
    void loadGameLists();
    void registerCommands();
    void openSettingsSheet();
    // Stores the pages of a sheet closed with OK in the running settings and
    // zotel.ini; a file that could not be written is reported.
    void storeSettings(const SettingsSheet& sheet, QWidget* owner);
    void writeNotesToLog();

    StartUpEnvironment environment_;
    CommandRouter router_;
    Settings settings_;
    ResourceLists gameLists_;
    RecentFileList recentFiles_;
    NoticeBoard notices_;
    QPointer<CMainFrame> frame_;
    QPointer<CSplash> splash_;
    LevelOpener levelOpener_;
    std::unique_ptr<FilePrompts> ownFilePrompts_;
    std::unique_ptr<GameStarter> ownGameStarter_;
    std::unique_ptr<FileCommands> fileCommands_;
    std::unique_ptr<EditCommands> editCommands_;
    std::unique_ptr<CheckCommands> checkCommands_;
    std::unique_ptr<PluginCommands> plugins_;
    QPointer<PanelCommands> panelCommands_; // owned by the frame
    QPointer<SelectorCommands> selectorCommands_; // owned by the frame
    std::vector<std::string> notes_; // for the log once it is open
    bool frameworkStarted_ = false;
    bool exited_ = false;
};

} // namespace zotel
