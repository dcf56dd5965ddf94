/*
 * Runs the lev group: it picks info, resave or check from the first argument and passes the rest
 * on, with check handled by runLevCheck. info and resave share load, which is lenient: a file that
 * does not start as a level, or that ends early, is still read with a warning, unlike the check
 * command, which refuses the first. resave installs the editor's information hooks on the Level
 * before reading, so the same Level object carries the block from read to write.
 */
#include "CliCommon.h"

#include "levellib/Level.h"
#include "levellib/LevFormat.h"
#include "shell/document/EditorInfo.h"

#include <iostream>

namespace zotel::cli {

namespace {

constexpr const char* kLevUsage =
    "usage: zotel-cli lev info FILE\n"
    "       zotel-cli lev resave IN OUT\n"
    "       zotel-cli lev check [--json] [--game FOLDER] FILE.LEV\n"
    "info    counts of sectors, walls, vertices, textures and adjoined walls, and the level name\n"
    "resave  reads a LEV file and writes it again in the editor's layout, keeping its editor\n"
    "        information block as the editor saves it\n"
    "check   finds what breaks the level in the game: geometry, adjoins, objects (the O file beside\n"
    "        it), INF items (the INF file beside it) and, with --game, textures and object files\n"
    "        found neither beside the level nor in the game's archives; one finding a line,\n"
    "        \"error:\" or \"warning:\" first, or JSON with --json; exits 1 when there are errors\n";

// Reads the level; a file that is no level or that was cut short is read
// all the same, with a warning.
bool load(const std::string& name, Level& level)
{
    // When openInput fails, false is returned without a message of its own.
    auto input = openInput(name);
    if (!input)
        return false;
    const LevReadReport report = readLevChecked(level, input->file);
    if (!report.opened) {
        fail("cannot read " + name);
        return false;
    }
    // At most one warning is printed: a file that does not start as a level is not also reported
    // as cut short.
    if (!report.isLevel)
        std::cerr << "zotel-cli: warning: " << name << " does not start with a LEV version line\n";
    else if (!report.complete)
        std::cerr << "zotel-cli: warning: " << name << " ends before the sectors it declares are complete\n";
    return true;
}

int info(const Args& args)
{
    if (args.size() != 1)
        return fail(std::string("lev info takes one file\n") + kLevUsage);
    Level level;
    if (!load(args[0], level))
        return 1;
    // Totals come from the sectors: every wall whose adjoinSector is set counts as one adjoin, and
    // walls and vertices are summed from each sector's own counts.
    std::size_t walls = 0;
    std::size_t vertices = 0;
    std::size_t adjoins = 0;
    for (const auto& sector : level.sectors()) {
        walls += sector->wallCount();
        vertices += sector->vertexCount();
        for (const auto& wall : sector->walls()) {
            if (wall->adjoinSector != nullptr)
                ++adjoins;
        }
    }
    std::cout << "sectors: " << level.sectorCount() << '\n'
              << "walls: " << walls << '\n'
              << "vertices: " << vertices << '\n'
              << "textures: " << level.textures.size() << '\n'
              << "adjoins: " << adjoins << '\n'
              << "name: " << level.name() << '\n';
    return 0;
}

int resave(const Args& args)
{
    if (args.size() != 2)
        return fail(std::string("lev resave takes an input and an output file\n") + kLevUsage);
    // The editor's own hooks read the information block into the level and
    // write it back, so the file comes out as the editor would save it; a
    // file without a block gets none.
    Level level;
    // The hooks must be installed before load so that reading fills the block; when the file had
    // none, clearing saveHook keeps writeLevFile from adding one.
    installEditorInfoHooks(level);
    if (!load(args[0], level))
        return 1;
    if (level.noEditorInfo)
        level.saveHook = nullptr;
    if (!writeLevFile(level, args[1]))
        return fail("cannot write " + args[1]);
    return 0;
}

} // namespace

// wantsHelp is checked before any command name, and only the arguments after the command name
// reach the command.
int runLev(const Args& args)
{
    if (args.empty())
        return fail(std::string("lev needs a command\n") + kLevUsage);
    if (wantsHelp(args)) {
        std::cout << kLevUsage;
        return 0;
    }
    Args rest(args.begin() + 1, args.end());
    if (args[0] == "info")
        return info(rest);
    if (args[0] == "resave")
        return resave(rest);
    if (args[0] == "check")
        return runLevCheck(rest);
    return fail("unknown lev command '" + args[0] + "'\n" + kLevUsage);
}

} // namespace zotel::cli
