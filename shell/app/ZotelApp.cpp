#include "shell/app/ZotelApp.h"

#include "gamedata/GameCatalogue.h"
#include "gamedata/TextNumbers.h"
#include "shell/app/CommandIds.h"
#include "shell/app/EditCommands.h"
#include "shell/app/FileCommands.h"
#include "shell/app/LevelCheckDock.h"
#include "shell/app/PanelCommands.h"
#include "shell/app/FilePrompts.h"
#include "shell/app/GameStarter.h"
#include "shell/app/IniFile.h"
#include "shell/app/PluginCommands.h"
#include "shell/app/RenderFrameworkHost.h"
#include "shell/app/SettingsSheet.h"
#include "shell/app/Splash.h"
#include "shell/app/StartUpPrompts.h"
#include "shell/document/LevelDocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTimer>

#include <chrono>

namespace zotel {

namespace {

QString latin1(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Paths travel as the file system's bytes.
std::string pathBytes(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// The user's settings of the program (the recent-file list).
const QString kCompany = QStringLiteral("Brimwether");
const QString kProduct = QStringLiteral("Zotel");

} // namespace

ZotelApp::ZotelApp(StartUpEnvironment environment) : environment_(std::move(environment))
{
    if (!environment_.clock) {
        environment_.clock = [] {
            using namespace std::chrono;
            return static_cast<std::int64_t>(
                duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
        };
    }
    settings_ = defaultSettings(environment_.screenWidth);
}

ZotelApp::~ZotelApp()
{
    exitProgram();
}

namespace {

// The offscreen and minimal platforms have no OpenGL windows.
bool platformDrawsOpenGl()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QStringLiteral("offscreen") && platform != QStringLiteral("minimal");
}

} // namespace

void ZotelApp::trace(const std::string& line) const
{
    if (environment_.trace)
        environment_.trace(line);
}

// The start-up sequence, step by step:
//  1-2. The application object, the folders and the screen: main() made them.
//  3.  Settings from zotel.ini; without a game folder, the warning and the
//      Settings sheet with its Folders page.
//  4.  Plug-ins.
//  5.  The splash, drawn at once; its time starts.
//  6.  The recent-file list of the user's settings.
//  7-9. The main frame with both menus, shown maximised.
//  10-12. The rendering framework; when it cannot start, the "Error" box
//      with its reason ends the program.
//  13. The game's resource lists from the four archives of the game folder.
//  14. The splash goes once it has been up for its minimum time.
//  15. The alpha-software notice.
//  16. A level named on the command line is opened.
bool ZotelApp::startUp()
{
    const std::int64_t startedAt = environment_.clock();

    IniFile file;
    const std::string settingsPath = environment_.folders.settingsPath();
    bool found = file.load(settingsPath);
    std::vector<std::string> settingsNotes;
    settings_ = readSettings(file, environment_.screenWidth, &settingsNotes);
    for (const std::string& note : settingsNotes)
        notes_.push_back("zotel.ini: " + note);
    trace(found ? "settings: " + settingsPath : "settings: none at " + settingsPath + ", defaults used");
    // The time the user spends in the first-run dialogs is not start-up time.
    std::int64_t dialogMs = 0;
    if (settings_.gameFolder.empty()) {
        const std::int64_t askedAt = environment_.clock();
        askForGameFolder();
        dialogMs = environment_.clock() - askedAt;
    }

    loadPlugins();

    splash_ = new CSplash;
    splash_->show();
    splash_->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const std::int64_t splashShownAt = environment_.clock();
    trace("splash shown");

    QSettings store(kCompany, kProduct);
    recentFiles_.load(store);

    frame_ = new CMainFrame(router_, recentFiles_, environment_.screenWidth, environment_.clock);
    registerCommands();
    notices_.attach([this](const Notice& notice) {
        if (frame_)
            frame_->showNotice(notice);
    });
    // Where no window manager maximises windows, the frame still covers the
    // screen.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        frame_->setGeometry(screen->availableGeometry());
    frame_->showMaximized();
    frame_->update();
    trace("main frame shown");

    setSplashText("Initializing DirectX 9...");
    if (environment_.framework == nullptr || !environment_.framework->startUp(environment_.folders)) {
        std::string reason = environment_.framework != nullptr ? environment_.framework->lastError()
                                                                : std::string("No rendering framework.");
        closeSplash();
        trace("framework failed: " + reason);
        environment_.prompts->message(frame_, PromptIcon::Error, QStringLiteral("Error"), latin1(reason));
        return false;
    }
    frameworkStarted_ = true;
    trace("framework started");
    writeNotesToLog();

    const std::int64_t loadStartedAt = environment_.clock();
    loadGameLists();
    const std::int64_t loadMs = environment_.clock() - loadStartedAt;

    setSplashText("");
    const std::int64_t readyMs = environment_.clock() - startedAt - dialogMs;
    auto count = [](const ResourceList& list) { return formatInt(static_cast<std::int64_t>(list.size())); };
    std::string timing = "Start-up: main frame ready in " + formatInt(readyMs) + " ms (game archives " +
                         formatInt(loadMs) + " ms: " + count(gameLists_.textures) + " textures, " +
                         count(gameLists_.frames) + " frames, " + count(gameLists_.animations) + " animations, " +
                         count(gameLists_.models) + " models, " + count(gameLists_.sounds) + " sounds).";
    environment_.framework->writeLog(timing);
    trace(timing);

    std::int64_t left = environment_.splashMinimumMs - (environment_.clock() - splashShownAt);
    if (left > 0) {
        if (environment_.wait) {
            environment_.wait(static_cast<int>(left));
        } else {
            QEventLoop wait;
            QTimer::singleShot(static_cast<int>(left), &wait, &QEventLoop::quit);
            wait.exec(QEventLoop::ExcludeUserInputEvents);
        }
    }
    closeSplash();
    trace("splash closed after " + formatInt(environment_.clock() - splashShownAt) + " ms");

    environment_.prompts->message(frame_, PromptIcon::Information, QStringLiteral("Warning"), latin1(kAlphaNotice));

    openFromCommandLine();
    frame_->updateCommandStates();
    trace("ready");
    return true;
}

void ZotelApp::askForGameFolder()
{
    trace("game folder not set");
    environment_.prompts->message(nullptr, PromptIcon::Warning, QStringLiteral("Warning"), latin1(kGameFolderWarning));
    SettingsSheet sheet(settings_, SettingsSheet::Pages::FoldersOnly, false);
    bool accepted = environment_.prompts->runSheet(sheet);
    trace(accepted ? "folders page: OK" : "folders page: Cancel");
    if (accepted)
        storeSettings(sheet, nullptr);
}

void ZotelApp::storeSettings(const SettingsSheet& sheet, QWidget* owner)
{
    const std::string path = environment_.folders.settingsPath();
    if (sheet.store(settings_, path))
        return;
    notes_.push_back("zotel.ini: could not write the settings to " + path + ".");
    QString text = QStringLiteral("The settings could not be saved to\n%1").arg(QFile::decodeName(path.c_str()));
    environment_.prompts->message(owner, PromptIcon::Error, QStringLiteral("Error"), text);
}

void ZotelApp::loadPlugins()
{
    // Files that are skipped become notices; they wait for the main frame.
    plugins_ = std::make_unique<PluginCommands>(environment_.folders.pluginFolders, notices_);
    trace("plug-ins: " + formatInt(static_cast<std::int64_t>(plugins_->count())) + " loaded");
}

void ZotelApp::loadGameLists()
{
    gameLists_ = ResourceLists{};
    LoadNotes notes;
    auto status = [this](std::string_view text) { setSplashText(text); };
    if (settings_.gameFolder.empty()) {
        // Without a game folder there is nothing to load, but the start looks
        // the same. An empty folder must not mean the current directory.
        for (const GameArchiveInfo& archive : gameArchives())
            status(archive.status);
        notes.push_back("No game folder is set: the game's resource lists stay empty.");
    } else {
        loadGameCatalogue(settings_.gameFolder, gameLists_, status, &notes);
    }
    for (const std::string& note : notes)
        environment_.framework->writeLog(note);
    if (frame_)
        frame_->setGameTextures(&gameLists_.textures);
}

void ZotelApp::setSplashText(std::string_view text)
{
    if (splash_)
        splash_->setStatusText(latin1(text));
    if (!text.empty())
        trace("splash: " + std::string(text));
}

void ZotelApp::closeSplash()
{
    if (splash_) {
        splash_->close();
        delete splash_.data();
    }
}

void ZotelApp::writeNotesToLog()
{
    for (const std::string& note : notes_)
        environment_.framework->writeLog(note);
    notes_.clear();
}

void ZotelApp::registerCommands()
{
    using namespace command;
    router_.add(kSettings, [this](int) { openSettingsSheet(); });
    router_.add(
        kRecentFile, kRecentFile + RecentFileList::kSize - 1,
        [this](int id) {
            qsizetype index = id - kRecentFile;
            if (index < recentFiles_.entries().size())
                openLevel(recentFiles_.entries()[index]);
        },
        [this](int id) { return id - kRecentFile < recentFiles_.entries().size(); });

    if (environment_.filePrompts == nullptr) {
        ownFilePrompts_ = std::make_unique<DialogFilePrompts>();
        environment_.filePrompts = ownFilePrompts_.get();
    }
    if (environment_.gameStarter == nullptr) {
        ownGameStarter_ = std::make_unique<ProcessGameStarter>();
        environment_.gameStarter = ownGameStarter_.get();
    }
    FileCommandsSetup setup;
    setup.router = &router_;
    setup.frame = frame_;
    setup.settings = &settings_;
    setup.gameLists = &gameLists_;
    setup.folders = &environment_.folders;
    setup.prompts = environment_.filePrompts;
    setup.starter = environment_.gameStarter;
    setup.notices = &notices_;
    setup.rememberRecentFile = [this](const QString& path) { rememberRecentFile(path); };
    setup.forgetRecentFile = [this](const QString& path) { forgetRecentFile(path); };
    setup.openGlMaps = platformDrawsOpenGl();
    fileCommands_ = std::make_unique<FileCommands>(std::move(setup));
    editCommands_ = std::make_unique<EditCommands>(router_, frame_);
    checkCommands_ = std::make_unique<CheckCommands>(router_, *frame_);
    panelCommands_ = new PanelCommands(router_, *frame_);
    selectorCommands_ = new SelectorCommands(router_, *frame_, panelCommands_->panels(), gameLists_, [this] {
        return SelectorOptions{settings_.textureSorting, settings_.textureLimitSize};
    });
    if (plugins_)
        plugins_->attach(router_, *frame_);
}

void ZotelApp::openSettingsSheet()
{
    // A game folder changed here is used by later operations, the game's
    // resource lists stay as loaded; the preview settings reach the level
    // windows opened afterwards.
    bool compressed = environment_.framework != nullptr && environment_.framework->supportsCompressedTextures();
    SettingsSheet sheet(settings_, SettingsSheet::Pages::All, compressed, frame_);
    if (environment_.prompts->runSheet(sheet))
        storeSettings(sheet, frame_);
}

void ZotelApp::openFromCommandLine()
{
    if (environment_.arguments.size() < 2)
        return;
    const QString& path = environment_.arguments[1];
    if (!path.isEmpty())
        openLevel(path);
}

bool ZotelApp::openLevel(const QString& path)
{
    trace("open level: " + pathBytes(path));
    if (levelOpener_)
        return levelOpener_(path);
    LevelWindow* window = fileCommands_ ? fileCommands_->openLevel(path) : nullptr;
    trace(window != nullptr ? "level window: " + window->document().title() : std::string("no level window"));
    return window != nullptr;
}

void ZotelApp::rememberRecentFile(const QString& path)
{
    recentFiles_.add(path);
    QSettings store(kCompany, kProduct);
    recentFiles_.save(store);
}

void ZotelApp::forgetRecentFile(const QString& path)
{
    recentFiles_.remove(path);
    QSettings store(kCompany, kProduct);
    recentFiles_.save(store);
}

void ZotelApp::exitProgram()
{
    if (exited_)
        return;
    exited_ = true;
    notices_.detach();
    closeSplash();
    // The panels go while the frame they follow is whole; the level windows
    // go with the frame, before the commands they call.
    delete selectorCommands_.data();
    delete panelCommands_.data();
    delete frame_.data();
    checkCommands_.reset();
    fileCommands_.reset();
    editCommands_.reset();
    gameLists_ = ResourceLists{};
    // Each plug-in's end; the libraries stay loaded until the process ends.
    if (plugins_)
        plugins_->unload();
    if (environment_.framework != nullptr)
        environment_.framework->shutDown();
    frameworkStarted_ = false;
}

} // namespace zotel
