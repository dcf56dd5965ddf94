#pragma once
// VOC sounds (Creative Voice files): a 26-byte header, then typed blocks. The
// editor takes the 8-bit unsigned mono samples of the sound blocks, split at
// a repeat-start block into a part played once and a part played looping.

#include "gamedata/Resource.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zotel {

class GameFile;

class VocSound : public Resource {
public:
    static constexpr std::size_t kMaxName = 12;
    static constexpr std::size_t kHeaderSize = 26;

    // Samples of the sound blocks before the first repeat-start block.
    std::vector<std::uint8_t> firstPart;
    // Samples of the sound blocks after it; played looping.
    std::vector<std::uint8_t> repeatingPart;
    // Samples of all sound blocks.
    std::size_t totalBytes = 0;
    // Samples per second, from the last sound block; 0 without one.
    std::int32_t sampleRate = 0;
    bool repeating = false;
    // Why the file was not read in full; empty when it was.
    std::string problem;

    const std::string& name() const { return name_; }
    void setName(std::string_view name);

    // The duration of all samples; 0 for a sound without a sample rate.
    double lengthSeconds() const;

private:
    std::string name_;
};

// Decodes a VOC file. Blocks that do not fit the file are cut at its end
// (their samples up to there are kept) and noted in `problem`.
VocSound decodeVoc(std::span<const std::uint8_t> data, std::string_view name);
VocSound readVoc(GameFile& file);
VocSound readVocFile(const std::string& path);

} // namespace zotel
