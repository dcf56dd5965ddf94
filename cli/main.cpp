// zotel-cli: the level and game-data tools of Zotel on the command line.

#include "CliCommon.h"

#include <clocale>
#include <iostream>

using namespace zotel::cli;

namespace {

// The listing order of usage; main takes the first group whose name equals the first argument.
const CommandGroup kGroups[] = {
    {"gob", "list, extract and pack GOB archives", runGob},
    {"lev", "inspect and rewrite LEV files", runLev},
    {"o", "inspect and rewrite O files (objects)", runO},
    {"inf", "inspect INF files (scripted items)", runInf},
    {"asset", "inspect game assets and draw them as PNG files", runAsset},
    {"project", "pack a project folder into the Gob & Test archive", runProject},
    {"lvl", "inspect JEDI.LVL level lists", runLvl},
};

void usage(std::ostream& out)
{
    out << "usage: zotel-cli GROUP COMMAND [ARGS...]\n"
           "Wherever a FILE is asked for, ARCHIVE.GOB:ENTRY reads that entry of an archive.\n"
           "groups:\n";
    for (const auto& group : kGroups)
        out << "  " << group.name << "  " << group.summary << '\n';
    out << "Each group and command takes --help.\n";
}

} // namespace

int main(int argc, char** argv)
{
    // The C locale makes locale-dependent calls, such as std::toupper in the commands, follow the
    // same rules whatever the environment.
    std::setlocale(LC_ALL, "C");
    // The program name is dropped, so args[0] is the group.
    Args args(argv + 1, argv + argc);
    // No arguments prints usage to stderr with status 1; an explicit --help or -h prints it to
    // stdout with status 0.
    if (args.empty()) {
        usage(std::cerr);
        return 1;
    }
    if (args[0] == "--help" || args[0] == "-h") {
        usage(std::cout);
        return 0;
    }
    for (const auto& group : kGroups) {
        if (args[0] == group.name)
            return group.run(Args(args.begin() + 1, args.end()));
    }
    return fail("unknown group '" + args[0] + "' (try --help)");
}
