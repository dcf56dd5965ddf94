#pragma once
// A little-endian reader over bytes it does not own. Every read is checked
// against the end of the data: a read that does not fit returns zero, reads
// nothing and leaves the reader failed, so a decoder can read a whole header
// and test ok() once.

#include <cstddef>
#include <cstdint>
#include <span>

namespace zotel {

class ByteReader {
public:
    ByteReader() = default;
    explicit ByteReader(std::span<const std::uint8_t> data) : data_(data) {}

    std::size_t size() const { return data_.size(); }
    std::size_t position() const { return pos_; }
    std::size_t remaining() const { return data_.size() - pos_; }
    bool ok() const { return ok_; }
    bool atEnd() const { return pos_ >= data_.size(); }

    // True when [offset, offset + length) lies inside the data, without overflow.
    bool contains(std::size_t offset, std::size_t length) const
    {
        return offset <= data_.size() && length <= data_.size() - offset;
    }

    bool seek(std::size_t offset)
    {
        if (offset > data_.size())
            return fail();
        pos_ = offset;
        return true;
    }

    bool skip(std::size_t count)
    {
        if (count > remaining())
            return fail();
        pos_ += count;
        return true;
    }

    std::uint8_t u8()
    {
        if (remaining() < 1) {
            fail();
            return 0;
        }
        return data_[pos_++];
    }

    std::uint16_t u16()
    {
        if (remaining() < 2) {
            fail();
            return 0;
        }
        auto value = static_cast<std::uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
        pos_ += 2;
        return value;
    }

    std::uint32_t u32()
    {
        if (remaining() < 4) {
            fail();
            return 0;
        }
        std::uint32_t value = std::uint32_t{data_[pos_]} | (std::uint32_t{data_[pos_ + 1]} << 8)
            | (std::uint32_t{data_[pos_ + 2]} << 16) | (std::uint32_t{data_[pos_ + 3]} << 24);
        pos_ += 4;
        return value;
    }

    std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }

    // The next `count` bytes as a view; empty and failed when they do not fit.
    std::span<const std::uint8_t> bytes(std::size_t count)
    {
        if (count > remaining()) {
            fail();
            return {};
        }
        auto view = data_.subspan(pos_, count);
        pos_ += count;
        return view;
    }

    std::span<const std::uint8_t> data() const { return data_; }

private:
    bool fail()
    {
        ok_ = false;
        return false;
    }

    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

} // namespace zotel
