// fuzz_ini: zotel.ini text of any bytes. Reading never fails, and settings
// written back into the file read back the same.

#include "shell/app/IniFile.h"
#include "shell/app/Settings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace zotel;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    IniFile file(text);
    Settings settings = readSettings(file, 1920);

    // The file's own text reads back to the same settings.
    if (readSettings(IniFile(file.text()), 1920) != settings)
        std::abort();
    // Settings written into it (its other lines kept) read back unchanged.
    writeSettings(file, settings);
    if (readSettings(IniFile(file.text()), 1920) != settings)
        std::abort();
    return 0;
}
