/*
 * Draws one frame of the preview inset from the level's current camera. Sectors that pass the view
 * test become textured triangles, gathered in batches keyed by texture and draw mode and sent to
 * the device in flush; the selection outline and a blue frame follow. draw sets level_, camera_,
 * inset_ and textures_, which every add helper reads, then clears level_ and the batches, so the
 * helpers only work during draw. Walls, signs and lit flats are emitted in world coordinates,
 * while sky surfaces are projected here and emitted in inset pixels.
 */
#include "preview/PreviewRenderer.h"

#include "gamedata/BmTexture.h"
#include "preview/SectorMeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace zotel {

namespace {

// These are bits of a sector's flags1. An exterior ceiling and a pit floor are drawn as sky, and a
// horizon sector sends its walls through the sky cases in drawWall.
constexpr std::int32_t kExterior = 0x01;
constexpr std::int32_t kPit = 0x80;
constexpr std::int32_t kHorizon = 0x400;
// These are bits of a wall's flags1.
constexpr std::int32_t kIlluminatedSign = 0x02;
constexpr std::int32_t kFlipHorizontally = 0x04;
// Alpha is in the top byte, so 0xFFFF0000 is opaque red.
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kSelectionRed = 0xFFFF0000;
constexpr std::uint32_t kFrameBlue = 0xFF0000FF;

DeviceVertex vertex(float x, float y, float z, std::uint32_t colour, float u, float v)
{
    return DeviceVertex{x, y, z, colour, u, v};
}

// The quad a, b, c, d (in drawing order around it) as two triangles.
void addQuad(std::vector<DeviceVertex>& out, const DeviceVertex& a, const DeviceVertex& b, const DeviceVertex& c,
             const DeviceVertex& d)
{
    // Splitting into a-b-d and d-b-c keeps the quad's winding in both triangles, so culling treats
    // the two halves alike.
    out.insert(out.end(), {a, b, d, d, b, c});
}

void addLine(std::vector<DeviceVertex>& out, Vec3 a, Vec3 b, std::uint32_t colour)
{
    out.push_back(vertex(a.x, a.y, a.z, colour, 0.0f, 0.0f));
    out.push_back(vertex(b.x, b.y, b.z, colour, 0.0f, 0.0f));
}

// Unit direction along the wall and the normal to its side, each left as
// it is when its length is 0.
struct WallFrame {
    // (nx, nz) is (dz, −dx), the direction turned a quarter turn. length is kept from before
    // normalising.
    float dx, dz, nx, nz, length;
};

WallFrame wallFrame(const Wall& wall)
{
    const float dx = wall.right->x - wall.left->x;
    const float dz = wall.right->z - wall.left->z;
    const float length = std::sqrt(dx * dx + dz * dz);
    WallFrame f{dx, dz, dz, -dx, length};
    if (length > 0.0f) {
        f.dx /= length;
        f.dz /= length;
        f.nx /= length;
        f.nz /= length;
    }
    return f;
}

} // namespace

std::uint32_t lightColour(int level)
{
    // Clamps to 0..Wall::kMaxLight and scales by 8 into an equal grey in each colour byte. Level
    // 20 gives g = 160, which is 0xFFA0A0A0.
    const auto g = static_cast<std::uint32_t>(std::clamp(level, 0, Wall::kMaxLight) * 8);
    return 0xFF000000u + g * 0x10000u + g * 0x100u + g;
}

// Returns the indices the mesh error hook received during the frame. The result is empty when
// there is no camera or the inset is empty.
std::vector<int> PreviewRenderer::draw(Level& level, RenderDevice& device, const Viewport& inset,
                                       const PreviewSettings& settings, const PreviewTextures& textures)
{
    const EditorCamera* stored = level.cameraAt(level.currentCamera);
    if (stored == nullptr || inset.width < 1 || inset.height < 1)
        return {};
    const std::optional<PreviewCamera> camera = makePreviewCamera(*stored);
    if (!camera)
        return {};

    level_ = &level;
    camera_ = *camera;
    inset_ = inset;
    // The inset always spans the full depth range, whatever the caller passed.
    inset_.minDepth = 0.0f;
    inset_.maxDepth = 1.0f;
    textures_ = textures;
    batches_.clear();
    // The level's own hook hears of the failures after the frame.
    std::vector<int> failed;
    // Moving the hook out leaves only the collector installed while meshes are built. The hook is
    // moved back before the replay.
    std::function<void(int, Level&)> hook = std::move(level.meshErrorHook);
    level.meshErrorHook = [&failed](int index, Level&) { failed.push_back(index); };

    // Saved so the caller's viewport is back in place after the frame.
    const Viewport saved = device.viewport();
    device.setViewport(inset_);
    device.clear(settings.background, true, true);
    device.setTransform(camera_.view, camera_.projection);

    for (const auto& sector : level.sectors()) {
        if (level.layerDisplayMode != 1 && sector->layer != level.currentLayer)
            continue;
        const Bounds box = Level::bounds(*sector);
        const Vec3 centre{(box.minX + box.maxX) * 0.5f, (sector->floorAltitude + sector->ceilingAltitude) * 0.5f,
                          (box.minZ + box.maxZ) * 0.5f};
        const float dx = box.maxX - box.minX;
        const float dy = sector->floorAltitude - sector->ceilingAltitude;
        const float dz = box.maxZ - box.minZ;
        // The sphere around the bounding box and altitude span stands in for the sector in the
        // view test. A 4 × 3 box with floor 10 and ceiling 22 gives 0.5·√(16 + 144 + 9) = 6.5. A
        // non-finite radius skips the sector.
        const float radius = 0.5f * std::sqrt(dx * dx + dy * dy + dz * dz);
        if (!std::isfinite(radius) || sphereOutside(camera_, centre, radius))
            continue;
        drawSector(*sector);
    }
    flush(device, settings.filter);

    if (settings.showSelected) {
        std::vector<DeviceVertex> lines;
        addSelection(level, lines);
        if (!lines.empty()) {
            DrawState state;
            state.space = VertexSpace::World;
            device.draw(Primitive::LineList, lines, state);
        }
    }
    // The corners are the inset's first and last pixels. The fifth vertex repeats the first to
    // close the strip.
    const auto left = static_cast<float>(inset_.x);
    const auto top = static_cast<float>(inset_.y);
    const auto right = static_cast<float>(inset_.x + inset_.width - 1);
    const auto bottom = static_cast<float>(inset_.y + inset_.height - 1);
    const DeviceVertex frame[5] = {vertex(left, top, 0, kFrameBlue, 0, 0), vertex(right, top, 0, kFrameBlue, 0, 0),
                                   vertex(right, bottom, 0, kFrameBlue, 0, 0), vertex(left, bottom, 0, kFrameBlue, 0, 0),
                                   vertex(left, top, 0, kFrameBlue, 0, 0)};
    device.draw(Primitive::LineStrip, frame, DrawState{});
    device.setViewport(saved);

    // The hook is restored before the replay, so the failures reach the level's own hook, if it
    // has one.
    level.meshErrorHook = std::move(hook);
    level_ = nullptr;
    batches_.clear();
    if (level.meshErrorHook)
        for (const int index : failed)
            level.meshErrorHook(index, level);
    return failed;
}

// Returns main == nullptr when any input is missing or the device texture has no image or size.
// Callers then use untextured default coordinates.
PreviewRenderer::SurfaceTexture PreviewRenderer::textureOf(const TextureRef& ref)
{
    SurfaceTexture t;
    if (ref.texture == nullptr || textures_.cache == nullptr || textures_.palette == nullptr)
        return t;
    const DeviceTexture* device = textures_.cache->deviceTextureFor(*ref.texture, *textures_.palette, textures_.sources);
    if (device == nullptr || device->main == nullptr || device->width <= 0 || device->height <= 0)
        return t;
    t.main = device->main.get();
    t.fullBright = device->fullBright.get();
    t.worldWidth = device->worldWidth;
    t.worldHeight = device->worldHeight;
    t.texelWidth = device->width;
    t.texelHeight = device->height;
    t.transparent = device->source != nullptr && device->source->isTransparent();
    return t;
}

std::vector<DeviceVertex>& PreviewRenderer::batch(const SurfaceTexture& texture, bool screen, bool sign)
{
    // Each distinct key becomes one device draw. Screen-space sky batches drop the full-bright
    // overlay, and only signs with a transparent source get blending.
    const BatchKey key{texture.main, screen ? nullptr : texture.fullBright, screen, sign && texture.transparent,
                       sign};
    return batches_[key];
}

void PreviewRenderer::drawSector(Sector& sector)
{
    for (const auto& wall : sector.walls())
        if (wall->hasVertices())
            drawWall(sector, *wall);
    addFlat(sector, false);
    addFlat(sector, true);
}

void PreviewRenderer::drawWall(const Sector& sector, const Wall& wall)
{
    const float floor = sector.floorAltitude;
    const float ceiling = sector.ceilingAltitude;
    const bool horizon = (sector.flags1 & kHorizon) != 0;
    const bool pit = (sector.flags1 & kPit) != 0;
    const bool exterior = (sector.flags1 & kExterior) != 0;
    const std::uint32_t colour = lightColour(sector.ambient() + wall.light());

    if (const Sector* other = wall.adjoinSector) {
        // With Y down, a smaller ceiling value is higher. The top part is drawn where the
        // neighbour's ceiling lies below this one, and the bottom part where its floor lies above
        // this one.
        if (ceiling < other->ceilingAltitude) {
            if (horizon)
                addSkyWall(wall, ceiling, other->ceilingAltitude, sector.ceiling, wall.top);
            else
                addPlainWall(wall, ceiling, other->ceilingAltitude, wall.top, 0.0f, colour);
        }
        if (other->floorAltitude < floor) {
            if (horizon)
                addSkyWall(wall, other->floorAltitude, floor, sector.floor, wall.bottom);
            else
                addPlainWall(wall, other->floorAltitude, floor, wall.bottom, 0.0f, colour);
        }
    } else if (!horizon) {
        addPlainWall(wall, ceiling, floor, wall.mid, 0.0f, colour);
    } else {
        // When the floor lies below the ceiling, the three branches are eye above the ceiling, eye
        // between ceiling and floor, and eye below the floor. In the middle case the wall is split
        // at the eye's altitude.
        const float eye = camera_.eye.y;
        if (floor >= eye && eye < ceiling) {
            if (pit)
                addSkyWall(wall, ceiling, floor, sector.floor, wall.mid);
            else
                addPlainWall(wall, ceiling, floor, wall.mid, 0.0f, colour);
        } else if (floor >= eye && eye >= ceiling) {
            if (exterior)
                addSkyWall(wall, ceiling, eye, sector.ceiling, wall.mid);
            else
                addPlainWall(wall, ceiling, eye, wall.mid, floor - eye, colour);
            if (pit)
                addSkyWall(wall, eye, floor, sector.floor, wall.mid);
            else
                addPlainWall(wall, eye, floor, wall.mid, 0.0f, colour);
        } else {
            if (exterior)
                addSkyWall(wall, ceiling, floor, sector.ceiling, wall.mid);
            else
                addPlainWall(wall, ceiling, floor, wall.mid, 0.0f, colour);
        }
    }
    if (wall.sign.texture != nullptr)
        addSign(sector, wall, colour);
}

void PreviewRenderer::addPlainWall(const Wall& wall, float upper, float lower, const TextureRef& part,
                                   float extraOffsetY, std::uint32_t colour)
{
    const float height = lower - upper;
    // This also rejects NaN heights as well as zero and negative ones.
    if (!(height > 0.0f))
        return;
    const SurfaceTexture texture = textureOf(part);
    const Vertex& l = *wall.left;
    const Vertex& r = *wall.right;
    float uLeft = 0.0f;
    float uRight = 1.0f;
    float vUpper = 0.0f;
    float vLower = 1.0f;
    if (texture.main != nullptr) {
        const float length = std::hypot(r.x - l.x, r.z - l.z);
        const float oy = part.offsetY + extraOffsetY;
        // u spans offsetX to offsetX plus the wall length, in texture widths, and v counts up from
        // the lower edge. With worldHeight 8, a 16-high wall and offset 0, vLower is 1 and vUpper
        // is −1, so the wrapped texture shows twice.
        uLeft = part.offsetX / texture.worldWidth;
        uRight = (part.offsetX + length) / texture.worldWidth;
        vLower = 1.0f - oy / texture.worldHeight;
        vUpper = vLower - height / texture.worldHeight;
    }
    // Negating u mirrors the wrapped texture along the wall.
    if ((wall.flags1 & kFlipHorizontally) != 0) {
        uLeft = -uLeft;
        uRight = -uRight;
    }
    addQuad(batch(texture, false, false), vertex(l.x, upper, l.z, colour, uLeft, vUpper),
            vertex(r.x, upper, r.z, colour, uRight, vUpper), vertex(r.x, lower, r.z, colour, uRight, vLower),
            vertex(l.x, lower, l.z, colour, uLeft, vLower));
}

// Takes its position from the wall, its texture from the sector's floor or ceiling, and its
// offsets from the wall part.
void PreviewRenderer::addSkyWall(const Wall& wall, float upper, float lower, const TextureRef& surface,
                                 const TextureRef& part)
{
    if (!(lower - upper > 0.0f))
        return;
    const Vertex& l = *wall.left;
    const Vertex& r = *wall.right;
    addSkyPolygon({{l.x, upper, l.z}, {r.x, upper, r.z}, {r.x, lower, r.z}, {l.x, lower, l.z}}, surface, part.offsetX,
                  part.offsetY);
}

void PreviewRenderer::addSkyPolygon(std::vector<Vec3> polygon, const TextureRef& surface, float ox, float oy)
{
    // Sky is projected here so its texture coordinates can follow screen position and camera
    // angles rather than world position.
    polygon = clipToView(camera_, std::move(polygon));
    if (polygon.size() < 3)
        return;
    const SurfaceTexture texture = textureOf(surface);
    const float w = static_cast<float>(inset_.width);
    const float h = static_cast<float>(inset_.height);
    std::vector<DeviceVertex> fan;
    fan.reserve(polygon.size());
    for (const Vec3& p : polygon) {
        const Vec3 s = projectToInset(camera_, p, inset_.width, inset_.height);
        float u = 0.0f;
        float v = 0.0f;
        if (texture.main != nullptr) {
            const auto tw = static_cast<float>(texture.texelWidth);
            const auto th = static_cast<float>(texture.texelHeight);
            const float px = level_->parallaxX / tw;
            const float py = level_->parallaxY / th;
            // Combines the part offset scaled to texels, the yaw scaled by the level's parallax,
            // and the pixel's place across the inset. The sky therefore scrolls as the camera
            // turns; v does the same with pitch and height.
            u = (ox + 20.0f) * tw / 320.0f + px * camera_.yaw / 360.0f + px * 0.25f * s.x / w;
            v = (oy + 20.0f) * tw / 320.0f + py * camera_.pitch / 360.0f + py * 0.2f * s.y / h;
        }
        // Projected pixels are relative to the inset, so its origin is added. Depth is clamped to
        // the viewport's 0..1 range.
        fan.push_back(vertex(s.x + static_cast<float>(inset_.x), s.y + static_cast<float>(inset_.y),
                             std::clamp(s.z, 0.0f, 1.0f), kWhite, u, v));
    }
    std::vector<DeviceVertex>& out = batch(texture, true, false);
    // Fans from the first clipped point, so n points give n − 2 triangles.
    for (std::size_t i = 1; i + 1 < fan.size(); ++i)
        out.insert(out.end(), {fan[0], fan[i], fan[i + 1]});
}

void PreviewRenderer::addSign(const Sector& sector, const Wall& wall, std::uint32_t colour)
{
    const SurfaceTexture texture = textureOf(wall.sign);
    if (texture.main == nullptr)
        return;
    const WallFrame f = wallFrame(wall);
    // The placement matches signQuad in the pick. The sign is offset from the mid offset, pushed
    // 0.1 along the normal, and hangs upward from the floor plus offsetY.
    const float ox = wall.sign.offsetX - wall.mid.offsetX;
    const float x0 = wall.left->x + ox * f.dx + 0.1f * f.nx;
    const float z0 = wall.left->z + ox * f.dz + 0.1f * f.nz;
    const float x1 = x0 + texture.worldWidth * f.dx;
    const float z1 = z0 + texture.worldWidth * f.dz;
    const float lower = sector.floorAltitude + wall.sign.offsetY;
    const float upper = lower - texture.worldHeight;
    // An illuminated sign ignores sector and wall light.
    if ((wall.flags1 & kIlluminatedSign) != 0)
        colour = kWhite;
    addQuad(batch(texture, false, true), vertex(x0, upper, z0, colour, 0, 0), vertex(x1, upper, z1, colour, 1, 0),
            vertex(x1, lower, z1, colour, 1, 1), vertex(x0, lower, z0, colour, 0, 1));
}

void PreviewRenderer::addFlat(Sector& sector, bool ceiling)
{
    const TextureRef& surface = ceiling ? sector.ceiling : sector.floor;
    const float altitude = ceiling ? sector.ceilingAltitude : sector.floorAltitude;
    const bool sky = ceiling ? (sector.flags1 & kExterior) != 0 : (sector.flags1 & kPit) != 0;
    const SectorMesh& mesh = currentMesh(sector);
    if (mesh.triangles.empty())
        return;
    auto point = [&](std::int32_t i) { return mesh.points[static_cast<std::size_t>(i)]; };
    if (sky) {
        for (const auto& t : mesh.triangles) {
            // The ceiling keeps the mesh triangle's order and the floor swaps its last two points.
            // The two flats therefore wind opposite ways under culling.
            const auto a = point(t[0]);
            const auto b = point(ceiling ? t[1] : t[2]);
            const auto c = point(ceiling ? t[2] : t[1]);
            addSkyPolygon({{a[0], altitude, a[1]}, {b[0], altitude, b[1]}, {c[0], altitude, c[1]}}, surface,
                          surface.offsetX, surface.offsetY);
        }
        return;
    }
    const SurfaceTexture texture = textureOf(surface);
    const std::uint32_t colour = lightColour(sector.ambient());
    const float du = texture.main != nullptr ? surface.offsetX / texture.worldWidth : 0.0f;
    const float dv = texture.main != nullptr ? surface.offsetY / texture.worldHeight : 0.0f;
    std::vector<DeviceVertex>& out = batch(texture, false, false);
    for (const auto& t : mesh.triangles) {
        for (const std::int32_t i : {t[0], ceiling ? t[1] : t[2], ceiling ? t[2] : t[1]}) {
            const auto p = point(i);
            // One texture repeat spans 8 world units, so x = 16 gives u = 2, less the offset
            // measured in texture sizes.
            out.push_back(vertex(p[0], altitude, p[1], colour, p[0] * 0.125f - du, p[1] * 0.125f - dv));
        }
    }
}

void PreviewRenderer::addSelection(Level& level, std::vector<DeviceVertex>& lines) const
{
    // Outlines only the current sector, and only in sector or wall edit mode.
    const Sector* sector = level.sectorAtIndex(level.currentSector);
    if (sector == nullptr)
        return;
    const float floor = sector->floorAltitude;
    const float ceiling = sector->ceilingAltitude;
    auto at = [](const Vertex& v, float y) { return Vec3{v.x, y, v.z}; };
    if (level.editMode == EditMode::Sector) {
        for (const auto& wall : sector->walls()) {
            if (!wall->hasVertices())
                continue;
            addLine(lines, at(*wall->left, ceiling), at(*wall->left, floor), kSelectionRed);
            // In PreviewSurface, Floor is 5 and Ceiling is 6, so with one flat selected the other
            // flat's outline is left out.
            if (level.stitchingMode != 5)
                addLine(lines, at(*wall->left, ceiling), at(*wall->right, ceiling), kSelectionRed);
            if (level.stitchingMode != 6)
                addLine(lines, at(*wall->left, floor), at(*wall->right, floor), kSelectionRed);
        }
    } else if (level.editMode == EditMode::Wall) {
        const Wall* wall = sector->wallAt(sector->currentWall);
        if (wall == nullptr || !wall->hasVertices())
            return;
        const Vertex& l = *wall->left;
        const Vertex& r = *wall->right;
        addLine(lines, at(l, ceiling), at(r, ceiling), kSelectionRed);
        addLine(lines, at(r, ceiling), at(r, floor), kSelectionRed);
        addLine(lines, at(r, floor), at(l, floor), kSelectionRed);
        addLine(lines, at(l, floor), at(l, ceiling), kSelectionRed);
        // In top (2) or bottom (3) mode, a line at the neighbour's altitude marks the inner edge
        // of that part, where the part exists.
        if (const Sector* other = wall->adjoinSector) {
            if (level.stitchingMode == 2 && ceiling < other->ceilingAltitude)
                addLine(lines, at(l, other->ceilingAltitude), at(r, other->ceilingAltitude), kSelectionRed);
            if (level.stitchingMode == 3 && other->floorAltitude < floor)
                addLine(lines, at(l, other->floorAltitude), at(r, other->floorAltitude), kSelectionRed);
        } else if (level.stitchingMode == 4 && wall->sign.texture != nullptr && textures_.cache != nullptr &&
                   textures_.palette != nullptr) {
            const DeviceTexture* texture =
                textures_.cache->deviceTextureFor(*wall->sign.texture, *textures_.palette, textures_.sources);
            if (texture == nullptr)
                return;
            const WallFrame f = wallFrame(*wall);
            const float ox = wall->sign.offsetX - wall->mid.offsetX;
            const Vec3 lowerLeft{l.x + ox * f.dx, floor + wall->sign.offsetY, l.z + ox * f.dz};
            const Vec3 lowerRight{lowerLeft.x + texture->worldWidth * f.dx, lowerLeft.y,
                                  lowerLeft.z + texture->worldWidth * f.dz};
            const Vec3 upperLeft{lowerLeft.x, lowerLeft.y - texture->worldHeight, lowerLeft.z};
            const Vec3 upperRight{lowerRight.x, upperLeft.y, lowerRight.z};
            addLine(lines, upperLeft, upperRight, kSelectionRed);
            addLine(lines, upperRight, lowerRight, kSelectionRed);
            addLine(lines, lowerRight, lowerLeft, kSelectionRed);
            addLine(lines, lowerLeft, upperLeft, kSelectionRed);
        }
    }
}

void PreviewRenderer::flush(RenderDevice& device, TextureFilter filter)
{
    DrawState state;
    state.filter = filter;
    state.cull = CullMode::CounterClockwise;
    state.depthTest = DepthTest::LessEqual;
    state.depthWrite = true;
    // Opaque surfaces first, so that see-through signs blend over them.
    for (const bool signs : {false, true}) {
        for (const auto& [key, vertices] : batches_) {
            if (key.sign != signs || vertices.empty())
                continue;
            state.space = key.screen ? VertexSpace::Screen : VertexSpace::World;
            state.texture = key.main;
            state.overlay = key.fullBright;
            // Signs clamp their single 0..1 copy, while walls and flats wrap so that coordinates
            // beyond 1 tile.
            state.address = key.sign ? TextureAddress::Clamp : TextureAddress::Wrap;
            state.blend = key.blend ? BlendMode::AlphaBlend : BlendMode::Opaque;
            device.draw(Primitive::TriangleList, vertices, state);
        }
    }
}

} // namespace zotel
