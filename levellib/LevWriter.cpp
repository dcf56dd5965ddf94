#include "levellib/LevFormat.h"

#include "gamedata/SafeFile.h"
#include "gamedata/TextNumbers.h"
#include "levellib/Level.h"

#include <cstdint>
#include <string>

namespace zotel {

namespace {

constexpr const char* kEol = "\r\n";

class LevWriter {
public:
    LevWriter(Level& level, std::string& out) : level_(level), out_(out) {}

    void write()
    {
        line("LEV 2.1");
        line("");
        text("LEVELNAME ").text(level_.name()).line("");
        text("PALETTE ").text(level_.palette()).line("");
        text("MUSIC ").text(level_.music()).line("");
        text("PARALLAX ").fixed(level_.parallaxX, 4).text(" ").fixed(level_.parallaxY, 4).line("");
        if (level_.saveHook)
            level_.saveHook(out_);

        std::string banner = "#";
        for (int i = 0; i < 36; ++i)
            banner += "`~";
        line("");
        line(banner);
        line("#");
        line("#               T e x t u r e   T a b l e");
        line("#");
        line(banner);
        line("");
        text("TEXTURES ").integer(static_cast<std::int64_t>(level_.textures.size())).line("");
        for (std::size_t i = 0; i < level_.textures.size(); ++i)
            text("  TEXTURE: ").text(level_.textures.at(static_cast<std::int64_t>(i))->name()).text("\t\t#  ")
                .integer(static_cast<std::int64_t>(i)).line("");
        line("");
        text("NUMSECTORS ").integer(static_cast<std::int64_t>(level_.sectorCount())).line("");
        line("");

        std::string dashes = "#";
        for (int i = 0; i < 37; ++i)
            dashes += " -";
        for (std::size_t i = 0; i < level_.sectorCount(); ++i) {
            line("");
            line(dashes);
            line("#               S e c t o r   D e f i n i t i o n");
            line(dashes);
            sector(*level_.sectorAtIndex(static_cast<std::int64_t>(i)), i);
        }
    }

private:
    LevWriter& text(std::string_view s)
    {
        out_.append(s);
        return *this;
    }
    LevWriter& integer(std::int64_t value)
    {
        appendInt(out_, value);
        return *this;
    }
    LevWriter& fixed(float value, int decimals)
    {
        appendFixed(out_, value, decimals);
        return *this;
    }
    LevWriter& line(std::string_view s)
    {
        out_.append(s);
        out_.append(kEol);
        return *this;
    }

    void reference(const TextureRef& ref, bool withExtra)
    {
        int index = level_.textureIndex(ref.texture);
        if (index < 0) {
            text(withExtra ? "-1 0.00 0.00 0" : "-1 0.00 0.00");
            return;
        }
        integer(index).text(" ").fixed(ref.offsetX, 2).text(" ").fixed(ref.offsetY, 2);
        if (withExtra)
            text(" ").integer(ref.extra);
    }

    void sector(Sector& s, std::size_t index)
    {
        text("SECTOR ").integer(static_cast<std::int64_t>(index)).line("");
        if (s.name().empty())
            line("  NAME");
        else
            text("  NAME\t").text(s.name()).line("");
        text("  AMBIENT ").integer(s.ambient()).line("");
        text("  FLOOR TEXTURE\t\t");
        reference(s.floor, true);
        line("");
        text("  FLOOR ALTITUDE\t").fixed(s.floorAltitude, 2).line("");
        text("  CEILING TEXTURE\t");
        reference(s.ceiling, true);
        line("");
        text("  CEILING ALTITUDE\t").fixed(s.ceilingAltitude, 2).line("");
        text("  SECOND ALTITUDE\t").fixed(s.secondAltitude, 2).line("");
        text("  FLAGS ").integer(s.flags1).text(" ").integer(s.flags2).text(" ").integer(s.flags3).line("");
        text("  LAYER ").integer(s.layer).line("");
        line("");
        text("  VERTICES ").integer(static_cast<std::int64_t>(s.vertexCount())).line("");
        for (std::size_t j = 0; j < s.vertexCount(); ++j) {
            const Vertex& v = *s.vertexAt(static_cast<std::int64_t>(j));
            text("    X: ").fixed(v.x, 2).text("\tZ: ").fixed(v.z, 2).text("\t#  ").integer(static_cast<std::int64_t>(j)).line("");
        }
        line("");
        text("  WALLS ").integer(static_cast<std::int64_t>(s.wallCount())).line("");
        for (const auto& wall : s.walls())
            wallLine(*wall);
        line("");
    }

    void wallLine(Wall& w)
    {
        text("    WALL LEFT: ").integer(Level::leftNumber(w)).text(" RIGHT: ").integer(Level::rightNumber(w)).text(" MID: ");
        reference(w.mid, true);
        text("  TOP: ");
        reference(w.top, true);
        text("  BOT: ");
        reference(w.bottom, true);
        text("  SIGN: ");
        reference(w.sign, false);
        int adjoin = level_.adjoinNumber(w);
        int mirror = level_.mirrorNumber(w);
        int walk = level_.walkNumber(w);
        text("  ADJOIN: ").integer(adjoin).text("  MIRROR: ").integer(mirror).text("  WALK: ").integer(walk);
        text("  FLAGS: ").integer(w.flags1).text(" ").integer(w.flags2).text(" ").integer(w.flags3);
        // The light goes out as an unsigned 16-bit number: -5 is 65531.
        text("  LIGHT: ").integer(static_cast<std::uint16_t>(w.light())).line("");
    }

    Level& level_;
    std::string& out_;
};

// Altitudes go out as stored: the user-facing sign switch is off while the
// file is written, and back as it was afterwards.
class FlipOff {
public:
    explicit FlipOff(Level& level) : level_(level), saved_(level.flipAltitudes) { level_.flipAltitudes = 0; }
    ~FlipOff() { level_.flipAltitudes = saved_; }
    FlipOff(const FlipOff&) = delete;
    FlipOff& operator=(const FlipOff&) = delete;

private:
    Level& level_;
    std::int32_t saved_;
};

} // namespace

std::string levText(Level& level)
{
    FlipOff flipOff(level);
    std::string out;
    out.reserve(256 + level.sectorCount() * 700);
    LevWriter(level, out).write();
    return out;
}

bool writeLev(Level& level, std::ostream& out)
{
    std::string text = levText(level);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return out.good();
}

bool writeLevFile(Level& level, const std::string& path)
{
    return writeFileAtomically(path, levText(level));
}

} // namespace zotel
