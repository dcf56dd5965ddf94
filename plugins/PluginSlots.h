#pragma once
// What the table's functions share: turning handles into numbers and back,
// the guard that keeps exceptions and a missing host away from the
// plug-in, and the checked text copies.

#include "plugins/PluginHost.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace zotel::slots {

template <typename Handle>
std::uintptr_t in(Handle handle)
{
    return reinterpret_cast<std::uintptr_t>(handle);
}

template <typename Handle>
Handle out(std::uintptr_t value)
{
    return reinterpret_cast<Handle>(value);
}

// Runs `body` with the host; `fallback` when there is none or the body throws.
template <typename Result, typename Body>
Result guard(Result fallback, Body&& body) noexcept
{
    try {
        PluginHost* host = PluginHost::current();
        return host != nullptr ? body(*host) : fallback;
    } catch (...) {
        return fallback;
    }
}

template <typename Body>
void guardVoid(Body&& body) noexcept
{
    try {
        if (PluginHost* host = PluginHost::current())
            body(*host);
    } catch (...) {
    }
}

// A plug-in's text; none for a null pointer.
inline bool text(const char* from, std::string_view& to)
{
    if (from == nullptr)
        return false;
    to = std::string_view(from);
    return true;
}

// Copies `text` into the plug-in's buffer, cut to size - 1 characters and
// terminated; writes nothing into a null or empty buffer. Answers the
// characters written.
inline std::int32_t copyOut(std::string_view text, char* buffer, std::uint32_t size)
{
    if (buffer == nullptr || size == 0)
        return 0;
    std::size_t count = std::min<std::size_t>(text.size(), size - 1);
    if (count > 0)
        std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return static_cast<std::int32_t>(count);
}

template <typename Handle, HandleKind Kind>
void setCopyLink(Handle handle, std::uintptr_t value)
{
    guardVoid([&](PluginHost& host) {
        if (host.isAlive(in(handle), Kind))
            host.setCopyLink(in(handle), value);
    });
}

template <typename Handle, HandleKind Kind>
std::uintptr_t copyLinkOf(Handle handle)
{
    return guard(std::uintptr_t{0},
                 [&](PluginHost& host) { return host.isAlive(in(handle), Kind) ? host.copyLink(in(handle)) : 0; });
}

inline void put(float* to, float value)
{
    if (to != nullptr)
        *to = value;
}

} // namespace zotel::slots

namespace zotel {

// Copies the texture reference `source` into a sector's or wall's `target`
// in `level`: offsets, extra number and texture, an entry of another
// level's table taken by its name. A stale or null source changes nothing.
void assignTextureRef(PluginHost& host, TextureRef& target, Level& level, std::uintptr_t source);

} // namespace zotel
