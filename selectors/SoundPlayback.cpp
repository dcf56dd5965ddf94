#include "selectors/SoundPlayback.h"

#include "gamedata/VocSound.h"

namespace zotel {

int chooseOutputRate(int, const std::function<bool(int)>&)
{
    return 0;
}

std::vector<std::uint8_t> resampleSamples(std::span<const std::uint8_t>, int, int, bool)
{
    return {};
}

SoundPlayback::SoundPlayback(const VocSound&, int) {}

bool SoundPlayback::finished() const
{
    return true;
}

std::size_t SoundPlayback::read(std::span<std::uint8_t>)
{
    return 0;
}

void SoundPlayback::rewind()
{
    position_ = 0;
    inLoop_ = false;
}

} // namespace zotel
