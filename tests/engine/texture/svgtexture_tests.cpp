// SVG files as textures: the size taken from the document, the files the reader passes on, an SVG texture
// loaded through the texture manager and drawn on the EGL pbuffer, and damaged and hostile files.
#include "engine/file/filesystemmanager.h"
#include "engine/file/hostfilesystemfactory.h"
#include "engine/texture/fileformats/svgtexturereader.h"
#include "engine/texture/texturemanager.h"
#include "engine/types/stringhash.h"
#include "tests/engine/file/tempfolder.h"
#include "tests/engine/texture/texturedraw.h"
#include "tests/engine/texture/vectorrenderers/svgtestcorpus.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

using namespace Vellum;
using VellumTest::ReportCapture;
using VellumTest::Rgba;

namespace
{
// The raw pointer from the reader goes straight into a unique_ptr, so a refused file becomes an
// empty pointer and a texture is freed by its test. The callers pass literals, whose temporary
// string is gone before they look at the layers, so the texture has to hold pixels of its own and
// must not point into the text.
std::unique_ptr<TextureData> ReadSvg(const std::string& text)
{
    return std::unique_ptr<TextureData>(ReadSVGTexture(reinterpret_cast<const u8*>(text.data()), u32(text.size())));
}
} // namespace

TEST(SvgTextureReader, TheTextureTakesTheDocumentsSize)
{
    // text is the whole document; width and height are the texels expected from it.
    struct Case
    {
        const char* text;
        int width;
        int height;
    };
    // The first case shows that the viewBox wins over width and height. Fractions are cut, not
    // rounded: 64.9 x 32.5 gives 64 x 32. With no size at all the bounds of the drawing count: the
    // rect spans x from -5 to 15, which becomes 0 to 15, and y from 2 to 11, so 15 x 9. The last
    // case puts a byte order mark, spaces and an XML declaration before the root element.
    const Case cases[] = {
        {"<svg width=\"10\" height=\"10\" viewBox=\"0 0 64 32\"/>", 64, 32},
        {"<svg viewBox=\"0 0 64.9 32.5\"><rect width=\"1\" height=\"1\"/></svg>", 64, 32},
        {"<svg><rect x=\"-5\" y=\"2\" width=\"20\" height=\"9\"/></svg>", 15, 9}, // left raised to 0
        {"\xEF\xBB\xBF  <?xml version=\"1.0\"?>\n<svg viewBox=\"0 0 3 2\"/>", 3, 2},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<TextureData> data = ReadSvg(c.text);
        // An assertion that stops the test, because the next lines dereference the texture.
        ASSERT_NE(data, nullptr) << c.text;
        EXPECT_EQ(c.width, data->m_info.width) << c.text;
        EXPECT_EQ(c.height, data->m_info.height) << c.text;
        u32 size = 0;
        EXPECT_NE(data->GetLayer(0, 0, size), nullptr);
        // Four bytes a texel and no padding between rows: 64 x 32 must give exactly 8192 bytes.
        EXPECT_EQ(u32(c.width * c.height * 4), size);
    }
}

// Sizes that cannot be drawn still give the loader a texture: one transparent pixel, with a logged reason.
TEST(SvgTextureReader, DocumentsWithoutAUsableSizeGiveOneTransparentPixel)
{
    // One document has neither a viewBox nor content to measure, one has a negative width, and one
    // has a width of 0.5, which is cut to 0.
    for (const char* text : {"<svg/>", "<svg viewBox=\"0 0 -64 32\"/>", "<svg viewBox=\"0 0 0.5 8\"/>"})
    {
        // A fresh capture for each document, so the message checked below cannot come from the one
        // before.
        ReportCapture capture;
        std::unique_ptr<TextureData> data = ReadSvg(text);
        ASSERT_NE(data, nullptr) << text;
        EXPECT_EQ(1, data->m_info.width);
        EXPECT_EQ(1, data->m_info.height);
        u32 size = 0;
        const u8* pixel = data->GetLayer(0, 0, size);
        // Checked before pixel[3] is read, since a shorter layer would be read past its end. The
        // fourth byte is alpha.
        ASSERT_EQ(4u, size);
        EXPECT_EQ(0, pixel[3]);
        EXPECT_TRUE(capture.MessageContains("Refused a vector image")) << text;
    }
}

TEST(SvgTextureReader, OtherFilesPassThrough)
{
    {
        // This capture lives in its own block, so it is gone before the second one starts and its
        // check for no reports covers just the four calls above it.
        ReportCapture capture;
        EXPECT_EQ(nullptr, ReadSvg("just some text"));
        // The length 8 is given because the bytes hold zeros; built from the bare literal, the
        // string would end after its first byte.
        EXPECT_EQ(nullptr, ReadSvg(std::string("\x02\x00\x00\x00\x04\x00\x04\x00", 8)));
        EXPECT_EQ(nullptr, ReadSvg(""));
        // A null pointer with a length that is not zero must be turned away before a byte is read.
        EXPECT_EQ(nullptr, ReadSVGTexture(nullptr, 10));
        EXPECT_TRUE(capture.Reports().empty()) << "data that is not XML is not this reader's business";
    }
    ReportCapture capture;
    // Well-formed XML with another root element gets as far as the SVG parser, so unlike the files
    // above it is refused with a message.
    EXPECT_EQ(nullptr, ReadSvg("<html><body/></html>"));
    EXPECT_TRUE(capture.HasMessage("ParseSVG error: Not an svg document!"));
    // An svg element that breaks off inside a tag gives no texture, not the one transparent pixel
    // of a complete document without a size.
    EXPECT_EQ(nullptr, ReadSvg("<svg><rect"));
}

// Adds a mounted temporary folder to the GL fixture, so that a test can put a file on disk and
// load it through the texture manager by its relative path.
class SvgTextureManagerTest : public VellumTest::TextureGLTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the mount exists just while the
        // base set-up is in force.
        TextureGLTest::SetUp();
        FileSystemManager::GetInstance()->Mount(CreateHostFileSystem(folder.Path().c_str(), true), kMountId, 1000);
    }
    void TearDown() override
    {
        // Unmounted while the folder still exists: members are destroyed after TearDown has run,
        // so the file system manager is not left with a mount on a deleted folder.
        FileSystemManager::GetInstance()->Unmount(kMountId);
        TextureGLTest::TearDown();
    }

    // The same id mounts and unmounts the folder. It is a member so that both functions are sure
    // to use the same value.
    const u32 kMountId = HashStringNoCase("svgtexturetest");
    VellumTest::TempFolder folder;
};

TEST_F(SvgTextureManagerTest, AnSvgTextureDrawsAtItsViewBoxSize)
{
    // Width and height say 100 x 100 while the viewBox says 16 x 8, so the size checks below can
    // tell which one was used. The red and the blue square together cover the whole viewBox and
    // leave no background.
    folder.Put("textures/flag.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" "
                                    "viewBox=\"0 0 16 8\">"
                                    "<rect width=\"8\" height=\"8\" fill=\"#ff0000\"/>"
                                    "<rect x=\"8\" width=\"8\" height=\"8\" fill=\"#0000ff\"/></svg>");
    SmartPtr<Texture> texture = TextureManager::GetInstance().Load("textures/flag.svg");
    ASSERT_TRUE(texture);
    Texture2D* texture2d = Texture2D::Cast(texture);
    ASSERT_NE(texture2d, nullptr);
    const std::vector<Rgba> pixels = VellumTest::DrawTexture(*texture2d, 16, 8);
    // 16 x 8 pixels. The loop below reads up to index 7 * 16 + 15 = 127, so a smaller result has
    // to stop the test here.
    ASSERT_EQ(128u, pixels.size());
    EXPECT_EQ(16u, texture2d->GetInfo().GetWidth());
    EXPECT_EQ(8u, texture2d->GetInfo().GetHeight());
    // Columns 0 and 15 are the outer edges, 7 and 8 the two sides of the seam. A picture shifted
    // by one pixel, or colours blended across the seam, would show in one of them.
    for (int y = 0; y < 8; ++y)
    {
        EXPECT_EQ((Rgba{255, 0, 0, 255}), pixels[size_t(y) * 16 + 0]);
        EXPECT_EQ((Rgba{255, 0, 0, 255}), pixels[size_t(y) * 16 + 7]);
        EXPECT_EQ((Rgba{0, 0, 255, 255}), pixels[size_t(y) * 16 + 8]);
        EXPECT_EQ((Rgba{0, 0, 255, 255}), pixels[size_t(y) * 16 + 15]);
    }
}

namespace
{
// Reads text as an SVG texture and checks what came back is a whole image: a size within the renderer's
// limit and exactly that many pixels. Null is a fine answer for damaged data.
void ExpectSafeTexture(const std::string& text)
{
    std::unique_ptr<TextureData> data = ReadSvg(text);
    if (data == nullptr)
        return;
    const TextureInfo& info = data->m_info;
    // A failed ASSERT leaves just this function; the calling loop goes on with its next document.
    // The trace set by a caller tells which document failed.
    ASSERT_GE(info.width, 1);
    ASSERT_GE(info.height, 1);
    ASSERT_LE(info.width, VectorImageRenderer::kMaxImageSize);
    ASSERT_LE(info.height, VectorImageRenderer::kMaxImageSize);
    u32 size = 0;
    const u8* pixels = data->GetLayer(0, 0, size);
    ASSERT_NE(pixels, nullptr);
    // The size must match exactly: a larger one would send readers past the pixels, a smaller one
    // would hide part of the picture.
    ASSERT_EQ(u32(info.width) * info.height * 4, size);
}
} // namespace

// Every cut of a document rich in features, and a few hundred random damages of every corpus document, give a
// texture or none, never a crash.
TEST(SvgTextureReader, TruncatedAndDamagedFilesAreSafe)
{
    // Collects the reports of the damaged documents. None are checked, as a damaged file may or
    // may not cause one.
    ReportCapture quiet;
    std::string rich;
    for (const VectorImageTest::SvgCorpusDocument& entry : VectorImageTest::kSvgCorpus)
    {
        // These names must match entries of kSvgCorpus; a document renamed there has to be renamed
        // here too, or its cuts are no longer tried.
        if (std::string(entry.name) == "use_defs" || std::string(entry.name) == "radial_gradient_focus_href" ||
            std::string(entry.name) == "path_arcs")
        {
            const std::string text = entry.text;
            // Runs from the empty prefix up to and including the whole document.
            for (size_t length = 0; length <= text.size(); ++length)
                ExpectSafeTexture(text.substr(0, length));
        }
    }
    // A fixed seed, and plain remainders instead of the library's distributions, whose results
    // differ between implementations. The standard fixes the output of mt19937, so a failing round
    // comes back on each run.
    std::mt19937 random(20261217);
    // Characters that mean something in markup, numbers, colours and path data, so that damage
    // often reaches the parsers behind the XML reader.
    const char noise[] = "<>/=\"'#-.e0123456789 MmLlCcAaZz(),;:%";
    for (const VectorImageTest::SvgCorpusDocument& entry : VectorImageTest::kSvgCorpus)
    {
        for (int round = 0; round < 12; ++round)
        {
            std::string text = entry.text;
            const int damages = 1 + int(random() % 6);
            for (int i = 0; i < damages; ++i)
            {
                // Needs a text that is not empty, which the check at the end of this loop ensures
                // for the next round.
                const size_t at = random() % text.size();
                switch (random() % 3)
                {
                case 0:
                    // The subtraction leaves out the terminating zero of the array.
                    text[at] = noise[random() % (sizeof(noise) - 1)];
                    break;
                case 1:
                    // Removes one to eight bytes; erase stops at the end of the text when fewer
                    // are left.
                    text.erase(at, 1 + random() % 8);
                    break;
                default:
                    // Any byte value may go in, zero and broken UTF-8 included.
                    text.insert(at, 1, char(random() % 256));
                    break;
                }
                // Erasing can take the last byte, and the next round would then divide by a size
                // of zero.
                if (text.empty())
                    text = "<";
            }
            SCOPED_TRACE(text);
            ExpectSafeTexture(text);
        }
    }
}

// Documents made to hurt: cycles and exponential fan-out through use, huge and non-finite numbers, singular
// transforms. Each gives a texture that is safe to read.
TEST(SvgTextureReader, HostileDocumentsGiveSafeImages)
{
    const std::string svg = "<svg xmlns:xlink=\"http://www.w3.org/1999/xlink\" viewBox=\"0 0 32 32\">";
    // Each group uses the one below it twice, so a short document asks for 2 to the power of 30
    // copies of the rect, over a thousand million. Drawing it without a bound would not end in
    // reasonable time.
    std::string fanOut = svg + "<defs><rect id=\"l0\" width=\"1\" height=\"1\"/>";
    for (int level = 1; level <= 30; ++level)
        fanOut += "<g id=\"l" + std::to_string(level) + "\"><use xlink:href=\"#l" + std::to_string(level - 1) +
                  "\"/><use xlink:href=\"#l" + std::to_string(level - 1) + "\"/></g>";
    fanOut += "</defs><use xlink:href=\"#l30\"/></svg>";
    const std::string gradient = "<linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"red\"/>"
                                 "<stop offset=\"1\" stop-color=\"blue\"/></linearGradient>";
    // The first two cases are cycles: a uses b and b uses a, then a group that uses itself. The
    // numbers around 3e38 lie close to the largest float, about 3.4e38, so the scale of 1e10 takes
    // them over it, and 1e39 is over it from the start. The all-zero matrix and the scale of 0
    // have no inverse, which a gradient needs to map pixels back to its own space. The last case
    // puts the focus of a radial gradient far outside its circle.
    const std::string cases[] = {
        svg + "<g id=\"a\"><use xlink:href=\"#b\"/></g><g id=\"b\"><use xlink:href=\"#a\"/></g>"
              "<use xlink:href=\"#a\"/></svg>",
        svg + "<g id=\"self\"><rect width=\"4\" height=\"4\"/><use xlink:href=\"#self\" x=\"4\"/></g></svg>",
        fanOut,
        "<svg viewBox=\"0 0 1e30 1e30\"><rect width=\"1e30\" height=\"1e30\" fill=\"red\"/></svg>",
        "<svg><rect width=\"3e38\" height=\"3e38\" transform=\"scale(1e10)\"/></svg>",
        "<svg width=\"nan\" viewBox=\"nan 0 inf 10\"><rect x=\"nan\" y=\"inf\" width=\"-inf\" height=\"1\"/></svg>",
        svg + "<path d=\"M nan 0 L 1e39 5 L 1e38 -1e38 C 1e38 1e38 -1e38 1e38 0 0 Z\" stroke=\"black\"/></svg>",
        svg + "<path d=\"M 4 4 A 1e38 1e-38 1e30 1 0 30 30 A 0 0 0 0 0 2 2 A 5 5 0 1 1 2 2 Z\" stroke=\"red\" "
              "stroke-width=\"1e30\"/></svg>",
        svg + "<path d=\"M 0 16 A 1e5 1e5 0 0 1 32 16 C 3e6 -3e6 -3e6 3e6 0 0\" stroke=\"red\" "
              "stroke-width=\"1e6\"/><circle cx=\"1e7\" r=\"1e7\"/></svg>",
        svg + gradient + "<rect width=\"32\" height=\"32\" fill=\"url(#g)\" transform=\"matrix(0 0 0 0 0 0)\"/>"
                         "<rect width=\"0\" height=\"32\" fill=\"url(#g)\"/></svg>",
        svg + "<radialGradient id=\"r\" r=\"1e-30\" fx=\"1e30\" gradientTransform=\"scale(0)\">"
              "<stop offset=\"0\" stop-color=\"red\"/><stop offset=\"1\" stop-color=\"blue\"/></radialGradient>"
              "<circle cx=\"16\" cy=\"16\" r=\"16\" fill=\"url(#r)\" stroke=\"url(#r)\"/></svg>",
        svg + "<radialGradient id=\"r\" cx=\"0.5\" fx=\"5\" fy=\"-3\" spreadMethod=\"reflect\">"
              "<stop offset=\"0\" stop-color=\"red\"/><stop offset=\"1\" stop-color=\"blue\"/></radialGradient>"
              "<circle cx=\"16\" cy=\"16\" r=\"16\" fill=\"url(#r)\"/></svg>",
    };
    for (const std::string& text : cases)
    {
        // Cut to 160 characters, because the fan-out document is long and would flood a failure
        // message.
        SCOPED_TRACE(text.substr(0, 160));
        ReportCapture quiet;
        ExpectSafeTexture(text);
    }
}
