/*
 * Checks replaceFile, which writes new text over a file and, when asked, first keeps the old
 * content in the backup that backupPathFor names. Its result tells Written, BackupFailed and
 * WriteFailed apart. Each failure must leave the current file and any older backup as they were,
 * and must add no stray files beyond the blocking ones the tests create.
 */
#include "shell/document/FileBackup.h"

#include "DocumentTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace zotel {
namespace {

using test::fileText;
using test::TempDir;
using test::writeText;

// Directory listing order is not fixed, so names are sorted before they are compared.
std::vector<std::string> sortedNames(const TempDir& dir)
{
    auto names = dir.fileNames();
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FileBackupTest, FirstSaveMakesNoBackup)
{
    TempDir dir;
    EXPECT_EQ(replaceFile(dir.path("A.LEV"), "one", true), ReplaceResult::Written);
    EXPECT_EQ(fileText(dir.path("A.LEV")), "one");
    EXPECT_EQ(sortedNames(dir), std::vector<std::string>{"A.LEV"});
}

TEST(FileBackupTest, BackupHoldsThePreviousVersion)
{
    TempDir dir;
    writeText(dir.path("A.LEV"), "one");
    EXPECT_EQ(replaceFile(dir.path("A.LEV"), "two", true), ReplaceResult::Written);
    EXPECT_EQ(fileText(dir.path("A.LEV")), "two");
    EXPECT_EQ(fileText(dir.path("A.LEV.BAK")), "one");
    // Each backed-up save moves the replaced content into .BAK, while the false flag on the next
    // call leaves "two" there.
    EXPECT_EQ(replaceFile(dir.path("A.LEV"), "three", true), ReplaceResult::Written);
    EXPECT_EQ(fileText(dir.path("A.LEV.BAK")), "two");
    EXPECT_EQ(replaceFile(dir.path("A.LEV"), "four", false), ReplaceResult::Written);
    EXPECT_EQ(fileText(dir.path("A.LEV.BAK")), "two");
    EXPECT_EQ(sortedNames(dir), (std::vector<std::string>{"A.LEV", "A.LEV.BAK"}));
}

TEST(FileBackupTest, ExistingBackupIsRewrittenUnderItsOwnName)
{
    TempDir dir;
    writeText(dir.path("mylevel.lev"), "one");
    writeText(dir.path("mylevel.lev.bak"), "older");
    // A backup already present as "mylevel.lev.bak" is reused under that exact name, and no
    // second, differently cased backup is added.
    EXPECT_EQ(backupPathFor(dir.path("mylevel.lev")), dir.path("mylevel.lev.bak"));
    EXPECT_EQ(replaceFile(dir.path("mylevel.lev"), "two", true), ReplaceResult::Written);
    EXPECT_EQ(fileText(dir.path("mylevel.lev.bak")), "one");
    EXPECT_EQ(sortedNames(dir), (std::vector<std::string>{"mylevel.lev", "mylevel.lev.bak"}));
}

TEST(FileBackupTest, FailedBackupStopsTheSave)
{
    TempDir dir;
    writeText(dir.path("A.O"), "original");
    // A folder where the backup should go makes the backup step fail, and the save stops before
    // the file itself is touched.
    std::filesystem::create_directory(dir.path("A.O.BAK")); // a backup that cannot be replaced
    EXPECT_EQ(replaceFile(dir.path("A.O"), "new", true), ReplaceResult::BackupFailed);
    EXPECT_EQ(fileText(dir.path("A.O")), "original");
    EXPECT_EQ(sortedNames(dir), (std::vector<std::string>{"A.O", "A.O.BAK"}));
}

TEST(FileBackupTest, FailedWriteKeepsFileAndOlderBackup)
{
    TempDir dir;
    writeText(dir.path("A.LEV"), "current");
    writeText(dir.path("A.LEV.BAK"), "older");
    // The temporary file cannot be put in place.
    std::filesystem::create_directory(dir.path("A.LEV.zotel-save"));
    // With a folder at the temporary name the save fails. Neither A.LEV nor the older backup
    // changes, so a failed save also leaves the backup as it was.
    EXPECT_EQ(replaceFile(dir.path("A.LEV"), "new", true), ReplaceResult::WriteFailed);
    EXPECT_EQ(fileText(dir.path("A.LEV")), "current");
    EXPECT_EQ(fileText(dir.path("A.LEV.BAK")), "older");
    EXPECT_EQ(sortedNames(dir), (std::vector<std::string>{"A.LEV", "A.LEV.BAK", "A.LEV.zotel-save"}));
}

TEST(FileBackupTest, MissingFolderIsAWriteFailure)
{
    TempDir dir;
    // A missing folder fails the write and creates nothing in the scratch folder.
    EXPECT_EQ(replaceFile(dir.path("none/A.LEV"), "new", true), ReplaceResult::WriteFailed);
    EXPECT_TRUE(dir.fileNames().empty());
}

TEST(FileBackupTest, FolderInPlaceOfTheFileIsNotReplaced)
{
    TempDir dir;
    std::filesystem::create_directory(dir.path("A.LEV"));
    // Any result other than Written passes, as long as the folder stays where it was.
    EXPECT_NE(replaceFile(dir.path("A.LEV"), "new", true), ReplaceResult::Written);
    EXPECT_TRUE(std::filesystem::is_directory(dir.path("A.LEV")));
    EXPECT_EQ(sortedNames(dir), std::vector<std::string>{"A.LEV"});
}

} // namespace
} // namespace zotel
