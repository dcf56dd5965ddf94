// The map view's framing under Xvfb, with the real OpenGL map: a level file
// without a saved view is framed to fit its window once the map has its
// size, Home frames it again after zooming and panning, and a file whose
// saved view lies far beyond any level opens and draws. Pictures land in
// the build's artifacts folder.

#include "DisplayTestSupport.h"

#include "bench/AdjoinedGrid.h"

#include "levellib/Level.h"
#include "mapeditor/MapStyle.h"
#include "mapeditor/MapView.h"
#include "mapeditor/qt/MapViewWindow.h"
#include "mapeditor/tests/TestLevels.h"
#include "render/RenderFramework.h"
#include "shell/app/CommandIds.h"
#include "shell/document/LevelDocument.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <iostream>

namespace zotel {
namespace {

using namespace command;

void saveArtifact(const QImage& image, const QString& name)
{
    QDir().mkpath(QStringLiteral(ZOTEL_ARTIFACTS));
    const QString path = QDir(QStringLiteral(ZOTEL_ARTIFACTS)).filePath(name);
    EXPECT_TRUE(image.save(path)) << path.toStdString();
}

// The fixture level (32 x 16 units) with its information block cut out, or
// with some of the block's lines replaced.
std::string levelText(const std::string& path, const std::vector<std::pair<std::string, std::string>>& lines)
{
    std::string text = test::fileText(path);
    if (lines.empty()) {
        const std::size_t from = text.find("#%!ZOTEL INFORMATION");
        const std::string end = "#%!ENDSEQ\r\n";
        const std::size_t to = text.find(end);
        if (from != std::string::npos && to != std::string::npos)
            text.erase(from, to + end.size() - from);
        return text;
    }
    for (const auto& [from, to] : lines) {
        const std::size_t at = text.find(from);
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
    }
    return text;
}

// Asks the map for a frame and waits until it is on the screen.
bool waitForFrame(MapViewWindow& map)
{
    bool drawn = false;
    const QMetaObject::Connection connection =
        QObject::connect(&map, &MapViewWindow::frameSwapped, [&drawn] { drawn = true; });
    map.update();
    const bool shown = QTest::qWaitFor([&drawn] { return drawn; }, 5000);
    QObject::disconnect(connection);
    return shown;
}

class LevelViewDisplay : public testing::Test, protected test::AppFixture {
protected:
    // Starts the program on a copy of the fixture level named `name`.
    void open(const std::string& name, const std::vector<std::pair<std::string, std::string>>& lines)
    {
        const std::string path = project + name + ".LEV";
        test::writeText(path, levelText(levelPath().toStdString(), lines));
        ASSERT_TRUE(test::startShown(*this, QString::fromStdString(path), host, window, map));
        ASSERT_TRUE(QTest::qWaitFor([this] { return map->hasDevice(); }, 5000));
        ASSERT_TRUE(waitForFrame(*map));
    }

    void TearDown() override
    {
        if (app)
            app->exitProgram();
        host.reset();
    }

    // The zoom that frames the 32 x 16 fixture in the map as it is now.
    float fittingZoom() const
    {
        const MapView& view = window->mapView();
        const float room = 2.0f * MapView::kFitMargin;
        return std::min((static_cast<float>(view.width()) - room) / 32.0f,
                        (static_cast<float>(view.height()) - room) / 16.0f);
    }

    std::unique_ptr<RenderFrameworkHost> host;
    LevelWindow* window = nullptr;
    MapViewWindow* map = nullptr;
};

TEST_F(LevelViewDisplay, ALevelWithoutASavedViewFitsItsWindowAndHomeFitsItAgain)
{
    open("BARE", {});
    const Level& level = window->document().level();
    const MapView& view = window->mapView();
    ASSERT_GT(view.width(), 300);
    EXPECT_FLOAT_EQ(level.zoom, fittingZoom()) << view.width() << " x " << view.height();
    EXPECT_FLOAT_EQ(level.viewOffsetX, 16.0f);
    EXPECT_FLOAT_EQ(level.viewOffsetZ, 8.0f);

    // The outer walls lie just inside the margin: the west wall of the
    // current sector (light red) and the east wall (green) are drawn there,
    // with black beyond.
    const QImage image = map->grabMap().convertToFormat(QImage::Format_ARGB32);
    saveArtifact(image, QStringLiteral("level-window-fitted.png"));
    const int west = view.width() / 2 - static_cast<int>(16.0f * level.zoom);
    const int east = view.width() / 2 + static_cast<int>(16.0f * level.zoom);
    const int middle = view.height() / 2;
    auto drawnNear = [&](int x0, std::uint32_t argb) {
        for (int x = x0 - 2; x <= x0 + 2; ++x) {
            const QRgb pixel = image.pixel(x, middle);
            if (std::abs(qRed(pixel) - static_cast<int>((argb >> 16) & 0xFF)) <= 0x30 &&
                std::abs(qGreen(pixel) - static_cast<int>((argb >> 8) & 0xFF)) <= 0x30)
                return true;
        }
        return false;
    };
    EXPECT_GE(west, MapView::kFitMargin - 1);
    EXPECT_TRUE(drawnNear(west, mapcolour::kCurrent)) << std::hex << image.pixel(west, middle);
    EXPECT_TRUE(drawnNear(east, mapcolour::kPlain)) << std::hex << image.pixel(east, middle);
    EXPECT_EQ(image.pixel(west - 8, middle) & 0xFFFFFFu, 0u) << std::hex << image.pixel(west - 8, middle);
    EXPECT_EQ(image.pixel(east + 8, middle) & 0xFFFFFFu, 0u) << std::hex << image.pixel(east + 8, middle);

    ASSERT_TRUE(run(kZoomIn));
    ASSERT_TRUE(run(kZoomIn));
    window->mapView().pan(200.0f, -100.0f);
    // Home is the frame's accelerator: it reaches the map's window while
    // that is active.
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    window->mapSurface()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QGuiApplication::focusWindow() == map; }, 5000));
    QTest::keyClick(map, Qt::Key_Home);
    EXPECT_FLOAT_EQ(level.zoom, fittingZoom());
    EXPECT_FLOAT_EQ(level.viewOffsetX, 16.0f);
    EXPECT_FLOAT_EQ(level.viewOffsetZ, 8.0f);
}

// The inset shows the level from its camera, looking down at the floor of
// the first room: the floor is drawn where the background would be, inside
// the blue frame.
TEST_F(LevelViewDisplay, TheInsetShowsThePreview)
{
    open("PREVIEW", {{"#%!CAMERA 8.0000 -4.0000 8.0000 0.000", "#%!CAMERA 8.0000 -4.0000 8.0000 45.000"}});
    const MapView& view = window->mapView();
    ASSERT_TRUE(view.insetShown());
    const PixelRect inset = view.insetRect();
    ASSERT_GT(inset.width, 10);
    const QImage image = map->grabMap().convertToFormat(QImage::Format_ARGB32);
    saveArtifact(image, QStringLiteral("level-window-preview.png"));
    EXPECT_EQ(image.pixel(inset.x, inset.y) & 0xFFFFFFu, 0x0000FFu) << std::hex << image.pixel(inset.x, inset.y);
    const QRgb middle = image.pixel(inset.x + inset.width / 2, inset.y + inset.height / 2);
    EXPECT_NE(middle & 0xFFFFFFu, 0x0000FFu) << std::hex << middle;
    EXPECT_NE(middle & 0xFFFFFFu, 0u) << std::hex << middle;
}

// The saved view at 1e20 with the finest grid on: the map draws, Alt+G
// switches the grid, 1 jumps to a camera just as far out, and the view
// stays within the map's limit.
TEST_F(LevelViewDisplay, AViewSavedFarOutDraws)
{
    open("FAROFF", {{"#%!OFFSET 16.0000 8.0000", "#%!OFFSET 1e20 0"},
                    {"#%!GRID 0 8 1", "#%!GRID 1 1 8192"},
                    {"#%!CAMERA 8.0000 -4.0000 8.0000", "#%!CAMERA 1e20 -4.0000 -1e20"}});
    const Level& level = window->document().level();
    ASSERT_TRUE(level.gridVisible);
    EXPECT_EQ(level.viewOffsetX, kViewLimit);

    QTest::keyClick(map, Qt::Key_G, Qt::AltModifier);
    EXPECT_FALSE(level.gridVisible);
    QTest::keyClick(map, Qt::Key_G, Qt::AltModifier);
    EXPECT_TRUE(level.gridVisible);
    ASSERT_TRUE(waitForFrame(*map));
    QTest::keyClick(map, Qt::Key_1);
    EXPECT_EQ(level.viewOffsetX, kViewLimit);
    EXPECT_EQ(level.viewOffsetZ, -kViewLimit);
    ASSERT_TRUE(waitForFrame(*map));
    saveArtifact(map->grabMap(), QStringLiteral("level-window-far-view.png"));
}

// The map draws only when something changed: nothing while the program
// idles (its command-state timer runs), one frame for a burst of wheel
// notches or repeated keys that arrive before the next display refresh. The
// mouse over the inset's right and top edges shows the resize cursors.
TEST_F(LevelViewDisplay, MapDrawsOnlyOnChangeAndOneFrameForABurst)
{
    open("BURST", {});
    int frames = 0;
    QObject::connect(map, &MapViewWindow::frameSwapped, [&frames] { ++frames; });
    ASSERT_TRUE(waitForFrame(*map));
    frames = 0;
    QTest::qWait(600);
    EXPECT_EQ(frames, 0) << "frames drawn while nothing changed";

    const Level& level = window->document().level();
    struct Burst {
        const char* name;
        std::function<void()> send;
    };
    const QPoint centre(map->width() / 2, map->height() / 2);
    const Burst bursts[] = {
        {"wheel notches",
         [&] {
             QWheelEvent wheel(centre, map->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton,
                               Qt::NoModifier, Qt::NoScrollPhase, false);
             QCoreApplication::sendEvent(map, &wheel);
         }},
        {"repeated Right",
         [&] {
             QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
             QCoreApplication::sendEvent(map, &press);
         }},
    };
    for (const Burst& burst : bursts) {
        const float zoom = level.zoom;
        const float x = level.viewOffsetX;
        frames = 0;
        for (int i = 0; i < 8; ++i)
            burst.send();
        EXPECT_TRUE(level.zoom != zoom || level.viewOffsetX != x) << burst.name;
        EXPECT_TRUE(QTest::qWaitFor([&frames] { return frames > 0; }, 5000)) << burst.name;
        QTest::qWait(200);
        EXPECT_EQ(frames, 1) << burst.name;
    }

    // The inset's edges size it once there is a camera to show from (this
    // level has none of its own).
    window->document().level().addCamera();
    const PixelRect inset = window->mapView().insetRect();
    ASSERT_TRUE(window->mapView().insetShown());
    const struct {
        QPoint at;
        Qt::CursorShape shape;
    } cursors[] = {{{inset.x + inset.width, inset.y + inset.height / 2}, Qt::SizeHorCursor},
                   {{inset.x + inset.width / 2, inset.y}, Qt::SizeVerCursor},
                   {{inset.x + inset.width + 40, inset.y - 40}, Qt::ArrowCursor}};
    for (const auto& cursor : cursors) {
        QTest::mouseMove(map, cursor.at);
        EXPECT_EQ(map->cursor().shape(), cursor.shape) << cursor.at.x() << ", " << cursor.at.y();
    }
}

double processCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The CPU of the whole program (the renderer's threads too) per map frame
// while the arrow keys pan a maximised level window in a 1280 x 1024 main
// frame: the fixture level, then the same window holding 4,000 more
// sectors. A measurement for the log; the test checks only that every key
// press was drawn.
TEST_F(LevelViewDisplay, CpuPerFrameWhilePanningIsLogged)
{
    open("PANNING", {});
    frame().showNormal();
    frame().resize(1280, 1024);
    window->showMaximized();
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    window->mapSurface()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QGuiApplication::focusWindow() == map; }, 5000));
    int frames = 0;
    QObject::connect(map, &MapViewWindow::frameSwapped, [&frames] { ++frames; });

    auto measure = [&](const char* name) {
        ASSERT_TRUE(waitForFrame(*map));
        QTest::qWait(200);
        constexpr int kPresses = 40;
        const int before = frames;
        const double start = processCpuMs();
        for (int i = 0; i < kPresses; ++i) {
            const int drawn = frames;
            QTest::keyClick(map, i % 2 == 0 ? Qt::Key_Right : Qt::Key_Left);
            ASSERT_TRUE(QTest::qWaitFor([&] { return frames > drawn; }, 5000)) << i;
        }
        const double perFrame = (processCpuMs() - start) / (frames - before);
        std::cout << "[ frame cost ] " << name << ": " << perFrame << " ms of CPU per frame, " << frames - before
                  << " frames for " << kPresses << " key presses, map " << map->width() << " x " << map->height()
                  << "\n";
        RecordProperty(name, std::to_string(perFrame));
    };
    measure("fixtureLevel");

    // The benchmarks' level: 4,000 sectors adjoined to their neighbours, as
    // the sectors of a real level are.
    Level& level = window->document().level();
    bench::addAdjoinedGrid(level);
    level.zoom = 1.5f;
    level.viewOffsetX = 320.0f;
    level.viewOffsetZ = 200.0f;
    ASSERT_GE(level.sectorCount(), 4000u);
    window->repaintMap();
    measure("level4000Sectors");

    // 4,000 more that adjoin nothing, on top: every shared edge drawn twice.
    for (int row = 0; row < 50; ++row)
        for (int column = 0; column < 80; ++column)
            testlevels::square(level, static_cast<float>(column) * 8.0f, static_cast<float>(row) * 8.0f, 8.0f);
    window->repaintMap();
    measure("level8000SectorsHalfUnadjoined");
}

} // namespace
} // namespace zotel
