/*
 * Plays a VOC sound through a replaceable SoundOutput. play() stops the current sound, asks
 * chooseOutputRate for a rate the output accepts, and wraps a SoundPlayback in a SoundSource
 * device that the output pulls from. The preview owns that source for as long as it plays. stop()
 * makes the output let go of it before it is destroyed. The default output plays unsigned 8-bit
 * mono on the system's default device.
 */
#include "selectors/qt/SoundPreview.h"

#include "selectors/qt/SoundSource.h"

#include "gamedata/VocSound.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

namespace zotel {

namespace {

QAudioFormat unsignedMono(int rate)
{
    QAudioFormat format;
    format.setSampleFormat(QAudioFormat::UInt8);
    format.setChannelCount(1);
    format.setSampleRate(rate);
    return format;
}

// The system's default output through one QAudioSink, made again only when
// the rate or the device changes.
class DefaultSoundOutput : public SoundOutput {
public:
    bool accepts(int rate) override
    {
        // The default device is asked for again on each call, so a change of device is noticed.
        QAudioDevice device = QMediaDevices::defaultAudioOutput();
        return !device.isNull() && device.isFormatSupported(unsignedMono(rate));
    }

    bool start(QIODevice* source, int rate) override
    {
        stop();
        QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull() || !source)
            return false;
        // The sink is reused unless there is none, the default device changed, or the rate
        // differs. The old sink is destroyed before the new one is made.
        if (!sink_ || device_ != device || sink_->format().sampleRate() != rate) {
            sink_.reset();
            sink_ = std::make_unique<QAudioSink>(device, unsignedMono(rate));
            device_ = device;
        }
        sink_->start(source);
        if (sink_->error() != QAudio::NoError) {
            sink_->stop();
            return false;
        }
        return true;
    }

    void stop() override
    {
        if (sink_)
            sink_->stop();
    }

private:
    QAudioDevice device_;
    std::unique_ptr<QAudioSink> sink_;
};

} // namespace

std::unique_ptr<SoundOutput> makeDefaultSoundOutput()
{
    return std::make_unique<DefaultSoundOutput>();
}

SoundPreview::SoundPreview(QObject* parent) : SoundPreview(makeDefaultSoundOutput(), parent) {}

SoundPreview::SoundPreview(std::unique_ptr<SoundOutput> output, QObject* parent)
    : QObject(parent), output_(std::move(output))
{
}

SoundPreview::~SoundPreview()
{
    stop();
}

void SoundPreview::play(const VocSound& sound)
{
    stop();
    if (!output_)
        return;
    int rate = chooseOutputRate(sound.sampleRate, [this](int r) { return output_->accepts(r); });
    // A rate of zero or less means the output accepts no suitable rate.
    if (rate <= 0)
        return;
    SoundPlayback playback(sound, rate);
    if (playback.finished())
        return;
    auto source = std::make_unique<SoundSource>(std::move(playback));
    source->open(QIODevice::ReadOnly);
    // On a failed start the source is destroyed on return and source_ stays empty, so playing()
    // reports false.
    if (!output_->start(source.get(), rate))
        return;
    source_ = std::move(source);
}

void SoundPreview::stop()
{
    // The output lets go of the source before the source goes.
    if (output_ && source_)
        output_->stop();
    // The source is released even without an output, which clears playing().
    source_.reset();
}

bool SoundPreview::playing() const
{
    return source_ != nullptr;
}

} // namespace zotel
