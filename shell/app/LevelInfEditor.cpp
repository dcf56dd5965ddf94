/*
 * Implements LevelInfHost, through which an INF editor reaches its level window, together with the
 * window's INF editor members. openInfEditor brings a visible editor forward, or else makes a new
 * one. It makes the host once and reuses it for every later editor. The editor opens the project's
 * INF file only when that file is found and can be opened. nameLevel saves the level under a
 * chosen name and gives back the INF path that goes with it. infSaved reads the INF model again
 * after the editor writes the file.
 */
#include "shell/app/LevelInfEditor.h"

#include "infeditor/qt/InfEditorWindow.h"
#include "levellib/InfScript.h"
#include "shell/app/LevelWindow.h"
#include "shell/document/LevelDocument.h"
#include "shell/document/ProjectFiles.h"

#include <QCoreApplication>
#include <QFile>

#include <fstream>

namespace zotel {

const Level* LevelInfHost::level() const
{
    return &window_.document().level();
}

std::string LevelInfHost::levelTitle() const
{
    return window_.document().title();
}

std::string LevelInfHost::dialogFolder() const
{
    const LevelDocument& document = window_.document();
    if (!document.projectFolder().empty())
        return document.projectFolder();
    // QFile::encodeName converts the folder to the platform's 8-bit file name encoding for the
    // std::string interface.
    const QByteArray folder = QFile::encodeName(QCoreApplication::applicationDirPath() + QStringLiteral("/Projects"));
    return std::string(folder.constData(), static_cast<std::size_t>(folder.size()));
}

std::string LevelInfHost::nameLevel(const std::string& chosenPath, std::string& error)
{
    LevelDocument& document = window_.document();
    const std::string levelPath = folderOfPath(chosenPath) + baseNameOfPath(chosenPath) + ".LEV";
    const DocumentReport report = document.saveLevelAs(levelPath);
    if (!report.ok()) {
        // Each error line is added to whatever error already holds, with newlines between the
        // lines. The empty return tells the editor that nothing was named.
        for (const std::string& line : report.errors)
            error += (error.empty() ? "" : "\n") + line;
        return {};
    }
    window_.refreshTitle();
    // The path is built from the name the document has after the save, not from chosenPath
    // directly.
    return projectFilePath(document.projectFolder(), document.levelFileName() + ".INF");
}

void LevelInfHost::infSaved(const std::string& path)
{
    readInfFile(window_.document().inf(), path);
    window_.repaintMap();
}

InfEditorWindow* LevelWindow::infEditor() const
{
    return infEditor_;
}

void LevelWindow::openInfEditor()
{
    // An editor that was closed is on its way out: a new one takes its place.
    if (infEditor_ != nullptr && infEditor_->isVisible()) {
        infEditor_->raise();
        infEditor_->activateWindow();
        return;
    }
    std::string path;
    if (document_->hasFileName()) {
        const auto found = findProjectFile(document_->projectFolder(), document_->levelFileName() + ".INF");
        // A file that is found but cannot be opened leaves path empty, and the editor then starts
        // as a new file.
        if (found && std::ifstream(*found, std::ios::binary).good())
            path = *found;
    }
    if (!infHost_)
        infHost_ = std::make_unique<LevelInfHost>(*this);
    infEditor_ = new InfEditorWindow(*infHost_, path, this);
    infEditor_->show();
    infEditor_->raise();
    infEditor_->activateWindow();
}

} // namespace zotel
