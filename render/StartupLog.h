#pragma once
// The lines the framework writes to its log while it starts: the header,
// the machine, the display and the OpenGL context with its capabilities and
// texture formats. The facts are gathered elsewhere (PlatformInfo.h, the
// OpenGL framework); here they only become text, so the texts can be checked
// without a display.

#include "render/PlatformInfo.h"
#include "render/RenderLog.h"
#include "render/TextureFormat.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zotel {

// The primary screen.
struct DisplayFacts {
    int width = 0;
    int height = 0;
    int depthBits = 0; // bits per pixel of the desktop
};

// Texture format names as the log writes them ("RGB565"), for the screen
// depths the framework knows; "" for others.
std::string_view displayFormatName(int depthBits);
// The colour depth used for drawing: 16 on a 15- or 16-bit desktop, else 32.
int colourDepthFor(int depthBits);

struct TextureFormatProbe {
    std::string name; // "ARGB8888"
    bool supported = false;
};

struct ContextFacts {
    int major = 0;
    int minor = 0;
    bool core = false;
    std::string vendor;
    std::string renderer;
    std::string version;
    int glslMajor = 0;
    int glslMinor = 0;
    int redBits = 0;
    int greenBits = 0;
    int blueBits = 0;
    int alphaBits = 0;
    int depthBits = 0;
    int stencilBits = 0;
    int maxSamples = 0;
    std::optional<int> totalVideoMiB;
    std::optional<int> availableVideoMiB;
    int maxElementsVertices = 0;
    int maxElementsIndices = 0;
    bool hardwareRasterization = false;
    float maxAnisotropy = 0.0f; // 0 when anisotropic filtering is missing
    int maxTextureSize = 0;
    int textureUnits = 0;
    // In the order the log lists them.
    std::vector<TextureFormatProbe> textureFormats;
};

// A renderer string of Mesa's software rasterizers (llvmpipe, softpipe, ...).
bool isSoftwareRenderer(std::string_view renderer);

// The support flags of the service's formats from the probes named
// "XRGB8888", "ARGB8888", "RGB565", "ARGB4444", "ARGB1555", "DXT1", "PAL8".
FormatSupport formatSupportFrom(const std::vector<TextureFormatProbe>& probes);

// The product title, its maker, an empty line, the framework line, an empty
// line and "Log file system opened.".
void writeLogHeader(RenderLog& log, std::string_view title, std::string_view maker, std::string_view framework);

// The user, the operating system, the processor and the memory.
void writePlatformFacts(RenderLog& log, const PlatformFacts& facts);

// The display format lines and the native screen format and resolution.
void writeDisplayFacts(RenderLog& log, const DisplayFacts& display);

// The depth buffer asked for and the surface format.
void writeSurfaceRequest(RenderLog& log, const DisplayFacts& display);

// Everything known once the context exists, in the order: device and driver,
// the buffer formats, multisampling, video memory, capabilities, filtering,
// texture formats and limits.
void writeContextFacts(RenderLog& log, const ContextFacts& context, const DisplayFacts& display);

} // namespace zotel
