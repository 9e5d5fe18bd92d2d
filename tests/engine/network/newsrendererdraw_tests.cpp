// The news panel drawn on the EGL pbuffer: the background read back where the slide puts it, the scrollbar
// and the link button.
#include "engine/font/font.h"
#include "engine/network/newsrenderer.h"
#include "tests/engine/basicgraphics/simple2dtestsupport.h"
#include "tests/engine/font/bitmapfontfixture.h"
#include "tests/engine/network/newsrenderertesting.h"
#include "tests/support/reportcapture.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace
{
const char* NoNews()
{
    return "";
}

// Whether some pixel of column x is more green than red and blue.
bool ColumnHasGreen(int x)
{
    for (int y = 0; y < VellumTest::kPbufferHeight; ++y)
    {
        const std::array<int, 4> p = VellumTest::ReadPixel(x, y);
        if (p[1] > 128 && p[0] < 64 && p[2] < 64)
        {
            return true;
        }
    }
    return false;
}

Vellum::SmartPtr<Vellum::Texture2D> SolidTexture(int width, int height, Vellum::u32 rgba)
{
    return VellumTest::MakeTexture(width, height,
                                   std::vector<Vellum::u32>(size_t(width) * size_t(height), rgba), true);
}

void DrawFrames(Vellum::NewsRenderer& panel, int frames)
{
    for (int i = 0; i < frames; ++i)
    {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        panel.Draw();
    }
}

// The highest pixel row (from the bottom) of column x whose red is lit; -1 when none.
int TopRedRow(int x)
{
    for (int y = VellumTest::kPbufferHeight - 1; y >= 0; --y)
    {
        if (VellumTest::ReadPixel(x, y)[0] > 128)
        {
            return y;
        }
    }
    return -1;
}

TEST(NewsRendererDraw, TheBackgroundRisesWithTheSlide)
{
    REQUIRE_PBUFFER_DISPLAY(display);
    const Vellum::NewsRenderer::NewsTextSource previous = Vellum::NewsRenderer::SetNewsTextSource(&NoNews);
    // A solid red picture as wide as the logical screen and 150 high.
    Vellum::SmartPtr<Vellum::Texture2D> background =
        VellumTest::MakeTexture(480, 150, std::vector<Vellum::u32>(480 * 150, 0xff0000ffu), true);
    Vellum::Font font; // loaded with nothing: prints nothing
    Vellum::NewsRenderer panel;
    panel.Show(background.Get(), &font);
    EXPECT_STREQ(panel.GetText(), "");
    // The logical screen's 320 units over the pbuffer's 32 rows: 10 units a row, row 0 at y -160.
    struct Step
    {
        float dt;
        int topRow;
    };
    // The top edge starts at -55 - 150 + 75 = -130 (rows below 3 lit), rises 60 in 0.1 s to -70 (below 9),
    // and ends at 20 once shown (below 18).
    for (const Step& step : {Step{0.0f, 2}, Step{0.1f, 8}, Step{1.0f, 17}})
    {
        panel.Update(step.dt);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        panel.Draw();
        EXPECT_EQ(TopRedRow(VellumTest::kPbufferWidth / 2), step.topRow) << panel.GetPosition().y;
    }
    EXPECT_EQ(panel.GetState(), Vellum::NewsRenderer::STATE_SHOWN);
    panel.ReleaseResources();
    Vellum::NewsRenderer::SetNewsTextSource(previous);
}
TEST(NewsRendererDraw, TheScrollbarFadesInWhileDraggedAndNeverForAnEmptyText)
{
    REQUIRE_PBUFFER_DISPLAY(display);
    const Vellum::NewsRenderer::NewsTextSource previous = Vellum::NewsRenderer::SetNewsTextSource(&NoNews);
    Vellum::SmartPtr<Vellum::Texture2D> background = SolidTexture(32, 32, 0x000000ffu); // black
    Vellum::Font font;
    {
        const std::string descriptor = VellumTest::BitmapDescriptor();
        VellumTest::ReportCapture quiet; // the page picture is not needed: letters are drawn black
        ASSERT_TRUE(font.LoadFromMemory(descriptor.data(), Vellum::u32(descriptor.size()), "news.fnt"));
    }
    Vellum::NewsRenderer panel;
    Vellum::NewsRendererSettings& settings = panel.GetSettings();
    settings.scrollbar = SolidTexture(32, 32, 0x00ff00ffu);
    settings.textColour = Colour(0, 0, 0, 255);
    settings.closeZone1 = {-9999, -9999, -9999, -9999};
    settings.lineHeight = 0; // every text measures 0 high
    panel.Show(background.Get(), &font);
    panel.Update(1.0f);
    // The bar runs 180 to 186 across: pixel column 56 (7.5 units a column, column 0 at -240).
    const int barColumn = 56;

    // A text 0 high: pulled past its start, still no bar (and no division by its height).
    VellumTest::NewsTouch(panel, 0.0f, -60.0f);
    VellumTest::NewsTouch(panel, 0.0f, -80.0f);
    EXPECT_LT(panel.GetScroll().y, 0.0f);
    DrawFrames(panel, 8);
    EXPECT_FLOAT_EQ(panel.GetTextHeight(), 0.0f);
    EXPECT_EQ(panel.GetScrollbarAlpha(), 0);
    EXPECT_FALSE(ColumnHasGreen(barColumn));
    VellumTest::NewsTouchEnded(panel, 0.0f, -80.0f);

    // Ten lines (160 high) dragged: the bar fades in by 32 a frame to full.
    settings.scrollbar = SolidTexture(32, 32, 0x00ff00ffu); // the slide-out below releases it
    settings.lineHeight = 16;
    panel.Show(background.Get(), &font);
    panel.Update(1.0f);
    panel.SetText("a\nb\nc\nd\ne\nf\ng\nh\ni\nj");
    VellumTest::NewsTouch(panel, 0.0f, -100.0f);
    VellumTest::NewsTouch(panel, 0.0f, -60.0f);
    DrawFrames(panel, 1);
    EXPECT_EQ(panel.GetScrollbarAlpha(), 32);
    DrawFrames(panel, 8);
    EXPECT_EQ(panel.GetScrollbarAlpha(), 255);
    EXPECT_TRUE(ColumnHasGreen(barColumn));
    EXPECT_FALSE(ColumnHasGreen(barColumn - 4));

    // Let go and left to rest: it fades out again.
    VellumTest::NewsTouchEnded(panel, 0.0f, -60.0f);
    for (int i = 0; i < 60; ++i)
    {
        panel.Update(0.016f);
    }
    DrawFrames(panel, 9);
    EXPECT_EQ(panel.GetScrollbarAlpha(), 0);
    EXPECT_FALSE(ColumnHasGreen(barColumn));
    panel.ReleaseResources();
    Vellum::NewsRenderer::SetNewsTextSource(previous);
}

// What a pixel's colour is closest to, as one letter: Y(ellow), R(ed), C(yan), G(reen), W(hite), . (other).
char ColourLetter(int x, int y)
{
    const std::array<int, 4> p = VellumTest::ReadPixel(x, y);
    const bool r = p[0] > 128, g = p[1] > 128, b = p[2] > 128;
    if (r && g && b)
    {
        return 'W';
    }
    if (r && g)
    {
        return 'Y';
    }
    if (r)
    {
        return 'R';
    }
    if (g && b)
    {
        return 'C';
    }
    return g ? 'G' : '.';
}

TEST(NewsRendererDraw, TheLinkButtonDrawsItsCapsAndBodyFromTheHalfOfItsState)
{
    REQUIRE_PBUFFER_DISPLAY(display);
    const Vellum::NewsRenderer::NewsTextSource previous = Vellum::NewsRenderer::SetNewsTextSource(&NoNews);
    Vellum::SmartPtr<Vellum::Texture2D> background = SolidTexture(32, 32, 0x000000ffu);
    Vellum::Font font;
    {
        const std::string descriptor = VellumTest::BitmapDescriptor();
        VellumTest::ReportCapture quiet; // letters are drawn black without their page
        ASSERT_TRUE(font.LoadFromMemory(descriptor.data(), Vellum::u32(descriptor.size()), "news.fnt"));
    }
    // The button picture: the lifted top half has yellow caps (left half) and a red body (right half); the
    // pressed bottom half cyan caps and a green body.
    std::vector<Vellum::u32> pixels(32 * 64);
    for (int y = 0; y < 64; ++y)
    {
        for (int x = 0; x < 32; ++x)
        {
            pixels[size_t(y * 32 + x)] =
                y < 32 ? (x < 16 ? 0xffff00ffu : 0xff0000ffu) : (x < 16 ? 0x00ffffffu : 0x00ff00ffu);
        }
    }
    Vellum::NewsRenderer panel;
    Vellum::NewsRendererSettings& settings = panel.GetSettings();
    settings.linkButton = VellumTest::MakeTexture(32, 64, pixels, true);
    settings.closeZone1 = {-9999, -9999, -9999, -9999};
    panel.Show(background.Get(), &font);
    panel.Update(1.0f);
    panel.SetText("[url=http://x]GoGoGoGoGoGoGoGoGoGoGoGoGoGoGoGoGoGoGoGoGoGo[/url]");
    ASSERT_FLOAT_EQ(panel.GetLinkWidth(), 220.0f);

    // The caps sit 110 units either side of the centre (columns 17 and 46 at 7.5 units a column); the body
    // between them. The label's black letters cover the body's middle rows.
    struct Case
    {
        bool pressed;
        char cap;
        char body;
    };
    for (const Case& c : {Case{false, 'Y', 'R'}, Case{true, 'C', 'G'}})
    {
        SCOPED_TRACE(c.pressed ? "pressed" : "lifted");
        if (c.pressed)
        {
            // The button's row in the lifted drawing, touched at its centre.
            int row = -1;
            for (int y = 0; y < VellumTest::kPbufferHeight && row < 0; ++y)
            {
                row = ColourLetter(32, y) == 'R' ? y : -1;
            }
            ASSERT_GE(row, 0);
            VellumTest::NewsTouch(panel, 0.0f, -160.0f + (float(row) + 0.5f) * 10.0f);
        }
        DrawFrames(panel, 1);
        std::string capColumn, bodyColumn, rightCapColumn;
        for (int y = 0; y < VellumTest::kPbufferHeight; ++y)
        {
            capColumn += ColourLetter(17, y);
            rightCapColumn += ColourLetter(46, y);
            bodyColumn += ColourLetter(32, y);
        }
        EXPECT_NE(capColumn.find(c.cap), std::string::npos) << capColumn;
        EXPECT_EQ(rightCapColumn, capColumn);
        EXPECT_NE(bodyColumn.find(c.body), std::string::npos) << bodyColumn;
        EXPECT_EQ(capColumn.find('W'), std::string::npos) << capColumn;
    }
    panel.ReleaseResources();
    Vellum::NewsRenderer::SetNewsTextSource(previous);
}

TEST(NewsRendererDraw, TheTextIsCutToTheViewWhereverItIsScrolled)
{
    REQUIRE_PBUFFER_DISPLAY(display);
    const Vellum::NewsRenderer::NewsTextSource previous = Vellum::NewsRenderer::SetNewsTextSource(&NoNews);
    Vellum::SmartPtr<Vellum::Texture2D> background = SolidTexture(32, 32, 0x000000ffu);
    Vellum::Font font;
    {
        const std::string descriptor = VellumTest::BitmapDescriptor();
        VellumTest::ReportCapture quiet; // letters are drawn as blocks of the text colour without their page
        ASSERT_TRUE(font.LoadFromMemory(descriptor.data(), Vellum::u32(descriptor.size()), "news.fnt"));
    }
    Vellum::NewsRenderer panel;
    Vellum::NewsRendererSettings& settings = panel.GetSettings();
    settings.textColour = Colour(255, 0, 0, 255);
    settings.closeZone1 = {-9999, -9999, -9999, -9999};
    panel.Show(background.Get(), &font);
    panel.Update(1.0f);
    std::string text;
    for (int line = 0; line < 30; ++line)
    {
        text += "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww\n";
    }
    panel.SetText(text.c_str());
    // Scrolled up by a few lines, so text lies above the view as well as below it.
    for (float y = -100.0f; y <= -30.0f; y += 10.0f)
    {
        VellumTest::NewsTouch(panel, 0.0f, y);
    }
    ASSERT_GT(panel.GetScroll().y, 30.0f);
    DrawFrames(panel, 1);
    // The view: x -180 to 180, y -108 to -23, that is pixel columns 8 to 55 and rows 5 to 13 (7.5 units a
    // column and 10 a row from the bottom-left corner); the rows and columns it cuts through may be partly
    // lit.
    int inside = 0;
    for (int y = 0; y < VellumTest::kPbufferHeight; ++y)
    {
        for (int x = 0; x < VellumTest::kPbufferWidth; ++x)
        {
            const std::array<int, 4> p = VellumTest::ReadPixel(x, y);
            if (p[0] <= 128)
            {
                continue;
            }
            const bool inView = x >= 8 && x <= 55 && y >= 5 && y <= 13;
            EXPECT_TRUE(inView) << "text outside the view at pixel " << x << ", " << y;
            inside += inView ? 1 : 0;
        }
    }
    EXPECT_GT(inside, 40);
    panel.ReleaseResources();
    Vellum::NewsRenderer::SetNewsTextSource(previous);
}
} // namespace
