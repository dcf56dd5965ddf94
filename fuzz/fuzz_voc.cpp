// VOC sounds from untrusted bytes: the two parts hold exactly the counted
// samples, never more than the file, and the length is finite.

#include "gamedata/VocSound.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>

using namespace zotel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    VocSound sound = decodeVoc(std::span<const std::uint8_t>(data, size), "FUZZ.VOC");
    if (sound.totalBytes != sound.firstPart.size() + sound.repeatingPart.size() || sound.totalBytes > size)
        std::abort();
    if (!sound.repeatingPart.empty() && !sound.repeating)
        std::abort();
    if (sound.sampleRate < 0 || !std::isfinite(sound.lengthSeconds()))
        std::abort();
    if (sound.totalBytes > 0 && sound.sampleRate == 0)
        std::abort();
    return 0;
}
