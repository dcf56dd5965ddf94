/*
 * Checks how machine facts are parsed and how the start-up log text is built from them. The first
 * processor block of a /proc/cpuinfo text and a kernel release string become structured facts. The
 * log writers put fixed lines into an in-memory RenderLog whose whole text is compared. mesaFacts
 * supplies a complete set of context facts, which tests change to provoke warnings.
 */
#include "render/PlatformInfo.h"
#include "render/RenderLog.h"
#include "render/StartupLog.h"

#include <gtest/gtest.h>

#include <string>

namespace zotel {
namespace {

// Holds two processor blocks, and only the first block's values are expected. Its model name has
// extra spaces after the colon, which the parser trims.
const char* const kIntelCpuInfo =
    "processor\t: 0\n"
    "vendor_id\t: GenuineIntel\n"
    "cpu family\t: 6\n"
    "model\t\t: 158\n"
    "model name\t:   Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz\n"
    "stepping\t: 10\n"
    "cpu MHz\t\t: 3191.998\n"
    "\n"
    "processor\t: 1\n"
    "vendor_id\t: SomeoneElse\n"
    "model name\t: Not the first processor\n";

// Has no model name or cpu MHz. Vendor and identifier come from the implementer, part and revision
// lines instead.
const char* const kArmCpuInfo =
    "processor\t: 0\n"
    "BogoMIPS\t: 48.00\n"
    "CPU implementer\t: 0x41\n"
    "CPU part\t: 0xd08\n"
    "CPU revision\t: 3\n";

TEST(PlatformInfo, ReadsTheFirstProcessorOfCpuInfo)
{
    auto intel = parseCpuInfo(kIntelCpuInfo, "x86_64");
    ASSERT_TRUE(intel.has_value());
    EXPECT_EQ(intel->name, "Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz");
    EXPECT_EQ(intel->identifier, "x86_64 Family 6 Model 158 Stepping 10");
    EXPECT_EQ(intel->vendor, "GenuineIntel");
    // "3191.998" becomes 3191: the fraction is dropped, not rounded.
    EXPECT_EQ(intel->mhz, 3191);

    // CR LF lines and a machine without "model name" or "cpu MHz".
    std::string crlf = kArmCpuInfo;
    // Puts a \r before each \n. The next search starts at at + 2, stepping past the inserted \r
    // and the \n just found.
    for (std::size_t at = crlf.find('\n'); at != std::string::npos; at = crlf.find('\n', at + 2))
        crlf.insert(at, "\r");
    auto arm = parseCpuInfo(crlf, "aarch64");
    ASSERT_TRUE(arm.has_value());
    EXPECT_EQ(arm->vendor, "0x41");
    EXPECT_EQ(arm->identifier, "aarch64 Part 0xd08 Revision 3");
    // No cpu MHz line gives 0.
    EXPECT_EQ(arm->mhz, 0);

    EXPECT_FALSE(parseCpuInfo("", "x86_64").has_value());
    // Text with no key-and-colon lines yields no processor, as the empty text does.
    EXPECT_FALSE(parseCpuInfo("garbage without colons\n\x01\x02", "x86_64").has_value());
}

TEST(PlatformInfo, SplitsTheKernelRelease)
{
    struct Case {
        const char* release;
        int major, minor, build;
    };
    // Missing parts become 0: "4.19" gives build 0, and "" gives all zeros. Only the first three
    // numbers count, and text after a dash is ignored.
    const Case cases[] = {
        {"6.1.0-18-amd64", 6, 1, 0}, {"5.15.133.1-microsoft-standard-WSL2", 5, 15, 133}, {"4.19", 4, 19, 0}, {"", 0, 0, 0},
    };
    for (const Case& c : cases) {
        OsFacts os = parseOsRelease("Linux", c.release, "#1 SMP");
        EXPECT_EQ(os.major, c.major) << c.release;
        EXPECT_EQ(os.minor, c.minor) << c.release;
        EXPECT_EQ(os.build, c.build) << c.release;
    }
}

TEST(StartupLog, HeaderAndMachineFacts)
{
    RenderLog log;
    log.openInMemory();
    // Writes the title lines followed by a blank line, ahead of the facts.
    writeLogHeader(log, "Zotel 0.1", "Brimwether", "Rendering framework on Qt 6.4.2 and OpenGL");
    PlatformFacts facts;
    facts.userName = "designer";
    facts.os = parseOsRelease("Linux", "6.1.0-18-amd64", "#1 SMP PREEMPT_DYNAMIC Debian 6.1.76-1");
    facts.cpu = parseCpuInfo(kIntelCpuInfo, "x86_64");
    facts.totalRamMiB = 15903;
    writePlatformFacts(log, facts);
    // "OS Version" shows major.minor.build from the release plus the system name in brackets. "OS
    // String" repeats the third argument as given.
    EXPECT_EQ(log.memoryText(), "Zotel 0.1\n"
                                "Brimwether\n"
                                "\n"
                                "Rendering framework on Qt 6.4.2 and OpenGL\n"
                                "\n"
                                "Log file system opened.\n"
                                "Log file for: designer\n"
                                "\n"
                                "OS Version: 6.1.0 (Linux)\n"
                                "OS String : #1 SMP PREEMPT_DYNAMIC Debian 6.1.76-1\n"
                                "ProcessorNameString: Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz\n"
                                "Identifier         : x86_64 Family 6 Model 158 Stepping 10\n"
                                "VendorIdentifier   : GenuineIntel\n"
                                "Processor Speed    : 3191 MHz\n"
                                "Total RAM: 15903 MB\n");

    RenderLog noCpu;
    noCpu.openInMemory();
    // With no processor facts, a warning replaces the four processor lines.
    facts.cpu.reset();
    writePlatformFacts(noCpu, facts);
    EXPECT_NE(noCpu.memoryText().find("WARNING: Could not retrieve processor information from /proc/cpuinfo.\n"),
              std::string::npos);
}

TEST(StartupLog, DisplayAndDepthBufferFollowTheDesktopDepth)
{
    struct Case {
        int depthBits;
        const char* expected;
    };
    // 24 bits gives XRGB8888 and a D24S8 request at 32 bits per pixel, and 16 gives RGB565 and D16
    // at 16. Any other depth, such as 8, logs that nothing matched and takes the 32-bit choice.
    const Case cases[] = {
        {24, "The 3D device supports the XRGB8888 display format.\n"
             "The native screen format is XRGB8888.\n"
             "The native screen resolution is 1280x1024.\n"
             "Requesting a D24S8 Z/Stencil-Buffer.\n"
             "Using requested surface format 1280x1024x32.\n"},
        {16, "The 3D device supports the RGB565 display format.\n"
             "The native screen format is RGB565.\n"
             "The native screen resolution is 1280x1024.\n"
             "Requesting a D16 Z-Buffer.\n"
             "Using requested surface format 1280x1024x16.\n"},
        {8, "Could not match the native screen format to an OpenGL screen format.\n"
            "The native screen resolution is 1280x1024.\n"
            "Requesting a D24S8 Z/Stencil-Buffer.\n"
            "Using requested surface format 1280x1024x32.\n"},
    };
    for (const Case& c : cases) {
        RenderLog log;
        log.openInMemory();
        DisplayFacts display{1280, 1024, c.depthBits};
        writeDisplayFacts(log, display);
        writeSurfaceRequest(log, display);
        EXPECT_EQ(log.memoryText(), c.expected) << c.depthBits;
    }
}

ContextFacts mesaFacts()
{
    ContextFacts c;
    c.major = 4;
    c.minor = 5;
    c.core = true;
    c.vendor = "Mesa/X.org";
    c.renderer = "llvmpipe (LLVM 15.0.6, 256 bits)";
    c.version = "4.5 (Core Profile) Mesa 22.3.6";
    c.glslMajor = 4;
    c.glslMinor = 50;
    c.redBits = c.greenBits = c.blueBits = 8;
    c.depthBits = 24;
    c.stencilBits = 8;
    c.maxSamples = 4;
    c.totalVideoMiB = 23000;
    c.maxElementsVertices = 3000;
    c.maxElementsIndices = 3000;
    // Derived from the renderer name. This one is expected to count as software, giving a warning
    // line.
    c.hardwareRasterization = !isSoftwareRenderer(c.renderer);
    c.maxAnisotropy = 16.0f;
    c.maxTextureSize = 16384;
    c.textureUnits = 32;
    c.textureFormats = {{"RGB888", true}, {"ARGB8888", true}, {"XRGB8888", true}, {"RGB565", true},
                        {"ARGB1555", true}, {"ARGB4444", true}, {"DXT1", false}, {"PAL8", true}};
    return c;
}

TEST(StartupLog, ContextFactsInTheirOrder)
{
    RenderLog log;
    log.openInMemory();
    writeContextFacts(log, mesaFacts(), DisplayFacts{1280, 1024, 24});
    // Multisample lines count down from 4 to 2 to 1. The display buffer line uses the space-flag
    // conversion, hence two spaces before 7. Supported texture formats come first in list order,
    // then the unsupported ones with a warning.
    EXPECT_EQ(log.memoryText(),
              "Running on llvmpipe (LLVM 15.0.6, 256 bits) (Mesa/X.org).\n"
              "Driver version 4.5 (Core Profile) Mesa 22.3.6.\n"
              "* The XRGB8888 format can support XRGB8888:D24S8 backbuffers.\n"
              "The 3D device supports 4 multisamples.\n"
              "The 3D device supports 2 multisamples.\n"
              "The 3D device supports 1 multisample.\n"
              "Total local video memory: 23000 MB (Available: unknown)\n"
              "Total texture memory: 23000 MB (Available: unknown)\n"
              "Device reports 23000 MB total video memory.\n"
              "Using  7 MB of video memory for display buffer.\n"
              "The 3D device driver claims to be OpenGL 3.3 aware.\n"
              "WARNING: The 3D device does not support hardware rasterization.\n"
              "The 3D device supports 3000 batched primitives.\n"
              "The 3D device supports 3000 batched vertex indices.\n"
              "The 3D device supports vertex shaders (4.50)\n"
              "The 3D device supports pixel shaders (4.50)\n"
              "The 3D device supports anisotropic filtering at level 16.\n"
              "3D device supports RGB888 texture format.\n"
              "3D device supports ARGB8888 texture format.\n"
              "3D device supports XRGB8888 texture format.\n"
              "3D device supports RGB565 texture format.\n"
              "3D device supports ARGB1555 texture format.\n"
              "3D device supports ARGB4444 texture format.\n"
              "3D device supports PAL8 texture format.\n"
              "WARNING: 3D device does not support DXT1 texture format.\n"
              "3D device supports large textures (16384).\n"
              "3D device supports 32 texture stages.\n");

    // Turns the list of named formats into flags. DXT1 is false because its entry is.
    FormatSupport support = formatSupportFrom(mesaFacts().textureFormats);
    EXPECT_TRUE(support.xrgb8888 && support.argb8888 && support.rgb565 && support.argb4444 && support.argb1555 &&
                support.pal8);
    EXPECT_FALSE(support.dxt1);
}

TEST(StartupLog, WarnsOfWhatTheDeviceLacks)
{
    // Changes one fact per warning: a 2.1 compatibility context, a renderer name that counts as
    // hardware, no video memory figure, no anisotropy, a largest texture of 256 and a GLSL major
    // of 0.
    ContextFacts c = mesaFacts();
    c.core = false;
    c.major = 2;
    c.minor = 1;
    c.renderer = "Radeon RX 6600";
    c.hardwareRasterization = !isSoftwareRenderer(c.renderer);
    c.totalVideoMiB.reset();
    c.maxAnisotropy = 0.0f;
    c.maxTextureSize = 256;
    c.glslMajor = 0;
    RenderLog log;
    log.openInMemory();
    writeContextFacts(log, c, DisplayFacts{1280, 1024, 24});
    const std::string& text = log.memoryText();
    // Each line only has to appear somewhere in the text.
    for (const char* line : {"WARNING: The 3D device driver is not OpenGL 3.3 aware.\n",
                             "The 3D device supports hardware rasterization.\nThe 3D device supports hardware TnL.\n",
                             "Total local video memory: unknown (no OpenGL extension reports it)\n",
                             "WARNING: The 3D device does not support vertex shaders.\n",
                             "WARNING: The 3D device does not support anisotropic filtering.\n",
                             "WARNING: 3D device does not support large textures. 256 is largest supported texture size.\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
}

} // namespace
} // namespace zotel
