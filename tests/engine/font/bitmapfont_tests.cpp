// Bitmap fonts without a GL context: reading descriptors (and refusing damaged ones), looking letters up,
// measuring and wrapping, and the letter boxes, colours and clipping of prints recorded into the 2D batch.
#include "engine/basicgraphics/simple2ddraw.h"
#include "engine/basicgraphics/simple2dsystem.h"
#include "tests/engine/font/bitmapfontfixture.h"

#include <cmath>
#include <random>

using namespace Vellum;
using VellumTest::BitmapDescriptor;
using VellumTest::ReportCapture;

namespace
{
// A font read from the test descriptor (its page texture is absent here: the letters record untextured).
class BitmapFontTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ReportCapture quiet;
        const std::string text = BitmapDescriptor();
        ASSERT_TRUE(font.LoadFromMemory(text.data(), u32(text.size()), "test.fnt"));
    }

    Font font;
};

// A font as above with a 2D block open, so that prints record their letters as quads.
class BitmapFontBatchTest : public BitmapFontTest
{
protected:
    void SetUp() override
    {
        BitmapFontTest::SetUp();
        OpenBlock();
    }
    // A fresh block (Init closes the open one without drawing: there is no GL context here).
    static void OpenBlock()
    {
        const int capacities[2] = {4000, 4000};
        Simple2DInit(2, capacities);
        Simple2DBegin();
    }
    void TearDown() override
    {
        Simple2DInit(2, nullptr);
        Simple2DSystem::GetInstance()->Destroy();
    }

    // The quads recorded by the prints so far.
    std::vector<QuadCache> Quads() const
    {
        const Simple2DSystem* system = Simple2DSystem::GetInstance();
        return std::vector<QuadCache>(system->GetQuadCaches(),
                                      system->GetQuadCaches() + system->GetQuadCacheCount());
    }
    // Prints at (100, 200), 20 pixels a line, in a box of width x height, and returns the quads.
    std::vector<QuadCache> Print(const char* text, s32 flags, float width = 0.0f, float height = 0.0f,
                                 Colour colour = Colour::White, const VellumRectangleT<float>* clip = nullptr)
    {
        OpenBlock();
        font.Print(text, Vector3(100.0f, 200.0f, 0.0f), colour, 20.0f, Vector2(width, height), flags, 1.0f,
                   clip, 0.0f);
        return Quads();
    }
};

std::string Damage(std::string text, std::mt19937& random)
{
    static const char kBytes[] = "0123456789-=\" \r\n\tx.,\0\xff";
    const int damages = 1 + int(random() % 4);
    for (int i = 0; i < damages; ++i)
    {
        const size_t at = random() % text.size();
        switch (random() % 4)
        {
        case 0:
            text[at] = kBytes[random() % (sizeof(kBytes) - 1)];
            break;
        case 1:
            text[at] = char(random() & 0xFF);
            break;
        case 2:
            text.erase(at, 1 + random() % 8);
            break;
        default:
            text.insert(at, text.substr(random() % text.size(), 1 + random() % 40));
            break;
        }
    }
    return text;
}
} // namespace

TEST_F(BitmapFontTest, LoadsTheDescriptorInLineHeightsAndTextureCoordinates)
{
    EXPECT_EQ(font.GetLetterCount(), 32);
    EXPECT_EQ(font.GetPageCount(), 1);
    EXPECT_EQ(font.GetScaleW(), 128);
    EXPECT_EQ(font.GetScaleH(), 64);
    EXPECT_FLOAT_EQ(font.GetLineHeight(), 20.0f);
    EXPECT_FLOAT_EQ(font.GetBase(), 0.8f);
    EXPECT_EQ(font.GetPage(0).fileName, "bmfonts/test_0.tex");

    const FontChar* m = font.FindChar('m'); // cell 12: the second row
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->id, 'm');
    EXPECT_FLOAT_EQ(m->x, 0.0f);
    EXPECT_FLOAT_EQ(m->y, 20.0f / 64.0f);
    EXPECT_FLOAT_EQ(m->width, 0.4f);
    EXPECT_FLOAT_EQ(m->height, 0.8f);
    EXPECT_FLOAT_EQ(m->xoffset, 0.05f);
    EXPECT_FLOAT_EQ(m->yoffset, 0.1f);
    EXPECT_FLOAT_EQ(m->xadvance, 0.5f);
    EXPECT_FLOAT_EQ(font.FindChar('b')->x, 10.0f / 128.0f);

    // A signed byte finds the letter of its unsigned value; ids past 255 are searched.
    ASSERT_NE(font.FindChar(-23), nullptr);
    EXPECT_EQ(font.FindChar(-23)->id, 233);
    ASSERT_NE(font.FindChar(0x12C), nullptr);
    EXPECT_EQ(font.FindChar(0x12C)->id, 0x12C);
    EXPECT_EQ(font.FindChar('Z'), nullptr);
    EXPECT_EQ(font.FindChar(0x12D), nullptr);

    // Kerning pairs are kept but not applied.
    ASSERT_EQ(font.GetKerningPairs().size(), 2u);
    EXPECT_EQ(font.GetKerningPairs()[1].first, 98u);
    EXPECT_EQ(font.GetKerningPairs()[1].amount, -2);
    EXPECT_EQ(font.GetKerning('a', 'b'), 0.0f);

    ReportCapture capture;
    EXPECT_EQ(font.GetPage(1).fileName, "");
    EXPECT_TRUE(capture.MessageContains("(int)pageIdx < m_pageCnt"));
}

TEST(BitmapFont, PageNamesLineEndsAndRepeatedIds)
{
    struct Case
    {
        std::string pageFile;
        std::string lineEnd;
        std::string loaded;
    };
    const Case cases[] = {
        {"fonts/hud_0.png", "\r\n", "fonts/hud_0.tex"},
        {"fonts/hud_0.tga", "\n", "fonts/hud_0.tex"},
        {"fonts/hud", "\r\n", "fonts/hud"},
        {"hud.0.png", "\r\n", "hud.tex"}, // the name ends at its first dot
    };
    for (const Case& c : cases)
    {
        Font font;
        ReportCapture quiet;
        const std::string text = BitmapDescriptor(c.pageFile, c.lineEnd);
        ASSERT_TRUE(font.LoadFromMemory(text.data(), u32(text.size()), "test.fnt")) << c.pageFile;
        EXPECT_EQ(font.GetPage(0).fileName, c.loaded);
    }

    // Of two letters with one id below 256 the later one is found.
    std::string text = BitmapDescriptor();
    text.replace(text.find("chars count=32"), 14, "chars count=33");
    text.insert(text.find("kernings"),
                "char id=97 x=50 y=0 width=8 height=16 xoffset=0 yoffset=0 xadvance=20 page=0\r\n");
    Font font;
    ReportCapture quiet;
    ASSERT_TRUE(font.LoadFromMemory(text.data(), u32(text.size()), "twice.fnt"));
    EXPECT_FLOAT_EQ(font.FindChar('a')->xadvance, 1.0f);
}

TEST(BitmapFont, DamagedDescriptorsAreRefusedWithTheReasonAndLeaveTheFontEmpty)
{
    const std::string good = BitmapDescriptor();
    struct Case
    {
        const char* what;
        std::string from; // replaced in the good descriptor (empty: appended)
        std::string to;
        const char* reason;
    };
    const Case cases[] = {
        {"more letters than declared", "chars count=32", "chars count=31",
         "more char lines than the 31 declared"},
        {"fewer letters than declared", "chars count=32", "chars count=40",
         "declares 40 letters but has 32 char lines"},
        {"more kerning pairs than declared", "kernings count=2", "kernings count=1",
         "more kerning lines than the 1 declared"},
        {"more pages than declared", "page id=0 file=\"bmfonts/test_0.png\"",
         "page id=0 file=\"a.png\"\r\npage id=1 file=\"b.png\"", "more page lines than the 1 declared"},
        {"a letter beyond the pages",
         "id=98 x=10 y=0 width=8 height=16 xoffset=1 yoffset=2 xadvance=10 page=0",
         "id=98 x=10 y=0 width=8 height=16 xoffset=1 yoffset=2 xadvance=10 page=1",
         "letter 98 is on page 1 of 1"},
        {"a negative page", "xadvance=10 page=0", "xadvance=10 page=-1", "is on page -1 of 1"},
        {"letters before their count", "chars count=32\r\n", "",
         "a char line comes before the \"chars\" line"},
        {"a page before the page count", "pages=1", "", "a page line comes before the \"pages\" line"},
        {"the letters declared twice", "kernings count=2", "chars count=2\r\nkernings count=2",
         "declares its letters a second time"},
        {"no line height", "lineHeight=20", "lineHeight=0", "has no positive lineHeight"},
        {"no page size", "scaleW=128", "scaleW=x", "has no positive scaleW and scaleH"},
        {"no pages", "pages=1", "pages=0", "more page lines than the 0 declared"},
        {"a page without a file", "file=\"bmfonts/test_0.png\"", "file=bmfonts", "the page names no file"},
        {"an open string", "spacing=1,1", "spacing=\"1,1", "the string of \"spacing\" is not closed"},
        {"a number beyond 32 bits", "x=10 y=0", "x=2147483648 y=0", "the value of \"x\" is too large"},
        {"a zero byte", "Test Sans", std::string("Test\0Sans", 9), "holds a zero byte"},
        {"the last line without its end", "amount=-2\r\n", "amount=-2",
         "has no line end (the file is cut short)"},
    };
    for (const Case& c : cases)
    {
        std::string text = good;
        const size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.what;
        text.replace(at, c.from.size(), c.to);
        Font font;
        ReportCapture capture;
        EXPECT_FALSE(font.LoadFromMemory(text.data(), u32(text.size()), "bad.fnt")) << c.what;
        EXPECT_TRUE(capture.MessageContains(std::string("Font::Load> refused the descriptor bad.fnt: ")))
            << c.what;
        EXPECT_TRUE(capture.MessageContains(c.reason)) << c.what << ": " << capture.Interleaved();
        EXPECT_FALSE(font.IsLoaded()) << c.what;
        EXPECT_EQ(font.GetLetterCount(), 0) << c.what;
        EXPECT_EQ(font.GetPageCount(), 0) << c.what;
        EXPECT_EQ(font.FindChar('a'), nullptr) << c.what;
    }
}

TEST(BitmapFont, EveryTruncationAndRandomDamageIsRefusedOrLoadsSafely)
{
    // Kerning pairs are optional: cut just before them, the descriptor is a whole font without any.
    const std::string good = BitmapDescriptor();
    const size_t withoutKerning = good.find("kernings");
    for (size_t size = 0; size < good.size(); ++size)
    {
        Font font;
        ReportCapture capture;
        if (size == withoutKerning)
        {
            ASSERT_TRUE(font.LoadFromMemory(good.data(), u32(size), "cut.fnt"));
            EXPECT_EQ(font.GetLetterCount(), 32);
            EXPECT_TRUE(font.GetKerningPairs().empty());
            continue;
        }
        ASSERT_FALSE(font.LoadFromMemory(good.data(), u32(size), "cut.fnt")) << size;
        ASSERT_TRUE(capture.MessageContains("Font::Load> ")) << size;
        ASSERT_FALSE(font.IsLoaded());
    }

    // Damage either is refused with a log line or leaves a font that measures and prints without fault.
    const int capacities[2] = {4000, 4000};
    std::mt19937 random(1234);
    int refused = 0;
    for (int i = 0; i < 400; ++i)
    {
        const std::string text = Damage(good, random);
        Font font;
        ReportCapture capture;
        if (!font.LoadFromMemory(text.data(), u32(text.size()), "damaged.fnt"))
        {
            ++refused;
            EXPECT_TRUE(capture.MessageContains("Font::Load> ")) << i;
            EXPECT_EQ(font.GetLetterCount(), 0);
            continue;
        }
        const char* sample = "abc <font color=ff00ff>def</font> \xc3\xa9\xc4\xac xyz\nmno <font";
        EXPECT_TRUE(std::isfinite(font.MeasureLineWidth(sample, 3.0f, nullptr))) << i;
        EXPECT_GE(font.MeasureTextHeight(sample, 20.0f, 60.0f), 20.0f) << i;
        Simple2DInit(2, capacities);
        Simple2DBegin();
        font.Print(sample, Vector3(0, 0, 0), Colour::White, 20.0f, Vector2(60, 60), FONT_ALIGN_CENTRE | 4,
                   1.0f, nullptr, 0.0f);
    }
    EXPECT_GT(refused, 100);
    Simple2DInit(2, nullptr);
    Simple2DSystem::GetInstance()->Destroy();
}

using BitmapFontFiles = VellumTest::BitmapFontFolderTest;

TEST_F(BitmapFontFiles, LoadsThroughTheFileLayerAndRefusesMissingAndEmptyFiles)
{
    Write("bmfonts/test.fnt", BitmapDescriptor());
    Write("bmfonts/empty.fnt", "");
    Font font;
    ReportCapture capture;
    EXPECT_TRUE(font.Load("bmfonts/test.fnt"));
    EXPECT_EQ(font.GetLetterCount(), 32);
    // The page picture was never made: the texture manager says so and the font still loads.
    EXPECT_TRUE(capture.MessageContains("MISSING TEXTURE bmfonts/test_0.tex")) << capture.Interleaved();
    EXPECT_FALSE(font.GetPage(0).texture);

    EXPECT_FALSE(font.Load("bmfonts/absent.fnt"));
    EXPECT_TRUE(capture.HasMessage("Font::Load> cannot read the descriptor bmfonts/absent.fnt"));
    EXPECT_FALSE(font.IsLoaded()) << "a failed load leaves the font empty";
    EXPECT_FALSE(font.Load("bmfonts/empty.fnt"));
    EXPECT_TRUE(capture.HasCondition("fileSize > 0"));
    EXPECT_FALSE(font.Load(nullptr));
    EXPECT_FALSE(font.IsLoaded());
}

TEST_F(BitmapFontTest, MeasuresLinesInLineHeightsAndTextInPixels)
{
    struct Case
    {
        const char* text;
        float width;       // line heights
        float lineWidth;   // MeasureLineWidth
        float extra;       // its extra spacing
        float pixelHeight; // MeasureTextHeight at 20 pixels in width x 20 pixels
    };
    const Case cases[] = {
        {"abc", 0.0f, 1.5f, 0.0f, 20.0f},
        {"abc\ndef", 0.0f, 1.5f, 0.0f, 40.0f},
        {"a<font color=ff0000>b</FONT>c", 0.0f, 1.5f, 0.0f, 20.0f}, // tags measure nothing
        {"aZb", 0.0f, 1.0f, 0.0f, 20.0f},                           // no letter: nothing
        {"<ab", 0.0f, 1.5f, 0.0f, 20.0f},                           // never closed: a letter
        {"<font color=ff0000 ab", 0.0f, 8.0f, 0.0f, 20.0f},         // '=' has no letter
        // "aaaa bbbb" fits 5 line heights (4.5); " cccc" would end at 7: the line wraps before it, and its
        // 11 spacing units (3 for the space) share the 0.5 left.
        {"aaaa bbbb cccc", 5.0f, 5.0f, 0.5f / 11.0f, 40.0f},
        // A wrapped line that fills less than three quarters is not stretched.
        {"aa bb ccccc", 5.0f, 2.5f, 0.0f, 40.0f},
        // A word wider than the line stays; the line breaks where the rest of it fits a whole line.
        {"abcdefghijkl", 5.0f, 1.0f, 0.0f, 40.0f},
        {"a\n\nb", 5.0f, 0.5f, 0.0f, 60.0f},
    };
    for (const Case& c : cases)
    {
        float extra = -1.0f;
        EXPECT_FLOAT_EQ(font.MeasureLineWidth(c.text, c.width, &extra), c.lineWidth) << c.text;
        EXPECT_FLOAT_EQ(extra, c.extra) << c.text;
        EXPECT_FLOAT_EQ(font.MeasureTextHeight(c.text, 20.0f, c.width * 20.0f), c.pixelHeight) << c.text;
    }
    EXPECT_FLOAT_EQ(font.MeasureTextWidth("abc def\nghi"), 3.5f);
    EXPECT_FLOAT_EQ(font.MeasureTextHeight("aaaa bbbb cccc dddd", 10.0f, 50.0f), 20.0f);
}

TEST_F(BitmapFontBatchTest, LettersArePlacedInPixelsFromThePrintPosition)
{
    const std::vector<QuadCache> quads = Print("ab", 0);
    ASSERT_EQ(quads.size(), 2u);
    // 'a': left 100 + 20 x 0.05, top 200 - 20 x 0.1, 8 x 16 pixels.
    EXPECT_FLOAT_EQ(quads[0].position.x, 105.0f);
    EXPECT_FLOAT_EQ(quads[0].position.y, 190.0f);
    EXPECT_FLOAT_EQ(quads[0].size.x, 8.0f);
    EXPECT_FLOAT_EQ(quads[0].size.y, 16.0f);
    EXPECT_FLOAT_EQ(quads[0].uLeft, 0.0f);
    EXPECT_FLOAT_EQ(quads[0].uRight, 8.0f / 128.0f);
    EXPECT_FLOAT_EQ(quads[0].vTop, 0.0f);
    EXPECT_FLOAT_EQ(quads[0].vBottom, 16.0f / 64.0f);
    EXPECT_FLOAT_EQ(quads[1].position.x, 115.0f);
    EXPECT_FLOAT_EQ(quads[1].uLeft, 10.0f / 128.0f);
    EXPECT_EQ(font.GetLastPrintStats().quadsRecorded, 2u);
}

TEST_F(BitmapFontBatchTest, AlignmentWrappingAndJustification)
{
    struct Case
    {
        const char* what;
        const char* text;
        s32 flags;
        float width, height;
        std::vector<Vector2> centres; // of the letters with images, in order
    };
    const Case cases[] = {
        {"right, width 0: ends at the position", "ab", FONT_ALIGN_RIGHT, 0, 0, {{85, 190}, {95, 190}}},
        {"centre, width 0: centred on it", "ab", FONT_ALIGN_CENTRE, 0, 0, {{95, 190}, {105, 190}}},
        {"right in a box", "ab", FONT_ALIGN_RIGHT, 100, 0, {{185, 190}, {195, 190}}},
        {"wrapped before the word that passes the width",
         "aaa bbb ccc",
         0,
         100,
         0,
         {{105, 190},
          {115, 190},
          {125, 190},
          {145, 190},
          {155, 190},
          {165, 190},
          {105, 170},
          {115, 170},
          {125, 170}}},
        {"a word wider than a line breaks where its rest fits",
         "abcdefghijkl",
         0,
         100,
         0,
         {{105, 190},
          {115, 190},
          {105, 170},
          {115, 170},
          {125, 170},
          {135, 170},
          {145, 170},
          {155, 170},
          {165, 170},
          {175, 170},
          {185, 170},
          {195, 170}}},
        {"newlines centre each line",
         "abc\nd",
         FONT_ALIGN_CENTRE,
         100,
         0,
         {{140, 190}, {150, 190}, {160, 190}, {150, 170}}},
        {"vertical centre: one line of 20 in 100 moves down 40",
         "a",
         FONT_VALIGN_CENTRE,
         0,
         100,
         {{105, 150}}},
        {"vertical bottom: down 80", "a", FONT_VALIGN_BOTTOM, 0, 100, {{105, 110}}},
        {"vertical centre of two lines", "a\nb", 12, 0, 100, {{105, 160}, {105, 140}}},
    };
    for (const Case& c : cases)
    {
        const std::vector<QuadCache> quads = Print(c.text, c.flags, c.width, c.height);
        ASSERT_EQ(quads.size(), c.centres.size()) << c.what;
        for (size_t i = 0; i < quads.size(); ++i)
        {
            EXPECT_NEAR(quads[i].position.x, c.centres[i].x, 1e-3f) << c.what << " letter " << i;
            EXPECT_NEAR(quads[i].position.y, c.centres[i].y, 1e-3f) << c.what << " letter " << i;
        }
    }

    // Justified: the wrapped first line is stretched to 100 pixels (its last letter's advance ends there);
    // the last line is not.
    const std::vector<QuadCache> quads = Print("aaaa bbbb cccc", FONT_ALIGN_LEFT | FONT_JUSTIFY, 100, 0);
    ASSERT_EQ(quads.size(), 12u);
    const float extra = 20.0f * 0.5f / 11.0f; // pixels per spacing unit
    EXPECT_NEAR(quads[3].position.x, 105.0f + 3 * (10.0f + extra), 1e-3f);
    EXPECT_NEAR(quads[4].position.x, 105.0f + 4 * (10.0f + extra) + 10.0f + 3 * extra, 1e-3f);
    EXPECT_NEAR(quads[7].position.x - 5.0f + 10.0f + extra, 200.0f, 1e-3f);
    EXPECT_NEAR(quads[11].position.x, 135.0f, 1e-3f);
    EXPECT_NEAR(quads[11].position.y, 170.0f, 1e-3f);
}

TEST_F(BitmapFontBatchTest, ColourTagsColourTheirLettersAndUnclosedTagsAreText)
{
    const Colour printColour(10, 20, 30, 128);
    std::vector<QuadCache> quads =
        Print("a<font color=ff0000>b</font>c<FONT COLOR=80ff00ff>d</Font>e", 0, 0, 0, printColour);
    ASSERT_EQ(quads.size(), 5u);
    EXPECT_EQ(quads[0].GetColour(), printColour);
    EXPECT_EQ(quads[1].GetColour(), Colour(255, 0, 0, 128)) << "six digits keep the alpha";
    EXPECT_EQ(quads[2].GetColour(), printColour);
    EXPECT_EQ(quads[3].GetColour(), Colour(255, 0, 255, 128)) << "eight digits are the whole colour";
    EXPECT_EQ(quads[4].GetColour(), printColour);
    // The tags take no room.
    EXPECT_FLOAT_EQ(quads[4].position.x, 145.0f);

    // Tags do not nest: the first closing tag returns to the print colour.
    quads = Print("<font color=00ff00>a<font color=0000ff>b</font>c", 0);
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[1].GetColour(), Colour::Blue);
    EXPECT_EQ(quads[2].GetColour(), Colour::White);

    // A '<' never closed is a letter, and so is the rest of the text.
    quads = Print("<font color=ff0000 ab", 0);
    ASSERT_EQ(quads.size(), 14u); // '<', "font", "color", "ff", "ab" ('=' and digits have no letter)
    for (const QuadCache& quad : quads)
    {
        EXPECT_EQ(quad.GetColour(), Colour::White);
    }
}

TEST_F(BitmapFontBatchTest, ClippingCutsBoxesAndTheirTextureCoordinates)
{
    // 'a' spans x 101 to 109 and y 182 to 198; 'b' 111 to 119.
    const VellumRectangleT<float> clip(0.0f, 194.0f, 105.0f, 0.0f); // left, top (the larger y), right, bottom
    const std::vector<QuadCache> quads = Print("ab", 0, 0, 0, Colour::White, &clip);
    ASSERT_EQ(quads.size(), 1u) << "a letter wholly outside is skipped";
    EXPECT_FLOAT_EQ(quads[0].size.x, 4.0f);
    EXPECT_FLOAT_EQ(quads[0].size.y, 12.0f);
    EXPECT_FLOAT_EQ(quads[0].position.x, 103.0f);
    EXPECT_FLOAT_EQ(quads[0].position.y, 188.0f);
    EXPECT_FLOAT_EQ(quads[0].uRight, 4.0f / 128.0f);
    EXPECT_FLOAT_EQ(quads[0].vTop, 4.0f / 64.0f);
    EXPECT_FLOAT_EQ(quads[0].vBottom, 16.0f / 64.0f);
}

TEST_F(BitmapFontBatchTest, LongTextsFlushTheLetterQueueInsteadOfOverflowingIt)
{
    const std::string text(2500, 'a');
    const std::vector<QuadCache> quads = Print(text.c_str(), 0);
    ASSERT_EQ(quads.size(), 2500u);
    EXPECT_EQ(font.GetLastPrintStats().quadsRecorded, 2500u);
    EXPECT_FLOAT_EQ(quads[2499].position.x, 105.0f + 2499 * 10.0f);
}

TEST_F(BitmapFontBatchTest, RotationTurnsTheTextAboutThePosition)
{
    OpenBlock();
    font.Print("ab", Vector3(100.0f, 200.0f, 0.0f), Colour::White, 20.0f, Vector2(0, 0), 0, 1.0f, nullptr,
               90.0f);
    const std::vector<QuadCache> quads = Quads();
    ASSERT_EQ(quads.size(), 2u);
    // 'b' sat 15 right of and 10 below the position: turned a quarter counter-clockwise, it is 15 above and
    // 10 right of it.
    EXPECT_NEAR(quads[1].position.x, 110.0f, 1e-3f);
    EXPECT_NEAR(quads[1].position.y, 215.0f, 1e-3f);
    EXPECT_FLOAT_EQ(quads[1].rotation, 90.0f);
}
