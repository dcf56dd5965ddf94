// Level windows drawn with OpenGL under Xvfb: a level opened in the program
// is drawn in its map window and read back, the mouse, wheel and keys move
// the map, the main frame's accelerators answer while the map has the keys,
// two overlapping level windows each get their own keys and stack on the
// screen as their frames do, and the map draws on after moving to another
// top-level window. Pictures land in the build's artifacts folder.

#include "DisplayTestSupport.h"

#include "levellib/LevFormat.h"
#include "levellib/OFormat.h"
#include "levellib/ObjectList.h"
#include "levellib/Level.h"
#include "mapeditor/MapStyle.h"
#include "mapeditor/MapView.h"
#include "mapeditor/tests/TestLevels.h"
#include "render/RenderFramework.h"
#include "shell/app/CommandIds.h"
#include "shell/app/LevelCheckDock.h"
#include "widgets/NoticePresenter.h"
#include "shell/app/FileCommands.h"
#include "mapeditor/qt/MapViewWindow.h"
#include "shell/document/LevelDocument.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QOpenGLContext>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <fstream>
#include <iterator>
#include <string>
#include <algorithm>
#include <cstdlib>
#include <memory>

namespace zotel {
namespace {

using namespace command;

void saveArtifact(const QImage& image, const QString& name)
{
    QDir().mkpath(QStringLiteral(ZOTEL_ARTIFACTS));
    const QString path = QDir(QStringLiteral(ZOTEL_ARTIFACTS)).filePath(name);
    EXPECT_TRUE(image.save(path)) << path.toStdString();
}

// A row of the preview inset three quarters of the way down, above the
// floor the fixture's camera sees: the preview's background shows there.
int backgroundRow(const MapView& view)
{
    const PixelRect inset = view.insetRect();
    return inset.y + inset.height * 3 / 4;
}

bool isColour(QRgb pixel, std::uint32_t argb)
{
    auto close = [](int a, int b) { return std::abs(a - b) <= 0x30; };
    return close(qRed(pixel), static_cast<int>((argb >> 16) & 0xFF)) &&
           close(qGreen(pixel), static_cast<int>((argb >> 8) & 0xFF)) && close(qBlue(pixel), static_cast<int>(argb & 0xFF));
}

// The whole screen as it shows now (every native window drawn where it is).
QImage screenImage()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The pixel of a world point in the map of a level window as it is now.
QPoint mapPixelOf(LevelWindow& window, float x, float z)
{
    const Level& level = window.document().level();
    const MapView& view = window.mapView();
    return {view.width() / 2 + static_cast<int>((x - level.viewOffsetX) * level.zoom),
            view.height() / 2 - static_cast<int>((z - level.viewOffsetZ) * level.zoom)};
}

// Clicks the map of a level window with the left button at `at` and waits
// until its window has the keys.
bool clickMap(MapViewWindow& map, QPoint at)
{
    QTest::mouseClick(&map, Qt::LeftButton, Qt::NoModifier, at);
    return QTest::qWaitFor([&map] { return QGuiApplication::focusWindow() == &map; }, 5000);
}

// Whether some pixel within `radius` of (x, y) has the colour.
bool colourNear(const QImage& image, int x, int y, int radius, std::uint32_t argb)
{
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (image.valid(x + dx, y + dy) && isColour(image.pixel(x + dx, y + dy), argb))
                return true;
    return false;
}

class LevelWindowDisplay : public testing::Test, protected test::AppFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(test::startShown(*this, levelPath(), host, window, map));
        ASSERT_TRUE(QTest::qWaitFor([this] { return map->hasDevice(); }, 5000));
    }

    void TearDown() override
    {
        app->exitProgram();
        host.reset();
    }

    QImage drawn() { return map->grabMap().convertToFormat(QImage::Format_ARGB32); }

    // The pixel of a world point in the current view.
    QPoint pixelOf(float x, float z) const { return mapPixelOf(*window, x, z); }

    // Gives the map the keys as a user does, with a click (in sector A,
    // the current one), the main frame active.
    bool focusMap()
    {
        frame().activateWindow();
        return QTest::qWaitForWindowActive(&frame()) && clickMap(*map, pixelOf(8, 8));
    }

    std::unique_ptr<RenderFrameworkHost> host;
    LevelWindow* window = nullptr;
    MapViewWindow* map = nullptr;
};

TEST_F(LevelWindowDisplay, OpenedLevelIsDrawnInItsMapView)
{
    EXPECT_EQ(test::shownTitle(frame()), "Brimwether Zotel 3.0 Alpha 3 - [TWOROOMS]");
    const Level& level = window->document().level();
    ASSERT_EQ(level.zoom, 8.0f);
    ASSERT_EQ(level.currentSector, 0);

    QImage image = drawn();
    const QPoint outer = pixelOf(32, 8);  // B's far wall: plain
    const QPoint shared = pixelOf(16, 8); // the shared edge of A, the current sector
    const QPoint inside = pixelOf(24, 8);
    EXPECT_TRUE(isColour(image.pixel(outer), mapcolour::kPlain)) << std::hex << image.pixel(outer);
    EXPECT_TRUE(isColour(image.pixel(shared), mapcolour::kCurrent)) << std::hex << image.pixel(shared);
    EXPECT_TRUE(isColour(image.pixel(inside), 0xFF000000)) << std::hex << image.pixel(inside);
    // The preview inset's place: most of it shows the preview background
    // (blue), as the camera looks level across a room whose walls face away
    // from it; only the nearest floor shows below.
    const MapView& view = window->mapView();
    const int insetBackground = backgroundRow(view);
    EXPECT_TRUE(isColour(image.pixel(20, insetBackground), 0xFF0000FF)) << std::hex
                                                                         << image.pixel(20, insetBackground);

    ASSERT_TRUE(run(kModeVertex));
    const QPoint current = pixelOf(0, 0); // the current vertex of A: a red dot
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            image = drawn();
            return colourNear(image, current.x(), current.y(), 1, mapcolour::kCurrent);
        },
        5000))
        << std::hex << image.pixel(current);
    const QPoint corner = pixelOf(32, 16); // a plain vertex: its green sprite
    EXPECT_TRUE(colourNear(image, corner.x(), corner.y(), 4, mapcolour::kPlain)) << std::hex << image.pixel(corner);

    ASSERT_TRUE(run(kModeSector));
    frame().setStatusMessage("Adjoined 2 walls.");
    ASSERT_TRUE(test::waitForRepaint(frame()));
    // The map is a native window: only the screen shows it within the frame.
    QImage screen;
    const QPoint shownAt = map->mapToGlobal(shared);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            screen = screenImage();
            return colourNear(screen, shownAt.x(), shownAt.y(), 1, mapcolour::kCurrent);
        },
        5000))
        << std::hex << screen.pixel(shownAt);
    saveArtifact(screen.copy(frame().frameGeometry()), QStringLiteral("mainframe-level-window.png"));
}

TEST_F(LevelWindowDisplay, MouseWheelAndKeysMoveTheMap)
{
    const Level& level = window->document().level();
    const QPointF centre(map->width() / 2.0, map->height() / 2.0);
    QWheelEvent wheel(centre, map->mapToGlobal(centre.toPoint()), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(map, &wheel);
    EXPECT_FLOAT_EQ(level.zoom, 8.0f * 1.2f);

    // Asked for the focus, the map's container hands it to the map.
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    window->mapSurface()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QGuiApplication::focusWindow() == map; }, 5000));
    const float x = level.viewOffsetX;
    QTest::keyClick(map, Qt::Key_Right);
    EXPECT_FLOAT_EQ(level.viewOffsetX, x + 64.0f / level.zoom);

    // The map follows a middle-button drag.
    const float z = level.viewOffsetZ;
    const QPoint from = centre.toPoint();
    QTest::mousePress(map, Qt::MiddleButton, Qt::NoModifier, from);
    const QPointF to = from + QPoint(0, 48);
    QMouseEvent move(QEvent::MouseMove, to, to, map->mapToGlobal(to.toPoint()), Qt::NoButton, Qt::MiddleButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(map, &move);
    QTest::mouseRelease(map, Qt::MiddleButton, Qt::NoModifier, from + QPoint(0, 48));
    EXPECT_FLOAT_EQ(level.viewOffsetZ, z + 48.0f / level.zoom);

    // Keys of the view: W switches to Wall mode and the frame follows.
    QTest::keyClick(map, Qt::Key_W);
    EXPECT_EQ(level.editMode, EditMode::Wall);
    EXPECT_EQ(app->router().isChecked(kModeWall), true);
    // Tab belongs to the view: it hides the preview inset.
    ASSERT_TRUE(window->mapView().insetShown());
    QTest::keyClick(map, Qt::Key_Tab);
    EXPECT_FALSE(window->mapView().insetShown());
    EXPECT_EQ(QGuiApplication::focusWindow(), map);

    // A left click in B picks it; the X and Z panes follow the mouse.
    const QPoint inB = pixelOf(24, 8);
    QTest::mouseMove(map, inB);
    QTest::mouseClick(map, Qt::LeftButton, Qt::NoModifier, inB);
    EXPECT_EQ(level.currentSector, 1);
    frame().updateCommandStates();
    const QString paneX = frame().statusPane(kPaneMouseX)->text();
    ASSERT_TRUE(paneX.startsWith(QStringLiteral("X: "))) << paneX.toStdString();
    EXPECT_NEAR(paneX.mid(3).toDouble(), 24.0, 1.0 / level.zoom) << paneX.toStdString();
    EXPECT_FALSE(window->isWindowModified()) << "looking and picking change nothing that is saved";
}

// Edits typed into the map view reach the file: Delete in Sector mode,
// Insert and E in Wall mode, then Ctrl+S; the saved LEV is read back.
TEST_F(LevelWindowDisplay, KeysEditTheLevelAndCtrlSSavesIt)
{
    Level& level = window->document().level();
    ASSERT_TRUE(focusMap());
    ASSERT_EQ(level.editMode, EditMode::Sector);
    ASSERT_EQ(level.currentSector, 0);

    QTest::keyClick(map, Qt::Key_Delete); // START goes; COMPLETE loses its adjoin
    ASSERT_EQ(level.sectorCount(), 1u);
    EXPECT_TRUE(window->isWindowModified());

    QTest::keyClick(map, Qt::Key_W);
    level.sectorAtIndex(0)->currentWall = 3; // COMPLETE's west wall, x = 16
    QTest::keyClick(map, Qt::Key_Insert);    // split in two
    QTest::keyClick(map, Qt::Key_E);         // a new sector on its upper half
    ASSERT_EQ(level.sectorCount(), 2u);

    // The frame's accelerators answer while its map has the keys.
    ASSERT_EQ(QGuiApplication::focusWindow(), map);
    QTest::keyClick(map, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(level.editMode, EditMode::Wall) << "Ctrl+S is Save, not the S key";
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window->isWindowModified(); }, 5000));

    Level saved;
    ASSERT_TRUE(readLevFile(saved, levelPath().toStdString()));
    ASSERT_EQ(saved.sectorCount(), 2u);
    const Sector& complete = *saved.sectorAtIndex(0);
    const Sector& extruded = *saved.sectorAtIndex(1);
    EXPECT_EQ(complete.name(), "COMPLETE");
    EXPECT_EQ(complete.wallCount(), 5u);
    ASSERT_EQ(extruded.wallCount(), 4u);
    // The split half and the new sector's wall are one adjoined pair.
    int pairs = 0;
    for (const auto& wall : complete.walls()) {
        if (wall->mirrorWall != nullptr) {
            ++pairs;
            EXPECT_EQ(wall->adjoinSector, &extruded);
            EXPECT_EQ(wall->mirrorWall->mirrorWall, wall.get());
            EXPECT_EQ(wall->left->x, 16.0f);
            EXPECT_EQ(wall->right->x, 16.0f);
        }
    }
    EXPECT_EQ(pairs, 1);
}

// A run of walls selected with Space in Wall mode and stitched with F5; the
// saved LEV holds the new offsets. The project's DEFAULT.BM, which every
// wall of the level shows, is 40 texels (5 units) wide.
class StitchDisplay : public LevelWindowDisplay {
protected:
    void SetUp() override
    {
        const test::Bytes bm = test::sampleBm(40, 64);
        std::ofstream(project + "DEFAULT.BM", std::ios::binary)
            .write(reinterpret_cast<const char*>(bm.data.data()), static_cast<std::streamsize>(bm.data.size()));
        LevelWindowDisplay::SetUp();
    }
};

TEST_F(StitchDisplay, SpaceSelectsARunAndF5StitchesIt)
{
    Level& level = window->document().level();
    ASSERT_TRUE(focusMap());
    QTest::keyClick(map, Qt::Key_W);
    level.sectorAtIndex(0)->currentWall = 0; // START's south wall, (0, 0) to (16, 0)
    // Space selects it and moves on across the adjoin to COMPLETE's south
    // wall, which the second Space selects.
    QTest::keyClick(map, Qt::Key_Space);
    QTest::keyClick(map, Qt::Key_Space);
    ASSERT_TRUE(level.sectorAtIndex(0)->wallAt(0)->selected);
    ASSERT_TRUE(level.sectorAtIndex(1)->wallAt(0)->selected);
    QTest::keyClick(map, Qt::Key_F5);
    EXPECT_EQ(frame().statusPane(kPaneStatusMessage)->text(), QStringLiteral("Stitched 1 wall."));
    EXPECT_TRUE(window->isWindowModified());

    QTest::keyClick(map, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window->isWindowModified(); }, 5000));
    Level saved;
    ASSERT_TRUE(readLevFile(saved, levelPath().toStdString()));
    ASSERT_EQ(saved.sectorCount(), 2u);
    // 0 + 16 wraps into (0, 5]: 1. The top and bottom were not asked for.
    const Wall& stitched = *saved.sectorAtIndex(1)->wallAt(0);
    EXPECT_EQ(stitched.mid.offsetX, 1.0f);
    EXPECT_EQ(stitched.mid.offsetY, 0.0f);
    EXPECT_EQ(stitched.top.offsetX, 0.0f);
    EXPECT_EQ(stitched.bottom.offsetX, 0.0f);
    EXPECT_EQ(saved.sectorAtIndex(0)->wallAt(0)->mid.offsetX, 0.0f);
}

// Gob & Test from the camera through its menu item, with a stand-in for the
// game launcher that copies LEVEL.GOB aside: the copy's O file starts the
// player where the camera stands.
class GobFromCameraDisplay : public LevelWindowDisplay {
protected:
    void SetUp() override
    {
        test::makeGameFolder(game);
        const std::string launcher = root + "/launcher.sh";
        test::writeText(launcher, "#!/bin/sh\ncp LEVEL.GOB \"$(dirname \"$0\")/aside.part\" && "
                                  "mv \"$(dirname \"$0\")/aside.part\" \"$(dirname \"$0\")/ASIDE.GOB\"\n");
        std::filesystem::permissions(launcher, std::filesystem::perms::owner_all);
        writeSettings("[Paths]\nDFPath=" + game + "\nGameLauncher=" + launcher + " {GameCommand}\n");
        LevelWindowDisplay::SetUp();
    }
};

TEST_F(GobFromCameraDisplay, TheMenuItemStartsThePlayerAtTheCamera)
{
    Level& level = window->document().level();
    ASSERT_GE(level.cameraCount(), 1u);
    level.currentCamera = 0;
    EditorCamera& camera = *level.cameraAt(0);
    camera.x = 20.0f; // in COMPLETE, floor 0
    camera.y = -5.7f;
    camera.z = 12.5f;
    camera.yaw = 135.0f;

    QAction* item = nullptr;
    for (QAction* action : frame().actionsFor(kGobAndTestFromCamera))
        if (action->text() == QStringLiteral("Gob && Test from &Camera"))
            item = action;
    ASSERT_NE(item, nullptr) << "the File menu item";
    frame().updateCommandStates();
    ASSERT_TRUE(item->isEnabled());
    item->trigger();

    const std::string aside = root + "/ASIDE.GOB";
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(aside); }, 10000)) << "the launcher did not run";
    std::string packed;
    for (char c : test::gobEntryText(aside, "TWOROOMS.O"))
        if (!((c == ' ' || c == '\t') && !packed.empty() && packed.back() == ' '))
            packed += c == '\t' ? ' ' : c;
    EXPECT_NE(packed.find("CLASS: SPIRIT DATA: 0 X: 20.00 Y: 0.00 Z: 12.50 PCH: 0.00 YAW: 135.00"), std::string::npos)
        << packed;
    // Gob & Test saved first; the project's O file is byte for byte what the
    // save wrote, its player where it was.
    const ObjectList& objects = window->document().objects();
    EXPECT_EQ(test::fileText(project + "TWOROOMS.O"), objectsText(objects));
    ASSERT_NE(objects.firstSpirit(), nullptr);
    EXPECT_EQ(objects.firstSpirit()->x, 8.0f);
}

// Delete, Ctrl+Z and a save give the original file back; Ctrl+Y and a save
// the level without the sector. The Edit menu names the step.
TEST_F(LevelWindowDisplay, CtrlZTakesBackADeleteAndCtrlYDoesItAgain)
{
    const std::string path = levelPath().toStdString();
    auto fileText = [&path] {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    Level& level = window->document().level();
    ASSERT_TRUE(focusMap());

    // The file as the editor writes it, before any edit.
    QTest::keyClick(map, Qt::Key_S, Qt::ControlModifier);
    window->document().markModified();
    QTest::keyClick(map, Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(window->isWindowModified());
    const std::string original = fileText();

    QTest::keyClick(map, Qt::Key_Delete);
    ASSERT_EQ(level.sectorCount(), 1u);
    frame().updateCommandStates();
    QAction* undo = frame().actionsFor(kUndo).front();
    EXPECT_EQ(undo->text(), QStringLiteral("&Undo Delete Sector\tCtrl+Z"));
    EXPECT_TRUE(undo->isEnabled());

    QTest::keyClick(map, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(level.sectorCount(), 2u);
    EXPECT_FALSE(window->isWindowModified()) << "back where it was saved";
    window->document().markModified();
    QTest::keyClick(map, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(fileText(), original);

    QTest::keyClick(map, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(level.sectorCount(), 1u);
    EXPECT_TRUE(window->isWindowModified());
    QTest::keyClick(map, Qt::Key_S, Qt::ControlModifier);
    Level saved;
    ASSERT_TRUE(readLevFile(saved, path));
    ASSERT_EQ(saved.sectorCount(), 1u);
    EXPECT_EQ(saved.sectorAtIndex(0)->name(), "COMPLETE");
}

// Right drags with synthetic mouse events move a sector and then a vertex;
// the saved LEV holds the new places.
TEST_F(LevelWindowDisplay, RightDragsMoveASectorAndAVertexIntoTheFile)
{
    Level& level = window->document().level();
    level.gridVisible = true;
    level.gridSize = 8;
    level.gridDivisor = 1;
    ASSERT_TRUE(focusMap());
    auto rightDrag = [this](QPoint from, QPoint to) {
        QTest::mousePress(map, Qt::RightButton, Qt::NoModifier, from);
        QMouseEvent move(QEvent::MouseMove, to, map->mapToGlobal(to), Qt::NoButton, Qt::RightButton, Qt::NoModifier);
        QCoreApplication::sendEvent(map, &move);
        QTest::mouseRelease(map, Qt::RightButton, Qt::NoModifier, to);
    };

    // START (centre (8, 8)) to (8, -24): its corners and COMPLETE's shared
    // ones go 32 down.
    ASSERT_EQ(level.currentSector, 0);
    rightDrag(pixelOf(8, 8), pixelOf(8, -24));
    EXPECT_TRUE(window->isWindowModified());

    // START's corner (16, 16), now at (16, -16), to the grid point (24, -16).
    QTest::keyClick(map, Qt::Key_V);
    level.sectorAtIndex(0)->currentVertex = 2;
    rightDrag(pixelOf(16, -16), pixelOf(23, -15));

    ASSERT_EQ(QGuiApplication::focusWindow(), map);
    QTest::keyClick(map, Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(window->isWindowModified());
    Level saved;
    ASSERT_TRUE(readLevFile(saved, levelPath().toStdString()));
    const Sector& start = *saved.sectorAtIndex(0);
    const Sector& complete = *saved.sectorAtIndex(1);
    EXPECT_EQ(start.vertexAt(0)->z, -32.0f);
    EXPECT_EQ(start.vertexAt(2)->x, 24.0f);
    EXPECT_EQ(start.vertexAt(2)->z, -16.0f);
    // COMPLETE's corners shared with START moved along; its far side stayed.
    EXPECT_EQ(complete.vertexAt(0)->z, -32.0f);
    EXPECT_EQ(complete.vertexAt(1)->z, 0.0f);
}

// The tool bar's Draw Sector, then clicks on the map: a room north of START
// (flipped first to run clockwise, as the game's sectors do), its corners
// snapped to START's and to the grid. The saved LEV holds it, opening into
// START.
TEST_F(LevelWindowDisplay, ARoomDrawnWithClicksIsSavedAdjoinedToItsNeighbour)
{
    Level& level = window->document().level();
    level.gridVisible = true;
    level.gridSize = 8;
    level.gridDivisor = 1;
    level.viewOffsetX = 8.0f;
    level.viewOffsetZ = 16.0f;
    ASSERT_TRUE(focusMap());
    ASSERT_EQ(level.currentSector, 0);
    QTest::keyClick(map, Qt::Key_F);

    QAction* button = frame().actionsFor(command::kModeDrawSector).back();
    button->trigger();
    ASSERT_TRUE(window->mapView().drawing());
    const QPoint corners[] = {pixelOf(0, 16) + QPoint(2, -1), pixelOf(0, 32) + QPoint(-5, 6),
                              pixelOf(16, 32) + QPoint(4, 4), pixelOf(16, 16) + QPoint(-2, 2)};
    for (const QPoint& at : corners) {
        QTest::mouseMove(map, at);
        QTest::mouseClick(map, Qt::LeftButton, Qt::NoModifier, at);
    }
    ASSERT_EQ(window->mapView().drawnCorners().size(), 4u);
    // The outline so far and the line on to the mouse are drawn.
    QTest::mouseMove(map, pixelOf(8, 8));
    const QImage image = drawn();
    saveArtifact(image, QStringLiteral("map-draw-sector.png"));
    const QPoint onWall = pixelOf(0, 20);
    EXPECT_TRUE(colourNear(image, onWall.x(), onWall.y(), 2, window->mapView().highlight));

    QTest::mouseClick(map, Qt::LeftButton, Qt::NoModifier, pixelOf(0, 16));
    ASSERT_FALSE(window->mapView().drawing());
    ASSERT_EQ(level.sectorCount(), 3u);
    EXPECT_EQ(level.currentSector, 2);
    EXPECT_TRUE(window->isWindowModified());

    // Saved in draw mode (D), the level keeps the edit mode under it.
    ASSERT_EQ(QGuiApplication::focusWindow(), map);
    QTest::keyClick(map, Qt::Key_D);
    ASSERT_TRUE(window->mapView().drawing());
    QTest::keyClick(map, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window->isWindowModified(); }, 5000));
    Level saved;
    ASSERT_TRUE(readLevFile(saved, levelPath().toStdString()));
    EXPECT_EQ(saved.editMode, EditMode::Sector);
    ASSERT_EQ(saved.sectorCount(), 3u);
    const Sector& start = *saved.sectorAtIndex(0);
    const Sector& room = *saved.sectorAtIndex(2);
    ASSERT_EQ(room.wallCount(), 4u);
    std::vector<std::pair<float, float>> points;
    for (const auto& vertex : room.vertices())
        points.emplace_back(vertex->x, vertex->z);
    std::sort(points.begin(), points.end());
    EXPECT_EQ(points, (std::vector<std::pair<float, float>>{{0, 16}, {0, 32}, {16, 16}, {16, 32}}));
    int pairs = 0;
    for (const auto& wall : room.walls()) {
        if (wall->mirrorWall == nullptr)
            continue;
        ++pairs;
        EXPECT_EQ(wall->adjoinSector, &start);
        EXPECT_EQ(wall->mirrorWall->mirrorWall, wall.get());
        EXPECT_EQ(wall->mirrorWall->adjoinSector, &room);
        EXPECT_EQ(wall->left->z, 16.0f);
        EXPECT_EQ(wall->right->z, 16.0f);
    }
    EXPECT_EQ(pairs, 1);
}

// Two level windows, the second over the lower part of the first: a click
// in a map makes its level window the active one, in front, and the map
// gets the keys; the screen shows the front window's map where the two
// overlap, whichever is in front. The first map's preview inset (blue)
// lies in the covered part; the second's is hidden.
TEST_F(LevelWindowDisplay, OverlappingWindowsEachGetTheirKeysAndStackOnTheScreen)
{
    test::writeText(project + "OTHER.LEV", test::fileText(levelPath().toStdString()));
    LevelWindow* first = window;
    LevelWindow* second = commands().openLevel(levelPath("OTHER.LEV"));
    ASSERT_NE(second, nullptr);
    MapViewWindow* firstMap = map;
    MapViewWindow* secondMap = second->mapWindow();
    first->showNormal();
    second->showNormal();
    first->setGeometry(0, 0, 520, 420);
    second->setGeometry(0, 260, 520, 420);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(secondMap));
    ASSERT_TRUE(QTest::qWaitFor([secondMap] { return secondMap->hasDevice(); }, 5000));
    const Level& firstLevel = first->document().level();
    const Level& secondLevel = second->document().level();
    const QPoint firstInset(20, backgroundRow(first->mapView()));
    const QPoint insetOnScreen = firstMap->mapToGlobal(firstInset);
    ASSERT_TRUE(second->frameGeometry().contains(first->mapToParent(firstInset)))
        << "the second window covers the first one's inset";

    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    ASSERT_TRUE(clickMap(*secondMap, mapPixelOf(*second, 8, 8)));
    EXPECT_EQ(frame().mdiArea()->activeSubWindow(), second);
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Tab);
    EXPECT_FALSE(second->mapView().insetShown());
    EXPECT_TRUE(first->mapView().insetShown());
    const float firstX = firstLevel.viewOffsetX;
    const float secondX = secondLevel.viewOffsetX;
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Right);
    EXPECT_EQ(firstLevel.viewOffsetX, firstX);
    EXPECT_NE(secondLevel.viewOffsetX, secondX);
    QImage screen;
    EXPECT_FALSE(QTest::qWaitFor(
        [&] {
            screen = screenImage();
            return isColour(screen.pixel(insetOnScreen), 0xFF0000FF);
        },
        1000))
        << "the first map draws over the second window";
    saveArtifact(screen.copy(frame().frameGeometry()), QStringLiteral("overlapping-second-in-front.png"));

    // A click in the first map's uncovered part brings it forward.
    ASSERT_TRUE(clickMap(*firstMap, mapPixelOf(*first, 8, 8)));
    EXPECT_EQ(frame().mdiArea()->activeSubWindow(), first);
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Right);
    EXPECT_NE(firstLevel.viewOffsetX, firstX);
    EXPECT_EQ(secondLevel.viewOffsetX, secondX + 64.0f / secondLevel.zoom);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            screen = screenImage();
            return isColour(screen.pixel(insetOnScreen), 0xFF0000FF);
        },
        5000))
        << std::hex << screen.pixel(insetOnScreen);
    saveArtifact(screen.copy(frame().frameGeometry()), QStringLiteral("overlapping-first-in-front.png"));

    // Both maps read back: each its own level where its view puts it. Their
    // contexts share the framework's objects (textures made once).
    for (LevelWindow* each : {first, second}) {
        EXPECT_TRUE(QOpenGLContext::areSharing(each->mapWindow()->context(), RenderFramework::instance().context()));
        const QImage image = each->mapWindow()->grabMap().convertToFormat(QImage::Format_ARGB32);
        const QPoint outer = mapPixelOf(*each, 24, 16); // B's north wall
        EXPECT_TRUE(colourNear(image, outer.x(), outer.y(), 1, mapcolour::kPlain)) << std::hex << image.pixel(outer);
        const bool inset = isColour(image.pixel(20, backgroundRow(each->mapView())), 0xFF0000FF);
        EXPECT_EQ(inset, each == first);
    }

    // Minimised, the first map leaves the screen; restored and tiled, both
    // show whole, the first one's inset where its window now is.
    first->showMinimized();
    EXPECT_TRUE(QTest::qWaitFor([firstMap] { return !firstMap->isExposed(); }, 5000));
    first->showNormal();
    frame().mdiArea()->tileSubWindows();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(firstMap));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(secondMap));
    EXPECT_FALSE(first->frameGeometry().intersects(second->frameGeometry()));
    const QPoint tiledInset = firstMap->mapToGlobal(QPoint(20, backgroundRow(first->mapView())));
    // The start-up notice must not stand over the inset.
    frame().noticePresenter().dismiss();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            screen = screenImage();
            return isColour(screen.pixel(tiledInset), 0xFF0000FF);
        },
        5000))
        << std::hex << screen.pixel(tiledInset);
}

// A dock floated over the map stays in front of it while the map draws
// frame after frame under it.
TEST_F(LevelWindowDisplay, AFloatingDockStaysInFrontOfTheMap)
{
    window->showMaximized();
    QDockWidget* dock = frame().propertyDock(EditMode::Sector);
    ASSERT_NE(dock, nullptr);
    dock->setFloating(true);
    const QPoint mapMiddle = map->mapToGlobal(QPoint(map->width() / 2, map->height() / 2));
    dock->setGeometry(QRect(mapMiddle - QPoint(120, 90), QSize(240, 180)));
    dock->show();
    dock->raise();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dock));
    ASSERT_TRUE(focusMap());
    for (int i = 0; i < 3; ++i) {
        int frames = 0;
        const QMetaObject::Connection counting =
            QObject::connect(map, &MapViewWindow::frameSwapped, [&frames] { ++frames; });
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Right);
        EXPECT_TRUE(QTest::qWaitFor([&frames] { return frames > 0; }, 5000));
        QObject::disconnect(counting);
    }
    const QImage own = dock->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QPoint inside(dock->width() / 2, dock->height() - 12);
    QImage screen;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            screen = screenImage();
            return isColour(screen.pixel(dock->mapToGlobal(inside)), own.pixel(inside));
        },
        5000))
        << std::hex << screen.pixel(dock->mapToGlobal(inside)) << " on the screen, " << own.pixel(inside)
        << " in the dock";
    saveArtifact(screen.copy(frame().frameGeometry()), QStringLiteral("floating-dock-over-map.png"));
}

// Project > Check Level lists what the check finds; double-clicking a
// finding makes its element current and centres the map on it, and the
// list follows the next save.
TEST_F(LevelWindowDisplay, CheckLevelListsFindingsAndGoesToThem)
{
    Level& level = window->document().level();
    Sector& complete = *level.sectorAtIndex(1);
    complete.ceilingAltitude = 4.0f; // below its floor at 0 (Y points down)
    level.viewOffsetX = -500.0f;
    ASSERT_TRUE(run(kCheckLevel));
    LevelCheckDock* dock = app->checkCommands()->dock();
    ASSERT_NE(dock, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dock));
    QTreeWidget* list = dock->list();
    int row = -1;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->text(1).startsWith(QStringLiteral("sector 1")))
            row = i;
    }
    ASSERT_GE(row, 0) << list->topLevelItemCount();
    EXPECT_EQ(list->topLevelItem(row)->text(0), QStringLiteral("error"));

    QTreeWidgetItem* item = list->topLevelItem(row);
    const QRect rect = list->visualItemRect(item);
    // An item view takes a double click as the second press on the item.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    EXPECT_EQ(level.currentSector, 1);
    EXPECT_EQ(level.editMode, EditMode::Sector);
    EXPECT_FLOAT_EQ(level.viewOffsetX, 24.0f);
    EXPECT_FLOAT_EQ(level.viewOffsetZ, 8.0f);

    // Mended and saved, the level is clean.
    complete.ceilingAltitude = -16.0f;
    window->document().markModified();
    ASSERT_TRUE(run(kFileSave));
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(2), QStringLiteral("Nothing found."));
}

// The map's window keeps drawing when its container moves to another
// top-level window.
TEST(MapViewWindowDisplay, DrawsAgainAfterMovingToAnotherWindow)
{
    QTemporaryDir folder;
    FrameworkOptions options;
    options.programFolder = folder.path().toStdString();
    ASSERT_TRUE(RenderFramework::instance().startUp(options)) << RenderFramework::instance().lastError();
    {
        Level level;
        Sector& a = testlevels::square(level, 0, 0);
        Sector& b = testlevels::square(level, 16, 0);
        testlevels::adjoinSideBySide(level, a, b);
        level.zoom = 4.0f;
        level.viewOffsetX = 16.0f;
        level.viewOffsetZ = 8.0f;
        level.currentSector = 5; // none
        MapView view(level);

        auto* map = new MapViewWindow(view, nullptr);
        auto first = std::make_unique<QWidget>();
        first->resize(160, 120);
        QWidget* container = QWidget::createWindowContainer(map, first.get());
        container->resize(160, 120);
        first->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(map));
        ASSERT_TRUE(QTest::qWaitFor([map] { return map->hasDevice(); }, 5000));
        auto shown = [map](QPoint at, std::uint32_t argb) {
            return QTest::qWaitFor([&] { return isColour(screenImage().pixel(map->mapToGlobal(at)), argb); }, 5000);
        };
        EXPECT_TRUE(shown({80, 60}, mapcolour::kAdjoined));

        auto second = std::make_unique<QWidget>();
        second->resize(160, 120);
        second->move(300, 300);
        container->setParent(second.get());
        container->show();
        second->show();
        first.reset();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(map));
        EXPECT_TRUE(shown({80, 60}, mapcolour::kAdjoined));
        EXPECT_TRUE(shown({16, 60}, mapcolour::kPlain));
        const QImage read = map->grabMap().convertToFormat(QImage::Format_ARGB32);
        EXPECT_TRUE(isColour(read.pixel(80, 60), mapcolour::kAdjoined)) << std::hex << read.pixel(80, 60);
    }
    RenderFramework::instance().shutDown();
}

} // namespace
} // namespace zotel
