/*
 * Checks the text lines selectorInfo builds for each asset kind and the cell selectorCell shows at
 * a tick. Each case compares the filename, type, first and second lines, and a size in pixels is
 * followed by the same value divided by 8, so width 64 reads 8.00.
 */
#include "selectors/SelectorModel.h"

#include "selectors/tests/SelectorFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace zotel {
namespace {

// Derives compressed from the scheme so the BM is never marked uncompressed while naming a scheme;
// every case is 64 x 32.
std::unique_ptr<BmTexture> texture(bool multiple, bool transparent, BmCompression compression)
{
    auto bm = testing::bm(64, 32);
    bm->multiple = multiple;
    bm->transparent = transparent;
    bm->compressed = compression != BmCompression::None;
    bm->compression = compression;
    return bm;
}

TEST(SelectorInfoTest, TextureTypeTexts)
{
    struct Case {
        bool multiple, transparent;
        BmCompression compression;
        const char* type;
    };
    // Type words come in the order Multiple, Transparent, Compressed, with the scheme in brackets,
    // and a BM with none of them reads Simple.
    const std::vector<Case> cases = {
        {false, false, BmCompression::None, "Type: Simple"},
        {true, true, BmCompression::None, "Type: Multiple, Transparent"},
        {false, false, BmCompression::Rle0, "Type: Compressed (RLE0)"},
        {false, true, BmCompression::Rle, "Type: Transparent, Compressed (RLE)"},
        {true, false, BmCompression::None, "Type: Multiple"},
        {false, true, BmCompression::None, "Type: Transparent"},
    };
    for (const Case& c : cases) {
        auto bm = texture(c.multiple, c.transparent, c.compression);
        const SelectorInfo info = selectorInfo(AssetKind::Texture, bm.get(), "ZWTUBE.BM");
        EXPECT_EQ(info.type, c.type);
        EXPECT_EQ(info.filename, "Filename: ZWTUBE.BM");
        EXPECT_EQ(info.first, "Width: 64 (8.00)");
        EXPECT_EQ(info.second, "Height: 32 (4.00)");
    }
}

TEST(SelectorInfoTest, TextsOfEachKind)
{
    auto frame = testing::fme(10, 10);
    frame->compressed = true;
    // A frame reports its insert point instead of a size: -12 / 8 = -1.50 and 6 / 8 = 0.75.
    frame->insertX = -12;
    frame->insertY = 6;

    auto animation = testing::wax({{30, 40}, {50, 60}});
    // Only the second wax cell is compressed, yet the type reads Compressed; the size comes from
    // the first distinct cell, 30 x 40.
    animation->waxCells.resize(2);
    animation->waxCells[1].compressed = true;
    auto plainAnimation = testing::wax({{6, 10}});

    // Counts are summed over the objects: vertices 5 + 3 = 8, polygons 2 quads + 4 triangles = 6.
    Model3do model;
    model.objects.resize(2);
    model.objects[0].vertices.resize(5);
    model.objects[1].vertices.resize(3);
    model.objects[0].quads.resize(2);
    model.objects[1].triangles.resize(4);

    // Length is bytes over sample rate, 22050 / 11025 = 2.00 s and 1200 / 8000 = 0.15 s, and
    // sounds leave the fourth line empty.
    VocSound repeating;
    repeating.repeating = true;
    repeating.sampleRate = 11025;
    repeating.totalBytes = 22050;
    VocSound single;
    single.sampleRate = 8000;
    single.totalBytes = 1200;

    struct Case {
        AssetKind kind;
        const Resource* resource;
        SelectorInfo info;
    };
    // A null resource keeps only the filename line.
    const std::vector<Case> cases = {
        {AssetKind::Frame, frame.get(),
         {"Filename: X", "Type: Compressed", "Insert X: -12 (-1.50)", "Insert Y: 6 (0.75)"}},
        {AssetKind::Animation, animation.get(),
         {"Filename: X", "Type: Compressed", "Width: 30 (3.75)", "Height: 40 (5.00)"}},
        {AssetKind::Animation, plainAnimation.get(),
         {"Filename: X", "Type: Uncompressed", "Width: 6 (0.75)", "Height: 10 (1.25)"}},
        {AssetKind::Model, &model, {"Filename: X", "Objects: 2", "Vertices: 8", "Polygons: 6"}},
        {AssetKind::Sound, &repeating, {"Filename: X", "Type: Repeating", "Length: 2.00 s", ""}},
        {AssetKind::Sound, &single, {"Filename: X", "Type: Single", "Length: 0.15 s", ""}},
        {AssetKind::Texture, nullptr, {"Filename: X", "", "", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(selectorInfo(c.kind, c.resource, "X"), c.info) << c.info.type;
}

TEST(SelectorInfoTest, CellShownAtATick)
{
    // Tick 4 over three cells gives cell 1 and the largest unsigned tick gives cell 0, both what
    // the tick modulo the cell count gives; a WAX with no cells or a sound yields null.
    auto animation = testing::wax({{1, 1}, {2, 2}, {3, 3}});
    EXPECT_EQ(selectorCell(animation.get(), 0), &animation->cells[0]);
    EXPECT_EQ(selectorCell(animation.get(), 4), &animation->cells[1]);
    EXPECT_EQ(selectorCell(animation.get(), 0xFFFFFFFFu), &animation->cells[0]);
    auto empty = testing::wax({});
    EXPECT_EQ(selectorCell(empty.get(), 3), nullptr);
    VocSound sound;
    EXPECT_EQ(selectorCell(&sound, 0), nullptr);
}

} // namespace
} // namespace zotel
