#include "gamedata/VocSound.h"

#include "gamedata/ByteReader.h"
#include "gamedata/FileLookup.h"
#include "gamedata/GameFile.h"
#include "gamedata/TextLine.h"

namespace zotel {

namespace {

enum BlockType : std::uint8_t { kTerminator = 0, kSoundData = 1, kSoundContinue = 2, kRepeatStart = 6 };

} // namespace

void VocSound::setName(std::string_view name)
{
    name_ = upperCut(name, kMaxName);
}

double VocSound::lengthSeconds() const
{
    return sampleRate > 0 ? static_cast<double>(totalBytes) / sampleRate : 0.0;
}

// Block by block: a type byte (0 ends the data), a 24-bit length and that
// many bytes. Sound blocks (type 1) carry a frequency divisor, a codec byte
// and samples; continuation blocks (type 2) carry samples only, at the rate
// of the sound block before them; a repeat-start block (type 6) sends every
// later sample to the looping part. Samples are appended to their part, so
// a file that splits its sound over several blocks keeps all of it.
VocSound decodeVoc(std::span<const std::uint8_t> data, std::string_view name)
{
    VocSound sound;
    sound.setName(name);
    ByteReader reader(data);
    if (!reader.skip(VocSound::kHeaderSize)) {
        sound.problem = "file is " + std::to_string(data.size()) + " bytes, shorter than a VOC header";
        return sound;
    }
    auto note = [&sound](std::string text) {
        if (sound.problem.empty())
            sound.problem = std::move(text);
    };
    bool ended = false;
    bool haveRate = false;
    while (!reader.atEnd()) {
        std::size_t blockAt = reader.position();
        std::uint8_t type = reader.u8();
        if (type == kTerminator) {
            ended = true;
            break;
        }
        std::uint32_t length = reader.u8();
        length |= std::uint32_t{reader.u8()} << 8;
        length |= std::uint32_t{reader.u8()} << 16;
        if (!reader.ok()) {
            note("block at offset " + std::to_string(blockAt) + " is cut off in its header");
            break;
        }
        std::size_t present = std::min<std::size_t>(length, reader.remaining());
        if (present < length)
            note("block at offset " + std::to_string(blockAt) + " claims " + std::to_string(length) + " bytes, "
                 + std::to_string(present) + " are left");
        auto block = reader.bytes(present);

        std::span<const std::uint8_t> samples;
        if (type == kSoundData) {
            if (block.size() < 2) {
                note("sound block at offset " + std::to_string(blockAt) + " is too short for its rate and codec");
            } else {
                sound.sampleRate = 1000000 / (256 - block[0]);
                haveRate = true;
                samples = block.subspan(2);
            }
        } else if (type == kSoundContinue) {
            if (haveRate)
                samples = block;
            else
                note("continuation block at offset " + std::to_string(blockAt) + " has no sound block before it");
        } else if (type == kRepeatStart) {
            sound.repeating = true;
        }
        if (!samples.empty()) {
            auto& part = sound.repeating ? sound.repeatingPart : sound.firstPart;
            part.insert(part.end(), samples.begin(), samples.end());
            sound.totalBytes += samples.size();
        }
    }
    if (!ended)
        note("the block list has no terminator");
    if (!haveRate)
        note("no sound block");
    return sound;
}

VocSound readVoc(GameFile& file)
{
    if (!file.begin()) {
        VocSound sound;
        sound.setName(fileNamePart(file.name()));
        sound.problem = "cannot open " + file.name();
        return sound;
    }
    VocSound sound = decodeVoc(file.contents(), fileNamePart(file.name()));
    file.close();
    return sound;
}

VocSound readVocFile(const std::string& path)
{
    GameFile file;
    file.openLoose(path);
    return readVoc(file);
}

} // namespace zotel
