/*
 * Turns facts about the machine, the display and the OpenGL context into log lines, with small
 * helpers that map screen depths to format names and drawing depth, recognise software renderers
 * and build the texture-format flags. The write functions only format and write and query no
 * hardware, so the order of lines in the log is the order in which they are called.
 */
#include "render/StartupLog.h"

#include "gamedata/TextLine.h"

#include <cmath>

namespace zotel {

// 24- and 32-bit desktops both map to the 8-bit-per-channel format; any depth not listed, 0
// included, gives an empty name, and callers test for that.
std::string_view displayFormatName(int depthBits)
{
    switch (depthBits) {
    case 32:
    case 24:
        return "XRGB8888";
    case 30:
        return "ARGB2101010";
    case 16:
        return "RGB565";
    case 15:
        return "XRGB1555";
    default:
        return "";
    }
}

// Example: 15 gives 16 and 24 gives 32; an unlisted depth such as 8 or 0 also gives 32.
int colourDepthFor(int depthBits)
{
    return depthBits == 15 || depthBits == 16 ? 16 : 32;
}

bool isSoftwareRenderer(std::string_view renderer)
{
    // The renderer string is upper-cased before the substring search, so letter case does not
    // matter and surrounding text such as a version number does not stop a match.
    std::string upper = toUpper(renderer);
    for (std::string_view name : {"LLVMPIPE", "SOFTPIPE", "SOFTWARE RASTERIZER", "SWRAST", "LAVAPIPE"})
        if (upper.find(name) != std::string::npos)
            return true;
    return false;
}

FormatSupport formatSupportFrom(const std::vector<TextureFormatProbe>& probes)
{
    FormatSupport support;
    // Codes 1 to 7 cover the seven service formats. A format is set when any probe bearing its
    // name reports support, and probes with other names are ignored, so a format with no probe
    // keeps its flag false.
    for (std::uint8_t code = 1; code <= 7; ++code) {
        TextureFormat format = formatFromCode(code);
        for (const TextureFormatProbe& probe : probes)
            if (probe.name == formatName(format) && probe.supported)
                support.set(format, true);
    }
    return support;
}

void writeLogHeader(RenderLog& log, std::string_view title, std::string_view maker, std::string_view framework)
{
    log.writef("%s\n%s\n\n", {title, maker});
    log.writef("%s\n\n", {framework});
    log.write("Log file system opened.\n");
}

void writePlatformFacts(RenderLog& log, const PlatformFacts& facts)
{
    log.writef("Log file for: %s\n\n", {facts.userName});
    const OsFacts& os = facts.os;
    // An empty OS name is written as "Unknown OS" so that the parentheses are not left empty.
    log.writef("OS Version: %i.%i.%i (%s)\n", {os.major, os.minor, os.build, os.name.empty() ? "Unknown OS" : os.name});
    log.writef("OS String : %s\n", {os.description});
    if (facts.cpu) {
        log.writef("ProcessorNameString: %s\n", {facts.cpu->name});
        log.writef("Identifier         : %s\n", {facts.cpu->identifier});
        log.writef("VendorIdentifier   : %s\n", {facts.cpu->vendor});
        log.writef("Processor Speed    : %i MHz\n", {facts.cpu->mhz});
    } else {
        log.write("WARNING: Could not retrieve processor information from /proc/cpuinfo.\n");
    }
    log.writef("Total RAM: %i MB\n", {facts.totalRamMiB});
}

void writeDisplayFacts(RenderLog& log, const DisplayFacts& display)
{
    std::string_view name = displayFormatName(display.depthBits);
    if (!name.empty()) {
        log.writef("The 3D device supports the %s display format.\n", {name});
        log.writef("The native screen format is %s.\n", {name});
    } else {
        log.write("Could not match the native screen format to an OpenGL screen format.\n");
    }
    log.writef("The native screen resolution is %ix%i.\n", {display.width, display.height});
}

void writeSurfaceRequest(RenderLog& log, const DisplayFacts& display)
{
    // The depth buffer follows the drawing depth: a 16-bit drawing depth asks for 16-bit depth,
    // and every other depth asks for 24-bit depth with 8-bit stencil.
    int depth = colourDepthFor(display.depthBits);
    if (depth == 16)
        log.write("Requesting a D16 Z-Buffer.\n");
    else
        log.write("Requesting a D24S8 Z/Stencil-Buffer.\n");
    log.writef("Using requested surface format %ix%ix%i.\n", {display.width, display.height, depth});
}

namespace {

std::string colourFormatName(const ContextFacts& c)
{
    // The alpha bits decide between the A and X variants; for example, 8/8/8 with 0 alpha bits
    // gives XRGB8888.
    if (c.redBits == 8 && c.greenBits == 8 && c.blueBits == 8)
        return c.alphaBits == 8 ? "ARGB8888" : "XRGB8888";
    if (c.redBits == 10 && c.greenBits == 10 && c.blueBits == 10)
        return "ARGB2101010";
    if (c.redBits == 5 && c.greenBits == 6 && c.blueBits == 5)
        return "RGB565";
    if (c.redBits == 5 && c.greenBits == 5 && c.blueBits == 5)
        return c.alphaBits == 1 ? "ARGB1555" : "XRGB1555";
    // Any other combination gets a name built from the four bit counts.
    return formatLogText("R%iG%iB%iA%i", {c.redBits, c.greenBits, c.blueBits, c.alphaBits});
}

std::string depthFormatName(const ContextFacts& c)
{
    // Example: 24 depth bits and 8 stencil bits give "D24S8", while 16 and 0 give "D16".
    if (c.depthBits <= 0)
        return "no depth buffer";
    std::string name = formatLogText("D%i", {c.depthBits});
    if (c.stencilBits > 0)
        name += formatLogText("S%i", {c.stencilBits});
    return name;
}

} // namespace

void writeContextFacts(RenderLog& log, const ContextFacts& c, const DisplayFacts& display)
{
    log.writef("Running on %s (%s).\n", {c.renderer, c.vendor});
    log.writef("Driver version %s.\n", {c.version});

    std::string_view screen = displayFormatName(display.depthBits);
    log.writef("%sThe %s format can support %s:%s backbuffers.\n",
               {"* ", screen.empty() ? std::string_view("native") : screen, colourFormatName(c), depthFormatName(c)});

    // Example: with maxSamples 8 the lines are for 8, 4, 2 and 1; with 0 only the line for 1 is
    // written.
    for (int n = 32; n >= 1; --n) {
        // OpenGL reports the largest sample count; the counts below it
        // that drivers offer are the powers of two.
        bool powerOfTwo = (n & (n - 1)) == 0;
        if (n == 1 || (powerOfTwo && n <= c.maxSamples))
            log.writef("The 3D device supports %i %s.\n", {n, n == 1 ? "multisample" : "multisamples"});
    }

    // Total and available memory are optional and are checked separately; the texture-memory lines
    // repeat the video-memory numbers.
    if (c.totalVideoMiB) {
        if (c.availableVideoMiB) {
            log.writef("Total local video memory: %i MB (Available: %i MB)\n", {*c.totalVideoMiB, *c.availableVideoMiB});
            log.writef("Total texture memory: %i MB (Available: %i MB)\n", {*c.totalVideoMiB, *c.availableVideoMiB});
        } else {
            log.writef("Total local video memory: %i MB (Available: unknown)\n", {*c.totalVideoMiB});
            log.writef("Total texture memory: %i MB (Available: unknown)\n", {*c.totalVideoMiB});
        }
        log.writef("Device reports %i MB total video memory.\n", {*c.totalVideoMiB});
    } else {
        log.write("Total local video memory: unknown (no OpenGL extension reports it)\n");
        log.write("Device reports no total video memory.\n");
    }
    int depth = colourDepthFor(display.depthBits);
    // Three bytes per pixel, doubled at 32-bit depth. For example, 1920x1080 at 32 bits is
    // 12441600 bytes, which the integer division reports as 11 MB.
    std::int64_t displayBytes = static_cast<std::int64_t>(display.width) * display.height * 3 * (depth == 32 ? 2 : 1);
    log.writef("Using % i MB of video memory for display buffer.\n", {displayBytes / 1048576});

    // Both a core profile and version 3.3 or above are needed: 4.6 core passes, while 3.3 without
    // core gets the warning.
    if (c.core && (c.major > 3 || (c.major == 3 && c.minor >= 3)))
        log.write("The 3D device driver claims to be OpenGL 3.3 aware.\n");
    else
        log.write("WARNING: The 3D device driver is not OpenGL 3.3 aware.\n");
    // Hardware TnL is logged whenever hardware rasterization is; no separate fact is checked for
    // it.
    if (c.hardwareRasterization) {
        log.write("The 3D device supports hardware rasterization.\n");
        log.write("The 3D device supports hardware TnL.\n");
    } else {
        log.write("WARNING: The 3D device does not support hardware rasterization.\n");
    }
    log.writef("The 3D device supports %i batched primitives.\n", {c.maxElementsVertices});
    log.writef("The 3D device supports %i batched vertex indices.\n", {c.maxElementsIndices});
    if (c.glslMajor > 0) {
        log.writef("The 3D device supports vertex shaders (%i.%i)\n", {c.glslMajor, c.glslMinor});
        log.writef("The 3D device supports pixel shaders (%i.%i)\n", {c.glslMajor, c.glslMinor});
    } else {
        log.write("WARNING: The 3D device does not support vertex shaders.\n");
        log.write("WARNING: The 3D device does not support pixel shaders.\n");
    }

    // An anisotropy of 1 or below counts as none; a level such as 15.6 is rounded to 16 for the
    // log.
    if (c.maxAnisotropy > 1.0f)
        log.writef("The 3D device supports anisotropic filtering at level %i.\n",
                   {static_cast<int>(std::lround(c.maxAnisotropy))});
    else
        log.write("WARNING: The 3D device does not support anisotropic filtering.\n");

    // Supported probes are listed first, in probe order; warnings then follow for each of the
    // seven formats that the flags lack, including formats no probe named.
    for (const TextureFormatProbe& probe : c.textureFormats)
        if (probe.supported)
            log.writef("3D device supports %s texture format.\n", {probe.name});
    FormatSupport support = formatSupportFrom(c.textureFormats);
    for (std::uint8_t code = 1; code <= 7; ++code)
        if (!support.supports(formatFromCode(code)))
            log.writef("WARNING: 3D device does not support %s texture format.\n", {formatName(formatFromCode(code))});
    if (c.maxTextureSize >= 512)
        log.writef("3D device supports large textures (%i).\n", {c.maxTextureSize});
    else
        log.writef("WARNING: 3D device does not support large textures. %i is largest supported texture size.\n",
                   {c.maxTextureSize});
    log.writef("3D device supports %i texture stages.\n", {c.textureUnits});
}

} // namespace zotel
