/*
 * Implements two answerers of the file commands' questions behind one interface. DialogFilePrompts
 * runs modal Qt file dialogs and message boxes and turns their buttons into results.
 * AutomationFilePrompts writes one line per question to its stream and returns a fixed answer
 * without blocking. Both build the unsaved-changes wording through saveChangesText, so the
 * automation log carries the same text the dialog would show. An empty QString stands for a
 * cancelled path prompt in both.
 */
#include "shell/app/FilePrompts.h"

#include <QFileDialog>
#include <QMessageBox>

namespace zotel {

// The title goes in verbatim through arg(). A blank line separates the statement from the
// question, so the text's first line is the statement alone.
QString saveChangesText(const QString& title)
{
    return QStringLiteral("The level %1 has changes that are not saved.\n\nSave them before it closes?").arg(title);
}

QString DialogFilePrompts::openPath(QWidget* owner, const QString& folder)
{
    QFileDialog dialog(owner, QStringLiteral("Open"), folder, QString::fromLatin1(kLevelFilter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("lev"));
    // exec() blocks until the dialog closes. A rejected dialog, or an accepted one with no
    // selection, gives an empty string, which the interface defines as cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

QString DialogFilePrompts::saveAsPath(QWidget* owner, const QString& folder)
{
    QFileDialog dialog(owner, QStringLiteral("Save As"), folder, QString::fromLatin1(kLevelFilter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt appends the default suffix only when the chosen name has none, so a typed name that
    // already has an extension keeps it.
    dialog.setDefaultSuffix(QStringLiteral("LEV"));
    // Pre-fills the name field with kProposedName, so accepting at once saves under that name in
    // `folder`.
    dialog.selectFile(QString::fromLatin1(kProposedName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

SaveChoice DialogFilePrompts::askSaveChanges(QWidget* owner, const QString& title)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), saveChangesText(title),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, owner);
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    // Any other result falls to Cancel, including Escape (mapped to Cancel) and closing the box,
    // so no reply is ever read as permission to discard.
    switch (box.exec()) {
    case QMessageBox::Save:
        return SaveChoice::Save;
    case QMessageBox::Discard:
        return SaveChoice::Discard;
    default:
        return SaveChoice::Cancel;
    }
}

bool DialogFilePrompts::confirm(QWidget* owner, const QString& text)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), text, QMessageBox::Yes | QMessageBox::No, owner);
    // No is both the default and the escape button, so Enter or Escape answers false; only an
    // explicit Yes returns true.
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void DialogFilePrompts::message(QWidget* owner, PromptIcon icon, const QString& caption, const QString& text)
{
    // The box is modal with a single OK button; the call returns only after it is closed, and the
    // result carries no information.
    QMessageBox box(messageBoxIcon(icon), caption, text, QMessageBox::Ok, owner);
    box.exec();
}

QString AutomationFilePrompts::openPath(QWidget*, const QString& folder)
{
    // The owner is ignored. Logging the folder and returning empty makes every scripted Open
    // behave like a cancelled dialog.
    out_ << "automation: Open in " << folder.toStdString() << " -> Cancel" << std::endl;
    return {};
}

QString AutomationFilePrompts::saveAsPath(QWidget*, const QString& folder)
{
    out_ << "automation: Save As in " << folder.toStdString() << " -> Cancel" << std::endl;
    return {};
}

SaveChoice AutomationFilePrompts::askSaveChanges(QWidget*, const QString& title)
{
    // Logs the first line of the same text the dialog would show, then answers Discard, so closing
    // a level never halts a scripted run.
    out_ << "automation: Confirm: " << firstLineOf(saveChangesText(title)).toStdString() << " -> Discard" << std::endl;
    return SaveChoice::Discard;
}

bool AutomationFilePrompts::confirm(QWidget*, const QString& text)
{
    out_ << "automation: Confirm: " << firstLineOf(text).toStdString() << " -> No" << std::endl;
    // The fixed No means a scripted run never confirms a step that the question guards.
    return false;
}

void AutomationFilePrompts::message(QWidget*, PromptIcon, const QString& caption, const QString& text)
{
    // Only the caption and the first line of the text are logged; the icon is ignored.
    out_ << "automation: " << caption.toStdString() << ": " << firstLineOf(text).toStdString() << " -> OK" << std::endl;
}

} // namespace zotel
