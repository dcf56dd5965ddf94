#include "mapeditor/GeometryOps.h"

#include "mapeditor/EditModes.h"

#include <cmath>
#include <numbers>

namespace zotel {

namespace {

constexpr int kMinSides = 3;
constexpr int kMaxSides = 256;
constexpr double kMaxRadius = 4096.0;

Wall* addPlainWall(Level& level, Sector& sector, Vertex* left, Vertex* right, ResourceEntry* texture)
{
    Wall* wall = level.addWall(sector, left, right);
    wall->mid.texture = texture;
    wall->top.texture = texture;
    wall->bottom.texture = texture;
    return wall;
}

} // namespace

EditOutcome createSubsector(Level& level, float cx, float cz, double radius, int sides, double rotationDegrees)
{
    Sector* outer = currentSector(level);
    if (outer == nullptr || sides < kMinSides || sides > kMaxSides)
        return {};
    // The comparisons are written so that NaN fails them.
    if (!(radius > 0.0 && radius < kMaxRadius) || !std::isfinite(rotationDegrees) || !std::isfinite(cx)
        || !std::isfinite(cz))
        return {};

    // Ring i runs from corner i + 1 to corner i, clockwise like every
    // sector; the hole in the outer sector runs the other way round, and
    // ring wall i is the other side of hole wall i.
    Sector& inner = *newSectorLike(level, *outer);
    inner.setName("");
    const double start = rotationDegrees * std::numbers::pi / 180.0;
    const double step = 2.0 * std::numbers::pi / sides;
    const auto count = static_cast<std::size_t>(sides);
    std::vector<Vertex*> ring(count);
    std::vector<Vertex*> hole(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double angle = static_cast<double>(i) * step + start;
        ring[i] = level.addVertex(inner, static_cast<float>(std::cos(angle) * radius + cx),
                                  static_cast<float>(std::sin(angle) * radius + cz));
    }
    ResourceEntry* texture = level.ensureTexture("RWCLEAN1.BM");
    std::vector<Wall*> ringWalls(count);
    for (std::size_t i = 0; i < count; ++i)
        ringWalls[i] = addPlainWall(level, inner, ring[(i + 1) % count], ring[i], texture);
    for (std::size_t i = 0; i < count; ++i)
        hole[i] = level.addVertexCopy(*outer, *ring[i]);
    for (std::size_t i = 0; i < count; ++i) {
        Wall* holeWall = addPlainWall(level, *outer, hole[i], hole[(i + 1) % count], texture);
        level.adjoin(*ringWalls[i], *holeWall, false);
    }
    outer->invalidateMesh();
    return {true, kSectorPanel | kWallPanel | kVertexPanel, {}};
}

} // namespace zotel
