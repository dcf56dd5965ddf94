// The GL tests need a display (run them under xvfb-run); listing them does not.
#include "render/DriverResidency.h"
#include "render/RenderFramework.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    zotel::RenderFramework::prepareApplication();
    QGuiApplication app(argc, argv);
    int result = RUN_ALL_TESTS();
    zotel::keepGraphicsDriversLoaded();
    zotel::RenderFramework::instance().shutDown();
    return result;
}
