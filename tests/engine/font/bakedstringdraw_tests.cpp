// Baked strings drawn through the 2D batch on the EGL pbuffer and read back: plain text where FreeType's own
// advances and kerning put each bitmap, every effect's images at the laid-out positions, strokes and
// shadows around the letter, joined Arabic letters on their own origins, alignment and bounds, the same pixels after the GL context is rebuilt and
// after the fonts are reloaded, clipping by a hull, arced text, and layered strings.
#include "engine/containers/colour.h"
#include "engine/font/bakedstringttf.h"
#include "engine/font/fancybakedstring.h"
#include "engine/types/utf8string.h"
#include "engine/unicode/arabicstringshaper.h"
#include "tests/engine/font/fontdrawfixture.h"

#include <cmath>
#include <functional>

using namespace Vellum;
using VellumTest::FreeTypeReference;
using VellumTest::ReportCapture;

namespace
{
using VellumTest::BakedStringDraw;
using VellumTest::ComposeFromAtlas;
using VellumTest::kHeight;
using VellumTest::kTolerance;
using VellumTest::kWidth;
using VellumTest::Picture;
using VellumTest::SamePicture;

// The plain text as FreeType itself renders it: each bitmap at the pen position of FreeType's advances plus
// kerning, plus the one extra unit after every glyph, its bottom row at its advance y (the image's margin
// row below it is empty).
Picture ComposeFromFreeType(FreeTypeReference& reference, const char* text, float size, int originX,
                            int originY)
{
    Picture picture;
    float pen = 0.0f;
    for (size_t i = 0; text[i] != 0; ++i)
    {
        const VellumTest::FreeTypeGlyph glyph = reference.Glyph(u8(text[i]), size, 1.0f);
        const int left = originX + int(pen);
        const int bottom = originY + int(glyph.advanceY);
        EXPECT_EQ(pen, std::floor(pen));
        for (int r = 0; r < glyph.rows; ++r)
        {
            for (int c = 0; c < glyph.width; ++c)
            {
                picture.Over(left + c, bottom + glyph.rows - 1 - r,
                             glyph.coverage[size_t(r * glyph.width + c)], 255.0f);
            }
        }
        if (text[i + 1] != 0)
        {
            pen += glyph.advanceX + reference.Kerning(u8(text[i]), u8(text[i + 1]), size, 1.0f) + 1.0f;
        }
    }
    return picture;
}

} // namespace

TEST_F(BakedStringDraw, PlainTextLandsWhereFreeTypesAdvancesAndKerningPutIt)
{
    FreeTypeReference reference(m_sansPath);
    for (const char* text : {"AVATAR To", "Type, WAVE!"})
    {
        SCOPED_TRACE(text);
        const std::unique_ptr<BakedStringTTF> baked = Bake(text, 24.0f, MakeNoEffect());
        EXPECT_TRUE(
            SamePicture(Drawn(*baked, 6.0f, 20.0f), ComposeFromFreeType(reference, text, 24.0f, 6, 20)));
    }
}

// Arabic words whose letters all join, drawn as FreeType places its glyphs: each letter on the origin that
// the one before advances to, its image starting at its own left bearing. DejaVu's joining forms reach one
// pixel past both ends, so the linking stroke of two letters overlaps and shows no seam; a letter stood one
// pixel off leaves a column of half coverage at every join, the word drawn as faint broken pieces.
TEST_F(BakedStringDraw, JoinedArabicLettersMeetWhereFreeTypePlacesThemOnTheirOrigins)
{
    FreeTypeReference reference(m_sansPath);
    for (const char* logical : {"\u0646\u0634\u0631", "\u0628\u064A\u062A"}) // "post", "house"
    {
        char* shaped = nullptr;
        ASSERT_TRUE(ArabicStringShaper::GetInstance().Shape(logical, &shaped));
        const std::string visual = shaped;
        delete[] shaped;
        for (float size : {16.0f, 24.0f})
        {
            SCOPED_TRACE(visual + " at " + std::to_string(size));
            Picture expected;
            int origin = 0;
            bool first = true;
            for (Utf8StringIterator it(visual.c_str()); !it.IsAtEnd(); it.Advance())
            {
                const VellumTest::FreeTypeGlyph glyph = reference.Glyph(it.GetCodePoint(), size, 1.0f);
                if (first)
                {
                    origin = 6 - glyph.left; // the line starts with its first image at the draw position
                    first = false;
                }
                const int bottom = 20 + int(glyph.advanceY);
                for (int r = 0; r < glyph.rows; ++r)
                {
                    for (int c = 0; c < glyph.width; ++c)
                    {
                        expected.Over(origin + glyph.left + c, bottom + glyph.rows - 1 - r,
                                      glyph.coverage[size_t(r * glyph.width + c)], 255.0f);
                    }
                }
                origin += int(glyph.advanceX) + glyph.left;
            }
            const std::unique_ptr<BakedStringTTF> baked = Bake(visual.c_str(), size, MakeNoEffect());
            EXPECT_TRUE(SamePicture(Drawn(*baked, 6.0f, 20.0f), expected));
        }
    }
}

TEST_F(BakedStringDraw, EveryEffectDrawsItsImagesAtTheLaidOutPositions)
{
    struct Case
    {
        const char* name;
        GlyphEffect effect;
    };
    const Case cases[] = {
        {"none", MakeNoEffect()},
        {"stroke", MakeStrokeEffect(2.0f)},
        {"soft shadow", MakeSoftShadowEffect(3.0f)},
        {"inner glow", MakeInnerGlowEffect(2.0f)},
        {"bevel", MakeBevelEffect(2.0f, 4.0f, 0.7f, 0.6f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<BakedStringTTF> baked = Bake("Hop, AV", 26.0f, c.effect);
        EXPECT_TRUE(SamePicture(Drawn(*baked, 10.0f, 22.0f), ComposeFromAtlas(*baked, 10.0f, 22.0f)));
    }
}

TEST_F(BakedStringDraw, StrokeAndShadowSurroundTheLetterWhereItsPlainImageLies)
{
    const std::unique_ptr<BakedStringTTF> plainString = Bake("I", 30.0f, MakeNoEffect());
    const Picture plain = Drawn(*plainString, 40.0f, 20.0f);
    const std::array<int, 4> letter = plain.LitBox();
    ASSERT_GT(letter[2], letter[0]);

    // A stroke of 2 grows the letter by two pixels on every side and keeps the letter itself lit.
    const std::unique_ptr<BakedStringTTF> strokeString = Bake("I", 30.0f, MakeStrokeEffect(2.0f));
    const Picture stroke = Drawn(*strokeString, 40.0f, 20.0f);
    const std::array<int, 4> stroked = stroke.LitBox();
    EXPECT_NEAR(stroked[0], letter[0] - 2, 1);
    EXPECT_NEAR(stroked[1], letter[1] - 2, 1);
    EXPECT_NEAR(stroked[2], letter[2] + 2, 1);
    EXPECT_NEAR(stroked[3], letter[3] + 2, 1);
    for (size_t i = 0; i < plain.red.size(); ++i)
    {
        if (plain.red[i] >= 250.0f)
        {
            EXPECT_GE(stroke.red[i], 250.0f) << "pixel " << i % kWidth << ", " << i / kWidth;
        }
    }

    // A soft shadow of 3 spreads past the letter on every side, by no more than its radius and the margin
    // pixel, centred where the letter is.
    const std::unique_ptr<BakedStringTTF> shadowString = Bake("I", 30.0f, MakeSoftShadowEffect(3.0f));
    const Picture shadow = Drawn(*shadowString, 40.0f, 20.0f);
    const std::array<int, 4> blurred = shadow.LitBox(1.0f);
    for (int side = 0; side < 2; ++side)
    {
        EXPECT_LT(blurred[side], letter[side]);
        EXPECT_GE(blurred[side], letter[side] - 4);
        EXPECT_GT(blurred[side + 2], letter[side + 2]);
        EXPECT_LE(blurred[side + 2], letter[side + 2] + 4);
        EXPECT_NEAR(blurred[side] + blurred[side + 2], letter[side] + letter[side + 2], 1);
    }
}

TEST_F(BakedStringDraw, AlignmentMovesTheBoundsOntoTheDrawPosition)
{
    const std::unique_ptr<BakedStringTTF> baked = Bake("Hello", 24.0f, MakeNoEffect());
    const VellumRectangleT<s32> bounds = baked->GetBounds();
    ASSERT_EQ(bounds.left, 0);
    const VellumRectangleT<s32> box(0, 0, 100, -40);
    struct Case
    {
        const char* name;
        s32 flags;
        const VellumRectangleT<s32>* rectangle;
        // Where the bounds' edges land relative to the draw position: left, top, right, bottom.
        float expected[4];
    };
    const float w = float(bounds.right - bounds.left);
    const float h = float(bounds.top - bounds.bottom);
    const Case cases[] = {
        {"baseline, left", 0, nullptr, {0, float(bounds.top), w, float(bounds.bottom)}},
        {"right", 2, nullptr, {-w, float(bounds.top), 0, float(bounds.bottom)}},
        {"top", 4, nullptr, {0, 0, w, -h}},
        {"centre", 3 | 12, nullptr, {float(-(s32(w) / 2)), h / 2, w - float(s32(w) / 2), -h / 2}},
        {"centre of a given box",
         3 | 12,
         &box,
         {-50, float(bounds.top + 20), w - 50, float(bounds.bottom + 20)}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Vector3 offset =
            BakedStringTTF::ComputeAlignmentOffset(c.flags, c.rectangle ? *c.rectangle : bounds);
        EXPECT_NEAR(float(bounds.left) + offset.x, c.expected[0], 1.0f);
        EXPECT_NEAR(float(bounds.top) + offset.y, c.expected[1], 1.0f);
        EXPECT_NEAR(float(bounds.right) + offset.x, c.expected[2], 1.0f);
        EXPECT_NEAR(float(bounds.bottom) + offset.y, c.expected[3], 1.0f);

        const Picture drawn = Drawn(*baked, 128.0f, 34.0f, c.flags, c.rectangle);
        EXPECT_TRUE(SamePicture(drawn, ComposeFromAtlas(*baked, 128.0f + offset.x, 34.0f + offset.y)));
        // Every lit pixel lies inside the moved bounds.
        const std::array<int, 4> lit = drawn.LitBox(0.5f);
        EXPECT_GE(float(lit[0]), 128.0f + offset.x + float(bounds.left));
        EXPECT_GE(float(lit[1]), 34.0f + offset.y + float(bounds.bottom));
        EXPECT_LT(float(lit[2]), 128.0f + offset.x + float(bounds.right));
        EXPECT_LT(float(lit[3]), 34.0f + offset.y + float(bounds.top));
    }
}

TEST_F(BakedStringDraw, TheSamePixelsAfterTheContextIsRebuiltAndAfterAReload)
{
    const std::unique_ptr<BakedStringTTF> stroked = Bake("Lost & found", 22.0f, MakeStrokeEffect(1.0f));
    const std::unique_ptr<BakedStringTTF> shadowed = Bake("Lost & found", 22.0f, MakeSoftShadowEffect(2.0f));
    const auto drawBoth = [&]
    {
        shadowed->Draw(Vector3(8.0f, 30.0f, 0.0f), Vector2(1.0f, 1.0f), 0.0f, 0, nullptr);
        stroked->Draw(Vector3(8.0f, 30.0f, 0.0f), Vector2(1.0f, 1.0f), 0.0f, 0, nullptr);
    };
    const Picture before = Drawn(drawBoth);
    const SmartPtr<Texture2D> oldPage = stroked->GetGlyphs()[0].m_imageRecord->GetTexture();

    {
        ReportCapture quiet;
        m_display->RebuildWindow();
    }
    ASSERT_TRUE(m_display->IsContextReady());
    Simple2DSystem::GetInstance()->Init(1, nullptr);
    const Picture rebuilt = Drawn(drawBoth);
    EXPECT_NE(stroked->GetGlyphs()[0].m_imageRecord->GetTexture().Get(), oldPage.Get());
    EXPECT_TRUE(SamePicture(rebuilt, before));

    // A reload drops every glyph; the next draw bakes both strings again into the new atlas.
    {
        ReportCapture quiet;
        m_fonts.ReloadAllFonts();
    }
    EXPECT_FALSE(stroked->AreSurfacesBuilt());
    const Picture reloaded = Drawn(drawBoth);
    EXPECT_TRUE(stroked->AreSurfacesBuilt());
    EXPECT_TRUE(SamePicture(reloaded, before));
}

TEST_F(BakedStringDraw, AHullThatCutsThroughTheTextStopsTheGlyphsExactlyAtIt)
{
    const std::unique_ptr<BakedStringTTF> baked = Bake("Clipped WAVE", 26.0f, MakeStrokeEffect(1.0f));
    const float x = 12.0f;
    const float y = 22.0f;
    const Picture whole = Drawn(*baked, x, y);
    // A corner of the UI hull (y downwards) through the text: inside where text x <= cutX and text y <= cutY.
    const VellumRectangleT<s32> b = baked->GetBounds();
    const s32 cutX = (b.left + b.right) / 2;
    const s32 cutY = (b.top + b.bottom) / 2;
    const std::vector<Plane2D> hull = {Plane2D(Vector2(-1.0f, 0.0f), -float(cutX)),
                                       Plane2D(Vector2(0.0f, 1.0f), -float(cutY))};
    baked->ClipToHull(hull, Vector2(0.0f, 0.0f));
    const Picture clipped = Drawn(*baked, x, y);

    // The pixels left of and below the hull's edges are those of the whole string, the others are dark.
    const int edgeX = int(x) + cutX;
    const int edgeY = int(y) + cutY;
    int litOutside = 0;
    for (int py = 0; py < kHeight; ++py)
    {
        for (int px = 0; px < kWidth; ++px)
        {
            const size_t i = size_t(py) * kWidth + size_t(px);
            if (px < edgeX && py < edgeY)
            {
                ASSERT_NEAR(clipped.red[i], whole.red[i], kTolerance) << "pixel " << px << ", " << py;
            }
            else
            {
                litOutside += whole.red[i] > 8.0f ? 1 : 0;
                ASSERT_LE(clipped.red[i], float(kTolerance)) << "pixel " << px << ", " << py;
            }
        }
    }
    EXPECT_GT(litOutside, 0) << "the hull cut nothing away";
    // The cut runs through glyphs: the rows and columns right at the edges are lit in the clipped string.
    int lastColumn = 0;
    int lastRow = 0;
    for (int i = 0; i < kHeight; ++i)
    {
        lastColumn += clipped.red[size_t(i) * kWidth + size_t(edgeX - 1)] > 8.0f ? 1 : 0;
    }
    for (int i = 0; i < kWidth; ++i)
    {
        lastRow += clipped.red[size_t(edgeY - 1) * kWidth + size_t(i)] > 8.0f ? 1 : 0;
    }
    EXPECT_GT(lastColumn, 0);
    EXPECT_GT(lastRow, 0);

    // Reset, the whole string draws again.
    baked->ResetClip();
    EXPECT_TRUE(SamePicture(Drawn(*baked, x, y), whole));
}

TEST_F(BakedStringDraw, ArcedTextIgnoresTheAlignment)
{
    const std::unique_ptr<BakedStringTTF> baked = Bake("Around", 22.0f, MakeNoEffect());
    baked->SetArc(60.0f);
    const Picture plain = Drawn(*baked, 128.0f, 2.0f, 0);
    EXPECT_GT(plain.LitBox()[2], plain.LitBox()[0]);
    EXPECT_TRUE(SamePicture(Drawn(*baked, 128.0f, 2.0f, BakedStringTTF::ALIGN_CENTRE), plain));
}

TEST_F(BakedStringDraw, LayersAreDrawnInOrderAlignedOnTheMainLayer)
{
    FancyBakedString layered(m_font, "Layered", 24.0f, Colour::White, 0, 0.0f, 2.0f,
                             Colour(255, 255, 255, 96), 3.0f, Colour(255, 255, 255, 160), 0.0f, Colour::White,
                             0, 0.0f, 0.0f, 0.0f, 0.0f, Colour::White, Colour::White, nullptr, 0);
    layered.m_dropShadowOffset = Vector3(3.0f, -2.0f, 0.0f);
    const s32 centre = BakedStringTTF::ALIGN_CENTRE;
    // The font reload left the main layer unbaked: the layered draw bakes it before it aligns anything.
    layered.ReleaseGlyphs();
    const Picture drawn = Drawn([&] { layered.Draw(Vector3(128.0f, 32.0f, 0.0f), 1.0f, 0.0f, centre); });
    ASSERT_TRUE(layered.GetMainText()->AreSurfacesBuilt());
    const VellumRectangleT<s32> bounds = layered.GetMainText()->GetBounds();
    const Picture expected = Drawn(
        [&]
        {
            layered.GetDropShadowText()->Draw(Vector3(131.0f, 30.0f, 0.0f), Vector2(1.0f, 1.0f), 0.0f, centre,
                                              &bounds);
            layered.GetStrokeText()->Draw(Vector3(128.0f, 32.0f, 0.0f), Vector2(1.0f, 1.0f), 0.0f, centre,
                                          &bounds);
            layered.GetMainText()->Draw(Vector3(128.0f, 32.0f, 0.0f), Vector2(1.0f, 1.0f), 0.0f, centre,
                                        nullptr);
        });
    EXPECT_TRUE(SamePicture(drawn, expected));
    // The stroke surrounds the main text: the lit box is the main layer's grown by the stroke.
    const Picture mainOnly = Drawn(*layered.GetMainText(), 128.0f, 32.0f, centre);
    EXPECT_LT(drawn.LitBox()[0], mainOnly.LitBox()[0]);
    EXPECT_GT(drawn.LitBox()[2], mainOnly.LitBox()[2]);
}
