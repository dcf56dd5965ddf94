#pragma once
// The LEV file: the level's header, texture table and sectors with their
// vertices and walls.

#include <cstdint>
#include <ostream>
#include <string>

namespace zotel {

class GameFile;
class Level;

// What a read learned about the file besides the level itself.
struct LevReadReport {
    bool opened = false;   // the source could be read
    bool isLevel = false;  // the first meaningful line is a LEV version line ("LEV 2.1"; any case, after blank lines or leading blanks)
    bool complete = false; // isLevel, and every sector NUMSECTORS declares was read whole (its vertex and wall counts met)
    std::int32_t declaredSectors = -1; // NUMSECTORS, or -1 when absent
    std::int32_t readSectors = 0;      // sectors read
};

// Reads LEV text into a freshly constructed level. Sections may come in any
// order; count lines are not used to read; links are resolved when all lines
// are read. Lines no keyword matches go to the level's lineHook. A label or
// keyword without its value leaves the field as it was, and an unknown label
// on a wall or vertex line takes the values after it with it.
//
// The report tells whether the file looks like a level and whether it was
// cut short. A sector is read whole when its VERTICES and WALLS count lines
// were read and at least as many vertex and wall lines followed, each
// reaching its last value (Z: of a vertex, LIGHT: of a wall). A file that
// ends inside a sector, before its count lines, before the lines they
// announce or inside one of them, leaves that sector cut off. Without a
// NUMSECTORS line nothing says how many sectors the file should hold, so it
// is not complete either. A file that is no level is still read like any
// other.
LevReadReport readLevChecked(Level& level, GameFile& source);
LevReadReport readLevFileChecked(Level& level, const std::string& path);

// readLevChecked that reports only whether the source could be opened; the
// level then has no sectors when it could not.
bool readLev(Level& level, GameFile& source);
bool readLevFile(Level& level, const std::string& path);

// The LEV text of the level, with CR LF line ends.
std::string levText(Level& level);
bool writeLev(Level& level, std::ostream& out);
// Writes through a temporary file; false, with any existing file left as it
// was, when the file cannot be written.
bool writeLevFile(Level& level, const std::string& path);

} // namespace zotel
