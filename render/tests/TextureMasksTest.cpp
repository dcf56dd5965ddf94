#include "render/TextureMasks.h"

#include <gtest/gtest.h>

#include <vector>

namespace zotel {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(TextureMasks, BleedingFillsTheTransparentMiddleOfARow)
{
    Bytes indices = {7, 0, 9};
    Bytes mask = transparencyMask(indices);
    EXPECT_EQ(mask, (Bytes{255, 0, 255}));
    bleedIntoTransparent(indices, mask, 3, 1);
    EXPECT_EQ(indices, (Bytes{7, 9, 9}));
}

TEST(TextureMasks, BleedingVisitsRowsFromTheTopAndNeighboursInTheirOrder)
{
    // 1 0      (0,0) gives 1 to both transparent pixels; (1,0), now 1, gives
    // 0 2  ->  it to (0,1) again; (1,1) = 2 overwrites both last.
    Bytes indices = {1, 0, 0, 2};
    Bytes mask = transparencyMask(indices);
    bleedIntoTransparent(indices, mask, 2, 2);
    EXPECT_EQ(indices, (Bytes{1, 2, 2, 2}));

    // A fully transparent image has nothing to spread.
    Bytes empty = {0, 0, 0, 0};
    bleedIntoTransparent(empty, transparencyMask(empty), 2, 2);
    EXPECT_EQ(empty, (Bytes{0, 0, 0, 0}));

    // A mask shorter than the image is refused rather than overrun.
    Bytes short_ = {5, 0, 0, 0};
    bleedIntoTransparent(short_, Bytes{255, 0}, 2, 2);
    EXPECT_EQ(short_, (Bytes{5, 0, 0, 0}));
}

TEST(TextureMasks, FullBrightCoversVisibleIndicesBelow16)
{
    Bytes indices = {0, 5, 15, 16, 200};
    EXPECT_EQ(fullBrightMask(indices), (Bytes{255, 255, 255, 0, 0}));
    Bytes visible = {0, 255, 255, 255, 255};
    EXPECT_EQ(fullBrightMask(indices, visible), (Bytes{0, 255, 255, 0, 0}));

    struct Case {
        Bytes indices;
        Bytes visible;
        bool expected;
    };
    const Case cases[] = {
        {{16, 17, 255}, {}, false},          // lowest index 16
        {{16, 15}, {}, true},                // index 15
        {{0, 40}, {}, true},                 // opaque texture: index 0 is black full-bright
        {{0, 40}, {0, 255}, false},          // transparent: index 0 is see-through
        {{0, 3}, {0, 255}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hasVisibleFullBright(c.indices, c.visible), c.expected);
}

TEST(TextureMasks, SetAlphaWritesOnlyTheAlphaBytes)
{
    Bytes bgra = {1, 2, 3, 4, 5, 6, 7, 8};
    setAlpha(bgra, Bytes{0, 255});
    EXPECT_EQ(bgra, (Bytes{1, 2, 3, 0, 5, 6, 7, 255}));
}

} // namespace
} // namespace zotel
