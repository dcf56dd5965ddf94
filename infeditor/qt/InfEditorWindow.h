#pragma once
// InfEditorWindow (CINFEditor): the INF editor's top-level window for one
// level window. It holds the script's text (an InfEditor), shows it in an
// InfTextView, and has its own menu, tool bar and status bar ("Modified.",
// "INS"). Save checks the header, keeps the old file as .BAK, writes the new
// one atomically and then lets the level read its INF model again.
//
// Closing with unsaved changes asks Yes / No / Cancel; a cancelled or failed
// save keeps the window open.

#include "infeditor/InfEditor.h"

#include <QMainWindow>
#include <QString>

#include <memory>
#include <optional>
#include <string>

class QAction;
class QLabel;

namespace zotel {

class InfEditorHost;
class InfTextView;

// The questions the editor asks; tests answer them from a script.
class InfEditorPrompts {
public:
    enum class Choice { Yes, No, Cancel };
    virtual ~InfEditorPrompts() = default;
    // "The INF file has been modified. Do you want to save the changes?"
    virtual Choice askSaveChanges(QWidget* owner) = 0;
    // The header does not conform: correct it?
    virtual bool askRepairHeader(QWidget* owner) = 0;
    // The INF file to save an editor without a file to; empty when cancelled.
    virtual QString savePath(QWidget* owner, const QString& folder) = 0;
    virtual void error(QWidget* owner, const QString& text) = 0;
    // The text to find; none when cancelled.
    virtual std::optional<QString> findText(QWidget* owner, const QString& last) = 0;
    // The line to go to (from 1); none when cancelled.
    virtual std::optional<int> lineNumber(QWidget* owner, int current, int lines) = 0;
};

// Message boxes and the file dialog.
std::unique_ptr<InfEditorPrompts> makeDialogPrompts();

class InfEditorWindow : public QMainWindow {
    Q_OBJECT

public:
    static constexpr const char* kSaveChangesQuestion =
        "The INF file has been modified. Do you want to save the changes?";
    static constexpr const char* kHeaderQuestion =
        "The INF header is not in the form the game expects.\n\nWould you like this to be corrected?";

    // With a path the file is loaded (a file that cannot be read gives an
    // empty text); without one the text is the new-file template for the
    // host's level.
    InfEditorWindow(InfEditorHost& host, const std::string& path, QWidget* parent = nullptr);
    ~InfEditorWindow() override;

    InfEditor& editor() { return editor_; }
    InfTextView* view() const { return view_; }
    const std::string& path() const { return path_; }
    void setPrompts(InfEditorPrompts* prompts) { prompts_ = prompts; }

    // Save: false when cancelled or not written (the user is told).
    bool save();
    // Follows the level window's title.
    void refreshTitle();

    // The lines of an editor opened without a file.
    static InfText newFileTemplate(const std::string& levelTitle);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void updateState();
    void find(bool askForText);
    void goToLine();

    InfEditorHost& host_;
    InfEditor editor_;
    std::string path_;
    std::unique_ptr<InfEditorPrompts> dialogPrompts_;
    InfEditorPrompts* prompts_ = nullptr;
    InfTextView* view_ = nullptr;
    QAction* saveAction_ = nullptr;
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
    QLabel* modifiedPane_ = nullptr;
    QLabel* insertPane_ = nullptr;
    QString lastFind_;
};

using CINFEditor = InfEditorWindow;

} // namespace zotel
