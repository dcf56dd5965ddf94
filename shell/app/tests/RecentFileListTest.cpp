/*
 * Tests the recent-file list on its own and through QSettings. The list keeps the four newest
 * paths, newest first. Adding a path again moves it to the front, and an empty path is ignored.
 * save() writes File1, File2 and so on under "Recent File List" and clears stale keys, and load()
 * drops repeats.
 */
#include "shell/app/RecentFileList.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

namespace zotel {
namespace {

// Turns UTF-8 literals into a QStringList, in order, for comparing with entries().
QStringList list(std::initializer_list<const char*> paths)
{
    QStringList result;
    for (const char* path : paths)
        result << QString::fromUtf8(path);
    return result;
}

TEST(RecentFileList, KeepsTheFourNewestFirst)
{
    RecentFileList recent;
    // After five paths only the four newest are kept, so /a.lev is dropped.
    for (const char* path : {"/a.lev", "/b.lev", "/c.lev", "/d.lev", "/e.lev"})
        recent.add(QString::fromUtf8(path));
    EXPECT_EQ(recent.entries(), list({"/e.lev", "/d.lev", "/c.lev", "/b.lev"}));
    // /c.lev is already listed, so it moves to the front instead of being added twice.
    recent.add(QStringLiteral("/c.lev"));
    EXPECT_EQ(recent.entries(), list({"/c.lev", "/e.lev", "/d.lev", "/b.lev"}));
    recent.remove(QStringLiteral("/e.lev"));
    EXPECT_EQ(recent.entries(), list({"/c.lev", "/d.lev", "/b.lev"}));
    // An empty path is not added; the count stays at 3.
    recent.add(QString());
    EXPECT_EQ(recent.entries().size(), 3);
}

TEST(RecentFileList, StoredUnderTheUsersSettings)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Zotel.conf"));
    {
        RecentFileList recent;
        recent.add(QStringLiteral("/levels/SECBASE.LEV"));
        recent.add(QStringLiteral("/levels/TALAY.LEV"));
        QSettings store(path, QSettings::IniFormat);
        // A stale File4 is written before save() with two entries; the check below expects save()
        // to remove it.
        store.setValue(QStringLiteral("Recent File List/File4"), QStringLiteral("/stale.lev"));
        recent.save(store);
    }
    QSettings store(path, QSettings::IniFormat);
    EXPECT_EQ(store.value(QStringLiteral("Recent File List/File1")).toString(), "/levels/TALAY.LEV");
    EXPECT_EQ(store.value(QStringLiteral("Recent File List/File2")).toString(), "/levels/SECBASE.LEV");
    EXPECT_FALSE(store.contains(QStringLiteral("Recent File List/File4")));

    // File3 repeats File1, so load() keeps only the first occurrence.
    store.setValue(QStringLiteral("Recent File List/File3"), QStringLiteral("/levels/TALAY.LEV"));
    RecentFileList reread;
    reread.load(store);
    EXPECT_EQ(reread.entries(), list({"/levels/TALAY.LEV", "/levels/SECBASE.LEV"})) << "repeats are dropped";
}

TEST(RecentFileList, TheProgramsStoreIsBrimwetherZotel)
{
    RecentFileList recent;
    recent.add(QStringLiteral("/levels/SECBASE.LEV"));
    {
        // The store named by organization and application, as the program uses; main() points the
        // configuration folder into a temporary folder.
        QSettings store(QStringLiteral("Brimwether"), QStringLiteral("Zotel"));
        recent.save(store);
    }
    QSettings store(QStringLiteral("Brimwether"), QStringLiteral("Zotel"));
    EXPECT_TRUE(store.fileName().contains(QStringLiteral("Brimwether"))) << store.fileName().toStdString();
    RecentFileList reread;
    reread.load(store);
    EXPECT_EQ(reread.entries(), recent.entries());
}

} // namespace
} // namespace zotel
