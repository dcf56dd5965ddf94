#include "selectors/qt/SoundSource.h"

#include <span>

namespace zotel {

namespace {

// What a sound that has not finished says it has ready; the sink reads as
// much as it wants, and read() gives what there is.
constexpr qint64 kAvailable = 4096;

} // namespace

SoundSource::SoundSource(SoundPlayback playback, QObject* parent) : QIODevice(parent), playback_(std::move(playback))
{
}

qint64 SoundSource::bytesAvailable() const
{
    if (playback_.finished())
        return QIODevice::bytesAvailable();
    return QIODevice::bytesAvailable() + kAvailable;
}

bool SoundSource::atEnd() const
{
    return playback_.finished() && QIODevice::bytesAvailable() == 0;
}

qint64 SoundSource::readData(char* data, qint64 maxSize)
{
    if (maxSize <= 0)
        return 0;
    std::span<std::uint8_t> out(reinterpret_cast<std::uint8_t*>(data), static_cast<std::size_t>(maxSize));
    return static_cast<qint64>(playback_.read(out));
}

qint64 SoundSource::writeData(const char*, qint64)
{
    return -1;
}

} // namespace zotel
