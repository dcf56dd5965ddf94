/*
 * Keeps one replaceable runner in a function-local static, which runDialog consults before falling
 * back to exec().
 */
#include "panels/qt/DialogRunner.h"

namespace zotel {

namespace {

DialogRunner& runner()
{
    static DialogRunner current;
    return current;
}

} // namespace

int runDialog(QDialog& dialog)
{
    if (runner())
        return runner()(dialog);
    return dialog.exec();
}

DialogRunner setDialogRunner(DialogRunner next)
{
    DialogRunner previous = std::move(runner());
    runner() = std::move(next);
    return previous;
}

} // namespace zotel
