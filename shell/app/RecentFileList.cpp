/*
 * Keeps the recent-file list in memory and mirrors it to the keys File1 to File4 under one
 * settings group. add and remove change only the memory copy; the settings change only when save
 * runs.
 */
#include "shell/app/RecentFileList.h"

#include <QSettings>

namespace zotel {

namespace {

const QString kGroup = QStringLiteral("Recent File List");

QString keyOf(int index)
{
    // Keys are one-based, so index 0 reads File1.
    return QStringLiteral("File%1").arg(index + 1);
}

} // namespace

void RecentFileList::load(QSettings& settings)
{
    entries_.clear();
    settings.beginGroup(kGroup);
    for (int i = 0; i < kSize; ++i) {
        QString path = settings.value(keyOf(i)).toString();
        // A repeated path is skipped: File1 and File3 holding the same path give one entry.
        if (!path.isEmpty() && !entries_.contains(path))
            entries_.append(path);
    }
    settings.endGroup();
}

void RecentFileList::save(QSettings& settings) const
{
    settings.beginGroup(kGroup);
    for (int i = 0; i < kSize; ++i) {
        // Slots past the list are removed, so a list that shrank from four to two clears File3 and
        // File4.
        if (i < entries_.size())
            settings.setValue(keyOf(i), entries_[i]);
        else
            settings.remove(keyOf(i));
    }
    settings.endGroup();
}

void RecentFileList::add(const QString& path)
{
    if (path.isEmpty())
        return;
    entries_.removeAll(path);
    entries_.prepend(path);
    // After the prepend at most one entry is too many: a full list of four plus a new path drops
    // the fourth.
    while (entries_.size() > kSize)
        entries_.removeLast();
}

void RecentFileList::remove(const QString& path)
{
    entries_.removeAll(path);
}

} // namespace zotel
