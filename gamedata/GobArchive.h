#pragma once
// GOB archives: the game's container files. A GOB starts with the magic
// "GOB\n" and the offset of its directory; the directory is a 32-bit entry
// count followed by 21-byte entries (data offset, data size, 13-byte name).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zotel {

struct GobEntry {
    std::int32_t offset = 0;
    std::int32_t size = 0;
    std::string name; // at most 12 characters, upper case
};

class GobArchive {
public:
    static constexpr std::size_t kEntrySize = 21;
    static constexpr std::size_t kNameField = 13;
    static constexpr std::size_t kMaxName = 12;

    GobArchive() = default;
    explicit GobArchive(std::string path) { open(std::move(path)); }

    // Reads the directory. Never fails visibly: a missing or unreadable file
    // gives an archive without entries. The directory is untrusted: entries
    // whose data lies outside the file are dropped, and a count larger than
    // the directory's bytes can hold is cut to what is there.
    void open(std::string path);

    // The same rules over directory bytes already read: `directory` starts at
    // the entry count; `fileSize` is the size of the whole archive file.
    void readDirectory(std::span<const std::uint8_t> directory, std::uint64_t fileSize);

    const std::string& path() const { return path_; }
    std::size_t entryCount() const { return entries_.size(); }
    const GobEntry* entryAt(std::size_t index) const
    {
        return index < entries_.size() ? &entries_[index] : nullptr;
    }
    const std::vector<GobEntry>& entries() const { return entries_; }

    // The first entry in directory order whose name equals `name` cut to 12
    // characters and upper-cased.
    const GobEntry* find(std::string_view name) const;
    int findIndex(std::string_view name) const;
    bool contains(std::string_view name) const { return find(name) != nullptr; }

    // How many directory entries were dropped because they lay outside the file.
    std::size_t droppedEntries() const { return dropped_; }

private:
    std::string path_;
    std::vector<GobEntry> entries_;
    std::size_t dropped_ = 0;
};

// Reads an archive held in memory (whole file).
GobArchive readGobArchive(std::span<const std::uint8_t> file);

// The name of a 13-byte name field: the bytes up to the first zero, at most 12,
// upper-cased. Whatever follows the terminating zero is ignored.
std::string gobEntryName(std::span<const std::uint8_t> field);

} // namespace zotel
