#pragma once
// What the right mouse button does on the map: moving the current element,
// or every selected one, to the mouse; turning an object or camera to face
// it; placing the camera; and snapping a vertex onto another.

#include "mapeditor/MapInput.h"
#include "mapeditor/ViewTransform.h"

namespace zotel {

class Level;
class Vertex;

// The angle in degrees, clockwise from +Z (0 towards the top of the map,
// 90 towards +X), at which (fromX, fromZ) faces (x, z); in (-90, 270]. A
// point on the spot itself gives 90.
float facingAngle(float fromX, float fromZ, float x, float z);

// Moves what the edit mode moves to the world point (x, z), with the grid's
// snap where the mode snaps:
//   Sector  the current sector's centre (or, with sectors selected, all of
//           them together) onto the point;
//   Vertex  the current vertex (or all selected vertices together);
//   Wall    the current wall's midpoint, unless walls are selected;
//   Object  the current object, unless objects are selected, and only onto
//           a sector;
//   Camera  the current camera, taking the view's zoom.
// Coincident vertices of adjoined neighbours move along. True when
// something moved. `panels` gets the PanelBits to refresh.
bool moveToPoint(Level& level, float x, float z, unsigned& panels);

// Ctrl+right: the current object (Object mode) or camera (Camera mode)
// turns to face (x, z). True when one turned.
bool faceToPoint(Level& level, float x, float z);

// Shift+right in Camera mode: the current camera goes to (x, z), at eye
// height above the floor of the sector there (its height stays without
// one). True when it moved.
bool placeCameraAt(Level& level, float x, float z);

// The place of the vertex nearest to (x, z) among the editable sectors'
// vertices other than `vertex` itself; (x, z) when there is none.
MapPoint snapTarget(const Level& level, const Vertex& vertex, float x, float z);

// Places the vertex and its coincident neighbours at (x, z).
void placeVertexLinked(Vertex& vertex, float x, float z);

} // namespace zotel
