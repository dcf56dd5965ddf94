#include "mapeditor/LinkedMove.h"

#include "levellib/Level.h"

#include <algorithm>

namespace zotel {

namespace {

bool touching(const Vertex& a, const Vertex& b)
{
    const double dx = static_cast<double>(a.x) - b.x;
    const double dz = static_cast<double>(a.z) - b.z;
    const double limit = LinkedMove::kTouching;
    return dx * dx + dz * dz <= limit * limit;
}

} // namespace

std::pair<Wall*, Wall*> LinkedMove::wallsAt(const Vertex& vertex)
{
    const Sector* sector = vertex.sector();
    if (std::find(indexed_.begin(), indexed_.end(), sector) == indexed_.end()) {
        indexed_.push_back(sector);
        for (const auto& wall : sector->walls()) {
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
    // Gather first, move after: every choice of a mirror's end compares
    // places as they were.
    std::vector<Vertex*> found;
    std::vector<Vertex*> pending{&start};
    while (!pending.empty()) {
        Vertex* vertex = pending.back();
        pending.pop_back();
        if (vertex->moved)
            continue;
        vertex->moved = true;
        marked_.push_back(vertex);
        found.push_back(vertex);
        const auto [ending, starting] = wallsAt(*vertex);
        for (Wall* wall : {ending, starting}) {
            if (wall == nullptr || wall->mirrorWall == nullptr)
                continue;
            for (Vertex* end : {wall->mirrorWall->left, wall->mirrorWall->right}) {
                if (end != nullptr && !end->moved && touching(*end, *vertex))
                    pending.push_back(end);
            }
        }
    }
    for (Vertex* vertex : found) {
        vertex->x += dx;
        vertex->z += dz;
        vertex->sector()->invalidateMesh();
    }
}

void LinkedMove::place(Vertex& vertex, float x, float z)
{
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
