// main() of the Qt tests: GoogleTest inside a QApplication. Widget-only
// tests use the offscreen platform unless the environment names another
// (the display tests run under Xvfb). The user's settings are kept out of
// reach: the configuration and data folders point into a temporary folder.
// As in the program, every OpenGL context shares with the rendering
// framework's, so the map views can use its textures.

#include "render/DriverResidency.h"
#include "shell/app/RenderFrameworkHost.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

int main(int argc, char** argv)
{
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", QDir(home.path()).filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    zotel::prepareOpenGlApplication();
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Brimwether"));
    QCoreApplication::setApplicationName(QStringLiteral("Zotel"));
    int result = RUN_ALL_TESTS();
    zotel::keepGraphicsDriversLoaded();
    return result;
}
