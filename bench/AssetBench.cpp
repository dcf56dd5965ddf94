// Decoding game assets: 1,000 BM textures of 64 x 64 to 256 x 256 (plain,
// RLE and RLE0), and loading a game folder whose four archives hold 1,500
// entries of every kind, written with GobBuilder into a temporary folder.

#include "gamedata/BmTexture.h"
#include "gamedata/GameCatalogue.h"
#include "gamedata/GobBuilder.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace zotel;
using Bytes = std::vector<std::uint8_t>;

// Appends the low 16 bits of v, least significant byte first, and drops any higher bits; for
// example, 0x1234 appends 0x34 and then 0x12.
void put16(Bytes& b, std::uint32_t v)
{
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Writes all 32 bits little-endian as two 16-bit halves, low half first.
void put32(Bytes& b, std::uint32_t v)
{
    put16(b, v);
    put16(b, v >> 16);
}

// A blocky picture with transparent holes, column-major, bottom-up, as the
// files store it.
Bytes columnsOf(int w, int h, unsigned seed)
{
    Bytes pixels;
    pixels.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // Columns form the outer loop, so the pixel at column x, row k sits at index x * h + k, and
    // each column's h pixels are contiguous for the encoders.
    for (int x = 0; x < w; ++x) {
        for (int k = 0; k < h; ++k) {
            // Pixels share one value within each block of 8 columns by 4 rows, and the seed shifts
            // the pattern for every texture. A block value divisible by 9 gives pixel 0; any other
            // value gives 16..215. With x = 0, k = 0 and seed 0, the block value is 0, so that
            // pixel is 0.
            unsigned block = static_cast<unsigned>((x / 8) * 31 + (k / 4) * 17) + seed;
            pixels.push_back(block % 9 == 0 ? 0 : static_cast<std::uint8_t>(16 + block % 200));
        }
    }
    return pixels;
}

// Encodes one column. A byte 128 + n means the next byte is repeated n times, and a byte n up to
// 127 is followed by n literal bytes. Runs of three or more equal bytes become repeats; everything
// else is gathered into literal stretches.
void encodeRle(const std::uint8_t* column, int h, Bytes& out)
{
    int k = 0;
    while (k < h) {
        int run = 1;
        // A run is capped at 127, so 128 + run never exceeds 255.
        while (k + run < h && run < 127 && column[k + run] == column[k])
            ++run;
        if (run >= 3) {
            out.push_back(static_cast<std::uint8_t>(128 + run));
            out.push_back(column[k]);
            k += run;
            continue;
        }
        int start = k;
        int count = 0;
        while (k < h && count < 127) {
            int ahead = 1;
            while (k + ahead < h && ahead < 3 && column[k + ahead] == column[k])
                ++ahead;
            // A literal stretch stops just before any run of three equal bytes, so that run is
            // coded as a repeat on the next pass. For example, 5,6,7,7,7 becomes 2,5,6 and then
            // 131,7.
            if (ahead >= 3)
                break;
            ++k;
            ++count;
        }
        out.push_back(static_cast<std::uint8_t>(count));
        out.insert(out.end(), column + start, column + start + count);
    }
}

// Encodes one column, coding only zeros as runs. A byte 128 + n stands for n zero pixels with no
// value byte, and a byte n up to 127 is followed by n non-zero pixels. Because the branch is
// chosen by column[k], every stretch covers at least one pixel; for example, 0,0,9,9 becomes 130
// and then 2,9,9.
void encodeRle0(const std::uint8_t* column, int h, Bytes& out)
{
    int k = 0;
    while (k < h) {
        int run = 0;
        if (column[k] == 0) {
            while (k + run < h && run < 127 && column[k + run] == 0)
                ++run;
            out.push_back(static_cast<std::uint8_t>(128 + run));
        } else {
            while (k + run < h && run < 127 && column[k + run] != 0)
                ++run;
            out.push_back(static_cast<std::uint8_t>(run));
            out.insert(out.end(), column + k, column + k + run);
        }
        k += run;
    }
}

// compression 0 stores pixels as they are, 1 uses encodeRle and 2 uses encodeRle0. Compressed
// columns are encoded first, so each column's start within the packed data is known before the
// header records the packed size.
Bytes makeBm(int w, int h, int compression, unsigned seed)
{
    Bytes pixels = columnsOf(w, h, seed);
    Bytes packed;
    std::vector<std::uint32_t> starts;
    if (compression != 0) {
        for (int x = 0; x < w; ++x) {
            // Each start is an offset into the packed data, not into the file.
            starts.push_back(static_cast<std::uint32_t>(packed.size()));
            const std::uint8_t* column = pixels.data() + static_cast<std::size_t>(x) * static_cast<std::size_t>(h);
            if (compression == 1)
                encodeRle(column, h, packed);
            else
                encodeRle0(column, h, packed);
        }
    }
    Bytes b = {0x42, 0x4D, 0x20, 0x1E};
    put16(b, static_cast<std::uint32_t>(w));
    put16(b, static_cast<std::uint32_t>(h));
    put16(b, static_cast<std::uint32_t>(w));
    put16(b, 0);
    b.push_back(compression == 2 ? 0x3E : 0x36);
    b.push_back(0);
    put16(b, static_cast<std::uint32_t>(compression));
    put32(b, static_cast<std::uint32_t>(packed.size()));
    // The header written so far is 20 bytes (4 fixed, four 16-bit fields, two single bytes, one
    // 16-bit and one 32-bit field); zeros pad it to 32. For plain textures the packed size field
    // is 0.
    b.resize(32, 0);
    if (compression == 0) {
        b.insert(b.end(), pixels.begin(), pixels.end());
    } else {
        b.insert(b.end(), packed.begin(), packed.end());
        // The table of w column offsets follows the packed data.
        for (auto start : starts)
            put32(b, start);
    }
    return b;
}

// A mix of sizes and codings: a third plain, a third RLE, a third RLE0.
std::vector<Bytes> makeTextures(int count)
{
    constexpr int kSizes[] = {64, 128, 256};
    std::mt19937 random(7);
    std::vector<Bytes> textures;
    for (int i = 0; i < count; ++i) {
        // Two draws per texture make width and height independent, and the fixed seed gives the
        // same set on every run. Of 1,000 textures, 334 are plain (i % 3 == 0), 333 RLE and 333
        // RLE0.
        int w = kSizes[random() % 3];
        int h = kSizes[random() % 3];
        textures.push_back(makeBm(w, h, i % 3, static_cast<unsigned>(i)));
    }
    return textures;
}

void BM_DecodeTextures(benchmark::State& state)
{
    // The files are built before the timed loop, so only decoding is measured.
    std::vector<Bytes> textures = makeTextures(1000);
    for (auto _ : state) {
        std::size_t pixels = 0;
        for (const auto& file : textures) {
            BmTexture bm = decodeBm(file, "TEXTURE.BM");
            // at(0) throws if a decode yields no cell. Summing the pixel counts and passing the
            // total to DoNotOptimize keeps the decodes from being optimised away.
            pixels += bm.cells.at(0).pixels.size();
        }
        benchmark::DoNotOptimize(pixels);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_DecodeTextures)->Unit(benchmark::kMillisecond);

Bytes makeFme(int w, int h, unsigned seed)
{
    Bytes b;
    // The negative values are stored as their two's-complement bit patterns: for 32 x 48, the
    // first two fields hold -16 and -48. The fourth field, 32, equals the offset where the second
    // header starts.
    put32(b, static_cast<std::uint32_t>(-w / 2));
    put32(b, static_cast<std::uint32_t>(-h));
    put32(b, 0);
    put32(b, 32);
    b.resize(32, 0);
    put32(b, static_cast<std::uint32_t>(w));
    put32(b, static_cast<std::uint32_t>(h));
    put32(b, 0);
    put32(b, 0);
    // The second header is padded to end at 56, and the uncompressed column-major pixels follow.
    b.resize(56, 0);
    Bytes pixels = columnsOf(w, h, seed);
    b.insert(b.end(), pixels.begin(), pixels.end());
    return b;
}

// One action seen from 8 views sharing one sequence of 4 frames, each with
// its own compressed cell.
Bytes makeWax(unsigned seed)
{
    // Every offset below is laid out by hand. The block at 160 holds 8, 8, 5 and is padded to 188,
    // followed by eight view offsets that all point at 316. At 316, 16 zero bytes precede four
    // frame offsets 460 + 32f. The frames are 32 bytes each from 460, and the cells begin at 588.
    constexpr int kW = 40, kH = 60;
    Bytes b;
    put32(b, 0x00010100);
    put32(b, 1);
    put32(b, 4);
    put32(b, 4);
    b.resize(32, 0);
    put32(b, 160);
    b.resize(160, 0);
    put32(b, 8);
    put32(b, 8);
    put32(b, 5);
    b.resize(160 + 28, 0);
    for (int v = 0; v < 8; ++v)
        put32(b, 316);
    b.resize(316 + 16, 0);
    for (int f = 0; f < 4; ++f)
        put32(b, static_cast<std::uint32_t>(460 + 32 * f));
    b.resize(460, 0);
    std::size_t cellAt = 460 + 4 * 32;
    std::vector<Bytes> cells;
    for (int f = 0; f < 4; ++f) {
        Bytes pixels = columnsOf(kW, kH, seed + static_cast<unsigned>(f));
        Bytes codes;
        std::vector<std::uint32_t> starts;
        for (int x = 0; x < kW; ++x) {
            // Column offsets are relative to the cell's start: the 24-byte cell header plus the 4
            // x 40-byte table give 184, plus the column's position in codes.
            starts.push_back(static_cast<std::uint32_t>(24 + 4 * kW + codes.size()));
            encodeRle0(pixels.data() + x * kH, kH, codes);
        }
        Bytes cell;
        put32(cell, kW);
        put32(cell, kH);
        put32(cell, 1);
        // This field equals the cell's whole length: header, offset table and codes.
        put32(cell, static_cast<std::uint32_t>(24 + 4 * kW + codes.size()));
        cell.resize(24, 0);
        for (auto start : starts)
            put32(cell, start);
        cell.insert(cell.end(), codes.begin(), codes.end());
        cells.push_back(std::move(cell));
    }
    // Each frame record holds three zeros and its cell's offset. cellAt advances by each cell's
    // size, which matches the order in which the cells are appended below.
    for (int f = 0; f < 4; ++f) {
        put32(b, 0);
        put32(b, 0);
        put32(b, 0);
        put32(b, static_cast<std::uint32_t>(cellAt));
        b.resize(b.size() + 16, 0);
        cellAt += cells[static_cast<std::size_t>(f)].size();
    }
    for (const auto& cell : cells)
        b.insert(b.end(), cell.begin(), cell.end());
    return b;
}

// Each object is a cube two units wide, shifted o units along x. The header's VERTICES line gives
// the total, 8 per object. For o = 1 and v = 3 the line reads "3: 3.00 2.00 0.00". All six texture
// quads reuse the same four texture vertices.
Bytes makeModel(int objects)
{
    std::string text = "3DO 1.2\r\n3DONAME BENCH\r\nOBJECTS " + std::to_string(objects) + "\r\nVERTICES "
        + std::to_string(8 * objects) + "\r\nTEXTURES 1\r\nTEXTURE: IPCRATE1.BM\r\n";
    for (int o = 0; o < objects; ++o) {
        text += "OBJECT \"PART" + std::to_string(o) + "\"\r\nTEXTURE 0\r\nVERTICES 8\r\n";
        for (int v = 0; v < 8; ++v) {
            text += std::to_string(v) + ": " + std::to_string((v & 1) * 2 + o) + ".00 " + std::to_string((v >> 1 & 1) * 2)
                + ".00 " + std::to_string((v >> 2) * 2) + ".00\r\n";
        }
        text += "QUADS 6\r\n0: 0 1 3 2 15 FLAT\r\n1: 4 5 7 6 15 FLAT\r\n2: 0 1 5 4 16 GOURAUD\r\n"
                "3: 2 3 7 6 16 GOURAUD\r\n4: 0 2 6 4 17 TEXTURE\r\n5: 1 3 7 5 17 TEXTURE\r\n";
        text += "TEXTURE VERTICES 4\r\n0: 0 0\r\n1: 1 0\r\n2: 1 1\r\n3: 0 1\r\n";
        text += "TEXTURE QUADS 6\r\n";
        for (int q = 0; q < 6; ++q)
            text += std::to_string(q) + ": 0 1 2 3\r\n";
    }
    return Bytes(text.begin(), text.end());
}

Bytes makeVoc(std::size_t samples)
{
    // The sample bytes run over 128..191, since (i * 37) % 64 lies in 0..63. After the samples, a
    // single 0 byte ends the data.
    std::string header = "Creative Voice File\x1A";
    Bytes b(header.begin(), header.end());
    put16(b, 26);
    put16(b, 0x010A);
    put16(b, 0x1129);
    b.push_back(1);
    // The 24-bit length counts the two bytes written after it plus the samples, so 6,000 samples
    // give 6,002.
    auto length = static_cast<std::uint32_t>(samples + 2);
    b.push_back(static_cast<std::uint8_t>(length));
    b.push_back(static_cast<std::uint8_t>(length >> 8));
    b.push_back(static_cast<std::uint8_t>(length >> 16));
    b.push_back(0xA6);
    b.push_back(0);
    for (std::size_t i = 0; i < samples; ++i)
        b.push_back(static_cast<std::uint8_t>(128 + (i * 37) % 64));
    b.push_back(0);
    return b;
}

// The constructor creates a temporary folder and writes four archives into it: 700 textures, 300
// frames plus 100 animations, 200 models and 200 sounds, 1,500 entries in all. The destructor
// removes the folder. Copying is deleted so that only one object ever removes it.
class GameFolder {
public:
    GameFolder()
    {
        std::random_device seed;
        // A random suffix makes it unlikely that two processes share one folder.
        path_ = std::filesystem::temp_directory_path() / ("zotel-bench-" + std::to_string(seed()));
        std::filesystem::create_directories(path_);
        std::vector<Bytes> textures;
        std::mt19937 random(11);
        constexpr int kSizes[] = {32, 64, 128};
        for (int i = 0; i < 700; ++i)
            textures.push_back(makeBm(kSizes[random() % 3], kSizes[random() % 3], i % 3, static_cast<unsigned>(i)));
        write("TEXTURES.GOB", "T", ".BM", textures);
        std::vector<Bytes> sprites;
        for (int i = 0; i < 300; ++i)
            sprites.push_back(makeFme(32, 48, static_cast<unsigned>(i)));
        std::vector<Bytes> animations;
        for (int i = 0; i < 100; ++i)
            animations.push_back(makeWax(static_cast<unsigned>(i)));
        GobBuilder spritesGob;
        add(spritesGob, "F", ".FME", sprites);
        add(spritesGob, "W", ".WAX", animations);
        spritesGob.write((path_ / "SPRITES.GOB").string());
        // These are 200 identical copies of one four-object model; only the entry names differ.
        // The same holds for the sounds.
        std::vector<Bytes> models(200, makeModel(4));
        write("DARK.GOB", "M", ".3DO", models);
        std::vector<Bytes> sounds(200, makeVoc(6000));
        write("SOUNDS.GOB", "S", ".VOC", sounds);
    }
    ~GameFolder()
    {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;

    std::string path() const { return path_.string(); }

private:
    // Entry names are prefix, index and extension, for example T0.BM up to T699.BM.
    static void add(GobBuilder& builder, const std::string& prefix, const std::string& extension,
                    const std::vector<Bytes>& files)
    {
        for (std::size_t i = 0; i < files.size(); ++i)
            builder.addMemory(prefix + std::to_string(i) + extension, files[i]);
    }

    // Each call builds its own archive; SPRITES.GOB instead shares one builder between two kinds
    // of entry.
    void write(const std::string& archive, const std::string& prefix, const std::string& extension,
               const std::vector<Bytes>& files)
    {
        GobBuilder builder;
        add(builder, prefix, extension, files);
        builder.write((path_ / archive).string());
    }

    std::filesystem::path path_;
};

void BM_LoadGameCatalogue(benchmark::State& state)
{
    // The folder is written once, outside the timing; each iteration loads into fresh lists.
    GameFolder folder;
    std::size_t listed = 0;
    for (auto _ : state) {
        ResourceLists lists;
        loadGameCatalogue(folder.path(), lists);
        listed = lists.textures.size() + lists.frames.size() + lists.animations.size() + lists.models.size()
            + lists.sounds.size();
        benchmark::DoNotOptimize(listed);
    }
    // This checks only the last iteration's count against 700 + 300 + 100 + 200 + 200.
    if (listed != 1500)
        state.SkipWithError("the catalogue did not list all 1,500 entries");
    state.SetItemsProcessed(state.iterations() * 1500);
}
BENCHMARK(BM_LoadGameCatalogue)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
