#include "mapeditor/GeometryOps.h"

#include "mapeditor/EditModes.h"

#include <cmath>

namespace zotel {

EditOutcome extrudeCurrentWall(Level& level)
{
    Wall* wall = currentWall(level);
    if (wall == nullptr || !wall->hasVertices() || wall->adjoinSector != nullptr || wall->mirrorWall != nullptr)
        return {};
    const Vertex& left = *wall->left;
    const Vertex& right = *wall->right;

    // Walls run clockwise round their sector, so the sector lies on the
    // wall's right; the normal (dz, -dx) points there and the new sector
    // goes the other way, as deep as a quarter of the wall.
    const double dx = static_cast<double>(right.x) - left.x;
    const double dz = static_cast<double>(right.z) - left.z;
    const double length = std::hypot(dx, dz);
    double nx = dz;
    double nz = -dx;
    if (length > 0.0) {
        nx /= length;
        nz /= length;
    }
    const double depth = 0.25 * length;
    const auto outX = [&](const Vertex& v) { return static_cast<float>(v.x - nx * depth); };
    const auto outZ = [&](const Vertex& v) { return static_cast<float>(v.z - nz * depth); };

    Sector& sector = *newSectorLike(level, *wall->sector());
    sector.setName("");
    Vertex* p = level.addVertexCopy(sector, left);
    Vertex* q = level.addVertex(sector, outX(left), outZ(left));
    Vertex* u = level.addVertex(sector, outX(right), outZ(right));
    Vertex* w = level.addVertexCopy(sector, right);
    addWallLike(level, sector, p, q, *wall);
    addWallLike(level, sector, q, u, *wall);
    addWallLike(level, sector, u, w, *wall);
    Wall* back = addWallLike(level, sector, w, p, *wall);
    sector.currentWall = 1;
    level.adjoin(*wall, *back, false);
    level.currentSector = level.sectorIndex(&sector);
    return {true, kSectorPanel | kWallPanel | kVertexPanel, {}};
}

} // namespace zotel
