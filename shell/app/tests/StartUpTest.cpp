/*
 * Runs ZotelApp's start-up against a fake framework and recorded prompts inside a temporary
 * program folder. The fixture injects trace, wait and clock callbacks and a level opener, so each
 * start-up step becomes a line in events. inOrder then checks that chosen steps occur in sequence.
 * Cases cover a first run without a game folder, a folder taken from settings or chosen in the
 * dialog, and missing archives. Others cover bad values, a failing framework, the splash's minimum
 * time, the logged ready time, a level on the command line, early notices, recent files and the
 * Settings command.
 */
#include "AppTestSupport.h"

#include "shell/app/CommandIds.h"
#include "shell/app/IniFile.h"
#include "widgets/NoticePresenter.h"
#include "shell/app/ZotelApp.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace zotel {
namespace {

using test::FakeFramework;
using test::RecordingPrompts;

class StartUpTest : public testing::Test {
protected:
    StartUpTest()
    {
        programFolder = folder.path().toStdString() + "/program/";
        std::filesystem::create_directories(programFolder);
        // The prompts add their own lines, such as shown message captions, to the same events
        // list, so prompts and trace share one order.
        prompts.events = &events;
    }

    std::unique_ptr<ZotelApp> makeApp(QStringList arguments = {QStringLiteral("zotel")})
    {
        StartUpEnvironment environment;
        // The predicate accepts every folder it is asked about, and the ini is then looked for in
        // programFolder, as the first test's trace shows.
        environment.folders = chooseAppFolders(programFolder, "", "", [](const std::string&) { return true; });
        environment.screenWidth = 1600;
        environment.arguments = std::move(arguments);
        environment.prompts = &prompts;
        environment.framework = &framework;
        // A zero minimum means the splash never waits, and wait records requested delays instead
        // of sleeping.
        environment.splashMinimumMs = 0;
        environment.trace = [this](const std::string& line) { events.push_back(line); };
        environment.wait = [this](int ms) { waits.push_back(ms); };
        auto app = std::make_unique<ZotelApp>(std::move(environment));
        // The opener records the path and reports success, so levels named on the command line or
        // in recent files never touch the disk.
        app->setLevelOpener([this](const QString& path) {
            events.push_back("opener: " + path.toStdString());
            return true;
        });
        return app;
    }

    void writeSettings(std::string_view text)
    {
        std::ofstream out(programFolder + "zotel.ini", std::ios::binary);
        out << text;
    }

    // A game folder with one entry of each kind in the four archives.
    std::string makeGameFolder()
    {
        std::string game = folder.path().toStdString() + "/dark";
        std::filesystem::create_directories(game);
        test::writeGob(game + "/TEXTURES.GOB", {{"WALL.BM", test::sampleBm(8, 8)}});
        // sprites.gob is lower case on disk although the splash names it SPRITES.GOB.
        test::writeGob(game + "/sprites.gob", {{"IKEYR.FME", test::sampleFme()}});
        test::writeGob(game + "/DARK.GOB", {{"CARGO.3DO", test::sample3do()}});
        test::writeGob(game + "/SOUNDS.GOB", {{"DOOR.VOC", test::sampleVoc()}});
        return game;
    }

    // True when `expected` appear in `events` in this order (others between).
    ::testing::AssertionResult inOrder(const std::vector<std::string>& expected) const
    {
        auto at = events.begin();
        for (const std::string& step : expected) {
            // rfind(step, 0) == 0 is a prefix test, so "plug-ins:" matches any line starting with
            // it; each search starts just past the previous match.
            at = std::find_if(at, events.end(), [&](const std::string& e) { return e.rfind(step, 0) == 0; });
            if (at == events.end())
                return ::testing::AssertionFailure() << "missing or out of order: " << step;
            ++at;
        }
        return ::testing::AssertionSuccess();
    }

    QTemporaryDir folder;
    std::string programFolder;
    FakeFramework framework;
    RecordingPrompts prompts;
    std::vector<std::string> events;
    std::vector<int> waits;
};

TEST_F(StartUpTest, WithoutSettingsOrGameFolderAsksThenStartsWithEmptyLists)
{
    auto app = makeApp();
    ASSERT_TRUE(app->startUp());
    // The folder warning and the folders-only sheet come before plug-ins and the splash, and the
    // alpha notice comes only after the splash closes.
    EXPECT_TRUE(inOrder({"settings: none at " + programFolder + "zotel.ini", "game folder not set", "message: Warning",
                         "sheet: Settings", "folders page: Cancel", "plug-ins:", "splash shown", "main frame shown",
                         "splash: Initializing DirectX 9...", "framework started", "splash: Loading TEXTURES.GOB...",
                         "splash: Loading SPRITES.GOB...", "splash: Loading DARK.GOB...",
                         "splash: Loading SOUNDS.GOB...", "splash closed", "message: Warning", "ready"}));

    ASSERT_EQ(prompts.asked.size(), 2u);
    EXPECT_EQ(prompts.asked[0].icon, PromptIcon::Warning);
    EXPECT_EQ(prompts.asked[0].caption, "Warning");
    EXPECT_EQ(prompts.asked[0].text, "The path to the installation directory of Dark Forces is not correctly set.\n\n"
                                     "Please specify it in the program settings dialog, which will now be displayed.");
    // One page means the sheet held the Folders page alone.
    EXPECT_EQ(prompts.sheetPages, 1);
    EXPECT_EQ(prompts.asked[1].icon, PromptIcon::Information);
    EXPECT_EQ(prompts.asked[1].caption, "Warning");
    EXPECT_TRUE(prompts.asked[1].text.startsWith("This program is alpha software."));
    EXPECT_TRUE(
        prompts.asked[1].text.endsWith("Don't forget to back up your level before opening it with this program!"));
    EXPECT_TRUE(prompts.asked[1].owned) << "owned by the main frame";

    CMainFrame* frame = app->mainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(frame->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(frame->currentMenu(), 128);
    EXPECT_EQ(app->splash(), nullptr);
    EXPECT_EQ(app->settings(), defaultSettings(1600));
    // 1600 / 4 gives the default width of 400.
    EXPECT_EQ(app->settings().initialWidth, 400);
    for (AssetKind kind :
         {AssetKind::Texture, AssetKind::Frame, AssetKind::Animation, AssetKind::Model, AssetKind::Sound})
        EXPECT_TRUE(app->gameLists().list(kind).empty());
    EXPECT_EQ(framework.starts, 1);
    EXPECT_NE(std::find(framework.log.begin(), framework.log.end(),
                        "No game folder is set: the game's resource lists stay empty."),
              framework.log.end());
    EXPECT_FALSE(std::filesystem::exists(programFolder + "zotel.ini")) << "Cancel stores nothing";

    // exitProgram shuts the framework down once and releases the main frame.
    app->exitProgram();
    EXPECT_EQ(framework.shutDowns, 1);
    EXPECT_EQ(app->mainFrame(), nullptr);
}

TEST_F(StartUpTest, AFolderChosenAtStartUpIsUsedAtOnceAndStoredAsTyped)
{
    std::string game = makeGameFolder();
    // The folder has no trailing separator: the ini keeps it as typed while the running settings
    // get one added.
    prompts.typedFolder = QString::fromStdString(game);
    auto app = makeApp();
    ASSERT_TRUE(app->startUp());
    EXPECT_EQ(app->settings().gameFolder, game + "/");
    IniFile written;
    ASSERT_TRUE(written.load(programFolder + "zotel.ini"));
    EXPECT_EQ(written.value("Paths", "DFPath"), game);
    // Each archive's single entry reaches its list, so loading used the chosen folder at once.
    EXPECT_EQ(app->gameLists().textures.size(), 1u);
    EXPECT_EQ(app->gameLists().frames.size(), 1u);
    EXPECT_EQ(app->gameLists().models.size(), 1u);
    EXPECT_EQ(app->gameLists().sounds.size(), 1u);
}

TEST_F(StartUpTest, AGameFolderFromTheSettingsIsNotAskedFor)
{
    std::string game = makeGameFolder();
    writeSettings("[Paths]\r\nDFPath=" + game + "\r\n");
    auto app = makeApp();
    ASSERT_TRUE(app->startUp());
    ASSERT_EQ(prompts.asked.size(), 1u) << "only the alpha-software notice";
    EXPECT_TRUE(prompts.sheetTitle.isEmpty());
    // The texture written as WALL.BM is found under wall.bm.
    EXPECT_NE(app->gameLists().textures.find("wall.bm"), nullptr);
}

TEST_F(StartUpTest, MissingArchivesGiveEmptyListsWithoutAMessage)
{
    // The folder does not exist, so the lists stay empty and the missing archive is only logged;
    // the alpha notice is the only prompt.
    writeSettings("[Paths]\nDFPath=" + folder.path().toStdString() + "/nothing-here\n");
    auto app = makeApp();
    ASSERT_TRUE(app->startUp());
    EXPECT_EQ(prompts.asked.size(), 1u);
    EXPECT_TRUE(app->gameLists().textures.empty());
    EXPECT_NE(std::find(framework.log.begin(), framework.log.end(), "Required GOB TEXTURES.GOB not found."),
              framework.log.end());
}

TEST_F(StartUpTest, BadSettingValuesAreReplacedAndLogged)
{
    // Both bad values fall back. The logged note is prefixed with the file name and names 400,
    // this screen's default.
    writeSettings("[Preview]\nInitialWidth=abc\nBackgroundColor=-5\n[Paths]\nDFPath=/x\n");
    auto app = makeApp();
    ASSERT_TRUE(app->startUp());
    EXPECT_EQ(app->settings().initialWidth, 400);
    EXPECT_EQ(app->settings().backgroundColor, 0xFF0000);
    EXPECT_NE(std::find(framework.log.begin(), framework.log.end(),
                        "zotel.ini: [Preview] InitialWidth=abc is not a valid width; 400 is used."),
              framework.log.end());
}

TEST_F(StartUpTest, AFrameworkThatCannotStartEndsTheProgramWithItsReason)
{
    writeSettings("[Paths]\nDFPath=/x/\n");
    framework.failWith = "Could not create an OpenGL context - OpenGL 2.1 required!";
    // A level is given so the test can check it is never opened when start-up fails.
    auto app = makeApp({QStringLiteral("zotel"), QStringLiteral("/levels/SECBASE.LEV")});
    EXPECT_FALSE(app->startUp());
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].icon, PromptIcon::Error);
    EXPECT_EQ(prompts.asked[0].caption, "Error");
    EXPECT_EQ(prompts.asked[0].text, "Could not create an OpenGL context - OpenGL 2.1 required!");
    EXPECT_EQ(app->splash(), nullptr);
    EXPECT_FALSE(inOrder({"opener:"}));
    // Destroying the app is what shuts the failed framework down.
    app.reset();
    EXPECT_EQ(framework.shutDowns, 1);
}

TEST_F(StartUpTest, TheSplashStaysForItsMinimumTime)
{
    // The clock moves only when the game archives load: loading takes
    // `loadMs`, the rest of the start-up no time at all.
    struct Case {
        std::int64_t loadMs;
        std::vector<int> waits;
    };
    // With a 2500 ms minimum, 700 ms of loading leaves 1800 to wait and 2499 leaves 1; at 2500 or
    // more no wait is asked.
    const Case cases[] = {{700, {1800}}, {2499, {1}}, {2500, {}}, {4000, {}}};
    writeSettings("[Paths]\nDFPath=/x/\n");
    for (const Case& c : cases) {
        waits.clear();
        std::int64_t now = 100000;
        StartUpEnvironment environment;
        environment.folders = chooseAppFolders(programFolder, "", "", [](const std::string&) { return true; });
        environment.screenWidth = 1600;
        environment.prompts = &prompts;
        environment.framework = &framework;
        environment.splashMinimumMs = 2500;
        environment.clock = [&now] { return now; };
        // Moves the fake clock by loadMs at the framework-started step, standing in for the time
        // the archives take.
        environment.trace = [&](const std::string& line) {
            if (line == "framework started")
                now += c.loadMs;
        };
        bool splashShownWhileWaiting = false;
        // wait is called during startUp, so it reaches the app through this pointer, which is set
        // once the app exists.
        ZotelApp* appPointer = nullptr;
        environment.wait = [&](int ms) {
            waits.push_back(ms);
            // Records whether the splash is still up while the wait is asked for.
            splashShownWhileWaiting = appPointer->splash() != nullptr && appPointer->splash()->isVisible();
        };
        ZotelApp app(std::move(environment));
        appPointer = &app;
        ASSERT_TRUE(app.startUp());
        EXPECT_EQ(waits, c.waits) << "loading took " << c.loadMs << " ms";
        EXPECT_EQ(splashShownWhileWaiting, !c.waits.empty()) << c.loadMs;
        EXPECT_EQ(app.splash(), nullptr);
    }
}

// The log's start-up time is the program's, not the user's: a minute in
// the first-run dialogs does not count, the loading of the archives does.
TEST_F(StartUpTest, ReadyTimeLeavesOutTheFirstRunDialogs)
{
    std::int64_t now = 100000;
    StartUpEnvironment environment;
    environment.folders = chooseAppFolders(programFolder, "", "", [](const std::string&) { return true; });
    environment.screenWidth = 1600;
    environment.prompts = &prompts;
    environment.framework = &framework;
    environment.splashMinimumMs = 0;
    environment.clock = [&now] { return now; };
    environment.trace = [&](const std::string& line) {
        // A minute passes at the game-folder warning, standing in for the user in the dialogs;
        // only the 700 ms at TEXTURES.GOB may count.
        if (line == "game folder not set")
            now += 60000;
        if (line == "splash: Loading TEXTURES.GOB...")
            now += 700;
    };
    environment.wait = [](int) {};
    ZotelApp app(std::move(environment));
    ASSERT_TRUE(app.startUp());
    ASSERT_EQ(prompts.sheetPages, 1) << "the first-run dialogs were shown";
    const auto ready = std::find_if(framework.log.begin(), framework.log.end(), [](const std::string& line) {
        return line.starts_with("Start-up: main frame ready in ");
    });
    ASSERT_NE(ready, framework.log.end());
    EXPECT_TRUE(ready->starts_with("Start-up: main frame ready in 700 ms (game archives 700 ms: ")) << *ready;
}

TEST_F(StartUpTest, ALevelOnTheCommandLineOpensAfterTheNotice)
{
    writeSettings("[Paths]\nDFPath=/x/\n");
    auto app = makeApp({QStringLiteral("zotel"), QStringLiteral("/levels/My Level/SECBASE.LEV")});
    ASSERT_TRUE(app->startUp());
    // The level opens after the alpha notice and before ready, and its path keeps the space.
    EXPECT_TRUE(inOrder({"message: Warning", "open level: /levels/My Level/SECBASE.LEV",
                         "opener: /levels/My Level/SECBASE.LEV", "ready"}));

    events.clear();
    auto plain = makeApp();
    ASSERT_TRUE(plain->startUp());
    EXPECT_FALSE(inOrder({"open level:"})) << "no argument opens nothing";
}

TEST_F(StartUpTest, NoticesRaisedBeforeTheFrameAreShownOnceItExists)
{
    writeSettings("[Paths]\nDFPath=/x/\n");
    auto app = makeApp();
    // Posted before startUp, the notice waits in the queue until a main frame exists to present
    // it.
    app->notices().post("Plugin Seeksec.zop could not be loaded.", "Plugin Error", NoticeKind::Error);
    EXPECT_EQ(app->notices().waiting().size(), 1u);
    ASSERT_TRUE(app->startUp());
    EXPECT_TRUE(app->notices().waiting().empty());
    NoticePresenter& presenter = app->mainFrame()->noticePresenter();
    // The notice appears as a popup or through the tray icon; only a popup can be checked for its
    // caption.
    ASSERT_TRUE(presenter.popup() != nullptr || presenter.trayIconShown());
    if (presenter.popup() != nullptr) {
        EXPECT_EQ(presenter.popup()->notice().caption, "Plugin Error");
    }
}

TEST_F(StartUpTest, RecentFilesOpenThroughTheRouter)
{
    writeSettings("[Paths]\nDFPath=/x/\n");
    auto app = makeApp();
    ASSERT_TRUE(app->startUp());
    app->rememberRecentFile(QStringLiteral("/levels/SECBASE.LEV"));
    app->rememberRecentFile(QStringLiteral("/levels/TALAY.LEV"));
    // Two remembered files fill kRecentFile + 0 and + 1, so + 2 is disabled. + 1 opens SECBASE,
    // the older entry, because the newest comes first.
    EXPECT_FALSE(app->router().isEnabled(command::kRecentFile + 2));
    EXPECT_TRUE(app->router().execute(command::kRecentFile + 1));
    EXPECT_TRUE(inOrder({"opener: /levels/SECBASE.LEV"}));

    // The list lives in the user's settings and comes back at the next start.
    app.reset();
    auto next = makeApp();
    ASSERT_TRUE(next->startUp());
    EXPECT_EQ(next->recentFiles().entries(),
              (QStringList{QStringLiteral("/levels/TALAY.LEV"), QStringLiteral("/levels/SECBASE.LEV")}));
}

TEST_F(StartUpTest, TheSettingsCommandStoresThePagesLookedAt)
{
    writeSettings("[Preview]\nInitialWidth=900\n[Paths]\nDFPath=/x/\n");
    auto app = makeApp();
    ASSERT_TRUE(app->startUp());
    QStringList tabs;
    prompts.typedFolder = QStringLiteral("/games/new");
    // Only the Selectors tab is made current, so the width typed on the Preview page is not
    // stored.
    prompts.fillSheet = [&tabs](SettingsSheet& sheet) {
        for (int i = 0; i < sheet.tabs()->count(); ++i)
            tabs << sheet.tabs()->tabText(i);
        sheet.tabs()->setCurrentWidget(sheet.selectorsPage());
        sheet.selectorsPage()->byNameButton()->setChecked(true);
        sheet.previewPage()->widthEdit()->setText(QStringLiteral("800")); // never looked at
    };
    EXPECT_TRUE(app->router().execute(command::kSettings));
    EXPECT_EQ(tabs, (QStringList{"Folders", "Preview", "Selectors"}));
    EXPECT_EQ(app->settings().gameFolder, "/games/new/");
    EXPECT_EQ(app->settings().textureSorting, 1);
    EXPECT_EQ(app->settings().initialWidth, 900);

    IniFile written;
    ASSERT_TRUE(written.load(programFolder + "zotel.ini"));
    // DFPath is stored as typed, without the separator. InitialWidth keeps the file's 900, and
    // keys of the unvisited Preview page, such as BackgroundColor, are not written.
    EXPECT_EQ(written.value("Paths", "DFPath"), "/games/new");
    EXPECT_EQ(written.value("Selectors", "TextureSorting"), "1");
    EXPECT_EQ(written.value("Preview", "InitialWidth"), "900");
    EXPECT_EQ(written.value("Preview", "BackgroundColor"), std::nullopt);
}

TEST_F(StartUpTest, ASettingsFileThatCannotBeWrittenIsReported)
{
    // A folder named zotel.ini makes the settings file unwritable, while the chosen game folder is
    // still used.
    std::filesystem::create_directories(programFolder + "zotel.ini");
    std::string game = makeGameFolder();
    prompts.typedFolder = QString::fromStdString(game);
    auto app = makeApp();
    ASSERT_TRUE(app->startUp());
    // The save error comes right after OK on the folders page and before the plug-ins load.
    EXPECT_TRUE(inOrder({"sheet: Settings", "folders page: OK", "message: Error", "plug-ins:"}));
    ASSERT_EQ(prompts.asked.size(), 3u);
    EXPECT_EQ(prompts.asked[1].icon, PromptIcon::Error);
    EXPECT_EQ(prompts.asked[1].text.toStdString(), "The settings could not be saved to\n" + programFolder + "zotel.ini");
    EXPECT_EQ(app->settings().gameFolder, game + "/") << "the folder is used all the same";
    EXPECT_EQ(app->gameLists().textures.size(), 1u);
}

} // namespace
} // namespace zotel
