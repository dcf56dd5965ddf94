#pragma once
// A device that draws nothing and remembers everything it was asked to do:
// the textures created (with their texels), and every clear and draw with
// its viewport, transform, states and vertices. Renderer tests compare the
// recording instead of pixels.

#include "render/RenderDevice.h"

#include <memory>
#include <set>
#include <vector>

namespace zotel {

class RecordedTexture : public TextureHandle {
public:
    RecordedTexture(const PreparedTexture& texture, int serial, std::shared_ptr<int> liveCount);
    ~RecordedTexture() override;

    // The texture as it was handed to the device.
    const PreparedTexture& data() const { return data_; }
    // 1 for the first texture the factory made, then 2, ...
    int serial() const { return serial_; }

private:
    PreparedTexture data_;
    int serial_;
    std::shared_ptr<int> liveCount_;
};

class RecordingTextureFactory : public TextureFactory {
public:
    std::unique_ptr<TextureHandle> createTexture(const PreparedTexture& texture) override;

    // Every creation in `format` fails from now on (a driver that claims a
    // format and then refuses it).
    void failFormat(TextureFormat format) { failing_.insert(format); }

    // The formats asked for, failed ones included, in order.
    const std::vector<TextureFormat>& attempts() const { return attempts_; }
    // Textures made so far, and those not yet destroyed.
    int createdCount() const { return serial_; }
    int liveCount() const { return *live_; }

private:
    std::set<TextureFormat> failing_;
    std::vector<TextureFormat> attempts_;
    int serial_ = 0;
    std::shared_ptr<int> live_ = std::make_shared<int>(0);
};

struct RecordedClear {
    int sequence = 0;
    Viewport viewport;
    std::uint32_t colour = 0;
    bool clearsColour = false;
    bool clearsDepth = false;
};

struct RecordedDraw {
    int sequence = 0;
    Primitive primitive = Primitive::TriangleList;
    DrawState state;
    std::vector<DeviceVertex> vertices;
    Viewport viewport;
    Matrix4 view;
    Matrix4 projection;
};

class RecordingDevice : public RenderDevice {
public:
    explicit RecordingDevice(DeviceLimits limits = {2048, 2, 16.0f, true});

    const DeviceLimits& limits() const override { return limits_; }
    void beginFrame(int width, int height) override;
    void endFrame() override;
    void setViewport(const Viewport& viewport) override;
    Viewport viewport() const override { return viewport_; }
    void clear(std::uint32_t argb, bool colour, bool depth) override;
    void setTransform(const Matrix4& view, const Matrix4& projection) override;
    void draw(Primitive primitive, std::span<const DeviceVertex> vertices, const DrawState& state) override;

    int framesBegun() const { return framesBegun_; }
    int framesEnded() const { return framesEnded_; }
    const std::vector<RecordedClear>& clears() const { return clears_; }
    const std::vector<RecordedDraw>& draws() const { return draws_; }
    // Forgets the clears and draws recorded so far.
    void reset();

private:
    DeviceLimits limits_;
    Viewport viewport_;
    Matrix4 view_ = Matrix4::identity();
    Matrix4 projection_ = Matrix4::identity();
    int framesBegun_ = 0;
    int framesEnded_ = 0;
    int sequence_ = 0;
    std::vector<RecordedClear> clears_;
    std::vector<RecordedDraw> draws_;
};

} // namespace zotel
