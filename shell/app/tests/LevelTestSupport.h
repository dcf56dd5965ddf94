#pragma once
// Helpers of the level window tests: file prompts answered from a script,
// a program folder with zotel.ini, a game folder, and the fixture levels.

#include "AppTestSupport.h"

#include "gamedata/ColorMap.h"
#include "gamedata/GameFile.h"
#include "gamedata/GobArchive.h"
#include "gamedata/tests/GobReadBack.h"

#include "shell/app/FilePrompts.h"
#include "shell/app/LevelWindow.h"
#include "shell/app/ZotelApp.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QSettings>
#include <QTemporaryDir>

#include <sstream>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace zotel::test {

// Answers the file dialogs, the Save / Discard / Cancel question and the
// Yes / No question as told and writes down each question: "open in
// FOLDER", "save as in FOLDER", "confirm TITLE", "Confirm: TEXT",
// "Error: TEXT".
class ScriptedFilePrompts : public FilePrompts {
public:
    QString openPath(QWidget*, const QString& folder) override
    {
        asked.push_back("open in " + folder.toStdString());
        return openAnswer;
    }
    QString saveAsPath(QWidget*, const QString& folder) override
    {
        asked.push_back("save as in " + folder.toStdString());
        return saveAsAnswer;
    }
    SaveChoice askSaveChanges(QWidget*, const QString& title) override
    {
        asked.push_back("confirm " + title.toStdString());
        return choice;
    }
    bool confirm(QWidget*, const QString& text) override
    {
        asked.push_back("Confirm: " + text.toStdString());
        return yes;
    }
    void message(QWidget*, PromptIcon, const QString& caption, const QString& text) override
    {
        asked.push_back(caption.toStdString() + ": " + text.toStdString());
    }

    // True when some question starts with `start` and holds `part`.
    bool wasAsked(const std::string& start, const std::string& part = {}) const
    {
        for (const std::string& question : asked) {
            if (question.rfind(start, 0) == 0 && question.find(part) != std::string::npos)
                return true;
        }
        return false;
    }

    QString openAnswer;
    QString saveAsAnswer;
    SaveChoice choice = SaveChoice::Cancel;
    bool yes = false; // the answer to "Confirm" questions
    std::vector<std::string> asked;
};

// A window title as the window shows it: "[*]" becomes "*" while the
// window is modified and disappears otherwise.
inline std::string shownTitle(const QWidget& window)
{
    QString title = window.windowTitle();
    title.replace(QStringLiteral("[*]"), window.isWindowModified() ? QStringLiteral("*") : QString());
    return title.toStdString();
}

inline std::string appDataPath(const std::string& name)
{
    return std::string(ZOTEL_TEST_DATA) + "/" + name;
}

inline std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeText(const std::string& path, std::string_view text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

inline void writeBytes(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data.data()), static_cast<std::streamsize>(bytes.size()));
}

// A game folder with DARK.EXE and a DARK.GOB holding SECBASE.PAL and
// SECBASE.CMP.
inline void makeGameFolder(const std::string& folder)
{
    Bytes palette;
    for (std::size_t i = 0; i < Palette::kBytes; ++i)
        palette.u8(static_cast<std::uint32_t>((i * 5) % 64));
    Bytes colorMap;
    for (std::size_t i = 0; i < ColorMap::kBytes; ++i)
        colorMap.u8(static_cast<std::uint32_t>(i * 7));
    writeGob(folder + "DARK.GOB", {{"SECBASE.PAL", palette}, {"SECBASE.CMP", colorMap}});
    writeText(folder + "DARK.EXE", "MZ");
}

// The program with a FakeFramework (or the real one), started on a folder
// of its own: the program folder with zotel.ini, the game folder "dark" and
// a project folder holding a copy of the TWOROOMS level.
class AppFixture {
public:
    AppFixture()
    {
        root = folder.path().toStdString();
        program = root + "/program/";
        game = root + "/dark/";
        project = root + "/project/";
        for (const std::string& path : {program, game, project})
            std::filesystem::create_directories(path);
        for (const auto& item : std::filesystem::directory_iterator(appDataPath("tworooms")))
            std::filesystem::copy_file(item.path(), project + item.path().filename().string());
        // The recent-file list of an earlier test must not show here.
        QSettings(QStringLiteral("Brimwether"), QStringLiteral("Zotel")).remove(QStringLiteral("Recent File List"));
    }

    ~AppFixture()
    {
        if (app)
            app->exitProgram();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void writeSettings(const std::string& text)
    {
        std::ofstream out(program + "zotel.ini", std::ios::binary);
        out << text;
    }

    // Starts the program with these arguments after its name.
    bool start(const QStringList& arguments = {}, RenderFrameworkHost* host = nullptr)
    {
        StartUpEnvironment environment;
        environment.folders = chooseAppFolders(program, "", "", [](const std::string&) { return true; });
        environment.screenWidth = 1280;
        environment.arguments = QStringList{QStringLiteral("zotel")} + arguments;
        environment.prompts = &startPrompts;
        environment.framework = host != nullptr ? host : &framework;
        environment.splashMinimumMs = 0;
        environment.wait = [](int) {};
        environment.trace = [this](const std::string& line) { trace.push_back(line); };
        environment.filePrompts = &prompts;
        app = std::make_unique<ZotelApp>(std::move(environment));
        return app->startUp();
    }

    CMainFrame& frame() const { return *app->mainFrame(); }
    FileCommands& commands() const { return *app->fileCommands(); }
    LevelWindow* active() const { return dynamic_cast<LevelWindow*>(frame().mdiArea()->currentSubWindow()); }
    qsizetype windowCount() const { return frame().mdiArea()->subWindowList().size(); }
    // Runs a command as a menu item does: then the frame updates.
    bool run(int command) const
    {
        bool ran = app->router().execute(command);
        if (app->mainFrame() != nullptr)
            frame().updateCommandStates();
        return ran;
    }

    // Closes the window; true when it went (and is deleted).
    bool close(LevelWindow* window) const
    {
        bool closed = window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return closed;
    }

    QString levelPath(const std::string& name = "TWOROOMS.LEV") const { return QString::fromStdString(project + name); }

    QTemporaryDir folder;
    std::string root;
    std::string program;
    std::string game;
    std::string project;
    FakeFramework framework;
    RecordingPrompts startPrompts;
    ScriptedFilePrompts prompts;
    std::vector<std::string> trace;
    std::unique_ptr<ZotelApp> app;
};

} // namespace zotel::test
