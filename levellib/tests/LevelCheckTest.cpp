/*
 * Checks that checkLevel reports nothing for a clean two-sector level and, for each single fault,
 * exactly the expected findings in order. Every case builds a fresh Fixture, applies its spoil
 * function, runs the check and compares problem, severity, element, sector and index of each
 * finding. One test writes the fixture out as LEV text, rewrites one wall's link fields and reads
 * it back, so the check sees links that only exist as indices. The last test shows that with no
 * look-up set, listed resources are never reported.
 */
#include "levellib/LevelCheck.h"

#include "gamedata/GameFile.h"
#include "levellib/InfScript.h"
#include "levellib/LevFormat.h"
#include "levellib/Level.h"
#include "levellib/ObjectList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace zotel {
namespace {

// Vertices a, b, c, d of a square, walls (b a) (c b) (d c) (a d) as the
// game's files run them.
Sector& square(Level& level, std::string_view name, float x0, float z0, float size = 16.0f)
{
    Sector& s = *level.newSector();
    s.setName(name);
    // Vertices a, b, c, d get indices 0 to 3, so wall 1 (c b) of a square at x0 = 0 runs (16,16)
    // to (16,0), the same edge as wall 3 (a d) of a square at x0 = 16, reversed.
    Vertex* a = level.addVertex(s, x0, z0);
    Vertex* b = level.addVertex(s, x0 + size, z0);
    Vertex* c = level.addVertex(s, x0 + size, z0 + size);
    Vertex* d = level.addVertex(s, x0, z0 + size);
    level.addWall(s, b, a);
    level.addWall(s, c, b);
    level.addWall(s, d, c);
    level.addWall(s, a, d);
    return s;
}

// A sector of closed loops given as point lists, each loop's walls running
// from one point to the next and back to its first.
Sector& loops(Level& level, std::string_view name, const std::vector<std::vector<std::array<float, 2>>>& outline)
{
    Sector& s = *level.newSector();
    s.setName(name);
    for (const auto& loop : outline) {
        std::vector<Vertex*> vertices;
        for (const auto& p : loop)
            vertices.push_back(level.addVertex(s, p[0], p[1]));
        // Wall i joins point i to point i + 1, and the modulo closes the loop, so n points give n
        // walls; a repeated point therefore yields a wall of zero length.
        for (std::size_t i = 0; i < vertices.size(); ++i)
            level.addWall(s, vertices[i], vertices[(i + 1) % vertices.size()]);
    }
    return s;
}

// The clean level: sectors A (0) and B (1), two squares side by side joined
// by A's wall 1 and B's wall 3; the player start and a sprite in A; an INF
// sector item for A whose clients are A and B's wall 3, and a line item for
// B's wall 1 with the target A.
struct Fixture {
    Level level;
    ObjectList objects;
    InfScript inf;
    // Left unset by the constructor; the clean-level test installs one answering true, and
    // NoLookupNoResourceFindings relies on it staying unset.
    ResourceLookup lookup;

    Fixture()
    {
        Sector& a = square(level, "A", 0, 0);
        Sector& b = square(level, "B", 16, 0);
        // With the last argument false, adjoin succeeds only when both wall ends match exactly;
        // here they do, so the two squares share the x = 16 edge.
        EXPECT_TRUE(level.adjoin(*a.wallAt(1), *b.wallAt(3), false));
        level.ensureTexture("WALL.BM");

        LevelObject* player = objects.addObject();
        // Spirit objects count as player starts: the cases that turn this into Safe, or the lamp
        // into Spirit, give NoPlayerStart and SeveralPlayerStarts.
        player->objectClass = ObjectClass::Spirit;
        player->x = 8;
        player->z = 8;
        LevelObject* lamp = objects.addObject();
        lamp->objectClass = ObjectClass::Sprite;
        lamp->data = objects.sprites.add("LAMP.WAX");
        lamp->x = 24;
        lamp->z = 8;
        // A new sector's ceiling is at -16 with Y pointing down, so this sits exactly on B's
        // ceiling and is accepted, while -17 is reported as above it.
        lamp->y = -16; // hanging from the ceiling

        // Item 0; the client "a" is accepted although the sector is named "A", and "B(3)" names
        // B's wall 3, so a client such as "b(4)" points past B's walls 0 to 3.
        InfClass& lift = *inf.addSectorItem("A")->addClass();
        lift.clients = {"a", "B(3)"};
        // Item 1, so any item a case adds becomes item 2, the index those findings carry.
        InfClass& chute = *inf.addLineItem("B", 1)->addClass();
        chute.targets = {"a"};
    }

    // Passes the fixture's object list, INF script and look-up; the file-based test instead passes
    // no object list or script.
    std::vector<CheckFinding> check() const { return checkLevel(level, &objects, &inf, lookup); }
};

// Sector and index are -1 where the element kind has none: sector findings carry only a sector
// number, object and INF findings only a list index, level findings neither.
struct Expected {
    CheckProblem problem;
    CheckSeverity severity;
    CheckElement element;
    int sector;
    int index;
};

// Formats a finding as severity, element and message for failure output.
std::string text(const CheckFinding& f)
{
    return std::string(severityWord(f.severity)) + ": " + describeElement(f) + ": " + f.message;
}

struct Case {
    const char* name;
    // Applies one fault to a fresh fixture; the expected findings are listed in report order.
    std::function<void(Fixture&)> spoil;
    std::vector<Expected> expected;
};

using P = CheckProblem;
using E = CheckElement;
constexpr auto kError = CheckSeverity::Error;
constexpr auto kWarning = CheckSeverity::Warning;

// New sectors get index 2. Worked examples: in "zero-length wall" points 1 and 2 coincide, so wall
// 1 has no length; in the bow tie, wall 1 (116,0)-(100,16) crosses wall 3 (116,16)-(100,0) and
// only wall 1 is reported; in "two loops", vertex 3 repeats vertex 2 at (105,5), so vertex 3 draws
// the warning. Moving B's vertex 0 to z = -2 splits the shared edge, reported once on A's wall 1.
const Case kCases[] = {
    {"sector without walls", [](Fixture& f) { f.level.newSector()->setName("EMPTY"); },
     {{P::TooFewWalls, kError, E::Sector, 2, -1}}},
    {"sector of two walls",
     [](Fixture& f) {
         Sector& s = *f.level.newSector();
         // Walls a->b and b->a close a loop that encloses nothing; fewer than three walls is
         // reported on the sector, not its walls.
         Vertex* a = f.level.addVertex(s, 100, 0);
         Vertex* b = f.level.addVertex(s, 110, 0);
         f.level.addWall(s, a, b);
         f.level.addWall(s, b, a);
     },
     {{P::TooFewWalls, kError, E::Sector, 2, -1}}},
    {"zero-length wall", [](Fixture& f) { loops(f.level, "Z", {{{100, 0}, {110, 0}, {110, 0}, {110, 10}}}); },
     {{P::ZeroLengthWall, kError, E::Wall, 2, 1}}},
    {"vertex no wall uses",
     [](Fixture& f) { f.level.addVertex(*f.level.sectorAtIndex(1), 20, 20); },
     {{P::OpenOutline, kError, E::Vertex, 1, 4}}},
    {"missing wall opens the outline at both its ends",
     [](Fixture& f) {
         Sector& s = square(f.level, "GAP", 100, 0);
         // Wall 0 ran b->a, so vertex 0 keeps only the wall leaving it and vertex 1 only the wall
         // entering it; both are reported.
         f.level.removeWall(s.wallAt(0));
     },
     {{P::OpenOutline, kError, E::Vertex, 2, 0}, {P::OpenOutline, kError, E::Vertex, 2, 1}}},
    {"walls that cross (bow tie)",
     [](Fixture& f) { loops(f.level, "BOW", {{{100, 0}, {116, 0}, {100, 16}, {116, 16}}}); },
     {{P::CrossingWalls, kError, E::Wall, 2, 1}}},
    {"two loops touching at a point written twice",
     [](Fixture& f) { loops(f.level, "TWO", {{{100, 0}, {110, 0}, {105, 5}}, {{105, 5}, {110, 10}, {100, 10}}}); },
     {{P::SamePlaceVertices, kWarning, E::Vertex, 2, 3}}},
    {"ceiling below the floor", [](Fixture& f) { square(f.level, "LOW", 100, 0).ceilingAltitude = 4; },
     {{P::CeilingBelowFloor, kError, E::Sector, 2, -1}}},
    {"mirror that does not point back",
     [](Fixture& f) {
         // Only B's side is cleared, so A's wall 1 still names it and is the one wall reported.
         Wall* back = f.level.sectorAtIndex(1)->wallAt(3);
         back->adjoinSector = nullptr;
         back->mirrorWall = nullptr;
     },
     {{P::OneSidedAdjoin, kError, E::Wall, 0, 1}}},
    {"adjoin naming no mirror wall",
     [](Fixture& f) { f.level.sectorAtIndex(0)->wallAt(1)->mirrorWall = nullptr; },
     {{P::OneSidedAdjoin, kError, E::Wall, 0, 1}, {P::OneSidedAdjoin, kError, E::Wall, 1, 3}}},
    {"adjoined walls whose ends differ",
     [](Fixture& f) { f.level.sectorAtIndex(1)->vertexAt(0)->z = -2; },
     {{P::AdjoinEndsApart, kError, E::Wall, 0, 1}}},
    {"adjoin to a sector past the last", [](Fixture& f) { f.level.sectorAtIndex(1)->wallAt(0)->adjoinIndex = 2; },
     {{P::OneSidedAdjoin, kError, E::Wall, 1, 0}}},
    {"mirror named without an adjoin", [](Fixture& f) { f.level.sectorAtIndex(1)->wallAt(0)->mirrorIndex = 2; },
     {{P::MirrorWithoutAdjoin, kError, E::Wall, 1, 0}}},
    {"object outside every sector", [](Fixture& f) { f.objects.objectAt(1)->x = 40; },
     {{P::ObjectOutside, kError, E::Object, -1, 1}}},
    {"object below its floor", [](Fixture& f) { f.objects.objectAt(0)->y = 3; },
     {{P::ObjectOutsideHeight, kWarning, E::Object, -1, 0}}},
    {"object above its ceiling", [](Fixture& f) { f.objects.objectAt(1)->y = -17; },
     {{P::ObjectOutsideHeight, kWarning, E::Object, -1, 1}}},
    {"DATA outside its list", [](Fixture& f) { f.objects.objectAt(1)->data = nullptr; },
     {{P::DataOutOfList, kError, E::Object, -1, 1}}},
    {"no player start", [](Fixture& f) { f.objects.objectAt(0)->objectClass = ObjectClass::Safe; },
     {{P::NoPlayerStart, kError, E::Level, -1, -1}}},
    {"two player starts", [](Fixture& f) { f.objects.objectAt(1)->objectClass = ObjectClass::Spirit; },
     {{P::SeveralPlayerStarts, kWarning, E::Level, -1, -1}}},
    {"resource found nowhere",
     [](Fixture& f) {
         // The sound becomes resource 0, the index the finding carries.
         f.objects.sounds.add("HUM.VOC");
         // The look-up answers whether a resource exists; it fails only for this sound, so nothing
         // else is reported.
         f.lookup = [](ResourceKind kind, std::string_view name) {
             return !(kind == ResourceKind::Sound && name == "HUM.VOC");
         };
     },
     {{P::MissingResource, kError, E::Resource, -1, 0}}},
    {"INF item for a sector the level lacks", [](Fixture& f) { f.inf.addSectorItem("NOWHERE"); },
     {{P::InfNoSector, kError, E::InfItem, -1, 2}}},
    {"INF line item past its sector's walls", [](Fixture& f) { f.inf.addLineItem("A", 4); },
     {{P::InfNoWall, kError, E::InfItem, -1, 2}}},
    {"INF client naming no sector",
     [](Fixture& f) { f.inf.items()[0]->classes()[0]->clients.push_back("nowhere"); },
     {{P::InfMissingClient, kError, E::InfItem, -1, 0}}},
    {"INF client naming a wall past its sector's",
     [](Fixture& f) { f.inf.items()[0]->classes()[0]->clients.push_back("b(4)"); },
     {{P::InfMissingClient, kError, E::InfItem, -1, 0}}},
    {"INF target naming no sector",
     [](Fixture& f) { f.inf.items()[1]->classes()[0]->targets.push_back("PIT"); },
     {{P::InfMissingTarget, kError, E::InfItem, -1, 1}}},
    {"INF line item with a negative wall", [](Fixture& f) { f.inf.addLineItem("a", -1); },
     {{P::InfNoWall, kError, E::InfItem, -1, 2}}},
};

TEST(LevelCheck, CleanLevelHasNoFindings)
{
    Fixture f;
    // A look-up finding everything makes the resource checks run while leaving them nothing to
    // report.
    f.lookup = [](ResourceKind, std::string_view) { return true; };
    for (const auto& finding : f.check())
        ADD_FAILURE() << text(finding);
}

TEST(LevelCheck, EachFaultIsReportedOnceOnItsElement)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        c.spoil(f);
        std::vector<CheckFinding> findings = f.check();
        // A count mismatch ends the whole test at this case, printing the first finding's text
        // when there is one.
        ASSERT_EQ(findings.size(), c.expected.size()) << (findings.empty() ? std::string() : text(findings[0]));
        for (std::size_t i = 0; i < findings.size(); ++i) {
            SCOPED_TRACE(findings[i].message);
            EXPECT_EQ(findings[i].problem, c.expected[i].problem);
            EXPECT_EQ(findings[i].severity, c.expected[i].severity);
            EXPECT_EQ(findings[i].element, c.expected[i].element);
            EXPECT_EQ(findings[i].sector, c.expected[i].sector);
            EXPECT_EQ(findings[i].index, c.expected[i].index);
            // Every finding must carry a message, not just its codes.
            EXPECT_FALSE(findings[i].message.empty());
        }
    }
}

// Links the reader cannot resolve stay only in the wall's index fields; the
// check finds them in a level read back from text, and nothing else there.
TEST(LevelCheck, UnresolvedLinksInAFile)
{
    struct FileCase {
        const char* links;
        CheckProblem problem;
    };
    const FileCase cases[] = {
        {"ADJOIN: -1  MIRROR: 3", CheckProblem::MirrorWithoutAdjoin},
        {"ADJOIN: 5  MIRROR: 0", CheckProblem::OneSidedAdjoin},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.links);
        Fixture f;
        std::string text = levText(f.level);
        // Must match the writer's spacing exactly, or the find below fails; the first unadjoined
        // wall in the text is A's wall 0, as the expected description confirms.
        const std::string plain = "ADJOIN: -1  MIRROR: -1";
        std::size_t at = text.find(plain);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, plain.size(), c.links);

        Level read;
        GameFile file;
        file.openMemory("TEST.LEV", std::vector<std::uint8_t>(text.begin(), text.end()));
        ASSERT_TRUE(readLev(read, file));
        // With no object list, no INF script and no look-up, no player-start or resource finding
        // appears, so the edited link is the one finding.
        std::vector<CheckFinding> findings = checkLevel(read, nullptr, nullptr);
        ASSERT_EQ(findings.size(), 1u);
        EXPECT_EQ(findings[0].problem, c.problem);
        EXPECT_EQ(describeElement(findings[0]), "sector 0 (A) wall 0");
    }
}

// Without a look-up, resources are not looked for at all.
TEST(LevelCheck, NoLookupNoResourceFindings)
{
    Fixture f;
    f.objects.sounds.add("HUM.VOC");
    // The sound is listed but, with the look-up unset, never checked.
    EXPECT_TRUE(f.check().empty());
}

} // namespace
} // namespace zotel
