/*
 * Implements the two prompt strategies. Interactive prompts run message boxes and the sheet
 * modally and report the user's answer. Automation prompts show each one, answer it as OK or
 * Cancel after one pass of events, and log a line. The helpers map prompt kinds to box icons and
 * cut text to its first line.
 */
#include "shell/app/StartUpPrompts.h"

#include "shell/app/SettingsSheet.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QTabWidget>

namespace zotel {

QMessageBox::Icon messageBoxIcon(PromptIcon icon)
{
    switch (icon) {
    case PromptIcon::Information:
        return QMessageBox::Information;
    case PromptIcon::Error:
        return QMessageBox::Critical;
    // Warning shares the final return with any value outside the enum.
    case PromptIcon::Warning:
        break;
    }
    return QMessageBox::Warning;
}

QString firstLineOf(const QString& text)
{
    // "a\nb" gives "a"; text without a newline comes back whole.
    return text.section(QLatin1Char('\n'), 0, 0);
}

void InteractivePrompts::message(QWidget* owner, PromptIcon icon, const QString& caption, const QString& text)
{
    QMessageBox box(messageBoxIcon(icon), caption, text, QMessageBox::Ok, owner);
    box.exec();
}

bool InteractivePrompts::runSheet(SettingsSheet& sheet)
{
    return sheet.exec() == QDialog::Accepted;
}

void AutomationPrompts::message(QWidget* owner, PromptIcon icon, const QString& caption, const QString& text)
{
    QMessageBox box(messageBoxIcon(icon), caption, text, QMessageBox::Ok, owner);
    box.setObjectName(QStringLiteral("startUpMessage"));
    box.show();
    // One pass of events lets the box appear before it is accepted.
    QCoreApplication::processEvents();
    box.accept();
    out_ << "automation: " << caption.toStdString() << ": " << firstLineOf(text).toStdString() << " -> OK"
         << std::endl;
}

bool AutomationPrompts::runSheet(SettingsSheet& sheet)
{
    sheet.show();
    QCoreApplication::processEvents();
    sheet.reject();
    QStringList tabs;
    // The tab names are read after reject(), while the sheet object still exists.
    if (auto* pages = sheet.findChild<QTabWidget*>()) {
        for (int i = 0; i < pages->count(); ++i)
            tabs << pages->tabText(i);
    }
    out_ << "automation: " << sheet.windowTitle().toStdString() << " (" << tabs.join(QStringLiteral(", ")).toStdString()
         << ") -> Cancel" << std::endl;
    // Always false, as Cancel would be, so callers store nothing.
    return false;
}

bool automationRequested()
{
    // Only exactly "1" counts; unset or "true" gives false.
    return qEnvironmentVariable("ZOTEL_AUTOMATION") == QStringLiteral("1");
}

} // namespace zotel
