/*
 * Tests the widget-free selector logic: how each item's display size is chosen, how items are
 * ordered, and how SelectorModel::fill gathers items from the Used, Game and Project sources. It
 * also checks the category, name filter, selection and layout rules that fill() and
 * setNameFilter() apply. Table cases call sizeSelectorItem and sortSelectorItems directly on
 * hand-built items. The fill tests build ResourceLists, a Level or an ObjectList through the
 * fixture helpers and compare item names in order, often with kFillOrder so that the sort leaves
 * the order as filled.
 */
#include "selectors/SelectorLayout.h"
#include "selectors/SelectorModel.h"

#include "levellib/ObjectList.h"
#include "selectors/tests/SelectorFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zotel {
namespace {

using testing::addBm;
using testing::itemNames;

struct SizeCase {
    const char* what;
    AssetKind kind;
    // cells holds width and height pairs. An animation takes all of them and the other kinds
    // ignore them.
    std::vector<std::pair<int, int>> cells; // textures and frames use the first
    bool limitSize;
    int width, height, magnification, reduction;
};

std::unique_ptr<Resource> resourceFor(const SizeCase& c)
{
    // Models and sounds are default-constructed because their expected sizes do not depend on
    // their content.
    switch (c.kind) {
    case AssetKind::Texture:
        return testing::bm(c.cells.at(0).first, c.cells.at(0).second);
    case AssetKind::Frame:
        return testing::fme(c.cells.at(0).first, c.cells.at(0).second);
    case AssetKind::Animation:
        return testing::wax(c.cells);
    case AssetKind::Model:
        return std::make_unique<Model3do>();
    case AssetKind::Sound:
        return std::make_unique<VocSound>();
    }
    return nullptr;
}

TEST(SelectorSizeTest, DisplaySizeTable)
{
    // Worked cases: 16 x 16 is doubled to 32 x 32. 4 x 64 is doubled to 8 x 128. With the limit
    // on, 256 high gets reduction 2 (32 x 128), 512 high gets reduction 4 (16 x 128), and 129 high
    // also gets reduction 2, so 129 / 2 gives 64. For 1 x 300, 300 * 2 / 8 gives 75 while the
    // width stays 1 instead of 0. An empty texture ends at magnification 32 and 32 x 32, and 0 x
    // 40 at magnification 8 and 8 x 320.
    const std::vector<SizeCase> cases = {
        {"small texture doubled", AssetKind::Texture, {{16, 16}}, false, 32, 32, 2, 1},
        {"64 x 64 kept", AssetKind::Texture, {{64, 64}}, false, 64, 64, 1, 1},
        {"narrow texture doubled", AssetKind::Texture, {{4, 64}}, false, 8, 128, 2, 1},
        {"256 high without the limit", AssetKind::Texture, {{64, 256}}, false, 64, 256, 1, 1},
        {"256 high limited", AssetKind::Texture, {{64, 256}}, true, 32, 128, 1, 2},
        {"512 high limited", AssetKind::Texture, {{64, 512}}, true, 16, 128, 1, 4},
        {"129 high limited", AssetKind::Texture, {{64, 129}}, true, 32, 64, 1, 2},
        {"128 high limited stays", AssetKind::Texture, {{64, 128}}, true, 64, 128, 1, 1},
        {"thin texture keeps a width of 1", AssetKind::Texture, {{1, 300}}, true, 1, 75, 2, 8},
        {"empty texture finishes", AssetKind::Texture, {{0, 0}}, false, 32, 32, 32, 1},
        {"texture of no width finishes", AssetKind::Texture, {{0, 40}}, false, 8, 320, 8, 1},
        {"frame doubled", AssetKind::Frame, {{8, 8}}, false, 32, 32, 4, 1},
        {"frame is never limited", AssetKind::Frame, {{64, 256}}, true, 64, 256, 1, 1},
        {"animation: widest by tallest", AssetKind::Animation, {{10, 40}, {30, 20}}, false, 30, 40, 1, 1},
        {"animation without cells finishes", AssetKind::Animation, {}, false, 32, 32, 32, 1},
        {"model", AssetKind::Model, {}, true, 160, 160, 1, 1},
        {"sound", AssetKind::Sound, {}, true, 64, 64, 1, 1},
    };
    for (const SizeCase& c : cases) {
        // The unique_ptr keeps the resource alive for the whole call, while the item holds only a
        // raw pointer to it.
        auto resource = resourceFor(c);
        SelectorItem item;
        item.resource = resource.get();
        sizeSelectorItem(c.kind, item, c.limitSize);
        EXPECT_EQ(item.displayWidth, c.width) << c.what;
        EXPECT_EQ(item.displayHeight, c.height) << c.what;
        EXPECT_EQ(item.magnification, c.magnification) << c.what;
        EXPECT_EQ(item.reduction, c.reduction) << c.what;
    }
}

std::vector<SelectorItem> itemsOf(const std::vector<std::pair<std::string, int>>& namesAndHeights)
{
    // Only the name and display height are set, the two values the sort is shown to use.
    std::vector<SelectorItem> items;
    for (const auto& [name, height] : namesAndHeights) {
        SelectorItem item;
        item.name = name;
        item.displayHeight = height;
        items.push_back(item);
    }
    return items;
}

TEST(SelectorSortTest, PanelOrderTable)
{
    struct Case {
        const char* what;
        AssetKind kind;
        int sorting;
        std::vector<std::pair<std::string, int>> items;
        std::vector<std::string> order;
    };
    // Sorting 0 orders textures by height and 1 by name ignoring case. Any other value keeps the
    // order. Kinds other than textures are ordered by height whatever the sorting value.
    const std::vector<Case> cases = {
        {"by height", AssetKind::Texture, 0, {{"A", 3}, {"B", 1}, {"C", 2}}, {"B", "C", "A"}},
        {"one height rotates by one place", AssetKind::Sound, 0, {{"A", 64}, {"B", 64}, {"C", 64}, {"D", 64}},
         {"B", "C", "D", "A"}},
        // Not a stable sort: the first of the equal pairs ends up last.
        {"equal keys mixed", AssetKind::Texture, 0, {{"A", 2}, {"B", 1}, {"C", 2}, {"D", 1}},
         {"B", "D", "C", "A"}},
        {"by name ignoring case", AssetKind::Texture, 1, {{"b.bm", 1}, {"C.BM", 1}, {"A.BM", 9}},
         {"A.BM", "b.bm", "C.BM"}},
        {"other sorting values keep the order", AssetKind::Texture, 7, {{"B", 3}, {"A", 1}}, {"B", "A"}},
        {"other kinds always by height", AssetKind::Frame, 1, {{"A", 9}, {"B", 1}}, {"B", "A"}},
        {"single item", AssetKind::Model, 0, {{"A", 160}}, {"A"}},
    };
    for (const Case& c : cases) {
        std::vector<SelectorItem> items = itemsOf(c.items);
        sortSelectorItems(c.kind, items, c.sorting);
        EXPECT_EQ(itemNames(items), c.order) << c.what;
    }
}

TEST(SelectorSortTest, LongRunOfEqualKeysIsRotated)
{
    std::vector<std::pair<std::string, int>> input;
    // Two thousand equal heights come out as 1 to 1999 followed by 0. That is a rotation by one
    // place, as in the four-item case, neither stable nor reversed.
    for (int i = 0; i < 2000; ++i)
        input.emplace_back(std::to_string(i), 64);
    std::vector<SelectorItem> items = itemsOf(input);
    sortSelectorItems(AssetKind::Sound, items, 0);
    ASSERT_EQ(items.size(), input.size());
    EXPECT_EQ(items.front().name, "1");
    EXPECT_EQ(items[1998].name, "1999");
    EXPECT_EQ(items.back().name, "0");
}

// Keep the filled order so that the tests below see it.
constexpr SelectorOptions kFillOrder{2, false};

TEST(SelectorFillTest, UsedTexturesInOrderOfFirstUseFoundInProjectThenGame)
{
    ResourceLists game;
    ResourceLists project;
    // SHARED.BM is in both lists under different case, and P2.BM only in the project, so the test
    // can see which list a used name is resolved from.
    for (const char* name : {"F1.BM", "C1.BM", "M1.BM", "B1.BM", "T1.BM", "S1.BM", "SHARED.BM", "UNUSED.BM"})
        addBm(game, name, 64, 64);
    addBm(project, "shared.bm", 32, 32);
    addBm(project, "P2.BM", 32, 32);

    Level level;
    Sector& first = testing::squareSector(level, 0.0f);
    // First-use order is floor, then ceiling, then the mid, bottom, top and sign of the first
    // wall, and so on through the sectors.
    first.floor.texture = level.textures.add("F1.BM");
    first.ceiling.texture = level.textures.add("C1.BM");
    Wall& wall = *first.walls()[0];
    wall.mid.texture = level.textures.add("M1.BM");
    wall.bottom.texture = level.textures.add("B1.BM");
    wall.top.texture = level.textures.add("T1.BM");
    wall.sign.texture = level.textures.add("S1.BM");
    // A second table entry of a name already seen, and a name in no list.
    first.walls()[1]->mid.texture = level.textures.add("f1.bm");
    first.walls()[2]->mid.texture = level.textures.add("MISSING.BM");
    Sector& second = testing::squareSector(level, 32.0f);
    second.floor.texture = level.textures.add("SHARED.BM");
    second.ceiling.texture = first.floor.texture;
    second.walls()[3]->top.texture = level.textures.add("P2.BM");

    SelectorModel model(AssetKind::Texture);
    model.fill(SelectorSource::Used, 0, game, &project, &level, nullptr, kFillOrder);
    EXPECT_EQ(itemNames(model.items()),
              (std::vector<std::string>{"F1.BM", "C1.BM", "M1.BM", "B1.BM", "T1.BM", "S1.BM", "SHARED.BM", "P2.BM"}));
    // The project list is searched before the game list, and the lookup ignores case.
    EXPECT_EQ(model.items()[6].resource, project.textures.find("SHARED.BM"));
    EXPECT_EQ(model.items()[0].resource, game.textures.find("F1.BM"));

    // Without a project list the game list alone is asked.
    model.fill(SelectorSource::Used, 0, game, nullptr, &level, nullptr, kFillOrder);
    EXPECT_EQ(model.items()[6].resource, game.textures.find("SHARED.BM"));
    // P2.BM exists only in the project list, so without that list it is dropped and 7 items
    // remain.
    EXPECT_EQ(model.itemCount(), 7u);

    // Without a level nothing is used, so the result is empty even with both lists present.
    model.fill(SelectorSource::Used, 0, game, &project, nullptr, nullptr, kFillOrder);
    EXPECT_EQ(model.itemCount(), 0u);
}

TEST(SelectorFillTest, UsedDataFilesOfTheSelectorsClassOnly)
{
    ResourceLists game;
    game.animations.add("STORMFIN.WAX", testing::wax({{10, 100}}));
    game.animations.add("BARREL.WAX", testing::wax({{10, 200}}));
    game.animations.add("OTHER.WAX", testing::wax({{10, 50}}));
    game.frames.add("IMEDKIT.FME", testing::fme(10, 10));

    ObjectList objects;
    // The class of the object and the table its name is put in are set separately, so the class
    // can be made to disagree with the table.
    auto addObject = [&objects](ObjectClass objectClass, ResourceTable& table, std::string_view name) {
        LevelObject* object = objects.addObject();
        object->objectClass = objectClass;
        object->data = table.ensure(name);
    };
    addObject(ObjectClass::Sprite, objects.sprites, "STORMFIN.WAX");
    addObject(ObjectClass::Frame, objects.frames, "IMEDKIT.FME");
    addObject(ObjectClass::Sprite, objects.sprites, "stormfin.wax");
    addObject(ObjectClass::Sprite, objects.sprites, "BARREL.WAX");
    // A WAX name on an object of another class is not the WAX selector's.
    addObject(ObjectClass::Frame, objects.sprites, "OTHER.WAX");
    objects.addObject(); // SAFE, no data file

    SelectorModel model(AssetKind::Animation);
    model.fill(SelectorSource::Used, 0, game, nullptr, nullptr, &objects, {});
    // The lower-case repeat of STORMFIN.WAX collapses into the first, OTHER.WAX is excluded by its
    // object's class, and the object without a data file adds nothing.
    EXPECT_EQ(itemNames(model.items()), (std::vector<std::string>{"STORMFIN.WAX", "BARREL.WAX"}));

    SelectorModel frames(AssetKind::Frame);
    frames.fill(SelectorSource::Used, 0, game, nullptr, nullptr, &objects, {});
    EXPECT_EQ(itemNames(frames.items()), (std::vector<std::string>{"IMEDKIT.FME"}));
}

TEST(SelectorFillTest, CategoriesFilterTheGameSourceOnly)
{
    ResourceLists game;
    ResourceLists project;
    addBm(game, "ZWTUBE.BM", 64, 64);   // Walls
    addBm(game, "cfwater4.bm", 64, 64); // Floors, stored upper case
    addBm(game, "FOO.BM", 64, 64);
    addBm(game, "IPSTGRID.BM", 64, 64); // Floors and Ceilings
    addBm(project, "CFWATER4.BM", 64, 64);
    addBm(project, "MINE.BM", 64, 64);

    struct Case {
        const char* what;
        SelectorSource source;
        int category;
        std::vector<std::string> names;
    };
    // Categories filter only the Game source: 1 is walls, 2 floors, 3 ceilings and 6 skies. 0 and
    // any index past the list, such as 99, show everything. The project source ignores the
    // category.
    const std::vector<Case> cases = {
        {"all textures", SelectorSource::Game, 0, {"ZWTUBE.BM", "CFWATER4.BM", "FOO.BM", "IPSTGRID.BM"}},
        {"walls", SelectorSource::Game, 1, {"ZWTUBE.BM"}},
        {"floors", SelectorSource::Game, 2, {"CFWATER4.BM", "IPSTGRID.BM"}},
        {"ceilings", SelectorSource::Game, 3, {"IPSTGRID.BM"}},
        {"skies: none held", SelectorSource::Game, 6, {}},
        {"an entry past the list shows all", SelectorSource::Game, 99,
         {"ZWTUBE.BM", "CFWATER4.BM", "FOO.BM", "IPSTGRID.BM"}},
        {"project ignores the category", SelectorSource::Project, 2, {"CFWATER4.BM", "MINE.BM"}},
    };
    SelectorModel model(AssetKind::Texture);
    for (const Case& c : cases) {
        model.fill(c.source, c.category, game, &project, nullptr, nullptr, kFillOrder);
        EXPECT_EQ(itemNames(model.items()), c.names) << c.what;
    }
    model.fill(SelectorSource::Game, 2, game, &project, nullptr, nullptr, kFillOrder);
    // With a category, the item is still resolved from the game list, even though the project also
    // holds CFWATER4.BM.
    EXPECT_EQ(model.items()[0].resource, game.textures.find("CFWATER4.BM"));
}

TEST(SelectorFillTest, ProjectSourceWithoutListIsEmptyAndStill)
{
    ResourceLists game;
    addBm(game, "A.BM", 64, 64);
    SelectorModel model(AssetKind::Texture);
    // With a null project list the fill is empty and does not animate. The same model animates
    // once it holds game textures. A model selector does not animate before any fill.
    model.fill(SelectorSource::Project, 0, game, nullptr, nullptr, nullptr, {});
    EXPECT_EQ(model.itemCount(), 0u);
    EXPECT_FALSE(model.animates());
    model.fill(SelectorSource::Game, 0, game, nullptr, nullptr, nullptr, {});
    EXPECT_TRUE(model.animates());

    SelectorModel models(AssetKind::Model);
    EXPECT_FALSE(models.animates());
}

TEST(SelectorFillTest, FillResetsSelectionAndSizesSortsAndLaysOut)
{
    ResourceLists game;
    addBm(game, "TALL.BM", 64, 256);
    addBm(game, "SMALL.BM", 16, 16);
    SelectorModel model(AssetKind::Texture);
    // The layout is set before the fill so that fill() can place items at once.
    model.layout(400, 500);
    // Sorting 0 with the size limit on: TALL.BM's height of 256 is reduced to 128. SMALL.BM is
    // doubled to 32 wide and sits first at x 8, so TALL.BM follows at 8 + 32 + 6, after SMALL.BM's
    // width and a gap of 6.
    model.fill(SelectorSource::Game, 0, game, nullptr, nullptr, nullptr, {0, true});
    ASSERT_EQ(itemNames(model.items()), (std::vector<std::string>{"SMALL.BM", "TALL.BM"}));
    EXPECT_EQ(model.items()[1].displayHeight, 128);
    EXPECT_EQ(model.items()[1].x, 8 + 32 + 6);
    model.setSelectedIndex(1);
    model.setHoveredIndex(0);
    // A fill with default options turns the limit off, so TALL.BM shows its full 256 again. The
    // fill also clears the selection and the hover.
    model.fill(SelectorSource::Game, 0, game, nullptr, nullptr, nullptr, {});
    EXPECT_EQ(model.selectedIndex(), -1);
    EXPECT_EQ(model.hoveredIndex(), -1);
    EXPECT_EQ(model.items()[1].displayHeight, 256);
}

TEST(SelectorFillTest, NameFilterKeepsMatchingItemsInTheirOrder)
{
    ResourceLists game;
    addBm(game, "ZWTUBE.BM", 64, 64);
    addBm(game, "ZMTUBE.BM", 64, 32);
    addBm(game, "IPSTGRID.BM", 64, 16);
    SelectorModel model(AssetKind::Texture);
    model.layout(400, 500);
    model.fill(SelectorSource::Game, 0, game, nullptr, nullptr, nullptr, {});
    ASSERT_EQ(itemNames(model.items()), (std::vector<std::string>{"IPSTGRID.BM", "ZMTUBE.BM", "ZWTUBE.BM"}));
    model.setSelectedIndex(2);

    // Matching is by substring and ignores case. The selected ZWTUBE.BM keeps its selection under
    // its new index 1, and the items are laid out again, so the first starts at x 8.
    model.setNameFilter("tUbE");
    EXPECT_EQ(itemNames(model.items()), (std::vector<std::string>{"ZMTUBE.BM", "ZWTUBE.BM"}));
    EXPECT_EQ(model.selectedIndex(), 1);
    EXPECT_EQ(model.items()[0].x, 8); // laid out again

    model.setNameFilter("grid");
    EXPECT_EQ(itemNames(model.items()), (std::vector<std::string>{"IPSTGRID.BM"}));
    // When the selected item is filtered out, the selection becomes -1.
    EXPECT_EQ(model.selectedIndex(), -1);

    // A later fill keeps the filter.
    model.fill(SelectorSource::Game, 0, game, nullptr, nullptr, nullptr, {});
    // A later fill applies the stored filter again. Clearing the filter with an empty string
    // restores all three items.
    EXPECT_EQ(itemNames(model.items()), (std::vector<std::string>{"IPSTGRID.BM"}));
    model.setNameFilter("");
    EXPECT_EQ(model.itemCount(), 3u);
}

} // namespace
} // namespace zotel
