#include "selectors/qt/SoundSource.h"

namespace zotel {

SoundSource::SoundSource(SoundPlayback playback, QObject* parent) : QIODevice(parent), playback_(std::move(playback))
{
}

qint64 SoundSource::bytesAvailable() const
{
    return QIODevice::bytesAvailable();
}

bool SoundSource::atEnd() const
{
    return playback_.finished() && QIODevice::bytesAvailable() == 0;
}

qint64 SoundSource::readData(char*, qint64)
{
    return 0;
}

qint64 SoundSource::writeData(const char*, qint64)
{
    return -1;
}

} // namespace zotel
