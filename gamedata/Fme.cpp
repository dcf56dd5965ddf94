/*
 * Decodes FME sprite frames. decodeFme reads the frame header and hands its cell offset to
 * decodeSpriteCell, which checks the cell header against the file, charges the cell's size to a
 * pixel budget, and fills an ImageCell from plain column-major pixels or from RLE0 columns.
 * readFme loads a GameFile and names the frame after the last part of its path, and readFmeFile
 * opens a loose file first. Failures are put into the frame's problem text and are not passed up
 * to the caller.
 */
#include "gamedata/Fme.h"

#include "gamedata/ByteReader.h"
#include "gamedata/FileLookup.h"
#include "gamedata/GameFile.h"

#include <algorithm>
#include <vector>

namespace zotel {

bool decodeSpriteCell(std::span<const std::uint8_t> data, std::int64_t offset, SpriteCellHeader& header,
                      ImageCell& cell, PixelBudget& budget, std::string& problem)
{
    ByteReader reader(data);
    // A negative offset, or a 24-byte header that does not fit before the end of the data, is
    // rejected before any seek.
    if (offset < 0 || !reader.contains(static_cast<std::size_t>(offset), FmeFrame::kCellHeaderSize)) {
        problem = "cell header at offset " + std::to_string(offset) + " lies outside the file";
        return false;
    }
    const auto start = static_cast<std::size_t>(offset);
    reader.seek(start);
    header.width = reader.i32();
    header.height = reader.i32();
    // Only the value 1 means compressed; any other value makes the pixels read as plain.
    header.compressed = reader.i32() == 1;
    header.dataSize = reader.i32();

    const std::int32_t w = header.width;
    const std::int32_t h = header.height;
    std::string size = std::to_string(w) + " x " + std::to_string(h);
    if (w <= 0 || h <= 0) {
        problem = "cell at offset " + std::to_string(offset) + " has no pixels (" + size + ")";
        return false;
    }
    // The budget is charged only after the checks that reject a cell without allocating it, so a
    // rejected cell takes nothing from the budget.
    auto allow = [&]() {
        if (budget.take(w, h))
            return true;
        problem = "cell of " + size + " is larger than an image may be";
        return false;
    };

    const std::size_t pixelsAt = start + FmeFrame::kCellHeaderSize;
    if (!header.compressed) {
        std::size_t wanted = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
        // pixelsAt is never past the end of the data, because the header check above passed.
        // Example: a 4 x 3 cell needs 12 bytes; with 8 left, present is 8, a problem is set and
        // enoughPlainData decides whether the cell is still made, with the missing 4 bytes as 0.
        std::size_t present = std::min(wanted, data.size() - pixelsAt);
        if (present < wanted) {
            problem = "cell pixels end after " + std::to_string(present) + " of " + std::to_string(wanted) + " bytes";
            if (!enoughPlainData(present, wanted))
                return false;
        }
        if (!allow())
            return false;
        cell.resize(w, h);
        if (present == wanted) {
            fillFromColumns(cell, data.subspan(pixelsAt, wanted));
        } else {
            std::vector<std::uint8_t> columns(wanted, 0);
            std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(pixelsAt), present, columns.begin());
            fillFromColumns(cell, columns);
        }
        cell.updateFullBright();
        return true;
    }

    // The column table holds one 32-bit offset per column, 4 * w bytes right after the cell
    // header.
    const std::size_t tableSize = 4 * static_cast<std::size_t>(w);
    if (!reader.contains(pixelsAt, tableSize)) {
        problem = "column table of the cell at offset " + std::to_string(offset) + " lies outside the file";
        return false;
    }
    // The columns are read from the cell's own data, which starts with its
    // header; a size too small to hold even the column table cannot be
    // right, and then the data runs to the end of the file.
    std::size_t limit = data.size() - start;
    // Example: with w = 10, dataSize is used only if it is at least 24 + 40 = 64. A size larger
    // than the rest of the file leaves the limit at the end of the file and records a problem.
    if (header.dataSize >= 0 && static_cast<std::size_t>(header.dataSize) >= FmeFrame::kCellHeaderSize + tableSize) {
        if (static_cast<std::size_t>(header.dataSize) <= limit)
            limit = static_cast<std::size_t>(header.dataSize);
        else
            problem = "cell data of " + std::to_string(header.dataSize) + " bytes runs past the end of the file";
    }
    // A height that `limit` bytes could not code at kMaxPixelsPerCodeByte pixels per byte is
    // rejected before the cell is allocated.
    if (h > kMaxPixelsPerCodeByte * static_cast<std::int64_t>(limit)) {
        problem = "cell of " + size + " cannot be coded in " + std::to_string(limit) + " bytes";
        return false;
    }
    if (!allow())
        return false;
    auto cellData = data.subspan(start, limit);
    cell.resize(w, h);
    reader.seek(pixelsAt);
    for (std::int32_t x = 0; x < w; ++x) {
        std::int32_t column = reader.i32();
        // Column offsets count from the start of the cell header. A column whose offset lies
        // outside the cell data is skipped and stays as resize left it. Only the first such
        // problem is recorded, and only if no problem came before it.
        if (column < 0 || static_cast<std::size_t>(column) >= cellData.size()) {
            if (problem.empty())
                problem = "column " + std::to_string(x) + " starts outside the cell data";
            continue;
        }
        decodeColumn(ColumnCode::Rle0, cellData, static_cast<std::size_t>(column), cell, x);
    }
    cell.updateFullBright();
    return true;
}

FmeFrame decodeFme(std::span<const std::uint8_t> data, std::string_view name)
{
    FmeFrame frame;
    frame.setName(name);
    ByteReader reader(data);
    if (data.size() < FmeFrame::kFrameHeaderSize) {
        frame.problem = "file is " + std::to_string(data.size()) + " bytes, shorter than a frame header";
        return frame;
    }
    // Only the first 16 of the 32 header bytes are read.
    frame.insertX = reader.i32();
    frame.insertY = reader.i32();
    frame.flipped = reader.i32() == 1;
    frame.cellOffset = reader.i32();

    SpriteCellHeader header;
    ImageCell cell;
    PixelBudget budget;
    std::string problem;
    bool made = decodeSpriteCell(data, frame.cellOffset, header, cell, budget, problem);
    // These are copied even when no image was made; they stay 0 when the cell header lay outside
    // the file.
    frame.width = header.width;
    frame.height = header.height;
    frame.compressed = header.compressed;
    frame.dataSize = header.dataSize;
    frame.problem = std::move(problem);
    // When decoding fails, `cells` stays empty, and the catalogue uses that to leave the frame
    // out.
    if (made)
        frame.cells.push_back(std::move(cell));
    return frame;
}

FmeFrame readFme(GameFile& file)
{
    if (!file.begin()) {
        FmeFrame frame;
        frame.setName(fileNamePart(file.name()));
        frame.problem = "cannot open " + file.name();
        return frame;
    }
    FmeFrame frame = decodeFme(file.contents(), fileNamePart(file.name()));
    // The file is closed only after decoding, because close releases the bytes that begin loaded.
    file.close();
    return frame;
}

FmeFrame readFmeFile(const std::string& path)
{
    GameFile file;
    // When the path cannot be opened, begin fails inside readFme, which gives the "cannot open"
    // problem.
    file.openLoose(path);
    return readFme(file);
}

} // namespace zotel
