/*
 * Loads the directory of a GOB archive, either from disk through open() or from memory through
 * readGobArchive(), and looks entries up by name. Both read the directory offset stored after the
 * first four bytes, which are skipped without being compared to anything. Both hand the directory
 * bytes to readDirectory(), which keeps the entries whose data lies inside the file and counts the
 * rest in dropped_. Names are stored and searched upper-cased and cut to 12 characters.
 */
#include "gamedata/GobArchive.h"

#include "gamedata/ByteReader.h"
#include "gamedata/TextLine.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace zotel {

std::string gobEntryName(std::span<const std::uint8_t> field)
{
    std::string name;
    // The 13th byte of the field is never read, so a name with no zero in its first 12 bytes still
    // ends at 12 characters.
    for (std::size_t i = 0; i < field.size() && i < GobArchive::kMaxName; ++i) {
        if (field[i] == 0)
            break;
        name.push_back(static_cast<char>(field[i]));
    }
    return toUpper(name);
}

void GobArchive::readDirectory(std::span<const std::uint8_t> directory, std::uint64_t fileSize)
{
    entries_.clear();
    dropped_ = 0;
    ByteReader reader(directory);
    std::uint32_t count = reader.u32();
    if (!reader.ok())
        return;
    // A count larger than the bytes can hold is cut, and the excess is counted as dropped. For
    // example, 50 bytes after the count give fits = 2, so a count of 10 keeps at most 2 entries
    // and drops 8.
    std::uint64_t fits = reader.remaining() / kEntrySize;
    if (count > fits) {
        dropped_ += count - fits;
        count = static_cast<std::uint32_t>(fits);
    }
    entries_.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        GobEntry entry;
        entry.offset = reader.i32();
        entry.size = reader.i32();
        entry.name = gobEntryName(reader.bytes(kNameField));
        // Both values are non-negative 32-bit numbers here, so the 64-bit sum cannot wrap. Offset
        // 900 with size 200 in a 1000-byte file is dropped.
        bool inside = entry.offset >= 0 && entry.size >= 0
            && static_cast<std::uint64_t>(entry.offset) + static_cast<std::uint64_t>(entry.size) <= fileSize;
        if (inside)
            entries_.push_back(std::move(entry));
        else
            ++dropped_;
    }
}

GobArchive readGobArchive(std::span<const std::uint8_t> file)
{
    GobArchive archive;
    ByteReader reader(file);
    reader.skip(4);
    std::uint32_t directoryOffset = reader.u32();
    // An offset equal to the file size gives an empty directory span; its count read then fails
    // and the archive stays empty.
    if (!reader.ok() || directoryOffset > file.size())
        return archive;
    archive.readDirectory(file.subspan(directoryOffset), file.size());
    return archive;
}

void GobArchive::open(std::string path)
{
    path_ = std::move(path);
    entries_.clear();
    dropped_ = 0;
    // A folder or a pipe is no archive (and opening a pipe would block).
    std::error_code error;
    if (!std::filesystem::is_regular_file(path_, error))
        return;
    std::ifstream in(path_, std::ios::binary);
    if (!in)
        return;
    in.seekg(0, std::ios::end);
    auto end = in.tellg();
    if (end < 8)
        return;
    auto fileSize = static_cast<std::uint64_t>(end);
    std::uint8_t header[8];
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(header), sizeof header))
        return;
    ByteReader headerReader(header);
    headerReader.skip(4);
    std::uint64_t directoryOffset = headerReader.u32();
    if (directoryOffset >= fileSize)
        return;
    // Read no more of the directory than its count asks for and the file holds.
    std::uint8_t countBytes[4];
    in.seekg(static_cast<std::streamoff>(directoryOffset));
    // This read succeeds only when four bytes follow the offset, so fileSize - directoryOffset - 4
    // below cannot wrap.
    if (!in.read(reinterpret_cast<char*>(countBytes), sizeof countBytes))
        return;
    std::uint64_t count = ByteReader(countBytes).u32();
    std::uint64_t available = (fileSize - directoryOffset - 4) / kEntrySize;
    // Entries past the end of the file are not read. readDirectory() then sees the full count
    // against fewer bytes and counts those entries as dropped.
    std::vector<std::uint8_t> directory(4 + std::min(count, available) * kEntrySize);
    std::copy(countBytes, countBytes + 4, directory.begin());
    if (!in.read(reinterpret_cast<char*>(directory.data() + 4), static_cast<std::streamsize>(directory.size() - 4)))
        return;
    readDirectory(directory, fileSize);
}

const GobEntry* GobArchive::find(std::string_view name) const
{
    int index = findIndex(name);
    return index < 0 ? nullptr : &entries_[static_cast<std::size_t>(index)];
}

int GobArchive::findIndex(std::string_view name) const
{
    std::string wanted = upperCut(name, kMaxName);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].name == wanted)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace zotel
