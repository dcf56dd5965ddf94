#pragma once
// VOC files built in code for the playback tests: the 26-byte header, the
// blocks given, and the terminator.

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace zotel::test {

class VocBytes {
public:
    VocBytes() : bytes_(26, 0) {}

    // A sound block with frequency divisor `divisor` (rate 1,000,000 / (256 - divisor)).
    VocBytes& sound(std::uint8_t divisor, const std::vector<std::uint8_t>& samples)
    {
        std::vector<std::uint8_t> data{divisor, 0};
        data.insert(data.end(), samples.begin(), samples.end());
        return block(1, data);
    }
    VocBytes& repeatStart() { return block(6, {0xFF, 0xFF}); }
    VocBytes& block(std::uint8_t type, const std::vector<std::uint8_t>& data)
    {
        bytes_.push_back(type);
        auto length = data.size();
        for (int i = 0; i < 3; ++i)
            bytes_.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
        bytes_.insert(bytes_.end(), data.begin(), data.end());
        return *this;
    }
    std::vector<std::uint8_t> bytes() const
    {
        auto out = bytes_;
        out.push_back(0);
        return out;
    }

private:
    std::vector<std::uint8_t> bytes_;
};

// Samples 1, 2, ... n (never the silence value 128 for small n).
inline std::vector<std::uint8_t> ramp(std::uint8_t start, std::size_t n)
{
    std::vector<std::uint8_t> out(n);
    for (std::size_t i = 0; i < n; ++i)
        out[i] = static_cast<std::uint8_t>(start + i);
    return out;
}

} // namespace zotel::test
