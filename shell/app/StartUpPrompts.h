#pragma once
// The questions the program asks while it starts: message boxes and the
// settings sheet. Interactive prompts show them modally; automation prompts
// (ZOTEL_AUTOMATION=1, for tests and scripts) show each briefly, answer it
// as the user pressing OK (message boxes) or Cancel (the sheet) would, and
// write a line about it to a log stream, so a start never waits for a hand.

#include <QMessageBox>
#include <QString>

#include <functional>
#include <ostream>

class QWidget;

namespace zotel {

class SettingsSheet;

enum class PromptIcon { Information, Warning, Error };

// The message box icon of a prompt's kind.
QMessageBox::Icon messageBoxIcon(PromptIcon icon);
// The first line of a prompt's text, as automation logs it.
QString firstLineOf(const QString& text);

class StartUpPrompts {
public:
    virtual ~StartUpPrompts() = default;

    // A message box with an OK button, owned by `owner` (none: no owner).
    virtual void message(QWidget* owner, PromptIcon icon, const QString& caption, const QString& text) = 0;
    // Runs the sheet; true when it was closed with OK.
    virtual bool runSheet(SettingsSheet& sheet) = 0;
};

class InteractivePrompts : public StartUpPrompts {
public:
    void message(QWidget* owner, PromptIcon icon, const QString& caption, const QString& text) override;
    bool runSheet(SettingsSheet& sheet) override;
};

class AutomationPrompts : public StartUpPrompts {
public:
    // Lines go to `out` ("automation: Warning: The path to ... -> OK").
    explicit AutomationPrompts(std::ostream& out) : out_(out) {}

    void message(QWidget* owner, PromptIcon icon, const QString& caption, const QString& text) override;
    bool runSheet(SettingsSheet& sheet) override;

private:
    std::ostream& out_;
};

// True when the environment asks for automation (ZOTEL_AUTOMATION=1).
bool automationRequested();

} // namespace zotel
