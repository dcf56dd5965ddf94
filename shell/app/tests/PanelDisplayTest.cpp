// The property panels in the running program under Xvfb: a sector picked in
// a level window's map is edited through its panel and the values reach the
// saved LEV file; Ctrl+K asks for a subsector through the New Sector
// dialog; each panel's picture lands in the build's artifacts folder.

#include "DisplayTestSupport.h"

#include "levellib/LevFormat.h"
#include "mapeditor/EditModes.h"
#include "mapeditor/MapView.h"
#include "mapeditor/qt/MapViewWindow.h"
#include "panels/qt/DialogRunner.h"
#include "panels/qt/NewSectorDialog.h"
#include "panels/qt/PropertyPanels.h"
#include "panels/qt/ValidatingLineEdit.h"
#include "render/RenderFramework.h"
#include "shell/app/CommandIds.h"
#include "shell/app/PanelCommands.h"
#include "shell/document/LevelDocument.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QGuiApplication>
#include <QTest>

namespace zotel {
namespace {

using namespace command;

// Drives the real program's property panels with simulated clicks and keys and checks the level
// model, the undo history and the saved file. SetUp opens the level from levelPath() through
// startShown, which fills host, window and map, and then waits for the frame to be active so later
// key clicks reach a focused window. Tests click a world point with clickMap to select a sector,
// then edit through typeInto or run command ids. TearDown clears the dialog runner, exits the
// program and releases the host, in that order.
class PanelDisplay : public testing::Test, protected test::AppFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(test::startShown(*this, levelPath(), host, window, map));
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    }

    void TearDown() override
    {
        // A runner set in a test captures that test's locals by reference, so it is cleared before
        // they are gone.
        setDialogRunner({});
        app->exitProgram();
        host.reset();
    }

    PropertyPanels& panels() { return app->panelCommands()->panels(); }

    // Clicks the map at a world point and waits until it has the keys.
    bool clickMap(float x, float z)
    {
        const Level& level = window->document().level();
        const MapView& view = window->mapView();
        // World to widget: offset from the view's centre by (point − view offset) × zoom, with z
        // subtracted because widget y grows downward; e.g. zoom 2, offset 0, x 24 gives width/2 +
        // 48.
        const QPoint at(view.width() / 2 + static_cast<int>((x - level.viewOffsetX) * level.zoom),
                        view.height() / 2 - static_cast<int>((z - level.viewOffsetZ) * level.zoom));
        QTest::mouseClick(map, Qt::LeftButton, Qt::NoModifier, at);
        // Succeeds only if the map window takes focus within five seconds.
        return QTest::qWaitFor([this] { return QGuiApplication::focusWindow() == map; }, 5000);
    }

    // Clicks into a field as a user does and types the text over what it shows.
    void typeInto(PanelField id, const QString& text)
    {
        ValidatingLineEdit* field = panels().editField(id);
        // Clicking first gives the field focus as a user's click would, which the wait below
        // confirms.
        QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, field->rect().center());
        ASSERT_TRUE(QTest::qWaitFor([field] { return field->hasFocus(); }, 5000));
        // Selecting everything makes the typed text replace the field's old content.
        field->selectAll();
        QTest::keyClicks(field, text);
    }

    // Owns the render framework; window and map are non-owning pointers filled by startShown.
    std::unique_ptr<RenderFrameworkHost> host;
    LevelWindow* window = nullptr;
    MapViewWindow* map = nullptr;
};

TEST_F(PanelDisplay, TypedFloorAltitudeAndLightReachTheSavedFile)
{
    Level& level = window->document().level();
    ASSERT_TRUE(clickMap(24.0f, 8.0f)); // COMPLETE
    ASSERT_EQ(level.currentSector, 1);
    QDockWidget* dock = frame().propertyDock(EditMode::Sector);
    ASSERT_TRUE(QTest::qWaitFor([dock] { return dock->isVisible(); }, 5000));
    EXPECT_EQ(panels().editField(PanelField::SectorName)->text(), QStringLiteral("COMPLETE"));

    // Enter in the map: the sector panel takes the keys.
    QTest::keyClick(map, Qt::Key_Return);
    // Passes once the focused widget is inside the sector dock.
    ASSERT_TRUE(QTest::qWaitFor([dock] { return dock->isAncestorOf(QApplication::focusWidget()); }, 5000));

    // Taken before typing so the later check can count how many undo points the typing added.
    const std::size_t points = window->history().pointCount();
    const int lightBefore = level.sectorAtIndex(1)->ambient();
    typeInto(PanelField::SectorLight, QStringLiteral("40"));
    // The first run is written as it is typed: after "40" the sector holds 31, not 40.
    EXPECT_EQ(level.sectorAtIndex(1)->ambient(), 31);
    typeInto(PanelField::SectorLight, QStringLiteral("12"));
    // Escape leaves the last written value (12) in place.
    QTest::keyClick(panels().editField(PanelField::SectorLight), Qt::Key_Escape);
    EXPECT_EQ(level.sectorAtIndex(1)->ambient(), 12);
    EXPECT_TRUE(window->isWindowModified());
    // Each keystroke was written at once, and the typing is one undo step.
    EXPECT_EQ(window->history().pointCount(), points + 1);
    // One undo reverts both typing runs back to the light before them.
    ASSERT_TRUE(run(kUndo));
    EXPECT_EQ(level.sectorAtIndex(1)->ambient(), lightBefore);
    ASSERT_TRUE(run(kRedo));
    EXPECT_EQ(level.sectorAtIndex(1)->ambient(), 12);

    typeInto(PanelField::FloorAltitude, QStringLiteral("12.5"));
    QTest::keyClick(panels().editField(PanelField::FloorAltitude), Qt::Key_Return);
    // Return hands focus back to the map.
    EXPECT_TRUE(QGuiApplication::focusWindow() == map || window->mapSurface()->hasFocus());
    // The field shows the altitude with the opposite sign: typed 12.5 is stored as −12.5 and shown
    // back as "12.50".
    EXPECT_EQ(level.sectorAtIndex(1)->floorAltitude, -12.5f);
    EXPECT_EQ(panels().editField(PanelField::FloorAltitude)->text(), QStringLiteral("12.50"));

    // Undo takes the altitude back and the panel follows.
    ASSERT_TRUE(run(kUndo));
    // The panel refreshes from the model on undo, showing the sector's earlier zero altitude.
    EXPECT_EQ(panels().editField(PanelField::FloorAltitude)->text(), QStringLiteral("0.00"));
    ASSERT_TRUE(run(kRedo));
    EXPECT_EQ(panels().editField(PanelField::FloorAltitude)->text(), QStringLiteral("12.50"));

    ASSERT_TRUE(run(kFileSave));
    // Saving clears the modified mark; waiting for that ensures the file is written before it is
    // read back.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window->isWindowModified(); }, 5000));
    Level saved;
    ASSERT_TRUE(readLevFile(saved, levelPath().toStdString()));
    ASSERT_EQ(saved.sectorCount(), 2u);
    EXPECT_EQ(saved.sectorAtIndex(1)->floorAltitude, -12.5f);
    EXPECT_EQ(saved.sectorAtIndex(1)->ambient(), 12);
    // Sector 0 is untouched by the edits.
    EXPECT_EQ(saved.sectorAtIndex(0)->floorAltitude, 0.0f);
}

TEST_F(PanelDisplay, CtrlKAsksForASubsectorAndThePreviewGoes)
{
    Level& level = window->document().level();
    ASSERT_TRUE(clickMap(8.0f, 8.0f));
    bool previewShown = false;
    // Stands in for showing the dialog: it records whether the map preview overlay exists while
    // the dialog is up, fills radius 2 and 6 sides, and reports Accepted.
    setDialogRunner([&](QDialog& dialog) {
        previewShown = static_cast<bool>(window->mapView().overlay);
        auto& sector = dynamic_cast<NewSectorDialog&>(dialog);
        sector.radiusField()->setText(QStringLiteral("2"));
        sector.sidesField()->setText(QStringLiteral("6"));
        return static_cast<int>(QDialog::Accepted);
    });
    QTest::keyClick(map, Qt::Key_K, Qt::ControlModifier);
    EXPECT_TRUE(previewShown);
    // The preview is removed once the dialog closes.
    EXPECT_FALSE(window->mapView().overlay);
    ASSERT_EQ(level.sectorCount(), 3u);
    // The new sector is appended at index 2 with one wall per requested side.
    EXPECT_EQ(level.sectorAtIndex(2)->wallCount(), 6u);
    EXPECT_TRUE(window->isWindowModified());
}

TEST_F(PanelDisplay, PicturesOfEachPanel)
{
    ASSERT_TRUE(clickMap(8.0f, 8.0f));
    const struct {
        int command;
        EditMode mode;
        const char* name;
    } modes[] = {{kModeSector, EditMode::Sector, "panel-sector.png"},
                 {kModeWall, EditMode::Wall, "panel-wall.png"},
                 {kModeVertex, EditMode::Vertex, "panel-vertex.png"},
                 {kModeObject, EditMode::Object, "panel-object.png"},
                 {kModeCamera, EditMode::Camera, "panel-camera.png"}};
    // The folder comes from the ZOTEL_ARTIFACTS macro and is created if absent.
    QDir().mkpath(QStringLiteral(ZOTEL_ARTIFACTS));
    for (const auto& mode : modes) {
        ASSERT_TRUE(run(mode.command));
        QDockWidget* dock = frame().propertyDock(mode.mode);
        // Streaming the name makes a failure say which panel never appeared.
        ASSERT_TRUE(QTest::qWaitFor([dock] { return dock->isVisible(); }, 5000)) << mode.name;
        // Gives the newly shown dock a moment to lay out and paint before it is grabbed.
        QTest::qWait(50);
        const QImage picture = dock->grab().toImage();
        EXPECT_FALSE(picture.isNull());
        EXPECT_TRUE(picture.save(QDir(QStringLiteral(ZOTEL_ARTIFACTS)).filePath(QString::fromLatin1(mode.name))));
    }
}

} // namespace
} // namespace zotel
