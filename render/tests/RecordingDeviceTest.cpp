/*
 * Checks RecordingDevice, a device that draws nothing. It must keep each clear and draw together
 * with its order number and the viewport, transforms and state in force at the time. The test also
 * checks that RecordingTextureFactory counts the textures still alive.
 */
#include "render/RecordingDevice.h"

#include <gtest/gtest.h>

#include <vector>

namespace zotel {
namespace {

TEST(RecordingDevice, RecordsEachCallWithTheStateItWasMadeIn)
{
    RecordingDevice device;
    RecordingTextureFactory factory;
    // A single 1x1 ARGB8888 level holding four bytes.
    PreparedTexture prepared{TextureFormat::ARGB8888, {TextureLevel{1, 1, {1, 2, 3, 4}}}};
    std::unique_ptr<TextureHandle> texture = factory.createTexture(prepared);
    ASSERT_NE(texture, nullptr);

    device.beginFrame(640, 480);
    device.clear(0xFF000000, true, false);
    Viewport inset{10, 300, 160, 120, 0.0f, 1.0f};
    device.setViewport(inset);
    Matrix4 view = Matrix4::identity();
    // Each matrix differs from the identity, so equal ones in the recording prove the right matrix
    // was kept.
    view(3, 0) = 5.0f;
    Matrix4 projection = Matrix4::identity();
    projection(2, 3) = 1.0f;
    device.setTransform(view, projection);
    device.clear(0xFFFF0000, true, true);
    DrawState state;
    state.space = VertexSpace::World;
    state.texture = texture.get();
    state.cull = CullMode::CounterClockwise;
    std::vector<DeviceVertex> strip = {{0, 0, 0, 0xFF808080, 0, 1}, {1, 0, 0, 0xFF808080, 1, 1},
                                       {0, -1, 0, 0xFF808080, 0, 0}, {1, -1, 0, 0xFF808080, 1, 0}};
    device.draw(Primitive::TriangleStrip, strip, state);
    strip[0].x = 99.0f; // the recording keeps its own copy
    device.endFrame();

    EXPECT_EQ(device.framesBegun(), 1);
    EXPECT_EQ(device.framesEnded(), 1);
    ASSERT_EQ(device.clears().size(), 2u);
    // This clear came before setViewport, so it recorded the whole 640x480 target.
    EXPECT_EQ(device.clears()[0].viewport, (Viewport{0, 0, 640, 480, 0.0f, 1.0f}));
    EXPECT_EQ(device.clears()[1].viewport, inset);
    EXPECT_TRUE(device.clears()[1].clearsDepth);
    ASSERT_EQ(device.draws().size(), 1u);
    const RecordedDraw& draw = device.draws()[0];
    // One counter numbers clears and draws together, so their order can be compared.
    EXPECT_GT(draw.sequence, device.clears()[1].sequence);
    EXPECT_EQ(draw.primitive, Primitive::TriangleStrip);
    EXPECT_EQ(draw.state, state);
    EXPECT_EQ(draw.viewport, inset);
    EXPECT_EQ(draw.view, view);
    EXPECT_EQ(draw.projection, projection);
    ASSERT_EQ(draw.vertices.size(), 4u);
    EXPECT_EQ(draw.vertices[0].x, 0.0f);

    // A new frame starts over with the whole target and no transform.
    device.beginFrame(320, 200);
    // beginFrame resets the viewport to the new target size.
    EXPECT_EQ(device.viewport(), (Viewport{0, 0, 320, 200, 0.0f, 1.0f}));
    // reset drops the recorded draws.
    device.reset();
    EXPECT_TRUE(device.draws().empty());

    // The factory counts live handles, and destroying one lowers the count.
    EXPECT_EQ(factory.liveCount(), 1);
    texture.reset();
    EXPECT_EQ(factory.liveCount(), 0);
}

} // namespace
} // namespace zotel
