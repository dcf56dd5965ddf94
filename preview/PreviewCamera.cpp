/*
 * Builds the 3D preview's camera from the editor camera's position and angles: a view matrix, a
 * perspective projection, their product, and six clip planes taken from that product.
 * sphereOutside culls bounding spheres against the planes, clipToView cuts a polygon against every
 * plane but the far one, and projectToInset maps a point through the same product to pixel
 * coordinates in a width by height inset. The other functions all take the PreviewCamera that
 * makePreviewCamera returns, and it refuses any non-finite input. normalisedYaw folds any yaw into
 * 0 up to but not including 360.
 */
#include "preview/PreviewCamera.h"

#include <algorithm>
#include <cmath>

namespace zotel {

namespace {

constexpr float kNear = 0.1f;
constexpr float kFar = 300.0f;
constexpr float kDegrees = 3.14159265358979f / 180.0f;

Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 cross(const Vec3& a, const Vec3& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 normalised(const Vec3& a)
{
    const float length = std::sqrt(dot(a, a));
    return length > 0.0f ? Vec3{a.x / length, a.y / length, a.z / length} : a;
}

// Left-handed look-at for row vectors.
Matrix4 lookAt(const Vec3& eye, const Vec3& target, const Vec3& up)
{
    // z points forward, x is up crossed with z, and y is z crossed with x. Each axis fills a
    // column, and row 3 holds minus the eye's component along that axis, so the eye maps to the
    // origin.
    const Vec3 z = normalised(target - eye);
    const Vec3 x = normalised(cross(up, z));
    const Vec3 y = cross(z, x);
    Matrix4 m = Matrix4::identity();
    const Vec3 axes[3] = {x, y, z};
    for (int c = 0; c < 3; ++c) {
        m(0, c) = axes[c].x;
        m(1, c) = axes[c].y;
        m(2, c) = axes[c].z;
        m(3, c) = -dot(axes[c], eye);
    }
    return m;
}

Plane planeFrom(const Matrix4& m, int column, float sign)
{
    // The clip-space condition w + sign * (column) >= 0, or (column) >= 0
    // when sign is 0.
    Plane p;
    // For a sign of ±1 the plane is column 3 ± column, so the left plane is w + x >= 0 and the
    // right plane is w - x >= 0. Normalising makes distance come out in world units.
    auto pick = [&](int row) { return (sign == 0.0f ? 0.0f : m(row, 3)) + (sign == 0.0f ? 1.0f : sign) * m(row, column); };
    p.a = pick(0);
    p.b = pick(1);
    p.c = pick(2);
    p.d = pick(3);
    const float length = std::sqrt(p.a * p.a + p.b * p.b + p.c * p.c);
    if (length > 0.0f) {
        p.a /= length;
        p.b /= length;
        p.c /= length;
        p.d /= length;
    }
    return p;
}

} // namespace

std::optional<PreviewCamera> makePreviewCamera(const EditorCamera& camera)
{
    if (!std::isfinite(camera.x) || !std::isfinite(camera.y) || !std::isfinite(camera.z) ||
        !std::isfinite(camera.pitch) || !std::isfinite(camera.yaw))
        return std::nullopt;
    PreviewCamera c;
    c.eye = {camera.x, camera.y, camera.z};
    c.yaw = camera.yaw;
    // Straight up or down the look direction would be parallel to the up
    // vector and the view undefined.
    c.pitch = std::clamp(camera.pitch, -89.0f, 89.0f);
    // The target lies one unit ahead horizontally along the yaw and tan(pitch) units up, so a
    // pitch of 45 rises 1 per unit.
    const float yaw = std::fmod(camera.yaw, 360.0f) * kDegrees;
    const Vec3 target{c.eye.x + std::sin(yaw), c.eye.y + std::tan(c.pitch * kDegrees), c.eye.z + std::cos(yaw)};
    c.view = lookAt(c.eye, target, {0.0f, -1.0f, 0.0f});

    // Half-angle 45 gives cot 1. Row 0 is negated to flip x, and y is scaled by 1 × 4/3 × 1.2 =
    // 1.6.
    const float cot = 1.0f / std::tan(45.0f * kDegrees);
    // With q = far/(far-near), depth (z - near)·q / z is 0 at the near distance and 1 at the far
    // one.
    const float q = kFar / (kFar - kNear);
    c.projection = Matrix4{};
    c.projection(0, 0) = -cot;
    c.projection(1, 1) = cot * 4.0f / 3.0f * 1.2f;
    c.projection(2, 2) = q;
    c.projection(3, 2) = -kNear * q;
    c.projection(2, 3) = 1.0f;
    c.viewProjection = c.view * c.projection;

    const Matrix4& m = c.viewProjection;
    c.planes[kLeftPlane] = planeFrom(m, 0, 1.0f);
    c.planes[kRightPlane] = planeFrom(m, 0, -1.0f);
    c.planes[kBottomPlane] = planeFrom(m, 1, 1.0f);
    c.planes[kTopPlane] = planeFrom(m, 1, -1.0f);
    // The near plane is z >= 0 with sign 0, and the far plane is w - z >= 0.
    c.planes[kNearPlane] = planeFrom(m, 2, 0.0f);
    c.planes[kFarPlane] = planeFrom(m, 2, -1.0f);
    return c;
}

bool sphereOutside(const PreviewCamera& camera, const Vec3& centre, float radius)
{
    // A sphere counts as outside only if it lies wholly behind some plane by more than its radius,
    // so spheres crossing a plane are kept.
    return std::any_of(camera.planes.begin(), camera.planes.end(),
                       [&](const Plane& plane) { return plane.distance(centre) < -radius; });
}

std::vector<Vec3> clipToView(const PreviewCamera& camera, std::vector<Vec3> polygon)
{
    std::vector<Vec3> next;
    // The far plane is skipped, so distant geometry is never cut.
    for (const int index : {kLeftPlane, kRightPlane, kBottomPlane, kTopPlane, kNearPlane}) {
        const Plane& plane = camera.planes[static_cast<std::size_t>(index)];
        next.clear();
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const Vec3& a = polygon[i];
            const Vec3& b = polygon[(i + 1) % polygon.size()];
            const float da = plane.distance(a);
            const float db = plane.distance(b);
            // Each inside point is kept, and a crossing point is added where the edge changes
            // side, at t = da/(da-db). For example, da = 2 and db = -2 give t = 0.5.
            if (da >= 0.0f)
                next.push_back(a);
            if ((da >= 0.0f) != (db >= 0.0f)) {
                const float t = da / (da - db);
                next.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t});
            }
        }
        polygon.swap(next);
        // Fewer than three points leave nothing visible, so the clipping stops early.
        if (polygon.size() < 3)
            return {};
    }
    return polygon;
}

Vec3 projectToInset(const PreviewCamera& camera, const Vec3& p, int width, int height)
{
    const Matrix4& m = camera.viewProjection;
    float clip[4];
    for (int c = 0; c < 4; ++c)
        clip[c] = p.x * m(0, c) + p.y * m(1, c) + p.z * m(2, c) + m(3, c);
    // Clipped by the near plane first, so w is at least the near distance.
    const float w = std::max(clip[3], 1e-6f);
    // x maps from -1..1 to 0..width, and y is flipped so that +1 lands on row 0. z is kept as
    // depth.
    return {(clip[0] / w + 1.0f) * 0.5f * static_cast<float>(width),
            (1.0f - clip[1] / w) * 0.5f * static_cast<float>(height), clip[2] / w};
}

float normalisedYaw(float yaw)
{
    if (!std::isfinite(yaw))
        return 0.0f;
    // fmod keeps the sign, so -90 gives -90, which becomes 270.
    float r = std::fmod(yaw, 360.0f);
    if (r < 0.0f)
        r += 360.0f;
    // A tiny negative remainder plus 360 can round to exactly 360 in float, so that case is folded
    // to 0.
    return r >= 360.0f ? 0.0f : r;
}

} // namespace zotel
