/*
 * Reads and writes the property panels' fields for the current sector, wall, vertex, object or
 * camera. kFields gives each PanelField its panel, label, kind and commit timing. fieldText
 * formats the current element's value as text, and commitField parses text back into the element
 * that an ElementKey captured earlier. The key pairs an index with the element's address, so a
 * commit is dropped once that index holds a different element. Each data change runs as an undo
 * step of the EditorHost, followed by the panel refresh and map repaint that effectOf chooses.
 * Altitudes and Y coordinates are shown with their sign flipped.
 */
#include "panels/PanelFields.h"

#include "gamedata/TextNumbers.h"
#include "mapeditor/EditModes.h"
#include "mapeditor/EditorHost.h"

#include <array>
#include <cmath>

namespace zotel {

namespace {

using enum PanelField;
// Short aliases keep each table row on one line.
constexpr auto U = FieldKind::Unsigned;
constexpr auto S = FieldKind::Signed;
constexpr auto F = FieldKind::Float;
constexpr auto I = FieldKind::Identifier;
constexpr auto Focus = CommitWhen::FocusLoss;
constexpr auto Change = CommitWhen::TextChange;
constexpr auto RO = CommitWhen::ReadOnly;
constexpr auto Sec = EditMode::Sector;
constexpr auto Wal = EditMode::Wall;
constexpr auto Ver = EditMode::Vertex;
constexpr auto Obj = EditMode::Object;
constexpr auto Cam = EditMode::Camera;

// fieldRule searches these rows in order. For SectorLight and WallLight the trailing numbers equal
// the clamp ranges their commits apply, and for SectorName the trailing number equals the length
// its name is cut to.
constexpr FieldRule kFields[] = {
    {SectorNumber, Sec, "Number:", U, Focus},
    {SectorName, Sec, "Name:", I, Focus, 0, 0, static_cast<int>(Sector::kMaxName)},
    {SectorLight, Sec, "Light:", U, Change, 0, Sector::kMaxAmbient},
    {FloorAltitude, Sec, "Floor Alt.:", F, Focus},
    {FloorTexture, Sec, "    Texture:", U, RO},
    {FloorOffsetX, Sec, "    X Offset:", F, Focus},
    {FloorOffsetZ, Sec, "    Z Offset:", F, Focus},
    {CeilingAltitude, Sec, "Ceiling Alt.:", F, Focus},
    {CeilingTexture, Sec, "    Texture:", U, RO},
    {CeilingOffsetX, Sec, "    X Offset:", F, Focus},
    {CeilingOffsetZ, Sec, "    Z Offset:", F, Focus},
    {SecondAltitude, Sec, "2nd Altitude:", F, Focus},
    {SectorFlags1, Sec, "Flags 1:", U, Focus},
    {SectorFlags2, Sec, "Flags 2:", U, Focus},
    {SectorFlags3, Sec, "Flags 3:", U, Focus},
    {SectorLayer, Sec, "Layer:", S, Change, -8, 8},

    {WallNumber, Wal, "Number:", U, Focus},
    {MidTexture, Wal, "Mid Texture:", U, RO},
    {MidOffsetX, Wal, "    X Offset:", F, Focus},
    {MidOffsetY, Wal, "    Y Offset:", F, Focus},
    {TopTexture, Wal, "Top Texture:", U, RO},
    {TopOffsetX, Wal, "    X Offset:", F, Focus},
    {TopOffsetY, Wal, "    Y Offset:", F, Focus},
    {BottomTexture, Wal, "Bot Texture:", U, RO},
    {BottomOffsetX, Wal, "    X Offset:", F, Focus},
    {BottomOffsetY, Wal, "    Y Offset:", F, Focus},
    {SignTexture, Wal, "Sign Texture:", U, RO},
    {SignOffsetX, Wal, "    X Offset:", F, Focus},
    {SignOffsetY, Wal, "    Y Offset:", F, Focus},
    {WallFlags1, Wal, "Flags 1:", U, Focus},
    {WallFlags2, Wal, "Flags 2:", U, Focus},
    {WallFlags3, Wal, "Flags 3:", U, Focus},
    {WallLight, Wal, "Light:", S, Change, -Wall::kMaxLight, Wall::kMaxLight},
    {WallSectorName, Wal, "Sector Name:", U, RO},
    {WallFloorAltitude, Wal, "Altitudes:", U, RO},
    {WallCeilingAltitude, Wal, "", U, RO},
    {WallHeight, Wal, "Height:", U, RO},
    {WallLength, Wal, "Length:", U, RO},

    {VertexNumber, Ver, "Number:", U, Focus},
    {VertexX, Ver, "X:", F, Focus},
    {VertexZ, Ver, "Z:", F, Focus},

    {ObjectFile, Obj, "File:", U, RO},
    {ObjectX, Obj, "X:", F, Focus},
    {ObjectY, Obj, "Y:", F, Focus},
    {ObjectZ, Obj, "Z:", F, Focus},
    {ObjectPitch, Obj, "Pitch:", F, Focus},
    {ObjectYaw, Obj, "Yaw:", F, Focus},
    {ObjectRoll, Obj, "Roll:", F, Focus},
    {ObjectLogic, Obj, "SEQ:", U, Focus},

    {CameraNumber, Cam, "Number:", U, RO},
    {CameraX, Cam, "X:", F, Focus},
    {CameraY, Cam, "Y:", F, Focus},
    {CameraZ, Cam, "Z:", F, Focus},
    {CameraPitch, Cam, "Pitch:", F, Focus},
    {CameraYaw, Cam, "Yaw:", F, Focus},
    {CameraMapZoom, Cam, "Map Zoom:", F, Focus},
};

// The element's address serves as its identity; a null pointer gives 0, which no bound lookup
// accepts.
std::uintptr_t identityOf(const void* element)
{
    return reinterpret_cast<std::uintptr_t>(element);
}

std::string number(double value)
{
    return formatPanelNumber(value);
}

// A reference with no texture shows as an empty field.
std::string textureName(const TextureRef& ref)
{
    return ref.texture != nullptr ? ref.texture->name() : std::string();
}

// What a Number field's commit and a field's commit do afterwards.
struct Effect {
    // A mask of panels for refreshPanels; 0 refreshes none.
    unsigned refresh = 0;
    bool repaint = false;
};

// The refresh and repaint each committing field asks for.
Effect effectOf(PanelField field)
{
    // Fields with no case here, such as the read-only ones, get no refresh and no repaint.
    switch (field) {
    case SectorNumber:
    case FloorAltitude:
    case CeilingAltitude:
    case SecondAltitude:
    case FloorOffsetX:
    case FloorOffsetZ:
    case CeilingOffsetX:
    case CeilingOffsetZ:
    case SectorFlags1:
        return {kAllPanels, true};
    case SectorFlags2:
        return {kAllPanels, false};
    case SectorFlags3:
        return {kSectorPanel, false};
    case SectorName:
        return {0, false};
    case SectorLight:
    case SectorLayer:
    case WallLight:
        return {0, true};
    case WallNumber:
        return {kWallPanel | kVertexPanel, true};
    case MidOffsetX:
    case MidOffsetY:
    case TopOffsetX:
    case TopOffsetY:
    case BottomOffsetX:
    case BottomOffsetY:
    case SignOffsetX:
    case SignOffsetY:
    case WallFlags1:
        return {kWallPanel, true};
    case WallFlags2:
    case WallFlags3:
        return {kWallPanel, false};
    case VertexNumber:
    case VertexX:
    case VertexZ:
        return {kVertexPanel, true};
    case ObjectX:
    case ObjectY:
    case ObjectZ:
    case ObjectPitch:
    case ObjectYaw:
    case ObjectRoll:
    case ObjectLogic:
        return {kObjectPanel, true};
    case CameraX:
    case CameraY:
    case CameraZ:
    case CameraPitch:
    case CameraYaw:
        return {kCameraPanel, true};
    case CameraMapZoom:
        return {kCameraPanel, false};
    default:
        break;
    }
    return {};
}

// The refresh runs before the repaint, and each runs only when asked for.
void finish(EditorHost& host, Effect effect)
{
    if (effect.refresh != 0)
        host.refreshPanels(effect.refresh);
    if (effect.repaint)
        host.repaintMap();
}

// The name of the undo step; the Sector panel takes the value after the switch.
std::string_view editName(EditMode panel)
{
    switch (panel) {
    case EditMode::Sector:
        break;
    case EditMode::Wall:
        return "Wall Properties";
    case EditMode::Vertex:
        return "Vertex Properties";
    case EditMode::Object:
        return "Object Properties";
    case EditMode::Camera:
        return "Camera Properties";
    }
    return "Sector Properties";
}

// One edit of the host around `change`, which says whether it changed
// anything.
template <typename Change>
void asEdit(EditorHost& host, EditMode panel, Change change)
{
    // endEdit is given change's result, so an edit that stored nothing is reported as unchanged.
    host.beginEdit(editName(panel));
    host.endEdit(change());
}

// The same for a field that commits on every keystroke: the keystrokes
// typed into one field of one element make one step of the undo history.
template <typename Change>
void asTypedEdit(EditorHost& host, const ElementKey& key, PanelField field, Change change)
{
    // Only the TextChange fields (SectorLight, SectorLayer, WallLight) use the typing form; every
    // other field commits as a plain edit.
    if (fieldRule(field).when != CommitWhen::TextChange) {
        asEdit(host, key.panel, change);
        return;
    }
    // The key joins the field, the panel, the sector index, the element index and the identity; a
    // change to any of these gives a new key.
    const std::string typing = "field " + std::to_string(static_cast<int>(field)) + " of " +
                               std::to_string(static_cast<int>(key.panel)) + ":" + std::to_string(key.sector) + ":" +
                               std::to_string(key.element) + ":" + std::to_string(key.identity);
    host.beginTypingEdit(editName(key.panel), typing);
    host.endEdit(change());
}

// Writes only when the value differs and reports whether it wrote; the commit functions return
// this as their change flag.
template <typename T>
bool store(T& target, T value)
{
    if (target == value)
        return false;
    target = value;
    return true;
}

// The texture reference and axis of an offset field.
TextureRef* offsetTarget(Sector& sector, Wall* wall, PanelField field, bool& isX)
{
    // Defaults to X; each Z or Y case clears it and then falls through to the return it shares
    // with the X case.
    isX = true;
    switch (field) {
    case FloorOffsetZ:
        isX = false;
        [[fallthrough]];
    case FloorOffsetX:
        return &sector.floor;
    case CeilingOffsetZ:
        isX = false;
        [[fallthrough]];
    case CeilingOffsetX:
        return &sector.ceiling;
    default:
        break;
    }
    // With no wall, only the floor and ceiling offsets can resolve; the wall offsets give null.
    if (wall == nullptr)
        return nullptr;
    switch (field) {
    case MidOffsetY:
        isX = false;
        [[fallthrough]];
    case MidOffsetX:
        return &wall->mid;
    case TopOffsetY:
        isX = false;
        [[fallthrough]];
    case TopOffsetX:
        return &wall->top;
    case BottomOffsetY:
        isX = false;
        [[fallthrough]];
    case BottomOffsetX:
        return &wall->bottom;
    case SignOffsetY:
        isX = false;
        [[fallthrough]];
    case SignOffsetX:
        return &wall->sign;
    default:
        break;
    }
    return nullptr;
}

// The altitude rule: the value goes to every selected sector, or to the
// shown sector when none is selected.
bool commitAltitude(Level& level, Sector& shown, PanelField field, float stored)
{
    // Any field other than floor or ceiling altitude selects the second altitude.
    auto target = [field](Sector& sector) -> float& {
        if (field == FloorAltitude)
            return sector.floorAltitude;
        if (field == CeilingAltitude)
            return sector.ceilingAltitude;
        return sector.secondAltitude;
    };
    // Example: three sectors selected, two already at the value: the third changes, so the edit
    // counts as a change.
    bool anySelected = false;
    bool changed = false;
    for (const auto& sector : level.sectors()) {
        if (!sector->selected)
            continue;
        anySelected = true;
        changed |= store(target(*sector), stored);
    }
    // The shown sector is written only when no sector at all is selected, even if it is not
    // selected itself.
    if (!anySelected)
        changed = store(target(shown), stored);
    return changed;
}

bool commitSectorField(Level& level, Sector& sector, PanelField field, std::string_view text)
{
    switch (field) {
    case SectorName: {
        const std::string before = sector.name();
        // The name is cut to Sector::kMaxName before it is set, and the result is compared with
        // the old name.
        sector.setName(text.substr(0, Sector::kMaxName));
        return sector.name() != before;
    }
    case SectorLight: {
        const std::uint8_t before = sector.ambient();
        // Clamped in 64 bits before narrowing, so any parsed value lands in 0 to kMaxAmbient.
        sector.setAmbient(static_cast<int>(std::clamp<std::int64_t>(parseInt(text), 0, Sector::kMaxAmbient)));
        return sector.ambient() != before;
    }
    case FloorAltitude:
    case CeilingAltitude:
    case SecondAltitude:
        // The text holds the shown altitude, so it is negated back: typing "3" stores -3.
        return commitAltitude(level, sector, field, -parseFloat(text));
    case SectorFlags1:
        return store(sector.flags1, parseInt(text));
    case SectorFlags2:
        return store(sector.flags2, parseInt(text));
    case SectorFlags3:
        return store(sector.flags3, parseInt(text));
    case SectorLayer:
        return store(sector.layer, parseInt(text));
    default:
        break;
    }
    // Floor and ceiling offsets; the Z field writes offsetY.
    bool isX = true;
    if (TextureRef* ref = offsetTarget(sector, nullptr, field, isX))
        return store(isX ? ref->offsetX : ref->offsetY, parseFloat(text));
    return false;
}

// Flags and light are written directly; offset fields resolve through offsetTarget using the
// wall's sector.
bool commitWallField(Wall& wall, PanelField field, std::string_view text)
{
    switch (field) {
    case WallFlags1:
        return store(wall.flags1, parseInt(text));
    case WallFlags2:
        return store(wall.flags2, parseInt(text));
    case WallFlags3:
        return store(wall.flags3, parseInt(text));
    case WallLight: {
        const std::int16_t before = wall.light();
        // Clamped to plus or minus Wall::kMaxLight in 64 bits before narrowing.
        wall.setLight(static_cast<int>(std::clamp<std::int64_t>(parseInt(text), -Wall::kMaxLight, Wall::kMaxLight)));
        return wall.light() != before;
    }
    default:
        break;
    }
    bool isX = true;
    if (TextureRef* ref = offsetTarget(*wall.sector(), &wall, field, isX)) {
        // A sign without a texture has no offsets to edit.
        if (ref == &wall.sign && wall.sign.texture == nullptr)
            return false;
        return store(isX ? ref->offsetX : ref->offsetY, parseFloat(text));
    }
    return false;
}

bool commitVertexField(Vertex& vertex, PanelField field, std::string_view text)
{
    const float value = parseFloat(text);
    // Any field other than VertexX writes z.
    bool changed = field == VertexX ? store(vertex.x, value) : store(vertex.z, value);
    // The outline changed: the floor and ceiling must be triangulated again.
    if (changed && vertex.sector() != nullptr)
        vertex.sector()->invalidateMesh();
    return changed;
}

bool commitObjectField(LevelObject& object, PanelField field, std::string_view text)
{
    switch (field) {
    case ObjectX:
        return store(object.x, parseFloat(text));
    case ObjectY:
        // Y is stored negated, as fieldText shows it.
        return store(object.y, -parseFloat(text));
    case ObjectZ:
        return store(object.z, parseFloat(text));
    case ObjectPitch:
        return store(object.pitch, parseFloat(text));
    case ObjectYaw:
        return store(object.yaw, parseFloat(text));
    case ObjectRoll:
        return store(object.roll, parseFloat(text));
    case ObjectLogic: {
        // The logic text is parsed by setLogicText; a change is detected by comparing the property
        // list before and after.
        const std::vector<LogicProperty> before = object.logic;
        object.setLogicText(text);
        return object.logic != before;
    }
    default:
        break;
    }
    return false;
}

bool commitCameraField(EditorCamera& camera, PanelField field, std::string_view text)
{
    // Parsed once for every field, including the map zoom.
    const float value = parseFloat(text);
    switch (field) {
    case CameraX:
        return store(camera.x, value);
    case CameraY:
        // Y is stored negated, as fieldText shows it.
        return store(camera.y, -value);
    case CameraZ:
        return store(camera.z, value);
    case CameraPitch:
        return store(camera.pitch, value);
    case CameraYaw:
        return store(camera.yaw, value);
    case CameraMapZoom:
        return store(camera.mapZoom, value);
    default:
        break;
    }
    return false;
}

// One "key:<tab>value" line per property, each ended by CR LF; an object with no logic gives an
// empty text.
std::string logicLines(const LevelObject& object)
{
    std::string text;
    for (const LogicProperty& property : object.logic) {
        text += property.key;
        text += ":\t";
        property.appendFormatted(text);
        text += "\r\n";
    }
    return text;
}

} // namespace

// Used for every decimal field. A text of "-0.00" loses its minus, so a zero that formats with a
// sign, as negating a zero altitude can, shows as "0.00".
std::string formatPanelNumber(double value)
{
    std::string text = formatFixed(value, 2);
    if (text == "-0.00")
        text.erase(0, 1);
    return text;
}

// A linear search; a field with no row falls back to the first row.
const FieldRule& fieldRule(PanelField field)
{
    for (const FieldRule& rule : kFields) {
        if (rule.field == field)
            return rule;
    }
    return kFields[0];
}

// None when the panel has no current element; otherwise the key records the index and address that
// commitField will check again later.
std::optional<ElementKey> currentElementKey(const Level& level, EditMode panel)
{
    // Object and camera keys leave the sector index at its default.
    ElementKey key{.panel = panel};
    switch (panel) {
    case EditMode::Object: {
        LevelObject* object = currentObject(level);
        if (object == nullptr)
            return std::nullopt;
        key.element = level.objects->currentObject;
        key.identity = identityOf(object);
        return key;
    }
    case EditMode::Camera: {
        EditorCamera* camera = currentCamera(level);
        if (camera == nullptr)
            return std::nullopt;
        key.element = level.currentCamera;
        key.identity = identityOf(camera);
        return key;
    }
    case EditMode::Sector:
    case EditMode::Wall:
    case EditMode::Vertex:
        break;
    }
    Sector* sector = currentSector(level);
    if (sector == nullptr)
        return std::nullopt;
    key.sector = level.currentSector;
    key.identity = identityOf(sector);
    // For wall and vertex keys the identity is replaced by the wall's or vertex's address, so it
    // no longer names the sector.
    if (panel == EditMode::Wall) {
        key.element = sector->currentWall;
        key.identity = identityOf(sector->wallAt(sector->currentWall));
    } else if (panel == EditMode::Vertex) {
        key.element = sector->currentVertex;
        key.identity = identityOf(sector->vertexAt(sector->currentVertex));
    }
    return key;
}

Sector* boundSector(const Level& level, const ElementKey& key)
{
    Sector* sector = level.sectorAtIndex(key.sector);
    if (sector == nullptr)
        return nullptr;
    // The identity names the sector only for Sector-panel keys, so only those are checked against
    // the sector's address.
    if (key.panel == EditMode::Sector && identityOf(sector) != key.identity)
        return nullptr;
    return sector;
}

// Null when the sector, the wall at that index, or the identity no longer matches.
Wall* boundWall(const Level& level, const ElementKey& key)
{
    Sector* sector = level.sectorAtIndex(key.sector);
    Wall* wall = sector != nullptr ? sector->wallAt(key.element) : nullptr;
    return wall != nullptr && identityOf(wall) == key.identity ? wall : nullptr;
}

Vertex* boundVertex(const Level& level, const ElementKey& key)
{
    Sector* sector = level.sectorAtIndex(key.sector);
    Vertex* vertex = sector != nullptr ? sector->vertexAt(key.element) : nullptr;
    return vertex != nullptr && identityOf(vertex) == key.identity ? vertex : nullptr;
}

LevelObject* boundObject(const Level& level, const ElementKey& key)
{
    LevelObject* object = level.objects != nullptr ? level.objects->objectAt(key.element) : nullptr;
    return object != nullptr && identityOf(object) == key.identity ? object : nullptr;
}

EditorCamera* boundCamera(const Level& level, const ElementKey& key)
{
    EditorCamera* camera = level.cameraAt(key.element);
    return camera != nullptr && identityOf(camera) == key.identity ? camera : nullptr;
}

// None when the panel has no current element or the field has nothing to show.
std::optional<std::string> fieldText(const Level& level, PanelField field)
{
    const EditMode panel = fieldRule(field).panel;
    if (panel == EditMode::Object) {
        const LevelObject* object = currentObject(level);
        if (object == nullptr)
            return std::nullopt;
        switch (field) {
        case ObjectFile:
            // Spirit and Safe objects, and objects with no data, show an empty file name.
            if (object->objectClass == ObjectClass::Spirit || object->objectClass == ObjectClass::Safe ||
                object->data == nullptr)
                return std::string();
            return object->data->name();
        case ObjectX:
            return number(object->x);
        case ObjectY:
            return number(-object->y);
        case ObjectZ:
            return number(object->z);
        case ObjectPitch:
            return number(object->pitch);
        case ObjectYaw:
            return number(object->yaw);
        case ObjectRoll:
            return number(object->roll);
        case ObjectLogic:
            return logicLines(*object);
        default:
            return std::nullopt;
        }
    }
    if (panel == EditMode::Camera) {
        const EditorCamera* camera = currentCamera(level);
        if (camera == nullptr)
            return std::nullopt;
        switch (field) {
        case CameraNumber:
            return formatInt(level.currentCamera);
        case CameraX:
            return number(camera->x);
        case CameraY:
            return number(-camera->y);
        case CameraZ:
            return number(camera->z);
        case CameraPitch:
            return number(camera->pitch);
        case CameraYaw:
            return number(camera->yaw);
        case CameraMapZoom:
            return number(camera->mapZoom);
        default:
            return std::nullopt;
        }
    }

    // Sector, wall and vertex fields all start from the current sector; the sector-derived wall
    // fields and both Number fields are answered before any wall or vertex is looked up.
    const Sector* sector = currentSector(level);
    if (sector == nullptr)
        return std::nullopt;
    switch (field) {
    case SectorNumber:
        return formatInt(level.currentSector);
    case SectorName:
        return sector->name();
    case SectorLight:
        return formatInt(sector->ambient());
    case FloorAltitude:
        // Altitudes are shown negated: a stored -2 reads "2.00".
        return number(-sector->floorAltitude);
    case FloorTexture:
        return textureName(sector->floor);
    case FloorOffsetX:
        return number(sector->floor.offsetX);
    case FloorOffsetZ:
        return number(sector->floor.offsetY);
    case CeilingAltitude:
        return number(-sector->ceilingAltitude);
    case CeilingTexture:
        return textureName(sector->ceiling);
    case CeilingOffsetX:
        return number(sector->ceiling.offsetX);
    case CeilingOffsetZ:
        return number(sector->ceiling.offsetY);
    case SecondAltitude:
        return number(-sector->secondAltitude);
    case SectorFlags1:
        return formatInt(sector->flags1);
    case SectorFlags2:
        return formatInt(sector->flags2);
    case SectorFlags3:
        return formatInt(sector->flags3);
    case SectorLayer:
        return formatInt(sector->layer);
    case WallNumber:
        return formatInt(sector->currentWall);
    case VertexNumber:
        return formatInt(sector->currentVertex);
    case WallSectorName:
        return sector->name();
    case WallFloorAltitude:
        return number(-sector->floorAltitude);
    case WallCeilingAltitude:
        return number(-sector->ceilingAltitude);
    case WallHeight:
        // Floor minus ceiling in stored values, computed in double: floor 0 and ceiling -8 give
        // "8.00".
        return number(static_cast<double>(sector->floorAltitude) - sector->ceilingAltitude);
    default:
        break;
    }
    // Only VertexX and VertexZ reach this point for the Vertex panel.
    if (panel == EditMode::Vertex) {
        const Vertex* vertex = sector->vertexAt(sector->currentVertex);
        if (vertex == nullptr)
            return std::nullopt;
        return number(field == VertexX ? vertex->x : vertex->z);
    }
    const Wall* wall = sector->wallAt(sector->currentWall);
    if (wall == nullptr)
        return std::nullopt;
    switch (field) {
    case MidTexture:
        return textureName(wall->mid);
    case MidOffsetX:
        return number(wall->mid.offsetX);
    case MidOffsetY:
        return number(wall->mid.offsetY);
    case TopTexture:
        return textureName(wall->top);
    case TopOffsetX:
        return number(wall->top.offsetX);
    case TopOffsetY:
        return number(wall->top.offsetY);
    case BottomTexture:
        return textureName(wall->bottom);
    case BottomOffsetX:
        return number(wall->bottom.offsetX);
    case BottomOffsetY:
        return number(wall->bottom.offsetY);
    case SignTexture:
        return textureName(wall->sign);
    case SignOffsetX:
        // With no sign texture the offsets show blank, matching the commit that refuses them.
        return wall->sign.texture != nullptr ? number(wall->sign.offsetX) : std::string();
    case SignOffsetY:
        return wall->sign.texture != nullptr ? number(wall->sign.offsetY) : std::string();
    case WallFlags1:
        return formatInt(wall->flags1);
    case WallFlags2:
        return formatInt(wall->flags2);
    case WallFlags3:
        return formatInt(wall->flags3);
    case WallLight:
        return formatInt(wall->light());
    case WallLength: {
        if (!wall->hasVertices())
            return number(0.0);
        // The distance between the wall's two vertices; a wall without vertices shows 0.
        const double dx = static_cast<double>(wall->right->x) - wall->left->x;
        const double dz = static_cast<double>(wall->right->z) - wall->left->z;
        return number(std::hypot(dx, dz));
    }
    default:
        break;
    }
    return std::nullopt;
}

// Read-only fields, and fields whose panel differs from the key's panel, are ignored.
void commitField(EditorHost& host, Level& level, const ElementKey& key, PanelField field, std::string_view text)
{
    const FieldRule& rule = fieldRule(field);
    if (rule.when == CommitWhen::ReadOnly || rule.panel != key.panel)
        return;
    // The effect is taken before the commit, but it is applied only after a successful commit or
    // Number change.
    const Effect effect = effectOf(field);

    // Number fields move the current element; they change no level data.
    if (field == SectorNumber || field == WallNumber || field == VertexNumber) {
        // Example: with 10 sectors, "9" is accepted and "10" or "-1" is ignored, with no refresh.
        const std::int64_t index = parseInt(text);
        if (field == SectorNumber) {
            if (index < 0 || static_cast<std::size_t>(index) >= level.sectorCount())
                return;
            level.currentSector = static_cast<std::int32_t>(index);
        } else {
            // Wall and vertex numbers index within the keyed sector, not the current one.
            Sector* sector = level.sectorAtIndex(key.sector);
            if (sector == nullptr)
                return;
            const std::size_t count = field == WallNumber ? sector->wallCount() : sector->vertexCount();
            if (index < 0 || static_cast<std::size_t>(index) >= count)
                return;
            (field == WallNumber ? sector->currentWall : sector->currentVertex) = static_cast<std::int32_t>(index);
        }
        // Number changes go straight to finish, with no undo step.
        finish(host, effect);
        return;
    }

    // If the keyed element is gone, each case returns before finish, so nothing is refreshed.
    switch (key.panel) {
    case EditMode::Sector: {
        Sector* sector = boundSector(level, key);
        if (sector == nullptr)
            return;
        asTypedEdit(host, key, field, [&] { return commitSectorField(level, *sector, field, text); });
        break;
    }
    case EditMode::Wall: {
        Wall* wall = boundWall(level, key);
        if (wall == nullptr)
            return;
        asTypedEdit(host, key, field, [&] { return commitWallField(*wall, field, text); });
        break;
    }
    case EditMode::Vertex: {
        Vertex* vertex = boundVertex(level, key);
        if (vertex == nullptr)
            return;
        asTypedEdit(host, key, field, [&] { return commitVertexField(*vertex, field, text); });
        break;
    }
    case EditMode::Object: {
        LevelObject* object = boundObject(level, key);
        if (object == nullptr)
            return;
        asTypedEdit(host, key, field, [&] { return commitObjectField(*object, field, text); });
        break;
    }
    case EditMode::Camera: {
        EditorCamera* camera = boundCamera(level, key);
        if (camera == nullptr)
            return;
        asTypedEdit(host, key, field, [&] { return commitCameraField(*camera, field, text); });
        break;
    }
    }
    finish(host, effect);
}

// Maps a difficulty to easy, medium and hard boxes: -2 ticks easy and medium, 2 ticks medium and
// hard, and values with no case tick none.
DifficultyBoxes difficultyBoxes(std::int32_t difficulty)
{
    switch (difficulty) {
    case -3:
    case 0:
    case 1:
        return {true, true, true};
    case -2:
        return {true, true, false};
    case -1:
        return {true, false, false};
    case 2:
        return {false, true, true};
    case 3:
        return {false, false, true};
    default:
        break;
    }
    return {};
}

void commitDifficulty(EditorHost& host, Level& level, const ElementKey& key, DifficultyBoxes boxes)
{
    LevelObject* object = key.panel == EditMode::Object ? boundObject(level, key) : nullptr;
    if (object == nullptr)
        return;
    asEdit(host, key.panel, [&] {
        const std::int32_t before = object->difficulty;
        // The difficulty value is set from the three boxes, and the edit counts as a change only
        // if it differs.
        object->setDifficulty(boxes.easy, boxes.medium, boxes.hard);
        return object->difficulty != before;
    });
    finish(host, {kObjectPanel, true});
}

// Works only on a key for the Object panel whose object still matches.
bool commitObjectClass(EditorHost& host, Level& level, const ElementKey& key, ObjectClass objectClass)
{
    LevelObject* object = key.panel == EditMode::Object ? boundObject(level, key) : nullptr;
    if (object == nullptr)
        return false;
    const bool needsData = objectClass != ObjectClass::Spirit && objectClass != ObjectClass::Safe;
    host.beginEdit("Object Class");
    const std::vector<LogicProperty> before = object->logic;
    // Computed before the writes; an object with data counts as changed even when the class is
    // unchanged, because the data is always cleared.
    const bool changed = object->objectClass != objectClass || object->data != nullptr;
    object->objectClass = objectClass;
    // The data is cleared for every class; classes that need data also lose their logic, while
    // Spirit and Safe get the default logic.
    object->data = nullptr;
    if (needsData)
        object->clearLogic();
    else
        object->applyDefaultLogic();
    host.endEdit(changed || object->logic != before);
    finish(host, {kObjectPanel, true});
    // True when the new class needs data, which this call has just cleared.
    return needsData;
}

void commitDefaultLogic(EditorHost& host, Level& level, const ElementKey& key)
{
    LevelObject* object = key.panel == EditMode::Object ? boundObject(level, key) : nullptr;
    if (object == nullptr)
        return;
    asEdit(host, key.panel, [&] {
        const std::vector<LogicProperty> before = object->logic;
        object->applyDefaultLogic();
        return object->logic != before;
    });
    // Refreshes the Object panel without repainting the map.
    finish(host, {kObjectPanel, false});
}

std::optional<int> objectClassRow(const LevelObject& object)
{
    const int value = static_cast<int>(object.objectClass);
    // Class values 1 to 6 become rows 0 to 5: value 3 gives row 2; any other value has no row.
    if (value < 1 || value > 6)
        return std::nullopt;
    return value - 1;
}

void removeSign(EditorHost& host, Level& level, const ElementKey& key)
{
    Wall* wall = key.panel == EditMode::Wall ? boundWall(level, key) : nullptr;
    // With no sign texture this returns before beginEdit, so no undo step is recorded.
    if (wall == nullptr || wall->sign.texture == nullptr)
        return;
    asEdit(host, key.panel, [&] {
        wall->sign.texture = nullptr;
        wall->sign.offsetX = 0.0f;
        wall->sign.offsetY = 0.0f;
        return true;
    });
    finish(host, {kWallPanel, true});
}

// Looks only at the current wall, not at a key.
bool hasSignTexture(const Level& level)
{
    const Wall* wall = currentWall(level);
    return wall != nullptr && wall->sign.texture != nullptr;
}

} // namespace zotel
