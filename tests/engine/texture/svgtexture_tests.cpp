// SVG files as textures: the size taken from the document, the files the reader passes on, and an SVG texture
// loaded through the texture manager and drawn on the EGL pbuffer.
#include "engine/file/filesystemmanager.h"
#include "engine/file/hostfilesystemfactory.h"
#include "engine/texture/fileformats/svgtexturereader.h"
#include "engine/texture/texturemanager.h"
#include "engine/types/stringhash.h"
#include "tests/engine/file/tempfolder.h"
#include "tests/engine/texture/texturedraw.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Vellum;
using VellumTest::ReportCapture;
using VellumTest::Rgba;

namespace
{
std::unique_ptr<TextureData> Read(const std::string& text)
{
    return std::unique_ptr<TextureData>(ReadSVGTexture(reinterpret_cast<const u8*>(text.data()), u32(text.size())));
}
} // namespace

TEST(SvgTextureReader, TheTextureTakesTheDocumentsSize)
{
    struct Case
    {
        const char* text;
        int width;
        int height;
    };
    const Case cases[] = {
        {"<svg width=\"10\" height=\"10\" viewBox=\"0 0 64 32\"/>", 64, 32},
        {"<svg viewBox=\"0 0 64.9 32.5\"><rect width=\"1\" height=\"1\"/></svg>", 64, 32},
        {"<svg><rect x=\"-5\" y=\"2\" width=\"20\" height=\"9\"/></svg>", 15, 9}, // left raised to 0
        {"\xEF\xBB\xBF  <?xml version=\"1.0\"?>\n<svg viewBox=\"0 0 3 2\"/>", 3, 2},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<TextureData> data = Read(c.text);
        ASSERT_NE(data, nullptr) << c.text;
        EXPECT_EQ(c.width, data->m_info.width) << c.text;
        EXPECT_EQ(c.height, data->m_info.height) << c.text;
        u32 size = 0;
        EXPECT_NE(data->GetLayer(0, 0, size), nullptr);
        EXPECT_EQ(u32(c.width * c.height * 4), size);
    }
}

// Sizes that cannot be drawn still give the loader a texture: one transparent pixel, with a logged reason.
TEST(SvgTextureReader, DocumentsWithoutAUsableSizeGiveOneTransparentPixel)
{
    for (const char* text : {"<svg/>", "<svg viewBox=\"0 0 -64 32\"/>", "<svg viewBox=\"0 0 0.5 8\"/>"})
    {
        ReportCapture capture;
        std::unique_ptr<TextureData> data = Read(text);
        ASSERT_NE(data, nullptr) << text;
        EXPECT_EQ(1, data->m_info.width);
        EXPECT_EQ(1, data->m_info.height);
        u32 size = 0;
        const u8* pixel = data->GetLayer(0, 0, size);
        ASSERT_EQ(4u, size);
        EXPECT_EQ(0, pixel[3]);
        EXPECT_TRUE(capture.MessageContains("Refused a vector image")) << text;
    }
}

TEST(SvgTextureReader, OtherFilesPassThrough)
{
    {
        ReportCapture capture;
        EXPECT_EQ(nullptr, Read("just some text"));
        EXPECT_EQ(nullptr, Read(std::string("\x02\x00\x00\x00\x04\x00\x04\x00", 8)));
        EXPECT_EQ(nullptr, Read(""));
        EXPECT_EQ(nullptr, ReadSVGTexture(nullptr, 10));
        EXPECT_TRUE(capture.Reports().empty()) << "data that is not XML is not this reader's business";
    }
    ReportCapture capture;
    EXPECT_EQ(nullptr, Read("<html><body/></html>"));
    EXPECT_TRUE(capture.HasMessage("ParseSVG error: Not an svg document!"));
    EXPECT_EQ(nullptr, Read("<svg><rect"));
}

class SvgTextureManagerTest : public VellumTest::TextureGLTest
{
protected:
    void SetUp() override
    {
        TextureGLTest::SetUp();
        FileSystemManager::GetInstance()->Mount(CreateHostFileSystem(folder.Path().c_str(), true), kMountId, 1000);
    }
    void TearDown() override
    {
        FileSystemManager::GetInstance()->Unmount(kMountId);
        TextureGLTest::TearDown();
    }

    const u32 kMountId = HashStringNoCase("svgtexturetest");
    VellumTest::TempFolder folder;
};

TEST_F(SvgTextureManagerTest, AnSvgTextureDrawsAtItsViewBoxSize)
{
    folder.Put("textures/flag.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" "
                                    "viewBox=\"0 0 16 8\">"
                                    "<rect width=\"8\" height=\"8\" fill=\"#ff0000\"/>"
                                    "<rect x=\"8\" width=\"8\" height=\"8\" fill=\"#0000ff\"/></svg>");
    SmartPtr<Texture> texture = TextureManager::GetInstance().Load("textures/flag.svg");
    ASSERT_TRUE(texture);
    Texture2D* texture2d = Texture2D::Cast(texture);
    ASSERT_NE(texture2d, nullptr);
    const std::vector<Rgba> pixels = VellumTest::DrawTexture(*texture2d, 16, 8);
    ASSERT_EQ(128u, pixels.size());
    EXPECT_EQ(16u, texture2d->GetInfo().GetWidth());
    EXPECT_EQ(8u, texture2d->GetInfo().GetHeight());
    for (int y = 0; y < 8; ++y)
    {
        EXPECT_EQ((Rgba{255, 0, 0, 255}), pixels[size_t(y) * 16 + 0]);
        EXPECT_EQ((Rgba{255, 0, 0, 255}), pixels[size_t(y) * 16 + 7]);
        EXPECT_EQ((Rgba{0, 0, 255, 255}), pixels[size_t(y) * 16 + 8]);
        EXPECT_EQ((Rgba{0, 0, 255, 255}), pixels[size_t(y) * 16 + 15]);
    }
}
