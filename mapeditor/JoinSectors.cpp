#include "mapeditor/GeometryOps.h"

#include "levellib/ObjectList.h"
#include "mapeditor/EditModes.h"

#include <bit>
#include <cstdint>
#include <unordered_map>

namespace zotel {

namespace {

// Moves the walls and vertices of `other` into `target` and removes
// `other`. Every link between the moved walls and their partners is carried
// over — also the links to `target`'s own walls, which become links inside
// `target` and so mark the shared boundary.
void absorb(Level& level, Sector& target, Sector& other)
{
    std::unordered_map<const Vertex*, Vertex*> vertexCopies;
    for (const auto& vertex : other.vertices())
        vertexCopies[vertex.get()] = level.addVertexCopy(target, *vertex);
    const auto copyOf = [&vertexCopies](const Vertex* v) -> Vertex* {
        auto it = vertexCopies.find(v);
        return it == vertexCopies.end() ? nullptr : it->second;
    };
    std::unordered_map<const Wall*, Wall*> wallCopies;
    for (const auto& wall : other.walls())
        wallCopies[wall.get()] = addWallLike(level, target, copyOf(wall->left), copyOf(wall->right), *wall);
    const auto moved = [&](Sector* s) { return s == &other ? &target : s; };

    for (const auto& wall : other.walls()) {
        Wall* copy = wallCopies[wall.get()];
        copy->sign.extra = wall->sign.extra;
        copy->walkSector = moved(wall->walkSector);
        Wall* mirror = wall->mirrorWall;
        if (wall->adjoinSector != nullptr && mirror != nullptr && mirror->mirrorWall == wall.get()) {
            if (mirror->sector() == &other) {
                // Both sides move: the copy of the mirror links back to
                // this copy when its own turn comes.
                copy->mirrorWall = wallCopies[mirror];
                copy->adjoinSector = &target;
            } else {
                copy->mirrorWall = mirror;
                copy->adjoinSector = mirror->sector();
                mirror->mirrorWall = copy;
                mirror->adjoinSector = &target;
                mirror->walkSector = &target;
            }
        }
    }
    // Every partner points at the copies now, so the originals simply let
    // go; a one-sided link towards them is cleared with the sector.
    for (const auto& wall : other.walls()) {
        wall->adjoinSector = nullptr;
        wall->mirrorWall = nullptr;
        wall->walkSector = nullptr;
    }
    // Objects that stood in the absorbed sector stand in the target now.
    if (level.objects != nullptr) {
        for (const auto& object : level.objects->objects()) {
            if (object->sector == &other)
                object->sector = &target;
        }
    }
    level.removeSector(&other);
}

std::uint64_t positionKey(const Vertex& v)
{
    return (std::uint64_t{std::bit_cast<std::uint32_t>(v.x + 0.0f)} << 32) | std::bit_cast<std::uint32_t>(v.z + 0.0f);
}

// Takes away the walls that `target` has adjoined to itself (the boundaries
// it shared with the absorbed sectors) and merges the corners on either side
// of them that now lie on top of each other.
void dissolveInnerWalls(Level& level, Sector& target)
{
    std::vector<Wall*> inner;
    std::unordered_map<const Vertex*, int> uses;
    for (const auto& wall : target.walls()) {
        if (wall->adjoinSector != &target)
            continue;
        inner.push_back(wall.get());
        for (const Vertex* end : {wall->left, wall->right}) {
            if (end != nullptr)
                ++uses[end];
        }
    }
    if (inner.empty())
        return;

    // A corner used once by the inner walls merges into the first corner of
    // the same kind at its place: the walls that start and end at it are
    // moved over, and it goes with the inner walls.
    std::unordered_map<const Vertex*, Wall*> startingAt;
    std::unordered_map<const Vertex*, Wall*> endingAt;
    for (const auto& wall : target.walls()) {
        startingAt.try_emplace(wall->left, wall.get());
        endingAt.try_emplace(wall->right, wall.get());
    }
    std::unordered_map<std::uint64_t, Vertex*> keeper;
    for (const auto& vertex : target.vertices()) {
        auto use = uses.find(vertex.get());
        if (use == uses.end() || use->second != 1)
            continue;
        auto [it, first] = keeper.try_emplace(positionKey(*vertex), vertex.get());
        if (first)
            continue;
        if (auto s = startingAt.find(vertex.get()); s != startingAt.end())
            s->second->left = it->second;
        if (auto e = endingAt.find(vertex.get()); e != endingAt.end())
            e->second->right = it->second;
        use->second = 2;
    }

    for (Wall* wall : inner)
        level.removeWall(wall);
    std::vector<Vertex*> gone;
    for (const auto& vertex : target.vertices()) {
        auto use = uses.find(vertex.get());
        if (use != uses.end() && use->second == 2)
            gone.push_back(vertex.get());
    }
    // A corner that a remaining wall still uses stays.
    for (Vertex* vertex : gone) {
        if (Level::wallStartingAt(*vertex) == nullptr && Level::wallEndingAt(*vertex) == nullptr)
            level.removeVertex(target, vertex);
    }
    target.invalidateMesh();
}

} // namespace

EditOutcome joinSelectedSectors(Level& level)
{
    std::vector<Sector*> selected;
    for (const auto& sector : level.sectors()) {
        if (sector->selected)
            selected.push_back(sector.get());
    }
    if (selected.size() < 2)
        return {};
    Sector& target = *selected.front();
    // The current sector stays the same sector, or becomes the target when
    // it was absorbed.
    Sector* current = currentSector(level);
    for (std::size_t i = selected.size() - 1; i > 0; --i) {
        if (current == selected[i])
            current = &target;
        absorb(level, target, *selected[i]);
    }
    dissolveInnerWalls(level, target);
    if (current != nullptr)
        level.currentSector = level.sectorIndex(current);
    return {true, kSectorPanel | kWallPanel | kVertexPanel, {}};
}

} // namespace zotel
