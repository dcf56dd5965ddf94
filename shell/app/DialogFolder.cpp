/*
 * Stores one value in the user's settings: rememberDialogChoice keeps the folder of a picked file,
 * and dialogStartFolder returns it only while that folder is still a directory.
 */
#include "shell/app/DialogFolder.h"

#include <QFileInfo>
#include <QSettings>

namespace zotel {

namespace {

const QString kKey = QStringLiteral("Recent File List/Folder");

QSettings userSettings()
{
    return QSettings(QStringLiteral("Brimwether"), QStringLiteral("Zotel"));
}

} // namespace

QString dialogStartFolder(const QString& fallback)
{
    const QString folder = userSettings().value(kKey).toString();
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : fallback;
}

void rememberDialogChoice(const QString& chosenPath)
{
    if (chosenPath.isEmpty())
        return;
    // absolutePath drops the file name, so a pick of /a/b/X.LEV stores /a/b.
    userSettings().setValue(kKey, QFileInfo(chosenPath).absolutePath());
}

} // namespace zotel
