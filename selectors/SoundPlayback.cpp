#include "selectors/SoundPlayback.h"

#include "gamedata/VocSound.h"

#include <algorithm>
#include <cmath>

namespace zotel {

namespace {

// Far beyond any sound the game has (a few seconds at most): a larger result
// would only come from a broken file.
constexpr std::int64_t kMaxResampled = std::int64_t{256} * 1024 * 1024;

} // namespace

int chooseOutputRate(int soundRate, const std::function<bool(int)>& accepts)
{
    if (soundRate <= 0 || !accepts)
        return 0;
    if (accepts(soundRate))
        return soundRate;
    for (int rate : kFallbackRates)
        if (accepts(rate))
            return rate;
    return 0;
}

std::vector<std::uint8_t> resampleSamples(std::span<const std::uint8_t> samples, int fromRate, int toRate,
                                          bool wrap)
{
    if (samples.empty() || fromRate <= 0 || toRate <= 0)
        return {};
    if (fromRate == toRate)
        return {samples.begin(), samples.end()};
    auto count = static_cast<std::int64_t>(samples.size());
    // Rounded to the nearest whole sample; at least one so a short part is not lost.
    std::int64_t outCount = std::max<std::int64_t>(1, (count * toRate + fromRate / 2) / fromRate);
    if (outCount > kMaxResampled)
        return {};
    std::vector<std::uint8_t> out(static_cast<std::size_t>(outCount));
    for (std::int64_t i = 0; i < outCount; ++i) {
        // Output sample i sits at input position i * fromRate / toRate.
        std::int64_t scaled = i * fromRate;
        std::int64_t index = scaled / toRate;
        double fraction = static_cast<double>(scaled % toRate) / toRate;
        std::int64_t next = index + 1;
        if (next >= count)
            next = wrap ? 0 : count - 1;
        index = std::min(index, count - 1);
        double a = samples[static_cast<std::size_t>(index)];
        double b = samples[static_cast<std::size_t>(next)];
        out[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(std::lround(a + (b - a) * fraction));
    }
    return out;
}

SoundPlayback::SoundPlayback(const VocSound& sound, int outputRate)
{
    if (sound.sampleRate <= 0 || (sound.firstPart.empty() && sound.repeatingPart.empty()))
        return;
    rate_ = outputRate > 0 ? outputRate : sound.sampleRate;
    first_ = resampleSamples(sound.firstPart, sound.sampleRate, rate_, false);
    loop_ = resampleSamples(sound.repeatingPart, sound.sampleRate, rate_, true);
    inLoop_ = first_.empty() && !loop_.empty();
}

bool SoundPlayback::finished() const
{
    if (loop_.empty())
        return position_ >= first_.size();
    return false;
}

std::size_t SoundPlayback::read(std::span<std::uint8_t> out)
{
    std::size_t written = 0;
    while (written < out.size()) {
        const auto& part = inLoop_ ? loop_ : first_;
        if (position_ >= part.size()) {
            if (loop_.empty())
                break;
            // The end of the first part, or of one round of the loop.
            inLoop_ = true;
            position_ = 0;
            continue;
        }
        std::size_t n = std::min(out.size() - written, part.size() - position_);
        std::copy_n(part.begin() + static_cast<std::ptrdiff_t>(position_), n, out.begin() + static_cast<std::ptrdiff_t>(written));
        position_ += n;
        written += n;
    }
    return written;
}

void SoundPlayback::rewind()
{
    position_ = 0;
    inLoop_ = first_.empty() && !loop_.empty();
}

} // namespace zotel
