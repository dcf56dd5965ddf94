/*
 * Point-in-sector tests, sector lookup by position, and bounding boxes, using only the x and z of
 * vertices plus the sector altitudes for 3D tests.
 */
#include "levellib/Level.h"

#include <algorithm>

namespace zotel {

// Even-odd rule on a ray towards +x. For the START square and point (0,0), the walls at x=16 and
// x=-16 cross z=0, and only 16 lies right of the point, so it is inside. Walls missing a vertex
// are skipped.
bool Level::containsPoint(const Sector& sector, float x, float z)
{
    bool inside = false;
    for (const auto& wall : sector.walls()) {
        if (!wall->hasVertices())
            continue;
        double x1 = wall->left->x;
        double z1 = wall->left->z;
        double x2 = wall->right->x;
        double z2 = wall->right->z;
        // An edge counts when exactly one end lies above the point's height,
        // so a horizontal edge never does and a vertex at that height is
        // counted once between its two edges.
        if ((z < z1) != (z < z2)) {
            // z1 and z2 differ here, so the divisor is never zero.
            double crossing = x1 + (x2 - x1) * (z - z1) / (z2 - z1);
            if (x < crossing)
                inside = !inside;
        }
    }
    return inside;
}

bool Level::containsPoint3D(const Sector& sector, float x, float y, float z)
{
    // Y points down, so a point is inside when it lies between the ceiling above and the floor
    // below.
    return y <= sector.floorAltitude && y >= sector.ceilingAltitude && containsPoint(sector, x, z);
}

Sector* Level::sectorAt(float x, float z) const
{
    for (const auto& sector : sectors_) {
        // Mode 1 searches every layer; any other mode only the current layer. The first match in
        // sector order wins.
        if (layerDisplayMode != 1 && sector->layer != currentLayer)
            continue;
        if (containsPoint(*sector, x, z))
            return sector.get();
    }
    return nullptr;
}

Sector* Level::sectorAt3D(float x, float y, float z) const
{
    for (const auto& sector : sectors_) {
        if (containsPoint3D(*sector, x, y, z))
            return sector.get();
    }
    return nullptr;
}

// A sector without vertices gives a default Bounds.
Bounds Level::bounds(const Sector& sector)
{
    Bounds box;
    bool first = true;
    for (const auto& vertex : sector.vertices()) {
        if (first) {
            box = {vertex->x, vertex->z, vertex->x, vertex->z};
            first = false;
            continue;
        }
        box.minX = std::min(box.minX, vertex->x);
        box.minZ = std::min(box.minZ, vertex->z);
        box.maxX = std::max(box.maxX, vertex->x);
        box.maxZ = std::max(box.maxZ, vertex->z);
    }
    return box;
}

Bounds Level::levelBounds() const
{
    Bounds box;
    bool first = true;
    for (const auto& sector : sectors_) {
        // Vertex-less sectors are skipped so their default boxes do not widen the result.
        if (sector->vertexCount() == 0)
            continue;
        Bounds part = bounds(*sector);
        if (first) {
            box = part;
            first = false;
            continue;
        }
        box.minX = std::min(box.minX, part.minX);
        box.minZ = std::min(box.minZ, part.minZ);
        box.maxX = std::max(box.maxX, part.maxX);
        box.maxZ = std::max(box.maxZ, part.maxZ);
    }
    return box;
}

// The bounding-box centre, not the centroid: the COMPLETE triangle gives (-34, 0).
std::array<float, 2> Level::centre(const Sector& sector)
{
    Bounds box = bounds(sector);
    return {(box.minX + box.maxX) * 0.5f, (box.minZ + box.maxZ) * 0.5f};
}

} // namespace zotel
