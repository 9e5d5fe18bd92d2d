// Glyphs drawn from the shared atlas's page textures on an EGL pbuffer: texel for texel what was rendered,
// and the same again after the GL context is rebuilt.
#include "engine/texture/textureatlaspage.h"
#include "tests/engine/font/fontfixture.h"
#include "tests/engine/texture/texturedraw.h"

using namespace Vellum;
using VellumTest::FontTest;
using VellumTest::Rgba;

namespace
{
// The record's image as the page buffer holds it (RGBA).
std::vector<Rgba> StoredImage(const TextureAtlasRec& record)
{
    std::vector<Rgba> texels;
    for (s32 y = 0; y < record.GetHeight(); ++y)
    {
        for (s32 x = 0; x < record.GetWidth(); ++x)
        {
            const u8* t = VellumTest::PageTexel(record, x, y);
            texels.push_back({t[0], t[1], t[2], t[3]});
        }
    }
    return texels;
}

std::vector<Rgba> Drawn(const TextureAtlasRec& record)
{
    const SmartPtr<Texture2D> page = record.GetTexture();
    if (!page)
    {
        return {};
    }
    return VellumTest::DrawTextureRegion(*page, record.GetWidth(), record.GetHeight(), record.GetUV0().x,
                                         record.GetUV0().y, record.GetUV1().x, record.GetUV1().y);
}
} // namespace

TEST_F(FontTest, GlyphsDrawFromTheAtlasAndAgainAfterTheContextIsRebuilt)
{
    REQUIRE_PBUFFER_DISPLAY(display);
    FontCacheObjectTTF* font = Load(VellumTest::kSans);
    std::vector<std::unique_ptr<GlyphTTF>> glyphs;
    glyphs.push_back(font->GetGlyph('g', 22.0f, MakeNoEffect()));
    glyphs.push_back(font->GetGlyph('A', 22.0f, MakeStrokeEffect(2.0f)));
    glyphs.push_back(font->GetGlyph('Q', 22.0f, MakeSoftShadowEffect(3.0f)));
    glyphs.push_back(font->GetGlyph('B', 22.0f, MakeBevelEffect(2.0f, 4.0f, 0.7f, 0.6f)));
    m_fonts.UpdateAtlas();

    std::vector<std::vector<Rgba>> before;
    for (const std::unique_ptr<GlyphTTF>& glyph : glyphs)
    {
        ASSERT_NE(glyph, nullptr);
        const std::vector<Rgba> stored = StoredImage(*glyph->m_imageRecord);
        // White texels whose alpha carries the shape.
        bool someCoverage = false;
        for (const Rgba& texel : stored)
        {
            ASSERT_EQ(texel[0], 255);
            ASSERT_EQ(texel[2], 255);
            someCoverage |= texel[3] != 0;
        }
        EXPECT_TRUE(someCoverage);
        EXPECT_EQ(Drawn(*glyph->m_imageRecord), stored);
        before.push_back(stored);
    }
    const SmartPtr<Texture2D> oldPage = glyphs[0]->m_imageRecord->GetTexture();

    {
        VellumTest::ReportCapture quiet;
        display->RebuildWindow();
    }
    ASSERT_TRUE(display->IsContextReady());
    m_fonts.UpdateAtlas();
    // The page was uploaded again from its kept pixels: a new texture, the same texels.
    EXPECT_NE(glyphs[0]->m_imageRecord->GetTexture().Get(), oldPage.Get());
    for (size_t i = 0; i < glyphs.size(); ++i)
    {
        EXPECT_EQ(Drawn(*glyphs[i]->m_imageRecord), before[i]) << "glyph " << i;
    }
}

TEST_F(FontTest, AContextChangeHasThePagesUploadedAgainAtTheNextUpdate)
{
    FontCacheObjectTTF* font = Load(VellumTest::kSans);
    std::unique_ptr<GlyphTTF> glyph = font->GetGlyph('x', 14.0f, MakeNoEffect());
    m_fonts.UpdateAtlas();
    const SmartPtr<Texture2D> first = glyph->m_imageRecord->GetTexture();
    ASSERT_TRUE(first);

    m_fonts.OnContextLost(nullptr);
    m_fonts.OnContextRestored(nullptr);
    // Nothing is dropped while the display walks its listeners.
    EXPECT_EQ(glyph->m_imageRecord->GetTexture().Get(), first.Get());
    m_fonts.SuspendAtlasUpdates();
    m_fonts.UpdateAtlas();
    EXPECT_EQ(glyph->m_imageRecord->GetTexture().Get(), first.Get());
    m_fonts.ResumeAtlasUpdates();
    m_fonts.UpdateAtlas();
    EXPECT_TRUE(glyph->m_imageRecord->GetTexture());
    EXPECT_NE(glyph->m_imageRecord->GetTexture().Get(), first.Get());
    EXPECT_FALSE(glyph->m_imageRecord->GetPage()->IsDirty());

    // Dropping the textures outright: they come back with the next update.
    m_fonts.InvalidateAtlasTextures();
    EXPECT_FALSE(glyph->m_imageRecord->GetTexture());
    m_fonts.UpdateAtlas();
    EXPECT_TRUE(glyph->m_imageRecord->GetTexture());
}
