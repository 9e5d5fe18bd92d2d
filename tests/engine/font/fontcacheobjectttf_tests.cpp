// The TrueType glyph cache against FreeType's own answers for DejaVu Sans: advances, kerning and images;
// glyphs in the shared atlas, keys that never collide, margins per effect, blank and oversized glyphs and
// fallbacks.
#include "engine/texture/textureatlaspage.h"
#include "tests/engine/font/fontfixture.h"

using namespace Vellum;
using VellumTest::FontTest;
using VellumTest::FreeTypeReference;
using VellumTest::ReportCapture;

namespace
{
// Compares the advances, kerning and pixels that FontCacheObjectTTF returns with what a separate
// FreeTypeReference computes for the same code, size and scale, mostly by exact equality, so both
// sides must round alike. Pixels are read through a glyph's atlas record from the page buffer, so
// they can be checked before UpdateAtlas has made a texture. Two requests with equal keys yield
// the same record pointer, which is how the tests tell a found image from a new one. State builds
// up in m_fonts during a test, so the order of requests matters wherever caching is checked.
constexpr const char* kSampleText = "Hello, World! AVATAR Typography WAVE 0123 fiji";

// The coverage of the record's image in its RGBA page, row by row.
std::vector<unsigned char> ImageCoverage(const TextureAtlasRec& record)
{
    // The result is row-major without padding, so texel (x, y) lies at y * width + x; the stroke
    // test indexes it that way.
    std::vector<unsigned char> coverage;
    for (s32 y = 0; y < record.GetHeight(); ++y)
    {
        for (s32 x = 0; x < record.GetWidth(); ++x)
        {
            // Byte 3 is the alpha of a four-byte RGBA texel. Other page formats keep the coverage
            // elsewhere, so the page format test reads its texels directly instead of calling this
            // helper.
            coverage.push_back(VellumTest::PageTexel(record, x, y)[3]);
        }
    }
    return coverage;
}

// A blank glyph: one transparent texel without margin.
void ExpectBlankImage(const GlyphTTF* glyph)
{
    // A failed ASSERT returns from this helper only, not from the test that called it. Callers
    // therefore assert again before they dereference the glyph.
    ASSERT_NE(glyph, nullptr);
    ASSERT_NE(glyph->m_imageRecord, nullptr);
    EXPECT_EQ(glyph->m_imageRecord->GetWidth(), 1);
    EXPECT_EQ(glyph->m_imageRecord->GetHeight(), 1);
    EXPECT_EQ(glyph->m_offset, Vector2(0.0f, 0.0f));
    EXPECT_EQ(ImageCoverage(*glyph->m_imageRecord), std::vector<unsigned char>{0});
}

// A manager at another glyph scale: at 2, glyphs render at twice their size and metrics come back halved.
template <int scale> class FontTestAtScale : public FontTest
{
protected:
    // The template parameter is an int because floating-point template parameters need C++20, so
    // only whole scales can be instantiated.
    float Scale() const override { return float(scale); }
};
using FontTestAtScaleTwo = FontTestAtScale<2>;
using FontTestAtScaleFour = FontTestAtScale<4>;
} // namespace

TEST_F(FontTest, AdvancesAndImagesMatchFreeTypeForDejaVuSans)
{
    FontCacheObjectTTF* font = Load(VellumTest::kSans);
    FreeTypeReference reference(m_sansPath);
    ASSERT_TRUE(reference.IsLoaded());
    // 23.5 covers a size that is not a whole number of pixels.
    for (float size : {12.0f, 23.5f})
    {
        for (const char* c = kSampleText; *c != 0; ++c)
        {
            SCOPED_TRACE(std::string(1, *c) + " at " + std::to_string(size));
            // The cast to u8 keeps a byte of 0x80 or above from turning negative where char is
            // signed, and then into a huge character code.
            const VellumTest::FreeTypeGlyph expected = reference.Glyph(u8(*c), size, 1.0f);
            std::unique_ptr<GlyphTTF> glyph = font->GetGlyph(u8(*c), size, MakeNoEffect());
            ASSERT_NE(glyph, nullptr);
            EXPECT_EQ(glyph->m_advance.x, expected.advanceX);
            EXPECT_EQ(glyph->m_advance.y, expected.advanceY);
            EXPECT_EQ(glyph->m_font, font);
            EXPECT_EQ(glyph->m_size, size);
            // Measuring must agree with rendering on advance and offset but makes no image, so
            // m_imageRecord is null and must not be dereferenced on a measured glyph.
            std::unique_ptr<GlyphTTF> measured = font->MeasureGlyph(u8(*c), size);
            ASSERT_NE(measured, nullptr);
            EXPECT_EQ(measured->m_advance, glyph->m_advance);
            EXPECT_EQ(measured->m_imageRecord, nullptr);
            // Without a bitmap there is no framed image to compare: the glyph gets a single texel
            // instead, which the width and height checks below would reject.
            if (expected.width == 0)
            {
                continue; // the space: below
            }
            // No effect: one transparent row above and below the FreeType bitmap, which sits at (0, 1).
            EXPECT_EQ(glyph->m_offset, Vector2(0.0f, 1.0f));
            EXPECT_EQ(measured->m_offset, Vector2(0.0f, 1.0f));
            ASSERT_EQ(glyph->m_imageRecord->GetWidth(), expected.width);
            ASSERT_EQ(glyph->m_imageRecord->GetHeight(), expected.rows + 2);
            EXPECT_EQ(glyph->m_pixelSize, Vector2(float(expected.width), float(expected.rows + 2)));
            // Builds the whole expected image: a row of zeros, the packed FreeType coverage,
            // another row of zeros. A bitmap 3 wide and 2 high gives 3 + 6 + 3 = 12 bytes, which
            // is an image of 3 by 4.
            std::vector<unsigned char> framed(size_t(expected.width), 0);
            framed.insert(framed.end(), expected.coverage.begin(), expected.coverage.end());
            framed.insert(framed.end(), size_t(expected.width), 0);
            EXPECT_EQ(ImageCoverage(*glyph->m_imageRecord), framed);
        }
    }
}

TEST_F(FontTest, KerningMatchesFreeTypeAndSkipsGlyphsOfAnotherSizeOrFont)
{
    FontCacheObjectTTF* font = Load(VellumTest::kSans);
    FontCacheObjectTTF* mono = Load(VellumTest::kMono);
    FreeTypeReference reference(m_sansPath);
    ASSERT_TRUE(reference.HasKerning()) << "DejaVu Sans carries a kerning table";
    // Guards against an empty proof: if the reference gave 0 for each pair, every comparison below
    // could pass without kerning ever being applied.
    bool someKerning = false;
    const char* pairs[] = {"AV", "To", "LT", "Ty", "WA", "Yo", "AA", "r.", "P,"};
    for (float size : {12.0f, 40.0f})
    {
        for (const char* pair : pairs)
        {
            SCOPED_TRACE(std::string(pair) + " at " + std::to_string(size));
            const float expected = reference.Kerning(u8(pair[0]), u8(pair[1]), size, 1.0f);
            EXPECT_EQ(font->GetKerning(u8(pair[0]), u8(pair[1]), size), expected);
            someKerning |= expected != 0.0f;

            std::unique_ptr<GlyphTTF> left = font->GetGlyph(u8(pair[0]), size, MakeNoEffect());
            std::unique_ptr<GlyphTTF> right = font->GetGlyph(u8(pair[1]), size, MakeNoEffect());
            // AdvanceTo adds kerning only when both glyphs share font and size. One pixel more in
            // size, or the same character from the mono font, has to leave the bare advance, as
            // does a null neighbour at the end of a text.
            std::unique_ptr<GlyphTTF> otherSize = font->GetGlyph(u8(pair[1]), size + 1.0f, MakeNoEffect());
            std::unique_ptr<GlyphTTF> otherFont = mono->GetGlyph(u8(pair[1]), size, MakeNoEffect());
            EXPECT_EQ(left->AdvanceTo(right.get()), left->m_advance.x + expected);
            EXPECT_EQ(left->AdvanceTo(otherSize.get()), left->m_advance.x);
            EXPECT_EQ(left->AdvanceTo(otherFont.get()), left->m_advance.x);
            EXPECT_EQ(left->AdvanceTo(nullptr), left->m_advance.x);
        }
    }
    EXPECT_TRUE(someKerning);
    // DejaVu Sans Mono has no kerning: 0, and the fallbacks are not asked.
    mono->AddFallbackFont(font);
    // The fallback attached just before does kern A with V, so a lookup passed on to it would give
    // a value other than 0 here.
    EXPECT_EQ(mono->GetKerning('A', 'V', 40.0f), 0.0f);
}

TEST_F(FontTestAtScaleTwo, GlyphsRenderAtTheScaleAndReportMetricsDividedByIt)
{
    FontCacheObjectTTF* font = Load(VellumTest::kSans);
    FreeTypeReference reference(m_sansPath);
    for (const char* c = kSampleText; *c != 0; ++c)
    {
        SCOPED_TRACE(std::string(1, *c));
        const VellumTest::FreeTypeGlyph expected = reference.Glyph(u8(*c), 15.0f, 2.0f);
        std::unique_ptr<GlyphTTF> glyph = font->GetGlyph(u8(*c), 15.0f, MakeStrokeEffect(2.0f));
        ASSERT_NE(glyph, nullptr);
        EXPECT_EQ(glyph->m_advance.x, expected.advanceX / 2.0f);
        EXPECT_EQ(glyph->m_advance.y, expected.advanceY / 2.0f);
        if (expected.width != 0)
        {
            // The stroke of 2 takes 3 texels on each side, 6 in all, the same as at scale 1: the
            // margin is counted in rendered texels and not multiplied by the scale. Only the
            // reported metrics are divided, so the offset is 3 / 2 = 1.5 across and, with the
            // extra transparent row, (3 + 1) / 2 = 2 down.
            EXPECT_EQ(glyph->m_imageRecord->GetWidth(), expected.width + 6);
            EXPECT_EQ(glyph->m_pixelSize.x, float(expected.width + 6) / 2.0f);
            EXPECT_EQ(glyph->m_offset, Vector2(1.5f, 2.0f));
        }
    }
    // The reference answers in rendered pixels at scale 2, so its kerning is halved before it is
    // compared with the font's.
    EXPECT_EQ(font->GetKerning('A', 'V', 30.0f), reference.Kerning('A', 'V', 30.0f, 2.0f) / 2.0f);
}

TEST_F(FontTest, ASpaceIsOneTransparentTexelWithoutMarginAndWithItsAdvance)
{
    FontCacheObjectTTF* font = Load(VellumTest::kSans);
    FreeTypeReference reference(m_sansPath);
    for (const GlyphEffect& effect : {MakeNoEffect(), MakeStrokeEffect(3.0f), MakeSoftShadowEffect(2.0f)})
    {
        std::unique_ptr<GlyphTTF> space = font->GetGlyph(' ', 20.0f, effect);
        ExpectBlankImage(space.get());
        ASSERT_NE(space, nullptr);
        EXPECT_EQ(space->m_advance.x, reference.Glyph(' ', 20.0f, 1.0f).advanceX);
        // The equality above would also hold if both sides answered 0, which would make words run
        // together.
        EXPECT_GT(space->m_advance.x, 0.0f);
    }
    // A measured glyph with a shape reports an offset of (0, 1), so measuring has to recognise a
    // blank glyph as rendering does.
    EXPECT_EQ(font->MeasureGlyph(' ', 20.0f)->m_offset, Vector2(0.0f, 0.0f));
}

TEST_F(FontTest, GlyphsLandInTheSharedAtlasOnceAndAreFoundAgain)
{
    FontCacheObjectTTF* sans = Load(VellumTest::kSans);
    FontCacheObjectTTF* mono = Load(VellumTest::kMono);
    std::unique_ptr<GlyphTTF> a = sans->GetGlyph('A', 18.0f, MakeNoEffect());
    std::unique_ptr<GlyphTTF> b = mono->GetGlyph('B', 18.0f, MakeNoEffect());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->m_imageRecord->GetPage()->GetAtlas(), m_fonts.GetAtlas());
    // Both fonts pack into the same page, which holds as long as these two small glyphs fit on
    // page 0.
    EXPECT_EQ(a->m_pageTexture, b->m_pageTexture);
    EXPECT_EQ(a->m_pageTexture, m_fonts.GetAtlas()->GetPage(0));
    EXPECT_EQ(m_fonts.GetGlyphCount(), 2u);

    // A repeated request returns a new GlyphTTF that points to the existing record. The glyph
    // count is one of images and not of GlyphTTF objects, so it stays at 2.
    std::unique_ptr<GlyphTTF> again = sans->GetGlyph('A', 18.0f, MakeNoEffect());
    EXPECT_EQ(again->m_imageRecord, a->m_imageRecord);
    EXPECT_EQ(again->m_uvTopLeft, a->m_uvTopLeft);
    EXPECT_EQ(again->m_uvBottomRight, a->m_uvBottomRight);
    EXPECT_EQ(m_fonts.GetGlyphCount(), 2u);
    EXPECT_EQ(m_fonts.FindGlyph(
                  FontCacheObjectTTF::MakeGlyphKey('A', 18.0f, sans->GetFontId(), MakeNoEffect(), 1.0f)),
              a->m_imageRecord);

    // The page texture appears with the atlas update.
    EXPECT_FALSE(a->m_imageRecord->GetTexture());
    m_fonts.UpdateAtlas();
    EXPECT_TRUE(a->m_imageRecord->GetTexture());
}

// Each case differs from the first in one part of the key only; every one gets an image of its own.
TEST_F(FontTest, KeysThatDifferInAnyPartNeverShareAnImage)
{
    struct Case
    {
        const char* what;
        u32 code;
        float size;
        s32 fontId;
        GlyphEffect effect;
        float scale;
    };
    // The differences are ones that a narrow packing of the key would lose: 1034 and 10 agree in
    // their low 10 bits, font ids 256 and 0 in their low 8, and the two codes in their low 21. In
    // steps of 1/64, 10 + 1/128 is 640.5 and truncates to the 640 of size 10. Strokes 2.2 and 2.7
    // both truncate to 2, and bevels 2 and 66 differ by 64, which 6 bits cannot hold.
    const Case cases[] = {
        {"first", '.', 10.0f, 0, MakeNoEffect(), 1.0f},
        {"size + 1024", '.', 1034.0f, 0, MakeNoEffect(), 1.0f},
        {"font id + 256", '.', 10.0f, 256, MakeNoEffect(), 1.0f},
        {"code + 2^21", '.' + (1u << 21), 10.0f, 0, MakeNoEffect(), 1.0f},
        {"size + 1/128", '.', 10.0f + 1.0f / 128.0f, 0, MakeNoEffect(), 1.0f},
        {"scale + 1024", '.', 10.0f, 0, MakeNoEffect(), 1025.0f},
        {"stroke", '.', 10.0f, 0, MakeStrokeEffect(2.2f), 1.0f},
        {"stroke 2.7", '.', 10.0f, 0, MakeStrokeEffect(2.7f), 1.0f},
        {"shadow", '.', 10.0f, 0, MakeSoftShadowEffect(2.2f), 1.0f},
        {"bevel", '.', 10.0f, 0, MakeBevelEffect(2.0f, 3.0f, 1.0f, 0.5f), 1.0f},
        {"bevel 66", '.', 10.0f, 0, MakeBevelEffect(66.0f, 3.0f, 1.0f, 0.5f), 1.0f},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        // Starting at i + 1 compares each unordered pair once, 55 pairs for the 11 cases, so the
        // variants are also checked against each other and not just against the first.
        for (size_t j = i + 1; j < std::size(cases); ++j)
        {
            const Case& a = cases[i];
            const Case& b = cases[j];
            EXPECT_FALSE(FontCacheObjectTTF::MakeGlyphKey(a.code, a.size, a.fontId, a.effect, a.scale) ==
                         FontCacheObjectTTF::MakeGlyphKey(b.code, b.size, b.fontId, b.effect, b.scale))
                << a.what << " and " << b.what;
        }
    }

    // Rendered: sizes 10 and 1034 are two different images.
    FontCacheObjectTTF* font = Load(VellumTest::kSans);
    std::unique_ptr<GlyphTTF> small = font->GetGlyph('.', 10.0f, MakeNoEffect());
    std::unique_ptr<GlyphTTF> large = font->GetGlyph('.', 1034.0f, MakeNoEffect());
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    EXPECT_NE(small->m_imageRecord, large->m_imageRecord);
    // Distinct records alone would not show that each was rendered at its own size. The sizes are
    // about 103 times apart; asking for a factor of 10 leaves room for the small dot being rounded
    // to whole texels.
    EXPECT_GT(large->m_imageRecord->GetWidth(), 10 * small->m_imageRecord->GetWidth());
}

TEST_F(FontTest, MarginsFollowTheEffect)
{
    FontCacheObjectTTF* font = Load(VellumTest::kSans);
    // Without an effect the horizontal margin is 0, so this is the bare bitmap width. The height
    // has one transparent row above and below, hence the 2 taken off in the next statement.
    const int width = int(font->GetGlyph('H', 20.0f, MakeNoEffect())->m_imageRecord->GetWidth());
    const int height = int(font->GetGlyph('H', 20.0f, MakeNoEffect())->m_imageRecord->GetHeight()) - 2;
    struct Case
    {
        const char* what;
        GlyphEffect effect;
        int marginX;
        int marginY;
    };
    // For strokes and soft shadows the expected margins equal the size rounded down plus 1 across,
    // and one more down for the transparent row: 2.5 gives 2 + 1 = 3 and 4, 0.5 gives 0 + 1 = 1
    // and 2, and a negative size is taken as 0 first. Inner glow stays within the letter and keeps
    // the margins of a plain glyph.
    const Case cases[] = {
        {"none", MakeNoEffect(), 0, 1},
        {"stroke 2.5", MakeStrokeEffect(2.5f), 3, 4},
        {"soft shadow 2.5", MakeSoftShadowEffect(2.5f), 3, 4},
        {"stroke 0.5", MakeStrokeEffect(0.5f), 1, 2},
        {"stroke -5 (counts as 0)", MakeStrokeEffect(-5.0f), 1, 2},
        {"inner glow 3", MakeInnerGlowEffect(3.0f), 0, 1},
        {"bevel 2", MakeBevelEffect(2.0f, 3.0f, 1.0f, 0.5f), 1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::unique_ptr<GlyphTTF> glyph = font->GetGlyph('H', 20.0f, c.effect);
        ASSERT_NE(glyph, nullptr);
        EXPECT_EQ(glyph->m_offset, Vector2(float(c.marginX), float(c.marginY)));
        EXPECT_EQ(glyph->m_imageRecord->GetWidth(), width + 2 * c.marginX);
        EXPECT_EQ(glyph->m_imageRecord->GetHeight(), height + 2 * c.marginY);
    }
    // The stroke of 2.5 stamped discs of radius 2 (n = 3).
    font->GetGlyph('I', 20.0f, MakeStrokeEffect(2.5f));
    EXPECT_EQ(font->GetDiscStamps().GetN(), 3u);
}

TEST_F(FontTest, AStrokedGlyphCoversItsOutlineAroundTheLetter)
{
    FontCacheObjectTTF* font = Load(VellumTest::kSans);
    std::unique_ptr<GlyphTTF> plain = font->GetGlyph('l', 30.0f, MakeNoEffect());
    std::unique_ptr<GlyphTTF> stroked = font->GetGlyph('l', 30.0f, MakeStrokeEffect(2.0f));
    const std::vector<unsigned char> inner = ImageCoverage(*plain->m_imageRecord);
    const std::vector<unsigned char> outer = ImageCoverage(*stroked->m_imageRecord);
    const int w = plain->m_imageRecord->GetWidth();
    const int sw = stroked->m_imageRecord->GetWidth();
    // Every covered pixel of the plain glyph is at least as covered in the stroked one (shifted by the
    // margin difference of (3, 3)), and the stroke makes the column left of the stem's first opaque one
    // opaque.
    for (int y = 0; y < plain->m_imageRecord->GetHeight(); ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            // The shift is the stroked margin (3, 4) less the plain one (0, 1). The plain texel at
            // (0, 1), the first of the bitmap, therefore lies at (3, 4) in the stroked image.
            ASSERT_GE(outer[size_t(y + 3) * sw + size_t(x + 3)], inner[size_t(y) * w + x]);
        }
    }
    // Halfway down, the row crosses the straight stem of the l, away from its ends.
    const int middle = plain->m_imageRecord->GetHeight() / 2;
    int firstOpaque = -1;
    for (int x = 0; x < w && firstOpaque < 0; ++x)
    {
        // Only full coverage counts, so a partly covered edge column is passed over. The index
        // stays -1 if the row has no opaque texel, which the assertion after the loop catches
        // before the value is used as an index.
        firstOpaque = inner[size_t(middle) * w + x] == 255 ? x : -1;
    }
    ASSERT_GE(firstOpaque, 0);
    // With a first opaque column of 2, this reads stroked column 2 + 3 - 1 = 4, the place of plain
    // column 1.
    EXPECT_EQ(outer[size_t(middle + 3) * sw + size_t(firstOpaque + 3 - 1)], 255);
    // The plain bitmap starts at column 3 of the stroked image and a stroke of 2 reaches back to
    // column 1, so column 0 must stay empty; coverage here would mean the outline is cut off at
    // the image's edge.
    EXPECT_EQ(outer[size_t(middle + 3) * sw], 0);
}

TEST_F(FontTest, AFallbackDrawsWhatTheFontLacksUnderItsOwnKey)
{
    FontCacheObjectTTF* mono = Load(VellumTest::kMono);
    FontCacheObjectTTF* sans = Load(VellumTest::kSans);
    FreeTypeReference sansReference(m_sansPath);
    FreeTypeReference monoReference(VellumTest::DejaVuFile("DejaVuSansMono.ttf"));
    // A character DejaVu Sans has and DejaVu Sans Mono lacks.
    u32 code = 0;
    // Which characters a font has depends on the installed DejaVu files, so the first candidate
    // that only Sans has is taken at run time instead of fixing one.
    for (u32 candidate : {0x0628u, 0x05D0u, 0x0E01u, 0x2654u, 0x1E9Eu, 0x0F00u, 0x10D0u, 0x0531u})
    {
        if (sansReference.Has(candidate) && !monoReference.Has(candidate))
        {
            code = candidate;
            break;
        }
    }
    ASSERT_NE(code, 0u) << "no character of DejaVu Sans missing from DejaVu Sans Mono among the candidates";
    mono->AddFallbackFont(sans);
    std::unique_ptr<GlyphTTF> glyph = mono->GetGlyph(code, 16.0f, MakeNoEffect());
    ASSERT_NE(glyph, nullptr);
    // A rendered glyph names the font that was asked, although the fallback drew it; the atlas key
    // holds the fallback's id. MeasureGlyph differs and names the fallback itself, as checked
    // below.
    EXPECT_EQ(glyph->m_font, mono);
    const GlyphKey fallbackKey =
        FontCacheObjectTTF::MakeGlyphKey(code, 16.0f, sans->GetFontId(), MakeNoEffect(), 1.0f);
    const GlyphKey ownKey =
        FontCacheObjectTTF::MakeGlyphKey(code, 16.0f, mono->GetFontId(), MakeNoEffect(), 1.0f);
    EXPECT_EQ(m_fonts.FindGlyph(fallbackKey), glyph->m_imageRecord);
    // Nothing may be stored under the asking font's id. With the fallback's key, a direct request
    // to Sans for the same code, size and effect finds this same image.
    EXPECT_EQ(m_fonts.FindGlyph(ownKey), nullptr);
    EXPECT_EQ(glyph->m_advance.x, sansReference.Glyph(code, 16.0f, 1.0f).advanceX);
    EXPECT_EQ(mono->MeasureGlyph(code, 16.0f)->m_font, sans);

    // Missing everywhere: this font's missing-glyph shape, under this font's key.
    const u32 nowhere = 0xE000;
    ASSERT_FALSE(sansReference.Has(nowhere));
    std::unique_ptr<GlyphTTF> missing = mono->GetGlyph(nowhere, 16.0f, MakeNoEffect());
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(m_fonts.FindGlyph(
                  FontCacheObjectTTF::MakeGlyphKey(nowhere, 16.0f, mono->GetFontId(), MakeNoEffect(), 1.0f)),
              missing->m_imageRecord);
    // A width above 1 tells the missing-glyph shape from the single texel of a blank glyph.
    EXPECT_GT(missing->m_imageRecord->GetWidth(), 1);
}

TEST_F(FontTestAtScaleFour, AGlyphLargerThanAPageIsDrawnBlankWithItsAdvance)
{
    FontCacheObjectTTF* font = Load(VellumTest::kSans);
    FreeTypeReference reference(m_sansPath);
    // The capture has to exist before the first GetGlyph, or the report made while rendering would
    // be missed.
    ReportCapture capture;
    // The plain W is already too large at 150 * 4 = 600 pixels per em. The shadow of 1.0e9 adds a
    // margin far beyond any page, so the size check has to cope with huge values as well.
    for (const GlyphEffect& effect : {MakeNoEffect(), MakeStrokeEffect(4.0f), MakeSoftShadowEffect(1.0e9f)})
    {
        std::unique_ptr<GlyphTTF> glyph = font->GetGlyph('W', 150.0f, effect);
        ExpectBlankImage(glyph.get());
        ASSERT_NE(glyph, nullptr);
        // The advance survives although the image is blank, so the text after the glyph keeps its
        // position.
        EXPECT_EQ(glyph->m_advance.x, reference.Glyph('W', 150.0f, 4.0f).advanceX / 4.0f);
    }
    EXPECT_TRUE(capture.MessageContains("larger than an atlas page; it is drawn blank"));
    // An oversized glyph is reported as a message and must not raise an assertion.
    EXPECT_EQ(capture.Assertions(), 0u);
    // A smaller effect on a small glyph still fits.
    EXPECT_GT(font->GetGlyph('W', 20.0f, MakeSoftShadowEffect(8.0f))->m_imageRecord->GetWidth(), 1);
}

// Each page format gets the rendered coverage in its own layout, and formats wider than the working pixel
// are never read past the image.
TEST_F(FontTest, GlyphImagesTakeThePageFormatsLayout)
{
    struct Case
    {
        s32 format;
        u32 bytesPerPixel;
        u32 coverageByte; // where the coverage lies in a texel
    };
    // Each row gives the format number passed to Init, the bytes per texel and the index of the
    // coverage byte. Format 2, with four bytes and coverage in byte 3, is the layout that
    // ImageCoverage relies on.
    const Case cases[] = {{0, 1, 0}, {1, 2, 1}, {2, 4, 3}, {3, 2, 1}, {4, 3, 0}};
    FreeTypeReference reference(m_sansPath);
    const VellumTest::FreeTypeGlyph expected = reference.Glyph('I', 16.0f, 1.0f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.format);
        // The manager is started afresh for each format. The glyph lives in the loop body, so it
        // is destroyed before the next Shutdown, and the font is loaded again after Init instead
        // of being kept across passes.
        m_fonts.Shutdown();
        ASSERT_TRUE(m_fonts.Init(1.0f, 1.0f, c.format, false));
        std::unique_ptr<GlyphTTF> glyph = Load(VellumTest::kSans)->GetGlyph('I', 16.0f, MakeNoEffect());
        ASSERT_NE(glyph, nullptr);
        const TextureAtlasRec& record = *glyph->m_imageRecord;
        // This has to stop the test on failure, because coverageByte is an index into a texel of
        // exactly this many bytes.
        ASSERT_EQ(record.GetPage()->GetBytesPerPixel(), c.bytesPerPixel);
        // The middle row of the FreeType bitmap lies one row down in the image.
        const int row = expected.rows / 2;
        for (int x = 0; x < expected.width; ++x)
        {
            // Image rows are one further down than bitmap rows because of the transparent row on
            // top: for a bitmap of 12 rows, row 6 is compared with image row 7.
            const u8* texel = VellumTest::PageTexel(record, x, row + 1);
            EXPECT_EQ(texel[c.coverageByte], expected.coverage[size_t(row) * expected.width + x])
                << "column " << x;
        }
    }
}

// Measured metrics and kerning are remembered per font; each answer must still be FreeType's for the size,
// the scale and the face asked now, whatever was measured before.
TEST_F(FontTest, RememberedMetricsFollowTheSizeTheScaleAndTheFace)
{
    FontCacheObjectTTF* font = Load(VellumTest::kSans);
    FreeTypeReference reference(m_sansPath);
    // The scale argument only tells the reference what to compute; it does not change the manager.
    // Callers must pass the scale that m_fonts has at that moment.
    const auto expectFreeTypes = [&](float size, float scale)
    {
        SCOPED_TRACE("size " + std::to_string(size) + " at scale " + std::to_string(scale));
        for (const char* c = "AVWa. "; *c != 0; ++c)
        {
            std::unique_ptr<GlyphTTF> measured = font->MeasureGlyph(u8(*c), size);
            ASSERT_NE(measured, nullptr);
            EXPECT_EQ(measured->m_advance.x, reference.Glyph(u8(*c), size, scale).advanceX / scale) << *c;
            EXPECT_EQ(measured->m_advance.y, reference.Glyph(u8(*c), size, scale).advanceY / scale) << *c;
            // Starting at -1 exposes a call that returns true without writing its result.
            float advance = -1.0f;
            EXPECT_TRUE(font->MeasureAdvance(u8(*c), size, advance));
            EXPECT_EQ(advance, measured->m_advance.x) << *c;
        }
        EXPECT_EQ(font->GetKerning('A', 'V', size), reference.Kerning('A', 'V', size, scale) / scale);
        EXPECT_EQ(font->GetKerning('V', 'a', size), reference.Kerning('V', 'a', size, scale) / scale);
    };
    // Sizes 1024 apart, and a glyph rendered at another size between two measures.
    expectFreeTypes(10.0f, 1.0f);
    expectFreeTypes(1034.0f, 1.0f);
    font->GetGlyph('W', 40.0f, MakeNoEffect());
    expectFreeTypes(10.0f, 1.0f);
    // Confirms that the two sizes really have different advances; otherwise an answer remembered
    // for the wrong size would go unnoticed above.
    ASSERT_NE(font->MeasureGlyph('W', 10.0f)->m_advance.x, font->MeasureGlyph('W', 1034.0f)->m_advance.x);

    // A new glyph scale reloads the fonts: every answer is at the new scale.
    m_fonts.SetScale(2.0f);
    expectFreeTypes(10.0f, 2.0f);
    // The same font pointer is used on after SetScale and after this reload, so both must keep the
    // font object alive and renew only what it holds.
    m_fonts.ReloadAllFonts();
    expectFreeTypes(10.0f, 2.0f);
    m_fonts.SetScale(1.0f);
    expectFreeTypes(10.0f, 1.0f);

    // A character first measured from the missing-glyph shape comes from a fallback added later.
    FontCacheObjectTTF* mono = Load(VellumTest::kMono);
    FreeTypeReference monoReference(VellumTest::DejaVuFile("DejaVuSansMono.ttf"));
    u32 code = 0;
    for (u32 candidate : {0x0628u, 0x05D0u, 0x0E01u, 0x2654u, 0x1E9Eu, 0x0F00u, 0x10D0u, 0x0531u})
    {
        if (reference.Has(candidate) && !monoReference.Has(candidate))
        {
            code = candidate;
            break;
        }
    }
    ASSERT_NE(code, 0u);
    // This measurement has to come before AddFallbackFont: it makes the font remember the
    // missing-glyph answer, which the new fallback must then replace.
    EXPECT_EQ(mono->MeasureGlyph(code, 16.0f)->m_font, mono);
    mono->AddFallbackFont(font);
    std::unique_ptr<GlyphTTF> fromFallback = mono->MeasureGlyph(code, 16.0f);
    EXPECT_EQ(fromFallback->m_font, font);
    EXPECT_EQ(fromFallback->m_advance.x, reference.Glyph(code, 16.0f, 1.0f).advanceX);
    float advance = -1.0f;
    EXPECT_TRUE(mono->MeasureAdvance(code, 16.0f, advance));
    EXPECT_EQ(advance, fromFallback->m_advance.x);

    // A font whose face was released answers nothing, though it measured before.
    FontCacheObjectTTF own(VellumTest::kSans, &m_fonts);
    // This font is built directly on the manager and not through Load, so releasing its face
    // leaves the fonts used above alone. Being a local, it is also destroyed before the fixture's
    // m_fonts that it points to.
    ASSERT_NE(own.MeasureGlyph('A', 12.0f), nullptr);
    // A kerning other than 0 is required here so that the 0 after the release shows a refusal and
    // not just a pair without kerning.
    ASSERT_NE(own.GetKerning('A', 'V', 12.0f), 0.0f);
    own.ReleaseFace(false);
    EXPECT_EQ(own.MeasureGlyph('A', 12.0f), nullptr);
    // Once the face is gone, each query has its own way of saying so: a null glyph, false from
    // MeasureAdvance, and 0 for kerning.
    EXPECT_FALSE(own.MeasureAdvance('A', 12.0f, advance));
    EXPECT_EQ(own.GetKerning('A', 'V', 12.0f), 0.0f);
}
