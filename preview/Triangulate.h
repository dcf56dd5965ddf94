#pragma once
// The constrained Delaunay triangulation of a planar straight-line graph:
// points and segments between them. The only translation unit that sees the
// geometry library, which is slow to compile.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace zotel {

struct PlanarTriangulation {
    // Three indices into the input points each, counter-clockwise in the
    // plane (first coordinate to the right, second up). Coincident input
    // points are one point: the triangles name the first of them.
    std::vector<std::array<std::int32_t, 3>> triangles;
    // For each triangle, its region: triangles share a region when they are
    // joined by edges that no segment lies on. The unbounded outside belongs
    // to a region too, which may hold finite triangles.
    std::vector<std::int32_t> regions;
    std::int32_t regionCount = 0;
};

// False when segments cross other than at their ends (the triangulation has
// no answer then), when a coordinate is not finite or an index is out of
// range; `out` is then empty. Segments of zero length are left out.
bool triangulate(std::span<const std::array<double, 2>> points,
                 std::span<const std::array<std::int32_t, 2>> segments, PlanarTriangulation& out);

} // namespace zotel
