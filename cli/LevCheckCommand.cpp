// zotel-cli lev check: the level check over a LEV file, its O and INF files
// and, with --game, the resources they name.

#include "CliCommon.h"

#include "gamedata/FileLookup.h"
#include "gamedata/GameCatalogue.h"
#include "gamedata/GobArchive.h"
#include "levellib/InfScript.h"
#include "levellib/LevFormat.h"
#include "levellib/Level.h"
#include "levellib/LevelCheck.h"
#include "levellib/OFormat.h"
#include "levellib/ObjectList.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <system_error>
#include <unordered_set>

namespace zotel::cli {

namespace {

// Copies the text and upper-cases it byte by byte; the cast to unsigned char keeps bytes of 0x80
// and above from reaching std::toupper as negative values, and under the C locale that main sets
// only a to z change.
std::string upper(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The names a level may use: the loose files of the project folder and the
// entries of the game's archives, upper case.
class NameLookup {
public:
    // Adds the plain file names of one folder, without subfolders; the error_code overloads end
    // the walk quietly on an unreadable folder or entry instead of throwing, so a bad folder just
    // adds fewer names.
    void addFolder(const std::string& folder)
    {
        std::error_code error;
        for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            if (it->is_regular_file(error))
                names_.insert(upper(it->path().filename().string()));
        }
    }

    // False when the folder holds none of the game's archives.
    bool addGame(const std::string& folder)
    {
        bool any = false;
        for (const auto& info : gameArchives()) {
            std::optional<std::string> path = findFileIgnoringCase(folder, info.fileName);
            if (!path)
                continue;
            any = true;
            GobArchive archive(*path);
            for (const auto& entry : archive.entries())
                names_.insert(upper(entry.name));
        }
        return any;
    }

    // The query is upper-cased like the stored names, so "wall01.bm" matches an entry listed as
    // "WALL01.BM".
    bool contains(std::string_view name) const { return names_.count(upper(name)) != 0; }

private:
    // Upper-case names from the folder and from every archive in one set; a name found in both
    // places is kept once.
    std::unordered_set<std::string> names_;
};

// The file beside `levPath` with the same name and another extension,
// found ignoring case.
std::optional<std::string> companion(const std::string& levPath, std::string_view extension)
{
    // Example: "maps/SECBASE.LEV" with ".O" looks for "SECBASE.O" in "maps", and a bare
    // "SECBASE.LEV" looks in "."; stem() drops only the last extension.
    std::filesystem::path path(levPath);
    std::string folder = path.has_parent_path() ? path.parent_path().string() : ".";
    return findFileIgnoringCase(folder, path.stem().string() + std::string(extension));
}

void appendJsonString(std::string& out, std::string_view text)
{
    out += '"';
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

// Every finding that is not counted in errors is reported as a warning, so errors must not exceed
// findings.size(); one finding per indented line, and no findings gives {"errors": 0, "warnings":
// 0, "findings": []} and a newline.
std::string json(const std::vector<CheckFinding>& findings, std::size_t errors)
{
    std::string out = "{\"errors\": " + std::to_string(errors) +
                      ", \"warnings\": " + std::to_string(findings.size() - errors) + ", \"findings\": [";
    for (std::size_t i = 0; i < findings.size(); ++i) {
        const CheckFinding& f = findings[i];
        out += i == 0 ? "\n  " : ",\n  ";
        out += "{\"severity\": ";
        appendJsonString(out, severityWord(f.severity));
        out += ", \"problem\": ";
        appendJsonString(out, problemWord(f.problem));
        out += ", \"element\": ";
        appendJsonString(out, elementWord(f.element));
        out += ", \"sector\": " + std::to_string(f.sector) + ", \"index\": " + std::to_string(f.index) +
               ", \"name\": ";
        appendJsonString(out, f.name);
        out += ", \"message\": ";
        appendJsonString(out, f.message);
        out += '}';
    }
    out += findings.empty() ? "]}\n" : "\n]}\n";
    return out;
}

} // namespace

// Options may come before or after the file; --game takes the next argument whatever it is, any
// other argument starting with '-' is refused, and a second file is refused.
int runLevCheck(const Args& args)
{
    constexpr const char* kUsage = "usage: zotel-cli lev check [--json] [--game FOLDER] FILE.LEV\n";
    std::string file;
    std::string game;
    bool asJson = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--json") {
            asJson = true;
        } else if (args[i] == "--game") {
            if (i + 1 == args.size())
                return fail(std::string("--game needs a folder\n") + kUsage);
            game = args[++i];
        } else if (!args[i].empty() && args[i][0] == '-') {
            return fail("unknown option '" + args[i] + "'\n" + kUsage);
        } else if (file.empty()) {
            file = args[i];
        } else {
            return fail(std::string("lev check takes one file\n") + kUsage);
        }
    }
    if (file.empty())
        return fail(std::string("lev check takes one file\n") + kUsage);

    std::error_code error;
    // The error_code overload makes a missing path report false instead of throwing.
    if (!std::filesystem::is_regular_file(file, error))
        return fail("cannot open " + file);
    Level level;
    // Unlike lev info, a file that does not start as a level stops the check here; a file that
    // ends early only warns, and the check goes on over the sectors that were read.
    const LevReadReport report = readLevFileChecked(level, file);
    if (!report.opened)
        return fail("cannot read " + file);
    if (!report.isLevel)
        return fail(file + " does not start with a LEV version line");
    if (!report.complete)
        std::cerr << "zotel-cli: warning: " << file << " ends before the sectors it declares are complete\n";

    // The O and INF files are optional: without them their checks are left out.
    ObjectList objects;
    // A missing O file is passed to checkLevel as a null pointer, which leaves its checks out; one
    // that is present but unreadable ends the command.
    bool haveObjects = false;
    if (std::optional<std::string> path = companion(file, ".O")) {
        haveObjects = readObjectsFile(objects, *path);
        if (!haveObjects)
            return fail("cannot read " + *path);
    }
    InfScript inf;
    bool haveInf = false;
    // The INF file follows the same rule as the O file: absent means null, unreadable means
    // failure.
    if (std::optional<std::string> path = companion(file, ".INF")) {
        haveInf = readInfFile(inf, *path);
        if (!haveInf)
            return fail("cannot read " + *path);
    }

    // Without --game, lookup stays default-constructed and is handed to checkLevel as it is; with
    // it, the lambda holds names by reference, which works because both live until the end of this
    // function.
    NameLookup names;
    ResourceLookup lookup;
    if (!game.empty()) {
        if (!std::filesystem::is_directory(game, error))
            return fail("no game folder " + game);
        // The game's archive names are loaded before the level's own folder; the ResourceKind
        // argument is ignored, so a name counts as found whatever kind of resource it is asked
        // for.
        if (!names.addGame(game))
            return fail("no game archives in " + game);
        std::filesystem::path levPath(file);
        names.addFolder(levPath.has_parent_path() ? levPath.parent_path().string() : ".");
        lookup = [&names](ResourceKind, std::string_view name) { return names.contains(name); };
    }

    std::vector<CheckFinding> findings =
        checkLevel(level, haveObjects ? &objects : nullptr, haveInf ? &inf : nullptr, lookup);
    // Only Error findings set the exit status: warnings alone return 0, and one error or more
    // returns 1.
    std::size_t errors = static_cast<std::size_t>(std::count_if(
        findings.begin(), findings.end(), [](const CheckFinding& f) { return f.severity == CheckSeverity::Error; }));
    if (asJson) {
        std::cout << json(findings, errors);
    } else {
        for (const auto& f : findings)
            std::cout << severityWord(f.severity) << ": " << describeElement(f) << ": " << f.message << '\n';
    }
    return errors > 0 ? 1 : 0;
}

} // namespace zotel::cli
