/*
 * Parses the text of a 3DO model into objects that hold vertices, polygons and texture
 * coordinates. parse3do() cuts the bytes into lines and feeds each one to a Parser. The Parser
 * upper-cases the line, recognises keyword lines by prefix, and sends numbered data lines to the
 * section that the last section keyword opened, always adding to the most recent object.
 * References are checked against what that object already holds, so vertices must come before the
 * polygons that use them. read3do() and read3doFile() wrap this for a GameFile and for a path.
 */
#include "gamedata/Model3do.h"

#include "gamedata/FileLookup.h"
#include "gamedata/GameFile.h"
#include "gamedata/TextLine.h"
#include "gamedata/TextNumbers.h"

#include <algorithm>
#include <limits>

namespace zotel {

namespace {

// Which block the following numbered lines belong to; None until a section keyword is seen.
enum class Section { None, Vertices, Quads, Triangles, TextureVertices, TextureQuads, TextureTriangles };

bool startsWith(std::string_view line, std::string_view keyword)
{
    // substr clamps its length, so a line shorter than the keyword simply does not match.
    return line.substr(0, keyword.size()) == keyword;
}

bool isSeparator(char c, std::string_view separators)
{
    return separators.find(c) != std::string_view::npos;
}

void split(std::string_view line, std::string_view separators, std::vector<std::string_view>& tokens)
{
    // A run of separators counts as one, and no empty token is made. For example, "12: 1.0  2.0"
    // split on " \t:" gives 12, 1.0 and 2.0.
    tokens.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isSeparator(line[i], separators))
            ++i;
        std::size_t start = i;
        while (i < line.size() && !isSeparator(line[i], separators))
            ++i;
        if (i > start)
            tokens.push_back(line.substr(start, i - start));
    }
}

// The value of a keyword line: the second word, or when the value is glued
// to the keyword ("TEXTURE:FOO.BM"), the text after the keyword.
std::string_view valueOf(std::string_view line, std::string_view keyword)
{
    std::vector<std::string_view> tokens;
    split(line, " \t", tokens);
    // "PALETTE FOO.PAL" gives FOO.PAL as the second word. "TEXTURE:FOO.BM" is a single word, so
    // the text after the keyword is taken instead.
    if (tokens.size() >= 2)
        return tokens[1];
    std::string_view rest = line.substr(std::min(keyword.size(), line.size()));
    std::size_t start = rest.find_first_not_of(": \t");
    return start == std::string_view::npos ? std::string_view{} : rest.substr(start);
}

// An object's name: the word after OBJECT, or the whole text between double
// quotes when the name is quoted (a quoted name may hold spaces).
std::string_view objectName(std::string_view line)
{
    // Only lines starting with OBJECT reach this, so the line has at least 6 characters. A quoted
    // name with no closing quote runs to the end of the line.
    std::string_view rest = line.substr(6);
    std::size_t start = rest.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return {};
    rest = rest.substr(start);
    if (rest.front() == '"') {
        rest.remove_prefix(1);
        return rest.substr(0, rest.find('"'));
    }
    return rest.substr(0, rest.find_first_of(" \t\""));
}

Shading shadingOf(std::string_view word)
{
    struct Word {
        std::string_view text;
        Shading shading;
    };
    static constexpr Word kWords[] = {
        {"FLAT", Shading::Flat},       {"GOURAUD", Shading::Gouraud}, {"VERTEX", Shading::Vertex},
        {"TEXTURE", Shading::Texture}, {"GOURTEX", Shading::GourTex}, {"PLANE", Shading::Plane},
    };
    for (const auto& entry : kWords) {
        // Matches by prefix on the upper-cased word; an empty or unknown word gives Flat.
        if (startsWith(word, entry.text))
            return entry.shading;
    }
    return Shading::Flat;
}

class Parser {
public:
    explicit Parser(Model3do& model) : model_(model) {}

    void line(std::string text)
    {
        // inBlockComment_ is passed on every line, so its state carries from one line to the next.
        cleanLine(text, inBlockComment_);
        if (text.empty())
            return;
        std::string upper = toUpper(text);
        std::string_view l = upper;
        // Order matters because matching is by prefix. OBJECTS and TEXTURES are caught by branches
        // that do nothing, so they never reach the OBJECT or TEXTURE branches. TEXTURE: and the
        // TEXTURE section keywords are tested before plain TEXTURE.
        if (startsWith(l, "3DONAME")) {
            model_.modelName = upperCut(valueOf(l, "3DONAME"), Model3do::kMaxModelName);
        } else if (startsWith(l, "OBJECTS")) {
        } else if (startsWith(l, "PALETTE")) {
            model_.paletteName = upperCut(valueOf(l, "PALETTE"), Model3do::kMaxName);
        } else if (startsWith(l, "VERTICES") && headerVertices_) {
            // Only the first VERTICES line before any object is passed over; later ones fall
            // through and open a vertex section.
            headerVertices_ = false;
        } else if (startsWith(l, "TEXTURES")) {
        } else if (startsWith(l, "OBJECT")) {
            // The model's own VERTICES line comes before the first object; a
            // VERTICES line inside an object always opens its vertex section.
            headerVertices_ = false;
            Model3doObject object;
            object.name = upperCut(objectName(l), Model3doObject::kMaxName);
            model_.objects.push_back(std::move(object));
        } else if (startsWith(l, "TEXTURE:")) {
            // A bare "TEXTURE:" of 8 characters adds DEFAULT.BM. A line with only blanks after the
            // colon adds nothing and takes no texture index.
            if (l.size() < 9) {
                model_.textures.emplace_back("DEFAULT.BM");
            } else {
                std::string_view value = valueOf(l, "TEXTURE:");
                if (!value.empty())
                    model_.textures.push_back(upperCut(value, Model3do::kMaxName));
            }
        } else if (startsWith(l, "TEXTURE VERTICES")) {
            section_ = Section::TextureVertices;
        } else if (startsWith(l, "TEXTURE QUADS")) {
            section_ = Section::TextureQuads;
        } else if (startsWith(l, "TEXTURE TRIANGLES")) {
            section_ = Section::TextureTriangles;
        } else if (startsWith(l, "TEXTURE")) {
            objectTexture(l);
        } else if (startsWith(l, "VERTICES")) {
            section_ = Section::Vertices;
        } else if (startsWith(l, "QUADS")) {
            section_ = Section::Quads;
        } else if (startsWith(l, "TRIANGLES")) {
            section_ = Section::Triangles;
        } else if (l.find(':') != std::string_view::npos) {
            // Only unrecognised lines that contain a colon are read as data; other unrecognised
            // lines are ignored.
            dataLine(l);
        }
    }

private:
    void objectTexture(std::string_view l)
    {
        if (model_.objects.empty())
            return;
        std::int32_t index = parseInt(valueOf(l, "TEXTURE"));
        if (index == -1)
            return;
        // Only textures listed before this line count, so an index pointing to a later TEXTURE:
        // line gives -1.
        bool known = index >= 0 && static_cast<std::size_t>(index) < model_.textures.size();
        model_.objects.back().texture = known ? index : -1;
    }

    std::string_view token(std::size_t i) const { return i < tokens_.size() ? tokens_[i] : std::string_view{}; }

    static std::int32_t reference(std::string_view text, std::size_t count)
    {
        std::int32_t index = parseInt(text);
        // For example, with 4 vertices so far, 3 is kept, while 4 or -2 give kNoVertex.
        return index >= 0 && static_cast<std::size_t>(index) < count ? index : kNoVertex;
    }

    // The element number and its colon come first and are skipped. Colons
    // separate values like blanks do, so "12:" and "12 :" and "12:0.5" all
    // read the same.
    void dataLine(std::string_view l)
    {
        // Data before any section keyword or any OBJECT line is dropped.
        if (section_ == Section::None || model_.objects.empty())
            return;
        Model3doObject& object = model_.objects.back();
        // tokens_ holds views into the caller's upper-cased line; they are valid only during this
        // call, and the vector is reused from line to line.
        split(l, " \t:", tokens_);
        switch (section_) {
        case Section::Vertices:
            object.vertices.push_back({parseFloat(token(1)), parseFloat(token(2)), parseFloat(token(3))});
            break;
        case Section::Quads:
        case Section::Triangles: {
            // For example, "3: 0 1 2 3 15 GOURAUD" in a quad section gives corners 0 to 3 (if the
            // object has 4 vertices so far), colour 15 and Gouraud shading. A missing token reads
            // as an empty view.
            std::size_t corners = section_ == Section::Quads ? 4 : 3;
            Model3doPolygon polygon;
            for (std::size_t c = 0; c < corners; ++c)
                polygon.vertices[c] = reference(token(1 + c), object.vertices.size());
            // Only the low byte is kept, so 300 becomes 44.
            polygon.colour = static_cast<std::uint8_t>(parseInt(token(1 + corners)) & 0xFF);
            polygon.shading = shadingOf(token(2 + corners));
            (section_ == Section::Quads ? object.quads : object.triangles).push_back(polygon);
            break;
        }
        case Section::TextureVertices:
            object.textureVertices.push_back({parseFloat(token(1)), parseFloat(token(2))});
            break;
        case Section::TextureQuads: {
            std::array<std::int32_t, 4> quad{};
            for (std::size_t c = 0; c < 4; ++c)
                quad[c] = reference(token(1 + c), object.textureVertices.size());
            object.textureQuads.push_back(quad);
            break;
        }
        case Section::TextureTriangles: {
            std::array<std::int32_t, 3> triangle{};
            for (std::size_t c = 0; c < 3; ++c)
                triangle[c] = reference(token(1 + c), object.textureVertices.size());
            object.textureTriangles.push_back(triangle);
            break;
        }
        case Section::None:
            break;
        }
    }

    Model3do& model_;
    Section section_ = Section::None;
    bool headerVertices_ = true;
    bool inBlockComment_ = false;
    std::vector<std::string_view> tokens_;
};

} // namespace

void Model3do::setName(std::string_view name)
{
    name_ = upperCut(name, kMaxName);
}

std::size_t Model3do::vertexCount() const
{
    std::size_t count = 0;
    for (const auto& object : objects)
        count += object.vertices.size();
    return count;
}

std::size_t Model3do::polygonCount() const
{
    std::size_t count = 0;
    for (const auto& object : objects)
        count += object.quads.size() + object.triangles.size();
    return count;
}

Model3doBounds Model3do::bounds() const
{
    Model3doBounds box;
    bool any = false;
    for (const auto& object : objects) {
        for (const auto& vertex : object.vertices) {
            for (std::size_t c = 0; c < 3; ++c) {
                // The first vertex sets both corners, and with no vertices the box stays as
                // constructed. For example, (1,5,-2) and (3,0,4) give min (1,0,-2) and max
                // (3,5,4).
                box.min[c] = any ? std::min(box.min[c], vertex[c]) : vertex[c];
                box.max[c] = any ? std::max(box.max[c], vertex[c]) : vertex[c];
            }
            any = true;
        }
    }
    return box;
}

Model3do parse3do(std::span<const std::uint8_t> data, std::string_view name)
{
    Model3do model;
    model.setName(name);
    Parser parser(model);
    // Lines end at CR LF, LF or CR; a final Ctrl-Z is the DOS end-of-file mark.
    std::size_t end = data.size();
    // Only a Ctrl-Z in the last byte is dropped; one anywhere else stays in the text.
    if (end > 0 && data[end - 1] == 26)
        --end;
    std::size_t i = 0;
    while (i < end) {
        std::size_t start = i;
        while (i < end && data[i] != '\r' && data[i] != '\n')
            ++i;
        // Empty lines are passed on too, and the parser returns on them. A last line with no line
        // end is still parsed.
        parser.line(std::string(reinterpret_cast<const char*>(data.data() + start), i - start));
        if (i < end) {
            // For example, "A\r\n\r\nB" gives A, then an empty line, then B.
            if (data[i] == '\r' && i + 1 < end && data[i + 1] == '\n')
                ++i;
            ++i;
        }
    }
    return model;
}

Model3do read3do(GameFile& file)
{
    // A file that cannot be opened still gives a named model with no objects and the reason in
    // problem.
    if (!file.begin()) {
        Model3do model;
        model.setName(fileNamePart(file.name()));
        model.problem = "cannot open " + file.name();
        return model;
    }
    // The contents are parsed into copied strings before close() is called.
    Model3do model = parse3do(file.contents(), fileNamePart(file.name()));
    file.close();
    return model;
}

Model3do read3doFile(const std::string& path)
{
    GameFile file;
    file.openLoose(path);
    return read3do(file);
}

} // namespace zotel
