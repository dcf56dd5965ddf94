#pragma once
// Hit testing on the map: which element a click at a world point picks in
// each edit mode. Every search has no distance limit (the nearest element
// is taken however far away it is) and keeps the earlier element on equal
// distances. Walls without both vertices are never picked; only sectors
// that may be edited (isEditable) take part, except where noted.

#include "levellib/Level.h"

namespace zotel {

// Distance from (x, z) to the segment a-b: the point is projected onto the
// segment and the projection clamped to its end points. A segment of no
// length is its end point.
float distanceToSegment(float x, float z, float ax, float az, float bx, float bz);

// The index of the wall of `sector` nearest to (x, z), or -1 when the
// sector has no wall with both vertices.
int nearestWallIndex(const Sector& sector, float x, float z);

struct VertexPick {
    Sector* sector = nullptr;
    int index = -1;
};

// The vertex a Vertex-mode click at (x, z) picks: the nearest vertex of the
// editable sectors; but when that one lies exactly on the current vertex,
// the next vertex at that position (all sectors, any layer) after the
// current one in sector and vertex order, wrapping to the first such vertex
// from the start. Repeated clicks on a corner shared by several sectors
// thus step through their coincident vertices. None when no editable
// sector has a vertex.
VertexPick pickVertex(const Level& level, float x, float z);

// The index of the camera nearest to (x, z), or -1 without cameras.
int nearestCameraIndex(const Level& level, float x, float z);

// The pick of a left click at the world point (x, z) in the level's edit
// mode, applied to the current elements:
//   Sector  the sector there becomes current;
//   Wall    the sector there becomes current and its nearest wall its
//           current wall;
//   Vertex  pickVertex's vertex and its sector become current;
//   Object  the object list's objectNear becomes current;
//   Camera  the nearest camera becomes current.
// A pick that finds nothing leaves the current elements as they were.
// True when something was found.
bool pickAt(Level& level, float x, float z);

} // namespace zotel
