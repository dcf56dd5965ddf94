#include "selectors/qt/SoundPreview.h"

#include "selectors/qt/SoundSource.h"

#include "gamedata/VocSound.h"

namespace zotel {

std::unique_ptr<SoundOutput> makeDefaultSoundOutput()
{
    return nullptr;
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

void SoundPreview::play(const VocSound&)
{
    stop();
}

void SoundPreview::stop()
{
    if (output_)
        output_->stop();
    source_.reset();
}

bool SoundPreview::playing() const
{
    return source_ != nullptr;
}

} // namespace zotel
