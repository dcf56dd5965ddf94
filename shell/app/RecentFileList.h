#pragma once
// The recent-file list of the File menu: the last four levels opened, newest
// first, kept in the user's settings (QSettings "Brimwether", "Zotel", group
// "Recent File List", keys File1 to File4).

#include <QString>
#include <QStringList>

class QSettings;

namespace zotel {

class RecentFileList {
public:
    static constexpr int kSize = 4;

    // Reads the list; entries that are empty or repeated are dropped.
    void load(QSettings& settings);
    void save(QSettings& settings) const;

    // Puts `path` first; an equal entry moves up, the oldest entry drops out.
    void add(const QString& path);
    // Removes `path` (a file that could not be opened).
    void remove(const QString& path);

    const QStringList& entries() const { return entries_; }
    bool isEmpty() const { return entries_.isEmpty(); }

private:
    QStringList entries_;
};

} // namespace zotel
