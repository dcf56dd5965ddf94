// Recorded map frames: what the map drawing sends to the device.

#include "mapeditor/MapRenderer.h"

#include "gamedata/Model3do.h"
#include "levellib/InfScript.h"
#include "levellib/ObjectList.h"
#include "mapeditor/MapView.h"
#include "mapeditor/ModelSource.h"
#include "mapeditor/tests/TestLevels.h"
#include "render/RecordingDevice.h"
#include "render/TextureService.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

namespace zotel {
namespace {

using namespace testlevels;

// One line of a line-list draw in window pixels. It carries only the colour of its first vertex,
// which the first test checks is the colour of every vertex in the draw.
struct Segment {
    ScreenPoint a;
    ScreenPoint b;
    std::uint32_t colour;
};

bool near(ScreenPoint p, ScreenPoint q)
{
    // A thousandth of a pixel either way absorbs float rounding, so a drawn vertex matches the
    // pixel that at() computes for the same world point.
    return std::fabs(p.x - q.x) < 1e-3f && std::fabs(p.y - q.y) < 1e-3f;
}

// Every line of the frame's line lists, in drawing order.
std::vector<Segment> segments(const RecordingDevice& device)
{
    std::vector<Segment> result;
    for (const RecordedDraw& draw : device.draws()) {
        if (draw.primitive != Primitive::LineList)
            continue;
        // A line list holds independent pairs: vertices 0-1, 2-3 and so on. With an odd count, the
        // i + 1 bound skips the last vertex, which has no partner.
        for (std::size_t i = 0; i + 1 < draw.vertices.size(); i += 2) {
            const DeviceVertex& a = draw.vertices[i];
            const DeviceVertex& b = draw.vertices[i + 1];
            result.push_back({{a.x, a.y}, {b.x, b.y}, a.colour});
        }
    }
    return result;
}

// The colours in which the segment between two pixels was drawn, either
// way round, in drawing order.
std::vector<std::uint32_t> coloursOf(const std::vector<Segment>& all, ScreenPoint a, ScreenPoint b)
{
    // Duplicates are kept, so the size of the result tells how often an edge was drawn. For
    // example, a wall drawn by both of its sectors would give two entries, not one.
    std::vector<std::uint32_t> colours;
    for (const Segment& s : all)
        if ((near(s.a, a) && near(s.b, b)) || (near(s.a, b) && near(s.b, a)))
            colours.push_back(s.colour);
    return colours;
}

// The points of all point lists, with the state they were drawn with.
struct DrawnPoint {
    ScreenPoint p;
    std::uint32_t colour;
    DrawState state;
};

std::vector<DrawnPoint> points(const RecordingDevice& device)
{
    // Each vertex of each point-list draw, in order, is paired with its draw's state, so tests can
    // check point size, sprite mode, blending and texture per point.
    std::vector<DrawnPoint> result;
    for (const RecordedDraw& draw : device.draws())
        if (draw.primitive == Primitive::PointList)
            for (const DeviceVertex& v : draw.vertices)
                result.push_back({{v.x, v.y}, v.colour, draw.state});
    return result;
}

// A 200 x 200 view on a level; one frame per paint().
struct FrameFixture : ::testing::Test {
    // Members are built in declaration order, so the level exists before the view is constructed
    // from it.
    Level level;
    MapView view{level};
    RecordingDevice device;
    MapRenderer renderer;

    FrameFixture()
    {
        // With offset (16, 8) and zoom 2, the 200-pixel view spans 100 world units each way: X
        // -34..66 and Z -42..58, as the clipping test states.
        view.resize(200, 200);
        level.viewOffsetX = 16.0f;
        level.viewOffsetZ = 8.0f;
        level.zoom = 2.0f;
    }

    void paint()
    {
        // The previous paint's draws are dropped, so every query sees only this frame. The
        // enlarged-preview test relies on the ended-frame count still growing across resets.
        device.reset();
        view.paint(renderer, device);
    }

    // The transform depends on offset, zoom and the view centre, and paint places that centre. A
    // call before the first paint can therefore give other pixels.
    ScreenPoint at(float x, float z) const { return view.transform().toWindow(x, z); }

    std::vector<std::uint32_t> edge(float x1, float z1, float x2, float z2) const
    {
        // An empty result means the edge was not drawn in the latest frame. The order of the two
        // ends does not matter.
        return coloursOf(segments(device), at(x1, z1), at(x2, z2));
    }

    // Every line and point of the frame that touches the square at (x0, z0).
    int touching(float x0, float z0, float size = 16.0f) const
    {
        // Screen y grows downward while world Z grows upward: yaw 180, facing down the map, points
        // 32 pixels down the screen. So the top-left pixel comes from the largest Z and the
        // smallest X. For the square at (0, 0), lo is at(0, 16) and hi is at(16, 0).
        const ScreenPoint lo = at(x0, z0 + size);
        const ScreenPoint hi = at(x0 + size, z0);
        auto inside = [&](ScreenPoint p) {
            // The bounds are inclusive, with the same tolerance as near(), so the square's own
            // outline, which lies exactly on the border, counts.
            return p.x >= lo.x - 1e-3f && p.x <= hi.x + 1e-3f && p.y >= lo.y - 1e-3f && p.y <= hi.y + 1e-3f;
        };
        int count = 0;
        for (const Segment& s : segments(device))
            count += inside(s.a) && inside(s.b) ? 1 : 0;
        for (const DrawnPoint& p : points(device))
            count += inside(p.p) ? 1 : 0;
        return count;
    }
};

using MapFrameTest = FrameFixture;

TEST_F(MapFrameTest, FrameIsClearedToBlackAndEachDrawHasOneColour)
{
    Sector& a = square(level, 0, 0);
    Sector& b = square(level, 16, 0);
    adjoinSideBySide(level, a, b);
    paint();

    EXPECT_EQ(device.framesBegun(), 1);
    EXPECT_EQ(device.framesEnded(), 1);
    ASSERT_EQ(device.clears().size(), 1u);
    EXPECT_EQ(device.clears()[0].colour, 0xFF000000u);
    EXPECT_EQ(device.clears()[0].viewport.width, 200);
    // Paint sets the view centre to half of each side of the 200 x 200 view. at() and the mouse
    // tests depend on this.
    EXPECT_EQ(level.viewCentreX, 100);
    EXPECT_EQ(level.viewCentreY, 100);
    for (const RecordedDraw& draw : device.draws()) {
        // Every draw is given in window pixels, so the helpers compare vertices with at()
        // directly. A single colour per draw is what segments() assumes.
        EXPECT_EQ(draw.state.space, VertexSpace::Screen);
        for (const DeviceVertex& v : draw.vertices)
            EXPECT_EQ(v.colour, draw.vertices.front().colour);
    }
}

TEST_F(MapFrameTest, SharedWallIsDrawnOnceInDarkGreen)
{
    Sector& a = square(level, 0, 0);
    Sector& b = square(level, 16, 0);
    adjoinSideBySide(level, a, b);
    // Sector 2 sits 60 units above the pair. With it current and its wall 0 current, no edge of
    // the pair has a current role, in either mode.
    square(level, 0, 60); // the current sector, away from the pair
    level.currentSector = 2;

    for (EditMode mode : {EditMode::Sector, EditMode::Wall}) {
        level.editMode = mode;
        level.sectorAtIndex(2)->currentWall = 0;
        paint();
        // A single entry shows the shared wall at x = 16 is drawn once, not once from each side.
        // The outer walls at x = 0..16, z = 0 and at x = 32 stay plain.
        EXPECT_EQ(edge(16, 0, 16, 16), std::vector<std::uint32_t>{mapcolour::kAdjoined});
        EXPECT_EQ(edge(0, 0, 16, 0), std::vector<std::uint32_t>{mapcolour::kPlain});
        EXPECT_EQ(edge(32, 0, 32, 16), std::vector<std::uint32_t>{mapcolour::kPlain});
    }

    // Under the current sector's red outline the shared edge keeps its own
    // pass below: one line per pass, the red one last.
    level.editMode = EditMode::Sector;
    level.currentSector = 0;
    paint();
    // The shared edge appears twice: once in its adjoined colour, then again in the current
    // sector's outline, which is drawn later.
    EXPECT_EQ(edge(16, 0, 16, 16), (std::vector<std::uint32_t>{mapcolour::kAdjoined, mapcolour::kCurrent}));
}

TEST_F(MapFrameTest, SectorModeColoursByRole)
{
    InfScript script;
    level.inf = &script;
    const char* names[] = {"CURRENT", "PICKED", "PLAIN", "ELEV", "TRIG", "LINES"};
    for (int i = 0; i < 6; ++i)
        square(level, static_cast<float>(i) * 20.0f, 0).setName(names[i]);
    level.currentSector = 0;
    level.zoom = 1.0f; // all six in view
    level.viewOffsetX = 50.0f;
    level.sectorAtIndex(1)->selected = true;
    // The item name "elev" is lower case while the sector is named "ELEV". The case table still
    // expects the INF colour on both its bottom and left walls, so a sector item colours every
    // wall of its sector regardless of case.
    script.addSectorItem("elev")->addClass();
    InfItem* trigger = script.addSectorItem("TRIG");
    trigger->addClass();
    trigger->addClass()->infClass = InfClass::kTrigger; // the last class decides
    // A line item colours only the wall it names. LINES' bottom wall takes the trigger colour,
    // while its right wall stays plain.
    script.addLineItem("LINES", kBottom)->addClass();
    paint();

    struct Case {
        int sector;
        int wall;
        std::uint32_t colour;
    };
    const Case cases[] = {
        {0, kBottom, mapcolour::kCurrent}, {1, kBottom, mapcolour::kSelected}, {2, kBottom, mapcolour::kPlain},
        {3, kBottom, mapcolour::kInf},     {3, kLeft, mapcolour::kInf},        {4, kTop, mapcolour::kInfTrigger},
        {5, kBottom, mapcolour::kInfTrigger}, {5, kRight, mapcolour::kPlain},
    };
    for (const Case& c : cases) {
        const Wall& w = *level.sectorAtIndex(c.sector)->wallAt(c.wall);
        // Each wall is looked up by the pixels of its own two vertices. So a wrong colour names
        // the sector and wall that caused it.
        EXPECT_EQ(edge(w.left->x, w.left->z, w.right->x, w.right->z), std::vector<std::uint32_t>{c.colour})
            << names[c.sector] << " wall " << c.wall;
    }
    // The script lives on this test's stack. The level's pointer is cleared and INF is relinked
    // with none set before the script is destroyed.
    level.inf = nullptr;
    level.linkInf();
}

TEST_F(MapFrameTest, WallModeColoursByRoleWithTheCurrentWallsTick)
{
    Sector& a = square(level, 0, 0);
    Sector& b = square(level, 16, 0);
    adjoinSideBySide(level, a, b);
    level.editMode = EditMode::Wall;
    level.currentSector = 0;
    // The bottom wall runs from (16, 0) to (0, 0). Its midpoint (8, 0) and its length 16 give the
    // tick from (8, 0) to (8, 4) that the last check looks for.
    a.currentWall = kBottom;
    a.wallAt(kTop)->selected = true;
    paint();

    EXPECT_EQ(edge(16, 0, 0, 0), std::vector<std::uint32_t>{mapcolour::kCurrent});
    EXPECT_EQ(edge(0, 16, 16, 16), std::vector<std::uint32_t>{mapcolour::kSelected});
    EXPECT_EQ(edge(0, 0, 0, 16), std::vector<std::uint32_t>{mapcolour::kPlain});
    // In wall mode the shared wall still keeps its adjoined colour, drawn once.
    EXPECT_EQ(edge(16, 0, 16, 16), std::vector<std::uint32_t>{mapcolour::kAdjoined});
    // The bottom wall runs from (16, 0) to (0, 0): its tick points into the
    // sector (+Z), a quarter of its length long.
    EXPECT_EQ(edge(8, 0, 8, 4), std::vector<std::uint32_t>{mapcolour::kCurrent});
}

TEST_F(MapFrameTest, GridSpacing)
{
    struct Case {
        float zoom;
        int size;
        int divisor;
        float pixels; // between neighbouring points; 0: no grid drawn
    };
    // The spacing is size / divisor world units, times zoom in pixels, doubled while too close. At
    // zoom 0.5, 8 / 1 gives 4 pixels, doubled once to 8. At zoom 2, 1 / 2 gives 1 pixel, doubled
    // three times to 8. At zoom 1, 8 / 1 gives 8 pixels, which stand as they are.
    const Case cases[] = {
        {0.5f, 8, 1, 8.0f}, // 4 pixels is too close: the spacing doubles to 16 units
        {1.0f, 8, 1, 8.0f},
        {2.0f, 8, 1, 16.0f},
        {2.0f, 1, 2, 8.0f},
        {kMinZoom, 1, 8192, 8.0f},
        {0.5f, 0, 1, 0.0f}, // a damaged grid: nothing, and no endless loop
        {0.5f, 8, 0, 0.0f},
        {0.5f, -8, 1, 0.0f},
        {0.5f, 8, -1, 0.0f},
    };
    level.gridVisible = true;
    level.viewOffsetX = 0.0f;
    level.viewOffsetZ = 0.0f;
    for (const Case& c : cases) {
        level.zoom = c.zoom;
        level.gridSize = c.size;
        level.gridDivisor = c.divisor;
        paint();
        std::set<float> xs;
        std::set<float> ys;
        for (const DrawnPoint& p : points(device)) {
            EXPECT_EQ(p.colour, mapcolour::kGrid);
            EXPECT_EQ(p.state.pointSize, 1.0f);
            // Only grid points inside the 200 x 200 view are drawn.
            EXPECT_TRUE(p.p.x >= 0.0f && p.p.x < 200.0f && p.p.y >= 0.0f && p.p.y < 200.0f);
            xs.insert(p.p.x);
            ys.insert(p.p.y);
        }
        if (c.pixels == 0.0f) {
            EXPECT_TRUE(xs.empty()) << c.size << "/" << c.divisor;
            continue;
        }
        ASSERT_FALSE(xs.empty()) << c.zoom;
        // The grid is a full lattice: each drawn x is paired with each drawn y.
        EXPECT_EQ(points(device).size(), xs.size() * ys.size());
        // With offsets of 0, the world origin lands on the view centre at pixel 100.
        EXPECT_TRUE(xs.count(100.0f)) << "a point at the world origin";
        // The value -1 marks that there is no previous x yet; every drawn x is at least 0.
        float previous = -1.0f;
        for (float x : xs) {
            if (previous >= 0.0f) {
                EXPECT_FLOAT_EQ(x - previous, c.pixels) << c.zoom;
            }
            previous = x;
        }
        // The view is square, so the same spacing gives the same count of columns and rows.
        EXPECT_EQ(xs.size(), ys.size());
    }

    level.gridVisible = false;
    level.gridSize = 8;
    paint();
    // A valid size with the grid hidden draws no points. The level is empty, so nothing else draws
    // points either.
    EXPECT_TRUE(points(device).empty());
}

TEST_F(MapFrameTest, OtherLayersAreShadowsInMode2AndAbsentInMode3)
{
    square(level, 0, 0);          // layer 0, current
    square(level, 40, 0, 16, 1);  // another layer
    // Selecting a vertex of the other layer's sector does not lift that sector out of the shadow
    // colour.
    level.sectorAtIndex(1)->vertexAt(0)->selected = true;
    level.currentSector = 0;

    level.layerDisplayMode = 2;
    for (EditMode mode : {EditMode::Sector, EditMode::Wall}) {
        level.editMode = mode;
        paint();
        EXPECT_EQ(edge(56, 0, 40, 0), std::vector<std::uint32_t>{mapcolour::kShadow});
        // The current layer's left wall is still drawn once in both modes.
        EXPECT_EQ(edge(0, 0, 0, 16).size(), 1u);
    }

    // "Current layer only": not a line or point of the other layer, even
    // when its sector is the current one.
    level.layerDisplayMode = 3;
    // Mode 3 leaves out the square on layer 1 even while that square's sector is current. The
    // layer-0 square stays visible in each case and in all five modes.
    for (int current : {0, 1}) {
        level.currentSector = current;
        for (EditMode mode : {EditMode::Sector, EditMode::Wall, EditMode::Vertex, EditMode::Object, EditMode::Camera}) {
            level.editMode = mode;
            paint();
            EXPECT_EQ(touching(40, 0), 0) << static_cast<int>(mode) << " current " << current;
            EXPECT_GT(touching(0, 0), 0) << static_cast<int>(mode);
        }
    }

    // All layers: the other layer in its own colours.
    level.layerDisplayMode = 1;
    level.currentSector = 0;
    level.editMode = EditMode::Sector;
    paint();
    // The bottom wall of the layer-1 square runs from (56, 0) to (40, 0).
    EXPECT_EQ(edge(56, 0, 40, 0), std::vector<std::uint32_t>{mapcolour::kPlain});
}

TEST_F(MapFrameTest, GeometryOutsideTheViewIsLeftOut)
{
    // The view shows world X -34..66 and Z -42..58.
    square(level, 500, 0);   // far to the right
    square(level, 0, -400);  // far below
    Sector& across = *level.newSector(); // a thin sector crossing the whole view
    Vertex* w = level.addVertex(across, -300, 10);
    Vertex* e = level.addVertex(across, 300, 10);
    Vertex* n = level.addVertex(across, 0, 11);
    level.addWall(across, w, e);
    level.addWall(across, e, n);
    level.addWall(across, n, w);
    level.currentSector = 2;
    level.editMode = EditMode::Vertex;
    across.currentVertex = 2;
    paint();

    for (const Segment& seg : segments(device)) {
        // No line lies wholly right of or wholly below the view.
        EXPECT_FALSE(seg.a.x > 200 && seg.b.x > 200);
        EXPECT_FALSE(seg.a.y > 200 && seg.b.y > 200);
    }
    // The crossing wall is recorded with its off-screen vertices' own pixels. Lines are left out
    // only when wholly outside the view, not clipped to it.
    EXPECT_EQ(edge(-300, 10, 300, 10).size(), 1u);
    // Only the vertex inside the view, the current one.
    const std::vector<DrawnPoint> dots = points(device);
    // Of the thin sector's vertices, those at X -300 and 300 fall outside -34..66. Only (0, 11)
    // remains.
    ASSERT_EQ(dots.size(), 2u); // its sprite and its red dot
    EXPECT_TRUE(near(dots[0].p, at(0, 11)));
}

TEST_F(MapFrameTest, WallsWithoutAVertexAreSkipped)
{
    Sector& s = square(level, 0, 0);
    // These two added walls, indexes 4 and 5, each lack one vertex. The square's own walls are
    // 0..3.
    level.addWall(s, nullptr, s.vertexAt(0));
    level.addWall(s, s.vertexAt(1), nullptr);
    for (EditMode mode : {EditMode::Sector, EditMode::Wall, EditMode::Vertex}) {
        level.editMode = mode;
        // Making a broken wall current must not draw it or yield non-finite coordinates.
        s.currentWall = 4; // the broken one
        paint();
        // Vertex mode adds three lines, as many as the vertex arrow has in the vertex-mode test.
        EXPECT_EQ(segments(device).size(), mode == EditMode::Vertex ? 4u + 3u : 4u) << static_cast<int>(mode);
        for (const Segment& seg : segments(device))
            EXPECT_TRUE(std::isfinite(seg.a.x) && std::isfinite(seg.b.y));
    }
}

TEST_F(MapFrameTest, VertexModeSpritesDotsAndTheArrow)
{
    RecordingTextureFactory textures;
    RenderLog log;
    log.openInMemory();
    TextureService service(textures, log);
    // With every format supported, both sprite textures are created in ARGB8888 on their first
    // attempt.
    service.setFormatSupport(FormatSupport::all());
    service.setMaxTextureSize(2048);
    MapRenderer withSprites(&service);
    Sector& s = square(level, 0, 0);
    level.editMode = EditMode::Vertex;
    s.currentVertex = 0;
    s.vertexAt(2)->selected = true;
    device.reset();
    view.paint(withSprites, device);

    EXPECT_EQ(textures.createdCount(), 2);
    EXPECT_EQ(textures.attempts(), (std::vector<TextureFormat>{TextureFormat::ARGB8888, TextureFormat::ARGB8888}));
    std::map<std::uint32_t, std::vector<DrawnPoint>> byColour;
    for (const DrawnPoint& p : points(device))
        byColour[p.colour].push_back(p);
    // Four corners give five points, since the current corner is drawn both with a sprite and with
    // its dot.
    ASSERT_EQ(byColour[mapcolour::kPlain].size(), 3u);
    ASSERT_EQ(byColour[mapcolour::kSelected].size(), 1u);
    ASSERT_EQ(byColour[mapcolour::kCurrent].size(), 1u);
    const DrawState& sprite = byColour[mapcolour::kPlain][0].state;
    const DrawState& dot = byColour[mapcolour::kCurrent][0].state;
    EXPECT_TRUE(sprite.pointSprite);
    EXPECT_EQ(sprite.pointSize, 8.0f);
    EXPECT_EQ(sprite.blend, BlendMode::AlphaBlend);
    ASSERT_NE(sprite.texture, nullptr);
    ASSERT_NE(dot.texture, nullptr);
    EXPECT_NE(sprite.texture, dot.texture);
    EXPECT_EQ(sprite.texture->levelCount(), 4); // 8, 4, 2 and 1 texels wide
    EXPECT_TRUE(near(byColour[mapcolour::kSelected][0].p, at(16, 16)));
    EXPECT_TRUE(near(byColour[mapcolour::kCurrent][0].p, at(0, 0)));

    // The corner's two walls face +Z and +X: the arrow leaves the corner up
    // and to the right on the screen, 4 pixels out and 32 long, with two
    // 8-pixel head lines.
    std::vector<Segment> arrow;
    for (const Segment& seg : segments(device))
        if (seg.colour == mapcolour::kVertexArrow)
            arrow.push_back(seg);
    ASSERT_EQ(arrow.size(), 3u);
    // The arrow leaves at 45 degrees, and screen up is -y, so each unit along it moves r right and
    // r up. The start is 4 pixels out, and the tip is 4 + 32 = 36 pixels out.
    const float r = 1.0f / std::sqrt(2.0f);
    const ScreenPoint p = at(0, 0);
    const ScreenPoint start{p.x + 4 * r, p.y - 4 * r};
    const ScreenPoint tip{p.x + 36 * r, p.y - 36 * r};
    EXPECT_TRUE(near(arrow[0].a, start));
    EXPECT_TRUE(near(arrow[0].b, tip));
    EXPECT_TRUE(near(arrow[1].b, {tip.x - 16 * r, tip.y}));
    EXPECT_TRUE(near(arrow[2].b, {tip.x, tip.y + 16 * r}));

    // The sprites are made once, not every frame.
    view.paint(withSprites, device);
    // The second paint creates no textures; it reuses the two sprites from the first.
    EXPECT_EQ(textures.createdCount(), 2);
}

TEST(MapSpriteTest, TexelsFollowTheTables)
{
    // The sprites are 8 x 8, so texel (row, column) sits at index row * 8 + column.
    const auto vertex = mapSpriteTexels(MapSprite::Vertex);
    EXPECT_EQ(vertex[0], 0x00FFFFFFu);          // corner: clear
    EXPECT_EQ(vertex[3 * 8 + 3], 0xFF000000u);  // the dark centre
    EXPECT_EQ(vertex[1 * 8 + 1], 0x1EFFFFFFu);
    const auto dot = mapSpriteTexels(MapSprite::Dot);
    EXPECT_EQ(dot[0], 0x00FFFFFFu);
    EXPECT_EQ(dot[1], 0x21FFFFFFu);
    EXPECT_EQ(dot[3 * 8 + 3], 0xFFFFFFFFu);
}

// A model source holding one triangle model under the name "TRI.3DO".
class OneModel : public ModelSource {
public:
    OneModel()
    {
        Model3doObject part;
        part.vertices = {{0, 0, 0}, {0, 0, 4}, {2, 0, 0}};
        Model3doPolygon triangle;
        // kNoVertex fills the fourth slot, so only the first three indexes form the triangle.
        triangle.vertices = {0, 1, 2, kNoVertex};
        part.triangles.push_back(triangle);
        Model3doPolygon broken; // names a vertex the object does not have
        broken.vertices = {0, 7, 1, 2};
        part.quads.push_back(broken);
        model.objects.push_back(part);
    }
    // Any other name gives no model. So "NONE.3DO" finds nothing and is drawn as nothing.
    const Model3do* findModel(std::string_view name) const override { return name == "TRI.3DO" ? &model : nullptr; }
    Model3do model;
};

TEST_F(MapFrameTest, ObjectModeDotsWireframesAndDirection)
{
    OneModel models;
    MapRenderer withModels(nullptr, &models);
    ObjectList objects;
    objects.level = &level;
    // The list points at the level and the level at the list. The link is cleared at the end,
    // before the list goes out of scope.
    level.objects = &objects;
    level.editMode = EditMode::Object;

    LevelObject* model = objects.addObject();
    model->objectClass = ObjectClass::Model3D;
    model->data = objects.pods.add("TRI.3DO");
    model->x = 10;
    model->z = 10;
    model->yaw = 90;
    LevelObject* unknownModel = objects.addObject();
    unknownModel->objectClass = ObjectClass::Model3D;
    unknownModel->data = objects.pods.add("NONE.3DO");
    LevelObject* plain = objects.addObject();
    plain->x = 20;
    LevelObject* picked = objects.addObject();
    picked->x = 30;
    picked->selected = true;
    LevelObject* current = objects.addObject();
    current->x = 40;
    current->yaw = 180;
    // Index 4 is the fifth object added, the one named current.
    objects.currentObject = 4;

    device.reset();
    view.paint(withModels, device);

    // Turned by its yaw of 90 degrees, +Z becomes +X: the triangle lies at
    // (10, 10), (14, 10) and (10, 8). The quad with a missing corner keeps
    // only its two edges between existing corners.
    const std::vector<Segment> all = segments(device);
    // The triangle gives edges 0-1, 1-2 and 2-0. The quad 0, 7, 1, 2 keeps only 1-2 and 2-0,
    // because both of its edges through vertex 7 are dropped. So (10, 10)-(14, 10) is drawn once,
    // and the other two edges are drawn twice.
    const std::vector<std::uint32_t> once{mapcolour::kPlain};
    const std::vector<std::uint32_t> twice{mapcolour::kPlain, mapcolour::kPlain};
    EXPECT_EQ(coloursOf(all, at(10, 10), at(14, 10)), once);
    EXPECT_EQ(coloursOf(all, at(14, 10), at(10, 8)), twice);
    EXPECT_EQ(coloursOf(all, at(10, 8), at(10, 10)), twice);

    std::vector<DrawnPoint> dots = points(device);
    // Only the plain, picked and current objects give dots. The object with a found model is drawn
    // as lines, and the unknown one is not drawn at all.
    ASSERT_EQ(dots.size(), 3u); // the unknown model draws nothing
    EXPECT_TRUE(near(dots[0].p, at(20, 0)));
    EXPECT_EQ(dots[0].colour, mapcolour::kPlain);
    EXPECT_TRUE(near(dots[1].p, at(30, 0)));
    EXPECT_EQ(dots[1].colour, mapcolour::kSelected);
    EXPECT_TRUE(near(dots[2].p, at(40, 0)));
    EXPECT_EQ(dots[2].colour, mapcolour::kCurrent);
    // Yaw 180 faces down the map: 32 pixels down the screen.
    const ScreenPoint p = at(40, 0);
    EXPECT_EQ(coloursOf(all, p, {p.x, p.y + 32}), std::vector<std::uint32_t>{mapcolour::kCurrent});

    // Without a model source 3DO objects are not drawn at all.
    paint();
    EXPECT_TRUE(coloursOf(segments(device), at(10, 10), at(14, 10)).empty());
    // The list lives on this test's stack, so the level's pointer to it is cleared.
    level.objects = nullptr;
}

TEST_F(MapFrameTest, CameraModeDotsDirectionAndFieldOfView)
{
    square(level, 0, 0);
    level.editMode = EditMode::Camera;
    paint();
    EXPECT_TRUE(points(device).empty());
    // With no cameras there are no dots, only the square's four walls.
    EXPECT_EQ(segments(device).size(), 4u);

    EditorCamera* other = level.addCamera();
    other->x = 50;
    EditorCamera* current = level.addCamera();
    current->x = 8;
    current->z = 8;
    current->yaw = 90;
    // Index 1 is the second camera added, the one at (8, 8).
    level.currentCamera = 1;
    paint();

    const std::vector<DrawnPoint> dots = points(device);
    ASSERT_EQ(dots.size(), 2u);
    EXPECT_EQ(dots[0].colour, mapcolour::kPlain);
    EXPECT_EQ(dots[1].colour, mapcolour::kCurrent);
    const ScreenPoint p = at(8, 8);
    // Yaw 90 turns the camera toward +X, so its direction line runs 32 pixels to the right.
    EXPECT_EQ(coloursOf(segments(device), p, {p.x + 32, p.y}), std::vector<std::uint32_t>{mapcolour::kCurrent});
    int fieldOfView = 0;
    for (const Segment& seg : segments(device)) {
        if (seg.colour != mapcolour::kFieldOfView)
            continue;
        ++fieldOfView;
        EXPECT_TRUE(near(seg.a, p));
        EXPECT_NEAR(std::hypot(seg.b.x - p.x, seg.b.y - p.y), 200.0f, 1e-3f); // the view's width
        // Facing right, each field-of-view line ends 200 · sin 48° ≈ 148.6 pixels above or below
        // the camera. That makes 48 degrees to each side.
        EXPECT_NEAR(std::fabs(seg.b.y - p.y), 200.0f * std::sin(48.0f * 3.14159265f / 180.0f), 1e-2f);
    }
    EXPECT_EQ(fieldOfView, 2);
}

TEST_F(MapFrameTest, RubberBandPreviewAndOverlayComeLastInOrder)
{
    level.addCamera(); // the inset shows the level from it
    level.rubberBandActive = true;
    level.rubberBandStartX = 10;
    level.rubberBandStartY = 20;
    level.rubberBandEndX = 60;
    level.rubberBandEndY = 50;
    view.highlight = 0xFF3399FF;
    std::vector<std::string> hooks;
    view.preview = [&](RenderDevice&, const PixelRect& inset) {
        hooks.push_back("preview");
        EXPECT_EQ(inset, view.insetRect());
    };
    view.overlay = [&](RenderDevice& d) {
        hooks.push_back("overlay");
        EXPECT_EQ(&d, &device);
    };
    paint();
    EXPECT_EQ(hooks, std::vector<std::string>{"overlay"}); // the inset is hidden

    const auto& draws = device.draws();
    // Only the rubber band's three draws appear, since the level is empty and the grid is off.
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].primitive, Primitive::TriangleStrip);
    EXPECT_EQ(draws[0].state.blend, BlendMode::AlphaBlend);
    EXPECT_EQ(draws[0].vertices[0].colour, 0x46000000u);
    EXPECT_EQ(draws[1].state.blend, BlendMode::Additive);
    EXPECT_EQ(draws[1].vertices[0].colour, 0xFF113355u);
    EXPECT_EQ(draws[2].primitive, Primitive::LineStrip);
    ASSERT_EQ(draws[2].vertices.size(), 5u);
    // The fifth vertex repeats the first, which closes the outline. Vertex 2 is the band's far
    // corner (60, 50).
    EXPECT_EQ(draws[2].vertices[0], draws[2].vertices[4]);
    EXPECT_EQ(draws[2].vertices[2].x, 60.0f);
    EXPECT_EQ(draws[2].vertices[2].y, 50.0f);
    EXPECT_EQ(draws[2].vertices[0].colour, 0xFF3399FFu);

    hooks.clear();
    view.setInsetWidth(80);
    view.setInsetShown(true);
    // Once the inset is shown, the preview hook runs before the overlay hook.
    paint();
    EXPECT_EQ(hooks, (std::vector<std::string>{"preview", "overlay"}));
}

TEST_F(MapFrameTest, AnEnlargedPreviewCoversTheMapSoNoneOfItIsDrawn)
{
    square(level, 0, 0);
    level.addCamera(); // the preview shows the level from it
    level.gridVisible = true;
    std::vector<std::string> hooks;
    view.preview = [&](RenderDevice&, const PixelRect&) { hooks.push_back("preview"); };
    view.overlay = [&](RenderDevice&) { hooks.push_back("overlay"); };
    view.setInsetWidth(80);
    view.setInsetShown(true);
    paint();
    // The inset is 80 wide, so the square's pixels still lie beside it.
    EXPECT_GT(touching(0, 0), 0) << "beside the inset the map shows";

    hooks.clear();
    view.setPreviewEnlarged(true);
    const int ended = device.framesEnded();
    paint();
    EXPECT_EQ(hooks, (std::vector<std::string>{"preview", "overlay"}));
    // The enlarged preview covers the map, so nothing at all is drawn. Both hooks still run and
    // the frame is still ended.
    EXPECT_TRUE(device.draws().empty());
    EXPECT_EQ(device.framesEnded(), ended + 1);

    view.setPreviewEnlarged(false);
    paint();
    EXPECT_GT(touching(0, 0), 0);
}

TEST_F(MapFrameTest, WithoutACameraTheInsetsPlaceIsMap)
{
    // The preview has nothing to show from: the map is drawn whole, even
    // with the inset shown and enlarged, and the inset takes no clicks.
    square(level, 0, 0);
    std::vector<std::string> hooks;
    view.preview = [&](RenderDevice&, const PixelRect&) { hooks.push_back("preview"); };
    // An inset 200 wide would cover the whole view, yet without a camera it hides none of the map.
    view.setInsetWidth(200);
    view.setPreviewEnlarged(true);
    paint();
    EXPECT_TRUE(hooks.empty());
    EXPECT_GT(touching(0, 0), 0);
    // With no camera, previewEnlarged reports false. The request survives, though, and reads true
    // once a camera exists.
    EXPECT_FALSE(view.previewEnlarged());
    EXPECT_FALSE(view.insideInset(20, 190));
    EXPECT_EQ(view.cursorAt(view.insetWidth() + 10, 150), view.cursorAt(100, 100));

    level.addCamera();
    paint();
    EXPECT_EQ(hooks, std::vector<std::string>{"preview"});
    EXPECT_TRUE(view.previewEnlarged());
    EXPECT_TRUE(view.insideInset(20, 190));
}

TEST_F(MapFrameTest, DrawModeOutlineAndTheLineToTheMouseInTheHighlight)
{
    view.highlight = 0xFF3399FF;
    // at() and the mouse events share the view centre, which only paint sets. So the clicks come
    // after this first paint.
    paint(); // places the view's centre
    view.startDrawing();
    for (const auto& [x, z] : {std::pair{-20.0f, 8.0f}, std::pair{-12.0f, 8.0f}}) {
        const ScreenPoint p = at(x, z);
        view.mousePress({static_cast<int>(p.x), static_cast<int>(p.y), MouseButton::Left, {}});
        view.mouseRelease({static_cast<int>(p.x), static_cast<int>(p.y), MouseButton::Left, {}});
    }
    const ScreenPoint mouse = at(-12.0f, 20.0f);
    view.mouseMove({static_cast<int>(mouse.x), static_cast<int>(mouse.y), MouseButton::Left, {}});
    paint();
    // Both the placed side and the line from the last corner to the mouse use the highlight
    // colour.
    EXPECT_EQ(edge(-20, 8, -12, 8), std::vector<std::uint32_t>{0xFF3399FFu});
    EXPECT_EQ(edge(-12, 8, -12, 20), std::vector<std::uint32_t>{0xFF3399FFu});
    int marks = 0;
    for (const DrawnPoint& p : points(device))
        marks += p.colour == 0xFF3399FFu ? 1 : 0;
    EXPECT_EQ(marks, 3) << "two corners and the tip";

    view.stopDrawing();
    paint();
    // Once drawing stops, the outline is no longer drawn.
    EXPECT_TRUE(edge(-20, 8, -12, 8).empty());
}

} // namespace
} // namespace zotel
