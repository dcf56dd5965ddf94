#pragma once
// The rendering framework: one per process, started once the application
// object exists and shut down before it goes.
//
// It owns the OpenGL context that every view shares textures with, the log
// file log.txt (the machine, the device and every failure), the last error
// text shown to the user when start-up fails, the capability and texture-
// format flags the renderers read, and the texture-creation service.
//
// Start-up order: log header, user, operating system, processor, memory;
// the display; the context, asking for OpenGL 3.3 core and falling back to
// 2.1 (said in the log); the device's facts, capabilities and formats.

#include "render/GlShareGroup.h"
#include "render/RenderDevice.h"
#include "render/RenderLog.h"
#include "render/StartupLog.h"
#include "render/TextureFormat.h"
#include "render/TextureService.h"

#include <memory>
#include <string>
#include <string_view>

namespace zotel {

class GlDevice;
class GlTextureFactory;

struct ContextVersion {
    int major = 0;
    int minor = 0;
};

struct FrameworkOptions {
    std::string productTitle = "Zotel";
    std::string maker = "Brimwether";
    // Where log.txt goes: the program folder when a file can be created
    // there, else the user's data folder. Empty: the executable's folder and
    // the application's data location.
    std::string programFolder;
    std::string dataFolder;
    // The context asked for first (core profile), and the one taken when it
    // cannot be had.
    ContextVersion preferred{3, 3};
    ContextVersion fallback{2, 1};
};

// The capability flags the renderers read once the framework has started.
struct FrameworkCaps {
    int glMajor = 0;
    int glMinor = 0;
    bool coreProfile = false;
    bool hardwareRasterization = false;
    bool hardwareTnL = false;
    int shaderMajor = 0; // GLSL version, for vertex and pixel shaders alike
    int shaderMinor = 0;
    int textureStages = 0;
    float maxAnisotropy = 0.0f;
    int maxTextureSize = 0;
    bool largeTextures = false; // maxTextureSize >= 512
    FormatSupport formats;
    int totalTextureMemoryMiB = -1; // -1 when no extension reports it
    bool antialiasedLines = false;
    int colourDepth = 32;
    int screenWidth = 0;
    int screenHeight = 0;
    int screenDepth = 0;
};

class RenderFramework {
public:
    static RenderFramework& instance();

    // Call before the QGuiApplication is made: every context is then made
    // in one share group, and views ask for the framework's context format.
    static void prepareApplication();

    // The start-up sequence; false when no usable context exists, with the
    // reason in lastError() and at the end of the log.
    bool startUp(const FrameworkOptions& options = {});
    // Releases the context and closes the log with "Log file system closed.".
    void shutDown();
    bool isStarted() const { return started_; }

    // Writes "ERROR: <text>" to the log and keeps the text as the last error.
    void reportError(std::string_view text);
    const std::string& lastError() const { return log_.lastError(); }
    RenderLog& log() { return log_; }

    const FrameworkCaps& caps() const { return caps_; }
    DeviceLimits deviceLimits() const;
    // The texture-creation service; it fails every texture until start-up.
    TextureService& textures() { return service_; }
    // The framework's own context; none before start-up.
    QOpenGLContext* context() const;
    // A device for the context current on the calling thread (a view's, in
    // its initializeGL), or the framework's own context when none is.
    std::unique_ptr<GlDevice> createDevice();
    // Makes a context of the share group current while it lives.
    std::unique_ptr<GlShareGroup::Current> makeCurrent() const;

private:
    RenderFramework();
    ~RenderFramework();
    bool openLog(const FrameworkOptions& options);
    bool createContext(const FrameworkOptions& options, const DisplayFacts& display);

    RenderLog log_;
    std::shared_ptr<GlShareGroup> group_;
    std::unique_ptr<GlTextureFactory> factory_;
    TextureService service_;
    FrameworkCaps caps_;
    bool started_ = false;
};

} // namespace zotel

// Records an error from anywhere in the program (plug-ins included) in the
// framework's log, as "<message> (<sourceFile> - <line>)", and keeps it as
// the last error. Null texts count as empty.
extern "C" __attribute__((visibility("default"))) void Error(const char* message, const char* sourceFile, int line);
