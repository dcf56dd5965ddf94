/*
 * Tests writeFileAtomically and readWholeFile. writeFileAtomically takes the new contents either
 * as a string or as a callback that writes to a stream and returns success. The new contents go to
 * a temporary file, which then replaces the target, so the target holds either the old or the new
 * contents whole. A callback returning false, a failed stream or a thrown exception each leave the
 * old file and no temporary. Other tests cover links planted at temporary names, a write started
 * while another is in progress, and places that cannot be written.
 */
#include "gamedata/SafeFile.h"

#include "gamedata/tests/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <string>
#include <vector>

namespace zotel {
namespace {

using test::TempDir;

TEST(SafeFile, WritesAndReplacesWholeFiles)
{
    TempDir dir;
    std::string path = dir.path("SECBASE.LEV");
    // CR LF, a zero byte and high bytes check binary round-tripping. The length 8 is given so the
    // string is not cut at the zero.
    const std::string binary("LEV\r\n\0\x1a\xff", 8);

    ASSERT_TRUE(writeFileAtomically(path, binary));
    std::string contents;
    ASSERT_TRUE(readWholeFile(path, contents));
    EXPECT_EQ(contents, binary);

    ASSERT_TRUE(writeFileAtomically(path, [](std::ostream& out) {
        out << "new";
        return true;
    }));
    ASSERT_TRUE(readWholeFile(path, contents));
    EXPECT_EQ(contents, "new");
    // Only the target remains after two writes, so each temporary was renamed away.
    EXPECT_EQ(dir.fileNames(), std::vector<std::string>{"SECBASE.LEV"});
}

TEST(SafeFile, FailedWriteKeepsTheOldFileAndLeavesNoTemporary)
{
    struct Case {
        const char* what;
        std::function<bool(std::ostream&)> write;
    };
    const std::vector<Case> cases = {
        {"writer gives up", [](std::ostream& out) {
             out << "half";
             return false;
         }},
        {"stream failed", [](std::ostream& out) {
             out << "half";
             out.setstate(std::ios::badbit);
             return true;
         }},
        {"writer throws", [](std::ostream& out) -> bool {
             out << "half";
             throw std::bad_alloc();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        std::string path = dir.path("SECBASE.LEV");
        test::writeText(path, "old contents");

        // Starts false so the throwing case, whose call never returns, still counts as a failure.
        bool result = false;
        // Whether the exception escapes writeFileAtomically or is swallowed inside it, the checks
        // below hold.
        try {
            result = writeFileAtomically(path, c.write);
        } catch (const std::bad_alloc&) {
        }

        EXPECT_FALSE(result);
        std::string contents;
        ASSERT_TRUE(readWholeFile(path, contents));
        EXPECT_EQ(contents, "old contents");
        EXPECT_EQ(dir.fileNames(), std::vector<std::string>{"SECBASE.LEV"});
    }
}

TEST(SafeFile, LinksAtTemporaryNamesAreNeverFollowed)
{
    // Links planted under names a temporary file might have: the file they
    // point to keeps its contents, and the target becomes a file of its own.
    TempDir dir;
    std::string path = dir.path("SECBASE.O");
    test::writeText(dir.path("victim"), "victim");
    // Four links, each pointing at the victim file, sit at names a temporary file could take.
    for (const char* name : {"SECBASE.O.zotel-new", "SECBASE.O.zotel-save", "SECBASE.O.tmp", "SECBASE.O~"})
        std::filesystem::create_symlink(dir.path("victim"), dir.path(name));

    ASSERT_TRUE(writeFileAtomically(path, "objects"));
    std::string contents;
    ASSERT_TRUE(readWholeFile(dir.path("victim"), contents));
    EXPECT_EQ(contents, "victim");
    // The target is a regular file, not one of the links.
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    ASSERT_TRUE(readWholeFile(path, contents));
    EXPECT_EQ(contents, "objects");
    // The 6 files are the target, the victim and the four links, which stay in place.
    EXPECT_EQ(dir.fileNames().size(), 6u);
}

TEST(SafeFile, EveryWriteHasATemporaryFileOfItsOwn)
{
    // A second write of the same file while the first is still writing:
    // each has its own new temporary file, so neither spoils the other and
    // the write that finishes last wins.
    TempDir dir;
    std::string path = dir.path("SECBASE.LEV");
    std::vector<std::string> seen;
    ASSERT_TRUE(writeFileAtomically(path, [&](std::ostream& out) {
        out << "outer";
        // While the outer write runs, the only file present is its temporary, since the target
        // does not exist yet.
        seen = dir.fileNames();
        EXPECT_TRUE(writeFileAtomically(path, [&](std::ostream& inner) {
            inner << "inner";
            // The outer and inner temporaries exist side by side.
            EXPECT_EQ(dir.fileNames().size(), 2u);
            return true;
        }));
        return true;
    }));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0], "SECBASE.LEV");
    std::string contents;
    ASSERT_TRUE(readWholeFile(path, contents));
    // The outer write finishes after the inner one, so its contents win.
    EXPECT_EQ(contents, "outer");
    EXPECT_EQ(dir.fileNames(), std::vector<std::string>{"SECBASE.LEV"});
}

TEST(SafeFile, UnwritablePlacesFailWithoutTrace)
{
    TempDir dir;
    EXPECT_FALSE(writeFileAtomically(dir.path("missing/SECBASE.LEV"), "x"));
    // A folder in the way of the target is not replaced.
    std::filesystem::create_directory(dir.path("SECBASE.LEV"));
    // A folder at the target path makes the write fail, and the folder stays.
    EXPECT_FALSE(writeFileAtomically(dir.path("SECBASE.LEV"), "x"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.path("SECBASE.LEV")));
    EXPECT_EQ(dir.fileNames(), std::vector<std::string>{"SECBASE.LEV"});

    // readWholeFile leaves its output unchanged when the read fails.
    std::string contents = "unchanged";
    EXPECT_FALSE(readWholeFile(dir.path("missing.lev"), contents));
    EXPECT_EQ(contents, "unchanged");
}

} // namespace
} // namespace zotel
