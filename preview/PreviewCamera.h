#pragma once
// The preview's eye: a level camera turned into the view and projection
// the preview draws with, the six planes of its view volume and the
// projection of world points to pixels of the inset. The pick in the inset
// uses the same.
//
// World points are in file orientation (Y points down). The projection has
// a field of view of 90 degrees, a near plane at 0.1 and a far plane at 300,
// and mirrors X, as the game's own view does.

#include "levellib/Level.h"
#include "render/Matrix4.h"

#include <array>
#include <optional>
#include <vector>

namespace zotel {

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// a·x + b·y + c·z + d, positive on the inner side; (a, b, c) has length 1.
struct Plane {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;

    float distance(const Vec3& p) const { return a * p.x + b * p.y + c * p.z + d; }
};

enum FrustumPlane { kLeftPlane, kRightPlane, kBottomPlane, kTopPlane, kNearPlane, kFarPlane };

struct PreviewCamera {
    Vec3 eye;
    float yaw = 0.0f;   // degrees, as stored
    float pitch = 0.0f; // degrees, limited to [-89, 89]
    Matrix4 view;
    Matrix4 projection;
    Matrix4 viewProjection;
    std::array<Plane, 6> planes;
};

// None when the camera holds a value that is not finite.
std::optional<PreviewCamera> makePreviewCamera(const EditorCamera& camera);

// Whether the sphere lies wholly outside one of the planes.
bool sphereOutside(const PreviewCamera& camera, const Vec3& centre, float radius);

// Cuts the polygon by the four side planes and the near plane; what is
// left may be empty.
std::vector<Vec3> clipToView(const PreviewCamera& camera, std::vector<Vec3> polygon);

// A point of a clipped polygon in pixels of a width x height inset, from its
// top left, and its depth from 0 to 1.
Vec3 projectToInset(const PreviewCamera& camera, const Vec3& p, int width, int height);

// The yaw in [0, 360); 0 for a value that is not finite.
float normalisedYaw(float yaw);

} // namespace zotel
