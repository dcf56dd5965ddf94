#pragma once
// The File commands of the level windows: New, Open, Save (the menu item and
// the tool-bar button), Save As and Gob & Test, run through the command
// router; opening a level from the recent-file list or the command line; and
// the question before a level window with unsaved changes closes.
//
// Nothing goes wrong quietly: a level that cannot be opened, a file that
// could not be saved, a test archive that could not be written are shown in
// an "Error" box; what was worked around (a fallback palette, a skipped
// file) in a notice, the most serious first; a game that could not be
// started in a notice and the status message.

#include "shell/app/FilePrompts.h"
#include "shell/app/LevelWindow.h"
#include "shell/document/PlayerStart.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zotel {

class CMainFrame;
class CommandRouter;
class GameStarter;
class NoticeBoard;
struct AppFolders;
struct DocumentReport;
struct ResourceLists;
struct Settings;

// What the file commands work with; everything must outlive them.
struct FileCommandsSetup {
    CommandRouter* router = nullptr;
    CMainFrame* frame = nullptr;
    const Settings* settings = nullptr; // read at each use: the game folder may change
    const ResourceLists* gameLists = nullptr;
    const AppFolders* folders = nullptr;
    FilePrompts* prompts = nullptr;
    GameStarter* starter = nullptr;
    NoticeBoard* notices = nullptr;
    // Puts a level file first in the recent-file list; takes one that could
    // not be opened out of it.
    std::function<void(const QString&)> rememberRecentFile;
    std::function<void(const QString&)> forgetRecentFile;
    // False: level windows draw no map (no OpenGL on the platform).
    bool openGlMaps = true;
};

// The question before a save replaces a level file that was not read whole.
QString partlyReadQuestion(const QString& levelFile);

// Where the file dialogs start until the user has chosen a file in one
// (DialogFolder.h): "Projects" in the program folder of a portable
// installation, else in the user's data folder.
std::string projectsFolder(const AppFolders& folders);

class FileCommands : public QObject {
    Q_OBJECT

public:
    explicit FileCommands(FileCommandsSetup setup, QObject* parent = nullptr);
    // Takes its commands out of the router.
    ~FileCommands() override;

    // A new level in a new window.
    LevelWindow* newLevel();
    // The level file `path` in a new window, or the window that already
    // shows that file. None when it cannot be opened (the user is told).
    LevelWindow* openLevel(const QString& path);
    // Open with the file dialog.
    LevelWindow* openWithDialog();

    // Save of the menu: the level's files under its name. False when a file
    // could not be saved (the user is told), the level has no name yet, or
    // the user keeps a level file that was not read whole.
    bool save(LevelWindow& window);
    // Save of the tool bar: Save when the level has a name, else Save As.
    bool saveOrSaveAs(LevelWindow& window);
    // Save As with the file dialog; false when cancelled or failed.
    bool saveAsWithDialog(LevelWindow& window);
    bool saveAs(LevelWindow& window, const QString& path);
    // Saves (as the tool bar does), then packs LEVEL.GOB into the game
    // folder and starts the game through the launcher.
    void gobAndTest(LevelWindow& window);
    // Gob & Test with the player starting at the current camera (the packed
    // O file only). Without a camera, or with the camera outside every
    // sector, the user is told and nothing is saved or packed.
    void gobAndTestFromCamera(LevelWindow& window);

    // Asked before a window with unsaved changes closes: Save (a failed or
    // cancelled save keeps the window), Discard, or Cancel (keeps it).
    bool confirmClose(LevelWindow& window);

    // The level windows of the frame, in the MDI area's order.
    std::vector<LevelWindow*> windows() const;

private:
    void registerCommands();
    // Gob & Test, the player starting at `start` when one is given.
    void gobAndTestWith(LevelWindow& window, const PlayerStart* start);
    LevelWindow* addWindow(std::unique_ptr<LevelDocument> document);
    // True when a save of the window may write the LEV file `levelPath`:
    // one that was not read whole is replaced only when the user says so
    // ("Confirm"; No keeps it and nothing is saved).
    bool mayReplacePartlyRead(LevelWindow& window, const std::string& levelPath);
    // The window whose level saves to the LEV file `levelPath`, or none.
    LevelWindow* windowSavingTo(const std::string& levelPath) const;
    // One notice with every line whole, the warnings before the notes.
    void postNotice(const std::vector<std::string>& warnings, const std::vector<std::string>& notes);
    // Shows the report's errors in an "Error" box after `headline` and its
    // warnings and notes as a notice; true when it holds no error.
    bool tell(QWidget* owner, const DocumentReport& report, const QString& headline);
    void rememberSavedLevel(const LevelWindow& window);
    QString dialogFolder() const;

    FileCommandsSetup setup_;
    std::vector<int> commands_; // registered here, removed with this object
};

} // namespace zotel
