/*
 * Tests the Level model: defaults and name limits, sector creation with Y pointing down (a
 * ceiling's stored altitude is smaller than its floor's), point-in-sector and layer lookups,
 * bounds, adjoin pairing, removal of vertices, walls and sectors, linked vertex moves and copying
 * sectors between levels. The helpers build clockwise squares, find a wall by its end points and
 * assert after each edit that no wall still links to a removed vertex, wall or sector.
 */
#include "levellib/Level.h"
#include "levellib/ObjectList.h"

#include <gtest/gtest.h>

#include <vector>

namespace zotel {
namespace {

// A closed square sector from (x0, z0) to (x0 + size, z0 + size), walls
// running clockwise seen from above as the game's files have them.
Sector& square(Level& level, float x0, float z0, float size = 16.0f)
{
    Sector& s = *level.newSector();
    Vertex* a = level.addVertex(s, x0, z0);
    Vertex* b = level.addVertex(s, x0 + size, z0);
    Vertex* c = level.addVertex(s, x0 + size, z0 + size);
    Vertex* d = level.addVertex(s, x0, z0 + size);
    // The right vertex of wall i is vertex i and its left is vertex i + 1 wrapping, so wall 1 runs
    // c->b; at x0 = 0 that is (16,16) to (16,0).
    level.addWall(s, b, a);
    level.addWall(s, c, b);
    level.addWall(s, d, c);
    level.addWall(s, a, d);
    return s;
}

// The wall of `s` that runs between the two points, either way.
Wall* wallBetween(Sector& s, float x1, float z1, float x2, float z2)
{
    for (const auto& w : s.walls()) {
        if (!w->hasVertices())
            continue;
        // Exact float comparison holds because the tests use whole-number coordinates; the first
        // wall matching in either direction wins.
        bool forward = w->left->x == x1 && w->left->z == z1 && w->right->x == x2 && w->right->z == z2;
        bool backward = w->left->x == x2 && w->left->z == z2 && w->right->x == x1 && w->right->z == z1;
        if (forward || backward)
            return w.get();
    }
    return nullptr;
}

// Every link in the level points at an element that is still in it.
void expectLinksValid(const Level& level)
{
    for (const auto& s : level.sectors()) {
        for (const auto& w : s->walls()) {
            if (w->left != nullptr) {
                // A negative index means not found; a wall's vertices must belong to its own
                // sector.
                EXPECT_GE(Level::vertexIndex(*s, w->left), 0);
            }
            if (w->right != nullptr) {
                EXPECT_GE(Level::vertexIndex(*s, w->right), 0);
            }
            if (w->adjoinSector != nullptr) {
                EXPECT_GE(level.sectorIndex(w->adjoinSector), 0);
            }
            if (w->walkSector != nullptr) {
                EXPECT_GE(level.sectorIndex(w->walkSector), 0);
            }
            if (w->mirrorWall != nullptr) {
                // A failure here ends only this helper, not the calling test.
                ASSERT_NE(w->adjoinSector, nullptr);
                EXPECT_GE(Level::wallIndex(*w->adjoinSector, w->mirrorWall), 0);
            }
        }
    }
}

TEST(Level, NewLevelDefaults)
{
    Level level;
    EXPECT_EQ(level.name(), "SECBASE");
    EXPECT_EQ(level.palette(), "SECBASE.PAL");
    EXPECT_EQ(level.music(), "DEFAULT.GMD");
    EXPECT_EQ(level.parallaxX, 1024.0f);
    EXPECT_EQ(level.parallaxY, 1024.0f);
    EXPECT_EQ(level.editMode, EditMode::Sector);
    EXPECT_FALSE(level.gridVisible);
    EXPECT_EQ(level.gridSize, 8);
    EXPECT_EQ(level.gridDivisor, 1);
    EXPECT_EQ(level.layerDisplayMode, 2);
    EXPECT_EQ(level.currentLayer, 0);
    EXPECT_EQ(level.zoom, 1.0f);
    EXPECT_TRUE(level.noEditorInfo);
    EXPECT_EQ(level.sectorCount(), 0u);

    // addSector gives a ceiling of 0, unlike newSector's -16 below, and makes copyLink point at
    // the sector itself.
    Sector& s = *level.addSector();
    EXPECT_EQ(s.ambient(), 31);
    EXPECT_EQ(s.ceilingAltitude, 0.0f);
    EXPECT_EQ(s.copyLink, &s);
}

TEST(Level, NamesAreCutAndUpperCased)
{
    Level level;
    // Level names keep 8 characters and are upper-cased; the palette keeps 12 with its case,
    // "MixedCase.pa"; music is upper-cased, and "stalk-01.gmd" already fits in 12.
    level.setName("secbase_long");
    level.setPalette("MixedCase.pal_extra");
    level.setMusic("stalk-01.gmd");
    EXPECT_EQ(level.name(), "SECBASE_");
    EXPECT_EQ(level.palette(), "MixedCase.pa"); // case kept
    EXPECT_EQ(level.music(), "STALK-01.GMD");
    Sector& s = *level.addSector();
    // Sector names keep 32 characters, upper-cased.
    s.setName(std::string(40, 'a'));
    EXPECT_EQ(s.name(), std::string(32, 'A'));
}

TEST(Level, NewSectorHasItsCeilingAboveItsFloorOnTheCurrentLayer)
{
    // Flipping changes only how altitudes are shown: the stored ceiling of a
    // new sector is above its floor (the smaller value) either way.
    for (int flip : {0, 1}) {
        Level level;
        level.currentLayer = 3;
        level.flipAltitudes = flip;
        Sector& s = *level.newSector();
        EXPECT_EQ(s.ceilingAltitude, -16.0f) << flip;
        EXPECT_LT(s.ceilingAltitude, s.floorAltitude) << flip;
        EXPECT_EQ(s.layer, 3) << flip;
    }
    Level flipped;
    flipped.flipAltitudes = 1;
    Sector& s = *flipped.newSector();
    // With flipping on, shown altitudes are the negated stored ones: -16 shows as 16 and 0 as 0,
    // and 16 converts back to -16.
    EXPECT_EQ(flipped.toUserAltitude(s.ceilingAltitude), 16.0f);
    EXPECT_EQ(flipped.toUserAltitude(s.floorAltitude), 0.0f);
    EXPECT_EQ(flipped.fromUserAltitude(16.0f), -16.0f);
}

TEST(Level, LightAndAmbientStayInRange)
{
    Level level;
    Sector& s = *level.addSector();
    Wall& w = *level.addWall(s, nullptr, nullptr);
    // Pairs of set and read value: wall light is clamped to -31..31, and -5 passes unchanged.
    const std::vector<std::pair<int, int>> lights = {{-5, -5}, {-40, -31}, {40, 31}, {31, 31}};
    for (auto [in, out] : lights) {
        w.setLight(in);
        EXPECT_EQ(w.light(), out) << in;
    }
    // Ambient is clamped to 0..31.
    s.setAmbient(40);
    EXPECT_EQ(s.ambient(), 31);
    s.setAmbient(-3);
    EXPECT_EQ(s.ambient(), 0);
}

TEST(Level, NewLevelContent)
{
    Level level;
    // The entry added as "rwclean1.bm" reads back as "RWCLEAN1.BM" at index 0, and newLevelContent
    // appends only the two other textures.
    level.textures.add("rwclean1.bm"); // already present under another case: not added twice
    level.newLevelContent();
    ASSERT_EQ(level.textures.size(), 3u);
    EXPECT_EQ(level.textures.at(0)->name(), "RWCLEAN1.BM");
    EXPECT_EQ(level.textures.at(1)->name(), "IF3.BM");
    EXPECT_EQ(level.textures.at(2)->name(), "IPBIGLT.BM");

    ASSERT_EQ(level.sectorCount(), 2u);
    Sector& start = *level.sectorAtIndex(0);
    Sector& complete = *level.sectorAtIndex(1);
    EXPECT_EQ(start.name(), "START");
    EXPECT_EQ(complete.name(), "COMPLETE");
    EXPECT_EQ(start.ceilingAltitude, -16.0f);
    EXPECT_EQ(start.floor.texture->name(), "IF3.BM");
    EXPECT_EQ(start.ceiling.texture->name(), "IPBIGLT.BM");
    ASSERT_EQ(start.vertexCount(), 4u);
    ASSERT_EQ(start.wallCount(), 4u);
    ASSERT_EQ(complete.vertexCount(), 3u);
    ASSERT_EQ(complete.wallCount(), 3u);
    // Walls 2->1, 3->2, 4->3, 1->4 (left->right, vertices numbered from 1).
    const int startWalls[4][2] = {{1, 0}, {2, 1}, {3, 2}, {0, 3}};
    for (int i = 0; i < 4; ++i) {
        Wall& w = *start.wallAt(i);
        EXPECT_EQ(Level::leftNumber(w), startWalls[i][0]);
        EXPECT_EQ(Level::rightNumber(w), startWalls[i][1]);
        EXPECT_EQ(w.mid.texture->name(), "RWCLEAN1.BM");
        EXPECT_EQ(w.top.texture, w.mid.texture);
        EXPECT_EQ(w.bottom.texture, w.mid.texture);
        EXPECT_EQ(w.sign.texture, nullptr);
    }
    EXPECT_EQ(complete.vertexAt(2)->x, -36.0f);
    // The triangle follows the same pattern as the square: wall 2 runs from vertex 0 to vertex 2.
    EXPECT_EQ(Level::leftNumber(*complete.wallAt(2)), 0);
    EXPECT_EQ(Level::rightNumber(*complete.wallAt(2)), 2);
}

TEST(Level, ContainsPointByEvenOddRule)
{
    Level level;
    Sector& s = square(level, 0, 0);
    struct Case {
        float x, z;
        bool inside;
    };
    // The rule counts a crossing when the point's z lies in [z1, z2) of an edge: z = 0 lies on
    // both vertical edges, giving one crossing from x = 8 and two from x = -4.
    const Case cases[] = {
        {8, 8, true},
        {-1, 8, false},
        {17, 8, false},
        {8, 16.5f, false},
        // At the height of the bottom vertices: the horizontal edge never
        // counts and each vertical edge counts once.
        {8, 0, true},
        {-4, 0, false},
        // At the height of the top edge: both vertical edges end there and
        // neither counts (z < z1 is false at both ends).
        {8, 16, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Level::containsPoint(s, c.x, c.z), c.inside) << c.x << "," << c.z;

    // A wall without a vertex is left out instead of failing: without the
    // right edge only the left one is crossed, so the even-odd rule turns
    // the square inside out.
    s.wallAt(1)->left = nullptr;
    EXPECT_FALSE(Level::containsPoint(s, 8, 8));
    EXPECT_TRUE(Level::containsPoint(s, -1, 8));
}

TEST(Level, SectorAtFollowsLayerMode)
{
    Level level;
    Sector& lower = square(level, 0, 0);
    Sector& upper = square(level, 0, 0);
    // Both squares cover (8,8); lower comes first in sector order.
    lower.layer = 1;
    upper.layer = 0;
    level.currentLayer = 0;
    level.layerDisplayMode = 1;
    // Mode 1 ignores layers; mode 3 on layer 0 gives only upper; on layer 2, where no sector lies,
    // modes 2 and 3 find nothing.
    EXPECT_EQ(level.sectorAt(8, 8), &lower); // all layers: the first sector
    level.layerDisplayMode = 3;
    EXPECT_EQ(level.sectorAt(8, 8), &upper);
    level.currentLayer = 2;
    EXPECT_EQ(level.sectorAt(8, 8), nullptr);
    level.layerDisplayMode = 2;
    EXPECT_EQ(level.sectorAt(8, 8), nullptr);

    lower.floorAltitude = 0;
    lower.ceilingAltitude = -16;
    // Between the ceiling (-16) and the floor (0) the point is inside, and lower is found even
    // under the settings where sectorAt just found nothing.
    EXPECT_EQ(level.sectorAt3D(8, -4, 8), &lower);
    EXPECT_EQ(level.sectorAt3D(8, 4, 8), nullptr); // below the floor (Y down)
}

TEST(Level, BoundsAndCentre)
{
    Level level;
    // An empty level's box is all zero, as is an empty sector's.
    EXPECT_EQ(level.levelBounds().maxX, 0.0f);
    Sector& a = square(level, -8, 4, 16);
    Sector& empty = *level.addSector();
    square(level, 40, -20, 4);
    Bounds box = Level::bounds(a);
    EXPECT_EQ(box.minX, -8.0f);
    EXPECT_EQ(box.maxZ, 20.0f);
    EXPECT_EQ(Level::bounds(empty).minX, 0.0f);
    // a spans x -8..8 and z 4..20, the last square x 40..44 and z -20..-16, giving the combined
    // box below.
    Bounds all = level.levelBounds();
    EXPECT_EQ(all.minX, -8.0f);
    EXPECT_EQ(all.maxX, 44.0f);
    EXPECT_EQ(all.minZ, -20.0f);
    EXPECT_EQ(all.maxZ, 20.0f);
    // (0, 12) is the middle of a's box from (-8,4) to (8,20).
    auto c = Level::centre(a);
    EXPECT_EQ(c[0], 0.0f);
    EXPECT_EQ(c[1], 12.0f);
}

TEST(Level, AddCameraAtIsAboveTheFloor)
{
    Level level;
    Sector& s = square(level, 0, 0);
    s.floorAltitude = 10.0f;
    level.zoom = 2.5f;
    for (int flip : {0, 1}) {
        level.flipAltitudes = flip;
        EditorCamera* camera = level.addCameraAt(8, 8);
        // The same y for both flip values shows that flipping does not change the stored altitude;
        // away from every sector y stays 0.
        EXPECT_FLOAT_EQ(camera->y, 4.3f) << "flip " << flip; // Y points down: above means smaller
        // The camera takes the level's zoom as its map zoom.
        EXPECT_EQ(camera->mapZoom, 2.5f);
    }
    EXPECT_EQ(level.addCameraAt(100, 100)->y, 0.0f);
}

TEST(Level, AdjoinNeedsExactlyMatchingEnds)
{
    Level level;
    Sector& a = square(level, 0, 0);
    Sector& b = square(level, 16, 0);
    Wall* wa = wallBetween(a, 16, 0, 16, 16);
    Wall* wb = wallBetween(b, 16, 0, 16, 16);
    ASSERT_TRUE(wa && wb);

    // Moves b's corner (16,0) by 0.001, so the ends no longer match exactly.
    b.vertexAt(0)->x = 16.001f;
    EXPECT_FALSE(level.adjoin(*wa, *wb, false));
    EXPECT_EQ(wa->adjoinSector, nullptr);
    // With the last argument true the mismatched walls are joined anyway.
    EXPECT_TRUE(level.adjoin(*wa, *wb, true));
    b.vertexAt(0)->x = 16.0f;
    // Unadjoining one side also clears its partner's mirror.
    level.unadjoin(*wa);
    EXPECT_EQ(wb->mirrorWall, nullptr);
    EXPECT_TRUE(level.adjoin(*wa, *wb, false));
    EXPECT_EQ(wa->mirrorWall, wb);
    EXPECT_EQ(wa->adjoinSector, &b);
    EXPECT_EQ(wa->walkSector, &b);
    EXPECT_EQ(wb->mirrorWall, wa);
    EXPECT_EQ(wb->adjoinSector, &a);
    // Numbers are indices: b is sector 1, a is sector 0, and the mirror number is wb's wall index
    // in b.
    EXPECT_EQ(level.adjoinNumber(*wa), 1);
    EXPECT_EQ(level.mirrorNumber(*wa), Level::wallIndex(b, wb));
    EXPECT_EQ(level.walkNumber(*wb), 0);
}

TEST(Level, ReadjoinReleasesTheOldPartner)
{
    Level level;
    Sector& a = square(level, 0, 0);
    Sector& b = square(level, 16, 0);
    Sector& c = square(level, 16, 0); // a second sector on the same spot
    Wall* wa = wallBetween(a, 16, 0, 16, 16);
    Wall* wb = wallBetween(b, 16, 0, 16, 16);
    Wall* wc = wallBetween(c, 16, 0, 16, 16);
    ASSERT_TRUE(level.adjoin(*wa, *wb, false));
    // Joining wa to a new partner clears every link of the old one.
    ASSERT_TRUE(level.adjoin(*wa, *wc, false));
    EXPECT_EQ(wa->mirrorWall, wc);
    EXPECT_EQ(wb->mirrorWall, nullptr);
    EXPECT_EQ(wb->adjoinSector, nullptr);
    EXPECT_EQ(wb->walkSector, nullptr);
}

TEST(Level, UnadjoinLeavesAnotherPairAlone)
{
    // A one-sided link as a file can hold it: x points at y, y is paired with z.
    Level level;
    Sector& a = square(level, 0, 0);
    Sector& b = square(level, 16, 0);
    Sector& c = square(level, 16, 0);
    Wall* y = wallBetween(b, 16, 0, 16, 16);
    Wall* z = wallBetween(a, 16, 0, 16, 16);
    Wall* x = wallBetween(c, 16, 0, 16, 16);
    ASSERT_TRUE(level.adjoin(*y, *z, false));
    x->adjoinSector = &b;
    x->mirrorWall = y;
    // y's mirror is z, not x, so only x's own links go.
    level.unadjoin(*x);
    EXPECT_EQ(y->mirrorWall, z);
    EXPECT_EQ(z->mirrorWall, y);
    EXPECT_EQ(x->mirrorWall, nullptr);
}

TEST(Level, RemoveVertexJoinsItsTwoWalls)
{
    Level level;
    Sector& a = square(level, 0, 0);
    Sector& b = square(level, 16, 0);
    Wall* wa = wallBetween(a, 16, 0, 16, 16);
    Wall* wb = wallBetween(b, 16, 0, 16, 16);
    ASSERT_TRUE(level.adjoin(*wa, *wb, false));
    // Both point at index 3, past the one removed, so they must shift down.
    a.currentWall = 3;
    a.currentVertex = 3;

    // Vertex (16, 16) of `a`: wall 1 (16,16)->(16,0) starts there, wall 2 ends there.
    Vertex* corner = a.vertexAt(2);
    // Wall 2 (d->c) ends at the corner and wall 1 (c->b) starts there; after removal wall 1 runs
    // d->b, taking wall 2's start.
    Wall* in = Level::wallEndingAt(*corner);
    Wall* out = Level::wallStartingAt(*corner);
    ASSERT_TRUE(in && out);
    Vertex* inLeft = in->left;
    level.removeVertex(a, corner);

    EXPECT_EQ(a.vertexCount(), 3u);
    EXPECT_EQ(a.wallCount(), 3u);
    EXPECT_EQ(out->left, inLeft);
    // One wall and one vertex fewer moved both indices from 3 to 2.
    EXPECT_EQ(a.currentWall, 2);
    EXPECT_EQ(a.currentVertex, 2);
    // The adjoin of the joined wall went, on both sides.
    EXPECT_EQ(wb->mirrorWall, nullptr);
    EXPECT_EQ(wb->adjoinSector, nullptr);
    expectLinksValid(level);
}

TEST(Level, RemoveVertexCases)
{
    Level level;
    Sector& s = *level.addSector();
    Vertex* a = level.addVertex(s, 0, 0);
    Vertex* b = level.addVertex(s, 10, 0);
    Vertex* lone = level.addVertex(s, 5, 5);
    level.addWall(s, a, b); // b only ends a wall, a only starts one

    // b only ends a wall, with none starting there to join, so both lists stay as they were.
    level.removeVertex(s, b);
    EXPECT_EQ(s.vertexCount(), 3u);
    EXPECT_EQ(s.wallCount(), 1u);

    level.removeVertex(s, lone); // used by no wall: simply removed
    EXPECT_EQ(s.vertexCount(), 2u);

    Level other;
    Sector& foreign = *other.addSector();
    Vertex* stranger = other.addVertex(foreign, 1, 1);
    // The vertex belongs to another level's sector, so neither sector changes.
    level.removeVertex(s, stranger); // not in the sector: nothing happens
    EXPECT_EQ(s.vertexCount(), 2u);
    EXPECT_EQ(foreign.vertexCount(), 1u);
}

TEST(Level, RemoveVertexClearsEveryWallThatUsedIt)
{
    // A broken sector: three walls meet at one vertex.
    Level level;
    Sector& s = *level.addSector();
    Vertex* a = level.addVertex(s, 0, 0);
    Vertex* b = level.addVertex(s, 10, 0);
    Vertex* c = level.addVertex(s, 10, 10);
    level.addWall(s, a, b);
    level.addWall(s, b, c);
    Wall* extra = level.addWall(s, c, b);
    // Both walls that met at b are joined, and extra, also ending at b, loses its right vertex
    // instead of keeping a pointer to a removed vertex.
    level.removeVertex(s, b);
    EXPECT_EQ(s.vertexCount(), 2u);
    EXPECT_EQ(extra->right, nullptr);
    expectLinksValid(level);
}

TEST(Level, RemoveSectorAndWallClearLinks)
{
    Level level;
    Sector& a = square(level, 0, 0);
    Sector& b = square(level, 16, 0);
    Wall* wa = wallBetween(a, 16, 0, 16, 16);
    Wall* wb = wallBetween(b, 16, 0, 16, 16);
    ASSERT_TRUE(level.adjoin(*wa, *wb, false));
    level.currentSector = 1;

    // Removing a wall clears its partner's mirror and adjoin.
    level.removeWall(wb);
    EXPECT_EQ(wa->mirrorWall, nullptr);
    EXPECT_EQ(wa->adjoinSector, nullptr);
    EXPECT_EQ(b.wallCount(), 3u);

    Wall* wa2 = wallBetween(a, 0, 0, 16, 0);
    wa2->walkSector = &b;
    wa2->adjoinSector = &b;
    ObjectList objects;
    // The object list is reached through this pointer, so removeSector can clear objects placed in
    // the removed sector.
    level.objects = &objects;
    LevelObject* inside = objects.addObject();
    inside->sector = &b;
    level.removeSector(&b);
    EXPECT_EQ(inside->sector, nullptr);
    EXPECT_EQ(level.sectorCount(), 1u);
    // The current sector index 1 no longer exists and drops to 0.
    EXPECT_EQ(level.currentSector, 0);
    EXPECT_EQ(wa2->walkSector, nullptr);
    EXPECT_EQ(wa2->adjoinSector, nullptr);
    expectLinksValid(level);
}

TEST(Level, MoveLinkedDragsCoincidentVertices)
{
    // Three squares around the point (16, 16): a at the origin, b to its
    // right, c above a; d far away and not adjoined.
    Level level;
    Sector& a = square(level, 0, 0);
    Sector& b = square(level, 16, 0);
    Sector& c = square(level, 0, 16);
    Sector& d = square(level, 100, 100);
    ASSERT_TRUE(level.adjoin(*wallBetween(a, 16, 0, 16, 16), *wallBetween(b, 16, 0, 16, 16), false));
    ASSERT_TRUE(level.adjoin(*wallBetween(a, 0, 16, 16, 16), *wallBetween(c, 0, 16, 16, 16), false));

    // The walk follows adjoins from a's corner to b's and c's copies of (16,16), moving each by
    // (2,3) to (18,19).
    level.moveLinked(*a.vertexAt(2), 2.0f, 3.0f); // a's (16, 16)
    auto at = [](Sector& s, int i) { return std::pair{s.vertexAt(i)->x, s.vertexAt(i)->z}; };
    EXPECT_EQ(at(a, 2), std::pair(18.0f, 19.0f));
    EXPECT_EQ(at(b, 3), std::pair(18.0f, 19.0f)); // b's (16, 16)
    EXPECT_EQ(at(c, 1), std::pair(18.0f, 19.0f)); // c's (16, 16)
    EXPECT_EQ(at(b, 0), std::pair(16.0f, 0.0f));  // not coincident: stays
    EXPECT_EQ(at(d, 0), std::pair(100.0f, 100.0f));
    // A moved vertex marks its sector's mesh invalid.
    EXPECT_FALSE(b.mesh.valid);
}

TEST(Level, MoveLinkedStopsOnALoop)
{
    // Two sectors adjoined along two edges form a loop of mirrors.
    Level level;
    Sector& a = square(level, 0, 0);
    Sector& b = square(level, 0, 0);
    // Every wall of a mirrors the matching wall of b, so following mirrors from any vertex can
    // lead back to where it started.
    for (const auto& w : a.walls()) {
        Wall* other = wallBetween(b, w->left->x, w->left->z, w->right->x, w->right->z);
        w->mirrorWall = other;
        w->adjoinSector = &b;
        other->mirrorWall = w.get();
        other->adjoinSector = &a;
    }
    std::vector<float> before;
    for (Sector* s : {&a, &b}) {
        for (const auto& v : s->vertices())
            before.push_back(v->x);
    }
    level.moveLinked(*a.vertexAt(0), 1.0f, 0.0f);
    EXPECT_EQ(a.vertexAt(0)->x, 1.0f);
    // Every vertex the walk reached moved exactly once.
    std::size_t i = 0;
    for (Sector* s : {&a, &b}) {
        for (const auto& v : s->vertices()) {
            float moved = v->x - before[i++];
            // A second visit would show as 2; each vertex must move by 0 or 1.
            EXPECT_TRUE(moved == 0.0f || moved == 1.0f) << moved;
        }
    }
}

TEST(Level, CopyIntoKeepsInnerAdjoinsAndMapsTextures)
{
    Level source;
    source.setName("TALAY");
    source.setMusic("stalk-01.gmd");
    ResourceEntry* stone = source.textures.add("STONE.BM");
    Sector& a = square(source, 0, 0);
    Sector& b = square(source, 16, 0);
    Sector& c = square(source, 0, 16);
    a.setName("alpha");
    a.floor.texture = stone;
    a.floor.offsetX = 1.5f;
    Wall* ab = wallBetween(a, 16, 0, 16, 16);
    Wall* ac = wallBetween(a, 0, 16, 16, 16);
    ASSERT_TRUE(source.adjoin(*ab, *wallBetween(b, 16, 0, 16, 16), false));
    ASSERT_TRUE(source.adjoin(*ac, *wallBetween(c, 0, 16, 16, 16), false));
    ab->mid.texture = stone;
    ab->setLight(-7);
    a.selected = true;
    b.selected = true;

    Level target;
    target.textures.add("OTHER.BM");
    // Differs only in case from the source's STONE.BM, which is mapped onto this entry.
    target.textures.add("stone.bm");
    Sector& existing = square(target, 50, 50);
    existing.selected = true;
    // The copy takes the source's name and music, clears the target's old selection and appends a
    // and b after the existing sector.
    source.copyInto(target, false, true);

    EXPECT_EQ(target.name(), "TALAY");
    EXPECT_EQ(target.music(), "STALK-01.GMD");
    ASSERT_EQ(target.sectorCount(), 3u);
    EXPECT_FALSE(existing.selected);
    Sector& ca = *target.sectorAtIndex(1);
    Sector& cb = *target.sectorAtIndex(2);
    EXPECT_TRUE(ca.selected);
    EXPECT_EQ(ca.name(), "ALPHA");
    // Each copy links back to the sector it came from.
    EXPECT_EQ(ca.copyLink, &a);
    EXPECT_EQ(target.textures.size(), 2u); // STONE.BM found by name, not added again
    EXPECT_EQ(ca.floor.texture, target.textures.at(1));
    EXPECT_EQ(ca.floor.offsetX, 1.5f);

    Wall* cab = wallBetween(ca, 16, 0, 16, 16);
    Wall* cac = wallBetween(ca, 0, 16, 16, 16);
    ASSERT_TRUE(cab && cac);
    EXPECT_EQ(cab->adjoinSector, &cb);
    EXPECT_EQ(cab->mirrorWall, wallBetween(cb, 16, 0, 16, 16));
    EXPECT_EQ(cab->mirrorWall->mirrorWall, cab);
    EXPECT_EQ(cab->light(), -7);
    EXPECT_EQ(cab->mid.texture, target.textures.at(1));
    // c was not copied, so the adjoin to it is dropped on the copy's side while the source keeps
    // its own.
    EXPECT_EQ(cac->adjoinSector, nullptr); // c was not copied
    EXPECT_EQ(cac->mirrorWall, nullptr);
    EXPECT_TRUE(cac->selected);
    expectLinksValid(target);
    // The source is unchanged.
    EXPECT_EQ(ac->mirrorWall->sector(), &c);
}

TEST(Level, LookupsOnWallsWithoutVertices)
{
    Level level;
    Sector& s = *level.addSector();
    Wall& w = *level.addWall(s, nullptr, nullptr);
    // A wall with no vertices gives -1 and null neighbours, and cannot be adjoined.
    EXPECT_EQ(Level::leftNumber(w), -1);
    EXPECT_EQ(Level::nextWall(w), nullptr);
    EXPECT_EQ(Level::previousWall(w), nullptr);
    EXPECT_FALSE(level.adjoin(w, w, false));
    // Must not fail on a wall without vertices; the result is not checked.
    Level::containsPoint(s, 0, 0);
    EXPECT_EQ(level.sectorByName("missing"), nullptr);
    EXPECT_EQ(s.vertexAt(-1), nullptr);
    EXPECT_EQ(level.textureAt(0), nullptr);
}

} // namespace
} // namespace zotel
