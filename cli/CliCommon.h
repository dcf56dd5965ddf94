#pragma once
// Shared pieces of the zotel-cli subcommands.

#include "gamedata/GameFile.h"
#include "gamedata/GobArchive.h"

#include <memory>
#include <string>
#include <vector>

namespace zotel::cli {

using Args = std::vector<std::string>;

// One input named on the command line: a loose file, or ARCHIVE.GOB:ENTRY
// for an entry of an archive. Holds the archive the file is read from.
struct Input {
    std::unique_ptr<GobArchive> archive;
    GameFile file;
};

// Opens FILE or ARCHIVE:ENTRY. On failure prints a one-line error naming the
// input on stderr and returns null.
std::unique_ptr<Input> openInput(const std::string& name);

// Prints "zotel-cli: MESSAGE" on stderr and returns 1.
int fail(const std::string& message);

bool wantsHelp(const Args& args);

// A group of subcommands ("gob", "lev", ...): its usage text and its entry point.
struct CommandGroup {
    const char* name;
    const char* summary;
    int (*run)(const Args& args); // args after the group name
};

int runGob(const Args& args);
int runLev(const Args& args);
int runLevCheck(const Args& args); // args after "lev check"
int runO(const Args& args);
int runInf(const Args& args);
int runAsset(const Args& args);
int runProject(const Args& args);
int runLvl(const Args& args);

} // namespace zotel::cli
