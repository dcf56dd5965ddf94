#pragma once
// File names that the game's formats build (N.LEV, DARK.EXE, TEXTURES.GOB)
// are looked up ignoring case, since game folders copied from DOS or Windows
// come in any mix of cases.

#include <optional>
#include <string>
#include <string_view>

namespace zotel {

// The path of the file in `folder` whose name equals `name` ignoring case:
// the exact name when it exists, else the first match in the folder listing.
// None when no such file exists.
std::optional<std::string> findFileIgnoringCase(const std::string& folder, std::string_view name);

// `folder` joined with `name`, with one separator between them.
std::string joinPath(std::string_view folder, std::string_view name);

// A name that stays inside a folder: not empty, not "." or "..", without
// '/', '\' or control characters. Names read from files (archive entries,
// names inside level files) are checked with it before they become paths.
bool isPlainFileName(std::string_view name);

// The part of a path after its last '/' or '\'.
std::string_view fileNamePart(std::string_view path);

} // namespace zotel
