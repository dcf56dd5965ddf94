// zotel-cli project and lvl groups: the Gob & Test archive of a project
// folder, and the entries of a JEDI.LVL.

#include "CliCommon.h"

#include "levellib/LevFormat.h"
#include "levellib/Level.h"
#include "shell/document/GobAndTest.h"
#include "shell/document/LevelList.h"
#include "shell/document/PlayerStart.h"
#include "shell/document/ProjectFiles.h"

#include <iostream>
#include <optional>

namespace zotel::cli {

namespace {

constexpr const char* kProjectUsage =
    "usage: zotel-cli project pack [--start X,Z[,YAW]] FOLDER LEVELNAME OUT.GOB\n"
    "pack  writes the archive Gob & Test makes of a project folder for level LEVELNAME:\n"
    "      the notice ZOTEL30.TXT first, then the level's files and the folder's other\n"
    "      files by name (backups left out), with a generated INF when the level has none\n"
    "      --start  the packed O file starts the player at X, Z on the floor of the\n"
    "               sector there, facing YAW degrees (else the level's own yaw); the\n"
    "               project's files are not changed\n";

constexpr const char* kLvlUsage =
    "usage: zotel-cli lvl info FILE\n"
    "info  the number of levels of a JEDI.LVL, then one line per level: file name, a tab, title\n";

// --start may stand anywhere and takes the next argument; every other argument is positional and
// must come to exactly folder, level name and output file.
int pack(const Args& given)
{
    Args args;
    std::optional<std::string> startText;
    for (std::size_t i = 0; i < given.size(); ++i) {
        if (given[i] == "--start") {
            if (i + 1 == given.size())
                return fail(std::string("--start needs X,Z or X,Z,YAW\n") + kProjectUsage);
            startText = given[++i];
        } else {
            args.push_back(given[i]);
        }
    }
    if (args.size() != 3)
        return fail(std::string("project pack takes a folder, a level name and an output file\n") + kProjectUsage);
    const std::string& level = args[1];
    // The level name is checked before any file is read, so a bad name fails without touching the
    // folder.
    if (!isValidLevelFileName(level))
        return fail("'" + level + "' is not a level name: 1 to 8 letters, digits, '_' or '-'");

    std::optional<PlayerStart> start;
    // The start is resolved only when --start is given: the project's LEV is read to find the
    // sector under X, Z, and a point outside every sector ends the command.
    if (startText) {
        const std::optional<PlayerStart> point = parseStartOption(*startText);
        if (!point)
            return fail("'" + *startText + "' is no start: X,Z or X,Z,YAW, numbers without blanks");
        const auto levPath = findProjectFile(args[0], level + ".LEV");
        Level lev;
        if (!levPath || !readLevFile(lev, *levPath))
            return fail("cannot read " + level + ".LEV in " + args[0] + " to find the floor of the start");
        start = playerStartAt(lev, point->x, point->z, point->yaw);
        if (!start)
            return fail(*startText + " lies outside every sector of " + level + ".LEV");
    }

    TestArchiveNotes notes;
    std::string error;
    // A null start pointer means no --start was given.
    if (!writeTestArchive(args[0], level, args[2], notes, error, start ? &*start : nullptr))
        return fail(error);
    // Skipped files are only reported; the pack still exits 0.
    for (const auto& file : notes.skipped)
        std::cerr << "zotel-cli: not packed: " << file << '\n';
    return 0;
}

// Prints the count, then file name and title per entry, separated by a tab.
int info(const Args& args)
{
    if (args.size() != 1)
        return fail(std::string("lvl info takes one file\n") + kLvlUsage);
    auto input = openInput(args[0]);
    if (!input)
        return 1;
    LevelList list;
    if (!readLevelList(list, input->file))
        return fail("cannot read " + args[0]);
    std::cout << "levels: " << list.size() << '\n';
    for (const auto& entry : list.entries())
        std::cout << entry->fileName << '\t' << entry->title << '\n';
    return 0;
}

// Serves groups with a single command: for example, project pack A B C calls pack with {A, B, C},
// and help takes precedence over the command name.
int runGroup(const Args& args, const char* group, const char* usage, const char* command, int (*run)(const Args&))
{
    if (args.empty())
        return fail(std::string(group) + " needs a command\n" + usage);
    if (wantsHelp(args)) {
        std::cout << usage;
        return 0;
    }
    if (args[0] == command)
        return run(Args(args.begin() + 1, args.end()));
    return fail("unknown " + std::string(group) + " command '" + args[0] + "'\n" + usage);
}

} // namespace

int runProject(const Args& args)
{
    return runGroup(args, "project", kProjectUsage, "pack", pack);
}

int runLvl(const Args& args)
{
    return runGroup(args, "lvl", kLvlUsage, "info", info);
}

} // namespace zotel::cli
