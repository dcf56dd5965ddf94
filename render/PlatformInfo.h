#pragma once
// Facts about the machine that the framework's log records: the user, the
// operating system (uname), the processor (/proc/cpuinfo) and the memory
// (sysinfo).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zotel {

struct OsFacts {
    int major = 0;
    int minor = 0;
    int build = 0;
    std::string name;        // "Linux"
    std::string description; // the kernel's version text
};

struct CpuFacts {
    std::string name;       // "Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz"
    std::string identifier; // "x86_64 Family 6 Model 158 Stepping 10"
    std::string vendor;     // "GenuineIntel"
    int mhz = 0;
};

struct PlatformFacts {
    std::string userName;
    OsFacts os;
    std::optional<CpuFacts> cpu;
    std::int64_t totalRamMiB = 0;
};

// The numbers of a kernel release such as "6.1.0-18-amd64" (missing ones 0).
OsFacts parseOsRelease(std::string_view sysname, std::string_view release, std::string_view version);

// The first processor of /proc/cpuinfo text. `machine` (uname's, such as
// "x86_64") starts the identifier. None when the text names no processor.
std::optional<CpuFacts> parseCpuInfo(std::string_view text, std::string_view machine);

// Reads the facts of this machine; what cannot be read stays empty or 0.
PlatformFacts readPlatformFacts();

} // namespace zotel
