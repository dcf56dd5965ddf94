#pragma once
// Replacing a level file on save so that nothing is lost on the way: the
// previous version is kept as NAME.BAK, and no failure leaves a half-written
// file or backup behind.

#include <string>
#include <string_view>

namespace zotel {

// The backup path of a file: the same path followed by ".BAK", or the
// existing backup of that name in another letter case.
std::string backupPathFor(const std::string& path);

// Copies an existing file to its backup path, replacing an older backup only
// once the copy is complete. True when there was nothing to copy or the copy
// is in place; false leaves the older backup as it was.
bool backupFile(const std::string& path);

enum class ReplaceResult {
    Written,      // the file holds `contents` (and the backup the previous version)
    BackupFailed, // the previous version could not be backed up; nothing changed
    WriteFailed,  // the new contents could not be written; the file is as it was
};

// Replaces the file at `path` by `contents`:
//   1. the contents go to a temporary file beside the target;
//   2. with `keepBackup`, an existing target is copied to its backup path;
//   3. the temporary file is renamed over the target.
// Any failure removes the temporary file and stops there, so the target keeps
// its previous contents and a failed write never touches the older backup.
ReplaceResult replaceFile(const std::string& path, std::string_view contents, bool keepBackup);

} // namespace zotel
