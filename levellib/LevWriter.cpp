/*
 * Turns a Level into LEV 2.1 text with CRLF line ends: a header with name, palette, music and
 * parallax, any text from the level's save hook, a numbered texture table, then each sector with
 * its vertices and walls. withLevText sizes an Output buffer from the level's counts and clears
 * flipAltitudes through FlipOff. It then runs LevWriter::write into that buffer and passes the
 * finished view to a callback. The three public functions differ only in that callback: one copies
 * the text into a string, one writes it to a stream, one hands it to writeFileAtomically.
 */
#include "levellib/LevFormat.h"

#include "gamedata/SafeFile.h"
#include "gamedata/TextNumbers.h"
#include "levellib/Level.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace zotel {

namespace {

// The text being written: one buffer, grown rarely, that each piece is
// copied into without a check per byte.
class Output {
public:
    // end_ and limit_ start null, so the first grow sees zero bytes used and copies nothing.
    explicit Output(std::size_t estimate) { grow(estimate); }

    void text(std::string_view s)
    {
        // memcpy writes with no bounds check, so room must first make sure the whole piece fits.
        room(s.size());
        std::memcpy(end_, s.data(), s.size());
        end_ += s.size();
    }
    void integer(std::int64_t value)
    {
        // writeInt returns the position just past its digits, which becomes the new end;
        // kMaxIntLength reserves the longest it may write.
        room(kMaxIntLength);
        end_ = writeInt(end_, value);
    }
    void fixed(float value, int decimals)
    {
        room(kMaxFixedLength);
        end_ = writeFixed(end_, value, decimals);
    }

    // The view points into data_, so it stays valid only until the next growth or until the Output
    // is destroyed.
    std::string_view view() const { return {data_.get(), static_cast<std::size_t>(end_ - data_.get())}; }

private:
    void room(std::size_t count)
    {
        // Growth doubles the capacity plus the request, so copies stay rare: with capacity 1000,
        // 990 used and 20 requested, the new capacity is 2020.
        if (static_cast<std::size_t>(limit_ - end_) < count)
            grow(2 * capacity() + count);
    }
    std::size_t capacity() const { return static_cast<std::size_t>(limit_ - data_.get()); }

    void grow(std::size_t capacity)
    {
        // used must be measured before data_ is replaced, because end_ still points into the old
        // buffer.
        const std::size_t used = static_cast<std::size_t>(end_ - data_.get());
        // The new bytes are left uninitialised; only bytes below end_ are ever read back.
        auto larger = std::make_unique_for_overwrite<char[]>(capacity);
        if (used > 0)
            std::memcpy(larger.get(), data_.get(), used);
        data_ = std::move(larger);
        end_ = data_.get() + used;
        limit_ = data_.get() + capacity;
    }

    std::unique_ptr<char[]> data_;
    char* end_ = nullptr;
    char* limit_ = nullptr;
};

class LevWriter {
public:
    LevWriter(Level& level, Output& out) : level_(level), out_(out) {}

    void write()
    {
        out_.text("LEV 2.1\r\n\r\nLEVELNAME ");
        out_.text(level_.name());
        out_.text("\r\nPALETTE ");
        out_.text(level_.palette());
        out_.text("\r\nMUSIC ");
        out_.text(level_.music());
        out_.text("\r\nPARALLAX ");
        out_.fixed(level_.parallaxX, 4);
        out_.text(" ");
        out_.fixed(level_.parallaxY, 4);
        out_.text("\r\n");
        // Text from a set hook goes straight after the parallax line, before the texture table.
        if (level_.saveHook) {
            std::string hooked;
            level_.saveHook(hooked);
            out_.text(hooked);
        }

        out_.text("\r\n"
                  "#`~`~`~`~`~`~`~`~`~`~`~`~`~`~`~`~`~`~`~`~`~`~`~`~`~`~`~`~`~`~`~`~`~`~`~`~\r\n"
                  "#\r\n"
                  "#               T e x t u r e   T a b l e\r\n"
                  "#\r\n"
                  "#`~`~`~`~`~`~`~`~`~`~`~`~`~`~`~`~`~`~`~`~`~`~`~`~`~`~`~`~`~`~`~`~`~`~`~`~\r\n"
                  "\r\n"
                  "TEXTURES ");
        out_.integer(static_cast<std::int64_t>(level_.textures.size()));
        out_.text("\r\n");
        // Each texture line ends in a comment that numbers it from 0.
        for (std::size_t i = 0; i < level_.textures.size(); ++i) {
            out_.text("  TEXTURE: ");
            out_.text(level_.textures.at(static_cast<std::int64_t>(i))->name());
            out_.text("\t\t#  ");
            out_.integer(static_cast<std::int64_t>(i));
            out_.text("\r\n");
        }
        out_.text("\r\nNUMSECTORS ");
        out_.integer(static_cast<std::int64_t>(level_.sectorCount()));
        out_.text("\r\n\r\n");
        // Sectors are written and numbered in the level's index order.
        for (std::size_t i = 0; i < level_.sectorCount(); ++i)
            sector(*level_.sectorAtIndex(static_cast<std::int64_t>(i)), i);
    }

private:
    // Writes a texture index followed by its two offsets. If textureIndex gives a negative result,
    // the fixed fallback "-1 0.00 0.00" is written and the offsets are ignored. withExtra adds a
    // fourth field, which is 0 in the fallback.
    void reference(const TextureRef& ref, bool withExtra)
    {
        int index = level_.textureIndex(ref.texture);
        if (index < 0) {
            out_.text(withExtra ? "-1 0.00 0.00 0" : "-1 0.00 0.00");
            return;
        }
        out_.integer(index);
        out_.text(" ");
        out_.fixed(ref.offsetX, 2);
        out_.text(" ");
        out_.fixed(ref.offsetY, 2);
        if (withExtra) {
            out_.text(" ");
            out_.integer(ref.extra);
        }
    }

    void sector(Sector& s, std::size_t index)
    {
        out_.text("\r\n"
                  "# - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -\r\n"
                  "#               S e c t o r   D e f i n i t i o n\r\n"
                  "# - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -\r\n"
                  "SECTOR ");
        out_.integer(static_cast<std::int64_t>(index));
        // An unnamed sector still gets its NAME line, but with no tab or value after it.
        if (s.name().empty()) {
            out_.text("\r\n  NAME\r\n  AMBIENT ");
        } else {
            out_.text("\r\n  NAME\t");
            out_.text(s.name());
            out_.text("\r\n  AMBIENT ");
        }
        out_.integer(s.ambient());
        out_.text("\r\n  FLOOR TEXTURE\t\t");
        reference(s.floor, true);
        out_.text("\r\n  FLOOR ALTITUDE\t");
        out_.fixed(s.floorAltitude, 2);
        out_.text("\r\n  CEILING TEXTURE\t");
        reference(s.ceiling, true);
        out_.text("\r\n  CEILING ALTITUDE\t");
        out_.fixed(s.ceilingAltitude, 2);
        out_.text("\r\n  SECOND ALTITUDE\t");
        out_.fixed(s.secondAltitude, 2);
        out_.text("\r\n  FLAGS ");
        out_.integer(s.flags1);
        out_.text(" ");
        out_.integer(s.flags2);
        out_.text(" ");
        out_.integer(s.flags3);
        out_.text("\r\n  LAYER ");
        out_.integer(s.layer);
        out_.text("\r\n\r\n  VERTICES ");
        out_.integer(static_cast<std::int64_t>(s.vertexCount()));
        out_.text("\r\n");
        // Vertex lines carry their index within the sector as a trailing comment.
        for (std::size_t j = 0; j < s.vertexCount(); ++j) {
            const Vertex& v = *s.vertexAt(static_cast<std::int64_t>(j));
            out_.text("    X: ");
            out_.fixed(v.x, 2);
            out_.text("\tZ: ");
            out_.fixed(v.z, 2);
            out_.text("\t#  ");
            out_.integer(static_cast<std::int64_t>(j));
            out_.text("\r\n");
        }
        out_.text("\r\n  WALLS ");
        out_.integer(static_cast<std::int64_t>(s.wallCount()));
        out_.text("\r\n");
        // Walls are written in the order s.walls() yields them.
        for (const auto& wall : s.walls())
            wallLine(*wall);
        out_.text("\r\n");
    }

    void wallLine(Wall& w)
    {
        out_.text("    WALL LEFT: ");
        out_.integer(Level::leftNumber(w));
        out_.text(" RIGHT: ");
        out_.integer(Level::rightNumber(w));
        out_.text(" MID: ");
        // Mid, top and bottom references carry the extra field; the sign reference does not.
        reference(w.mid, true);
        out_.text("  TOP: ");
        reference(w.top, true);
        out_.text("  BOT: ");
        reference(w.bottom, true);
        out_.text("  SIGN: ");
        reference(w.sign, false);
        out_.text("  ADJOIN: ");
        out_.integer(level_.adjoinNumber(w));
        out_.text("  MIRROR: ");
        out_.integer(level_.mirrorNumber(w));
        out_.text("  WALK: ");
        out_.integer(level_.walkNumber(w));
        out_.text("  FLAGS: ");
        out_.integer(w.flags1);
        out_.text(" ");
        out_.integer(w.flags2);
        out_.text(" ");
        out_.integer(w.flags3);
        // The light goes out as an unsigned 16-bit number: -5 is 65531.
        out_.text("  LIGHT: ");
        out_.integer(static_cast<std::uint16_t>(w.light()));
        out_.text("\r\n");
    }

    Level& level_;
    Output& out_;
};

// Altitudes go out as stored: the user-facing sign switch is off while the
// file is written, and back as it was afterwards.
class FlipOff {
public:
    // The constructor saves the flag and zeroes it. The destructor restores it, including when
    // writing throws. Copying is deleted so the saved value is restored exactly once.
    explicit FlipOff(Level& level) : level_(level), saved_(level.flipAltitudes) { level_.flipAltitudes = 0; }
    ~FlipOff() { level_.flipAltitudes = saved_; }
    FlipOff(const FlipOff&) = delete;
    FlipOff& operator=(const FlipOff&) = delete;

private:
    Level& level_;
    std::int32_t saved_;
};

// The written text, in a buffer sized from the level's counts.
template <typename Use>
auto withLevText(Level& level, Use&& use)
{
    // flipOff lives until withLevText returns, so the flag stays cleared while the callback runs
    // as well.
    FlipOff flipOff(level);
    std::size_t vertices = 0;
    std::size_t walls = 0;
    for (const auto& sector : level.sectors()) {
        vertices += sector->vertexCount();
        walls += sector->wallCount();
    }
    // The estimate avoids most regrowth. For 10 textures, 5 sectors, 40 vertices and 50 walls it
    // gives 1024+400+2400+1600+12000 = 17424 bytes. Output still grows if this falls short.
    Output out(1024 + level.textures.size() * 40 + level.sectorCount() * 480 + vertices * 40 + walls * 240);
    LevWriter(level, out).write();
    // The callback must finish with the view here, because out is destroyed when this function
    // returns.
    return use(out.view());
}

} // namespace

std::string levText(Level& level)
{
    // The view is copied into the returned string before the buffer is freed.
    return withLevText(level, [](std::string_view text) { return std::string(text); });
}

bool writeLev(Level& level, std::ostream& out)
{
    return withLevText(level, [&out](std::string_view text) {
        // The stream's state after the write decides the result; a failed write leaves out.good()
        // false.
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        return out.good();
    });
}

bool writeLevFile(Level& level, const std::string& path)
{
    // writeFileAtomically's result is returned unchanged.
    return withLevText(level, [&path](std::string_view text) { return writeFileAtomically(path, text); });
}

} // namespace zotel
