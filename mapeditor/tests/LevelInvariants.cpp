/*
 * Snapshots a level so that a later call can check what an edit did to it. The constructor marks
 * every mesh valid and records each sector's outline in one flat vector, with one record per
 * sector sorted by address, plus the level's current sector, camera and object indices. faults()
 * then walks the level as it is now and checks four things: ownership, links against a sorted set
 * of live sector addresses, current indices, and whether a changed outline still has its mesh. It
 * can also check that every outline is closed, and it reports one text line per broken rule. The
 * watch must be built before the edit and queried after it.
 */
#include "mapeditor/tests/LevelInvariants.h"

#include "levellib/ObjectList.h"

#include <algorithm>
#include <bit>
#include <sstream>

namespace zotel::testlevels {

namespace {

// An index is fine inside its list, as 0 for an empty list, or when the
// edit left it as it was (a test may set "none" on purpose).
bool indexFine(std::int64_t index, std::size_t count, std::int64_t before)
{
    // An index inside the list is always fine; only out-of-range values need the exceptions below.
    if (index >= 0 && static_cast<std::size_t>(index) < count)
        return true;
    // For example, with 3 walls, an index of 5 passes only if it was already 5 before the edit.
    // With an empty list, 0 passes, and -1 passes only if it was -1 before.
    return (count == 0 && index == 0) || index == before;
}

// Addresses of live elements, searched after sorting.
template <typename T>
class LiveSet {
public:
    void add(const T* element) { elements_.push_back(element); }
    // Must run after every add() and before any contains(), because binary_search needs sorted
    // order. Without it, live sectors could be reported as destroyed.
    void seal() { std::sort(elements_.begin(), elements_.end()); }
    bool contains(const T* element) const { return std::binary_search(elements_.begin(), elements_.end(), element); }

private:
    std::vector<const T*> elements_;
};

} // namespace

// Without an object list the saved current object is 0; faults() checks objects only when a list
// is present.
LevelWatch::LevelWatch(Level& level)
    : level_(level), currentSector_(level.currentSector), currentCamera_(level.currentCamera),
      currentObject_(level.objects != nullptr ? level.objects->currentObject : 0)
{
    records_.reserve(level.sectorCount());
    for (const auto& sector : level.sectors()) {
        // Set here so that a mesh found invalid afterwards shows the edit discarded it; faults()
        // compares outlines only for sectors whose mesh is still valid.
        sector->mesh.valid = true;
        const std::size_t begin = outlines_.size();
        appendOutline(*sector, outlines_);
        // begin and end delimit this sector's slice of outlines_, so one flat vector holds every
        // outline.
        records_.push_back({sector.get(), begin, outlines_.size(), sector->currentWall, sector->currentVertex});
    }
    // Sorted by address so recordOf() can use lower_bound.
    std::sort(records_.begin(), records_.end(), [](const auto& a, const auto& b) { return a.sector < b.sector; });
}

void LevelWatch::appendOutline(const Sector& sector, std::vector<std::uintptr_t>& out)
{
    // Corners by their coordinates' bits, walls by the addresses of their
    // ends (compared, never followed).
    for (const auto& vertex : sector.vertices()) {
        // The exact bit pattern is stored, so any change in a coordinate counts as a changed
        // outline, even 0.0 to -0.0.
        out.push_back(std::bit_cast<std::uint32_t>(vertex->x));
        out.push_back(std::bit_cast<std::uint32_t>(vertex->z));
    }
    for (const auto& wall : sector.walls()) {
        // Addresses are kept as integers and only compared, so a vertex destroyed by the edit is
        // never read.
        out.push_back(reinterpret_cast<std::uintptr_t>(wall->left));
        out.push_back(reinterpret_cast<std::uintptr_t>(wall->right));
    }
}

const LevelWatch::SectorRecord* LevelWatch::recordOf(const Sector* sector) const
{
    auto it = std::lower_bound(records_.begin(), records_.end(), sector,
                               [](const SectorRecord& r, const Sector* s) { return r.sector < s; });
    // Returns null for a sector created by the edit, since it has no record; callers then use -1
    // as its earlier index.
    return it != records_.end() && it->sector == sector ? &*it : nullptr;
}

std::string LevelWatch::faults(bool closedOutlines) const
{
    std::ostringstream out;
    // The elements the level holds now; a link to anything else points at
    // a destroyed element.
    LiveSet<Sector> sectors;
    // The live set is complete before any sector is checked, because links may point at sectors
    // later in the list.
    for (const auto& sector : level_.sectors())
        sectors.add(sector.get());
    sectors.seal();
    std::vector<std::uintptr_t> outline;
    std::vector<const Vertex*> own;
    std::vector<const Vertex*> starts;
    std::vector<const Vertex*> used;

    for (const auto& owned : level_.sectors()) {
        const Sector& sector = *owned;
        const int s = level_.sectorIndex(&sector);
        if (sector.level() != &level_)
            out << "sector " << s << " belongs to another level\n";
        own.clear();
        for (const auto& vertex : sector.vertices()) {
            own.push_back(vertex.get());
            if (vertex->sector() != &sector)
                out << "sector " << s << ": vertex " << Level::vertexIndex(sector, vertex.get()) << " names another owner\n";
        }
        // Sorted so each wall end can be found by binary search among this sector's own vertices.
        std::sort(own.begin(), own.end());
        for (const auto& ownedWall : sector.walls()) {
            const Wall& wall = *ownedWall;
            const int w = Level::wallIndex(sector, &wall);
            const auto where = [&] { return "sector " + std::to_string(s) + " wall " + std::to_string(w) + ": "; };
            if (wall.sector() != &sector)
                out << where() << "names another owner\n";
            for (const Vertex* end : {wall.left, wall.right}) {
                // Looked for among the sector's own vertices, so that a
                // destroyed one is never read.
                if (end != nullptr && !std::binary_search(own.begin(), own.end(), end))
                    out << where() << "vertex outside its sector\n";
            }
            // A mirror is looked for among the walls of the adjoin sector,
            // once that is known to be alive; a sector reached through a
            // live mirror is alive, so most links need no search.
            if ((wall.adjoinSector == nullptr) != (wall.mirrorWall == nullptr))
                out << where() << "adjoin sector without mirror or mirror without adjoin sector\n";
            const Wall* mirror = nullptr;
            if (wall.adjoinSector != nullptr) {
                // Membership is tested first so that the walls of a destroyed adjoin sector are
                // never read.
                if (!sectors.contains(wall.adjoinSector)) {
                    out << where() << "adjoin sector destroyed\n";
                } else if (wall.mirrorWall != nullptr) {
                    const auto& candidates = wall.adjoinSector->walls();
                    const auto isMirror = [&wall](const auto& candidate) { return candidate.get() == wall.mirrorWall; };
                    if (std::any_of(candidates.begin(), candidates.end(), isMirror))
                        mirror = wall.mirrorWall;
                    else
                        out << where() << "mirror destroyed or not in the adjoin sector\n";
                }
            }
            // A walk sector equal to the adjoin sector was already checked above.
            if (wall.walkSector != nullptr && wall.walkSector != wall.adjoinSector && !sectors.contains(wall.walkSector))
                out << where() << "walk sector destroyed\n";
            // The back-link checks below need a mirror confirmed to be alive.
            if (mirror == nullptr)
                continue;
            if (mirror == &wall)
                out << where() << "its own mirror\n";
            if (mirror->mirrorWall != &wall)
                out << where() << "mirror does not link back\n";
        }
        const SectorRecord* before = recordOf(&sector);
        // A sector created by the edit compares against -1, so -1 passes as its current wall.
        if (!indexFine(sector.currentWall, sector.wallCount(), before != nullptr ? before->currentWall : -1))
            out << "sector " << s << ": current wall " << sector.currentWall << " of " << sector.wallCount() << "\n";
        if (!indexFine(sector.currentVertex, sector.vertexCount(), before != nullptr ? before->currentVertex : -1))
            out << "sector " << s << ": current vertex " << sector.currentVertex << " of " << sector.vertexCount() << "\n";

        // Only recorded sectors that still have a valid mesh are compared. If their outline
        // differs, the mesh should have been dropped.
        if (before != nullptr && sector.mesh.valid) {
            outline.clear();
            appendOutline(sector, outline);
            if (!std::equal(outline.begin(), outline.end(), outlines_.begin() + static_cast<std::ptrdiff_t>(before->begin),
                            outlines_.begin() + static_cast<std::ptrdiff_t>(before->end)))
                out << "sector " << s << ": outline changed, mesh kept\n";
        }

        if (closedOutlines) {
            starts.clear();
            used.clear();
            for (const auto& wall : sector.walls()) {
                starts.push_back(wall->left);
                used.push_back(wall->left);
                used.push_back(wall->right);
            }
            std::sort(starts.begin(), starts.end());
            std::sort(used.begin(), used.end());
            for (const auto& wall : sector.walls()) {
                // Counts the walls that start where this wall ends, and exactly one is required.
                // In a square with walls v0→v1, v1→v2, v2→v3 and v3→v0, the last wall's right end
                // v0 starts exactly one wall. A null right end also counts as open.
                auto [from, to] = std::equal_range(starts.begin(), starts.end(), wall->right);
                if (wall->right == nullptr || to - from != 1)
                    out << "sector " << s << " wall " << Level::wallIndex(sector, wall.get()) << ": open outline\n";
            }
            for (const auto& vertex : sector.vertices()) {
                // A vertex that is not the end of any wall is reported as unused.
                if (!std::binary_search(used.begin(), used.end(), vertex.get()))
                    out << "sector " << s << ": vertex " << Level::vertexIndex(sector, vertex.get()) << " unused\n";
            }
        }
    }

    // Level-wide indices are compared with the values saved by the constructor.
    if (!indexFine(level_.currentSector, level_.sectorCount(), currentSector_))
        out << "current sector " << level_.currentSector << " of " << level_.sectorCount() << "\n";
    if (!indexFine(level_.currentCamera, level_.cameraCount(), currentCamera_))
        out << "current camera " << level_.currentCamera << " of " << level_.cameraCount() << "\n";
    if (level_.objects != nullptr) {
        const ObjectList& objects = *level_.objects;
        if (!indexFine(objects.currentObject, objects.objectCount(), currentObject_))
            out << "current object " << objects.currentObject << " of " << objects.objectCount() << "\n";
        for (const auto& object : objects.objects()) {
            // An object's sector must be a live one; a null sector is allowed.
            if (object->sector != nullptr && !sectors.contains(object->sector))
                out << "object " << objects.objectIndex(object.get()) << ": sector destroyed\n";
        }
    }
    // The string is empty when every rule holds.
    return out.str();
}

} // namespace zotel::testlevels
