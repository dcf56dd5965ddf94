#pragma once
// The pictures of the tool-bar buttons (16 x 15 pixels) and the program's
// icon, drawn in code.

#include <QIcon>

namespace zotel {

QIcon toolIcon(int command);
QIcon programIcon();

} // namespace zotel
