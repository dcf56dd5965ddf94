/*
 * Checks SoundPlayback, chooseOutputRate and resampleSamples against VOC files built in code by
 * VocBytes and decoded by decodeVoc. The Playback suite reads each sound's first samples in
 * seven-sample pieces, then checks whether it ended or keeps looping. Other tests cover a sound
 * rate of zero or below, rewinding, choosing an output rate, and resampling that keeps the
 * duration, interpolates and wraps loops.
 */
#include "selectors/SoundPlayback.h"

#include "selectors/tests/VocBytes.h"

#include "gamedata/VocSound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>

namespace zotel {
namespace {

using test::ramp;
using test::VocBytes;

// Divisor 166 gives 1,000,000 / 90 = 11111 samples per second.
constexpr std::uint8_t kDivisor = 166;
constexpr int kRate = 11111;

// Reads `total` samples in pieces of an awkward size, so part ends fall
// inside a piece.
std::vector<std::uint8_t> readSamples(SoundPlayback& playback, std::size_t total)
{
    std::vector<std::uint8_t> out;
    std::vector<std::uint8_t> piece(7);
    while (out.size() < total) {
        // A zero-length read means the sound ended, so a finished sound stops the loop instead of
        // spinning.
        std::size_t n = playback.read(piece);
        if (n == 0)
            break;
        out.insert(out.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(n));
    }
    // Pieces can overshoot: for 20 samples three reads fetch 21 and the last is cut here, so the
    // player has moved one sample past what is returned.
    out.resize(std::min(out.size(), total));
    return out;
}

struct PlaybackCase {
    std::string name;
    std::vector<std::uint8_t> voc;
    // The first 20 samples played (fewer when the sound ends).
    std::vector<std::uint8_t> expected;
    // True when, after those samples, finished() reports the end and one more read returns
    // nothing.
    bool endsAfterwards;
};

class Playback : public testing::TestWithParam<PlaybackCase> {};

TEST_P(Playback, FirstPartOnceThenTheLoop)
{
    const auto& c = GetParam();
    VocSound sound = decodeVoc(c.voc, "TEST.VOC");
    SoundPlayback playback(sound);
    EXPECT_EQ(readSamples(playback, 20), c.expected);
    EXPECT_EQ(playback.finished(), c.endsAfterwards);
    std::vector<std::uint8_t> more(4);
    EXPECT_EQ(playback.read(more) == 0, c.endsAfterwards);
}

std::vector<std::uint8_t> repeated(std::vector<std::uint8_t> head, const std::vector<std::uint8_t>& loop,
                                   std::size_t total)
{
    // The loop index counts from the start of the whole result, not from the end of head, so it
    // matches the loop played from its first sample only when head is empty or the loop is one
    // sample long, as in the cases below.
    while (head.size() < total)
        head.push_back(loop[(head.size()) % loop.size()]);
    return head;
}

// Each case's name becomes its test name; the last three (a sound block holding only its two
// header bytes, a repeat marker with nothing after it, no blocks at all) play nothing and end at
// once.
INSTANTIATE_TEST_SUITE_P(
    Voc, Playback,
    testing::Values(
        PlaybackCase{"FirstAndRepeating", VocBytes().sound(kDivisor, {1, 2, 3}).repeatStart().sound(kDivisor, {10, 11, 12, 13}).bytes(),
                     {1, 2, 3, 10, 11, 12, 13, 10, 11, 12, 13, 10, 11, 12, 13, 10, 11, 12, 13, 10}, false},
        PlaybackCase{"FirstOnly", VocBytes().sound(kDivisor, {1, 2, 3}).bytes(), {1, 2, 3}, true},
        PlaybackCase{"RepeatingOnly", VocBytes().repeatStart().sound(kDivisor, {10, 11, 12}).bytes(),
                     repeated({}, {10, 11, 12}, 20), false},
        PlaybackCase{"LongFirstPart", VocBytes().sound(kDivisor, ramp(1, 18)).repeatStart().sound(kDivisor, {50}).bytes(),
                     repeated(ramp(1, 18), {50}, 20), false},
        PlaybackCase{"LoneTwoByteSoundBlock", VocBytes().sound(kDivisor, {}).bytes(), {}, true},
        PlaybackCase{"RepeatStartWithoutSamples", VocBytes().sound(kDivisor, {}).repeatStart().bytes(), {}, true},
        PlaybackCase{"HeaderOnly", VocBytes().bytes(), {}, true}),
    [](const testing::TestParamInfo<PlaybackCase>& param) { return param.param.name; });

// A zero or negative sound rate gives rate 0, finished from the start, and no samples, even though
// both parts hold samples and the sound repeats.
TEST(SoundPlayback, RateZeroPlaysNothing)
{
    VocSound sound;
    sound.firstPart = {1, 2, 3};
    sound.repeatingPart = {4, 5};
    sound.repeating = true;
    for (int rate : {0, -11025}) {
        sound.sampleRate = rate;
        SoundPlayback playback(sound, 22050);
        EXPECT_EQ(playback.rate(), 0);
        EXPECT_TRUE(playback.finished());
        std::vector<std::uint8_t> out(8);
        EXPECT_EQ(playback.read(out), 0u);
    }
}

// readSamples fetches seven samples here, so the player is already inside the loop before
// rewind().
TEST(SoundPlayback, RewindStartsFromTheFirstPartAgain)
{
    VocSound sound = decodeVoc(VocBytes().sound(kDivisor, {1, 2}).repeatStart().sound(kDivisor, {9}).bytes(), "A");
    SoundPlayback playback(sound);
    EXPECT_EQ(readSamples(playback, 5), (std::vector<std::uint8_t>{1, 2, 9, 9, 9}));
    EXPECT_TRUE(playback.looping());
    playback.rewind();
    EXPECT_FALSE(playback.looping());
    EXPECT_EQ(readSamples(playback, 4), (std::vector<std::uint8_t>{1, 2, 9, 9}));
}

// The sound's own rate wins when accepted; otherwise these cases show 44100 and 22050 each taken
// before 48000, and 8000 as a last choice. No accepted rate, a null test or a sound rate of zero
// or below gives 0.
TEST(OutputRate, SoundRateElseTheFirstFallbackTheOutputTakes)
{
    struct Case {
        int soundRate;
        std::set<int> accepted;
        int expected;
    };
    const std::set<int> all{kRate, 8000, 11025, 22050, 44100, 48000};
    for (const auto& c : std::vector<Case>{{kRate, all, kRate},
                                           {kRate, {44100, 48000}, 44100},
                                           {kRate, {48000, 22050}, 22050},
                                           {kRate, {8000}, 8000},
                                           {kRate, {}, 0},
                                           {0, all, 0},
                                           {-5, all, 0}}) {
        int rate = chooseOutputRate(c.soundRate, [&c](int r) { return c.accepted.count(r) != 0; });
        EXPECT_EQ(rate, c.expected) << c.soundRate << " with " << c.accepted.size() << " rates";
    }
    EXPECT_EQ(chooseOutputRate(kRate, nullptr), 0);
}

TEST(Resampling, KeepsTheDuration)
{
    // 1111 samples at 11111 Hz last about 0.1 s, so about 2205 at 22050 Hz. Three samples at
    // 1,000,000 Hz are shorter than one output sample yet must still give one.
    for (auto [count, from, to] : {std::tuple{1111, kRate, 22050}, {1111, kRate, 44100}, {5000, 22222, 8000},
                                   {3, 1000000, 8000}, {1, 3906, 48000}}) {
        std::vector<std::uint8_t> samples(static_cast<std::size_t>(count), 128);
        auto out = resampleSamples(samples, from, to, false);
        double before = static_cast<double>(count) / from;
        double after = static_cast<double>(out.size()) / to;
        EXPECT_LE(std::abs(after - before), 1.0 / to) << count << " at " << from << " to " << to;
        EXPECT_GE(out.size(), 1u);
        for (auto s : out)
            ASSERT_EQ(s, 128);
    }
    EXPECT_TRUE(resampleSamples({}, kRate, 22050, false).empty());
    std::vector<std::uint8_t> one{7};
    EXPECT_TRUE(resampleSamples(one, 0, 22050, false).empty());
    EXPECT_TRUE(resampleSamples(one, kRate, 0, false).empty());
    // A result no sound could need is refused rather than allocated.
    EXPECT_TRUE(resampleSamples(one, 1, 1 << 30, false).empty());
}

TEST(Resampling, InterpolatesAndWrapsLoops)
{
    std::vector<std::uint8_t> loop{0, 100};
    // Doubling {0, 100}: looping, the sample after 100 lies halfway back to the loop's first
    // sample, 50; not looping, it holds at 100. Halving {0, 10, 20, 30} keeps 0 and 20.
    EXPECT_EQ(resampleSamples(loop, 11025, 22050, true), (std::vector<std::uint8_t>{0, 50, 100, 50}));
    EXPECT_EQ(resampleSamples(loop, 11025, 22050, false), (std::vector<std::uint8_t>{0, 50, 100, 100}));
    std::vector<std::uint8_t> ramp4{0, 10, 20, 30};
    EXPECT_EQ(resampleSamples(ramp4, 22050, 11025, false), (std::vector<std::uint8_t>{0, 20}));
}

TEST(SoundPlayback, ResampledPartsKeepTheirOrderAndLength)
{
    VocSound sound
        = decodeVoc(VocBytes().sound(kDivisor, std::vector<std::uint8_t>(1111, 10)).repeatStart()
                        .sound(kDivisor, std::vector<std::uint8_t>(2222, 200)).bytes(),
                    "B");
    SoundPlayback playback(sound, 22050);
    EXPECT_EQ(playback.rate(), 22050);
    EXPECT_EQ(playback.firstPart().size(), 2205u);
    EXPECT_EQ(playback.repeatingPart().size(), 4410u);
    // Reading the first part, two loops and ten more shows that no sample of one part leaks into
    // the other across the boundaries.
    auto samples = readSamples(playback, 2205 + 2 * 4410 + 10);
    ASSERT_EQ(samples.size(), 2205u + 2 * 4410 + 10);
    EXPECT_EQ(std::count(samples.begin(), samples.begin() + 2205, 10), 2205);
    EXPECT_EQ(std::count(samples.begin() + 2205, samples.end(), 200), 2 * 4410 + 10);
}

} // namespace
} // namespace zotel
