/*
 * Test fixtures chain writes onto one Bytes buffer, since each writer returns the same object, and
 * then either pass the buffer to a decoder as a span or write it into a TempFolder. TempFolder
 * creates its directory on construction and removes it, with its contents, on destruction. The
 * set* helpers patch values that were already appended, so a field can be filled in after later
 * data is written. rowsOf turns a decoded cell into rows of ints so a whole picture can be
 * compared at once.
 */
#pragma once
// Builds little-endian byte fixtures for the asset decoder tests, and a
// temporary folder that removes itself.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zotel::test {

class Bytes {
public:
    std::vector<std::uint8_t> data;

    std::size_t size() const { return data.size(); }
    operator std::span<const std::uint8_t>() const { return data; }

    Bytes& u8(std::uint32_t v)
    {
        data.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    // Little-endian: u16(0x1234) appends 0x34 and then 0x12. Bits above the requested width are
    // dropped, because u8 keeps only the low byte.
    Bytes& u16(std::uint32_t v) { return u8(v).u8(v >> 8); }
    Bytes& u24(std::uint32_t v) { return u16(v).u8(v >> 16); }
    Bytes& u32(std::uint32_t v) { return u16(v).u16(v >> 16); }
    // Writes the two's-complement pattern, so i32(-1) appends four 0xFF bytes.
    Bytes& i32(std::int32_t v) { return u32(static_cast<std::uint32_t>(v)); }
    Bytes& bytes(std::initializer_list<std::uint8_t> values)
    {
        data.insert(data.end(), values.begin(), values.end());
        return *this;
    }
    Bytes& bytes(std::span<const std::uint8_t> values)
    {
        data.insert(data.end(), values.begin(), values.end());
        return *this;
    }
    Bytes& text(std::string_view s)
    {
        data.insert(data.end(), s.begin(), s.end());
        return *this;
    }
    Bytes& zeros(std::size_t n)
    {
        data.insert(data.end(), n, 0);
        return *this;
    }
    // Pads with zeros up to `offset` (which must not lie behind the end).
    Bytes& padTo(std::size_t offset)
    {
        // An offset at or behind the end leaves the buffer unchanged; it never shrinks it.
        if (data.size() < offset)
            data.resize(offset, 0);
        return *this;
    }
    // Overwrites a 32-bit value already written.
    Bytes& setI32(std::size_t offset, std::int32_t v)
    {
        // at() throws std::out_of_range if any of the four bytes lies past the end, so only bytes
        // already appended can be patched.
        auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i)
            data.at(offset + static_cast<std::size_t>(i)) = static_cast<std::uint8_t>(u >> (8 * i));
        return *this;
    }
    Bytes& setU16(std::size_t offset, std::uint32_t v)
    {
        data.at(offset) = static_cast<std::uint8_t>(v);
        data.at(offset + 1) = static_cast<std::uint8_t>(v >> 8);
        return *this;
    }
    Bytes& setU8(std::size_t offset, std::uint32_t v)
    {
        data.at(offset) = static_cast<std::uint8_t>(v);
        return *this;
    }
    // Copies at most the first length bytes, so a length beyond the size gives a full copy. Tests
    // use it to build truncated files.
    Bytes cut(std::size_t length) const
    {
        Bytes copy;
        copy.data.assign(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(std::min(length, data.size())));
        return copy;
    }
};

inline void writeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file byte for byte. A file that cannot be opened yields an empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class TempFolder {
public:
    TempFolder()
    {
        std::random_device seed;
        // The name joins two draws from random_device, so concurrently running tests are unlikely
        // to share a folder.
        path_ = std::filesystem::temp_directory_path() / ("zotel-asset-" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder()
    {
        // The error_code overload keeps a removal failure from throwing out of the destructor.
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(std::string_view name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// Rows of a cell, top row first, for comparing with expected pictures.
template <class Cell>
std::vector<std::vector<int>> rowsOf(const Cell& cell)
{
    std::vector<std::vector<int>> rows;
    for (std::int32_t y = 0; y < cell.height; ++y) {
        std::vector<int> row;
        for (std::int32_t x = 0; x < cell.width; ++x)
            row.push_back(cell.pixel(x, y));
        rows.push_back(row);
    }
    return rows;
}

} // namespace zotel::test
