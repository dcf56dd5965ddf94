/*
 * Finds the surface under one pixel of the preview inset by rebuilding the preview camera and
 * testing each shown sector's flats and wall parts. Each candidate polygon goes through
 * Picker::hits, which clips it to the view, projects it to inset pixels and tests the pixel
 * against its edges. Every hit goes to Picker::offer, which keeps the hit whose reference point is
 * nearest the eye. Sign quads repeat the renderer's placement arithmetic, so the pick matches what
 * was drawn.
 */
#include "preview/PreviewPick.h"

#include "preview/PreviewCamera.h"
#include "preview/SectorMeshBuilder.h"
#include "render/TextureCache.h"

#include <cmath>

namespace zotel {

namespace {

// Holds a reference to the camera, so it must not outlive the PreviewCamera it was built with.
class Picker {
public:
    Picker(const PreviewCamera& camera, float x, float y, int width, int height)
        : camera_(camera), x_(x), y_(y), width_(width), height_(height)
    {
    }

    bool hits(std::vector<Vec3> polygon) const
    {
        // Clipping first keeps points behind the eye out of the projection. Fewer than three
        // points left means nothing of the polygon is in view.
        polygon = clipToView(camera_, std::move(polygon));
        if (polygon.size() < 3)
            return false;
        std::vector<Vec3> screen;
        screen.reserve(polygon.size());
        for (const Vec3& p : polygon)
            screen.push_back(projectToInset(camera_, p, width_, height_));
        // Inside when on the same side of every edge, whichever way round
        // the polygon shows.
        bool left = false;
        bool right = false;
        for (std::size_t i = 0; i < screen.size(); ++i) {
            const Vec3& a = screen[i];
            const Vec3& b = screen[(i + 1) % screen.size()];
            // The cross product of the edge with the vector to the pixel; its sign gives the side,
            // and 0 means on the edge's line. For edge (0,0)→(10,0) and pixel (5,3): 10·3 − 0·5 =
            // 30.
            const float side = (b.x - a.x) * (y_ - a.y) - (b.y - a.y) * (x_ - a.x);
            left = left || side < 0.0f;
            right = right || side > 0.0f;
        }
        // A miss only when the pixel lay strictly on opposite sides of two edges, so a pixel on an
        // edge or corner counts as inside.
        return !(left && right);
    }

    // Measures to the reference point, not to where the pixel meets the surface. The strict
    // comparison keeps the earlier offer on a tie.
    void offer(const Vec3& reference, const PreviewHit& hit)
    {
        const float dx = reference.x - camera_.eye.x;
        const float dy = reference.y - camera_.eye.y;
        const float dz = reference.z - camera_.eye.z;
        const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
        if (!best_ || distance < bestDistance_) {
            best_ = hit;
            bestDistance_ = distance;
        }
    }

    const std::optional<PreviewHit>& best() const { return best_; }

private:
    const PreviewCamera& camera_;
    float x_;
    float y_;
    int width_;
    int height_;
    std::optional<PreviewHit> best_;
    float bestDistance_ = 0.0f;
};

// With Y down, upper is the smaller altitude. The corners run top left, top right, bottom right,
// bottom left.
std::vector<Vec3> wallQuad(const Wall& wall, float upper, float lower)
{
    const Vertex& l = *wall.left;
    const Vertex& r = *wall.right;
    return {{l.x, upper, l.z}, {r.x, upper, r.z}, {r.x, lower, r.z}, {l.x, lower, l.z}};
}

// The sign as the preview places it; none without a drawn texture.
std::optional<std::vector<Vec3>> signQuad(const Sector& sector, const Wall& wall)
{
    // Uses the size the texture had when last uploaded. An absent device texture, or one of
    // another kind, leaves the sign unpickable.
    const auto* texture = dynamic_cast<const DeviceTexture*>(wall.sign.texture->deviceTexture.get());
    if (texture == nullptr)
        return std::nullopt;
    float dx = wall.right->x - wall.left->x;
    float dz = wall.right->z - wall.left->z;
    const float length = std::sqrt(dx * dx + dz * dz);
    // (dz, −dx) is the wall direction turned a quarter turn, and the sign sits 0.1 out along it. A
    // zero-length wall skips normalising and collapses the quad onto a vertical line.
    float nx = dz;
    float nz = -dx;
    if (length > 0.0f) {
        dx /= length;
        dz /= length;
        nx /= length;
        nz /= length;
    }
    // Counts from the mid texture's offset. A sign offset of 3 with a mid offset of 1 starts the
    // sign 2 units along the wall.
    const float ox = wall.sign.offsetX - wall.mid.offsetX;
    const float x0 = wall.left->x + ox * dx + 0.1f * nx;
    const float z0 = wall.left->z + ox * dz + 0.1f * nz;
    const float x1 = x0 + texture->worldWidth * dx;
    const float z1 = z0 + texture->worldWidth * dz;
    const float lower = sector.floorAltitude + wall.sign.offsetY;
    const float upper = lower - texture->worldHeight;
    return std::vector<Vec3>{{x0, upper, z0}, {x1, upper, z1}, {x1, lower, z1}, {x0, lower, z0}};
}

} // namespace

std::optional<PreviewHit> pickInPreview(Level& level, int x, int y, int width, int height)
{
    // Uses the same early outs as the renderer, so a frame that draws nothing can pick nothing.
    const EditorCamera* stored = level.cameraAt(level.currentCamera);
    if (stored == nullptr || width < 1 || height < 1)
        return std::nullopt;
    const std::optional<PreviewCamera> camera = makePreviewCamera(*stored);
    if (!camera)
        return std::nullopt;
    Picker picker(*camera, static_cast<float>(x), static_cast<float>(y), width, height);

    const auto& sectors = level.sectors();
    for (std::size_t s = 0; s < sectors.size(); ++s) {
        Sector& sector = *sectors[s];
        if (level.layerDisplayMode != 1 && sector.layer != level.currentLayer)
            continue;
        const int si = static_cast<int>(s);
        const float floor = sector.floorAltitude;
        const float ceiling = sector.ceilingAltitude;
        const float middle = (floor + ceiling) * 0.5f;

        const auto centre = Level::centre(sector);
        const SectorMesh& mesh = currentMesh(sector);
        // Both flats share the mesh and differ only in altitude. After the first hit triangle the
        // rest are skipped, since each would offer the same reference point and hit.
        for (const bool isCeiling : {false, true}) {
            const float altitude = isCeiling ? ceiling : floor;
            for (const auto& t : mesh.triangles) {
                std::vector<Vec3> triangle;
                for (const std::int32_t i : t) {
                    const auto& p = mesh.points[static_cast<std::size_t>(i)];
                    triangle.push_back({p[0], altitude, p[1]});
                }
                if (picker.hits(std::move(triangle))) {
                    picker.offer({centre[0], middle, centre[1]},
                                 {si, -1, isCeiling ? PreviewSurface::Ceiling : PreviewSurface::Floor});
                    break;
                }
            }
        }

        const auto& walls = sector.walls();
        for (std::size_t w = 0; w < walls.size(); ++w) {
            const Wall& wall = *walls[w];
            if (!wall.hasVertices())
                continue;
            const int wi = static_cast<int>(w);
            const Vec3 reference{(wall.left->x + wall.right->x) * 0.5f, middle, (wall.left->z + wall.right->z) * 0.5f};
            if (const Sector* other = wall.adjoinSector) {
                if (ceiling < other->ceilingAltitude && picker.hits(wallQuad(wall, ceiling, other->ceilingAltitude)))
                    picker.offer(reference, {si, wi, PreviewSurface::Top});
                if (other->floorAltitude < floor && picker.hits(wallQuad(wall, other->floorAltitude, floor)))
                    picker.offer(reference, {si, wi, PreviewSurface::Bottom});
                continue;
            }
            // When the sign is hit, the mid part is not tested. Because both share the wall's
            // reference point, the sign is reported rather than the wall.
            bool signHit = false;
            if (wall.sign.texture != nullptr) {
                if (const auto quad = signQuad(sector, wall); quad && picker.hits(*quad)) {
                    picker.offer(reference, {si, wi, PreviewSurface::Sign});
                    signHit = true;
                }
            }
            if (!signHit && picker.hits(wallQuad(wall, ceiling, floor)))
                picker.offer(reference, {si, wi, PreviewSurface::Mid});
        }
    }
    return picker.best();
}

} // namespace zotel
