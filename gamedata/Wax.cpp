/*
 * Turns the bytes of a WAX file into a WaxAnimation made of flat vectors linked by index.
 * WaxDecoder reads the header, then follows each nonzero action offset down through sequences and
 * frames to cells. It uses one ByteReader, seeked to each element in turn, and one offset-to-index
 * map per level, so an offset met again gets the index from its first decoding. Problems are added
 * to the animation's problem text, and the link that failed stays kWaxNone while the rest still
 * decodes. frameAt and imageOf later walk the same indices from an action slot to a frame and its
 * image.
 */
#include "gamedata/Wax.h"

#include "gamedata/ByteReader.h"
#include "gamedata/FileLookup.h"
#include "gamedata/Fme.h"
#include "gamedata/GameFile.h"

#include <unordered_map>

namespace zotel {

namespace {

// Decodes the action -> sequence -> frame -> cell graph. Every element is
// looked up by its file offset before it is read, so a shared element is
// decoded once however many parents name it; the graph has four fixed levels,
// so a file cannot make the decoder loop.
class WaxDecoder {
public:
    WaxDecoder(std::span<const std::uint8_t> data, WaxAnimation& wax) : data_(data), reader_(data), wax_(wax) {}

    void run()
    {
        // The header is 160 bytes: counts at offsets 4, 8 and 12, then 32 action offsets of 4
        // bytes each from offset 32 (32 + 32 × 4 = 160).
        if (data_.size() < WaxAnimation::kHeaderSize) {
            wax_.problem = "file is " + std::to_string(data_.size()) + " bytes, shorter than a WAX header";
            return;
        }
        reader_.seek(4);
        wax_.sequenceCount = reader_.i32();
        wax_.frameCount = reader_.i32();
        wax_.cellCount = reader_.i32();
        reader_.seek(32);
        for (auto& offset : wax_.actionOffsets)
            offset = reader_.i32();
        // An offset of 0 marks an empty slot, which keeps the kWaxNone set by the WaxAnimation
        // constructor.
        for (std::size_t i = 0; i < WaxAnimation::kSlots; ++i) {
            if (wax_.actionOffsets[i] != 0)
                wax_.actionSlots[i] = action(wax_.actionOffsets[i]);
        }
    }

private:
    bool inside(std::int32_t offset, std::size_t size, const char* what)
    {
        // The sign test comes before the cast, since a negative offset would become a huge size_t;
        // contains then requires all `size` bytes to lie in the data.
        if (offset >= 0 && reader_.contains(static_cast<std::size_t>(offset), size))
            return true;
        wax_.noteProblem(std::string(what) + " at offset " + std::to_string(offset) + " lies outside the file");
        return false;
    }

    std::int32_t action(std::int32_t offset)
    {
        if (auto found = actionAt_.find(offset); found != actionAt_.end())
            return found->second;
        // An action is 156 bytes: three values, 16 skipped bytes and 32 view offsets (12 + 16 +
        // 128). A failed check is not recorded in the map, so each parent naming the same bad
        // offset notes it again.
        if (!inside(offset, WaxAnimation::kActionSize, "action"))
            return kWaxNone;
        WaxAction action;
        action.offset = offset;
        reader_.seek(static_cast<std::size_t>(offset));
        action.worldWidth = reader_.i32();
        action.worldHeight = reader_.i32();
        action.frameRate = reader_.i32();
        reader_.skip(16);
        // All view offsets are read into a local array first, because each sequence() call seeks
        // the shared reader elsewhere.
        std::array<std::int32_t, WaxAnimation::kSlots> views{};
        for (auto& view : views)
            view = reader_.i32();
        auto index = static_cast<std::int32_t>(wax_.actions.size());
        actionAt_.emplace(offset, index);
        wax_.actions.push_back(action);
        for (std::size_t j = 0; j < WaxAnimation::kSlots; ++j) {
            if (views[j] != 0) {
                std::int32_t sequenceIndex = sequence(views[j]);
                wax_.actions[static_cast<std::size_t>(index)].sequences[j] = sequenceIndex;
            }
        }
        return index;
    }

    std::int32_t sequence(std::int32_t offset)
    {
        if (auto found = sequenceAt_.find(offset); found != sequenceAt_.end())
            return found->second;
        if (!inside(offset, WaxAnimation::kSequenceSize, "sequence"))
            return kWaxNone;
        // A sequence is 144 bytes, 16 skipped and 32 frame offsets (16 + 32 × 4); only the frame
        // offsets are read, into a local array for the same reason as in action().
        reader_.seek(static_cast<std::size_t>(offset) + 16);
        std::array<std::int32_t, WaxAnimation::kSlots> frameOffsets{};
        for (auto& frameOffset : frameOffsets)
            frameOffset = reader_.i32();
        auto index = static_cast<std::int32_t>(wax_.sequences.size());
        sequenceAt_.emplace(offset, index);
        WaxSequence sequence;
        sequence.offset = offset;
        wax_.sequences.push_back(sequence);
        for (std::size_t k = 0; k < WaxAnimation::kSlots; ++k) {
            if (frameOffsets[k] != 0) {
                std::int32_t frameIndex = frame(frameOffsets[k]);
                wax_.sequences[static_cast<std::size_t>(index)].frames[k] = frameIndex;
            }
        }
        return index;
    }

    std::int32_t frame(std::int32_t offset)
    {
        if (auto found = frameAt_.find(offset); found != frameAt_.end())
            return found->second;
        if (!inside(offset, FmeFrame::kFrameHeaderSize, "frame"))
            return kWaxNone;
        WaxFrame frame;
        frame.offset = offset;
        reader_.seek(static_cast<std::size_t>(offset));
        frame.insertX = reader_.i32();
        frame.insertY = reader_.i32();
        // Only a stored 1 counts as flipped.
        frame.flipped = reader_.i32() == 1;
        std::int32_t cellOffset = reader_.i32();
        frame.cell = cell(cellOffset);
        auto index = static_cast<std::int32_t>(wax_.frames.size());
        frameAt_.emplace(offset, index);
        wax_.frames.push_back(frame);
        return index;
    }

    // A cell that cannot be decoded is still recorded, without an image, so
    // that other frames naming it do not try again.
    std::int32_t cell(std::int32_t offset)
    {
        // A cell offset is not checked with inside(): it goes with the whole data to
        // decodeSpriteCell, whose problem text is passed on.
        if (auto found = cellAt_.find(offset); found != cellAt_.end())
            return found->second;
        WaxCell cell;
        cell.offset = offset;
        SpriteCellHeader header;
        ImageCell image;
        std::string problem;
        // budget_ is one PixelBudget shared by every cell of this animation.
        bool made = decodeSpriteCell(data_, offset, header, image, budget_, problem);
        cell.width = header.width;
        cell.height = header.height;
        cell.compressed = header.compressed;
        cell.dataSize = header.dataSize;
        if (!problem.empty())
            wax_.noteProblem(std::move(problem));
        if (made) {
            // cell.image indexes `cells`, the decoded images, while the returned index points into
            // waxCells, which also holds cells without an image.
            cell.image = static_cast<std::int32_t>(wax_.cells.size());
            wax_.cells.push_back(std::move(image));
        }
        auto index = static_cast<std::int32_t>(wax_.waxCells.size());
        cellAt_.emplace(offset, index);
        wax_.waxCells.push_back(cell);
        return index;
    }

    std::span<const std::uint8_t> data_;
    ByteReader reader_;
    WaxAnimation& wax_;
    PixelBudget budget_;
    std::unordered_map<std::int32_t, std::int32_t> actionAt_;
    std::unordered_map<std::int32_t, std::int32_t> sequenceAt_;
    std::unordered_map<std::int32_t, std::int32_t> frameAt_;
    std::unordered_map<std::int32_t, std::int32_t> cellAt_;
};

} // namespace

bool WaxAnimation::anyCellCompressed() const
{
    for (const auto& cell : waxCells) {
        if (cell.compressed)
            return true;
    }
    return false;
}

const WaxFrame* WaxAnimation::frameAt(std::size_t action, std::size_t view, std::size_t frame) const
{
    // Each number must be below kSlots (32); an out-of-range number gives nullptr, as an empty
    // slot does.
    if (action >= kSlots || view >= kSlots || frame >= kSlots || actionSlots[action] == kWaxNone)
        return nullptr;
    std::int32_t sequence = actions[static_cast<std::size_t>(actionSlots[action])].sequences[view];
    if (sequence == kWaxNone)
        return nullptr;
    std::int32_t index = sequences[static_cast<std::size_t>(sequence)].frames[frame];
    return index == kWaxNone ? nullptr : &frames[static_cast<std::size_t>(index)];
}

const ImageCell* WaxAnimation::imageOf(const WaxFrame& frame) const
{
    if (frame.cell == kWaxNone)
        return nullptr;
    // The frame's cell index leads into waxCells, and that cell's image index into cells; kWaxNone
    // at either step gives nullptr.
    std::int32_t image = waxCells[static_cast<std::size_t>(frame.cell)].image;
    return image == kWaxNone ? nullptr : &cells[static_cast<std::size_t>(image)];
}

WaxAnimation decodeWax(std::span<const std::uint8_t> data, std::string_view name)
{
    WaxAnimation wax;
    wax.setName(name);
    WaxDecoder(data, wax).run();
    return wax;
}

WaxAnimation readWax(GameFile& file)
{
    // A file that cannot be opened still gives an animation named after the file, with only the
    // problem set.
    if (!file.begin()) {
        WaxAnimation wax;
        wax.setName(fileNamePart(file.name()));
        wax.problem = "cannot open " + file.name();
        return wax;
    }
    WaxAnimation wax = decodeWax(file.contents(), fileNamePart(file.name()));
    file.close();
    return wax;
}

WaxAnimation readWaxFile(const std::string& path)
{
    GameFile file;
    // openLoose's result is not checked here; a failure shows up when readWax calls begin.
    file.openLoose(path);
    return readWax(file);
}

} // namespace zotel
