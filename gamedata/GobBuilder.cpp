/*
 * Assembles a GOB archive from files on disk and from copies of memory, and writes it as an 8-byte
 * header, then each entry's data in list order, then the directory at the end. Entries sit behind
 * GobBuilderEntry as FileEntry or MemoryEntry. A file entry records its size when added and reads
 * the file again only when written. Each entry is limited to kMaxGobSize bytes, so every offset
 * and size fits the signed 32-bit fields that GobArchive reads back.
 */
#include "gamedata/GobBuilder.h"

#include "gamedata/SafeFile.h"
#include "gamedata/TextLine.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>

namespace zotel {

namespace {

constexpr std::size_t kCopyChunk = 65536;

void putU32(std::ostream& out, std::uint32_t value)
{
    // Little-endian: 0x12345678 is written as the bytes 78 56 34 12.
    char bytes[4] = {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF),
        static_cast<char>((value >> 16) & 0xFF), static_cast<char>((value >> 24) & 0xFF)};
    out.write(bytes, 4);
}

class FileEntry final : public GobBuilderEntry {
public:
    FileEntry(std::string name, std::uint32_t size, std::string path)
        : GobBuilderEntry(std::move(name), size), path_(std::move(path))
    {
    }
    Kind kind() const override { return Kind::File; }
    bool writeData(std::ostream& out) const override
    {
        std::ifstream in(path_, std::ios::binary);
        std::vector<char> buffer(kCopyChunk);
        std::uint32_t left = size();
        // Once a read falls short, or the file did not open, nothing more is read and the
        // remaining bytes are zeros. For example, size 100000 from a file now 70000 bytes long
        // writes 65536 bytes, then 4464 read bytes and 30000 zeros, and returns false.
        bool complete = static_cast<bool>(in);
        while (left > 0) {
            auto want = static_cast<std::streamsize>(std::min<std::uint32_t>(left, kCopyChunk));
            std::streamsize got = 0;
            if (complete) {
                in.read(buffer.data(), want);
                got = in.gcount();
            }
            if (got < want) {
                complete = false;
                std::fill(buffer.begin() + got, buffer.begin() + want, '\0');
            }
            out.write(buffer.data(), want);
            left -= static_cast<std::uint32_t>(want);
        }
        return complete;
    }

private:
    std::string path_;
};

class MemoryEntry final : public GobBuilderEntry {
public:
    MemoryEntry(std::string name, std::span<const std::uint8_t> bytes)
        : GobBuilderEntry(std::move(name), static_cast<std::uint32_t>(bytes.size())), bytes_(bytes.begin(), bytes.end())
    {
    }
    Kind kind() const override { return Kind::Memory; }
    bool writeData(std::ostream& out) const override
    {
        out.write(reinterpret_cast<const char*>(bytes_.data()), static_cast<std::streamsize>(bytes_.size()));
        return true;
    }

private:
    std::vector<std::uint8_t> bytes_;
};

constexpr std::uint64_t kMaxGobSize = std::numeric_limits<std::int32_t>::max();

} // namespace

std::string gobNameFromPath(std::string_view path)
{
    // For example, "dir\secbase.lev.bak" gives the base SECBASE and the extension .BAK, so
    // SECBASE.BAK, and "longfilename.text" gives LONGFILE.TEX. Text between the first dot and the
    // last dot is dropped.
    std::size_t slash = path.find_last_of("/\\");
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    std::size_t firstDot = file.find('.');
    std::string_view base = file.substr(0, std::min<std::size_t>(firstDot, file.size()));
    base = base.substr(0, std::min<std::size_t>(base.size(), 8));
    std::string_view extension;
    std::size_t lastDot = file.rfind('.');
    if (lastDot != std::string_view::npos) {
        extension = file.substr(lastDot);
        extension = extension.substr(0, std::min<std::size_t>(extension.size(), 4));
    }
    std::string name(base);
    name += extension;
    return upperCut(name, 12);
}

GobBuilderEntry* GobBuilder::addFile(const std::string& path)
{
    // Only regular files: a folder may open as a stream and report a size.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return nullptr;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return nullptr;
    auto length = static_cast<std::int64_t>(in.tellg());
    if (length < 0 || static_cast<std::uint64_t>(length) > kMaxGobSize)
        return nullptr;
    std::string name = gobNameFromPath(path);
    // The name test comes after the file checks, so an unreadable file gives none even when its
    // name is present. An existing entry is returned unchanged and keeps its own source.
    if (GobBuilderEntry* existing = find(name))
        return existing;
    entries_.push_back(std::make_unique<FileEntry>(name, static_cast<std::uint32_t>(length), path));
    return entries_.back().get();
}

GobBuilderEntry* GobBuilder::addMemory(std::string_view name, std::span<const std::uint8_t> bytes)
{
    // Compared by the name the entry would be stored under, so that a long or
    // path-like name cannot put a second entry of one name into the archive.
    std::string stored = gobNameFromPath(name);
    // Here the name test comes first, so a duplicate name returns the existing entry even when the
    // bytes would be too large.
    if (GobBuilderEntry* existing = find(stored))
        return existing;
    if (bytes.size() > kMaxGobSize)
        return nullptr;
    entries_.push_back(std::make_unique<MemoryEntry>(std::move(stored), bytes));
    return entries_.back().get();
}

GobBuilderEntry* GobBuilder::insertMemory(std::size_t index, std::string_view name, std::span<const std::uint8_t> bytes)
{
    // There is no name check, so two entries of one name can result; find() and GobArchive lookups
    // then see only the first in order. An index equal to count() appends.
    if (index > entries_.size() || bytes.size() > kMaxGobSize)
        return nullptr;
    auto it = entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(index),
        std::make_unique<MemoryEntry>(gobNameFromPath(name), bytes));
    return it->get();
}

GobBuilderEntry* GobBuilder::find(std::string_view name) const
{
    for (const auto& entry : entries_) {
        // Compares against the stored names as given; the argument is not passed through
        // gobNameFromPath().
        if (equalsIgnoringCase(entry->name(), name))
            return entry.get();
    }
    return nullptr;
}

void GobBuilder::sortByName()
{
    // The sort is stable, so names that differ only in case keep their relative order.
    std::stable_sort(entries_.begin(), entries_.end(),
        [](const auto& a, const auto& b) { return compareIgnoringCase(a->name(), b->name()) < 0; });
}

bool GobBuilder::write(std::ostream& out) const
{
    // The total is checked before anything is written, so a too-large archive leaves the stream
    // untouched. For example, sizes 10 and 20 put the directory at 38 and the entries at offsets 8
    // and 18.
    std::uint64_t directoryOffset = 8;
    for (const auto& entry : entries_)
        directoryOffset += entry->size();
    if (directoryOffset > kMaxGobSize)
        return false;
    out.write("GOB\n", 4);
    putU32(out, static_cast<std::uint32_t>(directoryOffset));
    bool complete = true;
    // writeData() comes first in the expression, so every entry is written even after one fails
    // and the directory offsets stay right.
    for (const auto& entry : entries_)
        complete = entry->writeData(out) && complete;
    putU32(out, static_cast<std::uint32_t>(entries_.size()));
    std::uint32_t offset = 8;
    for (const auto& entry : entries_) {
        putU32(out, offset);
        putU32(out, entry->size());
        // The field is zero-filled and gets at most 12 name bytes, so its 13th byte is always 0.
        std::array<char, 13> field{};
        std::copy_n(entry->name().begin(), std::min<std::size_t>(entry->name().size(), 12), field.begin());
        out.write(field.data(), field.size());
        offset += entry->size();
    }
    return complete && out.good();
}

bool GobBuilder::write(const std::string& path) const
{
    return writeFileAtomically(path, [this](std::ostream& out) { return write(out); });
}

} // namespace zotel
