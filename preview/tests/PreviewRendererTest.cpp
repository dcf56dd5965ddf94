// Recorded preview frames: what the preview sends to the device.

#include "preview/PreviewRenderer.h"

#include "gamedata/BmTexture.h"
#include "gamedata/Palette.h"
#include "gamedata/ResourceList.h"
#include "render/RecordingDevice.h"
#include "render/RenderLog.h"
#include "render/TextureService.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zotel {
namespace {

// The pixels cycle through palette indices 32 to 38, so the image is not one flat colour. The
// full-bright layer is computed from these pixels.
std::unique_ptr<BmTexture> makeBm(std::string_view name, int width, int height, bool transparent)
{
    auto image = std::make_unique<BmTexture>();
    image->setName(name);
    image->transparent = transparent;
    ImageCell cell(width, height);
    for (std::size_t i = 0; i < cell.pixels.size(); ++i)
        cell.pixels[i] = static_cast<std::uint8_t>(32 + i % 7);
    cell.updateFullBright();
    image->cells.push_back(std::move(cell));
    return image;
}

// The square room (0, 0)-(8, 8), floor at 0 and ceiling at -8 (file
// orientation), its walls going round clockwise seen from above.
Sector& addRoom(Level& level, float x0, float z0, float x1, float z1, float floor = 0.0f, float ceiling = -8.0f)
{
    Sector& s = *level.addSector();
    s.floorAltitude = floor;
    s.ceilingAltitude = ceiling;
    Vertex* a = level.addVertex(s, x0, z0);
    Vertex* b = level.addVertex(s, x0, z1);
    Vertex* c = level.addVertex(s, x1, z1);
    Vertex* d = level.addVertex(s, x1, z0);
    // Wall indices: 0 runs along x0, 1 along z1, 2 along x1 and 3 along z0. The tests pick walls
    // by these indices.
    level.addWall(s, a, b);
    level.addWall(s, b, c);
    level.addWall(s, c, d);
    level.addWall(s, d, a);
    return s;
}

// One recorded draw's vertices together with the state it was drawn with.
struct Quad {
    std::vector<DeviceVertex> vertices; // the two triangles
    DrawState state;
};

class PreviewRendererTest : public ::testing::Test {
protected:
    // service is built on factory and log, and cache on service. The members are declared in that
    // order, so each is constructed before it is used.
    PreviewRendererTest() : service(factory, log), cache(service)
    {
        log.openInMemory();
        // The service may only pick 32-bit ARGB and textures up to 2048 texels each way.
        service.setMaxTextureSize(2048);
        FormatSupport only8888{};
        only8888.argb8888 = true;
        service.setFormatSupport(only8888);
        // The tests derive expected texture repeats from these sizes: 64 and 128 texel squares, a
        // 256 x 128 sky and a transparent 16 x 8 sign.
        game.add("WALL64.BM", makeBm("WALL64.BM", 64, 64, false));
        game.add("FLOOR128.BM", makeBm("FLOOR128.BM", 128, 128, false));
        game.add("SKY.BM", makeBm("SKY.BM", 256, 128, false));
        game.add("SIGN.BM", makeBm("SIGN.BM", 16, 8, true));
        game.add("TALL128.BM", makeBm("TALL128.BM", 128, 128, false));
        // In front of the room, looking along +Z, at half its height.
        EditorCamera& c = *level.addCamera();
        // The camera sits at the room's middle in X, halfway between floor 0 and ceiling -8, and
        // 20 units before the z = 0 wall.
        c.x = 4.0f;
        c.y = -4.0f;
        c.z = -20.0f;
    }

    std::vector<int> frame()
    {
        // The reset drops what earlier frames recorded, so each check sees only the latest frame.
        device.reset();
        device.beginFrame(640, 480);
        // Textures come from the game list alone; the first source is null.
        std::vector<int> failed = renderer.draw(level, device, inset, settings, {&cache, &palette, {nullptr, &game}});
        device.endFrame();
        return failed;
    }

    // The world-space triangles drawn, with their draw state.
    std::vector<Quad> worldDraws(const TextureHandle* texture) const
    {
        std::vector<Quad> out;
        for (const RecordedDraw& d : device.draws())
            if (d.state.space == VertexSpace::World && d.primitive == Primitive::TriangleList && d.state.texture == texture)
                out.push_back({d.vertices, d.state});
        return out;
    }

    const TextureHandle* mainOf(std::string_view name)
    {
        // The same cache the renderer used is asked, so the tests can find recorded draws by this
        // handle.
        return cache.deviceTextureFor(*level.ensureTexture(name), palette, {nullptr, &game})->main.get();
    }

    RecordingTextureFactory factory;
    RenderLog log;
    TextureService service;
    TextureCache cache;
    Palette palette = Palette::builtIn();
    ResourceList game{AssetKind::Texture};
    Level level;
    RecordingDevice device;
    PreviewRenderer renderer;
    // The inset sits 10 right and 230 down in a 640 x 480 target, so the screen checks subtract
    // that corner.
    Viewport inset{10, 230, 320, 240, 0.0f, 1.0f};
    PreviewSettings settings;
};

TEST_F(PreviewRendererTest, NothingIsDrawnWithoutAUsableCameraOrInset)
{
    addRoom(level, 0, 0, 8, 8);
    // Only one camera exists, so index 3 names none.
    level.currentCamera = 3;
    frame();
    EXPECT_TRUE(device.draws().empty());
    EXPECT_TRUE(device.clears().empty());

    level.currentCamera = 0;
    // A NaN yaw and an infinite yaw must each stop the frame from drawing.
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        level.cameraAt(0)->yaw = bad;
        frame();
        EXPECT_TRUE(device.draws().empty());
    }
    level.cameraAt(0)->yaw = 0.0f;
    inset.width = 0;
    frame();
    EXPECT_TRUE(device.draws().empty());
}

TEST_F(PreviewRendererTest, ClearsTheInsetFramesItAndRestoresTheViewport)
{
    addRoom(level, 0, 0, 8, 8);
    settings.background = 0xFF112233;
    frame();
    ASSERT_EQ(device.clears().size(), 1u);
    EXPECT_EQ(device.clears()[0].viewport, inset);
    EXPECT_EQ(device.clears()[0].colour, 0xFF112233u);
    EXPECT_TRUE(device.clears()[0].clearsDepth);
    // The inset frame is the last draw: a five-point line strip closing on itself. The opposite
    // corner is (10 + 320 - 1, 230 + 240 - 1) = (329, 469), the inset's last pixel.
    const RecordedDraw& last = device.draws().back();
    ASSERT_EQ(last.primitive, Primitive::LineStrip);
    ASSERT_EQ(last.vertices.size(), 5u);
    EXPECT_EQ(last.vertices[0].colour, 0xFF0000FFu);
    EXPECT_EQ(last.vertices[0].x, 10.0f);
    EXPECT_EQ(last.vertices[0].y, 230.0f);
    EXPECT_EQ(last.vertices[2].x, 329.0f);
    EXPECT_EQ(last.vertices[2].y, 469.0f);
    // After the frame, the viewport is the whole target again.
    EXPECT_EQ(device.viewport(), (Viewport{0, 0, 640, 480, 0.0f, 1.0f}));
}

TEST_F(PreviewRendererTest, AdjoinedWallDrawsOnlyItsTwoUnitBottomPart)
{
    Sector& room = addRoom(level, 0, 0, 8, 8);
    // The step's floor is 2 units higher than the room's, so the shared wall needs a bottom part
    // from 0 to -2. Both ceilings are -8, so there is no top part.
    Sector& step = addRoom(level, 8, 0, 16, 8, -2.0f, -8.0f);
    // The room's wall c-d (x = 8) and the step's wall a-b lie on one edge.
    ASSERT_TRUE(level.adjoin(*room.wallAt(2), *step.wallAt(0), false));
    room.wallAt(2)->bottom.texture = level.ensureTexture("WALL64.BM");
    // The other walls use a different texture, so the bottom part is the only draw with WALL64.
    for (int w : {0, 1, 3})
        room.wallAt(w)->mid.texture = level.ensureTexture("FLOOR128.BM");
    level.cameraAt(0)->x = 4.0f;
    level.cameraAt(0)->z = 4.0f;
    level.cameraAt(0)->yaw = 90.0f; // looking along +X at the step
    frame();
    const auto bottoms = worldDraws(mainOf("WALL64.BM"));
    ASSERT_EQ(bottoms.size(), 1u);
    ASSERT_EQ(bottoms[0].vertices.size(), 6u);
    for (const DeviceVertex& v : bottoms[0].vertices) {
        EXPECT_EQ(v.x, 8.0f);
        EXPECT_TRUE(v.y == 0.0f || v.y == -2.0f) << v.y;
    }
}

TEST_F(PreviewRendererTest, WallAndFloorTextureMapping)
{
    Sector& room = addRoom(level, 0, 0, 8, 8);
    room.wallAt(1)->mid.texture = level.ensureTexture("WALL64.BM"); // b-c: (0, 8) to (8, 8), facing the camera
    room.floor.texture = level.ensureTexture("FLOOR128.BM");
    room.wallAt(0)->mid.texture = level.ensureTexture("TALL128.BM");
    frame();

    const auto walls = worldDraws(mainOf("WALL64.BM"));
    ASSERT_EQ(walls.size(), 1u);
    for (const DeviceVertex& v : walls[0].vertices) {
        // One repeat across and up: u 0 at the left end, 1 at the right; v 1
        // at the floor, 0 at the ceiling.
        EXPECT_FLOAT_EQ(v.u, v.x / 8.0f);
        EXPECT_FLOAT_EQ(v.v, v.y == 0.0f ? 1.0f : 0.0f);
    }
    // Back faces are culled counter-clockwise, and walls depth-test with LessEqual and write
    // depth.
    EXPECT_EQ(walls[0].state.cull, CullMode::CounterClockwise);
    EXPECT_EQ(walls[0].state.depthTest, DepthTest::LessEqual);
    EXPECT_TRUE(walls[0].state.depthWrite);

    // A 128 x 128 texture repeats every 8 units on the floor...
    const auto floors = worldDraws(mainOf("FLOOR128.BM"));
    // The 8 x 8 floor is two triangles, with u and v taken straight from world X and Z.
    ASSERT_EQ(floors.size(), 1u);
    ASSERT_EQ(floors[0].vertices.size(), 6u);
    for (const DeviceVertex& v : floors[0].vertices) {
        EXPECT_EQ(v.y, 0.0f);
        EXPECT_FLOAT_EQ(v.u, v.x * 0.125f);
        EXPECT_FLOAT_EQ(v.v, v.z * 0.125f);
    }
    // ...and every 16 on a wall: wall a-b, (0, 0) to (0, 8), ends at u 0.5.
    const auto tall = worldDraws(mainOf("TALL128.BM"));
    ASSERT_EQ(tall.size(), 1u);
    for (const DeviceVertex& v : tall[0].vertices) {
        EXPECT_FLOAT_EQ(v.u, v.z / 16.0f);
        // 8 units of wall height cover half of a 16-unit repeat, so v goes from 1 at the floor to
        // 0.5 at the ceiling.
        EXPECT_FLOAT_EQ(v.v, v.y == 0.0f ? 1.0f : 0.5f);
    }
}

TEST_F(PreviewRendererTest, FlippedWallMirrorsItsTexture)
{
    Sector& room = addRoom(level, 0, 0, 8, 8);
    Wall& wall = *room.wallAt(1);
    wall.mid.texture = level.ensureTexture("WALL64.BM");
    wall.mid.offsetX = 2.0f;
    // Flag 0x04 negates u, offset included. At x = 0, u is -0.25; at x = 8, u is -1.25.
    wall.flags1 = 0x04;
    frame();
    const auto walls = worldDraws(mainOf("WALL64.BM"));
    ASSERT_EQ(walls.size(), 1u);
    for (const DeviceVertex& v : walls[0].vertices)
        EXPECT_FLOAT_EQ(v.u, -(2.0f + v.x) / 8.0f);
}

TEST_F(PreviewRendererTest, LightColours)
{
    Sector& room = addRoom(level, 0, 0, 8, 8);
    room.setAmbient(20);
    room.wallAt(1)->setLight(5);
    room.wallAt(1)->mid.texture = level.ensureTexture("WALL64.BM");
    room.wallAt(1)->sign.texture = level.ensureTexture("SIGN.BM");
    room.floor.texture = level.ensureTexture("FLOOR128.BM");
    room.ceiling.texture = level.ensureTexture("FLOOR128.BM");
    room.wallAt(0)->mid.texture = level.ensureTexture("SKY.BM");
    room.wallAt(0)->setLight(20);
    frame();
    // The wall's light 5 adds to the sector's 20: 25 * 8 = 200 = 0xC8. The SKY wall's 20 + 20 = 40
    // is held at 31, and the floor uses the sector's 20.
    EXPECT_EQ(worldDraws(mainOf("WALL64.BM")).at(0).vertices[0].colour, 0xFFC8C8C8u); // 8 * 25
    EXPECT_EQ(worldDraws(mainOf("SKY.BM")).at(0).vertices[0].colour, 0xFFF8F8F8u);    // 8 * 31
    EXPECT_EQ(worldDraws(mainOf("FLOOR128.BM")).at(0).vertices[0].colour, 0xFFA0A0A0u); // 8 * 20
    // The sign takes its wall's colour unless flag 0x02 is set, which makes it full white.
    EXPECT_EQ(worldDraws(mainOf("SIGN.BM")).at(0).vertices[0].colour, 0xFFC8C8C8u);
    room.wallAt(1)->flags1 = 0x02; // illuminated sign
    frame();
    EXPECT_EQ(worldDraws(mainOf("SIGN.BM")).at(0).vertices[0].colour, 0xFFFFFFFFu);
    // A light level below 0 gives black.
    EXPECT_EQ(lightColour(-3), 0xFF000000u);
}

TEST_F(PreviewRendererTest, SignPlacement)
{
    Sector& room = addRoom(level, 0, 0, 8, 8);
    Wall& wall = *room.wallAt(3); // d-a: (8, 0) to (0, 0)
    wall.mid.offsetX = 1.0f;
    wall.sign.texture = level.ensureTexture("SIGN.BM"); // 16 x 8 texels: 2 x 1 units
    wall.sign.offsetX = 3.0f;
    wall.sign.offsetY = 0.5f;
    // The camera stands past the wall at z = 8 and faces -Z, so wall d-a at z = 0 is seen from
    // inside the room.
    level.cameraAt(0)->z = 20.0f;
    level.cameraAt(0)->yaw = 180.0f;
    frame();
    const auto signs = worldDraws(mainOf("SIGN.BM"));
    ASSERT_EQ(signs.size(), 1u);
    EXPECT_EQ(signs[0].state.address, TextureAddress::Clamp);
    EXPECT_EQ(signs[0].state.blend, BlendMode::AlphaBlend);
    // Along the wall from (8, 0) by 3 - 1 = 2 units, pushed 0.1 off it.
    for (const DeviceVertex& v : signs[0].vertices) {
        EXPECT_TRUE(v.x == 6.0f || v.x == 4.0f) << v.x;
        EXPECT_FLOAT_EQ(v.z, 0.1f);
        EXPECT_TRUE(v.y == 0.5f || v.y == -0.5f) << v.y;
        // u runs along the wall's direction, from 0 at x = 6 to 1 at x = 4.
        EXPECT_FLOAT_EQ(v.u, v.x == 6.0f ? 0.0f : 1.0f);
        EXPECT_FLOAT_EQ(v.v, v.y == 0.5f ? 1.0f : 0.0f);
    }
    // Drawn after every opaque surface.
    const RecordedDraw* lastSurface = nullptr;
    // The last triangle-list draw must carry the sign's texture, since signs come after every
    // opaque batch.
    for (const RecordedDraw& d : device.draws())
        if (d.primitive == Primitive::TriangleList)
            lastSurface = &d;
    ASSERT_NE(lastSurface, nullptr);
    EXPECT_EQ(lastSurface->state.texture, signs[0].state.texture);
}

TEST_F(PreviewRendererTest, SkyCoordinatesFollowTheScreenAndTheCamera)
{
    Sector& room = addRoom(level, -100, 0, 100, 200);
    room.flags1 = 0x01; // exterior: the ceiling is sky
    room.ceiling.texture = level.ensureTexture("SKY.BM");
    room.ceiling.offsetX = 4.0f;
    room.ceiling.offsetY = 2.0f;
    level.parallaxX = 1024.0f;
    level.parallaxY = 512.0f;
    EditorCamera& c = *level.cameraAt(0);
    c.x = 0.0f;
    c.z = 10.0f;
    c.pitch = 30.0f;
    c.yaw = 45.0f;
    frame();
    const TextureHandle* sky = mainOf("SKY.BM");
    int skyVertices = 0;
    for (const RecordedDraw& d : device.draws()) {
        if (d.state.texture != sky)
            continue;
        // The sky is sent already in screen pixels, with no full-bright overlay and untinted white
        // vertices.
        EXPECT_EQ(d.state.space, VertexSpace::Screen);
        EXPECT_EQ(d.state.overlay, nullptr);
        for (const DeviceVertex& v : d.vertices) {
            EXPECT_EQ(v.colour, 0xFFFFFFFFu);
            // Positions are taken relative to the inset's corner (10, 230) and must stay within
            // its 320 x 240 area.
            const float px = v.x - 10.0f;
            const float py = v.y - 230.0f;
            EXPECT_GE(px, -0.01f);
            EXPECT_LE(px, 320.01f);
            EXPECT_GE(py, -0.01f);
            EXPECT_LE(py, 240.01f);
            // Texture 256 x 128; both base terms use the width.
            EXPECT_NEAR(v.u, 24.0f * 256 / 320 + 4.0f * 45 / 360 + 4.0f * 0.25f * px / 320, 1e-4);
            EXPECT_NEAR(v.v, 22.0f * 256 / 320 + 4.0f * 30 / 360 + 4.0f * 0.2f * py / 240, 1e-4);
            ++skyVertices;
        }
    }
    EXPECT_GT(skyVertices, 0);
}

TEST_F(PreviewRendererTest, SkyOnTheEyePlaneIsClippedByTheNearPlane)
{
    // The exterior ceiling passes through the eye: without the near plane a
    // vertex there would be divided by zero.
    Sector& room = addRoom(level, -100, -100, 100, 100, 0.0f, -4.0f);
    room.flags1 = 0x01;
    room.ceiling.texture = level.ensureTexture("SKY.BM");
    level.cameraAt(0)->z = 0.0f;
    frame();
    for (const RecordedDraw& d : device.draws())
        for (const DeviceVertex& v : d.vertices)
            EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.u));
}

TEST_F(PreviewRendererTest, SectorsOutsideTheViewAreSkipped)
{
    // The camera looks along +Z from z = -20, so the room at z -100 to -92 is behind it.
    addRoom(level, 0, 0, 8, 8);           // ahead
    addRoom(level, 0, -100, 8, -92);      // behind
    addRoom(level, 1000, 1000, 1008, 1008); // beyond the far plane
    frame();
    float nearestZ = 1e9f;
    float farthestZ = -1e9f;
    for (const RecordedDraw& d : device.draws())
        if (d.state.space == VertexSpace::World && d.primitive == Primitive::TriangleList)
            for (const DeviceVertex& v : d.vertices) {
                nearestZ = std::min(nearestZ, v.z);
                farthestZ = std::max(farthestZ, v.z);
            }
    // Drawn Z spanning exactly 0 to 8 shows that only the first room's vertices reached the
    // device.
    EXPECT_EQ(nearestZ, 0.0f);
    EXPECT_EQ(farthestZ, 8.0f);
}

TEST_F(PreviewRendererTest, StraightUpPitchStillDraws)
{
    addRoom(level, 0, 0, 8, 8);
    // Looking straight up must still give a finite view matrix. The camera's own pitch must stay
    // 90, so any limiting is not written back.
    level.cameraAt(0)->pitch = 90.0f;
    frame();
    for (const RecordedDraw& d : device.draws())
        for (const auto& row : d.view.m)
            for (float value : row)
                EXPECT_TRUE(std::isfinite(value));
    EXPECT_EQ(level.cameraAt(0)->pitch, 90.0f);
}

std::vector<std::pair<Vec3, Vec3>> selectionLines(const RecordingDevice& device)
{
    std::vector<std::pair<Vec3, Vec3>> lines;
    // Every line-list draw must have depth testing off and red vertices; its vertices are read in
    // pairs.
    for (const RecordedDraw& d : device.draws())
        if (d.primitive == Primitive::LineList) {
            EXPECT_EQ(d.state.depthTest, DepthTest::Off);
            for (std::size_t i = 0; i + 1 < d.vertices.size(); i += 2) {
                EXPECT_EQ(d.vertices[i].colour, 0xFFFF0000u);
                lines.push_back({{d.vertices[i].x, d.vertices[i].y, d.vertices[i].z},
                                 {d.vertices[i + 1].x, d.vertices[i + 1].y, d.vertices[i + 1].z}});
            }
        }
    return lines;
}

TEST_F(PreviewRendererTest, ShowSelectedOutlines)
{
    Sector& room = addRoom(level, 0, 0, 8, 8);
    Sector& step = addRoom(level, 8, 0, 16, 8, -2.0f, -6.0f);
    level.adjoin(*room.wallAt(2), *step.wallAt(0), false);
    struct Row {
        EditMode mode;
        int stitching;
        int wall;
        std::size_t lines;
    };
    // Each row sets the edit mode, the stitching mode and the room's current wall, followed by the
    // expected number of selection lines. Wall 2 is the one adjoined to the step.
    const Row rows[] = {
        {EditMode::Sector, 0, 0, 12}, {EditMode::Sector, 5, 0, 8}, {EditMode::Sector, 6, 0, 8},
        {EditMode::Wall, 0, 2, 4},    {EditMode::Wall, 3, 2, 5},   {EditMode::Wall, 2, 2, 5},
        {EditMode::Wall, 4, 2, 4},
        {EditMode::Vertex, 0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.lines);
        level.editMode = row.mode;
        level.stitchingMode = row.stitching;
        room.currentWall = row.wall;
        frame();
        const auto lines = selectionLines(device);
        EXPECT_EQ(lines.size(), row.lines);
        // The neighbour's floor for the bottom part, its ceiling for the top.
        if (row.mode == EditMode::Wall && row.stitching == 3) {
            EXPECT_EQ(lines.back().first.y, -2.0f);
        }
        if (row.mode == EditMode::Wall && row.stitching == 2) {
            EXPECT_EQ(lines.back().first.y, -6.0f);
        }
    }
    // With showSelected off, no lines are drawn even in sector mode.
    settings.showSelected = false;
    level.editMode = EditMode::Sector;
    frame();
    EXPECT_TRUE(selectionLines(device).empty());
}

TEST_F(PreviewRendererTest, TesselationFailureIsReportedOnce)
{
    Sector& bowtie = *level.addSector();
    // The walls run (0,0) to (8,8), to (8,0), to (0,8) and back, so two of them cross at (4,4) and
    // triangulation fails.
    Vertex* v[4] = {level.addVertex(bowtie, 0, 0), level.addVertex(bowtie, 8, 8), level.addVertex(bowtie, 8, 0),
                    level.addVertex(bowtie, 0, 8)};
    for (int i = 0; i < 4; ++i)
        level.addWall(bowtie, v[i], v[(i + 1) % 4]);
    bowtie.ceilingAltitude = -8.0f;
    // The level's hook hears of it once the frame is done.
    std::vector<int> heard;
    level.meshErrorHook = [&](int index, Level&) {
        // The hook runs inside draw, before the device's endFrame, but after the inset's frame
        // strip is recorded.
        EXPECT_EQ(device.framesEnded(), device.framesBegun() - 1) << "called inside the frame's drawing";
        EXPECT_EQ(device.draws().back().primitive, Primitive::LineStrip) << "called before the frame was finished";
        heard.push_back(index);
    };
    EXPECT_EQ(frame(), std::vector<int>{0});
    // The failed mesh now counts as current, so the second frame reports nothing until
    // invalidateMesh forces a rebuild.
    EXPECT_TRUE(frame().empty());
    bowtie.invalidateMesh();
    EXPECT_EQ(frame(), std::vector<int>{0});
    EXPECT_EQ(heard, (std::vector<int>{0, 0}));
}

} // namespace
} // namespace zotel
