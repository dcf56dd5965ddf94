// Sector outlines from untrusted bytes: any vertices (coincident, collinear,
// not numbers) and any walls between them (crossing, doubled, open, of zero
// length) give a mesh or a reported failure, never a crash; every triangle
// names points of the mesh, and a failed sector is reported once.
//
// Bytes: the vertex count, then for each vertex either two signed bytes
// (a coarse grid, where coincidences and crossings are common) or, after a
// 0x80 marker, two raw 32-bit floats; then pairs of vertex indices, one wall
// each.

#include "levellib/Level.h"
#include "preview/SectorMeshBuilder.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace zotel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    std::size_t at = 0;
    const std::size_t count = data[at++] % 64;
    Level level;
    Sector& sector = *level.addSector();
    for (std::size_t i = 0; i < count && at + 2 <= size; ++i) {
        float x = static_cast<float>(static_cast<std::int8_t>(data[at]));
        float z = static_cast<float>(static_cast<std::int8_t>(data[at + 1]));
        if (data[at] == 0x80 && at + 9 <= size) {
            std::memcpy(&x, data + at + 1, 4);
            std::memcpy(&z, data + at + 5, 4);
            at += 9;
        } else {
            at += 2;
        }
        level.addVertex(sector, x, z);
    }
    if (sector.vertexCount() > 0) {
        for (; at + 2 <= size; at += 2)
            level.addWall(sector, sector.vertexAt(data[at] % sector.vertexCount()),
                          sector.vertexAt(data[at + 1] % sector.vertexCount()));
    }

    int reports = 0;
    level.meshErrorHook = [&reports](int index, Level&) {
        if (index != 0)
            std::abort();
        ++reports;
    };
    const SectorMesh& mesh = currentMesh(sector);
    currentMesh(sector);
    if (reports > 1 || !meshIsCurrent(sector))
        std::abort();
    for (const auto& triangle : mesh.triangles)
        for (const std::int32_t index : triangle)
            if (index < 0 || static_cast<std::size_t>(index) >= mesh.points.size())
                std::abort();
    return 0;
}
