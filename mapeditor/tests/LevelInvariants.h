#pragma once
// Checks the rules a level keeps across any edit:
//   - a wall's vertices are vertices of the wall's own sector (or none);
//   - every link (mirror, adjoin and walk sector, an object's sector) points
//     at an element the level holds now, so never at a destroyed one;
//   - links are symmetric: a mirror's mirror is the wall, and a wall's
//     adjoin sector is its mirror's sector;
//   - the current indices lie inside their lists, are 0 for an empty list,
//     or are left as the edit found them;
//   - a sector whose outline the edit changed has lost its mesh;
//   - optionally, every outline is closed: each wall's right end is the
//     left end of exactly one wall of the sector, and each vertex is used.
//
// Take a LevelWatch before the edit and ask it for faults() after.

#include "levellib/Level.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zotel::testlevels {

class LevelWatch {
public:
    // Records the level as it is and marks every mesh as built, so that
    // faults() can tell which ones the edit discarded.
    explicit LevelWatch(Level& level);

    // One line per broken rule; empty when all hold.
    std::string faults(bool closedOutlines = false) const;

private:
    // What the edit may not change unseen: a sector's outline (its corners
    // and the ends of its walls, a range of `outlines_`) and its current
    // wall and vertex.
    struct SectorRecord {
        const Sector* sector;
        std::size_t begin;
        std::size_t end;
        std::int32_t currentWall;
        std::int32_t currentVertex;
    };
    static void appendOutline(const Sector& sector, std::vector<std::uintptr_t>& out);
    const SectorRecord* recordOf(const Sector* sector) const;

    Level& level_;
    std::vector<SectorRecord> records_; // sorted by sector address
    std::vector<std::uintptr_t> outlines_;
    std::int32_t currentSector_;
    std::int32_t currentCamera_;
    std::int32_t currentObject_;
};

} // namespace zotel::testlevels
