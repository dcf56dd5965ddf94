#pragma once
// A sound's playback as a read-only, sequential QIODevice, which is what an
// audio sink pulls its samples from.

#include "selectors/SoundPlayback.h"

#include <QIODevice>

namespace zotel {

class SoundSource : public QIODevice {
    Q_OBJECT
public:
    // Opened read-only by whoever plays it.
    explicit SoundSource(SoundPlayback playback, QObject* parent = nullptr);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;
    bool atEnd() const override;

    const SoundPlayback& playback() const { return playback_; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    SoundPlayback playback_;
};

} // namespace zotel
