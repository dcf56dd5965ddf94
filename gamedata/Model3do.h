#pragma once
// 3DO models: text files listing a model's objects, each with vertices,
// quads and triangles (colour and shading), and optional texture vertices
// and texture polygons.

#include "gamedata/Resource.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zotel {

class GameFile;

enum class Shading : std::int32_t { Flat = 1, Gouraud = 2, Vertex = 3, Texture = 4, GourTex = 5, Plane = 6 };

inline constexpr std::int32_t kNoVertex = -1;

struct Model3doPolygon {
    std::uint8_t colour = 0;
    Shading shading = Shading::Flat;
    // Indices into the object's vertices, kNoVertex where the file named a
    // vertex that was not there. A triangle leaves the fourth one kNoVertex.
    std::array<std::int32_t, 4> vertices{kNoVertex, kNoVertex, kNoVertex, kNoVertex};
};

struct Model3doObject {
    static constexpr std::size_t kMaxName = 32;

    std::string name;
    std::vector<std::array<float, 3>> vertices;
    std::vector<Model3doPolygon> quads;
    std::vector<Model3doPolygon> triangles;
    std::vector<std::array<float, 2>> textureVertices;
    std::vector<std::array<std::int32_t, 4>> textureQuads;
    std::vector<std::array<std::int32_t, 3>> textureTriangles;
    // Index into the model's textures, or -1.
    std::int32_t texture = -1;
};

struct Model3doBounds {
    std::array<float, 3> min{};
    std::array<float, 3> max{};
};

class Model3do : public Resource {
public:
    static constexpr std::size_t kMaxName = 12;
    static constexpr std::size_t kMaxModelName = 8;

    std::string modelName;
    std::string paletteName = "DEFAULT.PAL";
    std::vector<Model3doObject> objects;
    // The texture names the model lists, in file order.
    std::vector<std::string> textures;
    // Why the file was not read; empty when it was.
    std::string problem;

    const std::string& name() const { return name_; }
    void setName(std::string_view name);

    std::size_t vertexCount() const;
    // Quads and triangles of all objects.
    std::size_t polygonCount() const;
    // Over every vertex of every object; all 0 for a model without vertices.
    Model3doBounds bounds() const;

private:
    std::string name_;
};

// Parses a 3DO file. Unreadable numbers and missing values read as 0, and
// polygons keep their corners that name no vertex as kNoVertex: a model is
// never rejected for its contents.
Model3do parse3do(std::span<const std::uint8_t> data, std::string_view name);
Model3do read3do(GameFile& file);
Model3do read3doFile(const std::string& path);

} // namespace zotel
