// The glyph audit over real renders of DejaVu Sans Mono: a character neither the font nor its fallback has
// draws the notdef box and is one finding, logged once whatever its size; letters, spaces and what a fallback
// draws are no findings; nothing is noted while the audit is off.
#include "engine/font/glyphaudit.h"
#include "tests/engine/font/fontfixture.h"

using namespace Vellum;
using VellumTest::FontTest;
using VellumTest::ReportCapture;

namespace
{
class GlyphAuditTest : public FontTest
{
protected:
    void TearDown() override
    {
        GlyphAudit::SetEnabled(false);
        FontTest::TearDown();
    }
};
} // namespace

TEST_F(GlyphAuditTest, ACharacterNoFontHasIsOneFindingAndWhatTheFontsDrawIsNone)
{
    FontCacheObjectTTF* mono = Load(VellumTest::kMono);
    FontCacheObjectTTF* sans = Load(VellumTest::kSans);
    mono->AddFallbackFont(sans);
    constexpr u32 kNowhere = 0xE000;   // private use: in neither font
    constexpr u32 kSansOnly = 0x0628u; // Arabic beh: DejaVu Sans has it, DejaVu Sans Mono does not
    ReportCapture capture;

    mono->GetGlyph(kNowhere, 14.0f, MakeNoEffect());
    EXPECT_EQ(GlyphAudit::GetFindingCount(), 0u) << "the audit is off";

    GlyphAudit::SetEnabled(true);
    for (u32 code : {u32('A'), u32(' '), kSansOnly, kNowhere})
    {
        for (float size : {16.0f, 21.0f})
        {
            mono->GetGlyph(code, size, MakeNoEffect());
        }
    }
    EXPECT_EQ(GlyphAudit::GetFindingCount(), 1u);
    EXPECT_TRUE(capture.MessageContains("GlyphAudit> U+E000 draws the notdef box of fontstruetype/DejaVuSansMono.ttf"));
    EXPECT_TRUE(capture.MessageContains("GlyphAudit> fontstruetype/DejaVuSansMono.ttf: its glyphs are compared with its "
                                   "notdef box"));
    EXPECT_FALSE(capture.MessageContains("U+0041"));
    EXPECT_FALSE(capture.MessageContains("U+0628"));

    // Switched on again, it starts afresh.
    GlyphAudit::SetEnabled(true);
    EXPECT_EQ(GlyphAudit::GetFindingCount(), 0u);
}
