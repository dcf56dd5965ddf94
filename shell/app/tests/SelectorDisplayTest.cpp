// The selector panels in the running program under Xvfb: the wall panel's
// Mid toggle opens the texture selector, a project texture picked with the
// mouse becomes the wall's mid texture in the saved LEV file; each
// selector's picture lands in the build's artifacts folder.

#include "DisplayTestSupport.h"

#include "levellib/LevFormat.h"
#include "mapeditor/MapView.h"
#include "mapeditor/qt/MapViewWindow.h"
#include "panels/qt/PropertyPanels.h"
#include "render/RenderFramework.h"
#include "selectors/qt/SelectorPanel.h"
#include "shell/app/CommandIds.h"
#include "shell/app/SelectorCommands.h"
#include "shell/document/LevelDocument.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCursor>
#include <QDir>
#include <QDockWidget>
#include <QGuiApplication>
#include <QTest>


namespace zotel {
namespace {

using namespace command;

// Fixture for display tests: it writes one project file of each asset kind, then starts the
// program shown with a rendering host, a level window and its map window, and makes the frame
// active.
class SelectorDisplay : public testing::Test, protected test::AppFixture {
protected:
    void SetUp() override
    {
        // One project resource of each kind.
        test::writeBytes(project + "BRICKS.BM", test::sampleBm(64, 64, 40));
        // The two textures have different sizes, so the texture selector has two distinct items.
        test::writeBytes(project + "TILES.BM", test::sampleBm(16, 16, 90, 0x3E));
        test::writeBytes(project + "GUARD.FME", test::sampleFme());
        test::writeBytes(project + "TROOP.WAX", test::sampleWax());
        test::writeBytes(project + "CRATE.3DO", test::sample3do());
        test::writeBytes(project + "BEEP.VOC", test::sampleVoc());
        // startShown fills host, window and map, which the tests and TearDown use.
        ASSERT_TRUE(test::startShown(*this, levelPath(), host, window, map));
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    }

    void TearDown() override
    {
        // The program is shut down before the host it was started with is released.
        app->exitProgram();
        host.reset();
    }

    SelectorCommands& selectors() { return *app->selectorCommands(); }
    PropertyPanels& panels() { return app->panelCommands()->panels(); }

    // Clicks the map at a world point and waits until it has the keys.
    bool clickMap(float x, float z)
    {
        const Level& level = window->document().level();
        const MapView& view = window->mapView();
        // World to pixel: the view's centre plus the offset from the view origin times zoom, with
        // z subtracted because pixel y grows downward. For a 800×600 view, offset (0,0) and zoom
        // 4, the world point (8,1) lands at (432,296). The casts truncate toward zero.
        const QPoint at(view.width() / 2 + static_cast<int>((x - level.viewOffsetX) * level.zoom),
                        view.height() / 2 - static_cast<int>((z - level.viewOffsetZ) * level.zoom));
        QTest::mouseClick(map, Qt::LeftButton, Qt::NoModifier, at);
        // Returns false if the map window has not become the focus window within 5 s.
        return QTest::qWaitFor([this] { return QGuiApplication::focusWindow() == map; }, 5000);
    }

    // Moves the display's pointer onto the item, by way of blank space
    // below the items: a pointer already there would report no move.
    void hover(SelectorPanel& panel, int index)
    {
        QWidget* items = panel.itemArea();
        // The first point is 8 px in from the item area's bottom-left corner, taken as blank
        // space; the second is the item's centre.
        for (const QPoint at : {QPoint(8, items->height() - 8), panel.itemCentre(index)}) {
            QCursor::setPos(items->mapToGlobal(at));
            (void)QTest::qWaitFor([items, at] { return items->mapFromGlobal(QCursor::pos()) == at; }, 2000);
            // The short wait lets the move event reach the panel before the next point.
            QTest::qWait(20);
        }
    }

    int indexOf(const SelectorPanel& panel, const std::string& name)
    {
        const std::vector<SelectorItem>& items = panel.model().items();
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i].name == name)
                return static_cast<int>(i);
        }
        // Returns -1 when no item has that name.
        return -1;
    }

    std::unique_ptr<RenderFrameworkHost> host;
    LevelWindow* window = nullptr;
    MapViewWindow* map = nullptr;
};

TEST_F(SelectorDisplay, APickedProjectTextureReachesTheSavedWall)
{
    // In wall mode a click on the map selects a sector and its nearest wall.
    ASSERT_TRUE(run(kModeWall));
    // Inside START, nearest to its first wall (0,0)-(16,0).
    ASSERT_TRUE(clickMap(8.0f, 1.0f));
    Level& level = window->document().level();
    ASSERT_EQ(level.currentSector, 0);
    // The chosen wall is recorded, so the saved file can be checked at the same index.
    const int wallIndex = level.sectorAtIndex(0)->currentWall;

    QDockWidget* wallDock = frame().propertyDock(EditMode::Wall);
    ASSERT_TRUE(QTest::qWaitFor([wallDock] { return wallDock->isVisible(); }, 5000));
    QAbstractButton* mid = panels().button(1126);
    ASSERT_NE(mid, nullptr);
    // A real mouse click, not click(), so the press goes through normal event delivery.
    QTest::mouseClick(mid, Qt::LeftButton, Qt::NoModifier, mid->rect().center());

    QDockWidget* dock = selectors().dock(AssetKind::Texture);
    ASSERT_TRUE(QTest::qWaitFor([dock] { return dock->isVisible(); }, 5000));
    SelectorPanel& texture = *selectors().panel(AssetKind::Texture);
    QAbstractButton* projectButton = texture.sourceButton(SelectorSource::Project);
    EXPECT_EQ(projectButton->text(), QStringLiteral("Project Textures"));
    QTest::mouseClick(projectButton, Qt::LeftButton, Qt::NoModifier, projectButton->rect().center());
    const int bricks = indexOf(texture, "BRICKS.BM");
    ASSERT_GE(bricks, 0);
    QWidget* items = texture.itemArea();
    // The item area must be visible and laid out before itemCentre() positions are used.
    ASSERT_TRUE(QTest::qWaitFor([items] { return items->isVisible() && items->height() > 100; }, 5000));
    hover(texture, bricks);
    // Hovering the item shows its file name in the first info line.
    EXPECT_TRUE(QTest::qWaitFor(
        [&texture] { return texture.infoText(0)->text() == QStringLiteral("Filename: BRICKS.BM"); }, 5000));
    // A click with no modifier picks the item and closes the selector; a Ctrl-click would keep it
    // open.
    QTest::mouseClick(items, Qt::LeftButton, Qt::NoModifier, texture.itemCentre(bricks));

    ASSERT_TRUE(QTest::qWaitFor([dock] { return !dock->isVisible(); }, 5000));
    EXPECT_FALSE(mid->isChecked());
    EXPECT_TRUE(window->isWindowModified());

    ASSERT_TRUE(run(kFileSave));
    // The save may finish after run() returns, so the test waits until the window is no longer
    // modified.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window->isWindowModified(); }, 5000));
    Level saved;
    // The LEV file is read back into a fresh Level, so the check uses the file on disk rather than
    // the level in memory.
    ASSERT_TRUE(readLevFile(saved, levelPath().toStdString()));
    const Wall* wall = saved.sectorAtIndex(0)->wallAt(wallIndex);
    ASSERT_NE(wall, nullptr);
    ASSERT_NE(wall->mid.texture, nullptr);
    EXPECT_EQ(wall->mid.texture->name(), "BRICKS.BM");
    // The other walls keep theirs.
    const Wall* other = saved.sectorAtIndex(0)->wallAt(wallIndex == 0 ? 1 : 0);
    ASSERT_NE(other->mid.texture, nullptr);
    EXPECT_EQ(other->mid.texture->name(), "DEFAULT.BM");
}

TEST_F(SelectorDisplay, PicturesOfEachSelector)
{
    // Each selector kind is paired with the file name its picture is saved under.
    const struct {
        AssetKind kind;
        const char* file;
    } kinds[] = {{AssetKind::Texture, "selector-texture.png"}, {AssetKind::Frame, "selector-fme.png"},
                 {AssetKind::Animation, "selector-wax.png"},   {AssetKind::Model, "selector-3do.png"},
                 {AssetKind::Sound, "selector-sound.png"}};
    // mkpath also creates any missing parent folders of the artifacts path the build provides.
    QDir().mkpath(QStringLiteral(ZOTEL_ARTIFACTS));
    for (const auto& kind : kinds) {
        SelectorPanel& panel = *selectors().panel(kind.kind);
        selectors().openSelector(panel, std::nullopt);
        QDockWidget* dock = selectors().dock(kind.kind);
        ASSERT_TRUE(QTest::qWaitFor([dock] { return dock->isVisible(); }, 5000)) << kind.file;
        panel.sourceButton(SelectorSource::Project)->click();
        ASSERT_GE(panel.model().itemCount(), 1u) << kind.file;
        // The first item selected, the pointer over the last.
        QTest::mouseClick(panel.itemArea(), Qt::LeftButton, Qt::ControlModifier, panel.itemCentre(0));
        // With a single item, last is 0 and the pointer rests on the selected item.
        const int last = static_cast<int>(panel.model().itemCount()) - 1;
        hover(panel, last);
        EXPECT_TRUE(QTest::qWaitFor([&panel, last] { return panel.model().hoveredIndex() == last; }, 5000))
            << kind.file;
        const QImage picture = dock->grab().toImage();
        EXPECT_FALSE(picture.isNull());
        EXPECT_TRUE(picture.save(QDir(QStringLiteral(ZOTEL_ARTIFACTS)).filePath(QString::fromLatin1(kind.file))));
        // Each selector is closed before the next one opens, so every picture shows only its own
        // dock.
        selectors().closeSelector(panel);
    }
}

} // namespace
} // namespace zotel
