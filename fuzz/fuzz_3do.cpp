// 3DO models from untrusted text: every polygon corner names a vertex of its
// own object or none, every texture reference names a listed texture, names
// keep their length limits, and the bounds are finite.

#include "gamedata/Model3do.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>

using namespace zotel;

namespace {

// Aborting makes the fuzzer record the input as a crash.
void check(bool condition)
{
    if (!condition)
        std::abort();
}

// A corner is either kNoVertex or an index inside the list: with 4 vertices, 3 passes and 4 or any
// negative value other than kNoVertex aborts.
void checkCorner(std::int32_t index, std::size_t count)
{
    check(index == kNoVertex || (index >= 0 && static_cast<std::size_t>(index) < count));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The fixed name lets the parser run over raw bytes that come from no file.
    Model3do model = parse3do(std::span<const std::uint8_t>(data, size), "FUZZ.3DO");
    check(model.modelName.size() <= Model3do::kMaxModelName);
    check(model.paletteName.size() <= Model3do::kMaxName);
    for (const auto& texture : model.textures)
        check(!texture.empty() && texture.size() <= Model3do::kMaxName);
    for (const auto& object : model.objects) {
        check(object.name.size() <= Model3doObject::kMaxName);
        // -1 marks an object without a texture; any other value must index model.textures.
        check(object.texture == -1
              || (object.texture >= 0 && static_cast<std::size_t>(object.texture) < model.textures.size()));
        for (const auto& quad : object.quads) {
            for (auto corner : quad.vertices)
                checkCorner(corner, object.vertices.size());
        }
        for (const auto& triangle : object.triangles) {
            for (auto corner : triangle.vertices)
                checkCorner(corner, object.vertices.size());
            // Triangles use the same four-slot corner array as quads, so their fourth slot must
            // stay empty.
            check(triangle.vertices[3] == kNoVertex);
        }
        for (const auto& quad : object.textureQuads) {
            for (auto corner : quad)
                checkCorner(corner, object.textureVertices.size());
        }
        for (const auto& triangle : object.textureTriangles) {
            for (auto corner : triangle)
                checkCorner(corner, object.textureVertices.size());
        }
    }
    // Each of the three axes must have finite bounds with min not above max.
    Model3doBounds box = model.bounds();
    for (std::size_t c = 0; c < 3; ++c)
        check(std::isfinite(box.min[c]) && std::isfinite(box.max[c]) && box.min[c] <= box.max[c]);
    // The polygon count may not exceed the input length in bytes, so polygons cannot outnumber the
    // bytes that describe them.
    check(model.polygonCount() <= size);
    return 0;
}
