/*
 * Builds and checks file paths, and finds a file in a folder by name ignoring case, trying the
 * exact path before it lists the folder.
 */
#include "gamedata/FileLookup.h"

#include "gamedata/TextLine.h"

#include <filesystem>
#include <system_error>

namespace zotel {

std::string joinPath(std::string_view folder, std::string_view name)
{
    std::string path(folder);
    // An empty folder gives the bare name, and a folder that already ends in either separator gets
    // no second one, so "maps/" and "maps" both give "maps/N.LEV".
    if (!path.empty() && path.back() != '/' && path.back() != '\\')
        path += '/';
    path += name;
    return path;
}

bool isPlainFileName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    for (char c : name) {
        auto byte = static_cast<unsigned char>(c);
        // Bytes below 32 and byte 127 are control characters; the unsigned byte is compared so
        // that bytes above 127 stay allowed.
        if (c == '/' || c == '\\' || byte < 32 || byte == 127)
            return false;
    }
    return true;
}

std::string_view fileNamePart(std::string_view path)
{
    std::size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::optional<std::string> findFileIgnoringCase(const std::string& folder, std::string_view name)
{
    namespace fs = std::filesystem;
    std::error_code error;
    std::string exact = joinPath(folder, name);
    if (fs::is_regular_file(exact, error))
        return exact;
    // An empty folder is listed as the current directory, but a match is still joined onto the
    // empty folder, which gives the bare name.
    fs::directory_iterator it(folder.empty() ? std::string(".") : folder, error);
    if (error)
        return std::nullopt;
    // Stepped with an error code: the range-for form throws when the folder
    // cannot be read further, and a look-up never fails that loudly.
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        std::string candidate = it->path().filename().string();
        std::error_code typeError;
        // The type check has its own error code, so that a failure on one entry skips it without
        // ending the loop, which stops on `error`.
        if (equalsIgnoringCase(candidate, name) && it->is_regular_file(typeError))
            return joinPath(folder, candidate);
    }
    return std::nullopt;
}

} // namespace zotel
