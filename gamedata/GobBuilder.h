#pragma once
// GobBuilder: assembles a GOB archive from files on disk and blocks of memory.

#include <cstdint>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zotel {

class GobBuilderEntry {
public:
    enum class Kind { File = 1, Memory = 2 };

    virtual ~GobBuilderEntry() = default;
    virtual Kind kind() const = 0;
    // Writes exactly size() bytes: a file entry whose source has since become
    // shorter or unreadable pads with zeros, so that the directory always
    // agrees with the data. Returns false when the source could not be read
    // in full.
    virtual bool writeData(std::ostream& out) const = 0;

    const std::string& name() const { return name_; }
    std::uint32_t size() const { return size_; }

protected:
    GobBuilderEntry(std::string name, std::uint32_t size) : name_(std::move(name)), size_(size) {}

private:
    std::string name_;
    std::uint32_t size_;
};

class GobBuilder {
public:
    // Adds a file on disk under the entry name derived from its path. Returns
    // the existing entry when one of that name is already there (ignoring
    // case), none when the file cannot be opened or is too large for a GOB.
    GobBuilderEntry* addFile(const std::string& path);
    // Adds a copy of `bytes` under the entry name derived from `name`, unless
    // an entry of that name exists (ignoring case), which is then returned
    // unchanged.
    GobBuilderEntry* addMemory(std::string_view name, std::span<const std::uint8_t> bytes);
    // Inserts a copy of `bytes` at `index` without looking for an existing name;
    // none when index is past the end.
    GobBuilderEntry* insertMemory(std::size_t index, std::string_view name, std::span<const std::uint8_t> bytes);

    GobBuilderEntry* find(std::string_view name) const;
    void sortByName();

    std::size_t count() const { return entries_.size(); }
    const GobBuilderEntry& entryAt(std::size_t index) const { return *entries_[index]; }

    // Writes the archive. write(path) writes through a temporary file and
    // returns false, leaving any existing file untouched, on any failure.
    bool write(std::ostream& out) const;
    bool write(const std::string& path) const;

private:
    std::vector<std::unique_ptr<GobBuilderEntry>> entries_;
};

// The 8.3 entry name the writer stores for a path or a name: the part after
// the last slash or backslash; its text up to the first dot cut to 8
// characters, then the extension from the last dot, dot included, cut to 4;
// upper case. A name without a dot keeps its first 8 characters.
std::string gobNameFromPath(std::string_view path);

} // namespace zotel
