#pragma once
// Saving the INF editor's text: the header check (and repair when the user
// agrees), the previous file kept as NAME.BAK, and the new text written to a
// temporary file that replaces the old one only once it is complete. A save
// that fails leaves the file and its backup as they were and the text
// modified.

#include <functional>
#include <string>
#include <string_view>

namespace zotel {

class InfEditor;

enum class InfSaveResult {
    Saved,
    BackupFailed, // the old file could not be copied to its backup: nothing written
    WriteFailed,  // the new text could not be written: the old file is whole
};

// The file name of `path` without folder and extension.
std::string infBaseName(std::string_view path);

// Saves the editor's text to `path`. When the header does not conform,
// `askRepair` is asked whether to correct it first (none: keep it). Marks the
// editor saved only when the file was written.
InfSaveResult saveInf(InfEditor& editor, const std::string& path, const std::function<bool()>& askRepair);

} // namespace zotel
