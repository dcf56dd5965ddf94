/*
 * Lists every loaded module whose path holds one of three driver markers, then reopens each with
 * RTLD_NOLOAD | RTLD_NODELETE, which loads nothing new but keeps an already loaded module mapped
 * past its last dlclose.
 */
#include "render/DriverResidency.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <string>
#include <vector>

namespace zotel {

void keepGraphicsDriversLoaded()
{
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            const char* name = info->dlpi_name;
            if (name != nullptr && (std::strstr(name, "_dri.so") != nullptr || std::strstr(name, "libgallium") != nullptr
                                       || std::strstr(name, "libLLVM") != nullptr))
                static_cast<std::vector<std::string>*>(data)->push_back(name);
            return 0;
        },
        &names);
    for (const std::string& name : names)
        dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

} // namespace zotel
