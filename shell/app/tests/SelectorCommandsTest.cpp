// The selector panels in the running program without OpenGL (the offscreen
// platform): opened by the property panels' toggles and View › Texture
// Selector, a pick as one edit of the active level window, and the panels
// let go of a level window's lists when it closes or another one becomes
// active.

#include "LevelTestSupport.h"

#include "levellib/Level.h"
#include "levellib/ObjectList.h"
#include "panels/qt/PropertyPanels.h"
#include "selectors/qt/SelectorPanel.h"
#include "shell/app/CommandIds.h"
#include "shell/app/SelectorCommands.h"
#include "shell/document/LevelDocument.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDockWidget>
#include <QTest>


namespace zotel {
namespace {

using namespace command;

// TWOROOMS with the project textures OWN.BM and SPARE.BM and the project
// animation OWN.WAX and frame OWN.FME; the game supplies no textures.
class SelectorCommandsTest : public testing::Test, protected test::AppFixture {
protected:
    void SetUp() override
    {
        test::makeGameFolder(game);
        writeSettings("[Paths]\nDFPath=" + game + "\n");
        test::writeBytes(project + "OWN.BM", test::sampleBm(64, 64, 40));
        test::writeBytes(project + "SPARE.BM", test::sampleBm(32, 32, 50));
        test::writeBytes(project + "OWN.WAX", test::sampleWax());
        test::writeBytes(project + "OWN.FME", test::sampleFme());
        ASSERT_TRUE(start({levelPath()}));
        window = active();
        ASSERT_NE(window, nullptr);
    }

    SelectorCommands& selectors() const { return *app->selectorCommands(); }
    PropertyPanels& panels() const { return app->panelCommands()->panels(); }
    SelectorPanel& panel(AssetKind kind) const { return *selectors().panel(kind); }
    Level& level() const { return window->document().level(); }
    Wall& currentWall() const
    {
        Sector* sector = level().sectorAtIndex(level().currentSector);
        return *sector->wallAt(sector->currentWall);
    }
    static std::string textureName(const TextureRef& ref) { return ref.texture != nullptr ? ref.texture->name() : ""; }

    // Clicks the item of that name, as the user does.
    void click(SelectorPanel& shown, const std::string& name, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const std::vector<SelectorItem>& items = shown.model().items();
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i].name == name) {
                QTest::mouseClick(shown.itemArea(), Qt::LeftButton, modifiers, shown.itemCentre(static_cast<int>(i)));
                return;
            }
        }
        ADD_FAILURE() << "no item " << name;
    }
    std::vector<std::string> names(const SelectorPanel& shown) const
    {
        std::vector<std::string> result;
        for (const SelectorItem& item : shown.model().items())
            result.push_back(item.name);
        return result;
    }

    LevelWindow* window = nullptr;
};

TEST_F(SelectorCommandsTest, TheMidToggleOpensTheTextureSelectorAndAPickIsOneUndoStep)
{
    SelectorPanel& texture = panel(AssetKind::Texture);
    QAbstractButton* mid = panels().button(1126);
    ASSERT_NE(mid, nullptr);
    mid->click();
    ASSERT_TRUE(selectors().isOpen(AssetKind::Texture));
    // Filled from the used source: DEFAULT.BM is in neither list.
    EXPECT_TRUE(texture.sourceButton(SelectorSource::Used)->isChecked());
    EXPECT_EQ(texture.model().itemCount(), 0u);

    texture.sourceButton(SelectorSource::Project)->click();
    ASSERT_EQ(texture.model().itemCount(), 2u);
    const std::size_t points = window->history().pointCount();
    click(texture, "OWN.BM");
    EXPECT_EQ(textureName(currentWall().mid), "OWN.BM");
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_EQ(window->history().pointCount(), points + 1);
    // The selector closed and let go of the toggle.
    EXPECT_FALSE(selectors().isOpen(AssetKind::Texture));
    EXPECT_FALSE(mid->isChecked());
    EXPECT_EQ(panels().textureTarget(), TextureTarget::None);

    // Opened again, it shows the wall's texture selected; a click on blank
    // space closes it without writing anything.
    mid->click();
    ASSERT_TRUE(selectors().isOpen(AssetKind::Texture));
    ASSERT_GE(texture.model().selectedIndex(), 0);
    EXPECT_EQ(names(texture)[static_cast<std::size_t>(texture.model().selectedIndex())], "OWN.BM");
    QTest::mouseClick(texture.itemArea(), Qt::LeftButton, Qt::NoModifier, QPoint(200, texture.itemArea()->height() - 4));
    EXPECT_FALSE(selectors().isOpen(AssetKind::Texture));
    EXPECT_EQ(window->history().pointCount(), points + 1);

    // Ctrl keeps the panel open and writes nothing.
    mid->click();
    click(texture, "SPARE.BM", Qt::ControlModifier);
    EXPECT_TRUE(selectors().isOpen(AssetKind::Texture));
    EXPECT_EQ(textureName(currentWall().mid), "OWN.BM");

    ASSERT_TRUE(run(kUndo));
    EXPECT_EQ(textureName(currentWall().mid), "DEFAULT.BM");
}

TEST_F(SelectorCommandsTest, ViewTextureSelectorAndTheDocksOwnButtonsShowAndHideTheSelectors)
{
    EXPECT_TRUE(app->router().isEnabled(kTextureSelector));
    EXPECT_EQ(app->router().isChecked(kTextureSelector), std::optional<bool>(false));
    ASSERT_TRUE(run(kTextureSelector));
    EXPECT_TRUE(selectors().isOpen(AssetKind::Texture));
    EXPECT_EQ(app->router().isChecked(kTextureSelector), std::optional<bool>(true));
    ASSERT_TRUE(run(kTextureSelector));
    EXPECT_FALSE(selectors().isOpen(AssetKind::Texture));

    // The dock's close button closes the selector and lets go of the toggle.
    QAbstractButton* mid = panels().button(1126);
    mid->click();
    ASSERT_TRUE(selectors().isOpen(AssetKind::Texture));
    selectors().dock(AssetKind::Texture)->close();
    EXPECT_FALSE(mid->isChecked());
    EXPECT_EQ(panels().textureTarget(), TextureTarget::None);

    // A dock shown from the frame's dock menu opens its selector.
    QDockWidget* sounds = selectors().dock(AssetKind::Sound);
    sounds->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel(AssetKind::Sound).filled(); }, 2000));
    EXPECT_TRUE(panel(AssetKind::Sound).sourceButton(SelectorSource::Used)->isChecked());
}

TEST_F(SelectorCommandsTest, AClassThatNeedsADataFileOpensItsSelectorAndThePickFollowsTheClass)
{
    // The SPIRIT becomes a sprite: the WAX selector opens with the File toggle down.
    ASSERT_NE(panels().classList(), nullptr);
    panels().classList()->setCurrentIndex(2);
    emit panels().classList()->activated(2);
    ASSERT_TRUE(selectors().isOpen(AssetKind::Animation));
    EXPECT_TRUE(panels().dataFileTargetPressed());
    SelectorPanel& animations = panel(AssetKind::Animation);
    animations.sourceButton(SelectorSource::Project)->click();
    ASSERT_EQ(names(animations), std::vector<std::string>{"OWN.WAX"});

    // An FME pick does not fit a sprite: nothing changes.
    const ObjectList& objects = window->document().objects();
    const LevelObject* object = objects.objectAt(objects.currentObject);
    ASSERT_NE(object, nullptr);
    SelectorPanel& frames = panel(AssetKind::Frame);
    selectors().openSelector(frames, std::nullopt);
    frames.sourceButton(SelectorSource::Project)->click();
    const std::size_t points = window->history().pointCount();
    click(frames, "OWN.FME");
    EXPECT_EQ(object->data, nullptr);
    EXPECT_EQ(objects.frames.size(), 0u);
    EXPECT_EQ(window->history().pointCount(), points);
    EXPECT_TRUE(panels().dataFileTargetPressed());

    click(animations, "OWN.WAX");
    ASSERT_NE(object->data, nullptr);
    EXPECT_EQ(object->data->name(), "OWN.WAX");
    EXPECT_EQ(window->history().pointCount(), points + 1);
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_FALSE(selectors().isOpen(AssetKind::Animation));
    EXPECT_FALSE(panels().dataFileTargetPressed());

    // Picking the file the object has already changes nothing but still
    // lets the File toggle go.
    QAbstractButton* file = panels().button(1080);
    ASSERT_NE(file, nullptr);
    file->click();
    ASSERT_TRUE(panels().dataFileTargetPressed());
    ASSERT_TRUE(selectors().isOpen(AssetKind::Animation));
    animations.sourceButton(SelectorSource::Project)->click();
    click(animations, "OWN.WAX");
    EXPECT_EQ(window->history().pointCount(), points + 1);
    EXPECT_FALSE(selectors().isOpen(AssetKind::Animation));
    EXPECT_FALSE(panels().dataFileTargetPressed());

    // Undo takes the data file and its table entry back.
    ASSERT_TRUE(run(kUndo));
    const LevelObject* undone = objects.objectAt(objects.currentObject);
    ASSERT_NE(undone, nullptr);
    EXPECT_EQ(undone->data, nullptr);
    EXPECT_EQ(objects.sprites.size(), 0u);
}

TEST_F(SelectorCommandsTest, ThePanelsFollowTheActiveWindowAndLetGoOfAClosedOne)
{
    ASSERT_TRUE(run(kTextureSelector));
    SelectorPanel& texture = panel(AssetKind::Texture);
    texture.sourceButton(SelectorSource::Project)->click();
    ASSERT_EQ(texture.model().itemCount(), 2u);
    ASSERT_TRUE(texture.timerRunning());

    // A new level has no project folder: its project source is empty.
    ASSERT_TRUE(run(kFileNew));
    LevelWindow* other = active();
    ASSERT_NE(other, window);
    EXPECT_EQ(texture.model().itemCount(), 0u);
    EXPECT_TRUE(texture.sourceButton(SelectorSource::Project)->isChecked());
    frame().mdiArea()->setActiveSubWindow(window);
    EXPECT_EQ(texture.model().itemCount(), 2u);

    // The window whose lists the items point into closes; the timer ticks
    // and the pointer moves over the items (the sanitizer build watches).
    ASSERT_TRUE(close(other));
    ASSERT_EQ(active(), window);
    ASSERT_TRUE(close(window));
    EXPECT_EQ(active(), nullptr);
    EXPECT_EQ(texture.model().itemCount(), 0u);
    EXPECT_FALSE(selectors().isOpen(AssetKind::Texture));
    const std::uint32_t tick = texture.tick();
    QTest::qWait(2 * SelectorPanel::kTimerMs + 100);
    EXPECT_EQ(texture.tick(), tick);
    QTest::mouseMove(texture.itemArea(), QPoint(40, 40));
    texture.itemArea()->grab();
    EXPECT_FALSE(app->router().isEnabled(kTextureSelector));
}

TEST_F(SelectorCommandsTest, ClosingTheWindowOfTheItemsWhileAnotherStaysRefillsFromThatOne)
{
    ASSERT_TRUE(run(kFileNew));
    LevelWindow* other = active();
    ASSERT_NE(other, window);
    frame().mdiArea()->setActiveSubWindow(window);
    ASSERT_EQ(active(), window);
    ASSERT_TRUE(run(kTextureSelector));
    SelectorPanel& texture = panel(AssetKind::Texture);
    texture.sourceButton(SelectorSource::Project)->click();
    ASSERT_EQ(texture.model().itemCount(), 2u);

    // The items point into this window's project lists; it closes, the other
    // stays active, the timer ticks and the pointer moves over where the
    // items were (the sanitizer build watches).
    ASSERT_TRUE(close(window));
    window = nullptr;
    ASSERT_EQ(active(), other);
    EXPECT_EQ(texture.model().itemCount(), 0u);
    const std::uint32_t tick = texture.tick();
    QTest::qWait(2 * SelectorPanel::kTimerMs + 100);
    EXPECT_EQ(texture.tick(), tick) << "an empty project source runs no timer";
    QTest::mouseMove(texture.itemArea(), QPoint(40, 40));
    texture.itemArea()->grab();

    // The used source of the remaining window still fills.
    texture.sourceButton(SelectorSource::Used)->click();
    EXPECT_TRUE(texture.sourceButton(SelectorSource::Used)->isChecked());
    texture.itemArea()->grab();
}

} // namespace
} // namespace zotel
