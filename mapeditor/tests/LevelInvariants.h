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

#include <string>
#include <unordered_map>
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
    struct Outline {
        std::vector<float> points;
        std::vector<int> walls; // left and right vertex numbers
    };
    static Outline outlineOf(const Sector& sector);

    Level& level_;
    std::unordered_map<const Sector*, Outline> outlines_;
    std::int32_t currentSector_;
    std::int32_t currentCamera_;
    std::int32_t currentObject_;
    std::unordered_map<const Sector*, std::pair<std::int32_t, std::int32_t>> sectorCurrents_;
};

} // namespace zotel::testlevels
