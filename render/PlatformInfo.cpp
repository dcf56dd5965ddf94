/*
 * Gathers the machine facts for the log from POSIX and Linux sources: the user from the password
 * database or $USER, the kernel name and release from uname, the processor from /proc/cpuinfo with
 * cpufreq as a fallback for the frequency, and total memory from sysinfo. The two parsers take
 * plain text, so they can be exercised without the files. readPlatformFacts runs them and leaves
 * empty or 0 whatever cannot be read.
 */
#include "render/PlatformInfo.h"

#include "gamedata/TextNumbers.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include <pwd.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace zotel {

namespace {

// Strips spaces and tabs at both ends and a trailing carriage return. cpuinfo lines pad their keys
// with tabs before the colon.
std::string_view trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads the whole file at once. A file that cannot be opened gives an empty string, which the
// parsers read as nothing.
std::string readSmallFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// Reads up to three dot-separated digit runs from the start of the release and stops at the first
// other character. "6.1.0-18-amd64" gives 6, 1, 0; "5.15" gives 5 and 15, with build left at 0.
OsFacts parseOsRelease(std::string_view sysname, std::string_view release, std::string_view version)
{
    OsFacts facts;
    facts.name = std::string(sysname);
    facts.description = std::string(version);
    int* parts[3] = {&facts.major, &facts.minor, &facts.build};
    std::size_t i = 0;
    for (int* part : parts) {
        if (i >= release.size() || !isDigit(release[i]))
            break;
        std::size_t start = i;
        while (i < release.size() && isDigit(release[i]))
            ++i;
        *part = parseInt(release.substr(start, i - start));
        if (i >= release.size() || release[i] != '.')
            break;
        ++i;
    }
    return facts;
}

std::optional<CpuFacts> parseCpuInfo(std::string_view text, std::string_view machine)
{
    // Fields of the first block (processor 0); blocks are separated by an
    // empty line.
    std::map<std::string, std::string, std::less<>> fields;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        std::string_view line = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        at = end == std::string_view::npos ? text.size() : end + 1;
        // Blank lines before any field are skipped. The first blank line after a field ends block
        // 0, so later processors are never read.
        if (trim(line).empty()) {
            if (!fields.empty())
                break;
            continue;
        }
        std::size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        std::string key(trim(line.substr(0, colon)));
        // Only the first occurrence of a key is kept, and lines without a colon are ignored.
        if (fields.find(key) == fields.end())
            fields.emplace(std::move(key), std::string(trim(line.substr(colon + 1))));
    }
    auto field = [&](std::string_view key) -> std::string {
        auto found = fields.find(key);
        return found != fields.end() ? found->second : std::string();
    };

    // Name, vendor and identifier each try the x86 keys first and then keys that other cpuinfo
    // layouts use.
    CpuFacts cpu;
    cpu.name = field("model name");
    if (cpu.name.empty())
        cpu.name = field("Processor");
    if (cpu.name.empty())
        cpu.name = field("cpu model");
    cpu.vendor = field("vendor_id");
    if (cpu.vendor.empty())
        cpu.vendor = field("CPU implementer");
    // With "cpu family" 6, "model" 158, "stepping" 10 and machine x86_64 this gives "x86_64 Family
    // 6 Model 158 Stepping 10".
    std::string family = field("cpu family");
    if (!family.empty())
        cpu.identifier = std::string(machine) + " Family " + family + " Model " + field("model") + " Stepping " +
                         field("stepping");
    else if (!field("CPU part").empty())
        cpu.identifier = std::string(machine) + " Part " + field("CPU part") + " Revision " + field("CPU revision");
    std::string mhz = field("cpu MHz");
    // The fractional part is truncated: "3192.614" gives 3192.
    cpu.mhz = static_cast<int>(parseDouble(mhz));
    if (cpu.name.empty() && cpu.vendor.empty() && cpu.identifier.empty())
        return std::nullopt;
    return cpu;
}

PlatformFacts readPlatformFacts()
{
    PlatformFacts facts;

    // The password entry for the real user id is preferred; $USER is used only when that entry or
    // its name is missing.
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_name != nullptr)
        facts.userName = entry->pw_name;
    else if (const char* user = std::getenv("USER"); user != nullptr)
        facts.userName = user;

    utsname names{};
    std::string machine;
    if (uname(&names) == 0) {
        facts.os = parseOsRelease(names.sysname, names.release, names.version);
        machine = names.machine;
    } else {
        facts.os.name = "Unknown OS";
    }

    facts.cpu = parseCpuInfo(readSmallFile("/proc/cpuinfo"), machine);
    if (facts.cpu && facts.cpu->mhz == 0) {
        // Some machines give no "cpu MHz"; the frequency driver knows the
        // maximum (in kHz).
        std::string khz = readSmallFile("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
        // cpuinfo_max_freq is in kHz: 3600000 becomes 3600 MHz.
        facts.cpu->mhz = parseInt(khz) / 1000;
    }

    struct sysinfo memory {};
    // totalram counts units of mem_unit bytes. The product is taken in 64 bits before dividing by
    // 2^20, so 4194304 units of 4096 bytes give 16384 MiB.
    if (sysinfo(&memory) == 0)
        facts.totalRamMiB = static_cast<std::int64_t>(static_cast<std::uint64_t>(memory.totalram) * memory.mem_unit /
                                                      (1024u * 1024u));
    return facts;
}

} // namespace zotel
