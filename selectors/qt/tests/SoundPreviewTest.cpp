/*
 * Tests SoundPreview against a fake SoundOutput that records the device and rate given to start(),
 * so a test can read samples the way an audio sink would. Sounds are built as VOC bytes with
 * VocBytes and passed through decodeVoc. The cases cover playing a first part once and then
 * looping the rest, replacing one sound with another, resampling when the native rate is refused,
 * and the inputs or outputs for which nothing plays. Each test plays, reads from the recorded
 * device, then checks playing() and the fake's start and stop counts.
 */
#include "selectors/qt/SoundPreview.h"

#include "selectors/tests/VocBytes.h"

#include "gamedata/VocSound.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QIODevice>

#include <memory>
#include <set>

namespace zotel {
namespace {

using test::VocBytes;

// In the VOC rate rule, 1000000 / (256 - 166) = 1000000 / 90 gives 11111 in integer division,
// which matches kRate.
constexpr std::uint8_t kDivisor = 166; // 11111 samples per second
constexpr int kRate = 11111;

// An audio output that plays nothing but keeps what it was given, so a test
// can pull the samples the way a sink would.
struct FakeOutputState {
    // By default only the native rate is accepted, so play() passes 11111 through unchanged.
    std::set<int> accepted{kRate};
    bool startSucceeds = true;
    QIODevice* source = nullptr;
    int rate = 0;
    int starts = 0;
    int stops = 0;
};

class FakeOutput : public SoundOutput {
public:
    explicit FakeOutput(FakeOutputState& state) : state_(state) {}

    bool accepts(int rate) override { return state_.accepted.count(rate) != 0; }
    bool start(QIODevice* source, int rate) override
    {
        // Calls stop() first, so a previous device is read once and released before a new one is
        // recorded. starts counts every attempt, including a failed one. A failure leaves source
        // null.
        stop();
        ++state_.starts;
        if (!state_.startSucceeds)
            return false;
        state_.source = source;
        state_.rate = rate;
        return true;
    }
    void stop() override
    {
        if (state_.source) {
            // The source must live until the output lets go of it (the
            // sanitizer build catches a source destroyed first).
            char probe[3];
            state_.source->read(probe, sizeof probe);
        }
        ++state_.stops;
        state_.source = nullptr;
    }

private:
    FakeOutputState& state_;
};

std::vector<std::uint8_t> pull(QIODevice* source, qint64 n)
{
    // QIODevice::read returns fewer bytes than asked at the end of a sound, so the returned
    // vector's size shows where playback ended.
    QByteArray bytes = source->read(n);
    return {bytes.begin(), bytes.end()};
}

VocSound looped()
{
    // The samples before the repeat marker (1, 2, 3) are the first part. Those after it (7, 8)
    // form the loop.
    return decodeVoc(VocBytes().sound(kDivisor, {1, 2, 3}).repeatStart().sound(kDivisor, {7, 8}).bytes(), "LOOP.VOC");
}

TEST(SoundPreview, FirstPartOnceThenLoopUntilStopped)
{
    FakeOutputState state;
    SoundPreview preview(std::make_unique<FakeOutput>(state));
    preview.play(looped());
    ASSERT_NE(state.source, nullptr);
    EXPECT_TRUE(preview.playing());
    EXPECT_EQ(state.rate, kRate);
    EXPECT_TRUE(state.source->isOpen());
    EXPECT_FALSE(state.source->atEnd());
    // The first part plays once and the loop follows straight after: four reads give 1, 2, 3, 7,
    // and the next six continue 8, 7, 8, 7, 8, 7 without the first part again.
    EXPECT_EQ(pull(state.source, 4), (std::vector<std::uint8_t>{1, 2, 3, 7}));
    EXPECT_EQ(pull(state.source, 6), (std::vector<std::uint8_t>{8, 7, 8, 7, 8, 7}));
    EXPECT_FALSE(state.source->atEnd());

    // The pointer leaves the item.
    int stopsBefore = state.stops;
    preview.stop();
    EXPECT_GT(state.stops, stopsBefore);
    EXPECT_EQ(state.source, nullptr);
    EXPECT_FALSE(preview.playing());
}

TEST(SoundPreview, SingleSoundEndsAfterItsSamples)
{
    FakeOutputState state;
    SoundPreview preview(std::make_unique<FakeOutput>(state));
    preview.play(decodeVoc(VocBytes().sound(kDivisor, {1, 2, 3}).bytes(), "ONCE.VOC"));
    ASSERT_NE(state.source, nullptr);
    // Asking for ten samples gives only the three there are, after which the device is at its end
    // and gives nothing more.
    EXPECT_EQ(pull(state.source, 10), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_TRUE(state.source->atEnd());
    EXPECT_TRUE(pull(state.source, 10).empty());
}

TEST(SoundPreview, AnotherSoundStopsThePreviousOne)
{
    FakeOutputState state;
    SoundPreview preview(std::make_unique<FakeOutput>(state));
    preview.play(looped());
    QIODevice* first = state.source;
    ASSERT_NE(first, nullptr);
    pull(first, 2);
    int stopsBefore = state.stops;
    // Playing a second sound stops the first, which makes two starts in all, and the new device
    // begins at 40 rather than at the first sound's reading position.
    preview.play(decodeVoc(VocBytes().sound(kDivisor, {40, 41}).bytes(), "OTHER.VOC"));
    EXPECT_GT(state.stops, stopsBefore);
    EXPECT_EQ(state.starts, 2);
    ASSERT_NE(state.source, nullptr);
    // The new sound starts from its beginning.
    EXPECT_EQ(pull(state.source, 5), (std::vector<std::uint8_t>{40, 41}));
}

TEST(SoundPreview, RateTheOutputRefusesIsResampled)
{
    FakeOutputState state;
    state.accepted = {44100, 22050};
    SoundPreview preview(std::make_unique<FakeOutput>(state));
    // 1111 samples at 11111 Hz last a tenth of a second. At the chosen 22050 Hz, 1111 * 22050 /
    // 11111 is about 2204.99, so 2205 samples come out.
    preview.play(decodeVoc(VocBytes().sound(kDivisor, std::vector<std::uint8_t>(1111, 30)).bytes(), "SLOW.VOC"));
    ASSERT_NE(state.source, nullptr);
    EXPECT_EQ(state.rate, 22050);
    // A tenth of a second either way.
    EXPECT_EQ(state.source->readAll().size(), 2205);
}

TEST(SoundPreview, NothingPlaysForSilentSoundsOrRefusingOutputs)
{
    struct Case {
        const char* name;
        VocSound sound;
        std::set<int> accepted;
        bool startSucceeds;
    };
    VocSound rateZero = looped();
    // Copies a playable sound and zeroes only its rate, so the rate alone is what prevents
    // playback.
    rateZero.sampleRate = 0;
    std::vector<Case> cases{
        {"lone two-byte block", decodeVoc(VocBytes().sound(kDivisor, {}).bytes(), "A"), {kRate}, true},
        {"header only", decodeVoc(VocBytes().bytes(), "B"), {kRate}, true},
        {"rate zero", rateZero, {kRate, 22050, 44100}, true},
        {"no rate accepted", looped(), {}, true},
        {"output fails to start", looped(), {kRate}, false},
    };
    // Each case gets its own state and preview, so counts never carry over. stop() is also called
    // on a preview that never started.
    for (const auto& c : cases) {
        FakeOutputState state;
        state.accepted = c.accepted;
        state.startSucceeds = c.startSucceeds;
        SoundPreview preview(std::make_unique<FakeOutput>(state));
        preview.play(c.sound);
        EXPECT_FALSE(preview.playing()) << c.name;
        EXPECT_EQ(state.source, nullptr) << c.name;
        preview.stop();
    }
}

TEST(SoundPreview, WithoutAnOutputNothingHappens)
{
    // With a null output, play() and stop() must still return, and nothing is reported as playing.
    SoundPreview preview(std::unique_ptr<SoundOutput>{});
    preview.play(looped());
    EXPECT_FALSE(preview.playing());
    preview.stop();
}

// The system's own output: on a machine without sound (as in CI) this must
// play nothing, report nothing and return; with a device it plays briefly.
TEST(SoundPreview, DefaultOutputNeverFailsOrHangs)
{
    // The default constructor uses the system's audio output. The events are processed so that the
    // output can run before the second play() replaces the sound.
    SoundPreview preview;
    preview.play(looped());
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 100)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    preview.play(decodeVoc(VocBytes().sound(kDivisor, {128, 128}).bytes(), "SHORT.VOC"));
    preview.stop();
    EXPECT_FALSE(preview.playing());
}

} // namespace
} // namespace zotel
