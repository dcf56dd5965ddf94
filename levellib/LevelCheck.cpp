/*
 * Finds problems in a level's sectors, links, objects, resources and INF script, and returns them
 * as a list of findings without changing anything it reads. checkLevel builds a one-shot Checker.
 * Its run walks the sectors twice: first for each sector's own geometry, then for wall links
 * between sectors. Only after that does it visit objects, resources and the script, each only when
 * it was given. Every check appends through add to one findings vector, which run moves out at the
 * end, so findings keep the order the checks ran in. The word functions at the end turn a
 * finding's enums and numbers into the text a list or report shows.
 */
#include "levellib/LevelCheck.h"

#include "levellib/InfScript.h"
#include "levellib/Level.h"
#include "levellib/ObjectList.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

namespace zotel {

namespace {

// Two points closer than this count as one place: the files keep two
// decimals, so anything nearer is the same point written twice.
constexpr double kSamePlace = 0.001;
// Objects stand on the floor; a hundredth off is still standing on it.
constexpr float kHeightSlack = 0.01f;

// Compares only X and Z, in double, with a tolerance. For example, 1.0004 and 1.0 count as one
// place (difference 0.0004 < 0.001), while 1.001 and 1.0 do not.
bool samePlace(const Vertex& a, const Vertex& b)
{
    return std::fabs(double(a.x) - b.x) < kSamePlace && std::fabs(double(a.z) - b.z) < kSamePlace;
}

// Gives " (HALL)" for a name and nothing for an empty one, so text reads "sector 3 (HALL)" or just
// "sector 3".
std::string quoted(const std::string& name)
{
    return name.empty() ? std::string() : " (" + name + ")";
}

// Holds its inputs by reference or pointer and gathers findings for one pass; the scratch vectors
// are reset for each sector.
class Checker {
    // One wall as a segment in double. Its X range is kept for the sorted sweep, and its wall
    // number is kept because sorting reorders segments.
    struct Segment {
        double x1, z1, x2, z2, minX, maxX;
        std::size_t wall;
    };

public:
    Checker(const Level& level, const ObjectList* objects, const InfScript* inf, const ResourceLookup& lookup)
        : level_(level), objects_(objects), inf_(inf), lookup_(lookup)
    {
    }

    // Geometry is checked for every sector before any links, so findings group by kind; run is
    // meant to be called once, as checkLevel does.
    std::vector<CheckFinding> run()
    {
        for (std::size_t s = 0; s < level_.sectorCount(); ++s)
            checkSector(static_cast<int>(s), *level_.sectors()[s]);
        for (std::size_t s = 0; s < level_.sectorCount(); ++s)
            checkLinks(static_cast<int>(s), *level_.sectors()[s]);
        if (objects_ != nullptr)
            checkObjects();
        // An empty lookup function skips the resource check entirely.
        if (lookup_)
            checkResources();
        if (inf_ != nullptr)
            checkInf();
        return std::move(findings_);
    }

private:
    // sector is -1 for objects, resources, INF items and the level; index is -1 for a whole sector
    // or the level.
    void add(CheckSeverity severity, CheckProblem problem, CheckElement element, int sector, int index,
             std::string name, std::string message)
    {
        findings_.push_back({severity, problem, element, sector, index, std::move(name), std::move(message)});
    }

    void checkSector(int s, const Sector& sector)
    {
        const std::string& name = sector.name();
        // Zero, one or two walls are all errors; zero gets its own message.
        if (sector.wallCount() < 3) {
            add(CheckSeverity::Error, CheckProblem::TooFewWalls, CheckElement::Sector, s, -1, name,
                sector.wallCount() == 0 ? "The sector has no walls, so it has no floor the game can build."
                                        : "The sector has fewer than three walls, so it encloses no floor.");
        }
        // A larger altitude is lower here, as the object height check also reads it, so a ceiling
        // altitude greater than the floor's puts the ceiling beneath it.
        if (sector.ceilingAltitude > sector.floorAltitude) {
            add(CheckSeverity::Error, CheckProblem::CeilingBelowFloor, CheckElement::Sector, s, -1, name,
                "The ceiling is below the floor.");
        }

        // How many walls start and end at each vertex.
        const auto& vertices = sector.vertices();
        // Counts are indexed by vertex number and reset for each sector, since the vectors are
        // shared members.
        starts_.assign(vertices.size(), 0);
        ends_.assign(vertices.size(), 0);
        const auto& walls = sector.walls();
        for (std::size_t w = 0; w < walls.size(); ++w) {
            const Wall& wall = *walls[w];
            // Walls without both vertices add to no count and get no length check.
            if (!wall.hasVertices())
                continue;
            int left = Level::vertexIndex(sector, wall.left);
            int right = Level::vertexIndex(sector, wall.right);
            // A negative index means the vertex was not found in this sector, so it is not
            // counted.
            if (left >= 0)
                ++starts_[static_cast<std::size_t>(left)];
            if (right >= 0)
                ++ends_[static_cast<std::size_t>(right)];
            if (samePlace(*wall.left, *wall.right)) {
                add(CheckSeverity::Error, CheckProblem::ZeroLengthWall, CheckElement::Wall, s, static_cast<int>(w), name,
                    "The wall has no length: both its ends are at the same place.");
            }
        }
        // In a closed outline each vertex starts one wall and ends one. A vertex where two walls
        // start and one ends reports "2 walls start and 1 end". Unused vertices (0 and 0) are
        // reported too.
        for (std::size_t v = 0; v < vertices.size(); ++v) {
            if (starts_[v] == 1 && ends_[v] == 1)
                continue;
            add(CheckSeverity::Error, CheckProblem::OpenOutline, CheckElement::Vertex, s, static_cast<int>(v), name,
                "The outline is open here: " + std::to_string(starts_[v]) + " walls start and " +
                    std::to_string(ends_[v]) + " end at this vertex, where one of each should.");
        }
        // Both run even when the wall count check above failed.
        checkSamePlace(s, sector);
        checkCrossings(s, sector);
    }

    // Vertices sorted by place; neighbours in that order at the same place
    // are reported unless a wall joins them (a zero-length wall, reported
    // on its own).
    void checkSamePlace(int s, const Sector& sector)
    {
        const auto& vertices = sector.vertices();
        // order_ holds vertex numbers, sorted so that near points sit together without comparing
        // every pair.
        order_.resize(vertices.size());
        for (std::size_t i = 0; i < order_.size(); ++i)
            order_[i] = i;
        std::sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
            const Vertex& va = *vertices[a];
            const Vertex& vb = *vertices[b];
            // Ties on X and Z fall back to vertex number, giving a repeatable order.
            return va.x != vb.x ? va.x < vb.x : (va.z != vb.z ? va.z < vb.z : a < b);
        });
        for (std::size_t i = 0; i + 1 < order_.size(); ++i) {
            for (std::size_t j = i + 1; j < order_.size(); ++j) {
                const Vertex& a = *vertices[order_[i]];
                const Vertex& b = *vertices[order_[j]];
                // Sorted by X, so once a later vertex is at least 0.001 further in X, none after
                // it can be at the same place, and the inner loop stops.
                if (double(b.x) - a.x >= kSamePlace)
                    break;
                // X within tolerance but Z apart is skipped while the scan goes on, since a later
                // vertex may still match.
                if (!samePlace(a, b) || joined(sector, &a, &b))
                    continue;
                // The finding goes on the higher-numbered vertex and names the lower one; vertices
                // 7 and 2 at one place report on 7 "same place as vertex 2".
                std::size_t later = std::max(order_[i], order_[j]);
                std::size_t earlier = std::min(order_[i], order_[j]);
                add(CheckSeverity::Warning, CheckProblem::SamePlaceVertices, CheckElement::Vertex, s,
                    static_cast<int>(later), sector.name(),
                    "The vertex is at the same place as vertex " + std::to_string(earlier) + " of its sector.");
            }
        }
    }

    // Linear scan of the sector's walls by pointer, in either direction.
    static bool joined(const Sector& sector, const Vertex* a, const Vertex* b)
    {
        for (const auto& wall : sector.walls()) {
            if ((wall->left == a && wall->right == b) || (wall->left == b && wall->right == a))
                return true;
        }
        return false;
    }

    // Walls sorted by their smallest X; only walls whose X ranges overlap are
    // compared. Walls that share an end point never cross at it.
    void checkCrossings(int s, const Sector& sector)
    {
        segments_.clear();
        const auto& walls = sector.walls();
        for (std::size_t w = 0; w < walls.size(); ++w) {
            const Wall& wall = *walls[w];
            // Zero-length walls are left out; they are reported already and have no direction for
            // the side test.
            if (!wall.hasVertices() || samePlace(*wall.left, *wall.right))
                continue;
            double x1 = wall.left->x, z1 = wall.left->z, x2 = wall.right->x, z2 = wall.right->z;
            segments_.push_back({x1, z1, x2, z2, std::min(x1, x2), std::max(x1, x2), w});
        }
        std::sort(segments_.begin(), segments_.end(),
                  [](const Segment& a, const Segment& b) { return a.minX < b.minX; });
        // Sign of the cross product: 1 when P is left of A→B, -1 when right, 0 on the line, with
        // no tolerance.
        auto side = [](double ax, double az, double bx, double bz, double px, double pz) {
            double cross = (bx - ax) * (pz - az) - (bz - az) * (px - ax);
            return cross > 0 ? 1 : (cross < 0 ? -1 : 0);
        };
        for (std::size_t i = 0; i < segments_.size(); ++i) {
            const Segment& a = segments_[i];
            // Segments are sorted by minX, so once one starts past a's maxX, no later one can
            // overlap a in X.
            for (std::size_t j = i + 1; j < segments_.size() && segments_[j].minX <= a.maxX; ++j) {
                const Segment& b = segments_[j];
                // With a from (0,0) to (2,0) and b from (1,-1) to (1,1), s1=-1, s2=1, s3=1 and
                // s4=-1; both products are -1, so the walls cross. Collinear overlap gives zeros
                // and is not reported here.
                int s1 = side(a.x1, a.z1, a.x2, a.z2, b.x1, b.z1);
                int s2 = side(a.x1, a.z1, a.x2, a.z2, b.x2, b.z2);
                int s3 = side(b.x1, b.z1, b.x2, b.z2, a.x1, a.z1);
                int s4 = side(b.x1, b.z1, b.x2, b.z2, a.x2, a.z2);
                // A proper crossing: each wall has the other's ends strictly
                // on both sides. Touching at an end point is how walls meet.
                if (s1 * s2 >= 0 || s3 * s4 >= 0)
                    continue;
                // Reported once, on the lower wall number, naming the higher.
                std::size_t first = std::min(a.wall, b.wall);
                std::size_t second = std::max(a.wall, b.wall);
                add(CheckSeverity::Error, CheckProblem::CrossingWalls, CheckElement::Wall, s, static_cast<int>(first),
                    sector.name(),
                    "The wall crosses wall " + std::to_string(second) +
                        " of its sector, so the floor cannot be built.");
            }
        }
    }

    // Each wall's adjoin is judged from its own side, so a broken pair can be reported from both
    // sides, while a good pair's ends are compared once.
    void checkLinks(int s, const Sector& sector)
    {
        const auto& walls = sector.walls();
        for (std::size_t w = 0; w < walls.size(); ++w) {
            const Wall& wall = *walls[w];
            int wallNumber = static_cast<int>(w);
            if (wall.adjoinSector == nullptr) {
                // The reader resolves a mirror only through its adjoin and an
                // adjoin only to a sector that exists; what a file named
                // beyond that stays in the index fields until the next save
                // (an unadjoin in the editor leaves them as read, hence the
                // sector count and the missing adjoin as conditions).
                if (wall.adjoinIndex >= 0 && static_cast<std::size_t>(wall.adjoinIndex) >= level_.sectorCount()) {
                    add(CheckSeverity::Error, CheckProblem::OneSidedAdjoin, CheckElement::Wall, s, wallNumber,
                        sector.name(), "The wall adjoins sector " + std::to_string(wall.adjoinIndex) +
                                           ", which the level does not have.");
                } else if (wall.mirrorIndex >= 0 && wall.adjoinIndex < 0) {
                    // A mirror number with no adjoin number; a mirror beside an out-of-range
                    // adjoin falls to the first branch instead.
                    add(CheckSeverity::Error, CheckProblem::MirrorWithoutAdjoin, CheckElement::Wall, s, wallNumber,
                        sector.name(), "The wall names mirror wall " + std::to_string(wall.mirrorIndex) +
                                           " but adjoins no sector.");
                }
                continue;
            }
            const Wall* mirror = wall.mirrorWall;
            // The adjoined sector's number, used in messages and to decide which side compares the
            // ends.
            int other = level_.sectorIndex(wall.adjoinSector);
            if (mirror == nullptr) {
                add(CheckSeverity::Error, CheckProblem::OneSidedAdjoin, CheckElement::Wall, s, wallNumber,
                    sector.name(),
                    "The wall adjoins sector " + std::to_string(other) + " but names no wall of it as its mirror.");
                continue;
            }
            // Both must point back: the mirror's mirror is this wall, and the mirror adjoins this
            // sector.
            if (mirror->mirrorWall != &wall || mirror->adjoinSector != &sector) {
                add(CheckSeverity::Error, CheckProblem::OneSidedAdjoin, CheckElement::Wall, s, wallNumber,
                    sector.name(),
                    "The wall adjoins wall " + std::to_string(Level::wallIndex(*wall.adjoinSector, mirror)) +
                        " of sector " + std::to_string(other) + ", which does not adjoin it back.");
                continue;
            }
            // A good pair: its ends are compared once, from the first side.
            int mirrorNumber = Level::wallIndex(*wall.adjoinSector, mirror);
            // Sector 2 wall 5 paired with sector 1 wall 0 is skipped here (1 < 2) and compared
            // when sector 1 is visited; within one sector, the lower wall number compares.
            if (other < s || (other == s && mirrorNumber < wallNumber))
                continue;
            if (!wall.hasVertices() || !mirror->hasVertices())
                continue;
            // Mirrored walls run opposite ways, so this wall's left end must meet the mirror's
            // right, and its right end the mirror's left.
            if (!samePlace(*wall.left, *mirror->right) || !samePlace(*wall.right, *mirror->left)) {
                add(CheckSeverity::Error, CheckProblem::AdjoinEndsApart, CheckElement::Wall, s, wallNumber,
                    sector.name(),
                    "The wall and its mirror, wall " + std::to_string(mirrorNumber) + " of sector " +
                        std::to_string(other) + ", do not end at the same places.");
            }
        }
    }

    // Positions are matched against sector outlines in X and Z, then against floor and ceiling in
    // Y; SPIRIT objects are counted over the whole list.
    void checkObjects()
    {
        // Each sector's bounds, so most sectors are passed over without
        // walking their walls.
        std::vector<Bounds> bounds;
        bounds.reserve(level_.sectorCount());
        for (const auto& sector : level_.sectors())
            bounds.push_back(Level::bounds(*sector));

        int spirits = 0;
        const auto& objects = objects_->objects();
        for (std::size_t o = 0; o < objects.size(); ++o) {
            const LevelObject& object = *objects[o];
            int number = static_cast<int>(o);
            if (object.objectClass == ObjectClass::Spirit)
                ++spirits;
            // The class has a file table but the object has no data entry, which the message reads
            // as a DATA number outside that table.
            if (objects_->tableFor(object.objectClass) != nullptr && object.data == nullptr) {
                add(CheckSeverity::Error, CheckProblem::DataOutOfList, CheckElement::Object, -1, number, {},
                    "The object's DATA number is outside its list of " +
                        std::string(objectClassName(object.objectClass)) + " files.");
            }
            const Sector* around = nullptr;
            bool fits = false;
            // Stops at the first containing sector whose heights fit, so overlapping sectors pass
            // if any one fits.
            for (std::size_t s = 0; s < bounds.size() && !fits; ++s) {
                const Bounds& b = bounds[s];
                // A cheap box test before the full point-in-outline test.
                if (object.x < b.minX || object.x > b.maxX || object.z < b.minZ || object.z > b.maxZ)
                    continue;
                const Sector& sector = *level_.sectors()[s];
                if (!Level::containsPoint(sector, object.x, object.z))
                    continue;
                // around stays the first containing sector, and the height message names it even
                // when later containing sectors were also tried.
                if (around == nullptr)
                    around = &sector;
                // Fits from ceiling down to floor with 0.01 slack either way; floor 0 and ceiling
                // -8 accept Y from -8.01 to 0.01.
                fits = object.y <= sector.floorAltitude + kHeightSlack &&
                       object.y >= sector.ceilingAltitude - kHeightSlack;
            }
            if (around == nullptr) {
                add(CheckSeverity::Error, CheckProblem::ObjectOutside, CheckElement::Object, -1, number, {},
                    "The object is outside every sector.");
            } else if (!fits) {
                // Outside the range, a Y greater than the floor altitude is beneath the floor;
                // otherwise it is above the ceiling.
                bool below = object.y > around->floorAltitude;
                add(CheckSeverity::Warning, CheckProblem::ObjectOutsideHeight, CheckElement::Object, -1, number, {},
                    std::string("The object is ") + (below ? "below the floor" : "above the ceiling") +
                        " of sector " + std::to_string(level_.sectorIndex(around)) + quoted(around->name()) + ".");
            }
        }
        // Spirits are counted even when they stand outside every sector.
        if (spirits == 0) {
            add(CheckSeverity::Error, CheckProblem::NoPlayerStart, CheckElement::Level, -1, -1, {},
                "The level has no player start (SPIRIT object).");
        } else if (spirits > 1) {
            add(CheckSeverity::Warning, CheckProblem::SeveralPlayerStarts, CheckElement::Level, -1, -1, {},
                "The level has " + std::to_string(spirits) + " player starts (SPIRIT objects); the game uses one.");
        }
    }

    // Level textures are checked whenever lookup is set; the model, sprite, frame and sound tables
    // only when objects were given.
    void checkResources()
    {
        checkTable(level_.textures, "texture");
        if (objects_ == nullptr)
            return;
        checkTable(objects_->pods, "3D model");
        checkTable(objects_->sprites, "sprite");
        checkTable(objects_->frames, "frame");
        checkTable(objects_->sounds, "sound");
    }

    // Each entry lookup does not find gives one error, with the entry's place in its table as
    // index and its file name as name.
    void checkTable(const ResourceTable& table, const char* what)
    {
        const auto& entries = table.entries();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const ResourceEntry& entry = *entries[i];
            if (lookup_(table.kind(), entry.name()))
                continue;
            add(CheckSeverity::Error, CheckProblem::MissingResource, CheckElement::Resource, -1, static_cast<int>(i),
                entry.name(),
                std::string("The ") + what + " " + entry.name() +
                    " is neither in the project folder nor in the game's archives.");
        }
    }

    // Each item's CLIENT and TARGET references are checked first. Then, except for level items,
    // the sector it names is checked, and for line items the wall number too.
    void checkInf()
    {
        // Sector names ignoring case; the first sector of a name is the one
        // the game finds.
        SectorNames byName;
        byName.reserve(level_.sectorCount());
        for (const auto& sector : level_.sectors())
            byName.emplace(sector->name(), sector.get());

        const auto& items = inf_->items();
        for (std::size_t i = 0; i < items.size(); ++i) {
            const InfItem& item = *items[i];
            int number = static_cast<int>(i);
            checkReferences(byName, item, number);
            // Level items skip the sector and wall lookup; only their references are checked.
            if (item.kind() == InfItemKind::Level)
                continue;
            auto found = byName.find(item.name()); // both sides are kept upper case
            if (found == byName.end()) {
                add(CheckSeverity::Error, CheckProblem::InfNoSector, CheckElement::InfItem, -1, number, item.name(),
                    "The INF item names sector " + item.name() + ", which the level does not have.");
                continue;
            }
            // The wall number must lie in 0..wallCount-1, so wall 4 of a four-wall sector is
            // reported.
            if (item.kind() == InfItemKind::Line &&
                (item.wallNumber < 0 || static_cast<std::size_t>(item.wallNumber) >= found->second->wallCount())) {
                add(CheckSeverity::Error, CheckProblem::InfNoWall, CheckElement::InfItem, -1, number, item.name(),
                    "The INF item names wall " + std::to_string(item.wallNumber) + " of sector " + item.name() +
                        ", which has " + std::to_string(found->second->wallCount()) + " walls.");
            }
        }
    }

    using SectorNames = std::unordered_map<std::string, const Sector*>;

    // Each CLIENT names a sector, or a wall as SECTOR(WALL); each TARGET
    // names a sector. Names are compared ignoring case, as the game does.
    void checkReferences(const SectorNames& byName, const InfItem& item, int number)
    {
        for (const auto& sequence : item.classes()) {
            for (const std::string& client : sequence->clients)
                checkReference(byName, item, number, client, true);
            for (const std::string& target : sequence->targets)
                checkReference(byName, item, number, target, false);
        }
    }

    // Client "door(3)" splits into sector "DOOR" and wall 3, while a target keeps any parentheses
    // as part of its name. Upper-casing makes the lookup match the upper-case keys.
    void checkReference(const SectorNames& byName, const InfItem& item, int number, const std::string& reference,
                        bool client)
    {
        std::string name = reference;
        long wall = -1;
        std::size_t open = name.find('(');
        if (client && open != std::string::npos) {
            // strtol reads digits after '(' and stops at the first non-digit, so "DOOR(12)" gives
            // 12; with no digits it gives 0.
            wall = std::strtol(name.c_str() + open + 1, nullptr, 10);
            name.resize(open);
        }
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        const CheckProblem problem = client ? CheckProblem::InfMissingClient : CheckProblem::InfMissingTarget;
        const std::string what = client ? "client" : "target";
        auto found = byName.find(name);
        if (found == byName.end()) {
            add(CheckSeverity::Error, problem, CheckElement::InfItem, -1, number, item.name(),
                "The INF item's " + what + " " + reference + " names no sector of the level.");
        } else if (open != std::string::npos && client &&
                   (wall < 0 || static_cast<std::size_t>(wall) >= found->second->wallCount())) {
            add(CheckSeverity::Error, problem, CheckElement::InfItem, -1, number, item.name(),
                "The INF item's client " + reference + " names a wall that sector " + name + " does not have.");
        }
    }

    // Inputs are held, not copied, so the Checker must not outlive them; checkLevel keeps it a
    // temporary.
    const Level& level_;
    const ObjectList* objects_;
    const InfScript* inf_;
    const ResourceLookup& lookup_;
    // Filled by add in check order and moved out by run.
    std::vector<CheckFinding> findings_;
    // Scratch space reused from sector to sector.
    std::vector<int> starts_;
    std::vector<int> ends_;
    std::vector<std::size_t> order_;
    std::vector<Segment> segments_;
};

} // namespace

// With the default empty lookup, resources are not checked.
std::vector<CheckFinding> checkLevel(const Level& level, const ObjectList* objects, const InfScript* inf,
                                     const ResourceLookup& lookup)
{
    return Checker(level, objects, inf, lookup).run();
}

// Anything but Error reads as a warning.
std::string_view severityWord(CheckSeverity severity)
{
    return severity == CheckSeverity::Error ? "error" : "warning";
}

// The return after the switch covers a value outside the enumerators.
std::string_view elementWord(CheckElement element)
{
    switch (element) {
    case CheckElement::Level:
        return "level";
    case CheckElement::Sector:
        return "sector";
    case CheckElement::Wall:
        return "wall";
    case CheckElement::Vertex:
        return "vertex";
    case CheckElement::Object:
        return "object";
    case CheckElement::InfItem:
        return "INF item";
    case CheckElement::Resource:
        return "resource";
    }
    return "level";
}

// One hyphenated tag per problem for reports and tests; "unknown" only for a value outside the
// enum.
std::string_view problemWord(CheckProblem problem)
{
    switch (problem) {
    case CheckProblem::TooFewWalls:
        return "too-few-walls";
    case CheckProblem::ZeroLengthWall:
        return "zero-length-wall";
    case CheckProblem::OpenOutline:
        return "open-outline";
    case CheckProblem::CrossingWalls:
        return "crossing-walls";
    case CheckProblem::SamePlaceVertices:
        return "same-place-vertices";
    case CheckProblem::CeilingBelowFloor:
        return "ceiling-below-floor";
    case CheckProblem::OneSidedAdjoin:
        return "one-sided-adjoin";
    case CheckProblem::AdjoinEndsApart:
        return "adjoin-ends-apart";
    case CheckProblem::MirrorWithoutAdjoin:
        return "mirror-without-adjoin";
    case CheckProblem::ObjectOutside:
        return "object-outside";
    case CheckProblem::ObjectOutsideHeight:
        return "object-outside-height";
    case CheckProblem::DataOutOfList:
        return "data-out-of-list";
    case CheckProblem::NoPlayerStart:
        return "no-player-start";
    case CheckProblem::SeveralPlayerStarts:
        return "several-player-starts";
    case CheckProblem::MissingResource:
        return "missing-resource";
    case CheckProblem::InfNoSector:
        return "inf-no-sector";
    case CheckProblem::InfNoWall:
        return "inf-no-wall";
    case CheckProblem::InfMissingClient:
        return "inf-missing-client";
    case CheckProblem::InfMissingTarget:
        return "inf-missing-target";
    }
    return "unknown";
}

// Wall 2 of sector 3 named HALL gives "sector 3 (HALL) wall 2", or "sector 3 wall 2" when unnamed;
// a resource shows its file name rather than its index.
std::string describeElement(const CheckFinding& finding)
{
    switch (finding.element) {
    case CheckElement::Level:
        return "level";
    case CheckElement::Sector:
        return "sector " + std::to_string(finding.sector) + quoted(finding.name);
    case CheckElement::Wall:
    case CheckElement::Vertex:
        return "sector " + std::to_string(finding.sector) + quoted(finding.name) + " " +
               std::string(elementWord(finding.element)) + " " + std::to_string(finding.index);
    case CheckElement::Object:
        return "object " + std::to_string(finding.index);
    case CheckElement::InfItem:
        return "INF item " + std::to_string(finding.index) + quoted(finding.name);
    case CheckElement::Resource:
        return "resource " + finding.name;
    }
    return "level";
}

} // namespace zotel
