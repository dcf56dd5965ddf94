// The geometry edits on small levels: each row builds a level, runs one
// edit and compares the outlines, adjoins and current elements that result;
// a row without a result expects the edit to change nothing at all. The
// level's rules (LevelInvariants.h) are checked after every row.

#include "mapeditor/GeometryOps.h"

#include "levellib/ObjectList.h"
#include "mapeditor/EditModes.h"
#include "mapeditor/tests/LevelInvariants.h"
#include "mapeditor/tests/TestLevels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <set>
#include <sstream>

namespace zotel {
namespace {

using namespace testlevels;

// --- Describing a level ----------------------------------------------------------

// A coordinate to three decimals, without trailing zeros.
std::string number(float value)
{
    char text[32];
    // Rounding to three decimals makes 5.65685 print as 5.657 and hides float noise below that.
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(value));
    std::string s = text;
    // Trailing zeros are stripped, but the dot stops the strip, so "100.000" becomes "100." rather
    // than "1", and "10.010" becomes "10.01".
    s.erase(s.find_last_not_of('0') + 1);
    // A whole number is left with a bare dot, which is removed here, so "16." becomes "16".
    if (s.back() == '.')
        s.pop_back();
    // A tiny negative value rounds to "-0.000", which the steps above turn into "-0". It prints as
    // "0" so that the sign of zero never changes a text.
    return s == "-0" ? "0" : s;
}

std::string point(const Vertex* v)
{
    // A wall with a missing end still describes, as "(none)".
    return v == nullptr ? "(none)" : "(" + number(v->x) + "," + number(v->z) + ")";
}

// Each outline of the sector as the points its walls start at, followed
// from wall to next wall and starting at its lowest point (X, then Z), so
// that the text shows the shape and its direction round. An outline that
// breaks off ends in "...".
std::string outlines(const Sector& sector)
{
    std::string out;
    // The set is shared by all outlines of the sector, so each wall is printed in at most one
    // outline.
    std::set<const Wall*> seen;
    for (const auto& first : sector.walls()) {
        // A wall already walked, or one without both vertices, starts no outline.
        if (seen.contains(first.get()) || !first->hasVertices())
            continue;
        std::vector<std::string> points;
        std::vector<std::pair<float, float>> keys;
        // An outline counts as open until the walk comes back to the wall it started from.
        bool open = true;
        // The walk follows nextWall until it runs out, meets a wall without vertices, or meets a
        // wall already seen.
        for (const Wall* wall = first.get(); wall != nullptr && wall->hasVertices();) {
            if (seen.contains(wall)) {
                // Meeting the first wall closes the loop. Meeting any other wall already seen, as
                // when the walk joins a loop from outside it, leaves the outline open.
                open = wall != first.get();
                break;
            }
            seen.insert(wall);
            points.push_back(point(wall->left));
            // Keys are read back from the printed text, so the choice of the lowest point agrees
            // with what is shown, even where floats differ beyond three decimals.
            keys.emplace_back(std::stof(number(wall->left->x)), std::stof(number(wall->left->z)));
            wall = Level::nextWall(*wall);
        }
        // Pairs compare X first, then Z; on equal points the first one met wins.
        auto lowest = std::min_element(keys.begin(), keys.end()) - keys.begin();
        // Only a closed loop is turned to start at its lowest point. An open outline keeps the
        // order from its first wall so that its break stays at the end, before "...".
        if (!open)
            std::rotate(points.begin(), points.begin() + lowest, points.end());
        // Outlines of one sector are joined by " |", as an outer square and its pillar are.
        if (!out.empty())
            out += " |";
        for (const auto& p : points)
            out += " " + p;
        if (open)
            out += " ...";
    }
    return out;
}

// Sectors ("S1 4v 4w: outline | outline"), each adjoined pair once ("A S0
// (left)>(right) | S1 (left)>(right)") and the current elements.
std::string describe(const Level& level)
{
    std::ostringstream out;
    for (const auto& sector : level.sectors()) {
        // Vertex and wall counts are printed besides the outlines, so a stray vertex or a wall
        // without vertices still changes the text.
        out << "S" << level.sectorIndex(sector.get()) << " " << sector->vertexCount() << "v " << sector->wallCount()
            << "w:" << outlines(*sector) << "\n";
    }
    for (const auto& sector : level.sectors()) {
        const int s = level.sectorIndex(sector.get());
        for (const auto& wall : sector->walls()) {
            const Wall* mirror = wall->mirrorWall;
            if (mirror == nullptr)
                continue;
            const int m = level.sectorIndex(mirror->sector());
            // Each pair prints once: from the sector with the lower index, or, within one sector,
            // from the wall with the lower index. A's right wall and B's left wall therefore print
            // as one line starting "A S0".
            if (m < s || (m == s && Level::wallIndex(*sector, mirror) < Level::wallIndex(*sector, wall.get())))
                continue;
            out << "A S" << s << " " << point(wall->left) << ">" << point(wall->right) << " | S" << m << " "
                << point(mirror->left) << ">" << point(mirror->right) << "\n";
        }
    }
    const Sector* current = currentSector(level);
    out << "cur S" << level.currentSector;
    // Wall and vertex indices print only when currentSector gives a sector, so an index that names
    // no sector shows alone.
    if (current != nullptr)
        out << " w" << current->currentWall << " v" << current->currentVertex;
    out << "\n";
    return out.str();
}

// --- Fixtures ----------------------------------------------------------------------

struct Fixture {
    Level level;
    ObjectList objects;

    // Only the list is tied to the level. level.objects stays unset, so each test chooses whether
    // the edits see an object list.
    Fixture() { objects.level = &level; }
    // objects is destroyed before level, because members are destroyed in reverse order. Clearing
    // the pointer first keeps the level from pointing at a destroyed list.
    ~Fixture() { level.objects = nullptr; }
    // A copy's list would still point at the original's level, so copying is switched off.
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;
};

// The sector must exist, since its pointer is dereferenced without a check.
void makeCurrent(Level& level, int sector, int wall = 0, int vertex = 0)
{
    level.currentSector = sector;
    Sector& s = *level.sectorAtIndex(sector);
    s.currentWall = wall;
    s.currentVertex = vertex;
}

void selectVertex(Level& level, int sector, int vertex)
{
    level.sectorAtIndex(sector)->vertexAt(vertex)->selected = true;
}

// Two adjoined squares of side `size`: A at the origin, B to its right.
void pair(Level& level, float size = 16.0f)
{
    // B starts at x = size, so its left wall lies on A's right wall before the two are adjoined.
    Sector& a = square(level, 0, 0, size);
    Sector& b = square(level, size, 0, size);
    adjoinSideBySide(level, a, b);
}

// A triangle with the corners (0,0), (16,0), (0,16), clockwise.
Sector& triangle(Level& level)
{
    Sector& s = *level.newSector();
    Vertex* a = level.addVertex(s, 0, 0);
    Vertex* b = level.addVertex(s, 16, 0);
    Vertex* c = level.addVertex(s, 0, 16);
    // The walls run b to a, a to c and c to b, the same way round as the squares' outlines, which
    // start (0,0) (0,16).
    level.addWall(s, b, a);
    level.addWall(s, a, c);
    level.addWall(s, c, b);
    return s;
}

// A square 32 wide with a pillar inside: a hole running the other way
// round, a square from (12,12) to (20,20) or, with `corners` 3, a triangle.
Sector& squareWithPillar(Level& level, int corners = 4)
{
    Sector& s = square(level, 0, 0, 32);
    const float points[4][2] = {{12, 12}, {20, 12}, {20, 20}, {12, 20}};
    std::vector<Vertex*> hole;
    for (int i = 0; i < corners; ++i) {
        // With three corners, index 2 takes point 3, so the triangle is (12,12), (20,12), (12,20),
        // and (20,20) is left out.
        const int p = corners == 3 && i == 2 ? 3 : i;
        hole.push_back(level.addVertex(s, points[p][0], points[p][1]));
    }
    // Wall i runs to the next corner and the last wall runs back to the first corner, which closes
    // the hole.
    for (std::size_t i = 0; i < hole.size(); ++i)
        level.addWall(s, hole[i], hole[(i + 1) % hole.size()]);
    return s;
}

// --- The table --------------------------------------------------------------------

struct OpCase {
    const char* name;
    std::function<void(Fixture&)> build;
    std::function<EditOutcome(Level&)> edit;
    // The level after the edit; none when nothing may change.
    const char* expected;
    // A zero mask with a null expected text marks a refusal; a nonzero mask with a null expected
    // text marks a row that checks its own result.
    unsigned panels = 0;
    const char* status = "";
    bool closedOutlines = true; // the fixture's outlines are closed and stay so
};

void PrintTo(const OpCase& c, std::ostream* out)
{
    *out << c.name;
}

// Named wrappers give the table plain functions for its edit column.
EditOutcome adjoinEdit(Level& level) { return adjoinCurrentWall(level); }
EditOutcome unadjoinEdit(Level& level) { return unadjoinCurrentWall(level); }
EditOutcome splitEdit(Level& level) { return splitCurrentWall(level); }
EditOutcome extrudeEdit(Level& level) { return extrudeCurrentWall(level); }
EditOutcome deleteEdit(Level& level) { return deleteCurrent(level); }
EditOutcome flipEdit(Level& level) { return flipCurrentSector(level); }
EditOutcome splitSectorsEdit(Level& level) { return splitSectorsAtSelectedVertices(level); }
EditOutcome joinEdit(Level& level) { return joinSelectedSectors(level); }

std::function<EditOutcome(Level&)> subsector(double radius, int sides, double rotation)
{
    // The centre is always the origin, so rows give only the radius, the number of sides and the
    // rotation.
    return [=](Level& level) { return createSubsector(level, 0, 0, radius, sides, rotation); };
}

constexpr unsigned kGeometryPanels = kSectorPanel | kWallPanel | kVertexPanel;
// kNaN and kInfinity feed the refused subsector entries.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

const OpCase kCases[] = {
    // Adjoin and unadjoin.
    {"AdjoinFindsTheWallRunningBack",
     [](Fixture& f) {
         square(f.level, 0, 0);
         square(f.level, 16, 0);
         // The two squares share the line x 16 but are not adjoined; A's right wall is current.
         makeCurrent(f.level, 0, kRight);
     },
     adjoinEdit,
     "S0 4v 4w: (0,0) (0,16) (16,16) (16,0)\n"
     "S1 4v 4w: (16,0) (16,16) (32,16) (32,0)\n"
     "A S0 (16,16)>(16,0) | S1 (16,0)>(16,16)\n"
     "cur S0 w1 v0\n",
     0, "Adjoined 2 walls."},
    {"AdjoinWithoutPartnerDoesNothing",
     [](Fixture& f) {
         square(f.level, 0, 0);
         // The gap from x 16 to x 20 leaves no wall running back along A's right wall.
         square(f.level, 20, 0);
         makeCurrent(f.level, 0, kRight);
     },
     adjoinEdit, nullptr},
    {"AdjoinOfAnAdjoinedWallDoesNothing",
     [](Fixture& f) {
         pair(f.level);
         // A third square on B gives A's right wall a free candidate, yet a wall that is already
         // adjoined stays as it is.
         square(f.level, 16, 0);
         makeCurrent(f.level, 0, kRight);
     },
     adjoinEdit, nullptr},
    {"AdjoinSkipsTheWallItselfWhenItHasNoLength",
     [](Fixture& f) {
         // Both sectors have a wall of no length at (8,16).
         for (float x0 : {0.0f, 0.0f}) {
             // The loop runs twice at x 0, building two identical squares on top of each other.
             Sector& s = square(f.level, x0, 0);
             Vertex* spot = f.level.addVertex(s, 8, 16);
             Vertex* top = f.level.addVertex(s, 8, 16);
             Wall* topWall = s.wallAt(kTop);
             Vertex* c = topWall->right;
             // Each top wall is cut short at (8,16). A wall of no length from (8,16) to (8,16)
             // follows, then the rest of the old top wall, so each square has six walls.
             topWall->right = spot;
             f.level.addWall(s, spot, top);
             f.level.addWall(s, top, c);
         }
         // Wall 4 is the first wall added after the square's four, the one of no length. It runs
         // back onto its own point and must pair with the other square's matching wall, not with
         // itself.
         makeCurrent(f.level, 0, 4);
     },
     adjoinEdit,
     "S0 6v 6w: (0,0) (0,16) (8,16) (8,16) (16,16) (16,0)\n"
     "S1 6v 6w: (0,0) (0,16) (8,16) (8,16) (16,16) (16,0)\n"
     "A S0 (8,16)>(8,16) | S1 (8,16)>(8,16)\n"
     "cur S0 w4 v0\n",
     0, "Adjoined 2 walls."},
    {"AdjoinSkipsWallsThatHaveAPartner",
     [](Fixture& f) {
         pair(f.level);           // A and B adjoined
         square(f.level, 16, 0);  // C on top of B, free
         square(f.level, 0, 0);   // D on top of A, free
         makeCurrent(f.level, 3, kRight);
     },
     adjoinEdit,
     "S0 4v 4w: (0,0) (0,16) (16,16) (16,0)\n"
     "S1 4v 4w: (16,0) (16,16) (32,16) (32,0)\n"
     "S2 4v 4w: (16,0) (16,16) (32,16) (32,0)\n"
     "S3 4v 4w: (0,0) (0,16) (16,16) (16,0)\n"
     "A S0 (16,16)>(16,0) | S1 (16,0)>(16,16)\n"
     "A S2 (16,0)>(16,16) | S3 (16,16)>(16,0)\n"
     "cur S3 w1 v0\n",
     0, "Adjoined 2 walls."},
    {"UnadjoinLetsGoOfBothSides",
     [](Fixture& f) {
         pair(f.level);
         makeCurrent(f.level, 1, kLeft);
     },
     unadjoinEdit,
     "S0 4v 4w: (0,0) (0,16) (16,16) (16,0)\n"
     "S1 4v 4w: (16,0) (16,16) (32,16) (32,0)\n"
     "cur S1 w3 v0\n",
     0, "Unadjoined 2 walls."},
    {"UnadjoinOfASolidWallDoesNothing",
     [](Fixture& f) {
         pair(f.level);
         makeCurrent(f.level, 1, kTop);
     },
     unadjoinEdit, nullptr},

    // Split a wall.
    {"SplitAdjoinedWallGivesTwoCrossingPairs",
     [](Fixture& f) {
         // Side 10 puts the midpoint of the shared wall at z 5.
         pair(f.level, 10);
         makeCurrent(f.level, 0, kRight);
     },
     splitEdit,
     "S0 5v 5w: (0,0) (0,10) (10,10) (10,5) (10,0)\n"
     "S1 5v 5w: (10,0) (10,5) (10,10) (20,10) (20,0)\n"
     "A S0 (10,10)>(10,5) | S1 (10,5)>(10,10)\n"
     "A S0 (10,5)>(10,0) | S1 (10,0)>(10,5)\n"
     "cur S0 w1 v0\n",
     kWallPanel},
    {"SplitSolidWall",
     [](Fixture& f) {
         square(f.level, 0, 0);
         makeCurrent(f.level, 0, kBottom);
     },
     splitEdit,
     "S0 5v 5w: (0,0) (0,16) (16,16) (16,0) (8,0)\n"
     "cur S0 w0 v0\n",
     kWallPanel},
    {"SplitKeepsAPairWhoseEndsDifferSlightly",
     [](Fixture& f) {
         // A pair as a file may hold it: B's corners are a hundredth off.
         Sector& a = square(f.level, 0, 0, 10);
         // Each side is split at its own midpoint, so B's new corner is at (10.01, 5), and both
         // halves stay adjoined.
         Sector& b = square(f.level, 10.01f, 0, 10);
         f.level.adjoin(*a.wallAt(kRight), *b.wallAt(kLeft), true);
         makeCurrent(f.level, 0, kRight);
     },
     splitEdit,
     "S0 5v 5w: (0,0) (0,10) (10,10) (10,5) (10,0)\n"
     "S1 5v 5w: (10.01,0) (10.01,5) (10.01,10) (20.01,10) (20.01,0)\n"
     "A S0 (10,10)>(10,5) | S1 (10.01,5)>(10.01,10)\n"
     "A S0 (10,5)>(10,0) | S1 (10.01,0)>(10.01,5)\n"
     "cur S0 w1 v0\n",
     kWallPanel},
    {"SplitSkipsAWallWithoutVertices",
     [](Fixture& f) {
         Sector& s = square(f.level, 0, 0);
         // A wall from vertex 0 to no vertex, at index 4, leaves the outline open, hence
         // closedOutlines false.
         f.level.addWall(s, s.vertexAt(0), nullptr);
         makeCurrent(f.level, 0, 4);
     },
     splitEdit, nullptr, 0, "", false},

    // Extrude.
    {"ExtrudeBuildsASectorAQuarterDeepOutside",
     [](Fixture& f) {
         // The square below the line z = 0, whose top wall runs (0,0) to (8,0).
         square(f.level, 0, -8, 8);
         // The new sector is a quarter of the wall's length deep: 8 / 4 gives a sector from z 0 to
         // z 2. It is adjoined to the wall it grew from and becomes current.
         makeCurrent(f.level, 0, kTop);
     },
     extrudeEdit,
     "S0 4v 4w: (0,-8) (0,0) (8,0) (8,-8)\n"
     "S1 4v 4w: (0,0) (0,2) (8,2) (8,0)\n"
     "A S0 (0,0)>(8,0) | S1 (8,0)>(0,0)\n"
     "cur S1 w1 v0\n",
     kGeometryPanels},
    {"ExtrudeOfAnAdjoinedWallDoesNothing",
     [](Fixture& f) {
         pair(f.level);
         makeCurrent(f.level, 0, kRight);
     },
     extrudeEdit, nullptr},
    {"ExtrudeSkipsAWallWithoutVertices",
     [](Fixture& f) {
         Sector& s = square(f.level, 0, 0);
         f.level.addWall(s, nullptr, s.vertexAt(1));
         makeCurrent(f.level, 0, 4);
     },
     extrudeEdit, nullptr, 0, "", false},

    // Duplicate a sector.
    {"DuplicateSectorCentresTheCopyWithoutAdjoins",
     [](Fixture& f) {
         pair(f.level);
         // The copy is centred on (100, 50), so the 16 square spans 92 to 108 and 42 to 58. Its
         // current wall and vertex start at 0, and the only adjoin is still the one between A and
         // B.
         makeCurrent(f.level, 0, 2, 3);
     },
     [](Level& level) { return duplicateCurrentSector(level, 100, 50); },
     "S0 4v 4w: (0,0) (0,16) (16,16) (16,0)\n"
     "S1 4v 4w: (16,0) (16,16) (32,16) (32,0)\n"
     "S2 4v 4w: (92,42) (92,58) (108,58) (108,42)\n"
     "A S0 (16,16)>(16,0) | S1 (16,0)>(16,16)\n"
     "cur S2 w0 v0\n",
     kGeometryPanels},
    {"DuplicateSectorWithoutCurrentSectorDoesNothing",
     [](Fixture& f) {
         pair(f.level);
         // Index 2 names no sector in a level of two.
         f.level.currentSector = 2;
     },
     [](Level& level) { return duplicateCurrentSector(level, 100, 50); }, nullptr},

    // Delete.
    {"DeleteSectorUnlinksItsNeighbours",
     [](Fixture& f) {
         pair(f.level);
         // Deleting B frees A's right wall, and the current sector falls back to S0.
         makeCurrent(f.level, 1);
     },
     deleteEdit,
     "S0 4v 4w: (0,0) (0,16) (16,16) (16,0)\n"
     "cur S0 w0 v0\n",
     kGeometryPanels},
    {"DeleteWallExtendsTheNextWallBack",
     [](Fixture& f) {
         square(f.level, 0, 0);
         // The edit mode decides what deleteCurrent removes. Here it removes the right wall, after
         // which the next wall runs back to (16,16) and a triangle remains.
         f.level.editMode = EditMode::Wall;
         makeCurrent(f.level, 0, kRight);
     },
     deleteEdit,
     "S0 3v 3w: (0,0) (0,16) (16,16)\n"
     "cur S0 w1 v0\n",
     kWallPanel | kVertexPanel},
    {"DeleteVertexOfASquareLeavesATriangle",
     [](Fixture& f) {
         square(f.level, 0, 0);
         // One corner of the square goes, leaving the other three.
         f.level.editMode = EditMode::Vertex;
         makeCurrent(f.level, 0, 0, 1);
     },
     deleteEdit,
     "S0 3v 3w: (0,0) (0,16) (16,16)\n"
     "cur S0 w0 v1\n",
     kWallPanel | kVertexPanel},
    {"DeleteVertexOfATriangleDoesNothing",
     [](Fixture& f) {
         // Three corners make the smallest outline, so neither a vertex nor a wall of a triangle
         // may go.
         triangle(f.level);
         f.level.editMode = EditMode::Vertex;
         makeCurrent(f.level, 0, 0, 1);
     },
     deleteEdit, nullptr},
    {"DeleteWallOfATriangleDoesNothing",
     [](Fixture& f) {
         triangle(f.level);
         f.level.editMode = EditMode::Wall;
         makeCurrent(f.level, 0, 2);
     },
     deleteEdit, nullptr},
    {"DeleteCountsTheOutlineNotTheSector",
     [](Fixture& f) {
         // Seven walls in all, but the pillar is a triangle.
         squareWithPillar(f.level, 3);
         f.level.editMode = EditMode::Vertex;
         // Vertex 5 is a pillar corner. The refusal counts the pillar's three corners, not the
         // sector's seven.
         makeCurrent(f.level, 0, 0, 5);
     },
     deleteEdit, nullptr},
    {"DeletePillarCorner",
     [](Fixture& f) {
         squareWithPillar(f.level);
         f.level.editMode = EditMode::Wall;
         // Wall 5 runs from (20,12) to (20,20). After it goes, the next wall starts at (20,12),
         // which drops (20,20) from the pillar.
         makeCurrent(f.level, 0, 5);
     },
     deleteEdit,
     "S0 7v 7w: (0,0) (0,32) (32,32) (32,0) | (12,12) (20,12) (12,20)\n"
     "cur S0 w5 v0\n",
     kWallPanel | kVertexPanel},

    // Flip.
    {"FlipReversesTheWallsAndKeepsTheAdjoins",
     [](Fixture& f) {
         pair(f.level);
         // A's walls are reversed, so its right wall runs the same way as B's left wall, and the
         // pair is kept.
         makeCurrent(f.level, 0);
     },
     flipEdit,
     "S0 4v 4w: (0,0) (16,0) (16,16) (0,16)\n"
     "S1 4v 4w: (16,0) (16,16) (32,16) (32,0)\n"
     "A S0 (16,0)>(16,16) | S1 (16,0)>(16,16)\n"
     "cur S0 w0 v0\n"},
    {"FlipWithoutCurrentSectorDoesNothing", [](Fixture& f) { f.level.currentSector = 0; }, flipEdit, nullptr},

    // Subsector.
    {"SubsectorCutsAnAdjoinedPolygonOut",
     [](Fixture& f) {
         // The square spans -16 to 16 on both axes, centred on the origin, where the subsector
         // goes.
         square(f.level, -16, -16, 32);
         // With radius 8, four sides and rotation 45, the corners sit 8 × cos 45° ≈ 5.657 from
         // each axis. The hole becomes part of S0, and the new S1 is adjoined to it along all four
         // walls.
         makeCurrent(f.level, 0);
     },
     subsector(8, 4, 45),
     "S0 8v 8w: (-16,-16) (-16,16) (16,16) (16,-16) | (-5.657,-5.657) (5.657,-5.657) (5.657,5.657) (-5.657,5.657)\n"
     "S1 4v 4w: (-5.657,-5.657) (-5.657,5.657) (5.657,5.657) (5.657,-5.657)\n"
     "A S0 (5.657,5.657)>(-5.657,5.657) | S1 (-5.657,5.657)>(5.657,5.657)\n"
     "A S0 (-5.657,5.657)>(-5.657,-5.657) | S1 (-5.657,-5.657)>(-5.657,5.657)\n"
     "A S0 (-5.657,-5.657)>(5.657,-5.657) | S1 (5.657,-5.657)>(-5.657,-5.657)\n"
     "A S0 (5.657,-5.657)>(5.657,5.657) | S1 (5.657,5.657)>(5.657,-5.657)\n"
     "cur S0 w0 v0\n",
     kGeometryPanels},
    {"SubsectorWith256Sides",
     [](Fixture& f) {
         square(f.level, -16, -16, 32);
         makeCurrent(f.level, 0);
     },
     [](Level& level) {
         // Radius 4095.5 and 256 sides are accepted, unlike 4096 and 257 below. The hole adds 256
         // walls to the square's four, giving 260.
         EditOutcome outcome = createSubsector(level, 0, 0, 4095.5, 256, 0);
         EXPECT_EQ(level.sectorAtIndex(1)->wallCount(), 256u);
         EXPECT_EQ(level.sectorAtIndex(0)->wallCount(), 260u);
         return outcome;
     },
     nullptr, kGeometryPanels},

    // Split sectors at the selected vertices.
    {"SplitSectorAcrossASquare",
     [](Fixture& f) {
         square(f.level, 0, 0);
         // Vertices 0 and 2 are opposite corners, so the cut runs across the square.
         selectVertex(f.level, 0, 0);
         selectVertex(f.level, 0, 2);
     },
     splitSectorsEdit,
     "S0 3v 3w: (0,0) (16,16) (16,0)\n"
     "S1 3v 3w: (0,0) (0,16) (16,16)\n"
     "A S0 (0,0)>(16,16) | S1 (16,16)>(0,0)\n"
     "cur S0 w0 v0\n",
     kGeometryPanels},
    {"SplitSectorHandsItsAdjoinsToTheNewPart",
     [](Fixture& f) {
         // A shares (16,0) with B but holds only one of the two places.
         pair(f.level);
         // B's vertices 0 and 2 are (16,0) and (32,16). The part that keeps the shared wall takes
         // over the adjoin with A.
         selectVertex(f.level, 1, 0);
         selectVertex(f.level, 1, 2);
     },
     splitSectorsEdit,
     "S0 4v 4w: (0,0) (0,16) (16,16) (16,0)\n"
     "S1 3v 3w: (16,0) (32,16) (32,0)\n"
     "S2 3v 3w: (16,0) (16,16) (32,16)\n"
     "A S0 (16,16)>(16,0) | S2 (16,0)>(16,16)\n"
     "A S1 (16,0)>(32,16) | S2 (32,16)>(16,0)\n"
     "cur S0 w0 v0\n",
     kGeometryPanels},
    {"SplitSectorWithThreeSelectedDoesNothing",
     [](Fixture& f) {
         square(f.level, 0, 0);
         // Three selected vertices give no single cut.
         for (int v : {0, 1, 2})
             selectVertex(f.level, 0, v);
     },
     splitSectorsEdit, nullptr},
    {"SplitSectorAtNeighbouringCornersDoesNothing",
     [](Fixture& f) {
         square(f.level, 0, 0);
         // Vertices 0 and 1 are neighbours, already joined by a wall.
         selectVertex(f.level, 0, 0);
         selectVertex(f.level, 0, 1);
     },
     splitSectorsEdit, nullptr},
    {"SplitSectorAcrossAPillarDoesNothing",
     [](Fixture& f) {
         // An outer corner and a pillar corner: no walk leads from one to the other.
         squareWithPillar(f.level);
         selectVertex(f.level, 0, 0);
         selectVertex(f.level, 0, 4);
     },
     splitSectorsEdit, nullptr},
    {"SplitSectorOnAnOpenOutlineDoesNothing",
     [](Fixture& f) {
         Sector& s = square(f.level, 0, 0);
         // Removing the top wall opens the outline, hence closedOutlines false for this row.
         f.level.removeWall(s.wallAt(kTop));
         selectVertex(f.level, 0, 0);
         selectVertex(f.level, 0, 2);
     },
     splitSectorsEdit, nullptr, 0, "", false},

    // Join the selected sectors.
    {"JoinTwoAdjoinedSquares",
     [](Fixture& f) {
         // The shared wall goes and the corners on it merge; the two corners
         // where the wall stood stay as points of the long walls.
         pair(f.level);
         f.level.sectorAtIndex(0)->selected = true;
         f.level.sectorAtIndex(1)->selected = true;
         // S1 is current before the join; afterwards the joined sector, S0, is current.
         makeCurrent(f.level, 1);
     },
     joinEdit,
     "S0 6v 6w: (0,0) (0,16) (16,16) (32,16) (32,0) (16,0)\n"
     "cur S0 w0 v0\n",
     kGeometryPanels},
    {"JoinCarriesTheLinksOfOtherSectors",
     [](Fixture& f) {
         // A, B and C in a row are joined; D above B stays adjoined to the result.
         Sector& a = square(f.level, 0, 0);
         Sector& b = square(f.level, 16, 0);
         Sector& c = square(f.level, 32, 0);
         Sector& d = square(f.level, 16, 16);
         adjoinSideBySide(f.level, a, b);
         adjoinSideBySide(f.level, b, c);
         adjoinStacked(f.level, b, d);
         a.selected = b.selected = c.selected = true;
         // D is current and not selected; after the join it becomes S1.
         makeCurrent(f.level, 3);
     },
     joinEdit,
     "S0 8v 8w: (0,0) (0,16) (16,16) (32,16) (48,16) (48,0) (32,0) (16,0)\n"
     "S1 4v 4w: (16,16) (16,32) (32,32) (32,16)\n"
     "A S0 (16,16)>(32,16) | S1 (32,16)>(16,16)\n"
     "cur S1 w0 v0\n",
     kGeometryPanels},
    {"JoinSeparateSectorsKeepsBothOutlines",
     [](Fixture& f) {
         // square returns the sector, so it is selected where it is built.
         square(f.level, 0, 0).selected = true;
         square(f.level, 40, 0).selected = true;
     },
     joinEdit,
     "S0 8v 8w: (0,0) (0,16) (16,16) (16,0) | (40,0) (40,16) (56,16) (56,0)\n"
     "cur S0 w0 v0\n",
     kGeometryPanels},
    {"JoinNeedsTwoSelectedSectors",
     [](Fixture& f) {
         pair(f.level);
         // One selected sector is not enough.
         f.level.sectorAtIndex(1)->selected = true;
     },
     joinEdit, nullptr},
};

// Entries the subsector refuses: each leaves the level as it was.
const struct {
    const char* name;
    // The entries cover 2 and 257 sides against the 256 accepted in the table above, a radius of
    // 0, 4096 or below zero against the accepted 4095.5, negative sides, and NaN or infinity in
    // either real argument.
    double radius;
    int sides;
    double rotation;
} kRefusedSubsectors[] = {
    {"TwoSides", 8, 2, 0},          {"257Sides", 8, 257, 0},        {"NegativeSides", 8, -4, 0},
    {"RadiusZero", 0, 4, 0},        {"Radius4096", 4096, 4, 0},     {"NegativeRadius", -8, 4, 0},
    {"RadiusNaN", kNaN, 4, 0},      {"RadiusInfinite", kInfinity, 4, 0}, {"RotationNaN", 8, 4, kNaN},
    {"RotationInfinite", 8, 4, -kInfinity},
};

class GeometryOpsTable : public ::testing::TestWithParam<OpCase> {};

TEST_P(GeometryOpsTable, GivesTheExpectedLevel)
{
    const OpCase& c = GetParam();
    Fixture f;
    c.build(f);
    const std::string before = describe(f.level);
    // The watch is taken after the build, so only the edit's effect is judged.
    LevelWatch watch(f.level);
    EditOutcome outcome = c.edit(f.level);
    // Level rules are checked for every row, refusals included. closedOutlines false drops the
    // closed-outline check for rows built with an open outline.
    EXPECT_EQ(watch.faults(c.closedOutlines), "");
    // A row with neither a text nor panels is a refusal and must leave the description unchanged.
    if (c.expected == nullptr && c.panels == 0) {
        EXPECT_FALSE(outcome.changed);
        EXPECT_EQ(describe(f.level), before);
        return;
    }
    EXPECT_TRUE(outcome.changed);
    // A row with panels but no text, such as the 256-sided subsector, checks its result inside its
    // own edit.
    if (c.expected != nullptr) {
        EXPECT_EQ(describe(f.level), c.expected);
    }
    EXPECT_EQ(outcome.panels, c.panels);
    // Rows that give no status expect an empty one.
    EXPECT_EQ(outcome.status, c.status);
}

// Row names become test names.
INSTANTIATE_TEST_SUITE_P(Edits, GeometryOpsTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<OpCase>& row) { return std::string(row.param.name); });

TEST(GeometryOpsTest, SubsectorRefusesEntriesOutOfRange)
{
    for (const auto& c : kRefusedSubsectors) {
        SCOPED_TRACE(c.name);
        Level level;
        square(level, -16, -16, 32);
        const std::string before = describe(level);
        EXPECT_FALSE(createSubsector(level, 0, 0, c.radius, c.sides, c.rotation).changed);
        EXPECT_EQ(describe(level), before);
        // Sector walls in the draw tests get RWCLEAN1.BM by default. Its absence here shows that a
        // refusal comes before any texture is registered.
        EXPECT_EQ(level.textures.findByName("RWCLEAN1.BM"), nullptr);
    }
}

TEST(GeometryOpsTest, LinkedMovesAfterAFlipTakeTheCornerAtTheSamePlace)
{
    // A is flipped, so its right wall runs the same way as B's left wall.
    // Moving B's corner at (16,16) must take A's corner there, not the one
    // at the other end of the shared wall.
    Level level;
    pair(level);
    makeCurrent(level, 0);
    ASSERT_TRUE(flipCurrentSector(level).changed);
    Sector& a = *level.sectorAtIndex(0);
    Sector& b = *level.sectorAtIndex(1);
    // Moving B's corner at (16,16) by (1,2) takes A's corner at the same place to (17,18), while
    // A's corner at (16,0) stays where it is.
    level.moveLinked(*b.vertexAt(3), 1, 2);
    EXPECT_EQ(point(a.vertexAt(2)), "(17,18)");
    EXPECT_EQ(point(a.vertexAt(1)), "(16,0)");
    // The reverse direction: moving A's (16,0) by (-1,0) takes B's corner there to (15,0) and
    // leaves (17,18) alone.
    level.moveLinked(*a.vertexAt(1), -1, 0);
    EXPECT_EQ(point(b.vertexAt(0)), "(15,0)");
    EXPECT_EQ(point(b.vertexAt(3)), "(17,18)");
}

TEST(GeometryOpsTest, DuplicateObjectLandsOnTheFloorAtTheMouse)
{
    const struct {
        const char* name;
        float x;
        float second; // second altitude of the sector there
        float y;      // the copy's Y
    } cases[] = {
        {"SecondAltitudeAbove", 8, -2, 8},
        {"SecondAltitudeBelow", 8, 3, 10},
        {"NoSector", 80, -2, 1.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        Sector& s = square(f.level, 0, 0);
        s.floorAltitude = 10;
        s.secondAltitude = c.second;
        f.level.objects = &f.objects;
        // The object at index 0 keeps currentObject 1 off the first place.
        f.objects.addObject()->y = 1.5f;
        LevelObject& source = *f.objects.addObject();
        source.y = 1.5f;
        source.yaw = 90;
        f.objects.currentObject = 1;
        // The copy's y is the floor 10 plus a negative second altitude, so -2 gives 8; a positive
        // one, 3, is not added. With no sector under x 80, the copy keeps the source's 1.5.
        EditOutcome outcome = duplicateCurrentObject(f.level, c.x, 4);
        EXPECT_TRUE(outcome.changed);
        EXPECT_EQ(outcome.panels, kObjectPanel);
        ASSERT_EQ(f.objects.objectCount(), 3u);
        // The copy is appended at index 2 and becomes current.
        EXPECT_EQ(f.objects.currentObject, 2);
        const LevelObject& copy = *f.objects.objectAt(2);
        EXPECT_EQ(copy.x, c.x);
        EXPECT_EQ(copy.z, 4);
        EXPECT_EQ(copy.y, c.y);
        EXPECT_EQ(copy.yaw, 90);
    }

    // Without an object list, or without a current object: nothing.
    Fixture f;
    // level.objects is still null here.
    EXPECT_FALSE(duplicateCurrentObject(f.level, 0, 0).changed);
    f.level.objects = &f.objects;
    // With the list attached but empty, there is still no current object.
    EXPECT_FALSE(duplicateCurrentObject(f.level, 0, 0).changed);
    EXPECT_EQ(f.objects.objectCount(), 0u);
}

TEST(GeometryOpsTest, NewCameraBecomesCurrentAtEyeHeight)
{
    Level level;
    square(level, 0, 0).floorAltitude = 10;
    // One camera already exists, so the new one is the second.
    level.addCamera();
    level.zoom = 2;
    EditOutcome outcome = newCameraAt(level, 4, 4);
    EXPECT_EQ(outcome.panels, kCameraPanel);
    ASSERT_EQ(level.cameraCount(), 2u);
    EXPECT_EQ(level.currentCamera, 1);
    EXPECT_FLOAT_EQ(level.cameraAt(1)->y, 4.3f);
    // The new camera takes the level's zoom of 2 as its mapZoom.
    EXPECT_EQ(level.cameraAt(1)->mapZoom, 2);
}

TEST(GeometryOpsTest, DeleteObjectsCamerasAndTheLinksToASector)
{
    Fixture f;
    pair(f.level);
    f.level.objects = &f.objects;
    // All three objects lie in B, sector 1.
    for (int i = 0; i < 3; ++i)
        f.objects.addObject()->sector = f.level.sectorAtIndex(1);

    // Object mode: the last object goes and the current index follows.
    f.level.editMode = EditMode::Object;
    // Deleting the last object moves the current index down to 1.
    f.objects.currentObject = 2;
    // The watch covers every delete up to the faults check below.
    LevelWatch watch(f.level);
    EXPECT_EQ(deleteCurrent(f.level).panels, kObjectPanel);
    EXPECT_EQ(f.objects.objectCount(), 2u);
    EXPECT_EQ(f.objects.currentObject, 1);

    // Sector mode: the objects in the deleted sector lose their sector.
    f.level.editMode = EditMode::Sector;
    f.level.currentSector = 1;
    EXPECT_TRUE(deleteCurrent(f.level).changed);
    // Both objects pointed at B; after B goes, neither keeps a sector.
    EXPECT_EQ(f.objects.objectAt(0)->sector, nullptr);
    EXPECT_EQ(f.objects.objectAt(1)->sector, nullptr);

    // Camera mode, down to no camera at all.
    f.level.editMode = EditMode::Camera;
    f.level.addCamera();
    f.level.addCamera();
    // With two cameras, deleting index 1 makes 0 current; the next delete removes the last camera,
    // and a third finds none.
    f.level.currentCamera = 1;
    EXPECT_EQ(deleteCurrent(f.level).panels, kCameraPanel);
    EXPECT_EQ(f.level.currentCamera, 0);
    EXPECT_TRUE(deleteCurrent(f.level).changed);
    EXPECT_FALSE(deleteCurrent(f.level).changed);
    EXPECT_EQ(watch.faults(), "");

    // Nothing current in a mode: nothing happens.
    f.level.editMode = EditMode::Object;
    // Index 5 lies past the two remaining objects.
    f.objects.currentObject = 5;
    EXPECT_FALSE(deleteCurrent(f.level).changed);
    f.level.editMode = EditMode::Sector;
    // Sector 1 was deleted above, so index 1 now names no sector.
    f.level.currentSector = 1;
    EXPECT_FALSE(deleteCurrent(f.level).changed);
}

TEST(GeometryOpsTest, JoinMovesTheObjectsOfAbsorbedSectors)
{
    Fixture f;
    pair(f.level);
    f.level.objects = &f.objects;
    f.objects.addObject()->sector = f.level.sectorAtIndex(1);
    f.level.sectorAtIndex(0)->selected = true;
    f.level.sectorAtIndex(1)->selected = true;
    ASSERT_TRUE(joinSelectedSectors(f.level).changed);
    // B is absorbed into S0, and its object now points at S0.
    EXPECT_EQ(f.objects.objectAt(0)->sector, f.level.sectorAtIndex(0));
}

} // namespace
} // namespace zotel
