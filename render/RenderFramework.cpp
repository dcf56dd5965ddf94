/*
 * Starts and stops the framework: it opens the log, records the machine and the display, and
 * creates one OpenGL context with an offscreen surface, which then belong to a GlShareGroup used
 * by the devices and the OpenGL texture factory. prepareApplication must run before the
 * QGuiApplication is constructed, and startUp after it exists. Until startUp succeeds, and again
 * after shutDown, the texture service works through a factory that refuses every texture. The
 * capabilities probed from the context set both the texture service's limits and the DeviceLimits
 * of each GlDevice made by createDevice.
 */
#include "render/RenderFramework.h"

#include "render/GlDevice.h"
#include "render/GlProbe.h"
#include "render/GlTextures.h"
#include "render/PlatformInfo.h"
#include "render/StartupLog.h"

#include "gamedata/FileLookup.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QScreen>
#include <QStandardPaths>
#include <QSurfaceFormat>

#include <chrono>

namespace zotel {

namespace {

// Textures asked for before start-up (or after shut-down) fail through this.
class NoTextureFactory : public TextureFactory {
public:
    std::unique_ptr<TextureHandle> createTexture(const PreparedTexture&) override { return nullptr; }
};

// A function-local static, so the framework's constructor can give the service a reference to it
// before anything else exists.
NoTextureFactory& noTextures()
{
    static NoTextureFactory factory;
    return factory;
}

// 16-bit displays get a 5-6-5 colour buffer with 16-bit depth and no stencil. Any other depth
// keeps Qt's default colour sizes with 24-bit depth and 8-bit stencil.
QSurfaceFormat requestedFormat(const ContextVersion& version, bool core, int colourDepth)
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(version.major, version.minor);
    // A compatibility request above 3.0 without DeprecatedFunctions
    // silently becomes core.
    format.setProfile(core ? QSurfaceFormat::CoreProfile : QSurfaceFormat::CompatibilityProfile);
    if (!core)
        format.setOption(QSurfaceFormat::DeprecatedFunctions);
    if (colourDepth == 16) {
        format.setRedBufferSize(5);
        format.setGreenBufferSize(6);
        format.setBlueBufferSize(5);
        format.setDepthBufferSize(16);
        format.setStencilBufferSize(0);
    } else {
        format.setDepthBufferSize(24);
        format.setStencilBufferSize(8);
    }
    return format;
}

// Compares major and then minor as a pair: 4.1 counts as at least 3.3, and 3.2 does not.
bool atLeast(const QSurfaceFormat& format, const ContextVersion& version)
{
    return std::make_pair(format.majorVersion(), format.minorVersion()) >= std::make_pair(version.major, version.minor);
}

// An empty option means the Qt location is used instead.
std::string folderOr(const std::string& folder, const QString& fallback)
{
    return folder.empty() ? fallback.toStdString() : folder;
}

} // namespace

RenderFramework& RenderFramework::instance()
{
    // Never destroyed: at exit the application object may already be gone,
    // and the context must not outlive it. shutDown() is the orderly end.
    static RenderFramework* framework = new RenderFramework;
    return *framework;
}

// The service starts on the refusing factory, so textures asked for before startUp fail instead of
// reaching a context that does not exist.
RenderFramework::RenderFramework() : service_(noTextures(), log_) {}

RenderFramework::~RenderFramework() = default;

void RenderFramework::prepareApplication()
{
    // Qt needs context sharing and the default format to be set before the QGuiApplication is
    // constructed. The default asks for a 3.3 core context.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QSurfaceFormat::setDefaultFormat(requestedFormat(ContextVersion{3, 3}, true, 32));
}

bool RenderFramework::openLog(const FrameworkOptions& options)
{
    std::string program = folderOr(options.programFolder, QCoreApplication::applicationDirPath());
    // The log goes next to the program first. When that folder is empty or the file cannot be
    // opened, it goes to the data folder, which is created first.
    if (!program.empty() && log_.openFile(joinPath(program, "log.txt")))
        return true;
    std::string data = folderOr(options.dataFolder, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    if (data.empty())
        return false;
    QDir().mkpath(QString::fromStdString(data));
    return log_.openFile(joinPath(data, "log.txt"));
}

bool RenderFramework::startUp(const FrameworkOptions& options)
{
    // A second call returns success and changes nothing.
    if (started_)
        return true;

    // 1. Reset the state.
    log_.close();
    log_.clearLastError();
    caps_ = FrameworkCaps{};
    // Resetting the log error, caps and service lets a start-up that failed earlier be retried
    // from a clean state.
    service_ = TextureService(noTextures(), log_);

    // 2-6. The log with its header and the machine's facts. A log that
    // cannot be written anywhere does not stop the program.
    openLog(options);
    writeLogHeader(log_, options.productTitle, options.maker,
                   formatLogText("Rendering framework: Qt %s with OpenGL, by The Qt Company", {qVersion()}));
    writePlatformFacts(log_, readPlatformFacts());

    // 7. OpenGL needs the graphical application object.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        const char* reason = "Could not load OpenGL - a graphical application is required!";
        log_.writef("ERROR: %s\n", {reason});
        log_.reportError(reason);
        return false;
    }

    // 8-11. The display.
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        log_.reportError("Could not get display adapter modes!");
        return false;
    }
    // Qt reports the screen size in device-independent pixels; the pixel ratio turns it into
    // physical pixels. For example, 1280 by 720 at a ratio of 1.5 gives 1920 by 1080.
    QSize pixels = screen->size() * screen->devicePixelRatio();
    DisplayFacts display{pixels.width(), pixels.height(), screen->depth()};
    caps_.screenWidth = display.width;
    caps_.screenHeight = display.height;
    caps_.screenDepth = display.depthBits;
    caps_.colourDepth = colourDepthFor(display.depthBits);
    writeDisplayFacts(log_, display);
    writeSurfaceRequest(log_, display);

    // 12-20. The context and what it offers.
    if (!createContext(options, display))
        return false;
    // The OpenGL factory is made only once the share group exists. The service then learns the
    // formats and the size limit probed from the context.
    factory_ = std::make_unique<GlTextureFactory>(group_);
    service_ = TextureService(*factory_, log_);
    service_.setFormatSupport(caps_.formats);
    service_.setMaxTextureSize(caps_.maxTextureSize);
    started_ = true;
    return true;
}

bool RenderFramework::createContext(const FrameworkOptions& options, const DisplayFacts& display)
{
    struct Attempt {
        ContextVersion version;
        bool core;
    };
    // The preferred version is tried as a core profile, then the fallback as a compatibility
    // profile; the first that works is kept.
    const Attempt attempts[] = {{options.preferred, true}, {options.fallback, false}};

    std::unique_ptr<QOpenGLContext> context;
    std::unique_ptr<QOffscreenSurface> surface;
    bool core = false;
    for (const Attempt& attempt : attempts) {
        QSurfaceFormat wanted = requestedFormat(attempt.version, attempt.core, caps_.colourDepth);
        context = std::make_unique<QOpenGLContext>();
        // Each context shares objects with Qt's global share context, which AA_ShareOpenGLContexts
        // provides, so its textures are visible to the views' contexts.
        context->setShareContext(QOpenGLContext::globalShareContext());
        context->setFormat(wanted);
        bool made = context->create();
        // Drivers may hand out another version or profile than asked for;
        // only what was asked for (or more) is usable.
        QSurfaceFormat got = context->format();
        // Asking for 3.3 core and getting 4.6 core passes. Getting 3.0, or a compatibility context
        // on the core attempt, fails. The fallback attempt does not check the profile.
        made = made && atLeast(got, attempt.version) &&
               (!attempt.core || got.profile() == QSurfaceFormat::CoreProfile);
        if (made) {
            surface = std::make_unique<QOffscreenSurface>();
            // The surface takes the format the context actually got, so makeCurrent pairs it with
            // a matching surface.
            surface->setFormat(got);
            surface->create();
            made = surface->isValid() && context->makeCurrent(surface.get());
        }
        if (made) {
            core = attempt.core;
            break;
        }
        // A failed attempt releases both objects, so context is null after the loop only when both
        // attempts failed.
        surface.reset();
        context.reset();
        // The fallback notice is written only after the first attempt fails.
        if (&attempt == &attempts[0])
            log_.writef("Failed to create an OpenGL %i.%i core profile context - resorting to an OpenGL %i.%i "
                        "context.\n",
                        {attempt.version.major, attempt.version.minor, options.fallback.major, options.fallback.minor});
    }
    if (!context) {
        log_.reportErrorf("Failed to create an OpenGL %i.%i context - aborting.",
                          {options.fallback.major, options.fallback.minor});
        return false;
    }

    QSurfaceFormat got = context->format();
    log_.writef("Running in OpenGL %i.%i mode.\n", {got.majorVersion(), got.minorVersion()});
    log_.writef(core ? "Using an OpenGL %i.%i core profile context.\n" : "Using an OpenGL %i.%i compatibility context.\n",
                {got.majorVersion(), got.minorVersion()});
    if (!core) {
        // Views made from now on ask for the same kind of context.
        QSurfaceFormat::setDefaultFormat(got);
    }

    GlFeatures features;
    ContextFacts facts = probeContext(*context, features);
    // Probing needs the context current. It is released again before the share group takes it
    // over.
    context->doneCurrent();
    writeContextFacts(log_, facts, display);

    caps_.glMajor = facts.major;
    caps_.glMinor = facts.minor;
    caps_.coreProfile = facts.core;
    caps_.hardwareRasterization = facts.hardwareRasterization;
    caps_.hardwareTnL = facts.hardwareRasterization;
    caps_.shaderMajor = facts.glslMajor;
    caps_.shaderMinor = facts.glslMinor;
    caps_.textureStages = facts.textureUnits;
    caps_.maxAnisotropy = facts.maxAnisotropy;
    caps_.maxTextureSize = facts.maxTextureSize;
    // largeTextures means a limit of at least 512 texels.
    caps_.largeTextures = facts.maxTextureSize >= 512;
    caps_.formats = formatSupportFrom(facts.textureFormats);
    // -1 stands for a driver that reports no video memory figure.
    caps_.totalTextureMemoryMiB = facts.totalVideoMiB.value_or(-1);
    // Smoothed lines count as a device feature only where the hardware draws
    // them: a software rasterizer emulates them at several times the cost of
    // plain lines, which a map of tens of thousands of walls cannot afford.
    caps_.antialiasedLines = facts.hardwareRasterization;

    // The share group takes ownership of the context and the surface; context() and makeCurrent()
    // rely on group_ from here on.
    group_ = std::make_shared<GlShareGroup>(std::move(context), std::move(surface), features);
    return true;
}

void RenderFramework::shutDown()
{
    // The service is moved to the refusing factory before the OpenGL factory is destroyed, and the
    // factory goes before the share group. Nothing is left referring to a destroyed factory, and
    // GlTextures still alive hold only weak pointers to the group.
    service_ = TextureService(noTextures(), log_);
    factory_.reset();
    group_.reset();
    // The closing line is written only when a start-up ran or a log is open, so shutDown without
    // startUp writes nothing.
    if (started_ || log_.isOpen()) {
        log_.write("Log file system closed.\n");
        log_.close();
    }
    started_ = false;
}

void RenderFramework::reportError(std::string_view text)
{
    log_.reportError(text);
}

DeviceLimits RenderFramework::deviceLimits() const
{
    DeviceLimits limits;
    limits.maxTextureSize = caps_.maxTextureSize;
    limits.textureStages = caps_.textureStages;
    limits.maxAnisotropy = caps_.maxAnisotropy;
    limits.antialiasedLines = caps_.antialiasedLines;
    return limits;
}

QOpenGLContext* RenderFramework::context() const
{
    return group_ ? group_->context() : nullptr;
}

std::unique_ptr<GlShareGroup::Current> RenderFramework::makeCurrent() const
{
    // Null when there is no share group or when the Current object reports through ok() that it
    // failed.
    if (!group_)
        return nullptr;
    auto current = std::make_unique<GlShareGroup::Current>(*group_);
    if (!current->ok())
        return nullptr;
    return current;
}

std::unique_ptr<GlDevice> RenderFramework::createDevice()
{
    std::unique_ptr<GlShareGroup::Current> scope;
    // A context already current on this thread is used as it is. Otherwise the framework's context
    // is made current through scope, which lives only for the device's construction.
    if (QOpenGLContext::currentContext() == nullptr) {
        scope = makeCurrent();
        if (!scope)
            return nullptr;
    }
    auto device = std::make_unique<GlDevice>(deviceLimits());
    // A device that fails its own check is dropped, and null is returned.
    if (!device->isValid())
        return nullptr;
    return device;
}

} // namespace zotel

// A C entry point that passes an error, with its source file and line, to the framework's error
// report as "message (file - line)". A null message or file prints as empty text, because LogArg
// turns a null pointer into empty text.
extern "C" void Error(const char* message, const char* sourceFile, int line)
{
    zotel::RenderFramework::instance().reportError(zotel::formatLogText("%s (%s - %i)", {message, sourceFile, line}));
}
