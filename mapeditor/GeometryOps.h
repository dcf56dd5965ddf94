#pragma once
// The map editor's geometry edits: the operations behind the keys that make,
// split, join, adjoin and delete sectors, walls and vertices, and the small
// building blocks they share.
//
// Each operation acts on the current elements and the selection of the level
// (EditModes.h, Selection.h) and checks for itself that they exist: when
// something it needs is missing it changes nothing and says so through
// EditOutcome::changed. Which key means which operation in which mode is the
// caller's business.
//
// Links: an operation that destroys a wall, vertex, sector, object or camera
// first takes every link to it away (mirrors, walk links, objects' sectors),
// and leaves the current indices inside their lists. An operation that
// changes a sector's outline discards that sector's mesh.

#include "levellib/Level.h"
#include "mapeditor/TextureSizes.h"
#include "mapeditor/ViewTransform.h"

#include <span>
#include <string>
#include <vector>

namespace zotel {

// Property panels an edit asks to refresh.
enum PanelBits : unsigned { kSectorPanel = 1, kWallPanel = 2, kVertexPanel = 4, kObjectPanel = 8, kCameraPanel = 16 };

// What an editing operation did. `changed` false means nothing at all was
// touched (the precondition was not met); a changed level wants a repaint.
struct EditOutcome {
    bool changed = false;
    unsigned panels = 0;   // PanelBits to refresh
    std::string status;    // status message to show ("Adjoined 2 walls."), or empty
};

// --- Building blocks (SectorTemplates.cpp) -----------------------------------

// A new sector on the current layer with the template's floor and ceiling
// textures, name, altitudes, flags, layer and light; no walls, no vertices.
Sector* newSectorLike(Level& level, const Sector& templ);

// A wall of `sector` from `left` to `right` dressed like `templ`: its mid,
// top, bottom and sign textures, light and flags. Adjoins are not copied.
Wall* addWallLike(Level& level, Sector& sector, Vertex* left, Vertex* right, const Wall& templ);

// Cuts the wall in two at its midpoint: a new vertex there, and a new wall
// (appended to the sector, dressed like `wall`) from it to the old right end,
// which the wall now stops at. Returns the new wall; none, with nothing
// changed, when the wall lacks a vertex. Adjoins are the caller's concern.
Wall* splitWall(Level& level, Wall& wall);

// The first wall of the level, other than `wall`, that runs from `wall`'s
// right end to its left end at exactly the same points and has no partner
// yet; none when `wall` lacks a vertex.
Wall* adjoinPartner(const Level& level, const Wall& wall);

// Groups walls, taken in the given order, into connected chains. A wall
// joins the chain being built when its right end is the chain's start (put
// in front), its left end the chain's end (put at the end), or when the
// chain continues across an adjoin: the mirror of the wall's next wall is
// the wall before the chain's first (in front), or the mirror of its
// previous wall is the wall after the chain's last (at the end). The lowest
// wall that fits is placed each time; when none fits, the lowest unplaced
// wall starts the next chain. A wall without vertices is a chain of its own;
// a wall given twice is placed once.
std::vector<std::vector<Wall*>> wallChains(std::span<Wall* const> walls);

// The chains of all of a sector's walls, in wall order: its closed outlines.
std::vector<std::vector<Wall*>> wallLoops(const Sector& sector);

// --- Operations behind the keys ----------------------------------------------

// A, Wall mode: links the current (unlinked) wall with the first wall of any
// sector that runs exactly the other way between the same two points and
// has no partner yet. "Adjoined 2 walls."
EditOutcome adjoinCurrentWall(Level& level);

// Alt+A, any mode: unlinks the current wall from its partner, both sides.
// "Unadjoined 2 walls."
EditOutcome unadjoinCurrentWall(Level& level);

// Insert, Wall mode: splits the current wall at its midpoint; when it was
// adjoined its partner is split too and the halves stay linked across.
EditOutcome splitCurrentWall(Level& level);

// E, Wall mode: builds a new sector outside the current (unlinked) wall, as
// deep as a quarter of the wall's length, adjoined to it. The new sector
// becomes current.
EditOutcome extrudeCurrentWall(Level& level);

// Insert, Sector mode: a copy of the current sector (no adjoins) centred at
// the map point (x, z). The copy becomes current.
EditOutcome duplicateCurrentSector(Level& level, float x, float z);

// Insert, Object mode: a copy of the current object at (x, z), at floor
// height of the sector there. The copy becomes current. Nothing without an
// object list.
EditOutcome duplicateCurrentObject(Level& level, float x, float z);

// Insert, Camera mode: a camera at (x, z) at eye height above the floor
// there. It becomes current.
EditOutcome newCameraAt(Level& level, float x, float z);

// Delete: removes the current element of the edit mode. A wall or vertex
// goes only when its outline keeps at least three walls.
EditOutcome deleteCurrent(Level& level);

// F, Sector or Wall mode: reverses every wall of the current sector. The
// adjoins stay.
EditOutcome flipCurrentSector(Level& level);

// Ctrl+K: a regular polygon of `sides` corners around (cx, cz), its first
// corner at `rotationDegrees`, cut out of the current sector as an adjoined
// sector of its own. Nothing unless 3 <= sides <= 256 and
// 0 < radius < 4096 (all finite).
EditOutcome createSubsector(Level& level, float cx, float cz, double radius, int sides, double rotationDegrees);

// Ctrl+L: every sector that has exactly two corners at the places of the
// selected vertices, not neighbours on one outline, is cut in two along the
// line between them; the two parts are adjoined along the cut.
EditOutcome splitSectorsAtSelectedVertices(Level& level);

// Shift+Z: the first selected sector absorbs the other selected ones; the
// walls they shared disappear and their corners merge.
EditOutcome joinSelectedSectors(Level& level);

// --- Stitching and distribution ----------------------------------------------

// The parts of a wall a stitch works on.
enum TextureParts : unsigned { kTopPart = 1, kMidPart = 2, kBottomPart = 4 };

// F5: the selected walls, grouped into chains (wallChains, over the walls of
// every sector in sector order and wall order), get texture offsets that
// continue from the first wall of each chain of two or more walls, which
// keeps its own: each wall starts horizontally where the one before ended,
// and vertically where it stood, shifted by the step in floor height, both
// within one repeat of its texture. Requested parts go top, mid, bottom. A
// chain stops at a wall whose texture has no known size in `sizes` (walls
// before it keep their new offsets) and is left alone for a part when its
// first wall's texture has none. "Stitched 12 walls."
EditOutcome stitchForward(Level& level, unsigned parts, const TextureSizes& sizes);

// F6: the same backward from the last wall of each chain, which keeps its
// offsets.
EditOutcome stitchBackward(Level& level, unsigned parts, const TextureSizes& sizes);

enum class Distribution { FloorsAndCeilings, Floors, Ceilings, Light };

// F8: grades the floors, ceilings or light of each array of selected sectors
// (SectorArrays.h) of more than two sectors along its chain, from one end's
// value to the other's. An array without exactly two end points is left
// alone and its warning appended to `warnings` (to be shown as a notice
// captioned "Warning"), once per array; arrays of one or two
// sectors are passed over quietly. Light is cut to whole numbers toward
// zero and kept at most 31. "Distributed 7 sectors."
EditOutcome distributeSelected(Level& level, Distribution what, std::vector<std::string>& warnings);

// F8, Object mode: the current object's Y becomes the floor altitude of the
// sector at its X and Z (lowered by the sector's second altitude when that
// is negative), or with `atCeiling` the ceiling altitude. Nothing without a
// current object or outside every sector.
EditOutcome putCurrentObjectOnFloor(Level& level, bool atCeiling);

// Draw mode, closing an outline (DrawSector.cpp): a new sector whose corners
// are `corners` in either direction round, stored clockwise like every
// sector, dressed like the current sector and the nearest of its walls (the
// defaults of a new level without one). Each new wall that runs exactly the
// other way along an unlinked wall of another sector is adjoined to it. An
// outline wholly inside one editable sector, touching none of its walls and
// holding none of its corners, is cut out of it like a subsector: the outer
// sector gets a hole adjoined to the new ring. The new sector becomes
// current. Refused, with the reason as status and nothing changed, with
// fewer than three corners, a corner not finite, a wall of no length, or
// walls that cross or touch each other.
EditOutcome drawSector(Level& level, std::span<const MapPoint> corners);

} // namespace zotel
