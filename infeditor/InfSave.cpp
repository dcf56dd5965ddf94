/*
 * Derives a level's base name from a path and saves the editor's text there. The header is first
 * checked against that base name and repaired only when the callback agrees. The text then goes
 * through replaceFile, and only a complete write marks the editor saved.
 */
#include "infeditor/InfSave.h"

#include "infeditor/InfEditor.h"
#include "infeditor/InfHeader.h"
#include "shell/document/FileBackup.h"

namespace zotel {

std::string infBaseName(std::string_view path)
{
    // Both slash kinds count, so "C:\lev\SECBASE.INF" and "lev/SECBASE.INF" both give "SECBASE";
    // only the last dot is cut, so "A.B.INF" gives "A.B".
    const std::size_t slash = path.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos)
        name = name.substr(0, dot);
    return std::string(name);
}

InfSaveResult saveInf(InfEditor& editor, const std::string& path, const std::function<bool()>& askRepair)
{
    const std::string base = infBaseName(path);
    const InfHeaderCheck check = checkInfHeader(editor.text(), base);
    // An empty askRepair counts as a refusal, and the header is written as it stands.
    if (!check.conforms && askRepair && askRepair())
        repairInfHeader(editor, check, base);
    switch (replaceFile(path, editor.text().toBytes(), true)) {
    case ReplaceResult::Written:
        // Skipped on either failure, so the text stays modified.
        editor.markSaved();
        return InfSaveResult::Saved;
    case ReplaceResult::BackupFailed:
        return InfSaveResult::BackupFailed;
    case ReplaceResult::WriteFailed:
        break;
    }
    return InfSaveResult::WriteFailed;
}

} // namespace zotel
