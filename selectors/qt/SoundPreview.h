#pragma once
// The sound selector's preview: one audio output for the whole program that
// plays a VOC sound's first part once and then loops its repeating part,
// until another sound starts or stop() is called. Without an audio device it
// plays nothing and says nothing.

#include <QObject>

#include <memory>

class QIODevice;

namespace zotel {

class VocSound;

// Where the preview's samples go: 8-bit unsigned mono PCM pulled from a
// QIODevice. The default is the system's default audio output; tests give a
// fake one.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // True when the output can play 8-bit unsigned mono at `rate`.
    virtual bool accepts(int rate) = 0;
    // Starts pulling samples from `source` at `rate`, stopping whatever played
    // before. False when the output could not start; then nothing plays.
    virtual bool start(QIODevice* source, int rate) = 0;
    // Stops pulling; the source is no longer read after this returns.
    virtual void stop() = 0;
};

// The default audio output through Qt Multimedia (a QAudioSink), or nothing
// when the system has no audio output device.
std::unique_ptr<SoundOutput> makeDefaultSoundOutput();

class SoundSource;

class SoundPreview : public QObject {
    Q_OBJECT
public:
    // Plays through the system's default audio output.
    explicit SoundPreview(QObject* parent = nullptr);
    // Plays through `output`; a null output plays nothing.
    explicit SoundPreview(std::unique_ptr<SoundOutput> output, QObject* parent = nullptr);
    ~SoundPreview() override;

    // Stops the sound playing and starts `sound`. A sound without samples or
    // rate, or an output that refuses to start, plays nothing.
    void play(const VocSound& sound);
    void stop();
    // True while a sound has been started and not stopped.
    bool playing() const;

private:
    std::unique_ptr<SoundOutput> output_;
    std::unique_ptr<SoundSource> source_;
};

} // namespace zotel
