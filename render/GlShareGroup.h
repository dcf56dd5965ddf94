#pragma once
// The framework's own OpenGL context and the off-screen surface it is made
// current on. Every view's context shares with it (Qt::AA_ShareOpenGLContexts),
// so a texture made here is usable in every map view and preview.

#include <memory>

class QOpenGLContext;
class QOffscreenSurface;
class QOpenGLFunctions;
class QSurface;

namespace zotel {

// What texture code needs to know about the context.
struct GlFeatures {
    bool core = false;           // core profile: no luminance formats, swizzle instead
    bool rgb565Internal = false; // GL_RGB565 exists as an internal format
    bool swizzle = false;        // texture swizzle (core 3.3 or the extension)
    bool anisotropy = false;
    float maxAnisotropy = 1.0f;
};

class GlShareGroup {
public:
    GlShareGroup(std::unique_ptr<QOpenGLContext> context, std::unique_ptr<QOffscreenSurface> surface,
                 const GlFeatures& features);
    ~GlShareGroup();
    GlShareGroup(const GlShareGroup&) = delete;
    GlShareGroup& operator=(const GlShareGroup&) = delete;

    QOpenGLContext* context() const { return context_.get(); }
    const GlFeatures& features() const { return features_; }

    // Makes a context of the group current for its lifetime: the current
    // one when it shares with the group (a view in the middle of painting),
    // else the group's own context, which is undone afterwards and the
    // previous context made current again.
    class Current {
    public:
        explicit Current(const GlShareGroup& group);
        ~Current();
        Current(const Current&) = delete;
        Current& operator=(const Current&) = delete;

        bool ok() const { return functions_ != nullptr; }
        QOpenGLFunctions* gl() const { return functions_; }

    private:
        QOpenGLFunctions* functions_ = nullptr;
        QOpenGLContext* previous_ = nullptr;
        QSurface* previousSurface_ = nullptr;
        QOpenGLContext* made_ = nullptr;
    };

private:
    std::unique_ptr<QOpenGLContext> context_;
    std::unique_ptr<QOffscreenSurface> surface_;
    GlFeatures features_;
};

} // namespace zotel
