#include "levellib/LevFormat.h"

#include "gamedata/CleanLines.h"
#include "gamedata/TextLine.h"
#include "gamedata/TextNumbers.h"
#include "levellib/Level.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace zotel {

namespace {

using Tokens = std::vector<std::string_view>;

// How many tokens a keyword of `words` takes at the start of the line, or 0
// when the line does not start with it. All words but the last must match a
// whole token; the last must start the next token. Case is ignored.
std::size_t matchKeyword(const Tokens& tokens, std::initializer_list<std::string_view> words)
{
    if (tokens.size() < words.size())
        return 0;
    std::size_t i = 0;
    for (std::string_view word : words) {
        bool last = i + 1 == words.size();
        bool ok = last ? startsWithIgnoringCase(tokens[i], word) : equalsIgnoringCase(tokens[i], word);
        if (!ok)
            return 0;
        ++i;
    }
    return words.size();
}

std::string_view tokenAt(const Tokens& tokens, std::size_t index)
{
    return index < tokens.size() ? tokens[index] : std::string_view{};
}

// The values of a line made of labels ("LEFT:", "MID:", ...) each followed by
// its values. A value glued to its label ("LIGHT:-4") counts as its first
// value; values after the ones a label takes are ignored.
template <std::size_t N>
struct LabeledLine {
    struct Field {
        bool present = false;
        std::array<std::string_view, 4> values{};
        std::size_t count = 0;
        std::string_view value(std::size_t i) const { return i < count ? values[i] : std::string_view{}; }
    };
    std::array<Field, N> fields;

    LabeledLine(const Tokens& tokens, std::size_t firstToken, const std::array<std::string_view, N>& labels)
    {
        Field* current = nullptr;
        for (std::size_t t = firstToken; t < tokens.size(); ++t) {
            std::string_view token = tokens[t];
            // Labels start with a letter; values never do.
            char first = token[0];
            bool letter = (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z');
            for (std::size_t l = 0; letter && l < N; ++l) {
                if (upperAscii(first) == labels[l][0] && startsWithIgnoringCase(token, labels[l])) {
                    current = &fields[l];
                    current->present = true;
                    current->count = 0;
                    token.remove_prefix(labels[l].size());
                    break;
                }
            }
            if (token.empty() || current == nullptr)
                continue;
            if (current->count < current->values.size())
                current->values[current->count++] = token;
        }
    }
};

enum class Keyword {
    None, // not a keyword: the line goes to the line hook
    Ignored,
    SectorIgnored,
    LevelName,
    Palette,
    Music,
    Parallax,
    Texture,
    Sector,
    Name,
    Ambient,
    FloorTexture,
    FloorAltitude,
    CeilingTexture,
    CeilingAltitude,
    SecondAltitude,
    Flags,
    Layer,
    Vertex,
    Wall,
};

enum WallLabel { Left, Right, Mid, Top, Bot, Sign, Adjoin, Mirror, Walk, Flags, Light, WallLabelCount };
constexpr std::array<std::string_view, WallLabelCount> kWallLabels = {
    "LEFT:", "RIGHT:", "MID:", "TOP:", "BOT:", "SIGN:", "ADJOIN:", "MIRROR:", "WALK:", "FLAGS:", "LIGHT:"};
constexpr std::array<std::string_view, 2> kVertexLabels = {"X:", "Z:"};

class LevReader {
public:
    explicit LevReader(Level& level) : level_(level) {}

    void dispatch(const std::string& line)
    {
        splitTokens(line, tokens_);
        if (tokens_.empty())
            return;
        // Keywords are tested in a fixed order and the first match decides;
        // only keywords with the same first letter can both match a line, so
        // the first letter picks the group and the order holds within it.
        const Keyword keyword = identify();
        switch (keyword) {
        case Keyword::None:
            if (level_.lineHook)
                level_.lineHook(line);
            return;
        case Keyword::Ignored:
            return;
        case Keyword::LevelName:
            if (tokens_.size() > 1)
                level_.setName(tokens_[1]);
            return;
        case Keyword::Palette:
            if (tokens_.size() > 1)
                level_.setPalette(tokens_[1]);
            return;
        case Keyword::Music:
            if (tokens_.size() > 1)
                level_.setMusic(tokens_[1]);
            return;
        case Keyword::Parallax:
            level_.parallaxX = parseFloat(tokenAt(tokens_, 1));
            level_.parallaxY = parseFloat(tokenAt(tokens_, 2));
            return;
        case Keyword::Texture: {
            std::string_view name = tokens_[0].substr(8);
            if (name.empty())
                name = tokenAt(tokens_, 1);
            level_.textures.add(name.empty() ? std::string_view("DEFAULT.BM") : name);
            return;
        }
        case Keyword::Sector:
            current_ = level_.addSector();
            return;
        default:
            // A sector line before the first SECTOR has nothing to apply to.
            if (current_ != nullptr)
                sectorLine(keyword, *current_);
            return;
        }
    }

    // Resolves what may point forwards: textures and the links between sectors.
    void finish()
    {
        for (auto [ref, index] : pendingTextures_)
            ref->texture = level_.textureAt(index);
        const auto count = static_cast<std::int64_t>(level_.sectorCount());
        for (const auto& sector : level_.sectors()) {
            for (const auto& wall : sector->walls()) {
                wall->adjoinSector = nullptr;
                wall->mirrorWall = nullptr;
                wall->walkSector = nullptr;
                // Numbers outside the level, negative ones included, are no link.
                if (wall->adjoinIndex >= 0 && wall->adjoinIndex < count) {
                    wall->adjoinSector = level_.sectorAtIndex(wall->adjoinIndex);
                    wall->mirrorWall = wall->adjoinSector->wallAt(wall->mirrorIndex);
                }
                if (wall->walkIndex >= 0 && wall->walkIndex < count)
                    wall->walkSector = level_.sectorAtIndex(wall->walkIndex);
            }
        }
    }

private:
    Keyword identify() const
    {
        auto is = [this](std::initializer_list<std::string_view> words) { return matchKeyword(tokens_, words) != 0; };
        char first = tokens_[0][0];
        if (first >= 'a' && first <= 'z')
            first = static_cast<char>(first - 'a' + 'A');
        switch (first) {
        case 'L':
            if (is({"LEVELNAME"}))
                return Keyword::LevelName;
            if (is({"LEV"}))
                return Keyword::Ignored;
            if (is({"LAYER"}))
                return Keyword::Layer;
            break;
        case 'P':
            if (is({"PALETTE"}))
                return Keyword::Palette;
            if (is({"PARALLAX"}))
                return Keyword::Parallax;
            break;
        case 'M':
            if (is({"MUSIC"}))
                return Keyword::Music;
            break;
        case 'T':
            if (is({"TEXTURES"}))
                return Keyword::Ignored;
            if (is({"TEXTURE:"}))
                return Keyword::Texture;
            break;
        case 'N':
            if (is({"NUMSECTORS"}))
                return Keyword::Ignored;
            if (is({"NAME"}))
                return Keyword::Name;
            break;
        case 'S':
            if (is({"SECTOR"}))
                return Keyword::Sector;
            if (is({"SECOND", "ALTITUDE"}))
                return Keyword::SecondAltitude;
            break;
        case 'A':
            if (is({"AMBIENT"}))
                return Keyword::Ambient;
            break;
        case 'F':
            if (is({"FLOOR", "TEXTURE"}))
                return Keyword::FloorTexture;
            if (is({"FLOOR", "ALTITUDE"}))
                return Keyword::FloorAltitude;
            if (is({"FLAGS"}))
                return Keyword::Flags;
            break;
        case 'C':
            if (is({"CEILING", "TEXTURE"}))
                return Keyword::CeilingTexture;
            if (is({"CEILING", "ALTITUDE"}))
                return Keyword::CeilingAltitude;
            break;
        case 'V':
            if (is({"VERTICES"}))
                return Keyword::SectorIgnored;
            break;
        case 'X':
            if (is({"X:"}))
                return Keyword::Vertex;
            break;
        case 'W':
            if (is({"WALLS"}))
                return Keyword::SectorIgnored;
            if (is({"WALL", "LEFT"}))
                return Keyword::Wall;
            break;
        default:
            break;
        }
        return Keyword::None;
    }

    void textureField(TextureRef& ref, std::string_view index, std::string_view offsetX, std::string_view offsetY,
        std::string_view extra)
    {
        ref.texture = nullptr;
        pendingTextures_.emplace_back(&ref, parseInt(index));
        ref.offsetX = parseFloat(offsetX);
        ref.offsetY = parseFloat(offsetY);
        ref.extra = parseInt(extra);
    }

    void sectorLine(Keyword keyword, Sector& sector)
    {
        switch (keyword) {
        case Keyword::Name:
            if (tokens_.size() > 1)
                sector.setName(tokens_[1]);
            break;
        case Keyword::Ambient:
            // The low 8 bits, then at most 31.
            sector.setAmbient(static_cast<std::uint8_t>(parseInt(tokenAt(tokens_, 1)) & 0xFF));
            break;
        case Keyword::FloorTexture:
            textureField(sector.floor, tokenAt(tokens_, 2), tokenAt(tokens_, 3), tokenAt(tokens_, 4), tokenAt(tokens_, 5));
            break;
        case Keyword::FloorAltitude:
            sector.floorAltitude = parseFloat(tokenAt(tokens_, 2));
            break;
        case Keyword::CeilingTexture:
            textureField(sector.ceiling, tokenAt(tokens_, 2), tokenAt(tokens_, 3), tokenAt(tokens_, 4), tokenAt(tokens_, 5));
            break;
        case Keyword::CeilingAltitude:
            sector.ceilingAltitude = parseFloat(tokenAt(tokens_, 2));
            break;
        case Keyword::SecondAltitude:
            sector.secondAltitude = parseFloat(tokenAt(tokens_, 2));
            break;
        case Keyword::Flags:
            sector.flags1 = parseInt(tokenAt(tokens_, 1));
            sector.flags2 = parseInt(tokenAt(tokens_, 2));
            sector.flags3 = parseInt(tokenAt(tokens_, 3));
            break;
        case Keyword::Layer:
            sector.layer = parseInt(tokenAt(tokens_, 1));
            break;
        case Keyword::Vertex: {
            LabeledLine<2> values(tokens_, 0, kVertexLabels);
            level_.addVertex(sector, parseFloat(values.fields[0].value(0)), parseFloat(values.fields[1].value(0)));
            break;
        }
        case Keyword::Wall:
            wallLine(sector);
            break;
        default:
            break;
        }
    }

    void wallLine(Sector& sector)
    {
        LabeledLine<WallLabelCount> line(tokens_, 1, kWallLabels);
        const auto& f = line.fields;
        auto vertex = [&sector](const auto& field) -> Vertex* {
            return field.present ? sector.vertexAt(parseInt(field.value(0))) : nullptr;
        };
        Wall* wall = level_.addWall(sector, vertex(f[Left]), vertex(f[Right]));
        for (auto [label, ref] : {std::pair{Mid, &wall->mid}, {Top, &wall->top}, {Bot, &wall->bottom}, {Sign, &wall->sign}}) {
            const auto& field = f[label];
            if (field.present)
                textureField(*ref, field.value(0), field.value(1), field.value(2), label == Sign ? std::string_view{} : field.value(3));
        }
        auto number = [](const auto& field, std::int32_t absent) {
            return field.present ? parseInt(field.value(0)) : absent;
        };
        wall->adjoinIndex = number(f[Adjoin], -1);
        wall->mirrorIndex = number(f[Mirror], -1);
        wall->walkIndex = number(f[Walk], -1);
        if (f[Flags].present) {
            wall->flags1 = parseInt(f[Flags].value(0));
            wall->flags2 = parseInt(f[Flags].value(1));
            wall->flags3 = parseInt(f[Flags].value(2));
        }
        // The file holds the light as an unsigned 16-bit number.
        wall->setLight(static_cast<std::int16_t>(static_cast<std::uint16_t>(number(f[Light], 0) & 0xFFFF)));
    }

    Level& level_;
    Sector* current_ = nullptr;
    Tokens tokens_;
    std::vector<std::pair<TextureRef*, std::int32_t>> pendingTextures_;
};

} // namespace

bool readLev(Level& level, GameFile& source)
{
    level.clearSectors();
    level.objects = nullptr;
    level.inf = nullptr;
    LevReader reader(level);
    if (!forEachCleanLine(source, [&reader](const std::string& line) { reader.dispatch(line); }))
        return false;
    reader.finish();
    return true;
}

bool readLevFile(Level& level, const std::string& path)
{
    GameFile file;
    file.openLoose(path);
    return readLev(level, file);
}

} // namespace zotel
