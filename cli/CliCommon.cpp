/*
 * These are the helpers shared by the zotel-cli commands. fail prints an error with the program
 * prefix and gives status 1, wantsHelp scans every argument for a help flag, and openInput turns a
 * command-line name into a loose file or an archive entry.
 */
#include "CliCommon.h"

#include <filesystem>
#include <iostream>
#include <system_error>

namespace zotel::cli {

int fail(const std::string& message)
{
    std::cerr << "zotel-cli: " << message << '\n';
    return 1;
}

bool wantsHelp(const Args& args)
{
    for (const auto& arg : args) {
        if (arg == "--help" || arg == "-h")
            return true;
    }
    return false;
}

std::unique_ptr<Input> openInput(const std::string& name)
{
    namespace fs = std::filesystem;
    auto input = std::make_unique<Input>();
    std::error_code error;
    // An existing regular file wins, so a loose file whose name contains a colon is never split.
    // Otherwise the last colon splits "A.GOB:B.LEV" into archive A.GOB and entry B.LEV, and a
    // colon at either end is refused.
    if (fs::is_regular_file(name, error)) {
        input->file.openLoose(name);
    } else {
        std::size_t colon = name.rfind(':');
        if (colon == std::string::npos || colon == 0 || colon + 1 == name.size()) {
            fail("cannot open " + name);
            return nullptr;
        }
        std::string archivePath = name.substr(0, colon);
        std::string entry = name.substr(colon + 1);
        if (!fs::is_regular_file(archivePath, error)) {
            fail("cannot open " + name + ": no archive " + archivePath);
            return nullptr;
        }
        input->archive = std::make_unique<GobArchive>(archivePath);
        input->file.openInArchive(entry, *input->archive);
        if (input->file.startOffset() < 0) {
            fail("no entry " + entry + " in " + archivePath);
            return nullptr;
        }
    }
    // A negative startOffset marks a file that did not open. The archive branch has already
    // checked this, so here it catches a loose file.
    if (input->file.startOffset() < 0) {
        fail("cannot open " + name);
        return nullptr;
    }
    return input;
}

} // namespace zotel::cli
