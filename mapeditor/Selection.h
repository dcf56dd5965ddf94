#pragma once
// Selection on the map: the `selected` marks of sectors, walls, vertices and
// objects, set and cleared independently of the current elements and of the
// edit mode (switching modes keeps every mark). Cameras have no mark; the
// operations do nothing in Camera mode.

#include "levellib/Level.h"

namespace zotel {

// Inverts the mark of the current element of the edit mode.
void toggleCurrent(Level& level);

// Space: inverts the current element's mark, then moves on —
//   Sector  to the next sector (after the last, the first);
//   Wall    along the outline (advanceAlongOutline);
//   Vertex  to the previous vertex of the sector (before the first, the last);
//   Object  to the next object (wrapping).
void toggleAndAdvance(Level& level);

// The wall after `wall` on the solid boundary of its group of adjoined
// sectors. From an adjoined wall that is the sector's next wall. From a solid
// wall the walk takes the next wall and, while that one is adjoined, crosses
// to its mirror's next wall in the neighbouring sector, stopping at the first
// solid wall. Where the outline breaks off the walk stops short:
//   - no next wall (an open outline) gives none;
//   - an adjoined wall without a mirror, or whose mirror has no next wall,
//     is where the walk ends;
//   - a walk that comes round to a wall it has already passed (a corner with
//     no solid wall at all) ends at the sector's own next wall.
// It never loops.
Wall* nextOnOutline(const Wall& wall);

// Space in Wall mode: nextOnOutline of the current wall becomes the current
// wall and its sector the current sector; nothing changes when there is none.
void advanceAlongOutline(Level& level);

// Double click in Wall or Vertex mode: for the editable sector at (x, z), if
// any of its walls (vertices) is unselected all of them become selected,
// otherwise all become unselected. The current sector stays. Nothing
// happens in the other modes or away from every sector.
void toggleWholeSectorAt(Level& level, float x, float z);

// Clears the marks of every element of the edit mode's kind.
void deselectAll(Level& level);

bool anySectorSelected(const Level& level);
bool anyWallSelected(const Level& level);
bool anyVertexSelected(const Level& level);

} // namespace zotel
