#pragma once
// The questions of the file commands: the Open and Save As dialogs, the
// Save / Discard / Cancel question before unsaved changes would be lost,
// and message boxes. Dialog prompts show them; automation prompts
// (ZOTEL_AUTOMATION=1) answer at once and write a line about each, so that
// a scripted run never waits; tests answer them with their own.

#include "shell/app/StartUpPrompts.h"

#include <QString>

#include <ostream>

class QWidget;

namespace zotel {

enum class SaveChoice { Save, Discard, Cancel };

class FilePrompts {
public:
    // Filters of both dialogs; file names match in either case.
    static constexpr const char* kLevelFilter = "Dark Forces LEV Files (*.lev *.LEV);;All Files (*)";
    // What Save As proposes.
    static constexpr const char* kProposedName = "SECBASE.LEV";

    virtual ~FilePrompts() = default;

    // An existing level file chosen in `folder`; empty when cancelled.
    virtual QString openPath(QWidget* owner, const QString& folder) = 0;
    // The path to save a level as, in `folder`; empty when cancelled.
    virtual QString saveAsPath(QWidget* owner, const QString& folder) = 0;
    // The level `title` has unsaved changes and is about to close.
    virtual SaveChoice askSaveChanges(QWidget* owner, const QString& title) = 0;
    // A "Confirm" question with Yes and No; true for Yes.
    virtual bool confirm(QWidget* owner, const QString& text) = 0;
    virtual void message(QWidget* owner, PromptIcon icon, const QString& caption, const QString& text) = 0;
};

// The question before unsaved changes of the level `title` are lost.
QString saveChangesText(const QString& title);

class DialogFilePrompts : public FilePrompts {
public:
    QString openPath(QWidget* owner, const QString& folder) override;
    QString saveAsPath(QWidget* owner, const QString& folder) override;
    SaveChoice askSaveChanges(QWidget* owner, const QString& title) override;
    bool confirm(QWidget* owner, const QString& text) override;
    void message(QWidget* owner, PromptIcon icon, const QString& caption, const QString& text) override;
};

// Cancels both dialogs, discards unsaved changes (a scripted run has no
// work of its own to keep), answers No to every question (nothing is
// replaced that the user was to be asked about) and message boxes with OK.
class AutomationFilePrompts : public FilePrompts {
public:
    explicit AutomationFilePrompts(std::ostream& out) : out_(out) {}

    QString openPath(QWidget* owner, const QString& folder) override;
    QString saveAsPath(QWidget* owner, const QString& folder) override;
    SaveChoice askSaveChanges(QWidget* owner, const QString& title) override;
    bool confirm(QWidget* owner, const QString& text) override;
    void message(QWidget* owner, PromptIcon icon, const QString& caption, const QString& text) override;

private:
    std::ostream& out_;
};

} // namespace zotel
