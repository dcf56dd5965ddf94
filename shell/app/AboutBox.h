#pragma once
// The About box: the banner, the program's name and its version line.

#include <QString>

class QWidget;

namespace zotel {

// "Version 3.0 Build 4700 Alpha 3".
QString versionLine();

// Runs the About box modally.
void showAboutBox(QWidget* owner);

} // namespace zotel
