#pragma once
// Where the Open and Save As dialogs start: in the folder the user last
// chose a level file in. It is kept beside the recent-file list in the
// user's settings (QSettings "Brimwether", "Zotel", group "Recent File
// List", key "Folder"), so the next run starts there too.

#include <QString>

namespace zotel {

// The remembered folder while it still exists, else `fallback`.
QString dialogStartFolder(const QString& fallback);
// Remembers the folder of `chosenPath`, a file picked in a dialog; an
// empty path (a cancelled dialog) changes nothing.
void rememberDialogChoice(const QString& chosenPath);

} // namespace zotel
