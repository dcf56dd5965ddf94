/*
 * Records the calls made on a RenderDevice, and the textures its factory makes, instead of
 * drawing. Clears and draws share one sequence counter, so tests can check their relative order.
 * Each draw copies its vertices together with the viewport and transform current when it was
 * called. Textures share the factory's live counter through a shared_ptr, so the counter outlives
 * a factory destroyed before its textures.
 */
#include "render/RecordingDevice.h"

#include <utility>

namespace zotel {

// Copies the whole prepared texture, texels included, and raises the shared live count; the
// destructor lowers it.
RecordedTexture::RecordedTexture(const PreparedTexture& texture, int serial, std::shared_ptr<int> liveCount)
    : TextureHandle(texture), data_(texture), serial_(serial), liveCount_(std::move(liveCount))
{
    ++*liveCount_;
}

RecordedTexture::~RecordedTexture()
{
    --*liveCount_;
}

std::unique_ptr<TextureHandle> RecordingTextureFactory::createTexture(const PreparedTexture& texture)
{
    attempts_.push_back(texture.format);
    // The attempt is recorded before the failure check, so refused formats also appear in
    // attempts(). A texture with no levels fails and takes no serial.
    if (failing_.count(texture.format) != 0 || texture.levels.empty())
        return nullptr;
    return std::make_unique<RecordedTexture>(texture, ++serial_, live_);
}

RecordingDevice::RecordingDevice(DeviceLimits limits) : limits_(limits) {}

void RecordingDevice::beginFrame(int width, int height)
{
    ++framesBegun_;
    // As the interface requires, a frame resets the viewport to the whole target and both matrices
    // to identity.
    viewport_ = Viewport{0, 0, width, height, 0.0f, 1.0f};
    view_ = Matrix4::identity();
    projection_ = Matrix4::identity();
}

void RecordingDevice::endFrame()
{
    ++framesEnded_;
}

void RecordingDevice::setViewport(const Viewport& viewport)
{
    viewport_ = viewport;
}

void RecordingDevice::clear(std::uint32_t argb, bool colour, bool depth)
{
    clears_.push_back(RecordedClear{++sequence_, viewport_, argb, colour, depth});
}

void RecordingDevice::setTransform(const Matrix4& view, const Matrix4& projection)
{
    view_ = view;
    projection_ = projection;
}

void RecordingDevice::draw(Primitive primitive, std::span<const DeviceVertex> vertices, const DrawState& state)
{
    RecordedDraw call;
    call.sequence = ++sequence_;
    call.primitive = primitive;
    call.state = state;
    call.vertices.assign(vertices.begin(), vertices.end());
    call.viewport = viewport_;
    call.view = view_;
    call.projection = projection_;
    draws_.push_back(std::move(call));
}

// Frame counts, the sequence counter, the viewport and the transform are kept, so sequence numbers
// keep rising after a reset.
void RecordingDevice::reset()
{
    clears_.clear();
    draws_.clear();
}

} // namespace zotel
