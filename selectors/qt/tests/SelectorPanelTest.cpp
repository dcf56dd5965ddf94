// The selector panel as a widget on the offscreen platform: what a press
// and release with the mouse decide, the edge drag, hover texts and colours,
// the pictures through the palette, the animation timer, the filter field
// and the sound preview following the pointer.

#include "selectors/qt/SelectorPanel.h"
#include "selectors/qt/SoundPreview.h"

#include "gamedata/BmTexture.h"
#include "gamedata/VocSound.h"
#include "levellib/Level.h"
#include "levellib/ObjectList.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace zotel {
namespace {

// A texture whose cells are filled with one colour index each.
std::unique_ptr<BmTexture> texture(int size, const std::vector<std::uint8_t>& colours)
{
    // Marks the texture as multiple only when it has more than one cell, which is why a one-colour
    // texture is reported as "Type: Simple". Every pixel of each cell holds that cell's colour
    // index, so any point inside the picture shows that index through the palette.
    auto bm = std::make_unique<BmTexture>();
    bm->multiple = colours.size() > 1;
    for (std::uint8_t colour : colours) {
        ImageCell cell(size, size);
        std::fill(cell.pixels.begin(), cell.pixels.end(), colour);
        bm->cells.push_back(std::move(cell));
    }
    return bm;
}

QRgb colourAt(QWidget& widget, QPoint at)
{
    // ORs full alpha into the grabbed pixel so that it compares equal to palette.argb() and qRgb()
    // values, which both carry an alpha of 0xFF, whatever alpha the grab leaves.
    return widget.grab().toImage().pixel(at) | 0xFF000000u;
}

// Three 64 x 64 game textures in one row of a texture panel 290 wide.
class SelectorPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The names are added before the fill in SetUp, so the panel sees all three and the
        // assertion below stops every test early if it does not.
        game.textures.add("ALPHA.BM", texture(64, {20}));
        game.textures.add("BETA.BM", texture(64, {40}));
        game.textures.add("GAMMA.BM", texture(64, {60}));
        palette = Palette::builtIn();
        open(panel);
        panel.fill(SelectorSource::Game);
        ASSERT_EQ(panel.model().itemCount(), 3u);
    }

    // Shows the panel alone: a pointer move goes to the window under it.
    void open(SelectorPanel& shown)
    {
        if (&shown != &panel)
            panel.hide();
        // The lambda hands out pointers to the fixture's members and nullptr for the project list,
        // which is what makes the Project source come up empty in the tests below.
        shown.setSources([this] { return SelectorSources{&game, nullptr, &level, &objects, &palette}; });
        // The 600-pixel height leaves room below the single row of 64-high items, which the blank
        // point at y 400 relies on.
        shown.resize(shown.width(), 600);
        shown.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
        // Each call adds its own connections, so picks and closes count the signals of whichever
        // panel was opened, and a second opened panel feeds the same counters.
        QObject::connect(&shown, &SelectorPanel::picked, [this](const QString& name) { picks.push_back(name); });
        QObject::connect(&shown, &SelectorPanel::closeRequested, [this] { ++closes; });
    }

    int indexOf(const std::string& name) const
    {
        // Searches the model's current items, which are the filtered ones. An absent name gives
        // -1, the same value the model uses for "nothing selected", so selectedIndex() can be
        // compared with indexOf() directly.
        const std::vector<SelectorItem>& items = panel.model().items();
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i].name == name)
                return static_cast<int>(i);
        }
        return -1;
    }
    QPoint centre(const std::string& name) const { return panel.itemCentre(indexOf(name)); }
    // Inside the item's highlight, outside its picture.
    QPoint margin(const std::string& name) const
    {
        const SelectorItem* item = panel.model().itemAt(indexOf(name));
        // Steps two pixels up and left from the item's top-left corner. Subtracting the scroll
        // position turns model coordinates into item-area coordinates.
        return QPoint(item->x - 2, item->y - panel.model().scrollPosition() - 2);
    }
    QWidget* area() const { return panel.itemArea(); }

    // All of these are declared before the panel, so they are destroyed after it.
    ResourceLists game;
    Level level;
    ObjectList objects;
    Palette palette;
    std::vector<QString> picks;
    int closes = 0;
    SelectorPanel panel{AssetKind::Texture}; // last: its items point into the lists above
};

TEST_F(SelectorPanelTest, PressAndReleaseDecideWhatIsPickedAndWhetherThePanelCloses)
{
    const QPoint blank(200, 400); // below the only row
    // At x 3 the press lands in the left-edge drag zone, as the width test below shows, so it
    // starts a resize rather than a pick.
    const QPoint edge(3, 40);
    const struct {
        const char* what;
        QPoint press;
        QPoint release;
        Qt::KeyboardModifiers modifiers;
        std::vector<QString> picks;
        int closes;
        const char* selected; // after the release
    } cases[] = {
        {"click on an item", centre("BETA.BM"), centre("BETA.BM"), Qt::NoModifier, {"BETA.BM"}, 1, "BETA.BM"},
        {"Ctrl+click selects only", centre("BETA.BM"), centre("BETA.BM"), Qt::ControlModifier, {}, 0, "BETA.BM"},
        // The preselected ALPHA.BM must not be written by a click beside the items.
        {"click on blank space", blank, blank, Qt::NoModifier, {}, 1, "ALPHA.BM"},
        {"press on an item, release beside it", centre("BETA.BM"), blank, Qt::NoModifier, {"BETA.BM"}, 1, "BETA.BM"},
        {"edge press and release", edge, edge, Qt::NoModifier, {}, 0, "ALPHA.BM"},
    };
    for (const auto& test : cases) {
        picks.clear();
        closes = 0;
        // The lower-case name still selects ALPHA.BM, as the assertion checks, so prepareOpen
        // matches names without regard to case. Each case starts again from that preselection and
        // from cleared counters.
        panel.prepareOpen(std::string("alpha.bm"));
        ASSERT_EQ(panel.model().selectedIndex(), indexOf("ALPHA.BM"));
        // Press and release are sent separately so they can land on different points. In the
        // fourth case the item under the press decides the pick, even though the release lands on
        // blank space.
        QTest::mousePress(area(), Qt::LeftButton, test.modifiers, test.press);
        QTest::mouseRelease(area(), Qt::LeftButton, test.modifiers, test.release);
        EXPECT_EQ(picks, test.picks) << test.what;
        EXPECT_EQ(closes, test.closes) << test.what;
        EXPECT_EQ(panel.model().selectedIndex(), indexOf(test.selected)) << test.what;
    }
}

TEST_F(SelectorPanelTest, TheLeftEdgeDragsTheWidthDownToTheKindsMinimum)
{
    std::vector<int> widths;
    QObject::connect(&panel, &SelectorPanel::panelWidthChanged, [&](int width) { widths.push_back(width); });
    // The width follows the pointer's offset from the press point, not from the last move.
    // Pressing at 3 and moving to -37 gives 300 + 40 = 340, and moving to -17 gives 300 + 20 =
    // 320. Moving to 200 would give 300 - 197 = 103, which is clamped to 290, the texture kind's
    // minimum. panelWidthChanged is emitted once for each of these steps.
    panel.setPanelWidth(300);
    QTest::mousePress(area(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 40));
    QTest::mouseMove(area(), QPoint(-37, 40));
    EXPECT_EQ(panel.panelWidth(), 340);
    EXPECT_EQ(panel.width(), 340);
    QTest::mouseMove(area(), QPoint(-17, 40));
    EXPECT_EQ(panel.panelWidth(), 320);
    QTest::mouseMove(area(), QPoint(200, 40));
    EXPECT_EQ(panel.panelWidth(), 290);
    QTest::mouseRelease(area(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 40));
    EXPECT_EQ(widths, (std::vector<int>{340, 320, 290}));
    EXPECT_TRUE(picks.empty());
    EXPECT_EQ(closes, 0);

    SelectorPanel sounds(AssetKind::Sound);
    open(sounds);
    // A drag of 88 to the right from 100 would give 12, which is clamped to 64, the sound kind's
    // minimum.
    sounds.setPanelWidth(100);
    QTest::mousePress(sounds.itemArea(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 40));
    QTest::mouseMove(sounds.itemArea(), QPoint(90, 40));
    QTest::mouseRelease(sounds.itemArea(), Qt::LeftButton, Qt::NoModifier, QPoint(90, 40));
    EXPECT_EQ(sounds.panelWidth(), 64);
}

TEST_F(SelectorPanelTest, ADragCutShortByHidingDoesNotOutliveIt)
{
    panel.setPanelWidth(300);
    panel.show();
    QTest::mousePress(area(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 40));
    // Hiding the panel drops the press, so the later move over GAMMA.BM does not resize it, and
    // the click afterwards is treated as an ordinary pick.
    panel.hide(); // the release never comes
    panel.show();
    panel.prepareOpen(std::string("ALPHA.BM"));
    QTest::mouseMove(area(), centre("GAMMA.BM"));
    EXPECT_EQ(panel.panelWidth(), 300);
    QTest::mouseClick(area(), Qt::LeftButton, Qt::NoModifier, centre("GAMMA.BM"));
    EXPECT_EQ(picks, std::vector<QString>{QStringLiteral("GAMMA.BM")});
}

TEST_F(SelectorPanelTest, OpeningKeepsTheSourceWhenTheFilterHidesEveryItem)
{
    panel.fill(SelectorSource::Game);
    QTest::keyClicks(panel.filterField(), QStringLiteral("zzz"));
    ASSERT_EQ(panel.model().itemCount(), 0u);
    // With no name to preselect and nothing listed, the checked source button must survive.
    // Clearing the filter then brings back all three items, which shows the fill itself was kept
    // behind the filter.
    panel.prepareOpen(std::nullopt);
    EXPECT_TRUE(panel.sourceButton(SelectorSource::Game)->isChecked());
    panel.filterField()->clear();
    EXPECT_EQ(panel.model().itemCount(), 3u);
}

TEST_F(SelectorPanelTest, PicturesSelectionAndHoverAreDrawnInTheirColours)
{
    panel.prepareOpen(std::string("ALPHA.BM"));
    // Hovering GAMMA.BM fills the info texts while ALPHA.BM stays selected, so the margins below
    // show the selected, hovered and plain colours side by side.
    QTest::mouseMove(area(), centre("GAMMA.BM"));
    EXPECT_EQ(panel.infoText(0)->text(), QStringLiteral("Filename: GAMMA.BM"));
    EXPECT_EQ(panel.infoText(1)->text(), QStringLiteral("Type: Simple"));

    EXPECT_EQ(colourAt(*area(), centre("ALPHA.BM")), palette.argb(20));
    EXPECT_EQ(colourAt(*area(), centre("GAMMA.BM")), palette.argb(60));
    EXPECT_EQ(colourAt(*area(), margin("ALPHA.BM")), panel.palette().color(QPalette::Highlight).rgb());
    // The hover colour is a fixed RGB value, not taken from the widget palette like the selection
    // and button colours.
    EXPECT_EQ(colourAt(*area(), margin("GAMMA.BM")), qRgb(252, 202, 105));
    EXPECT_EQ(colourAt(*area(), margin("BETA.BM")), panel.palette().color(QPalette::Button).rgb());

    // The pointer leaves: no hover, no texts.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(area(), &leave);
    EXPECT_EQ(panel.model().hoveredIndex(), -1);
    EXPECT_TRUE(panel.infoText(0)->text().isEmpty());
    EXPECT_EQ(colourAt(*area(), margin("GAMMA.BM")), panel.palette().color(QPalette::Button).rgb());

    // Another palette: the pictures are made again in its colours.
    std::array<std::uint8_t, Palette::kBytes> sixBit = palette.sixBit();
    // Changes the first byte of entry 60 to 63 minus itself, which stays within the six-bit range
    // 0 to 63. Because 63 is odd, 63 - v never equals v, so the colour always changes, and the
    // grab must show the new one.
    sixBit[3 * 60] = static_cast<std::uint8_t>(63 - sixBit[3 * 60]);
    palette.setSixBit(sixBit);
    EXPECT_EQ(colourAt(*area(), centre("GAMMA.BM")), palette.argb(60));
}

TEST_F(SelectorPanelTest, TheTimerStepsThroughTheCellsOfAMultipleTexture)
{
    // The three-cell texture is added after SetUp, so a new fill is needed for the panel to see it
    // and start its timer.
    game.textures.add("SWITCH.BM", texture(64, {20, 90, 140}));
    panel.fill(SelectorSource::Game);
    ASSERT_TRUE(panel.timerRunning());
    const QPoint at = centre("SWITCH.BM");
    const std::uint32_t start = panel.tick();
    // The shown cell is tick % 3. For example, a tick of 4 selects cell 1, whose colour index is
    // 90. The wait allows up to two seconds for at least one step.
    EXPECT_EQ(colourAt(*area(), at), palette.argb(std::vector<std::uint8_t>{20, 90, 140}[start % 3]));
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.tick() != start; }, 2000));
    EXPECT_EQ(colourAt(*area(), at), palette.argb(std::vector<std::uint8_t>{20, 90, 140}[panel.tick() % 3]));
}

TEST_F(SelectorPanelTest, TheFilterNarrowsTheItemsAsOneTypes)
{
    // "mm" matches only GAMMA.BM, so the filter is a substring match. The other cases in this file
    // show that it also ignores case.
    QTest::keyClicks(panel.filterField(), QStringLiteral("mm"));
    EXPECT_EQ(panel.model().itemCount(), 1u);
    EXPECT_EQ(panel.model().items().front().name, "GAMMA.BM");
    // A new fill keeps the filter.
    panel.fill(SelectorSource::Game);
    EXPECT_EQ(panel.model().itemCount(), 1u);
    panel.filterField()->clear();
    EXPECT_EQ(panel.model().itemCount(), 3u);
}

TEST_F(SelectorPanelTest, SourceButtonsAndCategoryListFillFromTheirSource)
{
    // The level's table holds only BETA.BM, and only one floor uses it, so the Used source lists
    // just that name.
    level.textures.add("BETA.BM");
    Sector& sector = *level.newSector();
    sector.floor.texture = level.textures.findByName("BETA.BM");
    panel.sourceButton(SelectorSource::Used)->click();
    ASSERT_EQ(panel.model().itemCount(), 1u);
    EXPECT_EQ(panel.model().items().front().name, "BETA.BM");
    EXPECT_TRUE(panel.sourceButton(SelectorSource::Used)->isChecked());

    // No project list: an empty panel without a timer.
    panel.sourceButton(SelectorSource::Project)->click();
    EXPECT_EQ(panel.model().itemCount(), 0u);
    EXPECT_FALSE(panel.timerRunning());
    EXPECT_FALSE(panel.sourceButton(SelectorSource::Used)->isChecked());

    // Any category but the first shows only its members: none of ours.
    panel.categoryList()->setCurrentIndex(1);
    // setCurrentIndex alone does not emit QComboBox::activated, so the test emits it the way a
    // user's choice would. Picking a category switches the panel back to the Game source.
    emit panel.categoryList()->activated(1);
    EXPECT_TRUE(panel.sourceButton(SelectorSource::Game)->isChecked());
    EXPECT_EQ(panel.model().itemCount(), 0u);
}

// An audio output that only counts.
struct CountingOutput : SoundOutput {
    // Accepts every rate and only counts starts. It never keeps the device, so nothing is read
    // from it.
    explicit CountingOutput(int& starts) : starts_(starts) {}
    bool accepts(int) override { return true; }
    bool start(QIODevice*, int) override
    {
        ++starts_;
        return true;
    }
    void stop() override {}
    int& starts_;
};

TEST_F(SelectorPanelTest, TheHoveredSoundPlaysUntilThePointerLeavesOrThePanelHides)
{
    auto sound = std::make_unique<VocSound>();
    // Three bytes at 11025 Hz, held entirely in the first part.
    sound->firstPart = {128, 140, 150};
    sound->totalBytes = 3;
    sound->sampleRate = 11025;
    game.sounds.add("BEEP.VOC", std::move(sound));
    int starts = 0;
    SoundPreview preview(std::make_unique<CountingOutput>(starts));
    SelectorPanel sounds(AssetKind::Sound);
    sounds.setSoundPreview(&preview);
    open(sounds);
    sounds.fill(SelectorSource::Game);
    ASSERT_EQ(sounds.model().itemCount(), 1u);
    const QPoint on = sounds.itemCentre(0);

    // Hovering starts the output once. Leaving stops it, and moving one pixel while still on the
    // item starts it again.
    QTest::mouseMove(sounds.itemArea(), on);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(preview.playing());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(sounds.itemArea(), &leave);
    EXPECT_FALSE(preview.playing());

    QTest::mouseMove(sounds.itemArea(), on + QPoint(1, 0));
    EXPECT_TRUE(preview.playing());
    // Hiding the panel stops the preview even though the pointer never left the item.
    sounds.hide();
    EXPECT_FALSE(preview.playing());
}

TEST_F(SelectorPanelTest, AnEmptiedPanelOutlivesTheListsItShowed)
{
    auto project = std::make_unique<ResourceLists>();
    // Two cells make the texture multiple, so this panel animates and its timer runs.
    project->textures.add("OWN.BM", texture(64, {20, 40}));
    SelectorPanel own(AssetKind::Texture);
    open(own);
    own.setSources([&] { return SelectorSources{&game, project.get(), &level, &objects, &palette}; });
    own.fill(SelectorSource::Project);
    ASSERT_EQ(own.model().itemCount(), 1u);
    // Painting the item area fills the picture cache, which is why the count is checked only after
    // grab().
    own.itemArea()->grab();
    EXPECT_GT(own.cachedPictures(), 0u);

    // The lists go (their level window closed): the panel lets go first.
    own.clearItems();
    project.reset();
    EXPECT_EQ(own.cachedPictures(), 0u);
    const std::uint32_t start = own.tick();
    QTest::qWait(2 * SelectorPanel::kTimerMs);
    EXPECT_EQ(own.tick(), start);
    QTest::mouseMove(own.itemArea(), QPoint(40, 40));
    own.itemArea()->grab();
    EXPECT_EQ(own.model().hoveredIndex(), -1);
}

} // namespace
} // namespace zotel
