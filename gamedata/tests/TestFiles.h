#pragma once
// Helpers shared by the gamedata tests: a scratch folder removed at the end
// of each test, whole-file reads and writes, and a little-endian byte
// builder for hand-made binary fixtures.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace zotel::test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes bytesOf(std::string_view text)
{
    return Bytes(text.begin(), text.end());
}

inline std::string textOf(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// A fresh folder under the system's temporary folder, removed with all its
// contents when the object goes away.
class TempDir {
public:
    TempDir()
    {
        std::random_device device;
        auto base = std::filesystem::temp_directory_path();
        for (;;) {
            path_ = base / ("zotel-test-" + std::to_string(device()));
            if (std::filesystem::create_directory(path_))
                break;
        }
    }
    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string path(std::string_view name) const { return (path_ / name).string(); }
    std::string folder() const { return path_.string(); }

    // Names of every file now in the folder (to see left-over temporaries).
    std::vector<std::string> fileNames() const
    {
        std::vector<std::string> names;
        for (const auto& item : std::filesystem::directory_iterator(path_))
            names.push_back(item.path().filename().string());
        return names;
    }

private:
    std::filesystem::path path_;
};

inline void writeBytes(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void writeText(const std::string& path, std::string_view text)
{
    writeBytes(path, bytesOf(text));
}

inline Bytes readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Appends little-endian fields to a byte vector.
class ByteBuilder {
public:
    ByteBuilder& u32(std::uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            bytes_.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
        return *this;
    }
    ByteBuilder& i32(std::int32_t value) { return u32(static_cast<std::uint32_t>(value)); }
    ByteBuilder& text(std::string_view text)
    {
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        return *this;
    }
    // `raw` padded with zeros (or cut) to exactly `size` bytes.
    ByteBuilder& field(std::string_view raw, std::size_t size)
    {
        for (std::size_t i = 0; i < size; ++i)
            bytes_.push_back(i < raw.size() ? static_cast<std::uint8_t>(raw[i]) : 0);
        return *this;
    }
    std::size_t size() const { return bytes_.size(); }
    const Bytes& bytes() const { return bytes_; }

private:
    Bytes bytes_;
};

// One entry of a hand-made GOB: its data and the raw 13-byte name field.
struct GobFixtureEntry {
    std::string nameField;
    std::string data;
};

// A well-formed GOB laid out the usual way: header, data blocks in order,
// then the directory.
inline Bytes makeGob(const std::vector<GobFixtureEntry>& entries)
{
    std::uint32_t directoryOffset = 8;
    for (const auto& entry : entries)
        directoryOffset += static_cast<std::uint32_t>(entry.data.size());
    ByteBuilder gob;
    gob.text("GOB\n").u32(directoryOffset);
    for (const auto& entry : entries)
        gob.text(entry.data);
    gob.u32(static_cast<std::uint32_t>(entries.size()));
    std::uint32_t offset = 8;
    for (const auto& entry : entries) {
        gob.u32(offset).u32(static_cast<std::uint32_t>(entry.data.size())).field(entry.nameField, 13);
        offset += static_cast<std::uint32_t>(entry.data.size());
    }
    return gob.bytes();
}

} // namespace zotel::test
