#include "mapeditor/MapRenderer.h"

#include "gamedata/Model3do.h"
#include "levellib/InfScript.h"
#include "levellib/ObjectList.h"
#include "mapeditor/EditModes.h"
#include "mapeditor/ModelSource.h"
#include "mapeditor/SectorLookup.h"
#include "render/TextureService.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace zotel {

namespace {

constexpr float kMarkLength = 32.0f;     // direction marks of objects and cameras, pixels
constexpr float kFieldOfViewHalf = 48.0f; // degrees either side of a camera's yaw
constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

bool onCurrentLayer(const Level& level, const Sector& sector)
{
    return sector.layer == level.currentLayer;
}

// Sectors drawn in their own colours: every sector with all layers shown,
// else those of the current layer.
bool isVisible(const Level& level, const Sector& sector)
{
    return level.layerDisplayMode == 1 || onCurrentLayer(level, sector);
}

// Selected and current elements are highlighted on any layer, except that
// "current layer only" shows nothing of the other layers.
bool mayHighlight(const Level& level, const Sector* sector)
{
    return sector != nullptr && (level.layerDisplayMode != 3 || onCurrentLayer(level, *sector));
}

bool isTrigger(const InfItem& item)
{
    return !item.classes().empty() && item.classes().back()->infClass == InfClass::kTrigger;
}

// The wall's normal (Rz - Lz, Lx - Rx) made unit length; zero for a wall
// without both vertices or of no length.
MapPoint unitNormal(const Wall* wall)
{
    if (wall == nullptr || !wall->hasVertices())
        return {};
    const float nx = wall->right->z - wall->left->z;
    const float nz = wall->left->x - wall->right->x;
    const float length = std::hypot(nx, nz);
    if (!(length > 0.0f))
        return {};
    return {nx / length, nz / length};
}

// Screen direction of a yaw in degrees: yaw 0 points up the screen, 90 right.
ScreenPoint yawDirection(float yawDegrees)
{
    return {std::sin(yawDegrees * kDegrees), -std::cos(yawDegrees * kDegrees)};
}

ScreenPoint along(ScreenPoint p, ScreenPoint direction, float length)
{
    return {p.x + direction.x * length, p.y + direction.y * length};
}

// Rotates a model point by roll (about Z), then pitch (about X), then yaw
// (about Y), angles in degrees; yaw turns +Z towards +X like an object's yaw.
std::array<float, 3> rotateYawPitchRoll(const std::array<float, 3>& v, float yaw, float pitch, float roll)
{
    const float cr = std::cos(roll * kDegrees);
    const float sr = std::sin(roll * kDegrees);
    const float cp = std::cos(pitch * kDegrees);
    const float sp = std::sin(pitch * kDegrees);
    const float cy = std::cos(yaw * kDegrees);
    const float sy = std::sin(yaw * kDegrees);
    float x = v[0] * cr - v[1] * sr;
    float y = v[0] * sr + v[1] * cr;
    float z = v[2];
    const float y2 = y * cp - z * sp;
    const float z2 = y * sp + z * cp;
    y = y2;
    z = z2;
    const float x3 = x * cy + z * sy;
    const float z3 = -x * sy + z * cy;
    return {x3, y, z3};
}

// How many grid lines run from multiple `first` to multiple `last` of the
// spacing: none when the range is empty or not a number, at most `limit`.
int gridLineCount(double first, double last, int limit)
{
    const double count = last - first + 1.0;
    if (!(count >= 1.0))
        return 0;
    return count >= limit ? limit : static_cast<int>(count);
}

std::unique_ptr<TextureHandle> makeSprite(TextureService& service, MapSprite sprite)
{
    // 32-bit, or failing that 16-bit with 4 bits of alpha.
    static constexpr std::array<std::uint8_t, 3> kCandidates{static_cast<std::uint8_t>(TextureFormat::ARGB8888),
                                                             static_cast<std::uint8_t>(TextureFormat::ARGB4444),
                                                             kEndOfCandidates};
    std::vector<std::uint8_t> bgra;
    bgra.reserve(kMapSpriteSize * kMapSpriteSize * 4);
    for (std::uint32_t texel : mapSpriteTexels(sprite)) {
        bgra.push_back(static_cast<std::uint8_t>(texel & 0xFFu));
        bgra.push_back(static_cast<std::uint8_t>((texel >> 8) & 0xFFu));
        bgra.push_back(static_cast<std::uint8_t>((texel >> 16) & 0xFFu));
        bgra.push_back(static_cast<std::uint8_t>(texel >> 24));
    }
    return service.createTexture(bgra, kMapSpriteSize, kMapSpriteSize, SourceKind::Bgra32, kCandidates, true).texture;
}

} // namespace

MapRenderer::MapRenderer(TextureService* textures, const ModelSource* models) : textures_(textures), models_(models)
{
}

MapRenderer::~MapRenderer() = default;

void MapRenderer::ensureSprites()
{
    if (spritesTried_ || textures_ == nullptr)
        return;
    spritesTried_ = true;
    vertexSprite_ = makeSprite(*textures_, MapSprite::Vertex);
    dotSprite_ = makeSprite(*textures_, MapSprite::Dot);
}

void MapRenderer::paintMap(Level& level, RenderDevice& device, const MapFrame& frame)
{
    ensureSprites();
    view_ = ViewTransform::of(level);
    frameWidth_ = static_cast<float>(frame.width);
    frameHeight_ = static_cast<float>(frame.height);
    for (Batch& batch : lines_)
        batch.vertices.clear();
    for (Batch& batch : points_)
        batch.vertices.clear();

    // Each pass marks the far side of the adjoins it draws and clears just
    // those marks after it; a frame starts from none.
    level.clearAllWallMarks();
    device.beginFrame(frame.width, frame.height);
    // The map draws without depth; whatever draws with it clears its own.
    device.clear(mapcolour::kBackground, true, false);
    // An enlarged preview covers the whole view: nothing of the map would
    // show, so none of it is drawn.
    const bool previewCoversMap = frame.insetShown && frame.preview && frame.inset.x <= 0 && frame.inset.y <= 0 &&
                                  frame.inset.x + frame.inset.width >= frame.width &&
                                  frame.inset.y + frame.inset.height >= frame.height;
    if (!previewCoversMap)
        drawMapContents(level, device, frame);
    if (frame.insetShown && frame.preview)
        frame.preview(device, frame.inset);
    if (frame.overlay)
        frame.overlay(device);
    device.endFrame();
    clearMarks();
}

void MapRenderer::drawMapContents(Level& level, RenderDevice& device, const MapFrame& frame)
{
    if (level.gridVisible)
        drawGrid(level, device, frame);

    switch (level.editMode) {
    case EditMode::Sector:
        level.linkInf();
        drawSectorMode(level, device);
        break;
    case EditMode::Wall:
        level.linkInf();
        drawWallMode(level, device);
        break;
    case EditMode::Vertex:
        drawVertexMode(level, device);
        break;
    case EditMode::Object:
        drawObjectMode(level, device);
        break;
    case EditMode::Camera:
        drawCameraMode(level, device, frame);
        break;
    }

    if (level.rubberBandActive)
        drawRubberBand(level, device, frame);
    if (!frame.outline.empty() || frame.outlineTip)
        drawOutline(device, frame);
}

// Points at every multiple of the grid spacing that falls inside the view.
// The spacing is doubled until the points are at least 8 pixels apart. A
// grid of no size or a negative one (a damaged level file) is not drawn.
void MapRenderer::drawGrid(const Level& level, RenderDevice& device, const MapFrame& frame)
{
    if (level.gridSize <= 0 || level.gridDivisor <= 0 || frame.width <= 0 || frame.height <= 0)
        return;
    double spacing = static_cast<double>(level.gridSize) / level.gridDivisor;
    const double zoom = view_.zoom;
    while (spacing * zoom < 8.0)
        spacing *= 2.0;

    // World ranges of the view's pixel columns and rows.
    const double width = frame.width;
    const double height = frame.height;
    const double left = view_.offsetX + (0.0 - view_.centreX) / zoom;
    const double right = view_.offsetX + (width - view_.centreX) / zoom;
    const double top = view_.offsetZ + (view_.centreY - 0.0) / zoom;
    const double bottom = view_.offsetZ + (view_.centreY - height) / zoom;
    const double firstColumn = std::ceil(left / spacing);
    const double firstRow = std::ceil(bottom / spacing);
    // The points are at least 8 pixels apart, so the view holds at most
    // this many per axis. Counting points, rather than stepping a world
    // coordinate until it passes the edge, ends whatever the coordinates.
    const int columns = gridLineCount(firstColumn, std::floor(right / spacing), frame.width / 8 + 2);
    const int rows = gridLineCount(firstRow, std::floor(top / spacing), frame.height / 8 + 2);

    std::vector<DeviceVertex>& points = batchFor(points_, mapcolour::kGrid);
    for (int r = 0; r < rows; ++r) {
        const double sy = view_.centreY - ((firstRow + r) * spacing - view_.offsetZ) * zoom;
        if (sy < 0.0 || sy >= height)
            continue;
        for (int c = 0; c < columns; ++c) {
            const double sx = view_.centreX + ((firstColumn + c) * spacing - view_.offsetX) * zoom;
            if (sx < 0.0 || sx >= width)
                continue;
            DeviceVertex v;
            v.x = static_cast<float>(sx);
            v.y = static_cast<float>(sy);
            v.colour = mapcolour::kGrid;
            points.push_back(v);
        }
    }
    DrawState state;
    state.pointSize = 1.0f;
    flushPoints(device, state);
}

void MapRenderer::drawSectorMode(Level& level, RenderDevice& device)
{
    Sector* current = currentSector(level);
    auto isOther = [current](const Sector& sector) { return &sector != current && !sector.selected; };

    if (level.layerDisplayMode == 2) {
        clearMarks();
        for (const auto& sector : level.sectors())
            if (isOther(*sector) && !onCurrentLayer(level, *sector))
                for (const auto& wall : sector->walls())
                    addWall(*wall, mapcolour::kShadow);
        flushLines(device);
    }

    clearMarks();
    for (const auto& sector : level.sectors()) {
        if (!isOther(*sector) || !isVisible(level, *sector) || sector->infItem != nullptr)
            continue;
        for (const auto& wall : sector->walls())
            if (wall->infItem == nullptr)
                addWall(*wall, wall->adjoinSector != nullptr ? mapcolour::kAdjoined : mapcolour::kPlain);
    }
    flushLines(device);

    clearMarks();
    for (const auto& sector : level.sectors()) {
        if (!isOther(*sector) || !isVisible(level, *sector))
            continue;
        for (const auto& wall : sector->walls()) {
            if (wall->infItem != nullptr)
                addWall(*wall, mapcolour::kInfTrigger);
            else if (sector->infItem != nullptr)
                addWall(*wall, isTrigger(*sector->infItem) ? mapcolour::kInfTrigger : mapcolour::kInf);
        }
    }
    flushLines(device);

    clearMarks();
    for (const auto& sector : level.sectors())
        if (sector.get() != current && sector->selected && mayHighlight(level, sector.get()))
            for (const auto& wall : sector->walls())
                addWall(*wall, mapcolour::kSelected);
    flushLines(device);

    clearMarks();
    if (mayHighlight(level, current))
        for (const auto& wall : current->walls())
            addWall(*wall, mapcolour::kCurrent);
    flushLines(device);
}

void MapRenderer::drawWallMode(Level& level, RenderDevice& device)
{
    Wall* current = currentWall(level);

    if (level.layerDisplayMode == 2) {
        clearMarks();
        for (const auto& sector : level.sectors())
            if (!onCurrentLayer(level, *sector))
                for (const auto& wall : sector->walls())
                    addWall(*wall, mapcolour::kShadow);
        flushLines(device);
    }

    clearMarks();
    for (const auto& sector : level.sectors()) {
        if (!isVisible(level, *sector))
            continue;
        for (const auto& wall : sector->walls())
            if (!wall->selected && wall.get() != current)
                addWall(*wall, wall->adjoinSector != nullptr ? mapcolour::kAdjoined : mapcolour::kPlain);
    }
    flushLines(device);

    clearMarks();
    for (const auto& sector : level.sectors()) {
        if (!mayHighlight(level, sector.get()))
            continue;
        for (const auto& wall : sector->walls())
            if (wall->selected)
                addWall(*wall, mapcolour::kSelected);
    }
    flushLines(device);

    clearMarks();
    if (current != nullptr && current->hasVertices() && mayHighlight(level, current->sector())) {
        addWall(*current, mapcolour::kCurrent);
        // A tick from the midpoint along the wall's normal, a quarter of the
        // wall's length long.
        const float mx = (current->left->x + current->right->x) * 0.5f;
        const float mz = (current->left->z + current->right->z) * 0.5f;
        const float length = std::hypot(current->right->x - current->left->x, current->right->z - current->left->z);
        const MapPoint n = unitNormal(current);
        addLine(view_.toWindow(mx, mz), view_.toWindow(mx + n.x * 0.25f * length, mz + n.z * 0.25f * length),
                mapcolour::kCurrent);
    }
    flushLines(device);
}

// The outlines under the Vertex, Object and Camera modes: every wall once,
// in green, of every sector (only the current layer's when only that layer
// is shown).
void MapRenderer::drawOutlines(Level& level, RenderDevice& device)
{
    clearMarks();
    for (const auto& sector : level.sectors()) {
        if (level.layerDisplayMode == 3 && !onCurrentLayer(level, *sector))
            continue;
        for (const auto& wall : sector->walls())
            addWall(*wall, mapcolour::kPlain);
    }
    flushLines(device);
}

void MapRenderer::drawVertexMode(Level& level, RenderDevice& device)
{
    drawOutlines(level, device);

    for (const auto& sector : level.sectors())
        if (isVisible(level, *sector))
            for (const auto& vertex : sector->vertices())
                if (!vertex->selected)
                    addPoint(view_.toWindow(vertex->x, vertex->z), mapcolour::kPlain);
    flushPoints(device, spriteState(MapSprite::Vertex));

    for (const auto& sector : level.sectors())
        if (mayHighlight(level, sector.get()))
            for (const auto& vertex : sector->vertices())
                if (vertex->selected)
                    addPoint(view_.toWindow(vertex->x, vertex->z), mapcolour::kSelected);
    flushPoints(device, spriteState(MapSprite::Dot));

    const Vertex* vertex = currentVertex(level);
    if (vertex == nullptr || !mayHighlight(level, vertex->sector()))
        return;
    const ScreenPoint p = view_.toWindow(vertex->x, vertex->z);
    addPoint(p, mapcolour::kCurrent);
    flushPoints(device, spriteState(MapSprite::Dot));

    // An arrow pointing away from the corner, along the sum of the normals
    // of its two walls.
    const MapPoint n1 = unitNormal(Level::wallEndingAt(*vertex));
    const MapPoint n2 = unitNormal(Level::wallStartingAt(*vertex));
    ScreenPoint d{n1.x + n2.x, -(n1.z + n2.z)};
    const float length = std::hypot(d.x, d.y);
    if (!(length > 0.0f))
        return;
    d = {d.x / length, d.y / length};
    const ScreenPoint q{-d.y, d.x};
    const ScreenPoint s = along(p, d, 4.0f);
    const ScreenPoint t = along(s, d, 32.0f);
    const ScreenPoint back = along(t, d, -8.0f);
    addLine(s, t, mapcolour::kVertexArrow);
    addLine(t, along(back, q, -8.0f), mapcolour::kVertexArrow);
    addLine(t, along(back, q, 8.0f), mapcolour::kVertexArrow);
    flushLines(device);
}

void MapRenderer::drawObjectMode(Level& level, RenderDevice& device)
{
    drawOutlines(level, device);
    if (level.objects == nullptr)
        return;
    const auto& objects = level.objects->objects();
    const LevelObject* current = currentObject(level);

    // The sector holding each object decides its layer; objects in no
    // sector belong to every layer.
    const SectorLookup lookup(level);
    holders_.clear();
    for (const auto& object : objects)
        holders_.push_back(lookup.sectorAt3D(object->x, object->y, object->z));
    auto hasModel = [](const LevelObject& object) {
        return object.objectClass == ObjectClass::Model3D && object.data != nullptr;
    };

    for (std::size_t i = 0; i < objects.size(); ++i) {
        const LevelObject& object = *objects[i];
        if (object.selected || &object == current || (holders_[i] != nullptr && !isVisible(level, *holders_[i])))
            continue;
        if (hasModel(object))
            addModel(object, mapcolour::kPlain);
        else
            addPoint(view_.toWindow(object.x, object.z), mapcolour::kPlain);
    }
    flushLines(device);
    flushPoints(device, spriteState(MapSprite::Dot));

    for (std::size_t i = 0; i < objects.size(); ++i) {
        const LevelObject& object = *objects[i];
        if (object.selected && &object != current && (holders_[i] == nullptr || mayHighlight(level, holders_[i])))
            addPoint(view_.toWindow(object.x, object.z), mapcolour::kSelected);
    }
    flushPoints(device, spriteState(MapSprite::Dot));

    if (current == nullptr)
        return;
    const Sector* holder = holders_[static_cast<std::size_t>(level.objects->currentObject)];
    if (holder != nullptr && !mayHighlight(level, holder))
        return;
    const ScreenPoint p = view_.toWindow(current->x, current->z);
    if (hasModel(*current)) {
        addModel(*current, mapcolour::kCurrent);
    } else {
        addPoint(p, mapcolour::kCurrent);
        flushPoints(device, spriteState(MapSprite::Dot));
    }
    addLine(p, along(p, yawDirection(current->yaw), kMarkLength), mapcolour::kCurrent);
    flushLines(device);
}

void MapRenderer::drawCameraMode(Level& level, RenderDevice& device, const MapFrame& frame)
{
    drawOutlines(level, device);
    const EditorCamera* current = currentCamera(level);
    for (std::size_t i = 0; i < level.cameraCount(); ++i) {
        const EditorCamera* camera = level.cameraAt(static_cast<std::int64_t>(i));
        if (camera != current)
            addPoint(view_.toWindow(camera->x, camera->z), mapcolour::kPlain);
    }
    flushPoints(device, spriteState(MapSprite::Dot));
    if (current == nullptr)
        return;

    const ScreenPoint p = view_.toWindow(current->x, current->z);
    addPoint(p, mapcolour::kCurrent);
    flushPoints(device, spriteState(MapSprite::Dot));
    addLine(p, along(p, yawDirection(current->yaw), kMarkLength), mapcolour::kCurrent);
    const auto reach = static_cast<float>(frame.width);
    addLine(p, along(p, yawDirection(current->yaw - kFieldOfViewHalf), reach), mapcolour::kFieldOfView);
    addLine(p, along(p, yawDirection(current->yaw + kFieldOfViewHalf), reach), mapcolour::kFieldOfView);
    flushLines(device);
}

// The band is shaded, tinted with a third of the highlight colour and
// outlined in it.
void MapRenderer::drawRubberBand(const Level& level, RenderDevice& device, const MapFrame& frame)
{
    const auto x0 = static_cast<float>(level.rubberBandStartX);
    const auto y0 = static_cast<float>(level.rubberBandStartY);
    const auto x1 = static_cast<float>(level.rubberBandEndX);
    const auto y1 = static_cast<float>(level.rubberBandEndY);

    auto corner = [](float x, float y, std::uint32_t colour) {
        DeviceVertex v;
        v.x = x;
        v.y = y;
        v.colour = colour;
        return v;
    };
    auto quad = [&](std::uint32_t colour) {
        return std::array<DeviceVertex, 4>{corner(x0, y0, colour), corner(x1, y0, colour), corner(x0, y1, colour),
                                           corner(x1, y1, colour)};
    };

    DrawState shade;
    shade.blend = BlendMode::AlphaBlend;
    const auto dark = quad(mapcolour::kRubberBandShade);
    device.draw(Primitive::TriangleStrip, dark, shade);

    const std::uint32_t h = frame.highlight;
    const std::uint32_t third = 0xFF000000u | ((((h >> 16) & 0xFFu) / 3u) << 16) | ((((h >> 8) & 0xFFu) / 3u) << 8) |
                                ((h & 0xFFu) / 3u);
    DrawState tint;
    tint.blend = BlendMode::Additive;
    const auto tinted = quad(third);
    device.draw(Primitive::TriangleStrip, tinted, tint);

    const std::array<DeviceVertex, 5> outline{corner(x0, y0, h), corner(x1, y0, h), corner(x1, y1, h),
                                              corner(x0, y1, h), corner(x0, y0, h)};
    device.draw(Primitive::LineStrip, outline, lineState(device));
}

// Draw mode's outline in the highlight colour: the walls drawn so far, the
// line on to the mouse, and a vertex mark at each corner.
void MapRenderer::drawOutline(RenderDevice& device, const MapFrame& frame)
{
    const std::uint32_t colour = frame.highlight;
    std::vector<ScreenPoint> corners;
    corners.reserve(frame.outline.size() + 1);
    for (const MapPoint& p : frame.outline)
        corners.push_back(view_.toWindow(p.x, p.z));
    for (std::size_t i = 1; i < corners.size(); ++i)
        addLine(corners[i - 1], corners[i], colour);
    if (frame.outlineTip) {
        const ScreenPoint tip = view_.toWindow(frame.outlineTip->x, frame.outlineTip->z);
        if (!corners.empty())
            addLine(corners.back(), tip, colour);
        corners.push_back(tip);
    }
    flushLines(device);
    for (const ScreenPoint& p : corners)
        addPoint(p, colour);
    flushPoints(device, spriteState(MapSprite::Vertex));
}

void MapRenderer::addWall(Wall& wall, std::uint32_t colour)
{
    if (wall.drawnMark || !wall.hasVertices())
        return;
    addLine(view_.toWindow(wall.left->x, wall.left->z), view_.toWindow(wall.right->x, wall.right->z), colour);
    if (wall.mirrorWall != nullptr && !wall.mirrorWall->drawnMark) {
        wall.mirrorWall->drawnMark = true;
        marked_.push_back(wall.mirrorWall);
    }
}

void MapRenderer::clearMarks()
{
    for (Wall* wall : marked_)
        wall->drawnMark = false;
    marked_.clear();
}

// A line whose two ends lie beyond the same edge of the view cannot cross
// it and is not sent (the margin keeps smoothed edges whole); nor is one
// with an end that is not a number (an element far beyond any view).
bool MapRenderer::offView(ScreenPoint a, ScreenPoint b, float margin) const
{
    if (std::isnan(a.x) || std::isnan(a.y) || std::isnan(b.x) || std::isnan(b.y))
        return true;
    return (a.x < -margin && b.x < -margin) || (a.y < -margin && b.y < -margin) ||
           (a.x > frameWidth_ + margin && b.x > frameWidth_ + margin) ||
           (a.y > frameHeight_ + margin && b.y > frameHeight_ + margin);
}

void MapRenderer::addLine(ScreenPoint a, ScreenPoint b, std::uint32_t colour)
{
    if (offView(a, b, 2.0f))
        return;
    std::vector<DeviceVertex>& lines = batchFor(lines_, colour);
    DeviceVertex v;
    v.colour = colour;
    v.x = a.x;
    v.y = a.y;
    lines.push_back(v);
    v.x = b.x;
    v.y = b.y;
    lines.push_back(v);
}

void MapRenderer::addPoint(ScreenPoint p, std::uint32_t colour)
{
    if (offView(p, p, static_cast<float>(kMapSpriteSize)))
        return;
    DeviceVertex v;
    v.x = p.x;
    v.y = p.y;
    v.colour = colour;
    batchFor(points_, colour).push_back(v);
}

// The edges of every quad and triangle of the object's model, turned by the
// object's yaw, pitch and roll and laid on the map at its position. Corners
// that name no vertex of the model are left out with their edges.
void MapRenderer::addModel(const LevelObject& object, std::uint32_t colour)
{
    if (models_ == nullptr || object.data == nullptr)
        return;
    const Model3do* model = models_->findModel(object.data->name());
    if (model == nullptr)
        return;
    std::vector<ScreenPoint> points;
    for (const Model3doObject& part : model->objects) {
        points.clear();
        points.reserve(part.vertices.size());
        for (const auto& v : part.vertices) {
            const auto r = rotateYawPitchRoll(v, object.yaw, object.pitch, object.roll);
            points.push_back(view_.toWindow(object.x + r[0], object.z + r[2]));
        }
        auto corner = [&points](std::int32_t index) -> const ScreenPoint* {
            if (index < 0 || static_cast<std::size_t>(index) >= points.size())
                return nullptr;
            return &points[static_cast<std::size_t>(index)];
        };
        auto addPolygon = [&](const Model3doPolygon& polygon, std::size_t corners) {
            for (std::size_t i = 0; i < corners; ++i) {
                const ScreenPoint* a = corner(polygon.vertices[i]);
                const ScreenPoint* b = corner(polygon.vertices[(i + 1) % corners]);
                if (a != nullptr && b != nullptr)
                    addLine(*a, *b, colour);
            }
        };
        for (const Model3doPolygon& quad : part.quads)
            addPolygon(quad, 4);
        for (const Model3doPolygon& triangle : part.triangles)
            addPolygon(triangle, 3);
    }
}

std::vector<DeviceVertex>& MapRenderer::batchFor(std::vector<Batch>& batches, std::uint32_t colour)
{
    for (Batch& batch : batches)
        if (batch.colour == colour)
            return batch.vertices;
    batches.push_back(Batch{colour, {}});
    return batches.back().vertices;
}

void MapRenderer::flushLines(RenderDevice& device)
{
    const DrawState state = lineState(device);
    for (Batch& batch : lines_) {
        if (batch.vertices.empty())
            continue;
        device.draw(Primitive::LineList, batch.vertices, state);
        batch.vertices.clear();
    }
}

void MapRenderer::flushPoints(RenderDevice& device, const DrawState& state)
{
    for (Batch& batch : points_) {
        if (batch.vertices.empty())
            continue;
        device.draw(Primitive::PointList, batch.vertices, state);
        batch.vertices.clear();
    }
}

DrawState MapRenderer::lineState(const RenderDevice& device) const
{
    DrawState state;
    state.antialiasedLines = device.limits().antialiasedLines;
    return state;
}

DrawState MapRenderer::spriteState(MapSprite sprite) const
{
    DrawState state;
    state.texture = sprite == MapSprite::Vertex ? vertexSprite_.get() : dotSprite_.get();
    state.blend = BlendMode::AlphaBlend;
    state.pointSize = static_cast<float>(kMapSpriteSize);
    state.pointSprite = true;
    return state;
}

} // namespace zotel
