// The GL tests need a display (run them under xvfb-run); listing them does not.
#include "render/RenderFramework.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Mesa unloads its driver when the last context goes, after which
// LeakSanitizer cannot say which module its few lasting allocations came
// from. Keeping the loaded driver modules resident lets the suppressions
// file name them.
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
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    zotel::RenderFramework::prepareApplication();
    QGuiApplication app(argc, argv);
    int result = RUN_ALL_TESTS();
    keepGraphicsDriversLoaded();
    zotel::RenderFramework::instance().shutDown();
    return result;
}
