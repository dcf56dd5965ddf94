/*
 * Tests the catalogue loaders against archives and folders built at run time. GOB archives are
 * assembled with GobBuilder from sample assets, plain files are written into a TempFolder, and
 * sparse files supply oversized assets without using disk space. Each loading test fills a
 * ResourceLists and compares the names per kind with the LoadNotes texts, so the exact wording,
 * case and order of notes and statuses are part of what is checked. The remaining tests cover the
 * 8.3 name rule, mapping from extension to kind, ResourceList lookup, and the fixed category
 * tables with their filtering.
 */
#include "gamedata/BmTexture.h"
#include "gamedata/Fme.h"
#include "gamedata/GameCatalogue.h"
#include "gamedata/GobArchive.h"
#include "gamedata/GobBuilder.h"
#include "gamedata/Model3do.h"
#include "gamedata/ResourceCategories.h"
#include "gamedata/VocSound.h"
#include "gamedata/Wax.h"

#include "AssetSamples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace zotel {
namespace {

using test::Bytes;
using test::TempFolder;

// Keeps the list's own order, so comparisons also check the order the loader stored entries in.
std::vector<std::string> namesOf(const ResourceList& list)
{
    std::vector<std::string> names;
    for (const auto& entry : list.entries())
        names.push_back(entry.name);
    return names;
}

// ASSERT_* inside a void helper only returns from the helper, so the calling test keeps running
// after a failed add or write.
void writeGob(const std::string& path, const std::vector<std::pair<std::string, Bytes>>& entries)
{
    GobBuilder builder;
    for (const auto& [name, bytes] : entries)
        ASSERT_NE(builder.addMemory(name, bytes), nullptr);
    ASSERT_TRUE(builder.write(path));
}

class GameFolder : public ::testing::Test {
protected:
    // Three archives are written under mixed-case names. No SOUNDS.GOB is written, and the first
    // test expects it to be reported as missing.
    void SetUp() override
    {
        // Overwriting byte 0 gives a BM whose magic no longer matches. The loader reports this as
        // a note instead of listing the entry.
        Bytes badMagic = test::sampleBm();
        badMagic.setU8(0, 'X');
        // The archive names are matched ignoring case.
        writeGob(folder.file("textures.gob"), {
                                                  {"ZWTUBE.BM", test::sampleBm(4, 4, 33)},
                                                  {"WAIT.BM", test::sampleBm()},
                                                  {"TIEWNG.BM", test::sampleBm()},
                                                  {"DISKERR.BM", test::sampleBm()},
                                                  {"SIDETEXT.BM", test::sampleBm()},
                                                  {"WPISTOL.BM", test::sampleBm(2, 2, 20, 0x08)},
                                                  {"BROKEN.BM", badMagic},
                                                  {"IKEYR.FME", test::sampleFme()},
                                                  {"NODOT", test::sampleBm()},
                                                  {"IPDOOR.BM", test::sampleBm(1, 1, 50, 0x3E)},
                                              });
        writeGob(folder.file("SPRITES.GOB"), {
                                                 {"IKEYR.FME", test::sampleFme()},
                                                 {"BOSSK.WAX", test::sampleWax()},
                                                 {"OTHER.BM", test::sampleBm()},
                                             });
        // PAL maps to no asset kind, so only the model and the VOC could be kept from this
        // archive.
        writeGob(folder.file("Dark.Gob"), {
                                              {"SECBASE.PAL", Bytes().zeros(768)},
                                              {"CARGO.3DO", test::sample3do()},
                                              {"CONVEYER.VOC", test::sampleVoc()},
                                          });
    }

    TempFolder folder;
};

TEST_F(GameFolder, LoadsEachArchiveIntoItsLists)
{
    ResourceLists lists;
    std::vector<std::string> statuses;
    LoadNotes notes;
    // The status callback gets one text per archive, upper-cased and in a fixed order. SOUNDS.GOB
    // is announced even though the file does not exist.
    loadGameCatalogue(folder.path().string(), lists, [&](std::string_view text) { statuses.emplace_back(text); },
                      &notes);

    EXPECT_EQ(statuses, (std::vector<std::string>{"Loading TEXTURES.GOB...", "Loading SPRITES.GOB...",
                                                  "Loading DARK.GOB...", "Loading SOUNDS.GOB..."}));
    // Skipped names, the weapon image, the undecodable BM, an FME in the
    // texture archive and a name without a dot are all left out.
    EXPECT_EQ(namesOf(lists.textures), (std::vector<std::string>{"ZWTUBE.BM", "IPDOOR.BM"}));
    EXPECT_EQ(namesOf(lists.frames), (std::vector<std::string>{"IKEYR.FME"}));
    EXPECT_EQ(namesOf(lists.animations), (std::vector<std::string>{"BOSSK.WAX"}));
    EXPECT_EQ(namesOf(lists.models), (std::vector<std::string>{"CARGO.3DO"}));
    EXPECT_TRUE(lists.sounds.empty()); // VOC files count only in SOUNDS.GOB, which is missing

    // Only the bad-magic entry produces a note; the other dropped entries leave none. The missing
    // archive is reported after the archive notes.
    EXPECT_EQ(notes, (LoadNotes{"TEXTURES.GOB: BROKEN.BM: not a BM file (wrong magic); not listed",
                                "Required GOB SOUNDS.GOB not found."}));

    // Lookup ignores case, so the lower-case name finds ZWTUBE.BM. Its first cell keeps the width
    // of 4 that its sample was built with.
    auto* tube = lists.textures.findAs<BmTexture>("zwtube.bm");
    ASSERT_NE(tube, nullptr);
    EXPECT_EQ(tube->cells.at(0).width, 4);
    EXPECT_TRUE(lists.textures.findAs<BmTexture>("IPDOOR.BM")->isTransparent());
    EXPECT_NE(lists.frames.findAs<FmeFrame>("IKEYR.FME"), nullptr);
    EXPECT_EQ(lists.animations.findAs<WaxAnimation>("BOSSK.WAX")->cells.size(), 1u);
    EXPECT_EQ(lists.models.findAs<Model3do>("CARGO.3DO")->modelName, "SAMPLE");
}

TEST_F(GameFolder, ArchiveInMemoryGivesTheSameLists)
{
    ResourceLists fromDisk;
    // Loads the same SPRITES.GOB twice: once through a GobArchive opened on the file, and once
    // from the file's raw bytes. Both must yield identical names per list.
    GobArchive gob(folder.file("SPRITES.GOB"));
    loadGameArchive(GameArchive::Sprites, gob, fromDisk);
    ResourceLists fromMemory;
    loadGameArchiveBytes(GameArchive::Sprites, test::readFile(folder.file("SPRITES.GOB")), fromMemory);
    EXPECT_EQ(namesOf(fromMemory.frames), namesOf(fromDisk.frames));
    EXPECT_EQ(namesOf(fromMemory.animations), namesOf(fromDisk.animations));
    EXPECT_EQ(fromMemory.frames.size(), 1u);
}

TEST(GameCatalogue, MissingFolderLeavesEveryListEmpty)
{
    ResourceLists lists;
    LoadNotes notes;
    // An empty callback is passed for statuses, so the loader must run without one. A folder that
    // does not exist still yields four notes.
    loadGameCatalogue("/nonexistent/dark", lists, {}, &notes);
    EXPECT_EQ(notes.size(), 4u);
    for (AssetKind kind :
         {AssetKind::Texture, AssetKind::Frame, AssetKind::Animation, AssetKind::Model, AssetKind::Sound})
        EXPECT_TRUE(lists.list(kind).empty());
}

TEST(GameCatalogue, ProjectFolderReplacesTheListsSortedByName)
{
    TempFolder folder;
    test::writeFile(folder.file("wall.bm"), test::sampleBm());
    test::writeFile(folder.file("Floor.BM"), test::sampleBm());
    // The gun sample is expected to be left out of the textures and to produce no note.
    test::writeFile(folder.file("gun.bm"), test::sampleBm(1, 1, 1, 0x08));
    test::writeFile(folder.file("longfilename.bm"), test::sampleBm());
    // A name containing a blank and one longer than eight characters break the 8.3 rule. They are
    // noted with their original spelling.
    test::writeFile(folder.file("a b.bm"), test::sampleBm());
    // An empty BM is still considered. It is noted as too short, under its upper-cased name.
    test::writeFile(folder.file("empty.bm"), Bytes());
    test::writeFile(folder.file("key.fme"), test::sampleFme());
    test::writeFile(folder.file("guard.Wax"), test::sampleWax());
    test::writeFile(folder.file("crate.3DO"), test::sample3do());
    test::writeFile(folder.file("beep.voc"), test::sampleVoc());
    // notes.txt has no asset extension and sub.bm is a directory. Neither is listed or noted.
    test::writeFile(folder.file("notes.txt"), Bytes().text("hello"));
    std::filesystem::create_directory(folder.path() / "sub.bm");

    ResourceLists lists;
    // This entry must be gone after loading, because the project folder replaces the lists instead
    // of adding to them.
    lists.textures.add("STALE.BM", std::make_unique<BmTexture>());
    LoadNotes notes;
    loadProjectFolder(folder.path().string(), lists, &notes);

    // Names are stored upper-cased and sorted, so FLOOR.BM comes before WALL.BM whatever order the
    // directory yields.
    EXPECT_EQ(namesOf(lists.textures), (std::vector<std::string>{"FLOOR.BM", "WALL.BM"}));
    EXPECT_EQ(namesOf(lists.frames), (std::vector<std::string>{"KEY.FME"}));
    EXPECT_EQ(namesOf(lists.animations), (std::vector<std::string>{"GUARD.WAX"}));
    EXPECT_EQ(namesOf(lists.models), (std::vector<std::string>{"CRATE.3DO"}));
    EXPECT_EQ(namesOf(lists.sounds), (std::vector<std::string>{"BEEP.VOC"}));
    EXPECT_EQ(lists.sounds.findAs<VocSound>("beep.voc")->sampleRate, 10000);

    // Directory iteration order is unspecified, so the notes are sorted before comparing.
    // Upper-case EMPTY sorts before the lower-case names.
    std::sort(notes.begin(), notes.end());
    EXPECT_EQ(notes, (LoadNotes{"EMPTY.BM: file is 0 bytes, shorter than a BM header; not listed",
                                "a b.bm: not an 8.3 file name; skipped",
                                "longfilename.bm: not an 8.3 file name; skipped"}));
}

TEST(GameCatalogue, FilesTooLargeForAnyAssetAreSkippedUnread)
{
    // Sparse files: their size costs no disk space, while reading one would
    // cost its whole size in memory.
    constexpr std::uint64_t kMiB = 1024 * 1024;
    struct Case {
        const char* name;
        std::uint64_t size;
        const char* note; // empty: listed
    };
    // Each size is one byte over its kind's limit. The limit is 64 MiB (67108864) for BM, FME, WAX
    // and VOC, and 16 MiB (16777216) for 3DO.
    const Case cases[] = {
        // beyond 32 bits, and 100 bytes when cut to 32 bits
        {"huge.bm", (std::uint64_t{4} << 30) + 100,
            "HUGE.BM: file is 4294967396 bytes, more than the 67108864 a BM file may have; skipped"},
        {"big.fme", 64 * kMiB + 1, "BIG.FME: file is 67108865 bytes, more than the 67108864 a FME file may have; skipped"},
        {"big.wax", 64 * kMiB + 1, "BIG.WAX: file is 67108865 bytes, more than the 67108864 a WAX file may have; skipped"},
        {"big.3do", 16 * kMiB + 1, "BIG.3DO: file is 16777217 bytes, more than the 16777216 a 3DO file may have; skipped"},
        {"big.voc", 64 * kMiB + 1, "BIG.VOC: file is 67108865 bytes, more than the 67108864 a VOC file may have; skipped"},
    };
    TempFolder folder;
    test::writeFile(folder.file("wall.bm"), test::sampleBm());
    LoadNotes expected;
    for (const auto& c : cases) {
        // Each file starts with valid BM bytes and resize_file pads it with zeros. Only its size
        // sets it apart from wall.bm.
        test::writeFile(folder.file(c.name), test::sampleBm());
        std::filesystem::resize_file(folder.file(c.name), c.size);
        expected.push_back(c.note);
    }

    ResourceLists lists;
    LoadNotes notes;
    loadProjectFolder(folder.path().string(), lists, &notes);
    EXPECT_EQ(namesOf(lists.textures), (std::vector<std::string>{"WALL.BM"}));
    for (AssetKind kind : {AssetKind::Frame, AssetKind::Animation, AssetKind::Model, AssetKind::Sound})
        EXPECT_TRUE(lists.list(kind).empty());
    std::sort(notes.begin(), notes.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(notes, expected);

    // An archive entry as large, inside a sparse archive, is not read either.
    Bytes small = test::sampleBm();
    const std::uint32_t huge = 64 * kMiB + 1;
    // The header is the 4-byte text GOB\n plus a 32-bit directory offset, 8 bytes in all. SMALL.BM
    // sits at offset 8 and the huge entry directly after it, so the directory starts at 8 +
    // small.size() + huge.
    const std::uint32_t directory = 8 + static_cast<std::uint32_t>(small.size()) + huge;
    std::string gob = folder.file("TEXTURES.GOB");
    test::writeFile(gob, Bytes().text("GOB\n").u32(directory).bytes(small));
    // Extending the file to the directory offset turns the huge entry's range into a sparse run of
    // zeros that is never written.
    std::filesystem::resize_file(gob, directory);
    {
        Bytes tail;
        tail.u32(2);
        // The directory is a 32-bit entry count, then for each entry a 32-bit offset, a 32-bit
        // length and a 13-byte zero-padded name. Here that is 8 characters plus 5 zeros, and below
        // 7 plus 6.
        tail.u32(8).u32(static_cast<std::uint32_t>(small.size())).text("SMALL.BM").zeros(5);
        tail.u32(8 + static_cast<std::uint32_t>(small.size())).u32(huge).text("HUGE.BM").zeros(6);
        // Appending places the directory exactly at the offset stored in the header.
        std::ofstream out(gob, std::ios::binary | std::ios::app);
        out.write(reinterpret_cast<const char*>(tail.data.data()), static_cast<std::streamsize>(tail.size()));
    }
    ResourceLists game;
    LoadNotes gameNotes;
    // Unlike the project-folder notes above, this note is prefixed with the archive name.
    loadGameArchive(GameArchive::Textures, GobArchive(gob), game, &gameNotes);
    EXPECT_EQ(namesOf(game.textures), (std::vector<std::string>{"SMALL.BM"}));
    EXPECT_EQ(gameNotes,
        (LoadNotes{"TEXTURES.GOB: HUGE.BM: file is 67108865 bytes, more than the 67108864 a BM file may have; skipped"}));
}

TEST(GameCatalogue, ShortFileNames)
{
    struct Case {
        std::string_view name;
        bool isShort;
    };
    // The cases set the rule. A name has a base of one to eight characters and an optional
    // extension of one to three after a single dot, in either case, with letters, digits, '_' and
    // '-' allowed. Blanks, '+', control bytes, a second dot, an empty base, an empty extension and
    // the empty name all fail.
    for (Case c : {Case{"A.BM", true}, Case{"ABCDEFGH.BMX", true}, Case{"NOEXT", true}, Case{"_8X16.3do", true},
                   Case{"NUM6-OFF.BM", true}, Case{"ABCDEFGHI.BM", false}, Case{"A.BMXX", false},
                   Case{".BM", false}, Case{"A B.BM", false}, Case{"A.B.BM", false}, Case{"A.", false},
                   Case{"A\x01.BM", false}, Case{"A+B.BM", false}, Case{"", false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isShortFileName(c.name), c.isShort);
    }
}

TEST(GameCatalogue, KindByExtension)
{
    // The extension comes from the last path component and is compared ignoring case, so the dot
    // in dir.x does not count. PAL and a name without a dot both give nullopt.
    EXPECT_EQ(assetKindOfName("dir.x/Foo.wAx"), AssetKind::Animation);
    EXPECT_EQ(assetKindOfName("A.3DO"), AssetKind::Model);
    EXPECT_EQ(assetKindOfName("A.PAL"), std::nullopt);
    EXPECT_EQ(assetKindOfName("BM"), std::nullopt);
}

TEST(ResourceList, LookupIgnoresCaseAndFindsTheFirst)
{
    ResourceList list(AssetKind::Texture);
    auto first = std::make_unique<BmTexture>();
    BmTexture* firstPtr = first.get();
    list.add("dup.bm", std::move(first));
    // A second entry that differs only in case is accepted, and lookups still resolve to the first
    // one added.
    list.add("DUP.BM", std::make_unique<BmTexture>());
    list.add("averyveryverylongname.bm", std::make_unique<BmTexture>());
    EXPECT_EQ(list.find("Dup.Bm"), firstPtr);
    EXPECT_EQ(list.indexOf("DUP.BM"), 0);
    // Stored names are upper-cased and cut to 12 characters, so the full long name no longer
    // matches anything.
    EXPECT_EQ(list.entries()[2].name, "AVERYVERYVER");
    EXPECT_EQ(list.find("AVERYVERYVERYLONGNAME.BM"), nullptr);
    // findAs checks the stored type, so a BmTexture entry requested as a Model3do gives nullptr.
    EXPECT_EQ(list.findAs<Model3do>("DUP.BM"), nullptr);
    list.clear();
    EXPECT_EQ(list.find("DUP.BM"), nullptr);
}

TEST(ResourceCategories, EntriesAndCounts)
{
    struct Panel {
        AssetKind kind;
        int rows;
        std::vector<std::pair<std::string_view, std::size_t>> entries;
    };
    // Each panel lists its categories in display order with their member counts. The leading All
    // entry has no members.
    const Panel panels[] = {
        {AssetKind::Texture,
         12,
         {{"All Textures", 0},
          {"Walls", 488},
          {"Floors", 218},
          {"Ceilings", 43},
          {"Doors", 81},
          {"Door Tracks", 35},
          {"Skies", 11},
          {"Switches", 28},
          {"Signs", 23},
          {"Crates", 13},
          {"Fillers", 3},
          {"Arches", 6}}},
        {AssetKind::Frame, 4, {{"All Frames", 0}, {"Powerups", 28}, {"Goals", 10}, {"Decorations", 20}}},
        {AssetKind::Animation,
         5,
         {{"All Sprites", 0}, {"Enemies", 15}, {"Powerups", 5}, {"Goals", 3}, {"Decorations", 19}}},
        {AssetKind::Model, 5, {{"All 3DOs", 0}, {"Enemies", 5}, {"Holograms", 2}, {"Ships", 3}, {"Level Geometry", 13}}},
        {AssetKind::Sound, 5, {{"All Sounds", 0}, {"Ambient Sounds", 9}}},
    };
    for (const auto& panel : panels) {
        SCOPED_TRACE(static_cast<int>(panel.kind));
        // For the sound panel the visible row count of 5 exceeds its two categories.
        EXPECT_EQ(categoryVisibleRows(panel.kind), panel.rows);
        auto categories = resourceCategories(panel.kind);
        ASSERT_EQ(categories.size(), panel.entries.size());
        std::string suffix = "." + std::string(assetExtension(panel.kind));
        for (std::size_t i = 0; i < categories.size(); ++i) {
            EXPECT_EQ(categories[i].name, panel.entries[i].first);
            EXPECT_EQ(categories[i].members.size(), panel.entries[i].second);
            // Distinct names, each with the panel's extension, in order.
            std::vector<std::string_view> members(categories[i].members.begin(), categories[i].members.end());
            EXPECT_TRUE(std::is_sorted(members.begin(), members.end()));
            EXPECT_EQ(std::adjacent_find(members.begin(), members.end()), members.end());
            for (std::string_view member : members)
                EXPECT_TRUE(member.ends_with(suffix)) << member;
        }
    }
}

TEST(ResourceCategories, FilteringMatchesWholeNamesIgnoringCase)
{
    // Index 1 is Walls in the table above. Membership needs the whole name, compared ignoring
    // case.
    const ResourceCategory& walls = resourceCategories(AssetKind::Texture)[1];
    EXPECT_TRUE(categoryContains(walls, "zwtube.bm"));
    EXPECT_TRUE(categoryContains(walls, "TIEWNG.BM"));
    EXPECT_FALSE(categoryContains(walls, "ZWTUBE"));
    EXPECT_FALSE(categoryContains(walls, "ZWTUBE.BMX"));
    // The All category has no members, yet it accepts any name.
    EXPECT_TRUE(categoryContains(resourceCategories(AssetKind::Texture)[0], "ANYTHING.BM"));

    ResourceList list(AssetKind::Texture);
    for (const char* name : {"IPALITE0.BM", "zwtube.bm", "SECRET.BM", "ZPLIT04.BM"})
        list.add(name, std::make_unique<BmTexture>());
    const ResourceCategory& ceilings = resourceCategories(AssetKind::Texture)[3];
    // Returns list indices in list order. IPALITE0.BM at 0 and ZPLIT04.BM at 3 are ceilings; the
    // other two are not.
    EXPECT_EQ(filterByCategory(list, ceilings), (std::vector<std::size_t>{0, 3}));
    EXPECT_EQ(filterByCategory(list, walls), (std::vector<std::size_t>{1}));
    EXPECT_EQ(filterByCategory(list, resourceCategories(AssetKind::Texture)[0]).size(), 4u);
}

} // namespace
} // namespace zotel
