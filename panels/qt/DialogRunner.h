#pragma once
// Runs the modal dialogs of the panels and commands. Tests put a runner in
// place that plays the user's part (ticks boxes, types, answers OK or
// Cancel) and returns the dialog's result.

#include <QDialog>

#include <functional>

namespace zotel {

using DialogRunner = std::function<int(QDialog&)>;

// exec() unless a runner is set.
int runDialog(QDialog& dialog);
// Sets the runner; none restores exec(). Returns the one it replaces.
DialogRunner setDialogRunner(DialogRunner runner);

} // namespace zotel
