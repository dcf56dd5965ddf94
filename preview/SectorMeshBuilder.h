#pragma once
// The floor and ceiling triangulation of a sector, kept in the sector's
// mesh until its outline changes.
//
// The points are the sector's vertices and the segments its walls; the
// triangulation of that graph keeps the triangles whose centroid lies inside
// the sector by the even-odd rule over the walls (Level::containsPoint), so
// the inside of an inner loop of walls (a pillar) stays open and anything
// outside is dropped.
//
// A sector that cannot be triangulated (crossing walls, a coordinate that is
// not a number) keeps a built mesh without triangles, so it is not tried
// again until its outline changes, and the level's meshErrorHook hears of
// it. A sector with fewer than three vertices or without walls gets an empty
// mesh quietly.

#include "levellib/Level.h"

namespace zotel {

// Whether the sector's mesh was built from the sector's present outline:
// built, and its points and segments are the vertices and walls as they are
// now (an edit that forgot to invalidate the mesh shows here).
bool meshIsCurrent(const Sector& sector);

// Builds the sector's mesh again. False when the triangulation failed (the
// hook has been called with the sector's index).
bool buildMesh(Sector& sector);

// The mesh, built first unless it is current.
const SectorMesh& currentMesh(Sector& sector);

} // namespace zotel
