#pragma once
// The five edit modes, their menu items and keys, and the current element
// of each mode.
//
// Every mode has one current element, the one the property panels show:
//   Sector  the level's currentSector
//   Wall    the currentWall of the current sector
//   Vertex  the currentVertex of the current sector
//   Object  the object list's currentObject
//   Camera  the level's currentCamera
// An index outside its list means there is none; the accessors then give
// none and every operation has nothing to act on.

#include "levellib/Level.h"
#include "mapeditor/MapInput.h"

#include <optional>
#include <span>
#include <string_view>

namespace zotel {

class LevelObject;

struct EditModeItem {
    EditMode mode;
    std::string_view menuText; // "&Sector\tS", ...
};

// The Mode menu in order: Sector, Wall, Vertex, Object, Camera.
std::span<const EditModeItem> editModeItems();

// The mode a key chooses: S Sector, W or L Wall, V Vertex, O Object,
// R Camera. With Ctrl held, L and V are other commands and choose nothing.
std::optional<EditMode> editModeForKey(Key key, bool ctrlHeld);

// Stores the mode. True when it changed.
bool setEditMode(Level& level, EditMode mode);

Sector* currentSector(const Level& level);
Wall* currentWall(const Level& level);
Vertex* currentVertex(const Level& level);
LevelObject* currentObject(const Level& level);
EditorCamera* currentCamera(const Level& level);

// N (step +1) and P (step -1): the current element of the edit mode moves
// on, wrapping at either end. Sectors, objects and cameras step forwards on
// N; walls and vertices of the current sector step backwards on N, as the
// outline runs clockwise. False, with nothing changed, when the list is
// empty or (walls, vertices) there is no current sector. An index outside
// its list steps from the nearer end.
bool stepCurrentElement(Level& level, int step);

// Whether hit testing and the layer-bound operations may touch the sector:
// every sector when all layers are shown, else those of the current layer.
inline bool isEditable(const Level& level, const Sector& sector)
{
    return level.layerDisplayMode == 1 || sector.layer == level.currentLayer;
}

} // namespace zotel
