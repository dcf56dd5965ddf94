/*
 * This file implements zotel-cli gob: runGob takes list, extract or pack from the first argument
 * and passes the rest on. list and extract open an existing archive through openArchive and walk
 * its entries by index. extract copies each entry's bytes into a folder and keeps going after a
 * failed entry, so only the exit status reports the failure. pack adds files to a GobBuilder in
 * argument order and writes the archive once all of them are accepted.
 */
#include "CliCommon.h"

#include "gamedata/FileLookup.h"
#include "gamedata/GobBuilder.h"
#include "gamedata/SafeFile.h"
#include "gamedata/TextLine.h"

#include <filesystem>
#include <iostream>
#include <set>
#include <string_view>
#include <system_error>

namespace zotel::cli {

namespace {

constexpr const char* kGobUsage =
    "usage: zotel-cli gob list ARCHIVE\n"
    "       zotel-cli gob extract ARCHIVE DIR\n"
    "       zotel-cli gob pack OUT.GOB FILE...\n"
    "list     one line per entry: index, name, offset, size\n"
    "extract  writes every entry into DIR (the first of entries with the same name)\n"
    "pack     writes a new archive of the files, in the order given\n";

// The path is checked to be a regular file before opening, so a missing archive gives a clear
// message. Directory entries that open() drops are reported later by list.
bool openArchive(const std::string& path, GobArchive& archive)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        fail("cannot open archive " + path);
        return false;
    }
    archive.open(path);
    return true;
}

int list(const Args& args)
{
    if (args.size() != 1)
        return fail(std::string("gob list takes one archive\n") + kGobUsage);
    GobArchive archive;
    if (!openArchive(args[0], archive))
        return 1;
    for (std::size_t i = 0; i < archive.entryCount(); ++i) {
        const GobEntry& entry = *archive.entryAt(i);
        std::cout << i << ' ' << entry.name << ' ' << entry.offset << ' ' << entry.size << '\n';
    }
    if (archive.droppedEntries() > 0)
        std::cerr << "zotel-cli: " << archive.droppedEntries() << " directory entries lie outside the file and were skipped\n";
    return 0;
}

int extract(const Args& args)
{
    if (args.size() != 2)
        return fail(std::string("gob extract takes an archive and a folder\n") + kGobUsage);
    GobArchive archive;
    if (!openArchive(args[0], archive))
        return 1;
    std::error_code error;
    std::filesystem::create_directories(args[1], error);
    if (!std::filesystem::is_directory(args[1], error))
        return fail("cannot create folder " + args[1]);
    // These are the names already claimed. std::set compares exactly, so names differing only in
    // case both get written.
    std::set<std::string> written;
    int status = 0;
    for (std::size_t i = 0; i < archive.entryCount(); ++i) {
        const std::string& name = archive.entryAt(i)->name;
        // Entries whose names fail this check are skipped with a warning and leave the exit status
        // unchanged.
        if (!isPlainFileName(name)) {
            std::cerr << "zotel-cli: skipped entry " << i << ": its name is not a plain file name\n";
            continue;
        }
        // The game reads the first of entries with the same name; so does extract.
        if (!written.insert(name).second) {
            std::cerr << "zotel-cli: skipped entry " << i << ": " << name << " appears earlier in the archive\n";
            continue;
        }
        GameFile file;
        file.openAtIndex(i, archive);
        if (!file.begin()) {
            std::cerr << "zotel-cli: cannot read entry " << name << '\n';
            status = 1;
            continue;
        }
        auto bytes = file.contents();
        std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        // The output path is DIR joined with the entry name. A failed write sets status 1, but the
        // remaining entries are still tried.
        if (!writeFileAtomically((std::filesystem::path(args[1]) / name).string(), data)) {
            std::cerr << "zotel-cli: cannot write " << name << '\n';
            status = 1;
        }
    }
    return status;
}

int pack(const Args& args)
{
    if (args.size() < 2)
        return fail(std::string("gob pack takes an output archive and at least one file\n") + kGobUsage);
    GobBuilder builder;
    for (std::size_t i = 1; i < args.size(); ++i) {
        // A repeated entry name shows only as an unchanged count and is reported and skipped. A
        // null return ends the command before anything is written, so no partial archive appears.
        std::size_t before = builder.count();
        GobBuilderEntry* entry = builder.addFile(args[i]);
        if (entry == nullptr)
            return fail("cannot read " + args[i]);
        if (builder.count() == before)
            std::cerr << "zotel-cli: " << args[i] << " has the same entry name as an earlier file (" << entry->name()
                      << "); skipped\n";
    }
    if (!builder.write(args[0]))
        return fail("cannot write " + args[0]);
    return 0;
}

} // namespace

// As with asset, a help flag anywhere wins over the command, and the first argument chooses list,
// extract or pack.
int runGob(const Args& args)
{
    if (args.empty())
        return fail(std::string("gob needs a command\n") + kGobUsage);
    if (wantsHelp(args)) {
        std::cout << kGobUsage;
        return 0;
    }
    Args rest(args.begin() + 1, args.end());
    if (args[0] == "list")
        return list(rest);
    if (args[0] == "extract")
        return extract(rest);
    if (args[0] == "pack")
        return pack(rest);
    return fail("unknown gob command '" + args[0] + "'\n" + kGobUsage);
}

} // namespace zotel::cli
