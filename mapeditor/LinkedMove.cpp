/*
 * Moves a vertex together with the coincident corners of adjoined neighbours by handing
 * Level::collectLinked a wall lookup, wallsAt, that indexes each sector's walls the first time one
 * of its vertices is met. Every vertex a walk returns is recorded, so clearMarks resets only those
 * vertices' moved flags.
 */
#include "mapeditor/LinkedMove.h"

#include "levellib/Level.h"

#include <algorithm>

namespace zotel {

std::pair<Wall*, Wall*> LinkedMove::wallsAt(const Vertex& vertex)
{
    const Sector* sector = vertex.sector();
    if (std::find(indexed_.begin(), indexed_.end(), sector) == indexed_.end()) {
        indexed_.push_back(sector);
        for (const auto& wall : sector->walls()) {
            // For each corner, the first wall in wall order that ends at it is kept, and the first
            // that starts at it.
            if (wall->right != nullptr)
                walls_[wall->right].first = walls_[wall->right].first ? walls_[wall->right].first : wall.get();
            if (wall->left != nullptr)
                walls_[wall->left].second = walls_[wall->left].second ? walls_[wall->left].second : wall.get();
        }
    }
    auto it = walls_.find(&vertex);
    return it != walls_.end() ? it->second : std::pair<Wall*, Wall*>{};
}

void LinkedMove::move(Vertex& start, float dx, float dz)
{
    std::vector<Vertex*> found;
    Level::collectLinked(start, [this](const Vertex& vertex) { return wallsAt(vertex); }, found);
    marked_.insert(marked_.end(), found.begin(), found.end());
    for (Vertex* vertex : found) {
        vertex->x += dx;
        vertex->z += dz;
        // The sector's outline changed, so its mesh is discarded.
        vertex->sector()->invalidateMesh();
    }
}

void LinkedMove::place(Vertex& vertex, float x, float z)
{
    // Clearing first lets the vertex move even if an earlier walk already moved it.
    clearMarks();
    move(vertex, x - vertex.x, z - vertex.z);
}

void LinkedMove::clearMarks()
{
    for (Vertex* vertex : marked_)
        vertex->moved = false;
    marked_.clear();
}

} // namespace zotel
