#include "CliCommon.h"

#include "levellib/Level.h"
#include "levellib/LevFormat.h"

#include <iostream>

namespace zotel::cli {

namespace {

constexpr const char* kLevUsage =
    "usage: zotel-cli lev info FILE\n"
    "       zotel-cli lev resave IN OUT\n"
    "info    counts of sectors, walls, vertices, textures and adjoined walls, and the level name\n"
    "resave  reads a LEV file and writes it again in the editor's layout\n";

bool load(const std::string& name, Level& level)
{
    auto input = openInput(name);
    if (!input)
        return false;
    if (!readLev(level, input->file)) {
        fail("cannot read " + name);
        return false;
    }
    return true;
}

int info(const Args& args)
{
    if (args.size() != 1)
        return fail(std::string("lev info takes one file\n") + kLevUsage);
    Level level;
    if (!load(args[0], level))
        return 1;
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
    Level level;
    if (!load(args[0], level))
        return 1;
    if (!writeLevFile(level, args[1]))
        return fail("cannot write " + args[1]);
    return 0;
}

} // namespace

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
    return fail("unknown lev command '" + args[0] + "'\n" + kLevUsage);
}

} // namespace zotel::cli
