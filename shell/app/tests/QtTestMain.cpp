// main() of the Qt tests: GoogleTest inside a QApplication. Widget-only
// tests use the offscreen platform unless the environment names another
// (the display tests run under Xvfb). The user's settings are kept out of
// reach: the configuration and data folders point into a temporary folder.
// As in the program, every OpenGL context shares with the rendering
// framework's, so the map views can use its textures.

#include "shell/app/RenderFrameworkHost.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstring>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <link.h>

namespace {

// Mesa unloads its driver with the last context, after which LeakSanitizer
// cannot name the module of the few allocations the driver keeps, and
// lsan.supp cannot match them. Keeping the loaded driver modules resident
// leaves their names known.
void keepGraphicsDriversLoaded()
{
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            const char* name = info->dlpi_name;
            if (name != nullptr && (std::strstr(name, "_dri.so") != nullptr || std::strstr(name, "libgallium") != nullptr ||
                                    std::strstr(name, "libLLVM") != nullptr))
                static_cast<std::vector<std::string>*>(data)->push_back(name);
            return 0;
        },
        &names);
    for (const std::string& name : names)
        dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

} // namespace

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
    keepGraphicsDriversLoaded();
    return result;
}
