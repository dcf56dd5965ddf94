/*
 * Turns BM bytes into image cells, noting each problem on the texture instead of failing. decodeBm
 * reads the fixed header and sets the compression, multiple, weapon and transparent flags, then
 * BmDecoder::run picks one decoder: a sub-image table, plain columns, or compressed columns. Each
 * cell must pass allow, which rejects empty sizes and draws on one PixelBudget held by the
 * decoder, so all sub-images of one file share it. readBm and readBmFile open a GameFile, name the
 * texture after the file's name part and pass its contents to decodeBm.
 */
#include "gamedata/BmTexture.h"

#include "gamedata/ByteReader.h"
#include "gamedata/FileLookup.h"
#include "gamedata/GameFile.h"

#include <algorithm>
#include <vector>

namespace zotel {

namespace {

// The four bytes a BM must start with; decodeBm compares them with the first four bytes of the
// header.
constexpr std::uint8_t kMagic[4] = {0x42, 0x4D, 0x20, 0x1E};
// The sub-image table of a multiple BM starts two bytes after the header;
// its offsets count from there too.
constexpr std::size_t kSubImageTable = 34;
// Bytes of each sub-image's own header before its pixels; its width and height are read as its
// first two u16 fields.
constexpr std::size_t kSubImageHeader = 28;

std::string sizeText(std::int64_t width, std::int64_t height)
{
    return std::to_string(width) + " x " + std::to_string(height);
}

class BmDecoder {
public:
    BmDecoder(std::span<const std::uint8_t> data, BmTexture& bm) : data_(data), reader_(data), bm_(bm) {}

    // Multiple is tested first, so a multiple BM is read as a table of plain sub-images whatever
    // its compression field says.
    void run(std::uint16_t count, std::uint32_t compressedSize)
    {
        if (bm_.multiple)
            decodeMultiple(static_cast<std::int16_t>(count));
        else if (!bm_.compressed)
            decodePlain();
        else
            decodeCompressed(compressedSize);
    }

private:
    void note(std::string text) { bm_.noteProblem(std::move(text)); }

    // A cell of w x h within the limits, or false with the reason noted.
    bool allow(std::int64_t w, std::int64_t h, const std::string& what)
    {
        if (w <= 0 || h <= 0) {
            note(what + " has no pixels (" + sizeText(w, h) + ")");
            return false;
        }
        // budget_ belongs to the decoder, so a refusal here can come from earlier cells of the
        // same file having used up the budget.
        if (!budget_.take(w, h)) {
            note(what + " of " + sizeText(w, h) + " is larger than an image may be");
            return false;
        }
        return true;
    }

    // Plain column-major pixels at `offset`; a file that ends early gives the
    // columns it holds and leaves the rest 0.
    void addPlainCell(std::size_t offset, std::int32_t w, std::int32_t h, const std::string& what)
    {
        if (w <= 0 || h <= 0) {
            note(what + " has no pixels (" + sizeText(w, h) + ")");
            return;
        }
        std::size_t wanted = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
        // An offset past the end gives zero present bytes instead of an underflowing subtraction.
        std::size_t present = offset <= data_.size() ? std::min(wanted, data_.size() - offset) : 0;
        if (present < wanted) {
            note(what + " ends after " + std::to_string(present) + " of its " + std::to_string(wanted) + " bytes");
            // A short cell is kept only when enoughPlainData accepts the present count; otherwise
            // nothing is added for it.
            if (!enoughPlainData(present, wanted))
                return;
        }
        if (!allow(w, h, what))
            return;
        ImageCell cell(w, h);
        if (present == wanted) {
            fillFromColumns(cell, data_.subspan(offset, wanted));
        } else {
            // Pads the missing bytes with 0. For a 2 x 3 cell with 4 of 6 bytes present, the first
            // column is whole and the second gets one real byte, then two zeros.
            std::vector<std::uint8_t> columns(wanted, 0);
            std::copy_n(data_.begin() + static_cast<std::ptrdiff_t>(offset), present, columns.begin());
            fillFromColumns(cell, columns);
        }
        cell.updateFullBright();
        bm_.cells.push_back(std::move(cell));
    }

    void decodePlain() { addPlainCell(BmTexture::kHeaderSize, bm_.width, bm_.height, "image"); }

    void decodeMultiple(std::int16_t count)
    {
        // The header only flags the texture as multiple; zeroing its size leaves each cell to
        // carry its own.
        bm_.width = 0;
        bm_.height = 0;
        // count arrives as a u16 cast to int16, so a value above 32767 becomes negative and is
        // reported here.
        if (count <= 0) {
            note("multiple BM lists " + std::to_string(count) + " sub-images");
            return;
        }
        for (std::int16_t j = 0; j < count; ++j) {
            std::string what = "sub-image " + std::to_string(j);
            // Entry j sits at kSubImageTable + 4j; entry 2 is at 42.
            std::size_t entry = kSubImageTable + 4 * static_cast<std::size_t>(j);
            if (!reader_.seek(entry) || !reader_.contains(entry, 4)) {
                note("sub-image table ends after " + std::to_string(j) + " of " + std::to_string(count) + " entries");
                return;
            }
            std::int32_t relative = reader_.i32();
            // Relative offsets count from the table start; the sum is int64, so a negative or
            // large value cannot wrap, and the test below rejects offsets before the table.
            std::int64_t header = static_cast<std::int64_t>(kSubImageTable) + relative;
            if (relative < 0 || !reader_.contains(static_cast<std::size_t>(header), kSubImageHeader)) {
                note(what + " lies outside the file (offset " + std::to_string(relative) + ")");
                // A bad entry skips only that sub-image; later entries are still read.
                continue;
            }
            reader_.seek(static_cast<std::size_t>(header));
            // The range was checked for kSubImageHeader bytes, so these two reads fit.
            std::uint16_t w = reader_.u16();
            std::uint16_t h = reader_.u16();
            addPlainCell(static_cast<std::size_t>(header) + kSubImageHeader, w, h, what);
        }
    }

    void decodeCompressed(std::uint32_t compressedSize)
    {
        const std::int32_t w = bm_.width;
        const std::int32_t h = bm_.height;
        // The column table follows the compressed data: one u32 start per column, 4 * width bytes
        // in all.
        std::size_t table = BmTexture::kHeaderSize + std::size_t{compressedSize};
        if (!reader_.contains(BmTexture::kHeaderSize, compressedSize)
            || !reader_.contains(table, 4 * static_cast<std::size_t>(w))) {
            note("compressed data of " + std::to_string(compressedSize)
                 + " bytes and its column table do not fit in the file");
            return;
        }
        // Rejects a height no compressed data of this size could code, before a cell of that size
        // is made.
        if (h > kMaxPixelsPerCodeByte * std::int64_t{compressedSize}) {
            note("image of " + sizeText(w, h) + " cannot be coded in " + std::to_string(compressedSize) + " bytes");
            return;
        }
        if (!allow(w, h, "image"))
            return;
        auto packed = data_.subspan(BmTexture::kHeaderSize, compressedSize);
        // Compression 1 maps to Rle; the only other value decodeBm lets reach here is 2, which
        // maps to Rle0.
        ColumnCode code = bm_.compression == BmCompression::Rle ? ColumnCode::Rle : ColumnCode::Rle0;
        ImageCell cell(w, h);
        reader_.seek(table);
        for (std::int32_t x = 0; x < w; ++x) {
            std::uint32_t start = reader_.u32();
            // Starts count from the beginning of the compressed data; a column whose start lies
            // past it is skipped and stays as the ImageCell constructor made it.
            if (start >= packed.size()) {
                note("column " + std::to_string(x) + " starts outside the compressed data");
                continue;
            }
            decodeColumn(code, packed, start, cell, x);
        }
        cell.updateFullBright();
        bm_.cells.push_back(std::move(cell));
    }

    std::span<const std::uint8_t> data_;
    ByteReader reader_;
    BmTexture& bm_;
    PixelBudget budget_;
};

} // namespace

BmTexture decodeBm(std::span<const std::uint8_t> data, std::string_view name)
{
    BmTexture bm;
    bm.setName(name);
    // Too short for a header: the texture keeps its name and problem and has no cells.
    if (data.size() < BmTexture::kHeaderSize) {
        bm.problem = "file is " + std::to_string(data.size()) + " bytes, shorter than a BM header";
        return bm;
    }
    ByteReader reader(data);
    // The data holds at least a header, so bytes(4) returns four bytes here.
    if (!std::equal(std::begin(kMagic), std::end(kMagic), reader.bytes(4).begin())) {
        bm.problem = "not a BM file (wrong magic)";
        return bm;
    }
    // Header fields in order: width, height, two skipped bytes, sub-image count, transparency
    // byte, one skipped byte, compression, compressed size.
    bm.width = reader.u16();
    bm.height = reader.u16();
    reader.skip(2);
    std::uint16_t count = reader.u16();
    std::uint8_t transparency = reader.u8();
    reader.skip(1);
    std::uint16_t compression = reader.u16();
    std::uint32_t compressedSize = reader.u32();

    // Any compression value other than 1 or 2 is read as uncompressed.
    bm.compressed = compression == 1 || compression == 2;
    bm.compression = bm.compressed ? static_cast<BmCompression>(compression) : BmCompression::None;
    // A 1 x 1 header is a plain one-pixel image, not a multiple BM.
    bm.multiple = bm.width == 1 && bm.height != 1;
    bm.weapon = transparency == BmTexture::kWeaponByte;
    // The weapon byte also makes the texture transparent.
    bm.transparent = bm.weapon || transparency == BmTexture::kTransparentByte;

    BmDecoder(data, bm).run(count, compressedSize);
    return bm;
}

BmTexture readBm(GameFile& file)
{
    // A file that cannot be opened still gives a texture named after the file, with the reason in
    // problem.
    if (!file.begin()) {
        BmTexture bm;
        bm.setName(fileNamePart(file.name()));
        bm.problem = "cannot open " + file.name();
        return bm;
    }
    BmTexture bm = decodeBm(file.contents(), fileNamePart(file.name()));
    // Closed only after decodeBm returns, since the decoder reads from file.contents() throughout.
    file.close();
    return bm;
}

BmTexture readBmFile(const std::string& path)
{
    GameFile file;
    file.openLoose(path);
    return readBm(file);
}

} // namespace zotel
