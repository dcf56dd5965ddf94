#include "mapeditor/tests/LevelInvariants.h"

#include "levellib/ObjectList.h"

#include <sstream>
#include <unordered_set>

namespace zotel::testlevels {

namespace {

// An index is fine inside its list, as 0 for an empty list, or when the
// edit left it as it was (a test may set "none" on purpose).
bool indexFine(std::int64_t index, std::size_t count, std::int64_t before)
{
    if (index >= 0 && static_cast<std::size_t>(index) < count)
        return true;
    return (count == 0 && index == 0) || index == before;
}

} // namespace

LevelWatch::LevelWatch(Level& level)
    : level_(level), currentSector_(level.currentSector), currentCamera_(level.currentCamera),
      currentObject_(level.objects != nullptr ? level.objects->currentObject : 0)
{
    for (const auto& sector : level.sectors()) {
        sector->mesh.valid = true;
        outlines_[sector.get()] = outlineOf(*sector);
        sectorCurrents_[sector.get()] = {sector->currentWall, sector->currentVertex};
    }
}

LevelWatch::Outline LevelWatch::outlineOf(const Sector& sector)
{
    Outline outline;
    for (const auto& vertex : sector.vertices()) {
        outline.points.push_back(vertex->x);
        outline.points.push_back(vertex->z);
    }
    for (const auto& wall : sector.walls()) {
        outline.walls.push_back(Level::leftNumber(*wall));
        outline.walls.push_back(Level::rightNumber(*wall));
    }
    return outline;
}

std::string LevelWatch::faults(bool closedOutlines) const
{
    std::ostringstream out;
    std::unordered_set<const Sector*> sectors;
    std::unordered_set<const Wall*> walls;
    std::unordered_set<const Vertex*> vertices;
    for (const auto& sector : level_.sectors()) {
        sectors.insert(sector.get());
        for (const auto& wall : sector->walls())
            walls.insert(wall.get());
        for (const auto& vertex : sector->vertices())
            vertices.insert(vertex.get());
    }

    for (const auto& owned : level_.sectors()) {
        const Sector& sector = *owned;
        const int s = level_.sectorIndex(&sector);
        if (sector.level() != &level_)
            out << "sector " << s << " belongs to another level\n";
        for (const auto& vertex : sector.vertices()) {
            if (vertex->sector() != &sector)
                out << "sector " << s << ": vertex " << Level::vertexIndex(sector, vertex.get()) << " names another owner\n";
        }
        for (const auto& ownedWall : sector.walls()) {
            const Wall& wall = *ownedWall;
            const int w = Level::wallIndex(sector, &wall);
            const auto where = [&] { return "sector " + std::to_string(s) + " wall " + std::to_string(w) + ": "; };
            if (wall.sector() != &sector)
                out << where() << "names another owner\n";
            for (const Vertex* end : {wall.left, wall.right}) {
                if (end != nullptr && (!vertices.contains(end) || end->sector() != &sector))
                    out << where() << "vertex outside its sector\n";
            }
            if (wall.walkSector != nullptr && !sectors.contains(wall.walkSector))
                out << where() << "walk sector destroyed\n";
            if (wall.adjoinSector != nullptr && !sectors.contains(wall.adjoinSector))
                out << where() << "adjoin sector destroyed\n";
            if ((wall.adjoinSector == nullptr) != (wall.mirrorWall == nullptr))
                out << where() << "adjoin sector without mirror or mirror without adjoin sector\n";
            if (wall.mirrorWall == nullptr)
                continue;
            if (!walls.contains(wall.mirrorWall)) {
                out << where() << "mirror destroyed\n";
                continue;
            }
            if (wall.mirrorWall == &wall)
                out << where() << "its own mirror\n";
            if (wall.mirrorWall->mirrorWall != &wall)
                out << where() << "mirror does not link back\n";
            if (wall.adjoinSector != wall.mirrorWall->sector())
                out << where() << "adjoin sector is not the mirror's sector\n";
        }
        if (!indexFine(sector.currentWall, sector.wallCount(), -1)
            && !(sectorCurrents_.contains(&sector) && sectorCurrents_.at(&sector).first == sector.currentWall))
            out << "sector " << s << ": current wall " << sector.currentWall << " of " << sector.wallCount() << "\n";
        if (!indexFine(sector.currentVertex, sector.vertexCount(), -1)
            && !(sectorCurrents_.contains(&sector) && sectorCurrents_.at(&sector).second == sector.currentVertex))
            out << "sector " << s << ": current vertex " << sector.currentVertex << " of " << sector.vertexCount() << "\n";

        auto before = outlines_.find(&sector);
        if (before != outlines_.end() && sector.mesh.valid) {
            Outline now = outlineOf(sector);
            if (now.points != before->second.points || now.walls != before->second.walls)
                out << "sector " << s << ": outline changed, mesh kept\n";
        }

        if (closedOutlines) {
            std::unordered_map<const Vertex*, int> starts;
            std::unordered_map<const Vertex*, int> used;
            for (const auto& wall : sector.walls()) {
                ++starts[wall->left];
                ++used[wall->left];
                ++used[wall->right];
            }
            for (const auto& wall : sector.walls()) {
                if (wall->right == nullptr || starts[wall->right] != 1)
                    out << "sector " << s << " wall " << Level::wallIndex(sector, wall.get()) << ": open outline\n";
            }
            for (const auto& vertex : sector.vertices()) {
                if (!used.contains(vertex.get()))
                    out << "sector " << s << ": vertex " << Level::vertexIndex(sector, vertex.get()) << " unused\n";
            }
        }
    }

    if (!indexFine(level_.currentSector, level_.sectorCount(), currentSector_))
        out << "current sector " << level_.currentSector << " of " << level_.sectorCount() << "\n";
    if (!indexFine(level_.currentCamera, level_.cameraCount(), currentCamera_))
        out << "current camera " << level_.currentCamera << " of " << level_.cameraCount() << "\n";
    if (level_.objects != nullptr) {
        const ObjectList& objects = *level_.objects;
        if (!indexFine(objects.currentObject, objects.objectCount(), currentObject_))
            out << "current object " << objects.currentObject << " of " << objects.objectCount() << "\n";
        for (const auto& object : objects.objects()) {
            if (object->sector != nullptr && !sectors.contains(object->sector))
                out << "object " << objects.objectIndex(object.get()) << ": sector destroyed\n";
        }
    }
    return out.str();
}

} // namespace zotel::testlevels
