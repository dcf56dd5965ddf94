/*
 * Implements the INF editor's main window, which owns the editor, its text view, the menu and
 * toolbar actions and two status panes. The constructor loads either a template or the file's
 * bytes, then wires every action to the editor. After any change it calls view_->textChanged and
 * updateState, which re-enable the actions and refresh the panes. Every question to the user goes
 * through prompts_, whose dialog form is DialogPrompts. Saving asks for a path and has the host
 * name the level when the window has no file yet, and closing offers to save unsaved changes.
 */
#include "infeditor/qt/InfEditorWindow.h"

#include "gamedata/SafeFile.h"
#include "gamedata/TextLine.h"
#include "infeditor/InfEditorHost.h"
#include "infeditor/InfSave.h"
#include "infeditor/qt/InfTextView.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

namespace zotel {

namespace {

// Maps each byte to the character of the same code, so high bytes in the text survive as U+0080 to
// U+00FF.
QString latin1(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Answers each editor prompt with a modal Qt dialog owned by the given window.
class DialogPrompts final : public InfEditorPrompts {
public:
    Choice askSaveChanges(QWidget* owner) override
    {
        const auto answer =
            QMessageBox::question(owner, QStringLiteral("Confirm"), QString::fromLatin1(InfEditorWindow::kSaveChangesQuestion),
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
        // Any answer other than Yes or No, such as closing the box, counts as Cancel.
        return answer == QMessageBox::Yes ? Choice::Yes : answer == QMessageBox::No ? Choice::No : Choice::Cancel;
    }
    bool askRepairHeader(QWidget* owner) override
    {
        return QMessageBox::warning(owner, QStringLiteral("Warning"), QString::fromLatin1(InfEditorWindow::kHeaderQuestion),
                                    QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
    }
    QString savePath(QWidget* owner, const QString& folder) override
    {
        // The filter lists both extension cases; the default suffix adds ".INF" to a name typed
        // without one, and SECBASE.INF is offered as the name.
        QFileDialog dialog(owner, QString(), folder,
                           QStringLiteral("Dark Forces INF Files (*.inf *.INF);;All Files (*)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("INF"));
        dialog.selectFile(QStringLiteral("SECBASE.INF"));
        // Returns an empty string when cancelled, and save treats that as giving up.
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().front()
                                                                                        : QString();
    }
    void error(QWidget* owner, const QString& text) override
    {
        QMessageBox::critical(owner, QStringLiteral("Error"), text);
    }
    std::optional<QString> findText(QWidget* owner, const QString& last) override
    {
        bool ok = false;
        const QString text =
            QInputDialog::getText(owner, QStringLiteral("Find"), QStringLiteral("Find &what:"), QLineEdit::Normal, last, &ok);
        // Cancel gives nullopt, while accepting an empty field returns an empty string, which find
        // also ignores.
        return ok ? std::optional<QString>(text) : std::nullopt;
    }
    std::optional<int> lineNumber(QWidget* owner, int current, int lines) override
    {
        bool ok = false;
        // The dialog starts at the current line and only accepts numbers from 1 to the line count.
        const int line = QInputDialog::getInt(owner, QStringLiteral("Go To Line"), QStringLiteral("&Line number:"),
                                              current, 1, lines, 1, &ok);
        return ok ? std::optional<int>(line) : std::nullopt;
    }
};

} // namespace

std::unique_ptr<InfEditorPrompts> makeDialogPrompts()
{
    return std::make_unique<DialogPrompts>();
}

InfText InfEditorWindow::newFileTemplate(const std::string& levelTitle)
{
    // Gives an untitled script a header carrying the upper-cased level title and one sector item
    // with a two-stop floor elevator. It is written with CR LF so that fromBytes splits it like a
    // file read from disk.
    return InfText::fromBytes("INF 1.0\r\n\r\nLEVELNAME " + toUpper(levelTitle) +
                              "\r\n\r\nitems 1\r\n\r\n"
                              "item: sector name: complete\r\n"
                              "    seq\r\n"
                              "        class: elevator move_floor\r\n"
                              "        stop: 1 hold\r\n"
                              "        stop: 2 complete\r\n"
                              "        speed: 0\r\n"
                              "    seqend\r\n"
                              "\r\n");
}

InfEditorWindow::InfEditorWindow(InfEditorHost& host, const std::string& path, QWidget* parent)
    : QMainWindow(parent, Qt::Window), host_(host), path_(path), dialogPrompts_(makeDialogPrompts()),
      prompts_(dialogPrompts_.get())
{
    setObjectName(QStringLiteral("CINFEditor"));
    setAttribute(Qt::WA_DeleteOnClose);
    // With no path, the window edits the template until save assigns a file.
    if (path_.empty()) {
        editor_.load(newFileTemplate(host_.levelTitle()));
    } else {
        std::string bytes;
        readWholeFile(path_, bytes);
        editor_.load(InfText::fromBytes(bytes));
    }

    // The view asks the host for the level every time it needs one, so a level that changes while
    // the window is open is still seen.
    view_ = new InfTextView(editor_, [this] { return host_.level(); }, this);
    setCentralWidget(view_);
    // Each edit made in the view refreshes the actions and the panes.
    connect(view_, &InfTextView::edited, this, &InfEditorWindow::updateState);

    saveAction_ = new QAction(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("&Save"), this);
    saveAction_->setObjectName(QStringLiteral("infSave"));
    saveAction_->setShortcut(QKeySequence::Save);
    connect(saveAction_, &QAction::triggered, this, [this] { save(); });
    auto* exitAction = new QAction(QStringLiteral("E&xit"), this);
    connect(exitAction, &QAction::triggered, this, &QWidget::close);
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(saveAction_);
    file->addSeparator();
    file->addAction(exitAction);

    undoAction_ = new QAction(QStringLiteral("&Undo"), this);
    undoAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    connect(undoAction_, &QAction::triggered, this, [this] {
        if (editor_.undo())
            view_->textChanged();
    });
    redoAction_ = new QAction(QStringLiteral("&Redo"), this);
    redoAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    connect(redoAction_, &QAction::triggered, this, [this] {
        if (editor_.redo())
            view_->textChanged();
    });
    auto* findAction = new QAction(QStringLiteral("&Find..."), this);
    findAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    connect(findAction, &QAction::triggered, this, [this] { find(true); });
    auto* findNextAction = new QAction(QStringLiteral("Find &Next"), this);
    findNextAction->setShortcut(QKeySequence(Qt::Key_F3));
    connect(findNextAction, &QAction::triggered, this, [this] { find(false); });
    auto* goToAction = new QAction(QStringLiteral("&Go To Line..."), this);
    goToAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    connect(goToAction, &QAction::triggered, this, &InfEditorWindow::goToLine);
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->addAction(undoAction_);
    edit->addAction(redoAction_);
    edit->addSeparator();
    edit->addAction(findAction);
    edit->addAction(findNextAction);
    edit->addAction(goToAction);

    QToolBar* tools = addToolBar(QStringLiteral("Standard"));
    tools->setObjectName(QStringLiteral("infTools"));
    tools->addAction(saveAction_);

    modifiedPane_ = new QLabel(this);
    modifiedPane_->setObjectName(QStringLiteral("infModifiedPane"));
    insertPane_ = new QLabel(this);
    insertPane_->setObjectName(QStringLiteral("infInsertPane"));
    // Sized for its longest text plus 8 pixels, so showing or clearing "Modified." does not make
    // the status bar jump.
    const int paneWidth = fontMetrics().horizontalAdvance(QStringLiteral("Modified.")) + 8;
    modifiedPane_->setMinimumWidth(paneWidth);
    insertPane_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("INS")) + 8);
    statusBar()->addPermanentWidget(modifiedPane_);
    statusBar()->addPermanentWidget(insertPane_);

    refreshTitle();
    resize(900, 700);
    // Called last because it touches the actions and panes created above.
    updateState();
    view_->setFocus();
}

InfEditorWindow::~InfEditorWindow() = default;

void InfEditorWindow::refreshTitle()
{
    setWindowTitle(QStringLiteral("INF Editor - [") + latin1(host_.levelTitle()) + QStringLiteral("]"));
}

void InfEditorWindow::updateState()
{
    const bool modified = editor_.isModified();
    saveAction_->setEnabled(modified);
    undoAction_->setEnabled(editor_.canUndo());
    redoAction_->setEnabled(editor_.canRedo());
    modifiedPane_->setText(modified ? QStringLiteral("Modified.") : QString());
    // The pane says "INS" while typing inserts; overwrite empties it.
    insertPane_->setText(editor_.overwrite ? QString() : QStringLiteral("INS"));
}

bool InfEditorWindow::save()
{
    // Closes any open completion popup before a dialog can appear.
    view_->closeCompletion();
    if (path_.empty()) {
        const QString chosen = prompts_->savePath(this, QFile::decodeName(host_.dialogFolder().c_str()));
        if (chosen.isEmpty())
            return false;
        std::string error;
        const QByteArray chosenBytes = QFile::encodeName(chosen);
        // The host turns the chosen file into the level's INF path; an empty result means it
        // refused, with the reason in `error`.
        std::string target = host_.nameLevel(std::string(chosenBytes.constData(), static_cast<std::size_t>(chosenBytes.size())), error);
        if (target.empty()) {
            prompts_->error(this, QStringLiteral("The INF file was not saved.\n\n") + latin1(error));
            return false;
        }
        path_ = std::move(target);
        refreshTitle();
    }
    // The repair question is only asked when saveInf finds the header does not conform.
    const InfSaveResult result = saveInf(editor_, path_, [this] { return prompts_->askRepairHeader(this); });
    // Runs whatever the result, since an accepted repair may have changed the text even when the
    // write then failed.
    view_->textChanged();
    const QString file = QFile::decodeName(path_.c_str());
    switch (result) {
    case InfSaveResult::Saved:
        // The host is told about the file only after a complete write.
        host_.infSaved(path_);
        statusBar()->showMessage(QStringLiteral("Saved %1.").arg(file), 4000);
        return true;
    case InfSaveResult::BackupFailed:
        prompts_->error(this, QStringLiteral("The INF file %1 was not saved: its backup could not be written.").arg(file));
        return false;
    case InfSaveResult::WriteFailed:
        break;
    }
    prompts_->error(this, QStringLiteral("The INF file %1 could not be written; it is as it was.").arg(file));
    return false;
}

void InfEditorWindow::closeEvent(QCloseEvent* event)
{
    view_->closeCompletion();
    if (editor_.isModified()) {
        switch (prompts_->askSaveChanges(this)) {
        case InfEditorPrompts::Choice::Yes:
            // A save that was cancelled or failed keeps the window open with the text still
            // unsaved.
            if (!save()) {
                event->ignore();
                return;
            }
            break;
        case InfEditorPrompts::Choice::No:
            break;
        case InfEditorPrompts::Choice::Cancel:
            event->ignore();
            return;
        }
    }
    // The base handler accepts the event, and WA_DeleteOnClose then frees the window.
    QMainWindow::closeEvent(event);
}

void InfEditorWindow::find(bool askForText)
{
    // Find Next with nothing searched yet asks for the text just as Find does.
    if (askForText || lastFind_.isEmpty()) {
        const std::optional<QString> text = prompts_->findText(this, lastFind_);
        if (!text || text->isEmpty())
            return;
        lastFind_ = *text;
    }
    // Converted to Latin-1 so the needle is compared byte for byte with the text's bytes.
    const QByteArray needle = lastFind_.toLatin1();
    if (editor_.find(std::string_view(needle.constData(), static_cast<std::size_t>(needle.size()))))
        view_->textChanged();
    else
        statusBar()->showMessage(QStringLiteral("\"%1\" was not found.").arg(lastFind_), 4000);
}

void InfEditorWindow::goToLine()
{
    const auto lines = static_cast<int>(editor_.text().lineCount());
    // The caret's line is counted from 0 but shown from 1; the number the user picks is passed on
    // as entered.
    if (const std::optional<int> line = prompts_->lineNumber(this, static_cast<int>(editor_.caret().line) + 1, lines)) {
        editor_.goToLine(static_cast<std::size_t>(*line));
        view_->textChanged();
    }
}

} // namespace zotel
