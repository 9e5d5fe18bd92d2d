// The per-thread glyph copies on DejaVu Sans and Sans Mono: what they give is what the font's GetGlyph
// gives, and a new atlas or a new fallback font is never answered from an old copy.
#include "engine/font/glyphimagecache.h"
#include "tests/engine/font/fontfixture.h"

#include <cstring>
#include <thread>

using namespace Vellum;
using VellumTest::FontTest;

namespace
{
// Every field a baked string reads, by value.
void ExpectSameGlyph(const GlyphTTF& got, const GlyphTTF& expected)
{
    EXPECT_EQ(got.m_codePoint, expected.m_codePoint);
    EXPECT_EQ(got.m_size, expected.m_size);
    EXPECT_EQ(got.m_font, expected.m_font);
    EXPECT_EQ(got.m_advance, expected.m_advance);
    EXPECT_EQ(got.m_offset, expected.m_offset);
    EXPECT_EQ(got.m_pixelSize, expected.m_pixelSize);
    EXPECT_EQ(got.m_pageTexture, expected.m_pageTexture);
    EXPECT_EQ(got.m_imageRecord, expected.m_imageRecord);
    EXPECT_EQ(got.m_uvTopLeft, expected.m_uvTopLeft);
    EXPECT_EQ(got.m_uvBottomRight, expected.m_uvBottomRight);
    EXPECT_EQ(got.m_position, Vector2(0.0f, 0.0f));
    EXPECT_EQ(got.m_rotation, 0.0f);
}

// The glyph the calling thread's cache gives, fetched twice (the second from the copy).
std::vector<GlyphTTF> FetchTwice(FontCacheObjectTTF* font, u32 code, float size, const GlyphEffect& effect)
{
    std::vector<GlyphTTF> glyphs;
    GlyphImageCache& images = GlyphImageCache::ForThisThread();
    for (int i = 0; i < 2; ++i)
    {
        images.Select(font, size, effect);
        images.Append(code, glyphs);
    }
    return glyphs;
}
} // namespace

TEST_F(FontTest, CachedGlyphsAreTheFontsOwnForEveryCodeSizeAndEffect)
{
    FontCacheObjectTTF* sans = Load(VellumTest::kSans);
    const struct
    {
        u32 code;
        float size;
        GlyphEffect effect;
    } cases[] = {
        {'A', 18.0f, MakeNoEffect()},        {'A', 17.0f, MakeNoEffect()},
        {'A', 18.0f, MakeStrokeEffect(2.0f)}, {'g', 18.0f, MakeSoftShadowEffect(3.0f)},
        {0x00E9u, 18.0f, MakeNoEffect()},     {0x6C34u, 18.0f, MakeNoEffect()}, // not in the face: its box
        {0xFEB3u, 24.0f, MakeNoEffect()},     {' ', 18.0f, MakeNoEffect()},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.code) + " at " + std::to_string(c.size) + ", effect " +
                     std::to_string(c.effect.type));
        const std::vector<GlyphTTF> cached = FetchTwice(sans, c.code, c.size, c.effect);
        const std::unique_ptr<GlyphTTF> expected = sans->GetGlyph(c.code, c.size, c.effect);
        ASSERT_NE(expected, nullptr);
        ASSERT_EQ(cached.size(), 2u);
        ExpectSameGlyph(cached[0], *expected);
        ExpectSameGlyph(cached[1], *expected);
    }

    // Another thread keeps its own copy and gets the same glyphs.
    std::vector<GlyphTTF> elsewhere;
    std::thread([&] { elsewhere = FetchTwice(sans, 'Q', 18.0f, MakeNoEffect()); }).join();
    ASSERT_EQ(elsewhere.size(), 2u);
    ExpectSameGlyph(elsewhere[1], *sans->GetGlyph('Q', 18.0f, MakeNoEffect()));
}

TEST_F(FontTest, ANewAtlasOrANewFallbackIsNeverAnsweredFromAnOldCopy)
{
    FontCacheObjectTTF* sans = Load(VellumTest::kSans);
    FontCacheObjectTTF* mono = Load(VellumTest::kMono);
    const TextureAtlasRec* before = FetchTwice(sans, 'K', 18.0f, MakeNoEffect())[1].m_imageRecord;
    ASSERT_NE(before, nullptr);

    // A new atlas: the old records are gone, and the copy gives the new atlas's.
    m_fonts.RecreateAtlas();
    const std::vector<GlyphTTF> after = FetchTwice(sans, 'K', 18.0f, MakeNoEffect());
    const GlyphKey key = FontCacheObjectTTF::MakeGlyphKey('K', 18.0f, sans->GetFontId(), MakeNoEffect(), 1.0f);
    ASSERT_NE(m_fonts.FindGlyph(key), nullptr);
    EXPECT_EQ(after[0].m_imageRecord, m_fonts.FindGlyph(key));
    EXPECT_EQ(after[1].m_imageRecord, m_fonts.FindGlyph(key));

    // A character Sans Mono lacks, before and after Sans becomes its fallback: what the font gives each time.
    const u32 bet = 0x05D1u;
    const u32 gimel = 0x05D2u;
    ASSERT_FALSE(mono->HasGlyph(bet));
    ASSERT_TRUE(sans->HasGlyph(gimel) && !mono->HasGlyph(gimel));
    ExpectSameGlyph(FetchTwice(mono, bet, 18.0f, MakeNoEffect())[1], *mono->GetGlyph(bet, 18.0f, MakeNoEffect()));
    mono->AddFallbackFont(sans);
    ExpectSameGlyph(FetchTwice(mono, bet, 18.0f, MakeNoEffect())[1], *mono->GetGlyph(bet, 18.0f, MakeNoEffect()));
    const std::vector<GlyphTTF> fallen = FetchTwice(mono, gimel, 18.0f, MakeNoEffect());
    const GlyphKey sansKey = FontCacheObjectTTF::MakeGlyphKey(gimel, 18.0f, sans->GetFontId(), MakeNoEffect(), 1.0f);
    EXPECT_EQ(fallen[1].m_imageRecord, m_fonts.FindGlyph(sansKey)) << "drawn by the fallback";

    // A manager shut down and started again: nothing of the old atlas comes back.
    m_fonts.Shutdown();
    ASSERT_TRUE(m_fonts.Init(1.0f, 1.0f, 2, false));
    FontCacheObjectTTF* again = Load(VellumTest::kSans);
    const std::vector<GlyphTTF> restarted = FetchTwice(again, 'K', 18.0f, MakeNoEffect());
    const GlyphKey newKey = FontCacheObjectTTF::MakeGlyphKey('K', 18.0f, again->GetFontId(), MakeNoEffect(), 1.0f);
    EXPECT_EQ(restarted[1].m_imageRecord, m_fonts.FindGlyph(newKey));
}
