#pragma once
// The drawing seam between the renderers (map, preview, selectors) and the
// graphics API. The renderers describe what to draw — primitives of coloured,
// textured vertices with a small set of states — and a device draws it: the
// OpenGL device for real, the recording device in tests.
//
// Conventions of the interface (the renderers' own):
//   - Colours are 32-bit ARGB (alpha in the top byte).
//   - Screen-space vertices are pixels of the target, x to the right and y
//     down, with pixel centres at whole numbers; z is a depth from 0 to 1.
//     They ignore the transform but are clipped to the viewport.
//   - World-space vertices go through view * projection (Matrix4.h).
//   - Texture coordinates start at the top left of the image.
//   - Culling names the winding the viewer sees on the screen.

#include "render/Matrix4.h"
#include "render/TextureFormat.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace zotel {

// One mip-map level of a texture in its device format (TexelImage.h,
// convertLevel).
struct TextureLevel {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> data;
};

// A texture ready for the device: its format and its levels, largest first.
struct PreparedTexture {
    TextureFormat format = TextureFormat::None;
    std::vector<TextureLevel> levels;

    std::size_t byteSize() const;
};

// A texture on a device. Destroying the handle releases it.
class TextureHandle {
public:
    virtual ~TextureHandle() = default;
    int width() const { return width_; }
    int height() const { return height_; }
    int levelCount() const { return levels_; }
    TextureFormat format() const { return format_; }

protected:
    TextureHandle(const PreparedTexture& texture);

private:
    int width_ = 0;
    int height_ = 0;
    int levels_ = 0;
    TextureFormat format_ = TextureFormat::None;
};

// Creates device textures; the texture-creation service works through it.
class TextureFactory {
public:
    virtual ~TextureFactory() = default;
    // None when the device cannot create the texture.
    virtual std::unique_ptr<TextureHandle> createTexture(const PreparedTexture& texture) = 0;
};

struct DeviceVertex {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    std::uint32_t colour = 0xFFFFFFFF;
    float u = 0.0f;
    float v = 0.0f;

    friend bool operator==(const DeviceVertex&, const DeviceVertex&) = default;
};

enum class Primitive { PointList, LineList, LineStrip, TriangleList, TriangleStrip, TriangleFan };
enum class VertexSpace { Screen, World };
enum class CullMode { None, Clockwise, CounterClockwise };
// Opaque; AlphaBlend: source alpha over the target; Additive: colour added.
enum class BlendMode { Opaque, AlphaBlend, Additive };
enum class TextureAddress { Wrap, Clamp };
// How textures are sampled: nearest texel, bilinear between texels and
// mip-map levels, or that plus anisotropic filtering at the device's
// maximum level (the default, where the device has it).
enum class TextureFilter { Point, Linear, Anisotropic };
enum class DepthTest { Off, LessEqual };

struct DrawState {
    VertexSpace space = VertexSpace::Screen;
    // Stage 0: texture colour and alpha times the vertex colour and alpha.
    const TextureHandle* texture = nullptr;
    // Stage 1 (full-bright layer): its colour replaces the result of stage 0
    // in proportion to its alpha, and its alpha is added.
    const TextureHandle* overlay = nullptr;
    TextureAddress address = TextureAddress::Wrap;
    TextureFilter filter = TextureFilter::Anisotropic;
    BlendMode blend = BlendMode::Opaque;
    CullMode cull = CullMode::None;
    DepthTest depthTest = DepthTest::Off;
    bool depthWrite = false;
    // Points: size in pixels; a point sprite maps the whole texture onto
    // its square.
    float pointSize = 1.0f;
    bool pointSprite = false;
    bool antialiasedLines = false;

    friend bool operator==(const DrawState&, const DrawState&) = default;
};

// A rectangle of the target in pixels (top-left origin) and its depth range.
struct Viewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    float minDepth = 0.0f;
    float maxDepth = 1.0f;

    friend bool operator==(const Viewport&, const Viewport&) = default;
};

struct DeviceLimits {
    int maxTextureSize = 0;
    int textureStages = 1;
    float maxAnisotropy = 1.0f;
    bool antialiasedLines = false;
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    virtual const DeviceLimits& limits() const = 0;

    // Starts a frame on a target of this size; the viewport becomes the
    // whole target and the transform the identity.
    virtual void beginFrame(int width, int height) = 0;
    virtual void endFrame() = 0;

    virtual void setViewport(const Viewport& viewport) = 0;
    virtual Viewport viewport() const = 0;
    // Clears the viewport's rectangle.
    virtual void clear(std::uint32_t argb, bool colour, bool depth) = 0;
    virtual void setTransform(const Matrix4& view, const Matrix4& projection) = 0;
    virtual void draw(Primitive primitive, std::span<const DeviceVertex> vertices, const DrawState& state) = 0;
};

} // namespace zotel
