/*
 * Tests for GobBuilder, which collects entries from disk files or from memory under upper-case 8.3
 * names and writes them as one GOB archive. The archive is checked both byte by byte and by
 * reading it back through readGobArchive, GobArchive and GameFile. The layout is the "GOB\n"
 * magic, a little-endian directory offset, each entry's data packed from byte 8 in builder order,
 * then the entry count and one 21-byte record per entry. Further tests cover duplicate names,
 * sorting and insertion, a source that changes between addFile and write, and writes that fail
 * without leaving any file behind.
 */
#include "gamedata/GobBuilder.h"

#include "gamedata/GameFile.h"
#include "gamedata/GobArchive.h"
#include "gamedata/tests/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace zotel {
namespace {

using test::Bytes;
using test::bytesOf;
using test::TempDir;

// Writes to a string stream rather than a file. A failed write is recorded as a test failure, but
// the bytes are still returned so the caller's checks run.
Bytes written(const GobBuilder& builder)
{
    std::ostringstream out;
    EXPECT_TRUE(builder.write(out));
    return bytesOf(out.str());
}

// Names in the builder's current entry order, so the effect of sortByName and insertMemory can be
// seen.
std::vector<std::string> namesOf(const GobBuilder& builder)
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < builder.count(); ++i)
        names.push_back(builder.entryAt(i).name());
    return names;
}

TEST(GobNameFromPath, MakesAnUpperCase83Name)
{
    // The folder part is dropped at either a slash or a backslash. The base ends at the first dot
    // and is cut to 8 characters, and the extension is what follows the last dot, cut to 3. For
    // example, "x.y.z.voc" gives X plus VOC. A dot in a folder name is ignored, and a trailing dot
    // is kept.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"project/secbase.copy.o", "SECBASE.O"},
        {"C:\\DARK\\secbase.lev", "SECBASE.LEV"},
        {"averylongname.text", "AVERYLON.TEX"},
        {"x.y.z.voc", "X.VOC"},
        {"/home/user/proj/Readme", "README"},
        {"longfilename", "LONGFILE"},
        {"dir.d/file", "FILE"},
        {"jedi.lvl", "JEDI.LVL"},
        {"a.", "A."},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(gobNameFromPath(path), name) << path;
}

TEST(GobBuilder, EmptyBuilderWritesTheTwelveByteArchive)
{
    GobBuilder builder;
    // The 12 bytes are the magic, a directory offset of 8 (right after the header) and a zero
    // entry count.
    EXPECT_EQ(written(builder), (Bytes{'G', 'O', 'B', '\n', 8, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(GobBuilder, WritesEntriesOneAfterAnotherAndTheDirectoryAfterThem)
{
    const Bytes ten = bytesOf("0123456789");
    const Bytes twenty = bytesOf("abcdefghijklmnopqrst");
    GobBuilder builder;
    builder.addMemory("ten.txt", ten);
    builder.addMemory("TWENTY.TXT", twenty);

    Bytes gob = written(builder);

    // The size is 38 (8 header bytes + 10 + 20 data bytes), plus 4 for the count, plus 21 per
    // entry (4 offset + 4 size + 13 name).
    ASSERT_EQ(gob.size(), 38u + 4u + 2u * 21u);
    // The low byte of the directory offset: the directory starts right after the last data byte.
    EXPECT_EQ(gob[4], 38);
    EXPECT_EQ(Bytes(gob.begin() + 8, gob.begin() + 18), ten);
    EXPECT_EQ(Bytes(gob.begin() + 18, gob.begin() + 38), twenty);
    // The first record starts at 42: its offset fills bytes 42-45, its size 46-49, so its name
    // field begins at 50.
    EXPECT_EQ(gob[38], 2); // entry count
    // The first name field, zero-terminated and zero-padded to 13 bytes.
    EXPECT_EQ(Bytes(gob.begin() + 50, gob.begin() + 63), (Bytes{'T', 'E', 'N', '.', 'T', 'X', 'T', 0, 0, 0, 0, 0, 0}));

    // Offsets 8 and 18 show the data blocks are packed back to back with no padding between them.
    GobArchive archive = readGobArchive(gob);
    ASSERT_EQ(archive.entryCount(), 2u);
    EXPECT_EQ(archive.entryAt(0)->name, "TEN.TXT");
    EXPECT_EQ(archive.entryAt(0)->offset, 8);
    EXPECT_EQ(archive.entryAt(0)->size, 10);
    EXPECT_EQ(archive.entryAt(1)->name, "TWENTY.TXT");
    EXPECT_EQ(archive.entryAt(1)->offset, 18);
    EXPECT_EQ(archive.entryAt(1)->size, 20);
}

// Files added by path keep only their upper-cased base name. GameFile finds entries whatever the
// case of the requested name, as "secbase.o" and "jedi.lvl" show.
TEST(GobBuilder, ArchiveOfFilesReadsBackThroughGameFile)
{
    TempDir dir;
    std::filesystem::create_directory(dir.path("project"));
    test::writeText(dir.path("project/secbase.lev"), "LEV 2.1\r\n");
    test::writeText(dir.path("project/secbase.o"), "O 1.1\r\n");
    GobBuilder builder;
    ASSERT_NE(builder.addFile(dir.path("project/secbase.lev")), nullptr);
    ASSERT_NE(builder.addFile(dir.path("project/secbase.o")), nullptr);
    const Bytes jedi = bytesOf("LEVELS 1\r\n");
    builder.addMemory("JEDI.LVL", jedi);

    std::string gobPath = dir.path("LEVEL.GOB");
    ASSERT_TRUE(builder.write(gobPath));

    GobArchive archive(gobPath);
    ASSERT_EQ(archive.entryCount(), 3u);
    for (const auto& [name, text] : std::vector<std::pair<std::string, std::string>>{
             {"SECBASE.LEV", "LEV 2.1\r\n"}, {"secbase.o", "O 1.1\r\n"}, {"jedi.lvl", "LEVELS 1\r\n"}}) {
        GameFile file;
        file.openInArchive(name, archive);
        ASSERT_TRUE(file.begin()) << name;
        EXPECT_EQ(test::textOf(Bytes(file.contents().begin(), file.contents().end())), text);
    }
}

// A name already present, whether from a file or from memory, returns the existing entry unchanged
// instead of adding a second one.
TEST(GobBuilder, AddingANameTwiceReturnsTheFirstEntry)
{
    TempDir dir;
    std::filesystem::create_directory(dir.path("one"));
    std::filesystem::create_directory(dir.path("two"));
    test::writeText(dir.path("one/secbase.lev"), "first");
    test::writeText(dir.path("two/SECBASE.LEV"), "the second one");

    GobBuilder builder;
    GobBuilderEntry* first = builder.addFile(dir.path("one/secbase.lev"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->kind(), GobBuilderEntry::Kind::File);
    EXPECT_EQ(first->name(), "SECBASE.LEV");
    EXPECT_EQ(first->size(), 5u);
    // The second file holds 14 bytes, yet the entry keeps the first file's size of 5: the new
    // source is ignored.
    EXPECT_EQ(builder.addFile(dir.path("two/SECBASE.LEV")), first);
    EXPECT_EQ(first->size(), 5u);

    const Bytes a = bytesOf("aaaa");
    const Bytes b = bytesOf("bb");
    // A memory add whose name matches a file entry returns that file entry, so the kind of the
    // existing entry does not matter.
    EXPECT_EQ(builder.addMemory("secbase.lev", b), first);
    GobBuilderEntry* memory = builder.addMemory("LONGNAME12.TXT", a);
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(memory->kind(), GobBuilderEntry::Kind::Memory);
    // "LONGNAME12" is cut to 8 characters.
    EXPECT_EQ(memory->name(), "LONGNAME.TXT");
    // Another name stored under the same 8.3 name is the same entry: a GOB
    // holding one name twice would hide the second from the game.
    EXPECT_EQ(builder.addMemory("longname34.txt", b), memory);
    // After the folder is dropped and the case folded, this is LONGNAME.TXT again.
    EXPECT_EQ(builder.addMemory("folder/LongName.Txt", b), memory);
    // The entry keeps the 4 bytes of "aaaa"; the two later adds of "bb" changed nothing.
    EXPECT_EQ(memory->size(), 4u);
    EXPECT_EQ(builder.count(), 2u);
    // find applies the same case-insensitive 8.3 match as the add methods.
    EXPECT_EQ(builder.find("longname.txt"), memory);
    EXPECT_EQ(builder.find("missing.txt"), nullptr);
}

// Both a missing path and a folder give nullptr, and neither adds an entry.
TEST(GobBuilder, AddFileRefusesWhatIsNoReadableFile)
{
    TempDir dir;
    GobBuilder builder;
    EXPECT_EQ(builder.addFile(dir.path("missing.lev")), nullptr);
    EXPECT_EQ(builder.addFile(dir.folder()), nullptr);
    EXPECT_EQ(builder.count(), 0u);
}

TEST(GobBuilder, SortByNameThenInsertInFront)
{
    const Bytes data = bytesOf("x");
    GobBuilder builder;
    builder.addMemory("c.txt", data);
    builder.addMemory("A.TXT", data);
    builder.addMemory("b.txt", data);
    builder.addMemory("B1.TXT", data);
    // "B.TXT" sorts before "B1.TXT" because '.' comes before '1' in byte order.
    builder.sortByName();
    EXPECT_EQ(namesOf(builder), (std::vector<std::string>{"A.TXT", "B.TXT", "B1.TXT", "C.TXT"}));

    EXPECT_NE(builder.insertMemory(0, "zotel30.txt", data), nullptr);
    // After the insert at 0 there are 5 entries. Index 5 (appending) is the highest accepted, so 6
    // is refused.
    EXPECT_EQ(builder.insertMemory(6, "late.txt", data), nullptr);
    EXPECT_NE(builder.insertMemory(5, "end.txt", data), nullptr);
    EXPECT_NE(builder.insertMemory(2, "A.TXT", data), nullptr); // no check for an existing name
    EXPECT_EQ(namesOf(builder),
        (std::vector<std::string>{"ZOTEL30.TXT", "A.TXT", "A.TXT", "B.TXT", "B1.TXT", "C.TXT", "END.TXT"}));

    // The written archive keeps both A.TXT entries and the inserted order.
    GobArchive archive = readGobArchive(written(builder));
    EXPECT_EQ(archive.entryCount(), 7u);
    EXPECT_EQ(archive.entryAt(0)->name, "ZOTEL30.TXT");
}

// write copies the size recorded by addFile. It fails when the source now has fewer bytes or is
// gone. When the source grew, it succeeds and copies only the first 10 bytes.
TEST(GobBuilder, SourceThatChangedAfterAddFile)
{
    struct Case {
        const char* what;
        std::string later; // the source's contents at write time; empty: removed
        bool succeeds;
    };
    const std::vector<Case> cases = {
        {"shrank", "short", false},
        {"was removed", "", false},
        {"grew", "0123456789 and more", true},
    };
    for (const auto& c : cases) {
        for (bool existingArchive : {false, true}) {
            // Each case also runs with an old archive already at the target, to see that a failed
            // write keeps it.
            SCOPED_TRACE(std::string(c.what) + (existingArchive ? ", over an existing archive" : ""));
            TempDir dir;
            std::string source = dir.path("source.txt");
            std::string gobPath = dir.path("LEVEL.GOB");
            test::writeText(source, "0123456789");
            if (existingArchive)
                test::writeText(gobPath, "old archive");
            GobBuilder builder;
            ASSERT_NE(builder.addFile(source), nullptr);
            const Bytes after = bytesOf("after");
            builder.addMemory("after.txt", after);
            if (c.later.empty())
                std::filesystem::remove(source);
            else
                test::writeText(source, c.later);

            EXPECT_EQ(builder.write(gobPath), c.succeeds);

            // The folder should hold the source unless it was removed, and the GOB only if it
            // existed before or the write succeeded.
            std::vector<std::string> expectedFiles;
            if (!c.later.empty())
                expectedFiles.push_back("source.txt");
            if (existingArchive || c.succeeds)
                expectedFiles.push_back("LEVEL.GOB");
            std::vector<std::string> files = dir.fileNames();
            std::sort(files.begin(), files.end());
            std::sort(expectedFiles.begin(), expectedFiles.end());
            EXPECT_EQ(files, expectedFiles); // no temporary file left behind

            if (c.succeeds) {
                // The entry keeps the size it was added with, and the
                // directory agrees with the data.
                GobArchive archive(gobPath);
                ASSERT_EQ(archive.entryCount(), 2u);
                // The source now holds 19 bytes, but the entry still records 10.
                EXPECT_EQ(archive.entryAt(0)->size, 10);
                GameFile file;
                // The memory entry after the file reads back correctly, which shows the file's
                // data block took exactly 10 bytes.
                file.openAtIndex(1, archive);
                ASSERT_TRUE(file.begin());
                EXPECT_EQ(test::textOf(Bytes(file.contents().begin(), file.contents().end())), "after");
            } else if (existingArchive) {
                // A failed write leaves the old archive's bytes untouched.
                EXPECT_EQ(test::textOf(test::readBytes(gobPath)), "old archive");
            }
        }
    }
}

TEST(GobBuilder, WriteIntoAMissingFolderFails)
{
    TempDir dir;
    GobBuilder builder;
    EXPECT_FALSE(builder.write(dir.path("no/such/folder/LEVEL.GOB")));
    // A failed write into a missing folder creates no folders or files along the way.
    EXPECT_TRUE(dir.fileNames().empty());
}

} // namespace
} // namespace zotel
