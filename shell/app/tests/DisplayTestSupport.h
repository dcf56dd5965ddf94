#pragma once
// Helpers of the display tests, which run the program with the real OpenGL
// framework on an X server.

#include "LevelTestSupport.h"

#include "mapeditor/qt/MapViewWindow.h"
#include "shell/app/RenderFrameworkHost.h"

#include <gtest/gtest.h>

#include <QTest>

#include <memory>

namespace zotel::test {

// Starts the program of `fixture` on `level` with the real OpenGL framework
// and waits until the main frame and the level window's map are on the
// screen. `host`, `window` and `map` receive what was made.
inline testing::AssertionResult startShown(AppFixture& fixture, const QString& level,
                                           std::unique_ptr<RenderFrameworkHost>& host, LevelWindow*& window,
                                           MapViewWindow*& map)
{
    host = makeOpenGlFrameworkHost();
    if (!fixture.start({level}, host.get()))
        return testing::AssertionFailure() << "the program did not start; it asked "
                                           << fixture.startPrompts.asked.size() << " questions";
    if (!QTest::qWaitForWindowExposed(&fixture.frame()))
        return testing::AssertionFailure() << "the main frame was not shown";
    window = fixture.active();
    if (window == nullptr)
        return testing::AssertionFailure() << "no level window";
    map = window->mapWindow();
    if (map == nullptr)
        return testing::AssertionFailure() << "the level window has no map";
    if (!QTest::qWaitForWindowExposed(map))
        return testing::AssertionFailure() << "the map was not shown";
    return testing::AssertionSuccess();
}

} // namespace zotel::test
