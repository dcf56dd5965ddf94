#pragma once
// The O file: a level's object resource lists and its objects with their
// logic sequences.

#include <ostream>
#include <string>

namespace zotel {

class GameFile;
class ObjectList;

// Reads O text into the list. The objects and the four resource tables start
// empty; the name changes only with a LEVELNAME line; the other fields keep
// their values. Count lines are not used; a resource line without a name is
// an empty entry that keeps its place, so DATA indices stay right. False only
// when the source cannot be opened; the list is then empty.
bool readObjects(ObjectList& list, GameFile& source);
bool readObjectsFile(ObjectList& list, const std::string& path);

// The O text of the list, with CR LF line ends. Positions are written as
// stored (Y down), whatever the level's user-facing altitude sign.
std::string objectsText(const ObjectList& list);
bool writeObjects(const ObjectList& list, std::ostream& out);
// Writes through a temporary file; false, with any existing file left as it
// was, when the file cannot be written.
bool writeObjectsFile(const ObjectList& list, const std::string& path);

} // namespace zotel
