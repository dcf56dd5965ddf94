#pragma once
// The fields of the five property panels without their widgets: what each
// field shows of the current element, and what a typed text does to the
// level when it is committed.
//
// Fields are named by their control ids. A panel shows the current element
// of its edit mode; altitudes and the Y of objects and cameras appear with
// the user-facing sign (negated from what the level stores) whatever the
// level's flipAltitudes says, and numbers with two decimals.
//
// A commit is bound to the element that was shown when the user began to
// type (an ElementKey): it lands there, even when another element or level
// has become current meanwhile, and nowhere when that element is gone. Every
// commit that changes the level is one edit of the host (beginEdit/endEdit:
// the document is modified and the change is one undo step); a Number field
// only moves the current element. Afterwards the host refreshes the panels
// the field's rule names and repaints the map where it says so.

#include "levellib/Level.h"
#include "levellib/ObjectList.h"
#include "panels/FieldKinds.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zotel {

class EditorHost;

enum class PanelField : int {
    // Sector panel
    SectorNumber = 1077,
    SectorName = 1083,
    SectorLight = 1087,
    FloorAltitude = 1091,
    FloorTexture = 1094,
    FloorOffsetX = 1097,
    FloorOffsetZ = 1100,
    CeilingAltitude = 1103,
    CeilingTexture = 1106,
    CeilingOffsetX = 1108,
    CeilingOffsetZ = 1111,
    SecondAltitude = 1113,
    SectorFlags1 = 1115,
    SectorFlags2 = 1117,
    SectorFlags3 = 1121,
    SectorLayer = 1123,
    // Wall panel
    WallNumber = 1124,
    MidTexture = 1125,
    MidOffsetX = 1127,
    MidOffsetY = 1128,
    TopTexture = 1129,
    TopOffsetX = 1130,
    TopOffsetY = 1131,
    BottomTexture = 1132,
    BottomOffsetX = 1006,
    BottomOffsetY = 1010,
    SignTexture = 1021,
    SignOffsetX = 1023,
    SignOffsetY = 1026,
    WallFlags1 = 1028,
    WallFlags2 = 1030,
    WallFlags3 = 1032,
    WallLight = 1035,
    WallSectorName = 1046,
    WallFloorAltitude = 1054,
    WallCeilingAltitude = 1079,
    WallHeight = 1098,
    WallLength = 1104,
    // Vertex panel
    VertexNumber = 1001,
    VertexX = 1134,
    VertexZ = 1135,
    // Object panel
    ObjectFile = 1003,
    ObjectX = 1011,
    ObjectY = 1008,
    ObjectZ = 1013,
    ObjectPitch = 1015,
    ObjectYaw = 1017,
    ObjectRoll = 1019,
    ObjectLogic = 1067,
    // Camera panel
    CameraNumber = 1217,
    CameraX = 1218,
    CameraY = 1219,
    CameraZ = 1220,
    CameraPitch = 1221,
    CameraYaw = 1222,
    CameraMapZoom = 1223,
};

// The surface a texture-target toggle aims at (floor and ceiling of the
// sector panel; mid, top, bottom and sign of the wall panel); the values are
// the toggles' ids. The texture selector sets the texture of that surface.
enum class TextureTarget { None = 0, Floor = 1039, Ceiling = 1045, Mid = 1126, Top = 1084, Bottom = 1088, Sign = 1092 };

// When a typed text is written: when the field loses the focus, on every
// change of the text (typing or the spin arrows), or never (read-only).
enum class CommitWhen { FocusLoss, TextChange, ReadOnly };

struct FieldRule {
    PanelField field;
    EditMode panel;
    std::string_view label;
    FieldKind kind;
    CommitWhen when;
    // Spin arrows step the value within this range (when low < high).
    int spinLow = 0;
    int spinHigh = 0;
    int maxLength = 0; // 0: no limit
};

// The rule of a field; every PanelField has one.
const FieldRule& fieldRule(PanelField field);

// The element of a panel a commit is bound to: the level's indices of it and
// its identity (its address, only ever compared, never followed).
struct ElementKey {
    EditMode panel = EditMode::Sector;
    std::int32_t sector = -1;  // sector, wall and vertex panels
    std::int32_t element = -1; // wall, vertex, object or camera
    std::uintptr_t identity = 0;

    friend bool operator==(const ElementKey&, const ElementKey&) = default;
};

// The current element of the panel's mode; none when there is none.
std::optional<ElementKey> currentElementKey(const Level& level, EditMode panel);

// The element a key names, when it is still at its place in the level.
Sector* boundSector(const Level& level, const ElementKey& key);
Wall* boundWall(const Level& level, const ElementKey& key);
Vertex* boundVertex(const Level& level, const ElementKey& key);
LevelObject* boundObject(const Level& level, const ElementKey& key);
EditorCamera* boundCamera(const Level& level, const ElementKey& key);

// The text a field shows for the current element of its panel; none when
// the panel has nothing to show (the field keeps its text).
std::optional<std::string> fieldText(const Level& level, PanelField field);

// "%.2f" without a negative zero.
std::string formatPanelNumber(double value);

// Writes a typed text into the element `key` names (see above). Numbers are
// read leniently (no number is 0); lights are clamped, sector light to
// 0..31 and wall light to -31..31. Nothing happens for a read-only field or
// an element that is gone.
void commitField(EditorHost& host, Level& level, const ElementKey& key, PanelField field, std::string_view text);

// --- Object panel ----------------------------------------------------------

// The three difficulty boxes (Easy, Medium, Hard) of a DIFF value.
struct DifficultyBoxes {
    bool easy = false;
    bool medium = false;
    bool hard = false;

    friend bool operator==(const DifficultyBoxes&, const DifficultyBoxes&) = default;
};
DifficultyBoxes difficultyBoxes(std::int32_t difficulty);

// The boxes after a click: DIFF follows them (LevelObject::setDifficulty).
void commitDifficulty(EditorHost& host, Level& level, const ElementKey& key, DifficultyBoxes boxes);

// The class list's choice: the class is stored and the data file cleared;
// a SPIRIT or SAFE takes its class's default logic, the other four lose
// their logic. True when the class needs a data file (the panel then
// presses its File toggle).
bool commitObjectClass(EditorHost& host, Level& level, const ElementKey& key, ObjectClass objectClass);

// The Default button: the default logic of the object's class and data file.
void commitDefaultLogic(EditorHost& host, Level& level, const ElementKey& key);

// The class list's row of an object (class - 1); none outside the six.
std::optional<int> objectClassRow(const LevelObject& object);

// --- Wall panel -------------------------------------------------------------

// The Remove button: the sign loses its texture and both offsets.
void removeSign(EditorHost& host, Level& level, const ElementKey& key);

// Whether the current wall's sign has a texture: its name, its offsets and
// Remove are enabled only then.
bool hasSignTexture(const Level& level);

} // namespace zotel
