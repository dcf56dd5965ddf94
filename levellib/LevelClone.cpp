// Exact copies of a level's geometry, and exchanging it between levels:
// what the undo history keeps and puts back.

#include "levellib/Level.h"
#include "levellib/ObjectList.h"

#include <algorithm>

namespace zotel {

namespace {

// The entry of `to` at the place `entry` has in `from`; none for none or an
// entry of another table.
ResourceEntry* sameEntry(const ResourceTable& from, const ResourceTable& to, const ResourceEntry* entry)
{
    // Matching is by position: entry 4 of from maps to entry 4 of to, which holds because the
    // clone adds texture names in the source's order.
    return to.at(from.indexOf(entry));
}

TextureRef sameRef(const ResourceTable& from, const ResourceTable& to, const TextureRef& ref)
{
    // Every other field of the reference is kept; only the texture pointer moves to the target's
    // table.
    TextureRef copy = ref;
    copy.texture = sameEntry(from, to, ref.texture);
    return copy;
}

} // namespace

// The target's sectors and textures are cleared, then rebuilt in three passes, so every pointer in
// the copy points into the target rather than into this level.
void Level::cloneGeometryInto(Level& target) const
{
    target.clearSectors();
    target.textures.clear();
    target.name_ = name_;
    target.palette_ = palette_;
    target.music_ = music_;
    target.parallaxX = parallaxX;
    target.parallaxY = parallaxY;
    // Added in order so entry numbers match and sameEntry can map by number.
    for (const auto& entry : textures.entries())
        target.textures.add(entry->name());

    target.sectors_.reserve(sectors_.size());
    for (const auto& source : sectors_) {
        // Each sector is created owned by target and numbered by its place, the same number it has
        // in the source.
        target.sectors_.push_back(std::unique_ptr<Sector>(new Sector(&target)));
        Sector& copy = *target.sectors_.back();
        copy.index_ = target.sectors_.size() - 1;
        copy.selected = source->selected;
        copy.currentWall = source->currentWall;
        copy.currentVertex = source->currentVertex;
        copy.floor = sameRef(textures, target.textures, source->floor);
        copy.ceiling = sameRef(textures, target.textures, source->ceiling);
        copy.floorAltitude = source->floorAltitude;
        copy.ceilingAltitude = source->ceilingAltitude;
        copy.secondAltitude = source->secondAltitude;
        copy.flags1 = source->flags1;
        copy.flags2 = source->flags2;
        copy.flags3 = source->flags3;
        copy.layer = source->layer;
        copy.name_ = source->name_;
        copy.ambient_ = source->ambient_;
        copy.vertices_.reserve(source->vertices_.size());
        for (const auto& vertex : source->vertices_) {
            copy.vertices_.push_back(std::unique_ptr<Vertex>(new Vertex(*vertex)));
            Vertex& v = *copy.vertices_.back();
            // copyLink on each copied vertex, as on each wall below, points at the copy itself.
            v.copyLink = &v;
            v.sector_ = &copy;
            v.index_ = copy.vertices_.size() - 1;
        }
    }
    // Walls second, so that links to any sector find their copy.
    for (std::size_t s = 0; s < sectors_.size(); ++s) {
        const Sector& source = *sectors_[s];
        Sector& copy = *target.sectors_[s];
        copy.walls_.reserve(source.walls_.size());
        for (const auto& wall : source.walls_) {
            copy.walls_.push_back(std::unique_ptr<Wall>(new Wall(*wall)));
            Wall& w = *copy.walls_.back();
            w.copyLink = &w;
            w.sector_ = &copy;
            w.index_ = copy.walls_.size() - 1;
            // The Wall copy took the source's pointers, and each is replaced by the target's
            // element; the INF link is not carried over.
            w.infItem = nullptr;
            // Ends are found by their number in the source sector, then taken from the copied
            // sector at that number.
            w.left = copy.vertexAt(vertexIndex(source, wall->left));
            w.right = copy.vertexAt(vertexIndex(source, wall->right));
            w.mid = sameRef(textures, target.textures, wall->mid);
            w.top = sameRef(textures, target.textures, wall->top);
            w.bottom = sameRef(textures, target.textures, wall->bottom);
            w.sign = sameRef(textures, target.textures, wall->sign);
            // Sectors are mapped by number, which is why every sector exists before this pass.
            w.adjoinSector = target.sectorAtIndex(sectorIndex(wall->adjoinSector));
            w.walkSector = target.sectorAtIndex(sectorIndex(wall->walkSector));
            // Left null here because the mirror wall may not have its copy yet.
            w.mirrorWall = nullptr;
        }
    }
    // Mirrors last, once every wall has its copy.
    for (std::size_t s = 0; s < sectors_.size(); ++s) {
        const Sector& source = *sectors_[s];
        Sector& copy = *target.sectors_[s];
        for (std::size_t i = 0; i < source.walls_.size(); ++i) {
            const Wall* mirror = source.walls_[i]->mirrorWall;
            if (mirror == nullptr)
                continue;
            // The mirror is found by its sector number and wall number; without such a sector in
            // the target, the copy keeps no mirror.
            if (Sector* mirrorSector = target.sectorAtIndex(sectorIndex(mirror->sector())))
                copy.walls_[i]->mirrorWall = mirrorSector->wallAt(wallIndex(*mirror->sector(), mirror));
        }
    }
}

// Geometry is exchanged by swapping the owning containers, not copying them. forgetAllSectors runs
// first on both, while each level still owns its own sectors; afterwards each sector's
// back-pointer is set to its new level and its mesh dropped.
void Level::swapGeometry(Level& other)
{
    forgetAllSectors();
    other.forgetAllSectors();
    std::swap(name_, other.name_);
    std::swap(palette_, other.palette_);
    std::swap(music_, other.music_);
    std::swap(parallaxX, other.parallaxX);
    std::swap(parallaxY, other.parallaxY);
    textures.swap(other.textures);
    sectors_.swap(other.sectors_);
    for (Level* level : {this, &other}) {
        for (const auto& sector : level->sectors_) {
            sector->level_ = level;
            sector->invalidateMesh();
        }
        // Keeps currentSector a valid number: with 5 sectors it is clamped to 0..4, and with none
        // to 0.
        level->currentSector =
            std::clamp(level->currentSector, 0, std::max(0, static_cast<int>(level->sectors_.size()) - 1));
        // Each level relinks its INF against the sectors it now holds.
        level->linkInf();
    }
}

// After the swap, source holds this level's old geometry, which is then cleared, so source ends
// with no sectors or textures.
void Level::takeGeometry(Level& source)
{
    swapGeometry(source);
    source.clearSectors();
    source.textures.clear();
}

// An estimate: the fixed sizes, one owning pointer per texture, vertex and wall, and each sector
// name's capacity. A sector with 4 vertices and 4 walls adds sizeof(Sector), its name capacity,
// 4×(sizeof(Vertex)+pointer) and 4×(sizeof(Wall)+pointer).
std::size_t Level::geometryBytes() const
{
    std::size_t bytes = sizeof(Level) + textures.size() * (sizeof(ResourceEntry) + sizeof(void*));
    for (const auto& sector : sectors_) {
        bytes += sizeof(Sector) + sector->name_.capacity();
        bytes += sector->vertices_.size() * (sizeof(Vertex) + sizeof(void*));
        bytes += sector->walls_.size() * (sizeof(Wall) + sizeof(void*));
    }
    return bytes;
}

} // namespace zotel
