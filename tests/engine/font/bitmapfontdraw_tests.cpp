// Bitmap fonts drawn on an EGL pbuffer: a font made by the test (its descriptor, and its page picture turned
// into a texture file by texc) prints wrapped, centred and coloured text, read back pixel by pixel.
#include "tests/engine/file/toolrunner.h"
#include "tests/engine/font/bitmapfontfixture.h"
#include "tests/engine/texture/pngwrite.h"
#include "tests/engine/texture/texturedraw.h"

using namespace Vellum;
using VellumTest::ReportCapture;
using VellumTest::Rgba;

namespace
{
constexpr int kTargetWidth = 128;
constexpr int kTargetHeight = 64;
const Rgba kBackground = {0, 0, 0, 255};
const Rgba kWhite = {255, 255, 255, 255};
const Rgba kRed = {255, 0, 0, 255};

// An RGBA framebuffer of kTargetWidth x kTargetHeight cleared to opaque black, with a projection of one unit
// a pixel, y up from its bottom-left corner, while the object lives.
class RenderTarget
{
public:
    RenderTarget()
    {
        glGenTextures(1, &m_texture);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kTargetWidth, kTargetHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glGenFramebuffers(1, &m_framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
        glViewport(0, 0, kTargetWidth, kTargetHeight);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        MatrixStack& stacks = MatrixStack::GetInstance();
        stacks.ResetAll();
        stacks.Ortho(float(kTargetHeight), 0.0f, 0.0f, float(kTargetWidth), -1.0f, 1.0f);
    }
    ~RenderTarget()
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &m_framebuffer);
        glDeleteTextures(1, &m_texture);
        glViewport(0, 0, VellumTest::kPbufferWidth, VellumTest::kPbufferHeight);
    }
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    bool IsComplete() const { return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; }

    void ReadBack()
    {
        m_pixels.assign(size_t(kTargetWidth) * kTargetHeight * 4, 0);
        glReadPixels(0, 0, kTargetWidth, kTargetHeight, GL_RGBA, GL_UNSIGNED_BYTE, m_pixels.data());
    }
    // The pixel whose centre is (x + 0.5, y + 0.5), y up.
    Rgba At(int x, int y) const
    {
        const unsigned char* p = &m_pixels[(size_t(y) * kTargetWidth + size_t(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

private:
    GLuint m_texture = 0;
    GLuint m_framebuffer = 0;
    std::vector<unsigned char> m_pixels;
};

// The test font in the mounted folder, its page made by texc from the picture written by the test.
class BitmapFontDrawTest : public VellumTest::BitmapFontFolderTest
{
protected:
    void SetUp() override
    {
        BitmapFontFolderTest::SetUp();
        display = VellumTest::StartPbufferDisplay();
        ASSERT_NE(display, nullptr) << "the EGL pbuffer on Mesa's surfaceless platform did not start";
        VellumTest::ToolRunner texc("texc");
        if (!texc.Found())
        {
            GTEST_SKIP() << "texc is not built";
        }
        const std::filesystem::path picture = m_folder / "bmfonts/test_0.png";
        ASSERT_TRUE(VellumTest::WritePng(picture, VellumTest::kPageWidth, VellumTest::kPageHeight,
                                         VellumTest::BitmapPagePicture()));
        const VellumTest::ToolResult made =
            texc.Run("'" + picture.string() + "' '" + (m_folder / "bmfonts/test_0.tex").string() + "'");
        ASSERT_EQ(made.status, 0) << made.err;
        Write("bmfonts/test.fnt", VellumTest::BitmapDescriptor());
        ReportCapture capture;
        ASSERT_TRUE(font.Load("bmfonts/test.fnt")) << capture.Interleaved();
        ASSERT_TRUE(font.GetPage(0).texture) << capture.Interleaved();
        display->SetDepthTest(false);
        display->SetCullMode(CULL_NONE);
    }
    DisplayManagerPC_GLES2* display = nullptr;
    Font font;
};
} // namespace

TEST_F(BitmapFontDrawTest, PrintsMeasuredWrappedCentredAndColouredText)
{
    RenderTarget target;
    ASSERT_TRUE(target.IsComplete());
    // "abc def ghi" fits a box 6 line heights (120 pixels) wide, " jk" does not: two lines, each centred.
    const char* text = "abc def <font color=ff0000>ghi</font> jk";
    EXPECT_FLOAT_EQ(font.MeasureLineWidth(text, 6.0f, nullptr), 5.5f);
    EXPECT_FLOAT_EQ(font.MeasureTextHeight(text, 20.0f, 120.0f), 40.0f);
    font.Print(text, Vector3(4.0f, 60.0f, 0.0f), Colour::White, 20.0f, Vector2(120.0f, 0.0f),
               FONT_ALIGN_CENTRE, 1.0f, nullptr, 0.0f);
    EXPECT_EQ(font.GetLastPrintStats().lines, 2u);
    EXPECT_EQ(font.GetLastPrintStats().stripDraws, 1u);
    EXPECT_EQ(font.GetLastPrintStats().lettersDrawn, 11u);
    target.ReadBack();

    // Line 1 is 110 pixels wide, so it starts 5 in: character k's image spans x 10 + 10k to 18 + 10k and
    // y 42 to 58 (one pixel per texel: the print's scale is the font's line height).
    const char* line1 = "abc def ghi";
    for (int k = 0; k < 11; ++k)
    {
        const int x = 14 + 10 * k;
        const Rgba expected = line1[k] == ' ' ? kBackground : k >= 8 ? kRed : kWhite;
        EXPECT_EQ(target.At(x, 54), expected) << "character " << k;
        EXPECT_EQ(target.At(x - 4, 54), expected) << "character " << k;
        EXPECT_EQ(target.At(x + 3, 54), expected) << "character " << k;
        EXPECT_EQ(target.At(x + 5, 54), kBackground) << "the gap after character " << k;
    }
    // The picture stands upright: the half letter 'h' keeps its top half only.
    EXPECT_EQ(target.At(14 + 10 * 9, 46), kBackground);
    EXPECT_EQ(target.At(14, 46), kWhite);
    EXPECT_EQ(target.At(14, 41), kBackground);
    EXPECT_EQ(target.At(14, 58), kBackground);
    // Line 2, "jk", one line lower, 1 line height wide, centred: x 55 to 63 and 65 to 73, y 22 to 38.
    EXPECT_EQ(target.At(59, 30), kWhite);
    EXPECT_EQ(target.At(69, 30), kWhite);
    EXPECT_EQ(target.At(53, 30), kBackground);
    EXPECT_EQ(target.At(75, 30), kBackground);
    EXPECT_EQ(target.At(59, 20), kBackground);
}

TEST_F(BitmapFontDrawTest, LongTextsDrawEveryLetterPastTheFullPageBufferAndClipsCut)
{
    RenderTarget target;
    ASSERT_TRUE(target.IsComplete());
    // 300 letters of one word: the line breaks where the last 12 fit the box; the 256 letters a page buffer
    // holds are drawn and the buffer is filled again.
    const std::string text(300, 'a');
    font.Print(text.c_str(), Vector3(4.0f, 60.0f, 0.0f), Colour::White, 20.0f, Vector2(120.0f, 0.0f), 0, 1.0f,
               nullptr, 0.0f);
    EXPECT_EQ(font.GetLastPrintStats().stripDraws, 2u);
    EXPECT_EQ(font.GetLastPrintStats().lettersDrawn, 300u);
    // A clipped letter on the same target: 'b' at (4, 10) spans x 5 to 13; the clip ends at x 9.
    const VellumRectangleT<float> clip(0.0f, 64.0f, 9.0f, 0.0f);
    font.Print("b", Vector3(4.0f, 10.0f, 0.0f), Colour::White, 20.0f, Vector2(0.0f, 0.0f), 0, 1.0f, &clip,
               0.0f);
    target.ReadBack();

    for (int k = 0; k < 12; ++k)
    {
        EXPECT_EQ(target.At(9 + 10 * k, 30), kWhite) << "letter " << 288 + k;
    }
    EXPECT_EQ(target.At(125, 30), kBackground);
    EXPECT_EQ(target.At(6, 4), kWhite);
    EXPECT_EQ(target.At(8, 4), kWhite);
    EXPECT_EQ(target.At(10, 4), kBackground) << "cut by the clip rectangle";
}
