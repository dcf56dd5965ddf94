#include "gamedata/SafeFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace zotel {

bool writeFileAtomically(const std::string& path, const std::function<bool(std::ostream&)>& write)
{
    const std::string temporary = path + ".zotel-new";
    bool written = false;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        try {
            written = write(out);
        } catch (...) {
            // A writer that throws (out of memory) must not leave its
            // half-written temporary file behind.
            out.close();
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw;
        }
        out.flush();
        written = written && out.good();
        out.close();
        written = written && !out.fail();
    }
    std::error_code error;
    if (written) {
        std::filesystem::rename(temporary, path, error);
        if (!error)
            return true;
    }
    std::filesystem::remove(temporary, error);
    return false;
}

bool writeFileAtomically(const std::string& path, std::string_view contents)
{
    return writeFileAtomically(path, [&](std::ostream& out) {
        out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
        return out.good();
    });
}

bool readWholeFile(const std::string& path, std::string& contents)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad())
        return false;
    contents = std::move(buffer).str();
    return true;
}

} // namespace zotel
