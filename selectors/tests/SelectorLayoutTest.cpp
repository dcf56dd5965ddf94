/*
 * Drives SelectorModel's layout, scrolling, hit testing and pointer handling over seven texture
 * entries. The fixture adds the BMs to a resource list, and refill builds a fresh model, lays it
 * out and fills it from that list before the tests call scroll, press, move and release. Item
 * positions are content pixels; pointer y is 124 for the item area's top plus item y minus the
 * scroll position.
 */
#include "selectors/SelectorModel.h"

#include "selectors/tests/SelectorFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zotel {
namespace {

using testing::addBm;

// Seven textures kept in filled order, in a 290-wide panel 300 high:
//   row 0 at y 8:   A (8) 64x64, B (78) 64x128, C (148) 64x64, D (218) 16x64
//   row 1 at y 172: E (8), F (78), G (148), all 64x64
class SelectorLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        addBm(game, "A.BM", 64, 64);
        addBm(game, "B.BM", 64, 128);
        addBm(game, "C.BM", 64, 64);
        addBm(game, "D.BM", 16, 64);
        addBm(game, "E.BM", 64, 64);
        addBm(game, "F.BM", 64, 64);
        addBm(game, "G.BM", 64, 64);
        refill();
    }

    // Replacing the model discards any selection, hover or scroll left by an earlier case before
    // it is laid out and filled again.
    void refill()
    {
        model = SelectorModel(AssetKind::Texture);
        model.layout(290, 300);
        model.fill(SelectorSource::Game, 0, game, nullptr, nullptr, nullptr, {2, false});
    }

    ResourceLists game;
    SelectorModel model{AssetKind::Texture};
};

// Items follow one another 6 pixels after the previous right edge (A ends at 72, B starts at 78),
// and a row is as tall as its tallest picture, so row 0 is 128 high. The maximum is the last
// picture's bottom, 172 + 64 = 236, and the limit is 236 - 160 + 1 = 77.
TEST_F(SelectorLayoutTest, RowsAndScrollRange)
{
    struct Place {
        int x, y, row, rowHeight;
    };
    const std::vector<Place> places = {{8, 8, 0, 128},   {78, 8, 0, 128},  {148, 8, 0, 128}, {218, 8, 0, 128},
                                       {8, 172, 1, 64}, {78, 172, 1, 64}, {148, 172, 1, 64}};
    ASSERT_EQ(model.itemCount(), places.size());
    for (std::size_t i = 0; i < places.size(); ++i) {
        const SelectorItem& item = model.items()[i];
        EXPECT_EQ(item.x, places[i].x) << item.name;
        EXPECT_EQ(item.y, places[i].y) << item.name;
        EXPECT_EQ(item.row, places[i].row) << item.name;
        EXPECT_EQ(item.rowHeight, places[i].rowHeight) << item.name;
    }
    EXPECT_EQ(model.scrollMaximum(), 172 + 64);
    EXPECT_EQ(model.scrollPage(), 300 - 140);
    EXPECT_EQ(model.scrollLimit(), 236 - 160 + 1);

    // A wider panel takes all seven in one row.
    model.scrollTo(20);
    // At 600 wide, the items after D's right edge at 234 sit at 240, 310 and 380; the new maximum
    // of 136 leaves position 20 out of range, so it reads 0.
    model.layout(600, 300);
    EXPECT_EQ(model.items()[6].y, 8);
    EXPECT_EQ(model.items()[6].x, 218 + 22 + 2 * 70);
    EXPECT_EQ(model.scrollMaximum(), 8 + 128);
    EXPECT_EQ(model.scrollPosition(), 0);

    // A model that was never filled has no range, and its page is 1 rather than 160.
    SelectorModel empty(AssetKind::Sound);
    empty.layout(290, 300);
    EXPECT_EQ(empty.scrollMaximum(), 0);
    EXPECT_EQ(empty.scrollPage(), 1);
    EXPECT_EQ(empty.scrollLimit(), 0);
}

// A pointer hits an item when x lies within the picture's own width, as D's 16 pixels show, and y
// runs from the item's top down through its row height plus a 32-pixel label, 8 to 168 for A.
TEST_F(SelectorLayoutTest, HitTestFollowsTheScrollPosition)
{
    struct Case {
        int scroll, px, py, hit;
    };
    const std::vector<Case> cases = {
        {0, 8, 132, 0},                  // top left corner of A (item area starts at 124)
        {0, 72, 124 + 8 + 128 + 32, 0},  // bottom right of A's row with its label
        {0, 72, 124 + 8 + 128 + 33, -1}, // between the rows
        {0, 8, 131, -1},                 // above A
        {0, 73, 132, -1},                // between A and B
        {0, 7, 132, -1},
        {0, 234, 140, 3},                // D's 16 pixels
        {0, 235, 140, -1},
        {0, 100, 124 + 172, 5},          // F
        {77, 8, 124 + 172 - 77, 4},      // E scrolled up
        {77, 8, 124 + 172 - 78, -1},
        {77, 8, 124 + 8 + 160 - 77, 0},  // the bottom of A's row, scrolled
    };
    for (const Case& c : cases) {
        model.scrollTo(c.scroll);
        ASSERT_EQ(model.scrollPosition(), c.scroll);
        EXPECT_EQ(model.hitTest(c.px, c.py), c.hit) << c.scroll << " " << c.px << "," << c.py;
    }
}

TEST_F(SelectorLayoutTest, ScrollOperationsStayWithinTheRange)
{
    // Every step below must end clamped into 0 to the limit; one line is 8 pixels.
    const int limit = model.scrollLimit(); // 77
    model.scrollLines(1);
    EXPECT_EQ(model.scrollPosition(), 8);
    model.scrollLines(-5);
    EXPECT_EQ(model.scrollPosition(), 0);
    model.scrollPages(1); // 300 - 204 = 96 pixels
    EXPECT_EQ(model.scrollPosition(), limit);
    model.scrollToTop();
    EXPECT_EQ(model.scrollPosition(), 0);
    model.scrollToBottom();
    EXPECT_EQ(model.scrollPosition(), limit);
    model.scrollTo(-3);
    EXPECT_EQ(model.scrollPosition(), 0);
    model.scrollTo(1 << 30);
    EXPECT_EQ(model.scrollPosition(), limit);
    model.scrollLines(-(1 << 30));
    EXPECT_EQ(model.scrollPosition(), 0);

    // The page exceeds the 236 maximum, so the limit is 0 and paging has no effect.
    model.layout(290, 600); // page 496 > maximum: nothing to scroll
    model.scrollPages(1);
    EXPECT_EQ(model.scrollPosition(), 0);
}

TEST_F(SelectorLayoutTest, SelectNameScrollsToTheItem)
{
    // Names match ignoring case, and selecting scrolls the item's row to the top: 172 - 8 = 164
    // for F, within the limit 236 - 60 + 1 = 177. An unknown name returns -1 and leaves nothing
    // selected.
    model.layout(290, 200); // page 60, limit 177
    EXPECT_EQ(model.selectName("f.bm"), 5);
    EXPECT_EQ(model.scrollPosition(), 172 - 8);
    EXPECT_EQ(model.selectName("A.BM"), 0);
    EXPECT_EQ(model.scrollPosition(), 0);
    EXPECT_EQ(model.selectName("NONE.BM"), -1);
    EXPECT_EQ(model.selectedIndex(), -1);
}

TEST_F(SelectorLayoutTest, ReleaseAppliesOnlyAfterAPressOnAnItem)
{
    struct Case {
        const char* what;
        const char* preselected;
        int pressX, pressY;
        int releaseX, releaseY;
        bool ctrl;
        bool apply;
        int selected;
    };
    // Only a press on an item and a release in the item area without Ctrl applies, and it applies
    // the pressed item, not the one under the release. A press or release on the edge (x 8 and x 7
    // here), on blank space, or above y 124 applies nothing.
    const std::vector<Case> cases = {
        {"press and release on an item", nullptr, 10, 140, 10, 140, false, true, 0},
        {"released elsewhere in the item area", nullptr, 80, 140, 200, 400, false, true, 1},
        {"Ctrl keeps the panel open", nullptr, 10, 140, 10, 140, true, false, 0},
        {"blank space keeps the preselection unapplied", "F.BM", 75, 140, 75, 140, false, false, 5},
        {"below the last row", "F.BM", 100, 400, 100, 400, false, false, 5},
        {"an edge drag over an item", nullptr, 8, 140, 8, 140, false, false, 0},
        {"released above the item area", nullptr, 10, 140, 10, 123, false, false, 0},
        {"released on the edge", nullptr, 10, 140, 7, 140, false, false, 0},
        {"press above the item area", "F.BM", 10, 100, 10, 140, false, false, 5},
    };
    for (const Case& c : cases) {
        refill();
        if (c.preselected != nullptr)
            model.selectName(c.preselected);
        model.scrollToTop();
        model.press(c.pressX, c.pressY);
        const SelectorRelease release = model.release(c.releaseX, c.releaseY, c.ctrl);
        EXPECT_EQ(release.apply, c.apply) << c.what;
        EXPECT_EQ(release.applyIndex, c.apply ? c.selected : -1) << c.what;
        EXPECT_EQ(model.selectedIndex(), c.selected) << c.what;
        EXPECT_FALSE(model.resizing()) << c.what;
    }
}

TEST_F(SelectorLayoutTest, HoverSetsAndClearsTheInformation)
{
    // hoverChanged reports only a change of hovered item, so a second move inside A reports none.
    SelectorMove move = model.move(10, 140);
    EXPECT_TRUE(move.hoverChanged);
    EXPECT_EQ(model.hoveredIndex(), 0);
    EXPECT_EQ(model.hoverInfo().filename, "Filename: A.BM");

    move = model.move(12, 141);
    EXPECT_FALSE(move.hoverChanged);

    // The edge only shows the sizing cursor; the hover stays.
    move = model.move(5, 140);
    EXPECT_TRUE(move.sizingCursor);
    EXPECT_EQ(model.hoveredIndex(), 0);

    move = model.move(75, 140);
    EXPECT_TRUE(move.hoverChanged);
    EXPECT_EQ(model.hoveredIndex(), -1);
    EXPECT_EQ(model.hoverInfo(), SelectorInfo{});

    model.move(10, 140);
    model.move(10, 124); // the first line of the item area counts as outside
    EXPECT_EQ(model.hoveredIndex(), -1);
}

TEST_F(SelectorLayoutTest, EdgeDragResizesDownToTheMinimum)
{
    // A press at x 4 grabs the edge and starts a resize without changing the selection.
    const SelectorPress press = model.press(4, 300);
    EXPECT_TRUE(press.startResize);
    EXPECT_FALSE(press.selectionChanged);

    // The width grows by the distance moved left of the press, 4 - (-16) = 20, giving 310; moving
    // right stops at 290, the minimum for a texture panel.
    SelectorMove move = model.move(-16, 300);
    EXPECT_TRUE(move.widthChanged);
    EXPECT_EQ(model.panelWidth(), 290 + 4 + 16);
    move = model.move(200, 300);
    EXPECT_EQ(model.panelWidth(), 290);
    const SelectorRelease release = model.release(200, 300, false);
    EXPECT_TRUE(release.endResize);
    EXPECT_FALSE(release.apply);
    // Once released, moves no longer resize.
    EXPECT_FALSE(model.move(100, 300).widthChanged);

    SelectorModel frames(AssetKind::Frame);
    frames.layout(290, 300);
    // A frame panel shrinks further, down to 64.
    frames.press(2, 300);
    frames.move(400, 300);
    EXPECT_EQ(frames.panelWidth(), 64);
}

} // namespace
} // namespace zotel
