#pragma once
// The level check: what would make the game misbehave or crash on a level,
// its objects and its INF script, found before the game finds it.
//
// checkLevel only reads; it never changes the level, the objects or the
// script. Each finding names one element by its numbers as the files count
// them (sector, wall, vertex, object or INF item) and carries one sentence a
// designer can act on. A problem shared by two elements (two walls that
// cross, an adjoin pair whose ends differ) is reported once, on the first.

#include "levellib/ResourceTable.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zotel {

class InfScript;
class Level;
class ObjectList;

enum class CheckSeverity { Error, Warning };

// What was found; tests and the editor's list tell findings apart by it.
enum class CheckProblem {
    TooFewWalls,       // a sector with fewer than three walls (none included)
    ZeroLengthWall,
    OpenOutline,       // a vertex not started by one wall and ended by one
    CrossingWalls,
    SamePlaceVertices,
    CeilingBelowFloor,
    OneSidedAdjoin,    // the wall the adjoin names is missing or does not point back
    AdjoinEndsApart,
    MirrorWithoutAdjoin,
    ObjectOutside,
    ObjectOutsideHeight,
    DataOutOfList,
    NoPlayerStart,
    SeveralPlayerStarts,
    MissingResource,
    InfNoSector,
    InfNoWall,
    InfMissingClient,  // a CLIENT naming a sector or wall the level lacks
    InfMissingTarget,  // a TARGET naming a sector the level lacks
};

enum class CheckElement { Level, Sector, Wall, Vertex, Object, InfItem, Resource };

struct CheckFinding {
    CheckSeverity severity = CheckSeverity::Error;
    CheckProblem problem = CheckProblem::TooFewWalls;
    CheckElement element = CheckElement::Level;
    int sector = -1; // the sector of a sector, wall or vertex; -1 otherwise
    int index = -1;  // wall, vertex, object or INF item number; -1 for a sector or the level
    std::string name; // sector name, INF item name or resource name; may be empty
    std::string message;
};

// Whether a resource of that kind and file name can be found (project
// folder, game archives). Names are as the level holds them.
using ResourceLookup = std::function<bool(ResourceKind kind, std::string_view name)>;

// Checks the level and, when given, its objects and INF script; resources
// are looked up only when `lookup` is set. Findings come in the order of the
// checks: geometry, links, objects, resources, INF.
std::vector<CheckFinding> checkLevel(const Level& level, const ObjectList* objects, const InfScript* inf,
                                     const ResourceLookup& lookup = {});

// "sector 3 (HALL) wall 2", "object 7", "INF item 4 (DOOR)", "level".
std::string describeElement(const CheckFinding& finding);
std::string_view severityWord(CheckSeverity severity); // "error" or "warning"
std::string_view elementWord(CheckElement element);    // "sector", "wall", ...
std::string_view problemWord(CheckProblem problem);    // "open-outline", "crossing-walls", ...

} // namespace zotel
