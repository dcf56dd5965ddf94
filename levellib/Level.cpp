/*
 * Stores a level's sectors, their vertices and walls, and the editor cameras in vectors of
 * unique_ptr, with setters that clamp or cut values before storing them. Pointer-to-index lookups
 * go through cachedIndex, which trusts each element's index_ only after checking it and rebuilds
 * all of a list's caches on a miss. Removal runs in a fixed order: the forget functions clear
 * every link to the element, erase then destroys it, and the matching current index is clamped
 * back into range. Adding vertices or walls discards the sector's cached mesh.
 */
#include "levellib/Level.h"

#include "gamedata/TextLine.h"
#include "levellib/ObjectList.h"

#include <algorithm>

namespace zotel {

namespace {

template <typename T>
T* elementAt(const std::vector<std::unique_ptr<T>>& list, std::int64_t index)
{
    // Negative indices are rejected before the unsigned cast, so -1 gives none, and so does size()
    // itself.
    if (index < 0 || static_cast<std::uint64_t>(index) >= list.size())
        return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}

} // namespace

// Position of `element` in `list`, using the element's cached index when it
// is still right and refreshing the caches otherwise.
template <typename T>
int Level::cachedIndex(const std::vector<std::unique_ptr<T>>& list, const T* element)
{
    if (element == nullptr)
        return -1;
    std::size_t hint = element->index_;
    // The fast path: the element still sits at its cached slot. The pointer comparison also
    // rejects a stale hint that lands on some other element.
    if (hint < list.size() && list[hint].get() == element)
        return static_cast<int>(hint);
    int found = -1;
    // On a miss the whole list is rescanned and every element's index_ is rewritten, so later
    // lookups hit again. Example: after erasing one of five sectors, the last one keeps index_ 4,
    // which is at least the new size of 4, so this scan runs and stores 3. An element not in the
    // list still gives -1.
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i]->index_ = i;
        if (list[i].get() == element)
            found = static_cast<int>(i);
    }
    return found;
}

// --- Elements -----------------------------------------------------------------

void Wall::setLight(int value)
{
    // Clamping before the int16 narrowing keeps out-of-range input from wrapping: 40 is stored as
    // 31 and -100 as -31.
    light_ = static_cast<std::int16_t>(std::clamp(value, -kMaxLight, kMaxLight));
}

void Sector::setName(std::string_view name)
{
    name_ = upperCut(name, kMaxName);
}

void Sector::setAmbient(int value)
{
    // -5 is stored as 0 and 300 as 31, never wrapped by the uint8 cast.
    ambient_ = static_cast<std::uint8_t>(std::clamp(value, 0, kMaxAmbient));
}

Vertex* Sector::vertexAt(std::int64_t index) const
{
    return elementAt(vertices_, index);
}

Wall* Sector::wallAt(std::int64_t index) const
{
    return elementAt(walls_, index);
}

// --- Level --------------------------------------------------------------------

Level::Level() = default;
Level::~Level() = default;

void Level::setName(std::string_view name)
{
    name_ = upperCut(name, kMaxName);
}

void Level::setPalette(std::string_view name)
{
    // The palette is only shortened to 12 characters, with its case kept, while the other names go
    // through upperCut.
    palette_ = std::string(name.substr(0, std::min(name.size(), kMaxFileName)));
}

void Level::setMusic(std::string_view name)
{
    music_ = upperCut(name, kMaxFileName);
}

Sector* Level::sectorAtIndex(std::int64_t index) const
{
    return elementAt(sectors_, index);
}

Sector* Level::addSector()
{
    sectors_.push_back(std::unique_ptr<Sector>(new Sector(this)));
    // Seeding the position cache means the first sectorIndex call for the new sector hits without
    // a scan.
    sectors_.back()->index_ = sectors_.size() - 1;
    return sectors_.back().get();
}

Sector* Level::newSector()
{
    Sector* sector = addSector();
    // Stored altitudes are always Y down, so a ceiling 16 above the floor is
    // -16 whichever way the user sees altitudes.
    sector->ceilingAltitude = -16.0f;
    sector->layer = currentLayer;
    return sector;
}

Vertex* Level::addVertex(Sector& sector, float x, float z)
{
    // The caller passes the x and z position. Any vertex change alters the outline, so the mesh is
    // discarded.
    sector.vertices_.push_back(std::unique_ptr<Vertex>(new Vertex(&sector, x, z)));
    sector.vertices_.back()->index_ = sector.vertices_.size() - 1;
    sector.invalidateMesh();
    return sector.vertices_.back().get();
}

Wall* Level::addWall(Sector& sector, Vertex* left, Vertex* right)
{
    sector.walls_.push_back(std::unique_ptr<Wall>(new Wall(&sector)));
    Wall* wall = sector.walls_.back().get();
    wall->index_ = sector.walls_.size() - 1;
    // A vertex from another sector is stored as none, so a wall never links across sectors.
    wall->left = (left != nullptr && left->sector() == &sector) ? left : nullptr;
    wall->right = (right != nullptr && right->sector() == &sector) ? right : nullptr;
    sector.invalidateMesh();
    return wall;
}

void Level::reserveVertices(Sector& sector, std::size_t count)
{
    sector.vertices_.reserve(count);
}

void Level::reserveWalls(Sector& sector, std::size_t count)
{
    sector.walls_.reserve(count);
}

void Level::fitElements(Sector& sector)
{
    // Shrinking is only asked for when reserve left unused room.
    if (sector.vertices_.capacity() > sector.vertices_.size())
        sector.vertices_.shrink_to_fit();
    if (sector.walls_.capacity() > sector.walls_.size())
        sector.walls_.shrink_to_fit();
}

void Level::removeSector(Sector* sector)
{
    // A sector that is not in this level gives -1 and is ignored. Links must be cleared before
    // erase, because erase destroys the sector.
    int index = sectorIndex(sector);
    if (index < 0)
        return;
    forgetSector(sector);
    sectors_.erase(sectors_.begin() + index);
    // This keeps currentSector valid. Example: with three sectors and currentSector 2, removing
    // one leaves two and moves currentSector to 1. An empty level gives 0.
    currentSector = std::clamp(currentSector, 0, std::max(0, static_cast<int>(sectors_.size()) - 1));
}

void Level::clearSectors()
{
    // Only links from objects and to INF items are cleared. Adjoin, mirror and walk links between
    // sectors are left alone because every sector is destroyed together.
    forgetAllSectors();
    sectors_.clear();
    currentSector = 0;
}

void Level::forgetAllSectors()
{
    if (objects != nullptr) {
        for (const auto& object : objects->objects())
            object->sector = nullptr;
    }
    for (const auto& sector : sectors_) {
        sector->infItem = nullptr;
        for (const auto& wall : sector->walls_)
            wall->infItem = nullptr;
    }
}

void Level::removeWall(Wall* wall)
{
    if (wall == nullptr)
        return;
    Sector& sector = *wall->sector();
    // A wall that its sector no longer holds gives -1, and nothing is removed.
    int index = wallIndex(sector, wall);
    if (index < 0)
        return;
    forgetWall(wall);
    sector.walls_.erase(sector.walls_.begin() + index);
    sector.invalidateMesh();
    sector.currentWall = std::clamp(sector.currentWall, 0, std::max(0, static_cast<int>(sector.walls_.size()) - 1));
}

void Level::forgetWall(const Wall* wall)
{
    for (const auto& sector : sectors_) {
        for (const auto& other : sector->walls_) {
            // Once a wall's mirror partner is gone, its adjoin and walk links are dropped as well.
            if (other->mirrorWall == wall) {
                other->mirrorWall = nullptr;
                other->adjoinSector = nullptr;
                other->walkSector = nullptr;
            }
        }
    }
}

void Level::forgetSector(const Sector* sector)
{
    if (objects != nullptr) {
        for (const auto& object : objects->objects()) {
            if (object->sector == sector)
                object->sector = nullptr;
        }
    }
    for (const auto& other : sectors_) {
        for (const auto& wall : other->walls_) {
            // Adjoin and mirror are cleared together when either points into the dying sector.
            // Walk is checked separately because it can name a sector on its own.
            bool mirrorInside = wall->mirrorWall != nullptr && wall->mirrorWall->sector() == sector;
            if (wall->adjoinSector == sector || mirrorInside) {
                wall->adjoinSector = nullptr;
                wall->mirrorWall = nullptr;
            }
            if (wall->walkSector == sector)
                wall->walkSector = nullptr;
        }
    }
}

// --- Cameras ------------------------------------------------------------------

EditorCamera* Level::cameraAt(std::int64_t index) const
{
    return elementAt(cameras_, index);
}

EditorCamera* Level::addCamera()
{
    // Cameras have no position cache, so removeCamera searches for them linearly.
    cameras_.push_back(std::make_unique<EditorCamera>());
    return cameras_.back().get();
}

EditorCamera* Level::addCameraAt(float x, float z)
{
    EditorCamera* camera = addCamera();
    camera->x = x;
    camera->z = z;
    camera->mapZoom = zoom;
    // Outside every sector, y keeps its default of 0.
    if (const Sector* sector = sectorAt(x, z)) {
        // Eye height above the floor; Y points down in the stored orientation,
        // whatever the user-facing sign is at the moment.
        camera->y = sector->floorAltitude - 5.7f;
    }
    return camera;
}

void Level::removeCamera(EditorCamera* camera)
{
    auto it = std::find_if(cameras_.begin(), cameras_.end(), [camera](const auto& c) { return c.get() == camera; });
    if (it == cameras_.end())
        return;
    cameras_.erase(it);
    // currentCamera is clamped in the same way as currentSector.
    currentCamera = std::clamp(currentCamera, 0, std::max(0, static_cast<int>(cameras_.size()) - 1));
}

// --- Lookups ------------------------------------------------------------------

Sector* Level::sectorByName(std::string_view name) const
{
    for (const auto& sector : sectors_) {
        // The comparison ignores case, and with duplicate names the first sector in order wins.
        if (equalsIgnoringCase(sector->name(), name))
            return sector.get();
    }
    return nullptr;
}

int Level::sectorIndex(const Sector* sector) const
{
    return cachedIndex(sectors_, sector);
}

int Level::wallIndex(const Sector& sector, const Wall* wall)
{
    return cachedIndex(sector.walls_, wall);
}

int Level::vertexIndex(const Sector& sector, const Vertex* vertex)
{
    return cachedIndex(sector.vertices_, vertex);
}

int Level::leftNumber(const Wall& wall)
{
    return vertexIndex(*wall.sector(), wall.left);
}

int Level::rightNumber(const Wall& wall)
{
    return vertexIndex(*wall.sector(), wall.right);
}

int Level::adjoinNumber(Wall& wall) const
{
    // Without an adjoin, the mirror index is reset too, since a mirror number is meaningless
    // without its sector.
    if (wall.adjoinSector == nullptr) {
        wall.adjoinIndex = -1;
        wall.mirrorIndex = -1;
        return -1;
    }
    wall.adjoinIndex = sectorIndex(wall.adjoinSector);
    return wall.adjoinIndex;
}

int Level::mirrorNumber(Wall& wall) const
{
    if (wall.adjoinSector == nullptr || wall.mirrorWall == nullptr)
        wall.mirrorIndex = -1;
    else
        wall.mirrorIndex = wallIndex(*wall.adjoinSector, wall.mirrorWall);
    return wall.mirrorIndex;
}

int Level::walkNumber(Wall& wall) const
{
    wall.walkIndex = wall.walkSector == nullptr ? -1 : sectorIndex(wall.walkSector);
    return wall.walkIndex;
}

Wall* Level::nextWall(const Wall& wall)
{
    if (wall.right == nullptr)
        return nullptr;
    // The next wall is the first wall of the sector whose left vertex is this wall's right vertex.
    // Each call scans the sector's walls linearly.
    return wallStartingAt(*wall.right);
}

Wall* Level::previousWall(const Wall& wall)
{
    if (wall.left == nullptr)
        return nullptr;
    return wallEndingAt(*wall.left);
}

Wall* Level::wallEndingAt(const Vertex& vertex)
{
    // Only the vertex's own sector is searched, and if several walls end at the vertex, the first
    // in list order is returned.
    for (const auto& wall : vertex.sector()->walls_) {
        if (wall->right == &vertex)
            return wall.get();
    }
    return nullptr;
}

Wall* Level::wallStartingAt(const Vertex& vertex)
{
    for (const auto& wall : vertex.sector()->walls_) {
        if (wall->left == &vertex)
            return wall.get();
    }
    return nullptr;
}

} // namespace zotel
