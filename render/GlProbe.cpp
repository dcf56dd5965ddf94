/*
 * Queries the current context once for the facts the startup log records and the features the
 * texture code uses, filling the returned ContextFacts and the GlFeatures passed in. Versions and
 * buffer sizes come from the context's QSurfaceFormat, while strings and limits come from
 * glGetString and glGetIntegerv through two helpers. Limits, anisotropy and video memory are read
 * only where the version or an extension says the query exists. The format table is then walked in
 * order: each row is first judged by what the version and extensions promise, then, where the
 * internal-format query exists, by the driver's own answer.
 */
#include "render/GlProbe.h"

#include "gamedata/TextNumbers.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFunctions>
#include <QtGui/qopenglcontext_platform.h>

#include <algorithm>
#include <utility>

namespace zotel {

namespace {

constexpr GLenum kVendor = 0x1F00;
constexpr GLenum kRenderer = 0x1F01;
constexpr GLenum kVersion = 0x1F02;
constexpr GLenum kShadingLanguageVersion = 0x8B8C;
constexpr GLenum kMaxTextureSize = 0x0D33;
constexpr GLenum kMaxTextureImageUnits = 0x8872;
constexpr GLenum kMaxElementsVertices = 0x80E8;
constexpr GLenum kMaxElementsIndices = 0x80E9;
constexpr GLenum kMaxSamples = 0x8D57;
constexpr GLenum kMaxAnisotropy = 0x84FF;
constexpr GLenum kGpuMemoryTotalNvx = 0x9048;
constexpr GLenum kGpuMemoryAvailableNvx = 0x9049;
constexpr GLenum kTextureFreeMemoryAti = 0x87FC;
constexpr GLenum kTexture2d = 0x0DE1;
constexpr GLenum kInternalFormatSupported = 0x826F;
constexpr int kRendererVideoMemoryMesa = 0x8187;

// The capability a format row needs before it can be listed as supported; Pal8 has its own rule,
// which depends on the profile.
enum class Need { Always, Gl30, S3tc, Pal8 };

struct FormatRow {
    const char* name;
    GLenum internalFormat;
    Need need;
};

// The formats the log lists, in its order, with their OpenGL counterparts.
const FormatRow kFormats[] = {
    {"RGB888", 0x8051, Need::Always},        {"ARGB8888", 0x8058, Need::Always},
    {"XRGB8888", 0x8051, Need::Always},      {"RGB565", 0x8D62, Need::Always},
    {"XRGB1555", 0x8050, Need::Always},      {"ARGB1555", 0x8057, Need::Always},
    {"ARGB4444", 0x8056, Need::Always},      {"RGB332", 0x2A10, Need::Always},
    {"XRGB4444", 0x804F, Need::Always},      {"ABGR2101010", 0x8059, Need::Always},
    {"ABGR8888", 0x8058, Need::Always},      {"XBGR8888", 0x8051, Need::Always},
    {"GR1616", 0x822C, Need::Gl30},          {"ARGB2101010", 0x8059, Need::Always},
    {"ABGR16161616", 0x805B, Need::Always},  {"PAL8", 0x8229, Need::Pal8},
    {"L8", 0x8229, Need::Gl30},              {"L16", 0x822A, Need::Gl30},
    {"A8L8", 0x822B, Need::Gl30},            {"DXT1", 0x83F1, Need::S3tc},
    {"DXT3", 0x83F2, Need::S3tc},            {"DXT5", 0x83F3, Need::S3tc},
    {"R16f", 0x822D, Need::Gl30},            {"GR16f16f", 0x822F, Need::Gl30},
    {"ABGR16f16f16f16f", 0x881A, Need::Gl30}, {"R32f", 0x822E, Need::Gl30},
    {"GR32f32f", 0x8230, Need::Gl30},        {"ABGR32f32f32f32f", 0x8814, Need::Gl30},
};

// A null answer, as for a name the context does not know, becomes an empty string, so the facts
// never hold a string built from a null pointer.
std::string glText(QOpenGLFunctions* gl, GLenum name)
{
    const GLubyte* text = gl->glGetString(name);
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

// A failed query leaves the variable untouched, so an unknown enumerant reads as 0.
GLint glInteger(QOpenGLFunctions* gl, GLenum name)
{
    GLint value = 0;
    gl->glGetIntegerv(name, &value);
    // An enumerant this context does not know leaves an error behind.
    while (gl->glGetError() != 0) {
    }
    return value;
}

} // namespace

ContextFacts probeContext(QOpenGLContext& context, GlFeatures& features)
{
    QOpenGLFunctions* gl = context.functions();
    QSurfaceFormat format = context.format();
    ContextFacts facts;
    facts.major = format.majorVersion();
    facts.minor = format.minorVersion();
    facts.core = format.profile() == QSurfaceFormat::CoreProfile;
    facts.vendor = glText(gl, kVendor);
    facts.renderer = glText(gl, kRenderer);
    facts.version = glText(gl, kVersion);
    std::string glsl = glText(gl, kShadingLanguageVersion);
    facts.glslMajor = parseInt(glsl);
    // The minor GLSL version is set only when the string has a dot; otherwise it keeps the default
    // ContextFacts gives it.
    if (std::size_t dot = glsl.find('.'); dot != std::string::npos)
        facts.glslMinor = parseInt(std::string_view(glsl).substr(dot + 1));
    facts.redBits = format.redBufferSize();
    facts.greenBits = format.greenBufferSize();
    facts.blueBits = format.blueBufferSize();
    // Qt reports -1 for an alpha or stencil size that was never set, so only these two are clamped
    // to 0; the other sizes are stored as Qt reports them.
    facts.alphaBits = std::max(format.alphaBufferSize(), 0);
    facts.depthBits = format.depthBufferSize();
    facts.stencilBits = std::max(format.stencilBufferSize(), 0);

    // Pairs compare major first, then minor, so (3,3) passes the 3.0 test, (2,1) fails it and
    // (4,1) passes the 4.1 test for RGB565.
    auto version = std::make_pair(facts.major, facts.minor);
    bool gl30 = version >= std::make_pair(3, 0);
    // Without GL 3.0 or the framebuffer object extension the sample limit is not queried and keeps
    // its default.
    if (gl30 || context.hasExtension("GL_ARB_framebuffer_object"))
        facts.maxSamples = glInteger(gl, kMaxSamples);
    facts.maxElementsVertices = glInteger(gl, kMaxElementsVertices);
    facts.maxElementsIndices = glInteger(gl, kMaxElementsIndices);
    facts.maxTextureSize = glInteger(gl, kMaxTextureSize);
    facts.textureUnits = glInteger(gl, kMaxTextureImageUnits);
    // Judged from the renderer string alone.
    facts.hardwareRasterization = !isSoftwareRenderer(facts.renderer);

    features.core = facts.core;
    features.rgb565Internal = version >= std::make_pair(4, 1) || context.hasExtension("GL_ARB_ES2_compatibility");
    features.swizzle = version >= std::make_pair(3, 3) || context.hasExtension("GL_ARB_texture_swizzle") ||
                       context.hasExtension("GL_EXT_texture_swizzle");
    features.anisotropy = context.hasExtension("GL_EXT_texture_filter_anisotropic") ||
                          context.hasExtension("GL_ARB_texture_filter_anisotropic") ||
                          version >= std::make_pair(4, 6);
    // Without anisotropic filtering, features.maxAnisotropy keeps 1.0 and facts.maxAnisotropy is
    // left as ContextFacts sets it.
    if (features.anisotropy) {
        GLfloat level = 0.0f;
        gl->glGetFloatv(kMaxAnisotropy, &level);
        features.maxAnisotropy = level;
        facts.maxAnisotropy = level;
    }

    // Video memory: whichever extension of the driver reports it (in KiB).
    if (context.hasExtension("GL_NVX_gpu_memory_info")) {
        // Integer division truncates: 8388608 KiB gives 8192 MiB, and anything under 1024 KiB
        // gives 0.
        facts.totalVideoMiB = glInteger(gl, kGpuMemoryTotalNvx) / 1024;
        facts.availableVideoMiB = glInteger(gl, kGpuMemoryAvailableNvx) / 1024;
    } else if (context.hasExtension("GL_ATI_meminfo")) {
        // This query writes four integers; only the first is kept, as available memory, and the
        // total stays unset so the GLX path below may still fill it.
        GLint free[4] = {};
        gl->glGetIntegerv(kTextureFreeMemoryAti, free);
        facts.availableVideoMiB = free[0] / 1024;
    }
#if QT_CONFIG(xcb_glx_plugin)
    // Tried only when no extension supplied a total and the context is a GLX one; the function is
    // looked up by name, so the pointer is null when the driver lacks it, and both a nonzero
    // return and a positive size are required before the total is taken.
    if (!facts.totalVideoMiB && context.nativeInterface<QNativeInterface::QGLXContext>() != nullptr) {
        // GLX_MESA_query_renderer, in MiB.
        using Query = int (*)(int attribute, unsigned int* value);
        auto query = reinterpret_cast<Query>(context.getProcAddress("glXQueryCurrentRendererIntegerMESA"));
        unsigned int megabytes = 0;
        if (query != nullptr && query(kRendererVideoMemoryMesa, &megabytes) != 0 && megabytes > 0)
            facts.totalVideoMiB = static_cast<int>(megabytes);
    }
#endif

    // The driver is asked about formats only on GL 4.3 or with the query extension; otherwise
    // extra stays null and each row rests on version and extensions alone.
    bool canQuery = version >= std::make_pair(4, 3) || context.hasExtension("GL_ARB_internalformat_query2");
    QOpenGLExtraFunctions* extra = canQuery ? context.extraFunctions() : nullptr;
    bool s3tc = context.hasExtension("GL_EXT_texture_compression_s3tc");
    bool rg = gl30 || context.hasExtension("GL_ARB_texture_rg");
    for (const FormatRow& row : kFormats) {
        bool supported = true;
        switch (row.need) {
        case Need::Always:
            break;
        case Need::Gl30:
            supported = rg;
            break;
        case Need::S3tc:
            supported = s3tc;
            break;
        // For example, a 3.2 core context without a swizzle extension lists PAL8 as unsupported,
        // while any compatibility context lists it as supported.
        case Need::Pal8:
            // Grey levels: R8 shown through a swizzle in the core profile,
            // a luminance texture otherwise.
            supported = !facts.core || (rg && features.swizzle);
            break;
        }
        // PAL8 outside the core profile is not put to the driver, because its row's internal
        // format is the one used for the core-profile red texture, not the luminance texture used
        // otherwise.
        if (supported && extra != nullptr && !(row.need == Need::Pal8 && !facts.core)) {
            GLint answer = 0;
            // Only one value is asked for; an answer of 0 marks the format unsupported, and any
            // error the query raises is drained so it is not taken for a later call's.
            extra->glGetInternalformativ(kTexture2d, row.internalFormat, kInternalFormatSupported, 1, &answer);
            supported = answer != 0;
            while (gl->glGetError() != 0) {
            }
        }
        // Every row is pushed, supported or not, so the log lists the whole table in its order.
        facts.textureFormats.push_back(TextureFormatProbe{row.name, supported});
    }
    return facts;
}

} // namespace zotel
