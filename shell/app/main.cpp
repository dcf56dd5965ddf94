// zotel: the level editor for Dark Forces.
//
// Usage: zotel [LEVEL]   LEVEL is a level file opened once the program is up.
// ZOTEL_AUTOMATION=1 runs the start-up without waiting for anyone: the splash
// has no minimum time, the start-up questions are answered (OK, Cancel for
// the settings sheet and the file dialogs, Discard for unsaved changes) and
// each step is written to standard error.
// ZOTEL_AUTOMATION_EXIT=1 with it closes the program once it is ready.

#include "render/DriverResidency.h"
#include "shell/app/AppFolders.h"
#include "shell/app/FilePrompts.h"
#include "shell/app/RenderFrameworkHost.h"
#include "shell/app/StartUpPrompts.h"
#include "shell/app/ToolIcons.h"
#include "shell/app/ZotelApp.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>

#include <clocale>
#include <iostream>
#include <memory>
#include <string>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZOTEL_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ZOTEL_LEAK_CHECKED 1
#endif

int main(int argc, char** argv)
{
    using namespace zotel;
    prepareOpenGlApplication();
    QApplication application(argc, argv);
    // Numbers in files are read and written in the C locale whatever the user's.
    std::setlocale(LC_NUMERIC, "C");
    QCoreApplication::setOrganizationName(QStringLiteral("Brimwether"));
    QCoreApplication::setApplicationName(QStringLiteral("Zotel"));
    QApplication::setWindowIcon(programIcon());

    const bool automation = automationRequested();
    auto bytes = [](const QString& path) { return QFile::encodeName(path).toStdString(); };
    AppFolders folders =
        chooseAppFolders(bytes(QCoreApplication::applicationDirPath()),
                         bytes(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)),
                         bytes(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)), isFolderWritable);
    if (!folders.portable)
        QDir().mkpath(QFile::decodeName(folders.logFolder.c_str()));

    std::unique_ptr<StartUpPrompts> prompts;
    std::unique_ptr<FilePrompts> filePrompts;
    if (automation) {
        prompts = std::make_unique<AutomationPrompts>(std::cerr);
        filePrompts = std::make_unique<AutomationFilePrompts>(std::cerr);
    } else {
        prompts = std::make_unique<InteractivePrompts>();
        filePrompts = std::make_unique<DialogFilePrompts>();
    }
    std::unique_ptr<RenderFrameworkHost> framework = makeOpenGlFrameworkHost();

    StartUpEnvironment environment;
    environment.folders = folders;
    QScreen* screen = QGuiApplication::primaryScreen();
    environment.screenWidth = screen != nullptr ? screen->size().width() : 0;
    environment.arguments = QCoreApplication::arguments();
    environment.prompts = prompts.get();
    environment.framework = framework.get();
    environment.filePrompts = filePrompts.get();
    if (automation) {
        environment.splashMinimumMs = 0;
        environment.trace = [](const std::string& line) { std::cerr << "startup: " << line << std::endl; };
    }

    ZotelApp zotel(std::move(environment));
    if (!zotel.startUp())
        return 1;
    if (automation && qEnvironmentVariable("ZOTEL_AUTOMATION_EXIT") == QStringLiteral("1"))
        QTimer::singleShot(0, zotel.mainFrame(), &QWidget::close);
    int result = QApplication::exec();
    zotel.exitProgram();
#ifdef ZOTEL_LEAK_CHECKED
    keepGraphicsDriversLoaded();
#endif
    return result;
}
