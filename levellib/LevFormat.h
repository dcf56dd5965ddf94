#pragma once
// The LEV file: the level's header, texture table and sectors with their
// vertices and walls.

#include <ostream>
#include <string>

namespace zotel {

class GameFile;
class Level;

// Reads LEV text into a freshly constructed level. Sections may come in any
// order; count lines are not used; links are resolved when all lines are
// read. Lines no keyword matches go to the level's lineHook. False only when
// the source cannot be opened; the level then has no sectors.
bool readLev(Level& level, GameFile& source);
bool readLevFile(Level& level, const std::string& path);

// The LEV text of the level, with CR LF line ends.
std::string levText(Level& level);
bool writeLev(Level& level, std::ostream& out);
// Writes through a temporary file; false, with any existing file left as it
// was, when the file cannot be written.
bool writeLevFile(Level& level, const std::string& path);

} // namespace zotel
