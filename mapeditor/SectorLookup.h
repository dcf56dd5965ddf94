#pragma once
// Finding the sectors that hold many points at once (the objects of a frame):
// the same answer as Level::sectorAt3D, without testing every sector for
// every point.
//
// The sectors are sorted into bands of Z by their vertices' extent. A sector
// can only hold a point whose Z lies within that extent (otherwise no wall
// crosses the point's height), nor one to the right of its largest X, so
// only the sectors of the point's band are tested, in list order, and the
// first that holds the point is the answer, as for sectorAt3D.

#include "levellib/Level.h"

#include <cstdint>
#include <vector>

namespace zotel {

class SectorLookup {
public:
    // Takes the level's sectors as they are now; build again after edits.
    explicit SectorLookup(const Level& level);

    // The first sector (any layer) whose floor, ceiling and outline hold the
    // point, or none.
    const Sector* sectorAt3D(float x, float y, float z) const;

private:
    struct Entry {
        const Sector* sector;
        Bounds bounds;
    };

    std::size_t bandOf(float z) const;

    std::vector<Entry> entries_;                    // sectors with vertices, in list order
    std::vector<std::vector<std::uint32_t>> bands_; // entry indices, ascending
    float minZ_ = 0.0f;
    float maxZ_ = 0.0f;
    double bandHeight_ = 1.0;
};

} // namespace zotel
