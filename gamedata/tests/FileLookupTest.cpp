/*
 * Tests the path helpers: a case-insensitive file lookup in one folder that returns the spelling
 * on disk and skips folders, and joining and splitting paths at either kind of slash.
 */
#include "gamedata/FileLookup.h"

#include "gamedata/tests/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zotel {
namespace {

using test::TempDir;

TEST(FileLookup, FindsFilesIgnoringCase)
{
    TempDir dir;
    test::writeText(dir.path("secbase.lev"), "");
    test::writeText(dir.path("DARK.GOB"), "");
    std::filesystem::create_directory(dir.path("Dark.exe")); // a folder is no file

    EXPECT_EQ(findFileIgnoringCase(dir.folder(), "SECBASE.LEV"), dir.path("secbase.lev"));
    EXPECT_EQ(findFileIgnoringCase(dir.folder(), "secbase.lev"), dir.path("secbase.lev"));
    // A trailing slash on the folder is accepted.
    EXPECT_EQ(findFileIgnoringCase(dir.folder() + "/", "dark.gob"), dir.path("DARK.GOB"));
    EXPECT_EQ(findFileIgnoringCase(dir.folder(), "DARK.EXE"), std::nullopt);
    // Only whole names match; SECBASE.O is a prefix of nothing on disk.
    EXPECT_EQ(findFileIgnoringCase(dir.folder(), "SECBASE.O"), std::nullopt);
    EXPECT_EQ(findFileIgnoringCase(dir.path("missing"), "SECBASE.LEV"), std::nullopt);
}

TEST(FileLookup, JoinsAndSplitsAtEitherSlash)
{
    EXPECT_EQ(joinPath("game", "DARK.GOB"), "game/DARK.GOB");
    // A separator is added only when the folder does not already end in a slash of either kind; an
    // empty folder gives the bare name.
    EXPECT_EQ(joinPath("game/", "DARK.GOB"), "game/DARK.GOB");
    EXPECT_EQ(joinPath("C:\\DARK\\", "DARK.GOB"), "C:\\DARK\\DARK.GOB");
    EXPECT_EQ(joinPath("", "DARK.GOB"), "DARK.GOB");

    EXPECT_EQ(fileNamePart("a/b\\SECBASE.LEV"), "SECBASE.LEV");
    EXPECT_EQ(fileNamePart("a\\b/secbase.o"), "secbase.o");
    EXPECT_EQ(fileNamePart("JEDI.LVL"), "JEDI.LVL");
    // A path ending in a slash has an empty name part.
    EXPECT_EQ(fileNamePart("folder/"), "");
}

} // namespace
} // namespace zotel
