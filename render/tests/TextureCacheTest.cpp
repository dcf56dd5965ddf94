/*
 * Checks how palette-indexed BM images become device textures. findTextureImage resolves a level's
 * texture name through the project list, then the game list, then the game's DEFAULT.BM.
 * TextureCache::build turns the image's first cell and a palette into a DeviceTexture holding a
 * main texture and, when visible indices below 16 occur, a full-bright texture. deviceTextureFor
 * stores that record on the level's ResourceEntry, so later calls reuse it until
 * flushLevelTextures drops it. The fixture routes every build through a TextureService backed by a
 * recording factory and an in-memory log, limited to ARGB8888 so uploaded bytes can be compared
 * exactly with palette colours.
 */
#include "render/RecordingDevice.h"
#include "render/RenderLog.h"
#include "render/TextureCache.h"
#include "render/TextureService.h"

#include "gamedata/BmTexture.h"
#include "gamedata/Palette.h"
#include "gamedata/ResourceList.h"
#include "levellib/Level.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace zotel {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Colour i of the 6-bit palette is (i % 64, (i * 3) % 64, (i * 7) % 64),
// or the same shifted by `shift`, so two palettes differ everywhere.
Palette makePalette(int shift = 0)
{
    // Palette entries are three 6-bit bytes, kept within 0 to 63 by the % 64. With shift 5, for
    // example, index 40 becomes (45, 125 % 64 = 61, 285 % 64 = 29).
    std::array<std::uint8_t, Palette::kBytes> six{};
    for (int i = 0; i < 256; ++i) {
        six[static_cast<std::size_t>(i * 3)] = static_cast<std::uint8_t>((i + shift) % 64);
        six[static_cast<std::size_t>(i * 3 + 1)] = static_cast<std::uint8_t>((i * 3 + shift) % 64);
        six[static_cast<std::size_t>(i * 3 + 2)] = static_cast<std::uint8_t>((i * 7 + shift) % 64);
    }
    return Palette(six);
}

// The 32-bit texel (blue, green, red, alpha) of a colour index.
Bytes texel(const Palette& palette, std::uint8_t index, std::uint8_t alpha)
{
    std::uint32_t argb = palette.argb(index);
    // The low byte of the ARGB word is blue, then green, then red, matching the B, G, R, A byte
    // order of the recorded data. Alpha is passed in so each expectation states it explicitly.
    return {static_cast<std::uint8_t>(argb), static_cast<std::uint8_t>(argb >> 8), static_cast<std::uint8_t>(argb >> 16),
            alpha};
}

Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// updateFullBright runs only after the pixels are in place, so the cell's full-bright state
// reflects the final data.
std::unique_ptr<BmTexture> makeBm(std::string_view name, int width, int height, Bytes pixels, bool transparent)
{
    auto image = std::make_unique<BmTexture>();
    image->setName(name);
    image->transparent = transparent;
    ImageCell cell(width, height);
    cell.pixels = std::move(pixels);
    cell.updateFullBright();
    image->cells.push_back(std::move(cell));
    return image;
}

// The cast holds only because the fixture's factory makes RecordedTexture objects. at(0) throws
// instead of reading an empty level list.
const Bytes& level0(const TextureHandle* texture)
{
    return static_cast<const RecordedTexture*>(texture)->data().levels.at(0).data;
}

class TextureCacheTest : public ::testing::Test {
protected:
    // The cache is constructed from the service, and members initialise in declaration order. The
    // declarations below must therefore keep factory and log before service, and service before
    // cache.
    TextureCacheTest() : service(factory, log), cache(service)
    {
        log.openInMemory();
        // 2048 exceeds every image used here, so no texels are ever reduced and level 0 matches
        // the source pixels one to one.
        service.setMaxTextureSize(2048);
        // 32-bit texels, so the colours can be compared exactly.
        FormatSupport only8888{};
        only8888.argb8888 = true;
        service.setFormatSupport(only8888);
    }

    RecordingTextureFactory factory;
    RenderLog log;
    TextureService service;
    TextureCache cache;
    Palette palette = makePalette();
};

TEST_F(TextureCacheTest, TransparentRowKeepsTheSharedImageAndHidesIndexZero)
{
    auto image = makeBm("GRATE.BM", 3, 1, {7, 0, 9}, true);
    // Index 0 of a transparent image gets alpha 0 but keeps its own palette colour, so the cache
    // does not bleed neighbours into the uploaded texels. It also leaves the shared image's pixels
    // and alpha mask untouched.
    std::unique_ptr<DeviceTexture> record = cache.build(*image, palette);
    ASSERT_NE(record->main, nullptr);
    // Alpha 255, 0, 255, and the colour of index 0 in the middle texel.
    EXPECT_EQ(level0(record->main.get()),
              concat({texel(palette, 7, 255), texel(palette, 0, 0), texel(palette, 9, 255)}));
    // The decoded image is the catalogue's: it must come out unchanged.
    EXPECT_EQ(image->cells[0].pixels, (Bytes{7, 0, 9}));
    EXPECT_TRUE(image->cells[0].alphaMask.empty());
    // 7 and 9 are full-bright; the see-through middle is not.
    ASSERT_NE(record->fullBright, nullptr);
    // The full-bright texture repeats the colours but is opaque only where indices 7 and 9 sit.
    // The see-through middle stays at alpha 0.
    EXPECT_EQ(level0(record->fullBright.get()),
              concat({texel(palette, 7, 255), texel(palette, 0, 0), texel(palette, 9, 0xFF)}));
    EXPECT_EQ(record->source, image.get());
}

TEST_F(TextureCacheTest, TransparencySurvivesAPaletteChangeAndRebuild)
{
    Level level;
    ResourceEntry* entry = level.textures.add("grate.bm");
    ResourceList game(AssetKind::Texture);
    game.add("GRATE.BM", makeBm("GRATE.BM", 3, 1, {40, 0, 41}, true));
    TextureSources sources{nullptr, &game};

    // The level asks for "grate.bm" while the game list holds "GRATE.BM", so lookup ignores case.
    // Indices 40 and 41 are 16 or more, so no full-bright texture is made.
    DeviceTexture* first = cache.deviceTextureFor(*entry, palette, sources);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(level0(first->main.get()), concat({texel(palette, 40, 255), texel(palette, 0, 0), texel(palette, 41, 255)}));
    EXPECT_EQ(first->fullBright, nullptr);

    // Flushing clears the entry's record and releases its device textures, leaving the factory
    // with none alive. The next request has to rebuild.
    flushLevelTextures(level);
    EXPECT_EQ(entry->deviceTexture, nullptr);
    EXPECT_EQ(factory.liveCount(), 0);

    Palette other = makePalette(5);
    // After rebuilding with a palette that differs in every colour, each texel follows the new
    // colours while the middle one is again alpha 0.
    DeviceTexture* second = cache.deviceTextureFor(*entry, other, sources);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(level0(second->main.get()), concat({texel(other, 40, 255), texel(other, 0, 0), texel(other, 41, 255)}));
}

TEST_F(TextureCacheTest, FullBrightLayerOnlyForVisibleIndicesBelow16)
{
    struct Case {
        const char* what;
        Bytes pixels;
        bool transparent;
        Bytes fullBrightAlpha; // empty: no full-bright texture
    };
    // Only the two alpha bytes of the full-bright level are checked. They are 255 where an index
    // below 16 is visible and 0 elsewhere, and index 0 counts only in an opaque image.
    const Case cases[] = {
        {"lowest index 16", {16, 200}, false, {}},
        {"index 15", {15, 200}, false, {255, 0}},
        {"index 0 of an opaque texture is black and full-bright", {0, 200}, false, {255, 0}},
        {"index 0 of a transparent texture is see-through", {0, 200}, true, {}},
        {"transparent with index 3", {0, 3}, true, {0, 255}},
    };
    for (const Case& c : cases) {
        auto image = makeBm("T.BM", 2, 1, c.pixels, c.transparent);
        std::unique_ptr<DeviceTexture> record = cache.build(*image, palette);
        if (c.fullBrightAlpha.empty()) {
            EXPECT_EQ(record->fullBright, nullptr) << c.what;
            continue;
        }
        ASSERT_NE(record->fullBright, nullptr) << c.what;
        const Bytes& data = level0(record->fullBright.get());
        EXPECT_EQ((Bytes{data[3], data[7]}), c.fullBrightAlpha) << c.what;
    }
}

TEST_F(TextureCacheTest, CandidateListsFollowAllowDxt)
{
    // The first argument selects the transparent lists and the second allows DXT. Allowing DXT
    // moves code 6 to the front; otherwise it comes after the 16-bit codes. Every list ends in
    // 255.
    EXPECT_EQ(Bytes(mainTextureCandidates(false, true).begin(), mainTextureCandidates(false, true).end()),
              (Bytes{6, 3, 1, 2, 255}));
    EXPECT_EQ(Bytes(mainTextureCandidates(false, false).begin(), mainTextureCandidates(false, false).end()),
              (Bytes{3, 6, 1, 2, 255}));
    EXPECT_EQ(Bytes(mainTextureCandidates(true, true).begin(), mainTextureCandidates(true, true).end()),
              (Bytes{6, 5, 4, 2, 255}));
    EXPECT_EQ(Bytes(mainTextureCandidates(true, false).begin(), mainTextureCandidates(true, false).end()),
              (Bytes{5, 4, 6, 2, 255}));
    EXPECT_EQ(Bytes(fullBrightCandidates(false).begin(), fullBrightCandidates(false).end()), (Bytes{5, 4, 6, 2, 255}));

    // With every format supported, each build takes the head of its candidate list; 64 x 64 is
    // large enough for DXT1. setAllowDxt changes the full-bright texture's format as well as the
    // main one's.
    service.setFormatSupport(FormatSupport::all());
    struct Case {
        bool transparent;
        bool allowDxt;
        TextureFormat main;
        TextureFormat fullBright;
    };
    const Case cases[] = {
        {false, false, TextureFormat::RGB565, TextureFormat::ARGB1555},
        {false, true, TextureFormat::DXT1, TextureFormat::DXT1},
        {true, false, TextureFormat::ARGB1555, TextureFormat::ARGB1555},
        {true, true, TextureFormat::DXT1, TextureFormat::DXT1},
    };
    for (const Case& c : cases) {
        Bytes pixels(64 * 64, 100);
        // Index 0 and index 5 give every case a visible index below 16, so a full-bright texture
        // exists in all four. The remaining index, 100, is ordinary.
        pixels[0] = 0;
        pixels[1] = 5;
        auto image = makeBm("T.BM", 64, 64, pixels, c.transparent);
        cache.setAllowDxt(c.allowDxt);
        std::unique_ptr<DeviceTexture> record = cache.build(*image, palette);
        ASSERT_NE(record->main, nullptr);
        ASSERT_NE(record->fullBright, nullptr);
        EXPECT_EQ(record->main->format(), c.main) << c.transparent << c.allowDxt;
        EXPECT_EQ(record->fullBright->format(), c.fullBright) << c.transparent << c.allowDxt;
        // 64 x 64 halves through 32, 16, 8, 4 and 2 to 1, which is seven levels.
        EXPECT_EQ(record->main->levelCount(), 7); // every texture is mip-mapped
    }
}

TEST_F(TextureCacheTest, LooksInTheProjectThenTheGameThenDefault)
{
    ResourceList project(AssetKind::Texture);
    ResourceList game(AssetKind::Texture);
    project.add("WALL.BM", makeBm("WALL.BM", 16, 8, Bytes(16 * 8, 20), false));
    game.add("WALL.BM", makeBm("WALL.BM", 32, 32, Bytes(32 * 32, 20), false));
    game.add("FLOOR.BM", makeBm("FLOOR.BM", 64, 128, Bytes(64 * 128, 20), false));
    game.add("DEFAULT.BM", makeBm("DEFAULT.BM", 8, 8, Bytes(8 * 8, 20), false));
    // A broken project image (no cells) does not hide the game's.
    auto broken = std::make_unique<BmTexture>();
    broken->setName("FLOOR.BM");
    project.add("FLOOR.BM", std::move(broken));
    TextureSources sources{&project, &game};

    // Names match regardless of case. The project's cell-less FLOOR.BM is passed over, and an
    // unknown name falls back to the game's DEFAULT.BM. With no lists at all the result is null.
    EXPECT_EQ(findTextureImage("wall.bm", sources), project.find("WALL.BM"));
    EXPECT_EQ(findTextureImage("Floor.BM", sources), game.find("FLOOR.BM"));
    EXPECT_EQ(findTextureImage("NOWHERE.BM", sources), game.find("DEFAULT.BM"));
    EXPECT_EQ(findTextureImage("WALL.BM", TextureSources{}), nullptr);

    Level level;
    ResourceEntry* wall = level.textures.add("WALL.BM");
    ResourceEntry* floor = level.textures.add("FLOOR.BM");
    DeviceTexture* wallRecord = cache.deviceTextureFor(*wall, palette, sources);
    ASSERT_NE(wallRecord, nullptr);
    EXPECT_EQ(wallRecord->width, 16);
    EXPECT_EQ(wallRecord->height, 8);
    DeviceTexture* floorRecord = cache.deviceTextureFor(*floor, palette, sources);
    ASSERT_NE(floorRecord, nullptr);
    // In this case, world size is the texel size divided by 8, so 64 x 128 gives 8 x 16.
    EXPECT_FLOAT_EQ(floorRecord->worldWidth, 8.0f);
    EXPECT_FLOAT_EQ(floorRecord->worldHeight, 16.0f);

    // Cached: asking again builds nothing.
    int made = factory.createdCount();
    EXPECT_EQ(cache.deviceTextureFor(*wall, palette, sources), wallRecord);
    EXPECT_EQ(factory.createdCount(), made);
}

TEST_F(TextureCacheTest, MissingImagesAreNotCachedAndFoundOnceTheyExist)
{
    Level level;
    ResourceEntry* entry = level.textures.add("NEW.BM");
    ResourceList game(AssetKind::Texture);
    TextureSources sources{nullptr, &game};
    // When nothing is found, not even a default, no record is stored. A later call therefore
    // searches again and picks up DEFAULT.BM once it has been added.
    EXPECT_EQ(cache.deviceTextureFor(*entry, palette, sources), nullptr);
    EXPECT_EQ(entry->deviceTexture, nullptr);

    game.add("DEFAULT.BM", makeBm("DEFAULT.BM", 4, 4, Bytes(16, 33), false));
    DeviceTexture* record = cache.deviceTextureFor(*entry, palette, sources);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->source, game.find("DEFAULT.BM"));
}

TEST_F(TextureCacheTest, WithoutAUsableFormatTheRecordHasNoTexture)
{
    // With no format supported, the record is still built and stored with its size, but both
    // textures are null and the service logs the error.
    service.setFormatSupport(FormatSupport{});
    Level level;
    ResourceEntry* entry = level.textures.add("WALL.BM");
    ResourceList game(AssetKind::Texture);
    game.add("WALL.BM", makeBm("WALL.BM", 4, 4, Bytes(16, 3), false));
    DeviceTexture* record = cache.deviceTextureFor(*entry, palette, TextureSources{nullptr, &game});
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->main, nullptr);
    EXPECT_EQ(record->fullBright, nullptr);
    EXPECT_EQ(record->width, 4);
    EXPECT_EQ(log.lastError(), "Could not find a suitable texture format.");
    // Stored all the same: the surface is drawn untextured from now on.
    EXPECT_EQ(entry->deviceTexture.get(), record);
}

TEST_F(TextureCacheTest, AMultipleBmShowsItsFirstSubImage)
{
    auto image = std::make_unique<BmTexture>();
    image->multiple = true;
    ImageCell first(2, 2);
    first.pixels = {20, 21, 22, 23};
    ImageCell second(4, 4);
    image->cells.push_back(std::move(first));
    image->cells.push_back(std::move(second));
    // Only the first cell is uploaded; the second, 4 x 4 cell affects neither the size nor the
    // texels.
    std::unique_ptr<DeviceTexture> record = cache.build(*image, palette);
    EXPECT_EQ(record->width, 2);
    EXPECT_EQ(record->height, 2);
    EXPECT_EQ(level0(record->main.get()), concat({texel(palette, 20, 255), texel(palette, 21, 255),
                                                   texel(palette, 22, 255), texel(palette, 23, 255)}));
}

} // namespace
} // namespace zotel
