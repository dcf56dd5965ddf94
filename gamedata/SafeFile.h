#pragma once
// Writing a file so that a failure never leaves a half-written file in place
// of a good one: the data goes to a temporary file beside the target, which
// replaces the target only once everything was written and synced to disk.
// The temporary file is always a new one, created exclusively under a
// random name: a file or link already in the folder is never written
// through.

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace zotel {

// `write` fills the stream and returns false to abandon the file. True only
// when the whole file was written and renamed into place; on failure the
// target is left as it was and the temporary file is removed.
bool writeFileAtomically(const std::string& path, const std::function<bool(std::ostream&)>& write);
bool writeFileAtomically(const std::string& path, std::string_view contents);

// Reads a whole file; false when it cannot be opened or read.
bool readWholeFile(const std::string& path, std::string& contents);

} // namespace zotel
