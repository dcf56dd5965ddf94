/*
 * Wraps a constrained Delaunay triangulation from CGAL behind triangulate. The input points are
 * inserted as vertices tagged with the first index at their position, the segments become
 * constraints, and labelRegions floods across unconstrained edges to number the regions. Each
 * finite face is then copied out as three point indices and its region. Non-finite coordinates and
 * out-of-range indices are rejected before CGAL is used, and any exception it throws, such as for
 * constraints that cross, becomes false with an empty result.
 */
#include "preview/Triangulate.h"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>

#include <cmath>
#include <exception>

namespace zotel {

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using VertexBase = CGAL::Triangulation_vertex_base_with_info_2<std::int32_t, Kernel>;
using FaceInfoBase = CGAL::Triangulation_face_base_with_info_2<std::int32_t, Kernel>;
using FaceBase = CGAL::Constrained_triangulation_face_base_2<Kernel, FaceInfoBase>;
using Storage = CGAL::Triangulation_data_structure_2<VertexBase, FaceBase>;
// Segments that cross throw instead of being split at a computed point;
// overlapping ones and ones through a point are taken as they are.
using Cdt = CGAL::Constrained_Delaunay_triangulation_2<Kernel, Storage,
                                                       CGAL::No_constraint_intersection_requiring_constructions_tag>;

// Gives every face (the infinite ones too) the number of its region.
std::int32_t labelRegions(Cdt& cdt)
{
    // Every face is reset first, because -1 is the "not yet labelled" mark that the flood below
    // relies on.
    for (auto face = cdt.all_faces_begin(); face != cdt.all_faces_end(); ++face)
        face->info() = -1;
    std::int32_t regions = 0;
    std::vector<Cdt::Face_handle> stack;
    // A depth-first flood with an explicit stack. Each unlabelled face starts a new region, and
    // the flood crosses only unconstrained edges, so walls bound the regions. Infinite faces take
    // part too, which joins all the outside into one region.
    for (auto start = cdt.all_faces_begin(); start != cdt.all_faces_end(); ++start) {
        if (start->info() >= 0)
            continue;
        start->info() = regions;
        stack.push_back(start);
        while (!stack.empty()) {
            const Cdt::Face_handle face = stack.back();
            stack.pop_back();
            for (int i = 0; i < 3; ++i) {
                if (face->is_constrained(i))
                    continue;
                const Cdt::Face_handle next = face->neighbor(i);
                // A face is labelled when it is pushed, not when popped, so it never enters the
                // stack twice.
                if (next->info() < 0) {
                    next->info() = regions;
                    stack.push_back(next);
                }
            }
        }
        ++regions;
    }
    return regions;
}

} // namespace

bool triangulate(std::span<const std::array<double, 2>> points,
                 std::span<const std::array<std::int32_t, 2>> segments, PlanarTriangulation& out)
{
    // Cleared first, so every false return leaves `out` empty.
    out = {};
    for (const auto& p : points)
        if (!std::isfinite(p[0]) || !std::isfinite(p[1]))
            return false;
    for (const auto& s : segments)
        if (s[0] < 0 || s[1] < 0 || static_cast<std::size_t>(s[0]) >= points.size() ||
            static_cast<std::size_t>(s[1]) >= points.size())
            return false;

    try {
        Cdt cdt;
        std::vector<Cdt::Vertex_handle> handles;
        handles.reserve(points.size());
        // Each new vertex's face seeds the location of the next point, which speeds up inputs
        // whose consecutive points lie close together. The default handle gives no hint for the
        // first insert.
        Cdt::Face_handle hint;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Cdt::Vertex_handle v = cdt.insert(Cdt::Point(points[i][0], points[i][1]), hint);
            handles.push_back(v);
            hint = v->face();
        }
        // A point given twice is one vertex: it takes the first index.
        for (auto v = cdt.finite_vertices_begin(); v != cdt.finite_vertices_end(); ++v)
            v->info() = -1;
        // Handles are walked in input order and only untagged vertices get an index, so a repeated
        // point keeps its first index.
        for (std::size_t i = 0; i < handles.size(); ++i)
            if (handles[i]->info() < 0)
                handles[i]->info() = static_cast<std::int32_t>(i);

        for (const auto& s : segments) {
            const Cdt::Vertex_handle a = handles[static_cast<std::size_t>(s[0])];
            const Cdt::Vertex_handle b = handles[static_cast<std::size_t>(s[1])];
            // Two indices at one position share a vertex, and a constraint from a vertex to itself
            // is skipped.
            if (a != b)
                cdt.insert_constraint(a, b);
        }

        // Regions are labelled only after all constraints are in, because inserting constraints
        // reshapes the faces.
        out.regionCount = labelRegions(cdt);
        out.triangles.reserve(cdt.number_of_faces());
        out.regions.reserve(cdt.number_of_faces());
        // Infinite faces are left out of the output, but they already passed their label on to the
        // outside triangles next to them.
        for (auto face = cdt.finite_faces_begin(); face != cdt.finite_faces_end(); ++face) {
            out.triangles.push_back({face->vertex(0)->info(), face->vertex(1)->info(), face->vertex(2)->info()});
            out.regions.push_back(face->info());
        }
        return true;
    } catch (const std::exception&) {
        out = {};
        return false;
    }
}

} // namespace zotel
