// A long seeded run of random geometry edits on a level of a few hundred
// adjoined sectors, the level's rules checked after every step. Run under
// the address and undefined-behaviour sanitizers it also proves that no edit
// touches an element another edit destroyed.

#include "mapeditor/GeometryOps.h"

#include "levellib/ObjectList.h"
#include "mapeditor/EditModes.h"
#include "mapeditor/tests/LevelInvariants.h"
#include "mapeditor/tests/TestLevels.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <random>

namespace zotel {
namespace {

using namespace testlevels;

constexpr int kColumns = 20;
constexpr int kRows = 15;
constexpr float kSize = 16.0f;

// A grid of squares, each adjoined to its neighbours on the right and above,
// with objects standing in some of them and a few cameras.
void buildGrid(Level& level, ObjectList& objects)
{
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            Sector& s = square(level, static_cast<float>(column) * kSize, static_cast<float>(row) * kSize, kSize);
            s.layer = row % 3 == 2 ? 1 : 0;
            if (column > 0)
                adjoinSideBySide(level, *level.sectorAtIndex(level.sectorIndex(&s) - 1), s);
            if (row > 0)
                adjoinStacked(level, *level.sectorAtIndex(level.sectorIndex(&s) - kColumns), s);
        }
    }
    for (int i = 0; i < 40; ++i) {
        LevelObject& object = *objects.addObject();
        object.x = static_cast<float>(i * 7 % (kColumns * 16));
        object.z = static_cast<float>(i * 13 % (kRows * 16));
        object.sector = level.sectorAt(object.x, object.z);
    }
    for (int i = 0; i < 3; ++i)
        level.addCamera();
}

class RandomEdits {
public:
    // Without `flips` no sector is ever turned round, and every outline
    // stays closed.
    RandomEdits(unsigned seed, bool flips) : random_(seed), flips_(flips)
    {
        objects_.level = &level_;
        level_.objects = &objects_;
        level_.layerDisplayMode = 1;
        buildGrid(level_, objects_);
    }
    ~RandomEdits() { level_.objects = nullptr; }

    // Sets up and runs one random edit; gives its name, with "(nothing)"
    // when it changed nothing, and the rules it broke.
    std::string step(std::string& faults)
    {
        pickCurrent();
        const auto [name, edit] = chooseEdit();
        LevelWatch watch(level_);
        const bool changed = edit();
        faults = watch.faults(!flips_);
        return std::string(name) + (changed ? "" : " (nothing)");
    }

    Level& level() { return level_; }

private:
    int below(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(random_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
    float coordinate() { return std::uniform_real_distribution<float>(-20.0f, kColumns * kSize + 20.0f)(random_); }

    // An edit, with the selection it needs made beforehand.
    std::pair<const char*, std::function<bool()>> chooseEdit()
    {
        Level& level = level_;
        const float x = coordinate();
        const float z = coordinate();
        switch (below(15)) {
        case 0:
            // Half the time the current wall is set free first, so that it
            // has a partner to find.
            if (chance(0.5))
                unadjoinCurrentWall(level);
            return {"adjoin", [&level] { return adjoinCurrentWall(level).changed; }};
        case 1:
            return {"unadjoin", [&level] { return unadjoinCurrentWall(level).changed; }};
        case 2:
            return {"split wall", [&level] { return splitCurrentWall(level).changed; }};
        case 3:
            return {"extrude", [&level] { return extrudeCurrentWall(level).changed; }};
        case 4:
            return {"duplicate sector", [&level, x, z] { return duplicateCurrentSector(level, x, z).changed; }};
        case 5:
            return {"duplicate object", [&level, x, z] { return duplicateCurrentObject(level, x, z).changed; }};
        case 6:
            return {"new camera", [&level, x, z] { return newCameraAt(level, x, z).changed; }};
        case 9:
            if (!flips_)
                return {"flip", [] { return false; }};
            return {"flip", [&level] { return flipCurrentSector(level).changed; }};
        case 10: {
            // Mostly sizes that fit a grid square, now and then one that is refused.
            const double radius = chance(0.1) ? (chance(0.5) ? 0.0 : 5000.0) : 1.0 + below(6);
            const int sides = chance(0.1) ? 2 + 255 * below(2) : 3 + below(6);
            const double rotation = below(360);
            return {"subsector", [&level, x, z, radius, sides, rotation] {
                        return createSubsector(level, x, z, radius, sides, rotation).changed;
                    }};
        }
        case 11:
            selectCorners();
            return {"split sectors", [&level] { return splitSectorsAtSelectedVertices(level).changed; }};
        case 12:
            selectNeighbours();
            return {"join", [&level] { return joinSelectedSectors(level).changed; }};
        case 13: {
            Sector* sector = level.sectorAtIndex(below(static_cast<int>(level.sectorCount()) + 1));
            Vertex* vertex = sector != nullptr ? sector->vertexAt(below(static_cast<int>(sector->vertexCount()))) : nullptr;
            const auto dx = static_cast<float>(below(5) - 2);
            const auto dz = static_cast<float>(below(5) - 2);
            return {"move corner", [&level, vertex, dx, dz] {
                        if (vertex == nullptr)
                            return false;
                        level.moveLinked(*vertex, dx, dz);
                        return true;
                    }};
        }
        default:
            // Deleting more often than adding keeps the level's size steady.
            return {"delete", [&level] { return deleteCurrent(level).changed; }};
        }
    }

    // A random mode and current elements; now and then an index past the
    // end of its list, which means none.
    void pickCurrent()
    {
        level_.editMode = static_cast<EditMode>(1 + below(5));
        const int sectors = static_cast<int>(level_.sectorCount());
        level_.currentSector = chance(0.02) ? sectors : below(std::max(sectors, 1));
        if (Sector* sector = level_.sectorAtIndex(level_.currentSector)) {
            sector->currentWall = chance(0.02) ? static_cast<int>(sector->wallCount()) : below(std::max(static_cast<int>(sector->wallCount()), 1));
            sector->currentVertex = below(std::max(static_cast<int>(sector->vertexCount()), 1));
        }
        objects_.currentObject = below(static_cast<int>(objects_.objectCount()) + 1);
        level_.currentCamera = below(static_cast<int>(level_.cameraCount()) + 1);
    }

    // Two corners of one sector, often two apart along the outline; now
    // and then three, or corners of two sectors.
    void selectCorners()
    {
        for (const auto& sector : level_.sectors()) {
            for (const auto& vertex : sector->vertices())
                vertex->selected = false;
        }
        Sector* sector = level_.sectorAtIndex(below(static_cast<int>(level_.sectorCount()) + 1));
        Vertex* first = sector != nullptr ? sector->vertexAt(below(static_cast<int>(sector->vertexCount()))) : nullptr;
        if (first == nullptr)
            return;
        first->selected = true;
        const int more = chance(0.1) ? 2 : 1;
        for (int i = 0; i < more; ++i) {
            if (chance(0.1))
                sector = level_.sectorAtIndex(below(static_cast<int>(level_.sectorCount())));
            Vertex* other = sector->vertexAt(below(static_cast<int>(sector->vertexCount())));
            Wall* out = Level::wallStartingAt(*first);
            Wall* next = out != nullptr ? Level::nextWall(*out) : nullptr;
            if (chance(0.5) && next != nullptr && next->right != nullptr)
                other = next->right;
            if (other != nullptr)
                other->selected = true;
        }
    }

    // A sector and one or two of its neighbours, or a sector far away.
    void selectNeighbours()
    {
        for (const auto& sector : level_.sectors())
            sector->selected = false;
        Sector* sector = level_.sectorAtIndex(below(static_cast<int>(level_.sectorCount()) + 1));
        if (sector == nullptr)
            return;
        sector->selected = true;
        const int more = 1 + below(2);
        for (int i = 0; i < more; ++i) {
            Wall* wall = sector->wallAt(below(static_cast<int>(sector->wallCount()) + 1));
            Sector* other = wall != nullptr && wall->adjoinSector != nullptr && !chance(0.1)
                ? wall->adjoinSector
                : level_.sectorAtIndex(below(static_cast<int>(level_.sectorCount())));
            if (other != nullptr)
                other->selected = true;
        }
    }

    std::mt19937 random_;
    bool flips_;
    Level level_;
    ObjectList objects_;
};

TEST(GeometryRandomTest, ThousandsOfEditsKeepTheLevelWhole)
{
    // Joining a flipped sector with its neighbours leaves corners where two
    // walls start, as the join only merges corners; so closed outlines are
    // asked for only in the run without flips.
    const struct {
        const char* name;
        unsigned seed;
        bool flips;
    } runs[] = {{"WithFlips", 20240611, true}, {"OutlinesStayClosed", 7, false}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        RandomEdits edits(run.seed, run.flips);
        std::set<std::string> done;
        for (int i = 0; i < 1500; ++i) {
            std::string faults;
            const std::string name = edits.step(faults);
            ASSERT_EQ(faults, "") << "step " << i << ": " << name;
            done.insert(name);
        }
        // Every kind of edit took effect somewhere in the run.
        for (const char* name : {"adjoin", "unadjoin", "split wall", "extrude", "duplicate sector", "duplicate object",
                                 "new camera", "delete", "subsector", "split sectors", "join", "move corner"}) {
            EXPECT_TRUE(done.contains(name)) << name;
        }
        EXPECT_EQ(done.contains("flip"), run.flips);
        EXPECT_GT(edits.level().sectorCount(), 0u);
    }
}

} // namespace
} // namespace zotel
