#pragma once
// The framework's log file and its error routine.
//
// The log records the machine, the graphics device and every failure. Each
// line is flushed as it is written, so the file tells what happened even when
// the program dies right after. reportError also keeps the text of the last
// error: start-up shows it to the user when the framework cannot start.

#include "render/LogFormat.h"

#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

namespace zotel {

class RenderLog {
public:
    RenderLog() = default;
    ~RenderLog();
    RenderLog(const RenderLog&) = delete;
    RenderLog& operator=(const RenderLog&) = delete;

    // Deletes an old file at `path` and creates a new one. False when the
    // file cannot be created; the log then writes nowhere (but still keeps
    // the last error).
    bool openFile(const std::string& path);
    // Collects the text in memory instead of a file (memoryText()).
    void openInMemory();
    bool isOpen() const { return file_ != nullptr || inMemory_; }
    const std::string& path() const { return path_; }
    const std::string& memoryText() const { return memory_; }

    void write(std::string_view text);
    // write(formatLogText(pattern, args)).
    void writef(std::string_view pattern, std::initializer_list<LogArg> args = {});

    // Writes "ERROR: <text>\n" and keeps the text as the last error. Line
    // breaks at the end of `text` are dropped first, so that the log gets one
    // line and the message box no empty line.
    void reportError(std::string_view text);
    void reportErrorf(std::string_view pattern, std::initializer_list<LogArg> args = {});
    const std::string& lastError() const { return lastError_; }
    void clearLastError() { lastError_.clear(); }

    void close();

private:
    std::FILE* file_ = nullptr;
    bool inMemory_ = false;
    std::string path_;
    std::string memory_;
    std::string lastError_;
};

} // namespace zotel
