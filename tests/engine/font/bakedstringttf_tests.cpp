// Baked strings without drawing: layout against FreeType's advances and kerning, joined Arabic letters, the
// corner order of the glyph quads, bounds and alignment offsets, surfaces per atlas page, the registry and
// rebuilding after a reload, and fonts that give no glyphs.
#include "engine/containers/colour.h"
#include "engine/display/matrixstack.h"
#include "engine/font/bakedstringttf.h"
#include "engine/unicode/arabicstringshaper.h"
#include "engine/unicode/textdirection.h"
#include "tests/engine/font/fontfixture.h"

#include <cmath>

using namespace Vellum;
using VellumTest::FontTest;
using VellumTest::FreeTypeReference;
using VellumTest::ReportCapture;

namespace
{
// Bakes strings from font files and checks the resulting glyph lists, quads, bounds and surfaces
// as numbers. A test loads a font through the fixture, passes it to Bake, and compares the
// finished string with FreeType's own metrics, with values worked out again from the glyphs, or
// with fixed tables. Layout and vertices are ready once the string is constructed, so settings on
// the shared manager m_fonts (winding, size multiplier, spacing offset) must be made before Bake
// is called. Tests on the scale-two fixture cover what depends on the ratio of texels to layout
// units.
class BakedStringAtScaleTwo : public FontTest
{
protected:
    float Scale() const override { return 2.0f; }
};

// The argument order differs from the constructor's: effect, spacing and colour come last here so
// that most tests can leave them out. The constructor already does the first bake, which is why
// callers read glyphs and surfaces straight away and call BakedStringTTF::Bake again only after a
// reload or a new text.
std::unique_ptr<BakedStringTTF> Bake(FontCacheObjectTTF* font, const char* text, float size,
                                     const GlyphEffect& effect = MakeNoEffect(), s32 letterSpacing = 0,
                                     u32 colour = 0xFFFFFFFFu)
{
    return std::make_unique<BakedStringTTF>(font, text, size, Colour::FromRGBA(colour), letterSpacing,
                                            effect);
}

// The bounds the string's glyph images cover, worked out from the glyphs' positions, margins and sizes
// rather than from the vertices, then widened to the pen advance.
VellumRectangleT<s32> ExpectedBounds(const BakedStringTTF& text)
{
    // The order is left, top, right, bottom, with top the larger y. The limits start inside out so
    // that the first drawn glyph replaces all four; a text with no drawn glyph keeps them.
    VellumRectangleT<s32> b(999999, -999999, -999999, 999999);
    for (const GlyphTTF& g : text.GetGlyphs())
    {
        // Images under one unit on either side get no quad, so they must not widen the bounds
        // either. A space at scale 1 is exactly 1 x 1 and still counts.
        if (g.m_pixelSize.x < 1.0f || g.m_pixelSize.y < 1.0f)
        {
            continue;
        }
        // m_offset is the margin the effect adds around the letter, so position minus offset is
        // the lower left corner of the image. Floor on the low sides and ceil on the high sides
        // keep fractional edges inside the whole-number rectangle.
        const float x0 = g.m_position.x - g.m_offset.x;
        const float y0 = g.m_position.y - g.m_offset.y;
        b.left = std::min(b.left, s32(std::floor(x0)));
        b.bottom = std::min(b.bottom, s32(std::floor(y0)));
        b.right = std::max(b.right, s32(std::ceil(x0 + g.m_pixelSize.x)));
        b.top = std::max(b.top, s32(std::ceil(y0 + g.m_pixelSize.y)));
    }
    // The pen can end beyond the last image, through letter spacing or a trailing space. The right
    // side then moves out to left plus total width; adding 0.5 before the cast rounds a positive
    // sum to the nearest whole number, so 40.5 gives 41 and 40.4 gives 40.
    if (float(b.left) + text.GetTotalWidth() > float(b.right))
    {
        b.right = s32(float(b.left) + text.GetTotalWidth() + 0.5f);
    }
    return b;
}

::testing::AssertionResult SameRectangle(const VellumRectangleT<s32>& a, const VellumRectangleT<s32>& b)
{
    if (a == b)
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << a.left << ", " << a.top << ", " << a.right << ", " << a.bottom << ") is not (" << b.left
           << ", " << b.top << ", " << b.right << ", " << b.bottom << ")";
}
} // namespace

TEST_F(FontTest, PenPositionsFollowFreeTypesAdvancesAndKerning)
{
    FontCacheObjectTTF* font = Load(VellumTest::kSans);
    FreeTypeReference reference(m_sansPath);
    // With a font that has no kerning the comparison below would pass without testing any, so the
    // test stops here; the kerned flag makes the same demand of the chosen text.
    ASSERT_TRUE(reference.HasKerning());
    const char* text = "AVATAR To, WAVE yT";
    for (s32 spacing : {0, 3})
    {
        SCOPED_TRACE("letter spacing " + std::to_string(spacing));
        const std::unique_ptr<BakedStringTTF> baked = Bake(font, text, 26.0f, MakeNoEffect(), spacing);
        ASSERT_EQ(baked->GetGlyphs().size(), std::strlen(text));
        float pen = 0.0f;
        bool kerned = false;
        for (size_t i = 0; text[i] != 0; ++i)
        {
            const GlyphTTF& glyph = baked->GetGlyphs()[i];
            const VellumTest::FreeTypeGlyph expected = reference.Glyph(u8(text[i]), 26.0f, 1.0f);
            EXPECT_EQ(glyph.m_position, Vector2(pen, expected.advanceY)) << "glyph " << i;
            EXPECT_EQ(glyph.m_characterIndex, s32(i));
            if (text[i + 1] != 0)
            {
                const float kerning = reference.Kerning(u8(text[i]), u8(text[i + 1]), 26.0f, 1.0f);
                kerned |= kerning != 0.0f;
                pen += expected.advanceX + kerning;
            }
            else
            {
                pen += float(expected.width); // the last image's own width (no margin across)
            }
            // Spacing plus one is added after the last glyph too. With a spacing of 3 the 18
            // characters add 18 x 4 = 72 to the total width.
            pen += float(spacing) + 1.0f;
        }
        EXPECT_TRUE(kerned) << "the text has kerned pairs";
        EXPECT_FLOAT_EQ(baked->GetTotalWidth(), pen);
    }
}

TEST_F(FontTest, JoinedArabicLettersTouchWhateverTheLetterSpacing)
{
    FontCacheObjectTTF* font = Load(VellumTest::kSans);
    char* shaped = nullptr;
    ASSERT_TRUE(ArabicStringShaper::GetInstance().Shape("\u0627\u0644\u0645\u0632\u064A\u062F", &shaped));
    // The shaper hands over an array that the caller must delete. The copy lets it be freed at
    // once, while the loop bakes the text twice.
    const std::string visual = shaped;
    delete[] shaped;
    for (s32 spacing : {0, 2})
    {
        SCOPED_TRACE("letter spacing " + std::to_string(spacing));
        const std::unique_ptr<BakedStringTTF> baked = Bake(font, visual.c_str(), 16.0f, MakeNoEffect(), spacing);
        const auto& glyphs = baked->GetGlyphs();
        ASSERT_EQ(glyphs.size(), 6u); // dal, yeh, zain, meem, lam, alef from the left
        int joins = 0;
        for (size_t i = 0; i + 1 < glyphs.size(); ++i)
        {
            const GlyphTTF& left = glyphs[i];
            const GlyphTTF& right = glyphs[i + 1];
            // The shaped text runs from left to right on screen, so the right glyph of a pair is
            // the one read first, and its joining to the left decides whether the two connect.
            if (JoinsToItsLeft(right.m_codePoint))
            {
                ++joins;
                // Image edges are compared, not pen positions: the right image has to start at or
                // before the end of the left one. Overlap is allowed, a gap is not, even with a
                // spacing of 2.
                EXPECT_LE(right.m_position.x - right.m_offset.x, left.m_position.x - left.m_offset.x +
                                                                      left.m_pixelSize.x)
                    << "a gap between glyphs " << i << " and " << i + 1;
            }
            else
            {
                EXPECT_FLOAT_EQ(right.m_position.x, left.m_position.x + left.AdvanceTo(&right) + float(spacing) + 1.0f)
                    << "glyphs " << i << " and " << i + 1 << " do not join";
            }
        }
        // A fixed count proves that the joined branch was taken; otherwise a lookup that reported
        // no joins could send every pair through the other check.
        EXPECT_EQ(joins, 3); // yeh to dal, meem to zain, lam to meem
    }
}

TEST_F(FontTest, SpacesAdvanceByTheirKernedStepsAndTheLastOneByImageAndAdvance)
{
    FontCacheObjectTTF* font = Load(VellumTest::kSans);
    FreeTypeReference reference(m_sansPath);
    const VellumTest::FreeTypeGlyph space = reference.Glyph(' ', 20.0f, 1.0f);
    const float kerning = reference.Kerning(' ', ' ', 20.0f, 1.0f);
    // One space has no kerned step, which isolates the rule for the last glyph: 1 + advance + 3.
    // Four spaces add three kerned steps and three more spacings to that.
    for (int n : {1, 4})
    {
        const std::unique_ptr<BakedStringTTF> baked =
            Bake(font, std::string(size_t(n), ' ').c_str(), 20.0f, MakeNoEffect(), 2);
        // The first n - 1 kerned advances, the last space's 1-texel image and advance, n x (spacing + 1).
        const float expected =
            float(n - 1) * (space.advanceX + kerning) + 1.0f + space.advanceX + float(n) * 3.0f;
        EXPECT_FLOAT_EQ(baked->GetTotalWidth(), expected) << n << " spaces";
        const GlyphTTF& glyph = baked->GetGlyphs().back();
        EXPECT_EQ(glyph.m_pixelSize, Vector2(1.0f, 1.0f));
        EXPECT_EQ(glyph.m_offset, Vector2(0.0f, 0.0f));
        // A 1 x 1 image is drawn (a transparent texel): six vertices per space.
        ASSERT_EQ(baked->GetSurfaces().size(), 1u);
        EXPECT_EQ(baked->GetSurfaces()[0]->GetVertexCount(), 6 * n);
    }
}

TEST_F(BakedStringAtScaleTwo, ImagesSmallerThanOneUnitAndLineFeedsTakePartInLayoutButDrawNothing)
{
    FontCacheObjectTTF* font = Load(VellumTest::kSans);
    // At scale 2 a space's single texel is half a unit wide.
    const std::unique_ptr<BakedStringTTF> baked = Bake(font, "a b\nc", 16.0f);
    // The line feed keeps its own entry in the glyph list, so glyph indices still match character
    // positions in this text.
    ASSERT_EQ(baked->GetGlyphs().size(), 5u);
    EXPECT_EQ(baked->GetGlyphs()[1].m_pixelSize, Vector2(0.5f, 0.5f));
    // The undrawn space still moves the pen, so b lies to the right of it.
    EXPECT_GT(baked->GetGlyphs()[2].m_position.x, baked->GetGlyphs()[1].m_position.x);
    ASSERT_EQ(baked->GetSurfaces().size(), 1u);
    EXPECT_EQ(baked->GetSurfaces()[0]->GetVertexCount(), 6 * 3); // a, b and c
}

TEST_F(FontTest, QuadCornersFollowTheManagersWinding)
{
    FontCacheObjectTTF* font = Load(VellumTest::kSans);
    struct Case
    {
        s32 winding;
        // Six corner letters and the terminating zero. Each half of the string is one triangle,
        // and both share the diagonal from A to B.
        char order[7];
    };
    // A: bottom-right, B: top-left, C: bottom-left, D: top-right.
    const Case cases[] = {{1, "ABCDBA"}, {0, "ACBDAB"}, {2, "ACBDAB"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("winding " + std::to_string(c.winding));
        // This has to come before Bake, since the vertices are already in their final order when
        // it returns. With y upwards, 1 gives counter-clockwise triangles (ABC, DBA); 0 and 2 both
        // swap two corners of each and turn them clockwise.
        m_fonts.SetQuadWinding(c.winding);
        const std::unique_ptr<BakedStringTTF> baked =
            Bake(font, "gA", 18.0f, MakeStrokeEffect(1.5f), 0, 0x80402010u);
        ASSERT_EQ(baked->GetSurfaces().size(), 1u);
        const BakedStringTTF_Surface& surface = *baked->GetSurfaces()[0];
        ASSERT_EQ(surface.GetVertexCount(), 12);
        for (int i = 0; i < 2; ++i)
        {
            const GlyphTTF& g = baked->GetGlyphs()[size_t(i)];
            const float x0 = g.m_position.x - g.m_offset.x;
            const float y0 = g.m_position.y - g.m_offset.y;
            const float x1 = x0 + g.m_pixelSize.x;
            const float y1 = y0 + g.m_pixelSize.y;
            // Builds the expected vertex for a named corner. C and D mix the two stored texture
            // corners, taking u from one and v from the other. The colour 0x80402010 splits into
            // 128, 64, 32 and 16, and its top byte ends up last of the four.
            const auto corner = [&](char name)
            {
                switch (name)
                {
                case 'A':
                    return QUADCUSTOMVERTEX{
                        x1, y0, 0, 0, 0, 1, 64, 32, 16, 128, g.m_uvBottomRight.x, g.m_uvBottomRight.y};
                case 'B':
                    return QUADCUSTOMVERTEX{
                        x0, y1, 0, 0, 0, 1, 64, 32, 16, 128, g.m_uvTopLeft.x, g.m_uvTopLeft.y};
                case 'C':
                    return QUADCUSTOMVERTEX{
                        x0, y0, 0, 0, 0, 1, 64, 32, 16, 128, g.m_uvTopLeft.x, g.m_uvBottomRight.y};
                default:
                    return QUADCUSTOMVERTEX{
                        x1, y1, 0, 0, 0, 1, 64, 32, 16, 128, g.m_uvBottomRight.x, g.m_uvTopLeft.y};
                }
            };
            for (int v = 0; v < 6; ++v)
            {
                EXPECT_EQ(surface.GetVertices()[i * 6 + v], corner(c.order[v]))
                    << "glyph " << i << " vertex " << v;
            }
        }
    }
}

TEST_F(FontTest, BoundsCoverEveryImageAndReachThePenAdvance)
{
    FontCacheObjectTTF* font = Load(VellumTest::kSans);
    struct Case
    {
        const char* text;
        GlyphEffect effect;
        s32 spacing;
    };
    const Case cases[] = {
        {"Hello, typography", MakeNoEffect(), 0},
        {"Hello, typography", MakeStrokeEffect(2.5f), 0},
        {"Quip", MakeSoftShadowEffect(3.0f), 0},
        {"AV", MakeNoEffect(), 12}, // the pen runs well past the last image
        {"x ", MakeNoEffect(), 0},  // a trailing space
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.text) + ", effect " + std::to_string(c.effect.type));
        const std::unique_ptr<BakedStringTTF> baked = Bake(font, c.text, 21.0f, c.effect, c.spacing);
        EXPECT_TRUE(SameRectangle(baked->GetBounds(), ExpectedBounds(*baked)));
    }
    // With a stroke of 2.5 the images start three pixels left of the pen and four below the image bottom.
    const std::unique_ptr<BakedStringTTF> stroked = Bake(font, "H", 21.0f, MakeStrokeEffect(2.5f));
    EXPECT_EQ(stroked->GetBounds().left, -4); // the effect size is taken up to 3 whole pixels: margin 4
    // A spacing of 12 adds 13 after each of the two glyphs, which carries the pen past the V, so
    // the right side comes from the total width and not from an image edge.
    const std::unique_ptr<BakedStringTTF> spaced = Bake(font, "AV", 21.0f, MakeNoEffect(), 12);
    EXPECT_EQ(spaced->GetBounds().right,
              s32(float(spaced->GetBounds().left) + spaced->GetTotalWidth() + 0.5f));
}

TEST_F(FontTest, EmptyTextHasNoGlyphsNoSurfacesAndDrawsNothing)
{
    FontCacheObjectTTF* font = Load(VellumTest::kSans);
    // A null text must behave exactly like an empty one.
    for (const char* text : {"", static_cast<const char*>(nullptr)})
    {
        const std::unique_ptr<BakedStringTTF> baked = Bake(font, text, 14.0f);
        EXPECT_TRUE(baked->GetGlyphs().empty());
        EXPECT_TRUE(baked->GetSurfaces().empty());
        // With no glyphs the limits stay at their starting values, except the right one: left
        // 999999 plus width 0 is greater than -999999, so right becomes 999999 as well.
        EXPECT_TRUE(SameRectangle(baked->GetBounds(), {999999, -999999, 999999, 999999}));
        // An unchanged count shows that Draw leaves the world matrix stack untouched when there is
        // nothing to draw.
        const u32 changes = MatrixStack::GetInstance().GetChangeCount(MatrixStack::STACK_WORLD);
        baked->Draw(Vector3(1, 2, 0), Vector2(1, 1), 0.0f, 0, nullptr);
        EXPECT_EQ(MatrixStack::GetInstance().GetChangeCount(MatrixStack::STACK_WORLD), changes);
    }
}

TEST(BakedStringAlignment, OffsetsPutTheNamedEdgeOrCentreOnTheOrigin)
{
    // Text bounds: top is the largest y. Width 101, height -25.
    const VellumRectangleT<s32> bounds(0, 20, 101, -5);
    struct Case
    {
        s32 flags;
        float x;
        float y;
    };
    // The lowest two bits choose the horizontal alignment and the next two the vertical one. Flag
    // 2 moves the right edge from 101 to 0, flag 4 the top from 20 to 0. Centring uses
    // whole-number division, which truncates towards zero, so 3 gives -50 and 12 gives -12 + 5 =
    // -7. In 16 | 2 the higher bit is ignored and the result is that of 2.
    const Case cases[] = {
        {0, 0, 0},          {1, 0, 0},         {2, -101, 0}, {3, -50, 0},       // -(101 / 2) truncates
        {4, 0, -20},        {8, 0, 0},         {12, 0, -7},  {3 | 12, -50, -7}, // -25 / 2 = -12, then + 5
        {2 | 4, -101, -20}, {16 | 2, -101, 0}, // only the low four bits count
    };
    for (const Case& c : cases)
    {
        const Vector3 offset = BakedStringTTF::ComputeAlignmentOffset(c.flags, bounds);
        EXPECT_EQ(offset.x, c.x) << "flags " << c.flags;
        EXPECT_EQ(offset.y, c.y) << "flags " << c.flags;
        EXPECT_EQ(offset.z, 0.0f);
    }
}

TEST_F(FontTest, GlyphsOnTwoPagesMakeTwoSurfacesInOrderOfFirstAppearance)
{
    FontCacheObjectTTF* font = Load(VellumTest::kSans);
    // Glyphs of some 200 pixels: a 512 x 512 page holds only a few of them.
    const std::unique_ptr<BakedStringTTF> filler = Bake(font, "ABCDEFGHIJ", 250.0f);
    std::vector<TextureAtlasPage*> pages;
    for (const GlyphTTF& glyph : filler->GetGlyphs())
    {
        // The search keeps the pages in order of first appearance, which is the order the surfaces
        // are expected in; a sorted set would lose it.
        if (std::find(pages.begin(), pages.end(), glyph.m_pageTexture) == pages.end())
        {
            pages.push_back(glyph.m_pageTexture);
        }
    }
    // If all ten letters fitted on one page the order of surfaces could not be tested.
    ASSERT_GE(pages.size(), 2u);
    ASSERT_EQ(filler->GetSurfaces().size(), pages.size());
    for (size_t i = 0; i < pages.size(); ++i)
    {
        EXPECT_EQ(filler->GetSurfaces()[i]->GetPage(), pages[i]);
    }
    TextureAtlasPage* first = pages.front();
    TextureAtlasPage* second = filler->GetGlyphs().back().m_pageTexture;

    // The same glyphs again, the second page's first: its surface comes first.
    const std::unique_ptr<BakedStringTTF> reversed = Bake(font, "JAB", 250.0f);
    ASSERT_EQ(reversed->GetGlyphs()[0].m_pageTexture, second);
    ASSERT_EQ(reversed->GetGlyphs()[1].m_pageTexture, first);
    ASSERT_EQ(reversed->GetSurfaces().size(), 2u);
    EXPECT_EQ(reversed->GetSurfaces()[0]->GetPage(), second);
    EXPECT_EQ(reversed->GetSurfaces()[0]->GetVertexCount(), 6);
    // A and B share the first page, so their quads are gathered into one surface of 2 x 6
    // vertices.
    EXPECT_EQ(reversed->GetSurfaces()[1]->GetVertexCount(), 12);
}

TEST_F(FontTest, AStringIsRegisteredForItsLifeAndRebuildsAfterAReload)
{
    FontCacheObjectTTF* font = Load(VellumTest::kSans);
    const u32 before = m_fonts.GetBakedStringCount();
    std::unique_ptr<BakedStringTTF> baked = Bake(font, "Reload me", 17.0f, MakeStrokeEffect(1.0f));
    EXPECT_EQ(m_fonts.GetBakedStringCount(), before + 1);
    // The vertices are copied because the reload empties the surface list, and pointers into it
    // could not be used for the comparison afterwards.
    const std::vector<QUADCUSTOMVERTEX> vertices(baked->GetSurfaces()[0]->GetVertices(),
                                                 baked->GetSurfaces()[0]->GetVertices() +
                                                     baked->GetSurfaces()[0]->GetVertexCount());
    const VellumRectangleT<s32> bounds = baked->GetBounds();

    {
        ReportCapture quiet;
        m_fonts.ReloadAllFonts();
        EXPECT_TRUE(quiet.MessageContains(std::to_string(before + 1) + " BakedStringTTF's Allocated."));
    }
    // The reload drops the string's glyphs and surfaces but leaves the object and its text alive,
    // so the same string can be baked again.
    EXPECT_FALSE(baked->AreGlyphsFetched());
    EXPECT_FALSE(baked->AreSurfacesBuilt());
    EXPECT_TRUE(baked->GetGlyphs().empty());
    EXPECT_TRUE(baked->GetSurfaces().empty());
    EXPECT_EQ(m_fonts.GetGlyphCount(), 0u);

    // The next bake renders into the new atlas: the same quads, texture coordinates included.
    baked->Bake();
    ASSERT_EQ(baked->GetSurfaces().size(), 1u);
    // Equal texture coordinates depend on the same letters being packed in the same order into an
    // empty atlas. Baking another string before this one could move them.
    EXPECT_EQ(std::vector<QUADCUSTOMVERTEX>(baked->GetSurfaces()[0]->GetVertices(),
                                            baked->GetSurfaces()[0]->GetVertices() +
                                                baked->GetSurfaces()[0]->GetVertexCount()),
              vertices);
    EXPECT_TRUE(SameRectangle(baked->GetBounds(), bounds));
    EXPECT_GT(m_fonts.GetGlyphCount(), 0u);

    baked.reset();
    EXPECT_EQ(m_fonts.GetBakedStringCount(), before);
}

TEST_F(FontTest, SetTextWaitsForTheNextBake)
{
    FontCacheObjectTTF* font = Load(VellumTest::kSans);
    const std::unique_ptr<BakedStringTTF> baked = Bake(font, "one", 15.0f);
    baked->SetText("three");
    EXPECT_STREQ(baked->GetText(), "three");
    // The text changes at once while the glyphs still belong to "one", so between SetText and Bake
    // the character indices need not fit the new text.
    EXPECT_EQ(baked->GetGlyphs().size(), 3u);
    baked->Bake();
    EXPECT_EQ(baked->GetGlyphs().size(), 5u);
    // FindGlyph turns a glyph's address into its index. The address is taken after the bake,
    // because baking fills the list anew.
    EXPECT_EQ(baked->FindGlyph(&baked->GetGlyphs()[4]), 4);
    EXPECT_EQ(baked->FindGlyph(nullptr), -1);
}

TEST_F(BakedStringAtScaleTwo, SizeMultiplierLetterSpacingOffsetAndEffectSizesComeFromTheManagerAndScale)
{
    FontCacheObjectTTF* font = Load(VellumTest::kSans);
    m_fonts.m_sizeMultiplier = 0.5f;
    m_fonts.SetLetterSpacingOffset(3);
    struct Case
    {
        GlyphEffect effect;
        float size; // what the glyphs are asked with
    };
    // Stroke, shadow and glow sizes are multiplied by the scale of 2 and rounded up to whole
    // pixels, so even 0.2 asks for 1.
    const Case cases[] = {
        {MakeStrokeEffect(2.3f), 5.0f},                  // ceil(4.6)
        {MakeSoftShadowEffect(1.0f), 2.0f},              //
        {MakeInnerGlowEffect(0.2f), 1.0f},               // ceil(0.4)
        {MakeBevelEffect(2.3f, 1.0f, 0.5f, 0.5f), 2.3f}, // bevels keep theirs
    };
    for (const Case& c : cases)
    {
        const std::unique_ptr<BakedStringTTF> baked = Bake(font, "ab", 30.0f, c.effect, 5);
        EXPECT_FLOAT_EQ(baked->GetSize(), 15.0f);
        EXPECT_FLOAT_EQ(baked->GetLetterSpacing(), 4.0f); // (3 + 5) / 2
        EXPECT_FLOAT_EQ(baked->GetGlyphEffect().size, c.size) << "effect " << c.effect.type;
        // The glyph size is 30 x 0.5 = 15: the multiplier is applied, but the scale of 2 is not
        // part of it.
        EXPECT_EQ(baked->GetGlyphs()[0].m_size, 15.0f);
    }
}

TEST_F(FontTest, FontsThatGiveNoGlyphsLeaveAStringThatDrawsNothing)
{
    // A font that is not a font, and no font at all: no glyphs, no surfaces, no crash.
    FontCacheObjectTTF* broken = Load(VellumTest::kNotAFont);
    ASSERT_FALSE(broken->IsValid());
    std::unique_ptr<BakedStringTTF> fromBroken;
    {
        // The inner scope ends this capture before the next one begins, while the string, declared
        // outside, lives on for the checks below.
        ReportCapture capture;
        fromBroken = Bake(broken, "text", 12.0f);
        EXPECT_TRUE(capture.MessageContains("BakedStringTTF::FetchGlyphs> Error"));
    }
    EXPECT_TRUE(fromBroken->GetGlyphs().empty());
    EXPECT_TRUE(fromBroken->GetSurfaces().empty());

    ReportCapture capture;
    const std::unique_ptr<BakedStringTTF> fromNothing = Bake(nullptr, "text", 12.0f);
    // A null font raises an assertion, unlike the broken font, which logs an error; both bakes
    // carry on and leave an empty string that can still be drawn.
    EXPECT_GT(capture.Assertions(), 0u);
    EXPECT_TRUE(fromNothing->GetGlyphs().empty());
    fromNothing->Draw(Vector3(0, 0, 0), Vector2(1, 1), 0.0f, 0, nullptr);
}

TEST_F(FontTest, AGlyphTooLargeForAPageKeepsItsAdvanceAndDrawsBlank)
{
    FontCacheObjectTTF* font = Load(VellumTest::kSans);
    FreeTypeReference reference(m_sansPath);
    std::unique_ptr<BakedStringTTF> baked;
    {
        ReportCapture quiet;
        baked = Bake(font, "Wi", 900.0f); // far larger than a 512 x 512 page
    }
    ASSERT_EQ(baked->GetGlyphs().size(), 2u);
    // The oversized letter is replaced by a single texel, while the pen still uses the real
    // advance: the next glyph sits at advance + kerning + 1, the 1 being the step added at a
    // spacing of 0.
    EXPECT_EQ(baked->GetGlyphs()[0].m_pixelSize, Vector2(1.0f, 1.0f));
    EXPECT_FLOAT_EQ(baked->GetGlyphs()[1].m_position.x, reference.Glyph('W', 900.0f, 1.0f).advanceX +
                                                             reference.Kerning('W', 'i', 900.0f, 1.0f) +
                                                             1.0f);
    ASSERT_EQ(baked->GetSurfaces().size(), 1u);
    // At scale 1 a single texel reaches the one-unit minimum for drawing, so both letters still
    // get six vertices.
    EXPECT_EQ(baked->GetSurfaces()[0]->GetVertexCount(), 12); // two transparent texels
}
