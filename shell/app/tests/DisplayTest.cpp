// Runs under Xvfb: the program's start-up with the real OpenGL framework,
// and pictures of the main frame saved for a reviewer under the build's
// artifacts folder.

#include "AppTestSupport.h"

#include "shell/app/CommandIds.h"
#include "shell/app/Splash.h"
#include "shell/app/ZotelApp.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDockWidget>
#include <QGuiApplication>
#include <QMdiArea>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace zotel {
namespace {

// Reads the whole file through the stream buffer in binary mode, so line ends stay as written. A
// file that cannot be opened gives an empty string rather than a failure.
std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Creates the artifacts folder when needed; mkpath also succeeds when the folder already exists.
// It saves the image there under `name`, in the format its extension names. A failed save is an
// EXPECT, so the test goes on and the message names the path.
void saveArtifact(const QImage& image, const QString& name)
{
    QDir().mkpath(QStringLiteral(ZOTEL_ARTIFACTS));
    QString path = QDir(QStringLiteral(ZOTEL_ARTIFACTS)).filePath(name);
    EXPECT_TRUE(image.save(path)) << path.toStdString();
}

TEST(Display, StartsWithoutSettingsOrGameFolderAndWritesItsLog)
{
    QTemporaryDir folder;
    // The trailing slash matters: the log's path below is this string followed by "log.txt".
    std::string program = folder.path().toStdString() + "/program/";
    std::filesystem::create_directories(program);

    std::ostringstream answers;
    AutomationPrompts prompts(answers);
    // Declared before the app, so it is destroyed after it; the environment only holds a raw
    // pointer to it.
    std::unique_ptr<RenderFrameworkHost> framework = makeOpenGlFrameworkHost();
    StartUpEnvironment environment;
    environment.folders = chooseAppFolders(program, "", "", isFolderWritable);
    environment.screenWidth = QGuiApplication::primaryScreen()->size().width();
    environment.arguments = {QStringLiteral("zotel")};
    environment.prompts = &prompts;
    environment.framework = framework.get();
    // Zero, so start-up does not hold the splash screen for any minimum time.
    environment.splashMinimumMs = 0;
    ZotelApp app(std::move(environment));
    ASSERT_TRUE(app.startUp()) << readText(program + "log.txt");

    std::string asked = answers.str();
    EXPECT_NE(asked.find("automation: Warning: The path to the installation directory of Dark Forces is not "
                         "correctly set. -> OK"),
              std::string::npos)
        << asked;
    EXPECT_NE(asked.find("automation: Settings (Folders) -> Cancel"), std::string::npos) << asked;
    EXPECT_NE(asked.find("automation: Warning: This program is alpha software."), std::string::npos) << asked;

    std::string log = readText(program + "log.txt");
    // rfind with position 0 only matches at the start, so this checks that the log's first line is
    // the program's title.
    EXPECT_EQ(log.rfind("Brimwether Zotel 3.0 Alpha 3\n", 0), 0u) << log;
    EXPECT_NE(log.find("Log file system opened.\n"), std::string::npos);
    EXPECT_NE(log.find("Start-up: main frame ready in "), std::string::npos);

    CMainFrame* frame = app.mainFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    EXPECT_EQ(frame->currentMenu(), 128);
    EXPECT_TRUE(frame->windowState() & Qt::WindowMaximized);
    frame->setStatusMessage("Adjoined 2 walls.");
    // Waits for the frame to repaint so the grab below shows the new status message.
    ASSERT_TRUE(test::waitForRepaint(*frame));
    saveArtifact(frame->grab().toImage(), QStringLiteral("mainframe-start.png"));

    // With a level window: menu 129, the panes filled, the sector panel's
    // place on the left and a selector's place on the right.
    auto* level = new test::FakeLevelWindow(QStringLiteral("SECBASE"));
    frame->mdiArea()->addSubWindow(level);
    level->show();
    frame->mdiArea()->setActiveSubWindow(level);
    frame->selectorDock(0)->show();
    frame->updateCommandStates();
    frame->setStatusMessage("Adjoined 2 walls.");
    // Both the selector dock and the frame must have repainted before the grabs below.
    ASSERT_TRUE(test::waitForRepaint(*frame->selectorDock(0)));
    ASSERT_TRUE(test::waitForRepaint(*frame));
    EXPECT_EQ(frame->currentMenu(), 129);
    saveArtifact(frame->grab().toImage(), QStringLiteral("mainframe-level.png"));
    // Window id 0 grabs the whole screen, including anything outside the frame.
    saveArtifact(QGuiApplication::primaryScreen()->grabWindow(0).toImage(), QStringLiteral("screen-level.png"));

    app.exitProgram();
    // The closing line is read back after exitProgram, so it checks that the log was closed on
    // exit.
    EXPECT_NE(readText(program + "log.txt").find("Log file system closed."), std::string::npos);
}

TEST(Display, SplashShowsItsStatusText)
{
    CSplash splash;
    splash.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
    splash.setStatusText(QStringLiteral("Loading TEXTURES.GOB..."));
    EXPECT_EQ(splash.size(), QSize(CSplash::kWidth, CSplash::kHeight));
    QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Allows one pixel, since centring on a screen and a splash of odd widths can round either
    // way.
    EXPECT_LE(std::abs(splash.geometry().center().x() - screen.center().x()), 1);
    saveArtifact(splash.grab().toImage(), QStringLiteral("splash.png"));
}

} // namespace
} // namespace zotel
