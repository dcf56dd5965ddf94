#pragma once
// Device textures in OpenGL: the texture objects the texture-creation
// service makes, shared by every context of the framework's share group.

#include "render/GlShareGroup.h"
#include "render/RenderDevice.h"

#include <memory>

namespace zotel {

// How a format of the service is stored in OpenGL.
struct GlTextureFormat {
    unsigned internalFormat = 0;
    unsigned pixelFormat = 0;
    unsigned pixelType = 0;
    bool compressed = false;
    bool greySwizzle = false; // R8 shown as grey with alpha 1 (PAL8 in the core profile)
};
GlTextureFormat glTextureFormat(TextureFormat format, const GlFeatures& features);

class GlTexture : public TextureHandle {
public:
    GlTexture(const PreparedTexture& texture, unsigned id, std::weak_ptr<const GlShareGroup> group);
    ~GlTexture() override;

    unsigned id() const { return id_; }
    // The sampling last set on the texture, so the device sets it only when
    // it changes.
    TextureAddress address = TextureAddress::Wrap;
    TextureFilter filter = TextureFilter::Anisotropic;

private:
    unsigned id_;
    std::weak_ptr<const GlShareGroup> group_;
};

class GlTextureFactory : public TextureFactory {
public:
    explicit GlTextureFactory(std::weak_ptr<const GlShareGroup> group) : group_(std::move(group)) {}

    // Uploads every level; none when the context is gone or OpenGL reports
    // an error (the texture is then deleted again).
    std::unique_ptr<TextureHandle> createTexture(const PreparedTexture& texture) override;

private:
    std::weak_ptr<const GlShareGroup> group_;
};

} // namespace zotel
