/*
 * Turns prepared texture data into OpenGL textures in the share group. glTextureFormat maps each
 * engine format to an internal format, pixel format and type, and flags data that is compressed or
 * grey and needs a swizzle. createTexture makes a context of the group current, uploads every mip
 * level, restores the binding and unpack alignment it found, and wraps the id in a GlTexture that
 * holds only a weak reference to the group. That texture deletes its id when destroyed, but only
 * while the group still exists.
 */
#include "render/GlTextures.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>

namespace zotel {

namespace {

// OpenGL enumerants used here, named once (the system headers do not define
// all of them for every profile).
constexpr GLenum kRgb = 0x1907;
constexpr GLenum kRed = 0x1903;
constexpr GLenum kLuminance = 0x1909;
constexpr GLenum kBgra = 0x80E1;
constexpr GLenum kUnsignedByte = 0x1401;
constexpr GLenum kUnsignedShort565 = 0x8363;
constexpr GLenum kUnsignedShort4444Rev = 0x8365;
constexpr GLenum kUnsignedShort1555Rev = 0x8366;
constexpr GLenum kRgb8 = 0x8051;
constexpr GLenum kRgba8 = 0x8058;
constexpr GLenum kRgb5 = 0x8050;
constexpr GLenum kRgb565 = 0x8D62;
constexpr GLenum kRgba4 = 0x8056;
constexpr GLenum kRgb5A1 = 0x8057;
constexpr GLenum kR8 = 0x8229;
constexpr GLenum kLuminance8 = 0x8040;
constexpr GLenum kCompressedRgbaDxt1 = 0x83F1;
constexpr GLenum kTexture2d = 0x0DE1;
constexpr GLenum kTextureBinding2d = 0x8069;
constexpr GLenum kTextureMinFilter = 0x2801;
constexpr GLenum kTextureMagFilter = 0x2800;
constexpr GLenum kTextureWrapS = 0x2802;
constexpr GLenum kTextureWrapT = 0x2803;
constexpr GLenum kTextureBaseLevel = 0x813C;
constexpr GLenum kTextureMaxLevel = 0x813D;
constexpr GLenum kTextureSwizzleRgba = 0x8E46;
constexpr GLenum kTextureMaxAnisotropy = 0x84FE;
constexpr GLenum kLinear = 0x2601;
constexpr GLenum kLinearMipmapLinear = 0x2703;
constexpr GLenum kRepeat = 0x2901;
constexpr GLenum kUnpackAlignment = 0x0CF5;
constexpr GLenum kOne = 1;
constexpr GLenum kNoError = 0;

} // namespace

// None, and any value not handled, yields a zero internal format, which createTexture treats as
// unsupported; RGB565 falls back to kRgb5 when the context lacks RGB565 as an internal format.
GlTextureFormat glTextureFormat(TextureFormat format, const GlFeatures& features)
{
    switch (format) {
    case TextureFormat::XRGB8888:
        return {kRgb8, kBgra, kUnsignedByte, false, false};
    case TextureFormat::ARGB8888:
        return {kRgba8, kBgra, kUnsignedByte, false, false};
    case TextureFormat::RGB565:
        return {features.rgb565Internal ? kRgb565 : kRgb5, kRgb, kUnsignedShort565, false, false};
    case TextureFormat::ARGB4444:
        return {kRgba4, kBgra, kUnsignedShort4444Rev, false, false};
    case TextureFormat::ARGB1555:
        return {kRgb5A1, kBgra, kUnsignedShort1555Rev, false, false};
    case TextureFormat::DXT1:
        return {kCompressedRgbaDxt1, 0, 0, true, false};
    case TextureFormat::PAL8:
        // In the core profile PAL8 becomes a one-channel red texture whose swizzle, set in
        // createTexture, shows red in all three colour channels with alpha one.
        if (features.core)
            return {kR8, kRed, kUnsignedByte, false, true};
        return {kLuminance8, kLuminance, kUnsignedByte, false, false};
    case TextureFormat::None:
        break;
    }
    return {};
}

// The group is held weakly, so live textures do not keep the framework's context alive.
GlTexture::GlTexture(const PreparedTexture& texture, unsigned id, std::weak_ptr<const GlShareGroup> group)
    : TextureHandle(texture), id_(id), group_(std::move(group))
{
}

GlTexture::~GlTexture()
{
    // Once the framework has shut down its context, the texture went with
    // the share group; there is nothing left to delete.
    std::shared_ptr<const GlShareGroup> group = group_.lock();
    if (!group)
        return;
    // Current may borrow a view's context in the middle of painting or switch to the group's own;
    // deletion is skipped when neither can be made current.
    GlShareGroup::Current current(*group);
    if (current.ok()) {
        GLuint id = id_;
        current.gl()->glDeleteTextures(1, &id);
    }
}

std::unique_ptr<TextureHandle> GlTextureFactory::createTexture(const PreparedTexture& texture)
{
    std::shared_ptr<const GlShareGroup> group = group_.lock();
    // Null is returned for an expired group, an empty level list, a context that cannot be made
    // current, or an unsupported format.
    if (!group || texture.levels.empty())
        return nullptr;
    GlShareGroup::Current current(*group);
    if (!current.ok())
        return nullptr;
    QOpenGLFunctions* gl = current.gl();
    GlTextureFormat layout = glTextureFormat(texture.format, group->features());
    if (layout.internalFormat == 0)
        return nullptr;

    // Errors left by someone else would be taken for ours.
    for (int i = 0; i < 32 && gl->glGetError() != kNoError; ++i) {
    }
    // The binding and unpack alignment are saved because Current may have borrowed a view's
    // context, whose state must look untouched afterwards.
    GLint previousBinding = 0;
    GLint previousAlignment = 4;
    gl->glGetIntegerv(kTextureBinding2d, &previousBinding);
    gl->glGetIntegerv(kUnpackAlignment, &previousAlignment);

    GLuint id = 0;
    gl->glGenTextures(1, &id);
    gl->glBindTexture(kTexture2d, id);
    // Alignment 1 reads rows of any width without padding: a 3-pixel-wide RGB565 row is 6 bytes,
    // which the default alignment of 4 would expect padded to 8.
    gl->glPixelStorei(kUnpackAlignment, 1);
    const auto levelCount = static_cast<GLint>(texture.levels.size());
    gl->glTexParameteri(kTexture2d, kTextureBaseLevel, 0);
    // The top level is the last one supplied, so a partial chain is still complete: 3 levels give
    // levels 0 to 2, and a single level uses a non-mipmapped minifying filter.
    gl->glTexParameteri(kTexture2d, kTextureMaxLevel, levelCount - 1);
    gl->glTexParameteri(kTexture2d, kTextureMinFilter, static_cast<GLint>(levelCount > 1 ? kLinearMipmapLinear : kLinear));
    gl->glTexParameteri(kTexture2d, kTextureMagFilter, static_cast<GLint>(kLinear));
    gl->glTexParameteri(kTexture2d, kTextureWrapS, static_cast<GLint>(kRepeat));
    gl->glTexParameteri(kTexture2d, kTextureWrapT, static_cast<GLint>(kRepeat));
    if (group->features().anisotropy)
        gl->glTexParameterf(kTexture2d, kTextureMaxAnisotropy, group->features().maxAnisotropy);
    if (layout.greySwizzle) {
        const GLint swizzle[4] = {static_cast<GLint>(kRed), static_cast<GLint>(kRed), static_cast<GLint>(kRed),
                                  static_cast<GLint>(kOne)};
        gl->glTexParameteriv(kTexture2d, kTextureSwizzleRgba, swizzle);
    }

    bool ok = true;
    // Stops at the first level whose data is shorter than levelByteSize says, or whose upload
    // raises a GL error.
    for (GLint level = 0; level < levelCount && ok; ++level) {
        const TextureLevel& data = texture.levels[static_cast<std::size_t>(level)];
        if (data.data.size() < levelByteSize(texture.format, data.width, data.height)) {
            ok = false;
            break;
        }
        if (layout.compressed)
            gl->glCompressedTexImage2D(kTexture2d, level, layout.internalFormat, data.width, data.height, 0,
                                       static_cast<GLsizei>(data.data.size()), data.data.data());
        else
            gl->glTexImage2D(kTexture2d, level, static_cast<GLint>(layout.internalFormat), data.width, data.height, 0,
                             layout.pixelFormat, layout.pixelType, data.data.data());
        ok = gl->glGetError() == kNoError;
    }

    // The saved state is restored on both paths, before a failed texture is deleted.
    gl->glPixelStorei(kUnpackAlignment, previousAlignment);
    gl->glBindTexture(kTexture2d, static_cast<GLuint>(previousBinding));
    if (!ok) {
        gl->glDeleteTextures(1, &id);
        return nullptr;
    }
    // The factory's own weak pointer is handed on, so the texture holds the same non-owning link
    // to the group.
    return std::make_unique<GlTexture>(texture, id, group_);
}

} // namespace zotel
