/*
 * Runs the o and inf groups. An O file is read through loadObjects, which reports unreadable files
 * through fail, and is then counted by objectInfo or written again by objectResave. An INF file is
 * only counted. Each run function sees help first, then matches the command name and gives the
 * rest of the arguments to that command.
 */
#include "CliCommon.h"

#include "levellib/InfScript.h"
#include "levellib/OFormat.h"
#include "levellib/ObjectList.h"

#include <array>
#include <iostream>

namespace zotel::cli {

namespace {

constexpr const char* kOUsage =
    "usage: zotel-cli o info FILE\n"
    "       zotel-cli o resave IN OUT\n"
    "info    counts of objects and of pods, sprites, frames and sounds, and the objects of each class\n"
    "resave  reads an O file and writes it again in the editor's layout\n";

constexpr const char* kInfUsage =
    "usage: zotel-cli inf info FILE\n"
    "info    counts of items, sector items, line items and sequences (classes)\n";

// The file is opened through openInput and parsed from its stream; a parse failure is reported
// here, while an openInput failure returns false without a message of its own.
bool loadObjects(const std::string& name, ObjectList& list)
{
    auto input = openInput(name);
    if (!input)
        return false;
    if (!readObjects(list, input->file)) {
        fail("cannot read " + name);
        return false;
    }
    return true;
}

int objectInfo(const Args& args)
{
    if (args.size() != 1)
        return fail(std::string("o info takes one file\n") + kOUsage);
    ObjectList list;
    if (!loadObjects(args[0], list))
        return 1;
    std::cout << "objects: " << list.objectCount() << '\n'
              << "pods: " << list.pods.size() << '\n'
              << "sprites: " << list.sprites.size() << '\n'
              << "frames: " << list.frames.size() << '\n'
              << "sounds: " << list.sounds.size() << '\n';
    // In the order of the class numbers: SPIRIT, SAFE, SPRITE, FRAME, 3D, SOUND.
    std::array<std::size_t, 7> perClass{};
    // Classes are counted by their number; numbers of 7 or more are dropped by the bounds check,
    // and the listing below starts at 1, so class number 0 is counted but never printed.
    for (const auto& object : list.objects()) {
        auto c = static_cast<std::size_t>(object->objectClass);
        if (c < perClass.size())
            ++perClass[c];
    }
    // Only classes with at least one object get a line, named through objectClassName.
    for (std::size_t c = 1; c < perClass.size(); ++c) {
        if (perClass[c] > 0)
            std::cout << "class " << objectClassName(static_cast<ObjectClass>(c)) << ": " << perClass[c] << '\n';
    }
    return 0;
}

int objectResave(const Args& args)
{
    if (args.size() != 2)
        return fail(std::string("o resave takes an input and an output file\n") + kOUsage);
    ObjectList list;
    if (!loadObjects(args[0], list))
        return 1;
    if (!writeObjectsFile(list, args[1]))
        return fail("cannot write " + args[1]);
    return 0;
}

int infInfo(const Args& args)
{
    if (args.size() != 1)
        return fail(std::string("inf info takes one file\n") + kInfUsage);
    auto input = openInput(args[0]);
    if (!input)
        return 1;
    InfScript script;
    if (!readInf(script, input->file))
        return fail("cannot read " + args[0]);
    // The bool comparisons add 0 or 1; an item of any other kind counts in items but in neither
    // total, and classes sums every item's class list.
    std::size_t sectorItems = 0;
    std::size_t lineItems = 0;
    std::size_t classes = 0;
    for (const auto& item : script.items()) {
        sectorItems += item->kind() == InfItemKind::Sector;
        lineItems += item->kind() == InfItemKind::Line;
        classes += item->classes().size();
    }
    std::cout << "items: " << script.itemCount() << '\n'
              << "sector items: " << sectorItems << '\n'
              << "line items: " << lineItems << '\n'
              << "classes: " << classes << '\n';
    return 0;
}

} // namespace

// Help takes precedence over the command name; the rest of the arguments go to the chosen command.
int runO(const Args& args)
{
    if (args.empty())
        return fail(std::string("o needs a command\n") + kOUsage);
    if (wantsHelp(args)) {
        std::cout << kOUsage;
        return 0;
    }
    Args rest(args.begin() + 1, args.end());
    if (args[0] == "info")
        return objectInfo(rest);
    if (args[0] == "resave")
        return objectResave(rest);
    return fail("unknown o command '" + args[0] + "'\n" + kOUsage);
}

// The inf group has only info; any other name fails with the inf usage.
int runInf(const Args& args)
{
    if (args.empty())
        return fail(std::string("inf needs a command\n") + kInfUsage);
    if (wantsHelp(args)) {
        std::cout << kInfUsage;
        return 0;
    }
    Args rest(args.begin() + 1, args.end());
    if (args[0] == "info")
        return infInfo(rest);
    return fail("unknown inf command '" + args[0] + "'\n" + kInfUsage);
}

} // namespace zotel::cli
