/*
 * Draws through OpenGL by Qt's wrappers, on a 2.1 context or a 3.3 core profile. The constructor
 * builds one shader program per flag combination below kProgramCount from a single source switched
 * by preprocessor defines, and creates one streaming vertex buffer that every draw refills. A
 * frame runs beginFrame, then setViewport, clear, setTransform and draw calls, then endFrame,
 * which turns off the capabilities, bindings and attribute arrays the frame used. draw uploads the
 * vertices, picks the program its batch needs, sets uniforms, textures and fixed state, and issues
 * the vertices in pieces; screen and world vertices each get a matrix into OpenGL clip space.
 */
#include "render/GlDevice.h"

#include "render/GlTextures.h"

#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLVertexArrayObject>

#include <algorithm>
#include <bit>
#include <cstddef>

namespace zotel {

// DeviceVertex colour is a 32-bit value with red in bits 16 to 23; on a little-endian machine its
// bytes lie blue, green, red, alpha, and the vertex shader reorders them with colour.zyxw.
static_assert(std::endian::native == std::endian::little,
              "vertex colours are read as the bytes blue, green, red, alpha");

namespace {

// Vertices per glDrawArrays call of a list (see GlDevice::draw).
constexpr std::size_t kDrawPieceVertices = 512;

constexpr GLenum kTexture0 = 0x84C0;
constexpr GLenum kTexture2d = 0x0DE1;
constexpr GLenum kTextureWrapS = 0x2802;
constexpr GLenum kTextureWrapT = 0x2803;
constexpr GLenum kRepeat = 0x2901;
constexpr GLenum kClampToEdge = 0x812F;
constexpr GLenum kTextureMinFilter = 0x2801;
constexpr GLenum kTextureMagFilter = 0x2800;
constexpr GLenum kTextureMaxAnisotropy = 0x84FE;
constexpr GLenum kNearest = 0x2600;
constexpr GLenum kLinear = 0x2601;
constexpr GLenum kNearestMipmapNearest = 0x2700;
constexpr GLenum kLinearMipmapLinear = 0x2703;
constexpr GLenum kBlend = 0x0BE2;
constexpr GLenum kCullFace = 0x0B44;
constexpr GLenum kDepthTest = 0x0B71;
constexpr GLenum kScissorTest = 0x0C11;
constexpr GLenum kLineSmooth = 0x0B20;
constexpr GLenum kProgramPointSize = 0x8642;
constexpr GLenum kPointSprite = 0x8861;
constexpr GLenum kFront = 0x0404;
constexpr GLenum kBack = 0x0405;
constexpr GLenum kCcw = 0x0901;
constexpr GLenum kLequal = 0x0203;
constexpr GLenum kSrcAlpha = 0x0302;
constexpr GLenum kOneMinusSrcAlpha = 0x0303;
constexpr GLenum kOne = 1;
constexpr GLenum kColorBufferBit = 0x4000;
constexpr GLenum kDepthBufferBit = 0x0100;
constexpr GLenum kStencilBufferBit = 0x0400;
constexpr GLenum kFloat = 0x1406;
constexpr GLenum kUnsignedByte = 0x1401;
constexpr GLenum kPoints = 0x0000;
constexpr GLenum kLines = 0x0001;
constexpr GLenum kLineStrip = 0x0003;
constexpr GLenum kTriangles = 0x0004;
constexpr GLenum kTriangleStrip = 0x0005;
constexpr GLenum kTriangleFan = 0x0006;

// The shaders are written once for GLSL 1.20 (OpenGL 2.1) and 3.30 core;
// the macros bridge the two dialects.
const char* const kVertexShader = R"(
#if __VERSION__ >= 130
#define ATTRIBUTE in
#define VARYING out
#else
#define ATTRIBUTE attribute
#define VARYING varying
#endif
ATTRIBUTE vec3 position;
uniform mat4 transform;
uniform float pointSize;
#ifndef DRAW_COLOUR
ATTRIBUTE vec4 colour;
VARYING vec4 vertexColour;
#endif
#ifdef TEX_COORD
ATTRIBUTE vec2 texCoord;
VARYING vec2 vertexTexCoord;
#endif
void main()
{
    gl_Position = transform * vec4(position, 1.0);
#ifndef DRAW_COLOUR
    vertexColour = colour.zyxw;
#endif
#ifdef TEX_COORD
    vertexTexCoord = texCoord;
#endif
    gl_PointSize = pointSize;
}
)";

// Starts from the uniform drawColour or the interpolated vertex colour, multiplies by the main
// texture, then lays the overlay over it by the overlay's alpha and adds that alpha, capped at 1.
// Sprites sample at gl_PointCoord, other textured programs at the vertex texture coordinate.
const char* const kFragmentShader = R"(
#if __VERSION__ >= 130
#define VARYING in
out vec4 fragmentColour;
#define SAMPLE texture
#else
#define VARYING varying
#define fragmentColour gl_FragColor
#define SAMPLE texture2D
#endif
#ifdef DRAW_COLOUR
uniform vec4 drawColour;
#else
VARYING vec4 vertexColour;
#endif
#ifdef TEX_COORD
VARYING vec2 vertexTexCoord;
#endif
uniform sampler2D mainTexture;
uniform sampler2D overlayTexture;
void main()
{
#ifdef POINT_SPRITE
    vec2 uv = gl_PointCoord;
#elif defined(TEX_COORD)
    vec2 uv = vertexTexCoord;
#endif
#ifdef DRAW_COLOUR
    vec4 colour = drawColour;
#else
    vec4 colour = vertexColour;
#endif
#ifdef USE_TEXTURE
    colour *= SAMPLE(mainTexture, uv);
#endif
#ifdef USE_OVERLAY
    vec4 overlay = SAMPLE(overlayTexture, uv);
    colour.rgb = mix(colour.rgb, overlay.rgb, overlay.a);
    colour.a = min(colour.a + overlay.a, 1.0);
#endif
    fragmentColour = colour;
}
)";

// These locations are bound before every link, so all programs share them and draw sets the
// attribute pointers the same way whichever program is chosen.
enum Attribute : GLuint { kPosition = 0, kColour = 1, kTexCoord = 2 };

GLenum glPrimitive(Primitive primitive)
{
    switch (primitive) {
    case Primitive::PointList:
        return kPoints;
    case Primitive::LineList:
        return kLines;
    case Primitive::LineStrip:
        return kLineStrip;
    case Primitive::TriangleList:
        return kTriangles;
    case Primitive::TriangleStrip:
        return kTriangleStrip;
    case Primitive::TriangleFan:
        return kTriangleFan;
    }
    // Reached only for a value outside the enumeration.
    return kTriangles;
}

void setEnabled(QOpenGLFunctions* gl, GLenum capability, bool on)
{
    if (on)
        gl->glEnable(capability);
    else
        gl->glDisable(capability);
}

} // namespace

// Maps pixel coordinates to clip space for row vectors, with the translation in row 3. For a
// viewport at x 0 and 800 wide, px 0 gives 0 + 1 / 800 - 1 = -0.99875, the centre of the first
// pixel; screen z from 0 to 1 becomes -1 to 1. Zero or negative sizes count as 1, so nothing
// divides by zero.
Matrix4 screenToGlClip(const Viewport& v)
{
    // Window x = px + 0.5 (pixel centres), so across the viewport
    // ndc = 2 * (px + 0.5 - v.x) / v.width - 1; y runs the other way.
    Matrix4 m;
    float w = v.width > 0 ? static_cast<float>(v.width) : 1.0f;
    float h = v.height > 0 ? static_cast<float>(v.height) : 1.0f;
    m(0, 0) = 2.0f / w;
    m(3, 0) = (1.0f - 2.0f * static_cast<float>(v.x)) / w - 1.0f;
    m(1, 1) = -2.0f / h;
    m(3, 1) = 1.0f - (1.0f - 2.0f * static_cast<float>(v.y)) / h;
    m(2, 2) = 2.0f;
    m(3, 2) = -1.0f;
    m(3, 3) = 1.0f;
    return m;
}

Matrix4 worldToGlClip(const Matrix4& view, const Matrix4& projection)
{
    // Projection leaves depth from 0 to 1; this maps it to OpenGL's -1 to 1 by z' = 2z - w, and
    // comes last because row vectors apply the matrices from left to right.
    Matrix4 depth = Matrix4::identity();
    depth(2, 2) = 2.0f;
    depth(3, 2) = -1.0f;
    return view * projection * depth;
}

GlDevice::GlDevice(const DeviceLimits& limits) : limits_(limits)
{
    // Without a current context the constructor returns before valid_ is set.
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (context == nullptr)
        return;
    gl_ = context->functions();
    core_ = context->format().profile() == QSurfaceFormat::CoreProfile;
    // Any compile or link failure releases what was built and returns before valid_ is set.
    for (unsigned flags = 0; flags < kProgramCount; ++flags)
        if (!buildProgram(flags)) {
            release();
            return;
        }

    buffer_ = std::make_unique<QOpenGLBuffer>(QOpenGLBuffer::VertexBuffer);
    buffer_->setUsagePattern(QOpenGLBuffer::StreamDraw);
    if (!buffer_->create()) {
        release();
        return;
    }
    // The core profile draws nothing without a vertex array object.
    vertexArray_ = std::make_unique<QOpenGLVertexArrayObject>();
    // The compatibility profile can still draw through the default attribute state, so only the
    // core profile gives up without a vertex array object.
    if (!vertexArray_->create()) {
        vertexArray_.reset();
        if (core_) {
            release();
            return;
        }
    }
    valid_ = true;
}

bool GlDevice::buildProgram(unsigned flags)
{
    QByteArray header = core_ ? "#version 330 core\n" : "#version 120\n";
    if ((flags & kTextured) != 0)
        header += "#define USE_TEXTURE\n";
    if ((flags & kOverlaid) != 0)
        header += "#define USE_OVERLAY\n";
    if ((flags & kSprite) != 0)
        header += "#define POINT_SPRITE\n";
    else if ((flags & (kTextured | kOverlaid)) != 0)
        header += "#define TEX_COORD\n";
    if ((flags & kOneColour) != 0)
        header += "#define DRAW_COLOUR\n";

    auto program = std::make_unique<QOpenGLShaderProgram>();
    if (!program->addShaderFromSourceCode(QOpenGLShader::Vertex, header + kVertexShader) ||
        !program->addShaderFromSourceCode(QOpenGLShader::Fragment, header + kFragmentShader))
        return false;
    // Locations bound here take effect at the link below.
    program->bindAttributeLocation("position", kPosition);
    program->bindAttributeLocation("colour", kColour);
    program->bindAttributeLocation("texCoord", kTexCoord);
    if (!program->link())
        return false;
    Program& slot = programs_[flags];
    slot.transformLocation = program->uniformLocation("transform");
    slot.pointSizeLocation = program->uniformLocation("pointSize");
    // drawColour exists only in DRAW_COLOUR programs; elsewhere its location is -1, which
    // glUniform ignores.
    slot.colourLocation = program->uniformLocation("drawColour");
    program->bind();
    // The samplers stay on units 0 and 1 for the program's life, the units draw binds.
    program->setUniformValue("mainTexture", 0);
    program->setUniformValue("overlayTexture", 1);
    program->release();
    slot.program = std::move(program);
    return true;
}

GlDevice::~GlDevice()
{
    release();
}

void GlDevice::release()
{
    // Qt's wrappers free their objects only with a current context; without
    // one they are simply forgotten, as the context took them with it.
    if (vertexArray_) {
        vertexArray_->destroy();
        vertexArray_.reset();
    }
    if (buffer_) {
        buffer_->destroy();
        buffer_.reset();
    }
    // Resetting a slot frees its shader program.
    for (Program& slot : programs_)
        slot = Program{};
    boundProgram_ = nullptr;
    valid_ = false;
    gl_ = nullptr;
}

void GlDevice::beginFrame(int width, int height)
{
    targetWidth_ = width;
    targetHeight_ = height;
    viewport_ = Viewport{0, 0, width, height, 0.0f, 1.0f};
    // Frame state is reset before the validity check, so viewport and transform are defined even
    // for an invalid device.
    worldToClip_ = worldToGlClip(Matrix4::identity(), Matrix4::identity());
    if (!isValid())
        return;
    applyViewport();
    gl_->glDisable(kScissorTest);
    gl_->glFrontFace(kCcw);
    gl_->glEnable(kProgramPointSize);
    // Point sprites are always on in the core profile, which has no such switch.
    if (!core_)
        gl_->glEnable(kPointSprite);
    // Forgets the cached program so the frame's first draw binds its own.
    boundProgram_ = nullptr;
    // The vertex array is bound before the attribute arrays are enabled, so that it holds their
    // enabled state.
    if (vertexArray_)
        vertexArray_->bind();
    buffer_->bind();
    gl_->glEnableVertexAttribArray(kPosition);
    gl_->glEnableVertexAttribArray(kColour);
    gl_->glEnableVertexAttribArray(kTexCoord);
}

void GlDevice::endFrame()
{
    if (!isValid())
        return;
    gl_->glDisable(kBlend);
    gl_->glDisable(kCullFace);
    gl_->glDisable(kDepthTest);
    gl_->glDisable(kLineSmooth);
    gl_->glDepthMask(GL_TRUE);
    // Going from unit 1 down leaves unit 0 active once both are unbound.
    for (int unit = 1; unit >= 0; --unit) {
        gl_->glActiveTexture(kTexture0 + static_cast<GLenum>(unit));
        gl_->glBindTexture(kTexture2d, 0);
    }
    gl_->glDisableVertexAttribArray(kPosition);
    gl_->glDisableVertexAttribArray(kColour);
    gl_->glDisableVertexAttribArray(kTexCoord);
    buffer_->release();
    if (vertexArray_)
        vertexArray_->release();
    if (boundProgram_ != nullptr)
        boundProgram_->program->release();
    boundProgram_ = nullptr;
}

void GlDevice::setViewport(const Viewport& viewport)
{
    viewport_ = viewport;
    if (isValid())
        applyViewport();
}

void GlDevice::applyViewport()
{
    // OpenGL counts rows from the bottom of the target.
    gl_->glViewport(viewport_.x, targetHeight_ - viewport_.y - viewport_.height, viewport_.width, viewport_.height);
    gl_->glDepthRangef(viewport_.minDepth, viewport_.maxDepth);
}

void GlDevice::clear(std::uint32_t argb, bool colour, bool depth)
{
    if (!isValid() || (!colour && !depth))
        return;
    // A clear of the whole target needs no scissor, and a software
    // rasterizer clears a whole target far faster than a rectangle of it.
    const bool whole = viewport_.x <= 0 && viewport_.y <= 0 && viewport_.x + viewport_.width >= targetWidth_ &&
                       viewport_.y + viewport_.height >= targetHeight_;
    if (!whole) {
        gl_->glEnable(kScissorTest);
        gl_->glScissor(viewport_.x, targetHeight_ - viewport_.y - viewport_.height, viewport_.width,
                       viewport_.height);
    }
    GLbitfield mask = 0;
    if (colour) {
        // argb holds alpha in bits 24 to 31, then red, green and blue, so 0xFF0000FF clears to
        // opaque blue.
        auto channel = [argb](int shift) { return static_cast<float>((argb >> shift) & 0xFFu) / 255.0f; };
        gl_->glClearColor(channel(16), channel(8), channel(0), channel(24));
        mask |= kColorBufferBit;
    }
    if (depth) {
        // The stencil shares its words with the depth and is never used:
        // clearing both together spares the driver a masked write of every
        // depth word.
        gl_->glDepthMask(GL_TRUE);
        gl_->glClearDepthf(1.0f);
        gl_->glStencilMask(0xFFFFFFFFu);
        gl_->glClearStencil(0);
        mask |= kDepthBufferBit | kStencilBufferBit;
    }
    gl_->glClear(mask);
    // Leaves the scissor off, as beginFrame set it.
    if (!whole)
        gl_->glDisable(kScissorTest);
}

void GlDevice::setTransform(const Matrix4& view, const Matrix4& projection)
{
    worldToClip_ = worldToGlClip(view, projection);
}

void GlDevice::bindTexture(int unit, const TextureHandle* texture, TextureAddress address, TextureFilter filter)
{
    gl_->glActiveTexture(kTexture0 + static_cast<GLenum>(unit));
    // Anything that is not a GlTexture, null included, unbinds the unit.
    auto* glTexture = const_cast<GlTexture*>(dynamic_cast<const GlTexture*>(texture));
    if (glTexture == nullptr) {
        gl_->glBindTexture(kTexture2d, 0);
        return;
    }
    gl_->glBindTexture(kTexture2d, glTexture->id());
    // The texture remembers its last wrap and filter, so its parameters are set only when they
    // change.
    if (glTexture->address != address) {
        GLint mode = static_cast<GLint>(address == TextureAddress::Wrap ? kRepeat : kClampToEdge);
        gl_->glTexParameteri(kTexture2d, kTextureWrapS, mode);
        gl_->glTexParameteri(kTexture2d, kTextureWrapT, mode);
        glTexture->address = address;
    }
    if (glTexture->filter != filter) {
        // Mipmapped textures filter between levels: nearest level and texel for Point, trilinear
        // otherwise.
        bool mipmapped = glTexture->levelCount() > 1;
        bool point = filter == TextureFilter::Point;
        GLenum minFilter = point ? (mipmapped ? kNearestMipmapNearest : kNearest)
                                 : (mipmapped ? kLinearMipmapLinear : kLinear);
        gl_->glTexParameteri(kTexture2d, kTextureMinFilter, static_cast<GLint>(minFilter));
        gl_->glTexParameteri(kTexture2d, kTextureMagFilter, static_cast<GLint>(point ? kNearest : kLinear));
        // Non-anisotropic filters set anisotropy back to 1, so an earlier anisotropic setting does
        // not persist.
        if (limits_.maxAnisotropy > 1.0f)
            gl_->glTexParameterf(kTexture2d, kTextureMaxAnisotropy,
                                 filter == TextureFilter::Anisotropic ? limits_.maxAnisotropy : 1.0f);
        glTexture->filter = filter;
    }
}

void GlDevice::draw(Primitive primitive, std::span<const DeviceVertex> vertices, const DrawState& state)
{
    if (!isValid() || vertices.empty())
        return;

    // Every draw refills the one stream buffer with its own vertices, and the attribute offsets
    // below point into it.
    buffer_->allocate(vertices.data(), static_cast<int>(vertices.size_bytes()));
    const auto stride = static_cast<GLsizei>(sizeof(DeviceVertex));
    gl_->glVertexAttribPointer(kPosition, 3, kFloat, GL_FALSE, stride,
                               reinterpret_cast<const void*>(offsetof(DeviceVertex, x)));
    gl_->glVertexAttribPointer(kColour, 4, kUnsignedByte, GL_TRUE, stride,
                               reinterpret_cast<const void*>(offsetof(DeviceVertex, colour)));
    gl_->glVertexAttribPointer(kTexCoord, 2, kFloat, GL_FALSE, stride,
                               reinterpret_cast<const void*>(offsetof(DeviceVertex, u)));

    // Only textures of this device's kind can be sampled; any other draws
    // as no texture.
    bool textured = dynamic_cast<const GlTexture*>(state.texture) != nullptr;
    bool overlay = dynamic_cast<const GlTexture*>(state.overlay) != nullptr && limits_.textureStages >= 2;
    // A batch of one colour (the map's lines and points) takes it from a
    // uniform, which spares a software rasterizer the per-primitive set-up
    // and per-pixel interpolation of a colour that does not vary.
    const std::uint32_t firstColour = vertices.front().colour;
    const bool oneColour = std::all_of(vertices.begin(), vertices.end(),
                                       [firstColour](const DeviceVertex& v) { return v.colour == firstColour; });
    unsigned flags = (textured ? kTextured : 0u) | (overlay ? kOverlaid : 0u) |
                     (primitive == Primitive::PointList && state.pointSprite ? kSprite : 0u) |
                     (oneColour ? kOneColour : 0u);
    const Program& program = programs_[flags];
    // The bound program stays cached across draws until beginFrame or endFrame forgets it.
    if (boundProgram_ != &program) {
        program.program->bind();
        boundProgram_ = &program;
    }

    // The transform is set on every draw, since draws in a row with the same program may use
    // different spaces.
    Matrix4 transform = state.space == VertexSpace::Screen ? screenToGlClip(viewport_) : worldToClip_;
    // Row vectors times M equal M transposed times column vectors, which is
    // what OpenGL reads from row-major storage.
    gl_->glUniformMatrix4fv(program.transformLocation, 1, GL_FALSE, &transform.m[0][0]);
    gl_->glUniform1f(program.pointSizeLocation, state.pointSize);
    if (oneColour) {
        // The same conversion as the normalized byte attribute's.
        auto channel = [firstColour](int shift) {
            return static_cast<float>((firstColour >> shift) & 0xFFu) / 255.0f;
        };
        gl_->glUniform4f(program.colourLocation, channel(16), channel(8), channel(0), channel(24));
    }
    // A point sprite lies square on the screen, so its footprint in the
    // texture is never stretched and anisotropic filtering samples just what
    // bilinear filtering does, at a high price on software rasterizers.
    TextureFilter filter = state.filter;
    if ((flags & kSprite) != 0 && filter == TextureFilter::Anisotropic)
        filter = TextureFilter::Linear;
    // Unit 1 goes first so that unit 0 is left active.
    bindTexture(1, overlay ? state.overlay : nullptr, state.address, filter);
    bindTexture(0, textured ? state.texture : nullptr, state.address, filter);

    setEnabled(gl_, kBlend, state.blend != BlendMode::Opaque);
    if (state.blend == BlendMode::AlphaBlend)
        gl_->glBlendFuncSeparate(kSrcAlpha, kOneMinusSrcAlpha, kOne, kOneMinusSrcAlpha);
    else if (state.blend == BlendMode::Additive)
        gl_->glBlendFunc(kOne, kOne);

    // Front faces are counter-clockwise on the screen.
    setEnabled(gl_, kCullFace, state.cull != CullMode::None);
    if (state.cull != CullMode::None)
        gl_->glCullFace(state.cull == CullMode::Clockwise ? kBack : kFront);

    setEnabled(gl_, kDepthTest, state.depthTest != DepthTest::Off);
    // Every depth test mode other than Off compares with less-or-equal.
    gl_->glDepthFunc(kLequal);
    gl_->glDepthMask(state.depthWrite ? GL_TRUE : GL_FALSE);
    // Smoothing needs both the draw's request and the device's support.
    setEnabled(gl_, kLineSmooth, state.antialiasedLines && limits_.antialiasedLines);

    // Lists go down in pieces: Mesa's software pipeline, which clips the
    // triangles that cross a frustum plane, walks every vertex of the draw
    // each time its small output buffer fills, so one draw of many thousand
    // vertices costs time that grows with the square of its size.
    const std::size_t perPrimitive = primitive == Primitive::TriangleList ? 3 : primitive == Primitive::LineList ? 2 : 1;
    const bool splittable = primitive == Primitive::TriangleList || primitive == Primitive::LineList ||
                            primitive == Primitive::PointList;
    // A triangle list goes in pieces of 512 / 3 * 3 = 510 vertices, so 1200 vertices draw as 510,
    // 510 and 180; strips and fans cannot be cut without repeating vertices, so they go down
    // whole.
    const std::size_t piece = splittable ? kDrawPieceVertices / perPrimitive * perPrimitive : vertices.size();
    for (std::size_t first = 0; first < vertices.size(); first += piece) {
        const std::size_t count = std::min(piece, vertices.size() - first);
        gl_->glDrawArrays(glPrimitive(primitive), static_cast<GLint>(first), static_cast<GLsizei>(count));
    }
}

} // namespace zotel
