/*
 * Writes log text either to a file or to an in-memory string, and never to both, because each open
 * first closes whatever was open; reportError also keeps the last error text, which close leaves
 * in place.
 */
#include "render/RenderLog.h"

namespace zotel {

RenderLog::~RenderLog()
{
    close();
}

bool RenderLog::openFile(const std::string& path)
{
    // Closing first means that a failed open leaves the log writing nowhere, with an empty path.
    close();
    std::remove(path.c_str());
    file_ = std::fopen(path.c_str(), "wb");
    if (file_ == nullptr)
        return false;
    path_ = path;
    return true;
}

void RenderLog::openInMemory()
{
    close();
    inMemory_ = true;
    memory_.clear();
}

void RenderLog::write(std::string_view text)
{
    if (inMemory_)
        memory_ += text;
    if (file_ != nullptr) {
        std::fwrite(text.data(), 1, text.size(), file_);
        std::fflush(file_);
    }
}

void RenderLog::writef(std::string_view pattern, std::initializer_list<LogArg> args)
{
    write(formatLogText(pattern, args));
}

void RenderLog::reportError(std::string_view text)
{
    // Example: "no context\r\n" is kept and logged as "no context".
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    lastError_.assign(text);
    write(formatLogText("ERROR: %s\n", {text}));
}

void RenderLog::reportErrorf(std::string_view pattern, std::initializer_list<LogArg> args)
{
    reportError(formatLogText(pattern, args));
}

void RenderLog::close()
{
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    inMemory_ = false;
    path_.clear();
}

} // namespace zotel
