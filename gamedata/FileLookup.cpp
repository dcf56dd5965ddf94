#include "gamedata/FileLookup.h"

#include "gamedata/TextLine.h"

#include <filesystem>
#include <system_error>

namespace zotel {

std::string joinPath(std::string_view folder, std::string_view name)
{
    std::string path(folder);
    if (!path.empty() && path.back() != '/' && path.back() != '\\')
        path += '/';
    path += name;
    return path;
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
    fs::directory_iterator it(folder.empty() ? std::string(".") : folder, error);
    if (error)
        return std::nullopt;
    for (const auto& item : it) {
        std::string candidate = item.path().filename().string();
        if (equalsIgnoringCase(candidate, name) && item.is_regular_file(error))
            return joinPath(folder, candidate);
    }
    return std::nullopt;
}

} // namespace zotel
