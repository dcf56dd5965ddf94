/*
 * Checks TextureService::createTexture and firstUsableFormat. The service first refuses bad
 * images, then reduces an image to the device maximum. It walks a list of format codes ended by
 * 255, taking the first code the device supports and the image suits, and asks the factory to
 * create it, moving on to later usable codes if creation fails. Outcomes are read from the
 * recording factory's attempts and textures and from the text the in-memory log collects.
 */
#include "render/RecordingDevice.h"
#include "render/RenderLog.h"
#include "render/TextureService.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace zotel {
namespace {

using Codes = std::vector<std::uint8_t>;

// The lists the texture cache passes.
const Codes kOpaqueDxt = {6, 3, 1, 2, 255};
const Codes kOpaque = {3, 6, 1, 2, 255};
const Codes kTransparent = {5, 4, 6, 2, 255};

std::vector<std::uint8_t> solid(int width, int height, std::uint8_t b, std::uint8_t g, std::uint8_t r, std::uint8_t a)
{
    // Sizes are multiplied as size_t, and each texel is written as blue, green, red, alpha.
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < texels.size(); i += 4) {
        texels[i] = b;
        texels[i + 1] = g;
        texels[i + 2] = r;
        texels[i + 3] = a;
    }
    return texels;
}

bool endsWith(const std::string& text, const std::string& tail)
{
    // The length check comes first, so the subtraction cannot wrap.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

class TextureServiceTest : public ::testing::Test {
protected:
    TextureServiceTest() : service(factory, log)
    {
        log.openInMemory();
        // By default every format is supported and the maximum is 2048; individual tests narrow
        // one or the other before creating.
        service.setFormatSupport(FormatSupport::all());
        service.setMaxTextureSize(2048);
    }

    RecordingTextureFactory factory;
    RenderLog log;
    TextureService service;
};

TEST_F(TextureServiceTest, TakesTheFirstUsableCandidate)
{
    FormatSupport noDxt = FormatSupport::all();
    noDxt.dxt1 = false;
    FormatSupport only8888{};
    only8888.argb8888 = true;
    struct Case {
        const char* what;
        Codes candidates;
        FormatSupport support;
        int size;
        SourceKind kind;
        TextureFormat expected;
    };
    // Codes 0, 9 and 254 are skipped as unknown, and anything after 255 is ignored. 2 x 2 and 3 x
    // 3 images skip DXT1 even where it is supported, and PAL8 is taken only for Gray8 sources.
    const Case cases[] = {
        {"DXT1 first when allowed", kOpaqueDxt, FormatSupport::all(), 64, SourceKind::Bgra32, TextureFormat::DXT1},
        {"a 2 x 2 image never becomes DXT1", kOpaqueDxt, FormatSupport::all(), 2, SourceKind::Bgra32, TextureFormat::RGB565},
        {"nor a 3 x 3 one", kTransparent, noDxt, 3, SourceKind::Bgra32, TextureFormat::ARGB1555},
        {"16-bit first when DXT is off", kOpaque, FormatSupport::all(), 64, SourceKind::Bgra32, TextureFormat::RGB565},
        {"unsupported DXT1 is skipped", kOpaqueDxt, noDxt, 64, SourceKind::Bgra32, TextureFormat::RGB565},
        {"last resort", kTransparent, only8888, 64, SourceKind::Bgra32, TextureFormat::ARGB8888},
        {"PAL8 needs 8-bit texels", {7, 5, 255}, FormatSupport::all(), 8, SourceKind::Bgra32, TextureFormat::ARGB1555},
        {"PAL8 for 8-bit texels", {7, 5, 255}, FormatSupport::all(), 8, SourceKind::Gray8, TextureFormat::PAL8},
        {"unknown codes are skipped", {0, 9, 254, 4, 255}, FormatSupport::all(), 8, SourceKind::Bgra32, TextureFormat::ARGB4444},
        {"255 ends the list", {255, 3}, FormatSupport::all(), 8, SourceKind::Bgra32, TextureFormat::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(firstUsableFormat(c.support, c.candidates, c.size, c.size, c.kind), c.expected) << c.what;
        service.setFormatSupport(c.support);
        std::vector<std::uint8_t> texels(static_cast<std::size_t>(c.size * c.size * bytesPerTexel(c.kind)), 90);
        // The free function and the service get the same support, so they must agree on the
        // format, and a texture exists exactly when a format was found. The buffer size follows
        // bytesPerTexel of the source kind.
        CreatedTexture made = service.createTexture(texels, c.size, c.size, c.kind, c.candidates, true);
        EXPECT_EQ(made.format, c.expected) << c.what;
        EXPECT_EQ(made.texture != nullptr, c.expected != TextureFormat::None) << c.what;
        if (made.texture) {
            EXPECT_EQ(made.texture->format(), c.expected) << c.what;
        }
    }
}

TEST_F(TextureServiceTest, NoUsableFormatIsAnError)
{
    FormatSupport none{};
    service.setFormatSupport(none);
    std::vector<std::uint8_t> texels = solid(8, 8, 1, 2, 3, 255);
    // With nothing supported no format is chosen, so the factory is never called and only the
    // error line is logged.
    CreatedTexture made = service.createTexture(texels, 8, 8, SourceKind::Bgra32, kOpaqueDxt, true);
    EXPECT_EQ(made.format, TextureFormat::None);
    EXPECT_EQ(made.texture, nullptr);
    EXPECT_TRUE(factory.attempts().empty());
    EXPECT_TRUE(endsWith(log.memoryText(), "ERROR: Could not find a suitable texture format.\n")) << log.memoryText();
    EXPECT_EQ(log.lastError(), "Could not find a suitable texture format.");
}

TEST_F(TextureServiceTest, ReducesALargeImageThenBuildsEveryLevel)
{
    // 1024 / 256 gives a factor of 4 on each axis. In each block only one column's blue byte is
    // 40, so every reduced texel has blue 40 / 4 = 10.
    service.setMaxTextureSize(256);
    std::vector<std::uint8_t> texels(1024u * 1024u * 4u);
    for (std::size_t i = 0; i < texels.size(); i += 4) {
        std::size_t x = (i / 4) % 1024;
        texels[i] = static_cast<std::uint8_t>(x % 4 == 0 ? 40 : 0); // block average 10
        texels[i + 1] = 20;
        texels[i + 2] = 30;
        texels[i + 3] = 255;
    }
    CreatedTexture made = service.createTexture(texels, 1024, 1024, SourceKind::Bgra32, Codes{2, 255}, true);
    ASSERT_NE(made.texture, nullptr);
    const auto& data = static_cast<const RecordedTexture&>(*made.texture).data();
    // There are nine levels, from 256 down to 1. Their texels sum to (4^9 - 1) / 3 = 87,381, and
    // 349,524 bytes is about 0.33 of 1,048,576, as the log line states.
    ASSERT_EQ(data.levels.size(), 9u); // 256 down to 1
    EXPECT_EQ(data.levels[0].width, 256);
    EXPECT_EQ(data.levels[0].height, 256);
    EXPECT_EQ(data.levels[8].width, 1);
    EXPECT_EQ(std::vector<std::uint8_t>(data.levels[0].data.begin(), data.levels[0].data.begin() + 4),
              (std::vector<std::uint8_t>{10, 20, 30, 255}));
    // 4 bytes x 87,381 texels over the nine levels.
    EXPECT_EQ(data.byteSize(), 349524u);
    EXPECT_EQ(log.memoryText(), "Created 0.33 MB texture.\n");
}

TEST_F(TextureServiceTest, AFormatTheDeviceRefusesFallsBackToTheNextCandidate)
{
    // DXT1, at the head of the list, is refused by the factory. Its failure is logged and the next
    // candidate succeeds: 64 x 64 texels at 2 bytes are 8,192 bytes, logged as 0.01 MB.
    factory.failFormat(TextureFormat::DXT1);
    std::vector<std::uint8_t> texels = solid(64, 64, 10, 20, 30, 255);
    CreatedTexture made = service.createTexture(texels, 64, 64, SourceKind::Bgra32, kOpaqueDxt, false);
    EXPECT_EQ(made.format, TextureFormat::RGB565);
    EXPECT_EQ(factory.attempts(), (std::vector<TextureFormat>{TextureFormat::DXT1, TextureFormat::RGB565}));
    EXPECT_EQ(log.memoryText(), "ERROR: Could not create texture (64x64, format 6, Not MipMapped).\n"
                                "Created 0.01 MB texture.\n");
}

TEST_F(TextureServiceTest, WhenEveryUsableFormatFailsNoSuccessIsLogged)
{
    for (TextureFormat format : {TextureFormat::PAL8, TextureFormat::ARGB1555})
        factory.failFormat(format);
    std::vector<std::uint8_t> texels(16, 128);
    // Each refused creation logs its own error, with gray wording for PAL8. The run ends with
    // "Failed to create texture." instead of a size line.
    CreatedTexture made = service.createTexture(texels, 4, 4, SourceKind::Gray8, Codes{7, 5}, true);
    EXPECT_EQ(made.texture, nullptr);
    EXPECT_EQ(made.format, TextureFormat::None);
    EXPECT_EQ(log.memoryText(), "ERROR: Could not create gray texture (4x4, MipMapped).\n"
                                "ERROR: Could not create texture (4x4, format 5, MipMapped).\n"
                                "Failed to create texture.\n");
}

TEST_F(TextureServiceTest, GreyTexelsFor8BitSourcesInColourFormats)
{
    std::vector<std::uint8_t> texels = {0, 255};
    // A Gray8 byte fills blue, green and red alike, with alpha 255.
    CreatedTexture made = service.createTexture(texels, 2, 1, SourceKind::Gray8, Codes{2}, false);
    ASSERT_NE(made.texture, nullptr);
    const auto& data = static_cast<const RecordedTexture&>(*made.texture).data();
    EXPECT_EQ(data.levels[0].data, (std::vector<std::uint8_t>{0, 0, 0, 255, 255, 255, 255, 255}));
}

TEST_F(TextureServiceTest, BadImagesAreRefusedWithAReason)
{
    struct Case {
        int width;
        int height;
        std::size_t bytes;
        int maximum;
        const char* error;
    };
    // Zero or negative sides count as empty, and fewer bytes than width x height x 4 count as
    // incomplete. For example, 63 bytes is too few for 4 x 4, and 64 is far too few for 65535 x
    // 65535. A zero maximum means no usable size.
    const Case cases[] = {
        {0, 0, 0, 2048, "Could not create texture (0x0): the image is empty."},
        {16, -4, 64, 2048, "Could not create texture (16x-4): the image is empty."},
        {4, 4, 63, 2048, "Could not create texture (4x4): the image data is incomplete."},
        {65535, 65535, 64, 2048, "Could not create texture (65535x65535): the image data is incomplete."},
        {4, 4, 64, 0, "Could not create texture (4x4): the device reports no usable texture size."},
    };
    for (const Case& c : cases) {
        service.setMaxTextureSize(c.maximum);
        std::vector<std::uint8_t> texels(c.bytes, 7);
        CreatedTexture made = service.createTexture(texels, c.width, c.height, SourceKind::Bgra32, kOpaque, true);
        EXPECT_EQ(made.texture, nullptr);
        EXPECT_EQ(log.lastError(), c.error);
    }
    // None of the refused images reached the factory.
    EXPECT_TRUE(factory.attempts().empty());
}

} // namespace
} // namespace zotel
