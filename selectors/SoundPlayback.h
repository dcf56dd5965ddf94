#pragma once
// What the sound preview plays for a VOC sound: its first part once, then its
// repeating part over and over, as 8-bit unsigned mono samples. The playback
// is a pull source, so whatever plays it (an audio device, or a test) asks
// for samples as it needs them.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace zotel {

class VocSound;

// The rates tried, in order, when the output does not take a sound's own rate.
inline constexpr int kFallbackRates[] = {22050, 44100, 48000, 11025, 8000};

// The rate to play a sound of `soundRate` at: the sound's own when `accepts`
// takes it, else the first fallback rate it takes; 0 (play nothing) when the
// sound has no rate or the output takes none of them.
int chooseOutputRate(int soundRate, const std::function<bool(int)>& accepts);

// The samples of `samples` at `fromRate` linearly resampled to `toRate`,
// keeping the duration (the count scaled by toRate / fromRate, rounded, at
// least 1 for a non-empty input). With `wrap` the sample after the last is
// the first, so a loop stays seamless. Rates of 0 or less, and results of
// more than 256 Mi samples, give nothing.
std::vector<std::uint8_t> resampleSamples(std::span<const std::uint8_t> samples, int fromRate, int toRate,
                                          bool wrap);

class SoundPlayback {
public:
    // Plays nothing.
    SoundPlayback() = default;
    // Plays `sound` at `outputRate` (its own rate when outputRate is 0 or
    // less), resampling when the two differ. A sound without a rate, or with
    // no samples, plays nothing. The samples are copied: the sound may go.
    explicit SoundPlayback(const VocSound& sound, int outputRate = 0);

    // Samples per second of what read() gives; 0 when nothing plays.
    int rate() const { return rate_; }
    // True when nothing (more) is to be played: always for a silent sound,
    // and after the first part of a sound that does not repeat.
    bool finished() const;
    // True once the first part is over and the repeating part is playing.
    bool looping() const { return inLoop_; }
    // Copies up to out.size() samples into `out` and returns how many: the
    // rest of the first part, then the repeating part looping without end.
    std::size_t read(std::span<std::uint8_t> out);
    // Starts again from the first sample.
    void rewind();

    const std::vector<std::uint8_t>& firstPart() const { return first_; }
    const std::vector<std::uint8_t>& repeatingPart() const { return loop_; }

private:
    std::vector<std::uint8_t> first_;
    std::vector<std::uint8_t> loop_;
    int rate_ = 0;
    std::size_t position_ = 0;
    bool inLoop_ = false;
};

} // namespace zotel
