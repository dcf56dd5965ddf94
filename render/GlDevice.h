#pragma once
// The OpenGL implementation of the drawing device. One device belongs to one
// context (a view's, or any other of the framework's share group) and draws
// into whatever framebuffer is bound when a frame begins.
//
// Make it while its context is current (QOpenGLWidget::initializeGL) and
// call release() while it still is (before the context goes away: connect
// QOpenGLContext::aboutToBeDestroyed), since Qt recreates a widget's context
// when the widget moves to another window.

#include "render/RenderDevice.h"

#include <memory>

class QOpenGLBuffer;
class QOpenGLFunctions;
class QOpenGLShaderProgram;
class QOpenGLVertexArrayObject;

namespace zotel {

class GlDevice : public RenderDevice {
public:
    // Builds the shaders for the current context's profile (GLSL 3.30 core
    // or 1.20).
    explicit GlDevice(const DeviceLimits& limits);
    ~GlDevice() override;
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;

    // False when the shaders could not be built; the device then draws
    // nothing.
    bool isValid() const { return valid_; }
    // Frees the GL objects; the context must be current.
    void release();

    const DeviceLimits& limits() const override { return limits_; }
    void beginFrame(int width, int height) override;
    void endFrame() override;
    void setViewport(const Viewport& viewport) override;
    Viewport viewport() const override { return viewport_; }
    void clear(std::uint32_t argb, bool colour, bool depth) override;
    void setTransform(const Matrix4& view, const Matrix4& projection) override;
    void draw(Primitive primitive, std::span<const DeviceVertex> vertices, const DrawState& state) override;

private:
    // One program per combination of the shading options (main texture,
    // overlay, point sprite, one colour for the whole draw), so no pixel pays
    // for a branch it does not take: a software rasterizer runs both sides of
    // a branch on uniforms.
    enum ProgramFlag : unsigned { kTextured = 1, kOverlaid = 2, kSprite = 4, kOneColour = 8, kProgramCount = 16 };
    struct Program {
        std::unique_ptr<QOpenGLShaderProgram> program;
        int transformLocation = -1;
        int pointSizeLocation = -1;
        int colourLocation = -1;
    };

    bool buildProgram(unsigned flags);
    void applyViewport();
    void bindTexture(int unit, const TextureHandle* texture, TextureAddress address, TextureFilter filter);

    DeviceLimits limits_;
    QOpenGLFunctions* gl_ = nullptr;
    bool core_ = false;
    bool valid_ = false;
    Program programs_[kProgramCount];
    // The program bound in this frame, or none.
    const Program* boundProgram_ = nullptr;
    std::unique_ptr<QOpenGLBuffer> buffer_;
    std::unique_ptr<QOpenGLVertexArrayObject> vertexArray_;
    int targetWidth_ = 0;
    int targetHeight_ = 0;
    Viewport viewport_;
    Matrix4 worldToClip_ = Matrix4::identity();
};

// The matrix that takes screen-space vertices (pixels of the target, pixel
// centres at whole numbers, y down, depth 0..1) to OpenGL clip space while
// `viewport` is set. Row-vector convention.
Matrix4 screenToGlClip(const Viewport& viewport);
// view * projection with clip-space depth 0..w turned into OpenGL's -w..w.
Matrix4 worldToGlClip(const Matrix4& view, const Matrix4& projection);

} // namespace zotel
