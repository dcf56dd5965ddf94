/*
 * Replaces a file's contents so that a failed step leaves the target as it was. replaceFile first
 * writes the new contents to a temporary file, then optionally copies the current file to its
 * backup with backupFile, and only then renames the temporary file over the target. backupPathFor
 * reuses a backup that already exists under another letter case.
 */
#include "shell/document/FileBackup.h"

#include "gamedata/FileLookup.h"
#include "gamedata/SafeFile.h"

#include <filesystem>
#include <system_error>

namespace zotel {

namespace {

std::string folderOf(const std::string& path)
{
    std::string_view name = fileNamePart(path);
    // Keeps everything before the name part, which is the folder to search for an existing backup.
    return path.substr(0, path.size() - name.size());
}

} // namespace

std::string backupPathFor(const std::string& path)
{
    std::string backupName = std::string(fileNamePart(path)) + ".BAK";
    if (auto existing = findFileIgnoringCase(folderOf(path), backupName))
        return *existing;
    return path + ".BAK";
}

bool backupFile(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return true;
    std::string contents;
    if (!std::filesystem::is_regular_file(path, error) || !readWholeFile(path, contents))
        return false;
    return writeFileAtomically(backupPathFor(path), contents);
}

ReplaceResult replaceFile(const std::string& path, std::string_view contents, bool keepBackup)
{
    // The temporary file sits beside the target, so the final rename stays within one folder.
    const std::string temporary = path + ".zotel-save";
    std::error_code error;
    if (!writeFileAtomically(temporary, contents))
        return ReplaceResult::WriteFailed;
    if (keepBackup && !backupFile(path)) {
        std::filesystem::remove(temporary, error);
        return ReplaceResult::BackupFailed;
    }
    // The rename comes only after a good backup, so the previous contents are copied before they
    // are replaced.
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return ReplaceResult::WriteFailed;
    }
    return ReplaceResult::Written;
}

} // namespace zotel
