/*
 * Edits a level's sector graph: pairing and unpairing walls across sectors, deleting a vertex by
 * merging its two walls, moving a vertex together with the touching vertices of adjoined
 * neighbours, copying sectors into another level, and seeding a new level with two sectors. Adjoin
 * links are kept two-sided through mirrorWall, adjoinSector and walkSector, and unadjoin runs
 * before a link is set or a wall is dropped. The per-item marks (moved, drawnMark, copyLink) are
 * scratch state shared between passes, so a pass that reads them clears them first. Every edit
 * that changes an outline calls invalidateMesh on each sector it touched.
 */
#include "levellib/Level.h"

#include <algorithm>
#include <unordered_map>

namespace zotel {

// Unless force is set, both walls need both vertices and must run over the same two points in
// opposite directions, compared exactly: a from (0,0) to (8,0) pairs with b from (8,0) to (0,0). A
// wall is never paired with itself; false means nothing changed.
bool Level::adjoin(Wall& a, Wall& b, bool force)
{
    if (&a == &b)
        return false;
    if (!force) {
        if (!a.hasVertices() || !b.hasVertices())
            return false;
        bool match = a.left->x == b.right->x && a.left->z == b.right->z && a.right->x == b.left->x
            && a.right->z == b.left->z;
        if (!match)
            return false;
    }
    // A wall has one other side: whatever either wall was linked to before
    // lets go of it, so no third wall keeps pointing at a or b.
    unadjoin(a);
    unadjoin(b);
    // Each wall points at the other and takes the other's sector as both its adjoin and its walk
    // sector.
    a.mirrorWall = &b;
    a.adjoinSector = b.sector();
    a.walkSector = b.sector();
    b.mirrorWall = &a;
    b.adjoinSector = a.sector();
    b.walkSector = a.sector();
    return true;
}

void Level::unadjoin(Wall& wall)
{
    Wall* mirror = wall.mirrorWall;
    // The other side lets go only when it is linked back to this wall; a
    // one-sided link read from a file must not break another pair.
    if (wall.adjoinSector != nullptr && mirror != nullptr && mirror->mirrorWall == &wall) {
        mirror->adjoinSector = nullptr;
        mirror->mirrorWall = nullptr;
        mirror->walkSector = nullptr;
    }
    // This wall's own fields are cleared whatever the other side held.
    wall.adjoinSector = nullptr;
    wall.mirrorWall = nullptr;
    wall.walkSector = nullptr;
}

// Does nothing when the vertex is not in the sector, or when only one of the two walls meeting
// there exists. With A(0,0), B(8,0), C(8,8) and B removed: in runs A→B, out runs B→C, and out
// becomes A→C.
void Level::removeVertex(Sector& sector, Vertex* vertex)
{
    int vertexPosition = vertexIndex(sector, vertex);
    if (vertexPosition < 0)
        return;
    Wall* in = wallEndingAt(*vertex);
    Wall* out = wallStartingAt(*vertex);
    if ((in == nullptr) != (out == nullptr))
        return;
    if (in != nullptr) {
        // The two walls meeting at the vertex become one: `out` now starts
        // where `in` started, and `in` goes.
        std::vector<Sector*> touched{&sector};
        for (Wall* wall : {in, out}) {
            if (wall->adjoinSector != nullptr)
                touched.push_back(wall->adjoinSector);
        }
        out->left = in->left;
        unadjoin(*in);
        unadjoin(*out);
        for (Sector* s : touched)
            s->invalidateMesh();
        forgetWall(in);
        // The index is looked up while in is still listed; erasing its owning pointer destroys the
        // wall, so in must not be used afterwards.
        sector.walls_.erase(sector.walls_.begin() + wallIndex(sector, in));
        // Keeps the current wall in range, and at 0 when none are left: with four walls and
        // currentWall 3, one erase leaves three walls and clamps it to 2.
        sector.currentWall = std::clamp(sector.currentWall, 0, std::max(0, static_cast<int>(sector.walls_.size()) - 1));
    }
    // No wall may keep the vertex; a sector read from a broken file can use
    // one vertex in more walls than the two handled above.
    for (const auto& wall : sector.walls_) {
        if (wall->left == vertex)
            wall->left = nullptr;
        if (wall->right == vertex)
            wall->right = nullptr;
    }
    sector.vertices_.erase(sector.vertices_.begin() + vertexIndex(sector, vertex));
    sector.invalidateMesh();
    // Same clamp for the current vertex.
    sector.currentVertex = std::clamp(sector.currentVertex, 0, std::max(0, static_cast<int>(sector.vertices_.size()) - 1));
}

// collectLinked treats a set mark as already visited, so every mark in the level is cleared first.
// moveLinkedMarked on its own leaves pre-marked vertices where they are.
void Level::moveLinked(Vertex& vertex, float dx, float dz)
{
    clearAllVertexMarks();
    moveLinkedMarked(vertex, dx, dz);
}

namespace {

// Compares squared distances in double, without a square root: offsets of 0.3 and 0.4 give 0.25,
// touching when kLinkedTouching is at least 0.5.
bool touching(const Vertex& a, const Vertex& b)
{
    const double dx = static_cast<double>(a.x) - b.x;
    const double dz = static_cast<double>(a.z) - b.z;
    const double limit = Level::kLinkedTouching;
    return dx * dx + dz * dz <= limit * limit;
}

} // namespace

void Level::collectLinked(Vertex& start, const WallsAt& wallsAt, std::vector<Vertex*>& found)
{
    // From a vertex, the mirrors of the walls ending and starting there lead
    // to the neighbours' vertices at the same place. Only a mirror end that
    // lies at the vertex is taken: after a flip, or with a one-sided or
    // forced adjoin from a file, the other end is somewhere else. Marks stop
    // the search at vertices already taken.
    std::vector<Vertex*> pending{&start};
    while (!pending.empty()) {
        Vertex* vertex = pending.back();
        pending.pop_back();
        // A vertex reached from two walls can be pushed twice before it is popped, so the mark is
        // checked again here.
        if (vertex->moved)
            continue;
        vertex->moved = true;
        found.push_back(vertex);
        const auto [ending, starting] = wallsAt(*vertex);
        for (const Wall* wall : {ending, starting}) {
            if (wall == nullptr || wall->mirrorWall == nullptr)
                continue;
            for (Vertex* end : {wall->mirrorWall->left, wall->mirrorWall->right}) {
                if (end != nullptr && !end->moved && touching(*end, *vertex))
                    pending.push_back(end);
            }
        }
    }
}

void Level::moveLinkedMarked(Vertex& start, float dx, float dz)
{
    // Gather first, move after: every choice of a mirror's end compares
    // places as they were.
    std::vector<Vertex*> found;
    collectLinked(
        start, [](const Vertex& vertex) { return std::pair{wallEndingAt(vertex), wallStartingAt(vertex)}; }, found);
    for (Vertex* vertex : found) {
        vertex->x += dx;
        vertex->z += dz;
        // Each moved vertex invalidates the mesh of its own sector, so the start's sector and
        // every linked neighbour are rebuilt.
        vertex->sector()->invalidateMesh();
    }
}

// Copies level-wide settings, then every sector or only the selected ones, appended to target as
// new sectors. Source items' copyLink points at themselves, target's existing items are cleared to
// null, and each copy points at its source. With selectCopies, target's earlier items are
// deselected and only the copies end up selected.
void Level::copyInto(Level& target, bool allSectors, bool selectCopies)
{
    target.setName(name_);
    target.setPalette(palette_);
    target.setMusic(music_);
    target.parallaxX = parallaxX;
    target.parallaxY = parallaxY;

    std::vector<Sector*> sources;
    for (const auto& sector : sectors_) {
        if (!allSectors && !sector->selected)
            continue;
        sources.push_back(sector.get());
        sector->copyLink = sector.get();
        for (const auto& vertex : sector->vertices_)
            vertex->copyLink = vertex.get();
        for (const auto& wall : sector->walls_)
            wall->copyLink = wall.get();
    }
    for (const auto& sector : target.sectors_) {
        sector->copyLink = nullptr;
        for (const auto& vertex : sector->vertices_)
            vertex->copyLink = nullptr;
        for (const auto& wall : sector->walls_)
            wall->copyLink = nullptr;
        if (selectCopies) {
            sector->selected = false;
            for (const auto& vertex : sector->vertices_)
                vertex->selected = false;
            for (const auto& wall : sector->walls_)
                wall->selected = false;
        }
    }

    // The texture pointer refers to this level's table, so it is replaced by target's entry of the
    // same name; a null texture stays null.
    auto copyRef = [&target](const TextureRef& from) {
        TextureRef to = from;
        to.texture = from.texture == nullptr ? nullptr : target.ensureTexture(from.texture->name());
        return to;
    };

    std::unordered_map<const Sector*, Sector*> sectorCopies;
    std::unordered_map<const Wall*, Wall*> wallCopies;
    std::vector<std::pair<const Wall*, Wall*>> copiedWalls;
    for (Sector* source : sources) {
        Sector* copy = target.newSector();
        copy->floor = copyRef(source->floor);
        copy->ceiling = copyRef(source->ceiling);
        copy->setName(source->name());
        copy->floorAltitude = source->floorAltitude;
        copy->ceilingAltitude = source->ceilingAltitude;
        copy->secondAltitude = source->secondAltitude;
        copy->setAmbient(source->ambient());
        copy->flags1 = source->flags1;
        copy->flags2 = source->flags2;
        copy->flags3 = source->flags3;
        copy->layer = source->layer;
        copy->copyLink = source;
        sectorCopies[source] = copy;
        // Filled per sector: a wall can map only to vertices of its own sector, and any other end
        // maps to null through mapped.
        std::unordered_map<const Vertex*, Vertex*> vertexCopies;
        for (const auto& vertex : source->vertices_) {
            Vertex* v = target.addVertexCopy(*copy, *vertex);
            v->copyLink = vertex.get();
            v->selected = selectCopies;
            vertexCopies[vertex.get()] = v;
        }
        auto mapped = [&vertexCopies](const Vertex* v) -> Vertex* {
            auto it = vertexCopies.find(v);
            return it == vertexCopies.end() ? nullptr : it->second;
        };
        for (const auto& wall : source->walls_) {
            Wall* w = target.addWall(*copy, mapped(wall->left), mapped(wall->right));
            w->flags1 = wall->flags1;
            w->flags2 = wall->flags2;
            w->flags3 = wall->flags3;
            w->setLight(wall->light());
            w->mid = copyRef(wall->mid);
            w->top = copyRef(wall->top);
            w->bottom = copyRef(wall->bottom);
            w->sign = copyRef(wall->sign);
            w->copyLink = wall.get();
            w->selected = selectCopies;
            wallCopies[wall.get()] = w;
            copiedWalls.emplace_back(wall.get(), w);
        }
        copy->selected = selectCopies;
    }

    // Links survive between copied sectors and are dropped towards sectors
    // that were left behind.
    for (auto [source, copy] : copiedWalls) {
        auto adjoined = sectorCopies.find(source->adjoinSector);
        if (source->adjoinSector != nullptr && adjoined != sectorCopies.end()) {
            copy->adjoinSector = adjoined->second;
            // When the mirror wall was not among the copies, the copy keeps its adjoin sector but
            // gets no mirror.
            auto mirror = wallCopies.find(source->mirrorWall);
            copy->mirrorWall = mirror == wallCopies.end() ? nullptr : mirror->second;
        }
        // The walk sector is mapped on its own, as it can differ from the adjoin sector.
        auto walked = sectorCopies.find(source->walkSector);
        if (source->walkSector != nullptr && walked != sectorCopies.end())
            copy->walkSector = walked->second;
    }
}

// The clear-marks helpers reset one mark kind, for one sector or for all of them, before a pass
// that reads it.
void Level::clearWallMarks(Sector& sector)
{
    for (const auto& wall : sector.walls_)
        wall->drawnMark = false;
}

void Level::clearVertexMarks(Sector& sector)
{
    for (const auto& vertex : sector.vertices_)
        vertex->moved = false;
}

void Level::clearAllWallMarks()
{
    for (const auto& sector : sectors_)
        clearWallMarks(*sector);
}

void Level::clearAllVertexMarks()
{
    for (const auto& sector : sectors_)
        clearVertexMarks(*sector);
}

void Level::clearMeshes()
{
    for (const auto& sector : sectors_)
        sector->invalidateMesh();
}

ResourceEntry* Level::ensureTexture(std::string_view name)
{
    return textures.ensure(name);
}

// Makes sure the three textures newLevelContent looks up by name are in the table.
void Level::ensureDefaultTextures()
{
    for (const char* name : {"IF3.BM", "IPBIGLT.BM", "RWCLEAN1.BM"})
        ensureTexture(name);
}

// Adds two sectors: START, a 32-unit square centred on the origin, and COMPLETE, a small triangle
// spanning x -32 to -36. Each wall lists its points in reverse order, e.g. {1, 0} runs from
// (16,-16) to (-16,-16).
void Level::newLevelContent()
{
    ensureDefaultTextures();
    ResourceEntry* floorTexture = textures.findByName("IF3.BM");
    ResourceEntry* ceilingTexture = textures.findByName("IPBIGLT.BM");
    ResourceEntry* wallTexture = textures.findByName("RWCLEAN1.BM");

    struct Shape {
        const char* name;
        std::vector<std::array<float, 2>> points;
        // Walls as (left, right) positions in `points`.
        std::vector<std::array<int, 2>> walls;
    };
    const Shape shapes[] = {
        {"START", {{-16, -16}, {16, -16}, {16, 16}, {-16, 16}}, {{1, 0}, {2, 1}, {3, 2}, {0, 3}}},
        {"COMPLETE", {{-32, -2}, {-32, 2}, {-36, 0}}, {{1, 0}, {2, 1}, {0, 2}}},
    };
    // Both sectors are created before either is filled.
    std::vector<Sector*> made{newSector(), newSector()};
    for (std::size_t i = 0; i < 2; ++i) {
        Sector& sector = *made[i];
        const Shape& shape = shapes[i];
        sector.setName(shape.name);
        sector.floor.texture = floorTexture;
        sector.ceiling.texture = ceilingTexture;
        for (const auto& p : shape.points)
            addVertex(sector, p[0], p[1]);
        for (const auto& w : shape.walls) {
            Wall* wall = addWall(sector, sector.vertexAt(w[0]), sector.vertexAt(w[1]));
            wall->mid.texture = wallTexture;
            wall->top.texture = wallTexture;
            wall->bottom.texture = wallTexture;
        }
    }
}

} // namespace zotel
