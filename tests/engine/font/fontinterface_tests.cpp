// The font manager: the font table by normalised path, damaged and missing font files, the glyph scale and
// reloads with their registry of glyph users, the pixel buffer and shutting down.
#include "engine/font/iglyphuser.h"
#include "tests/engine/font/fontfixture.h"

using namespace Vellum;
using VellumTest::FontTest;
using VellumTest::ReportCapture;

namespace
{
// Stands in for a baked string in the manager's registry. It draws nothing and only counts the
// calls, so a test can tell a reload that reached every user once from one that skipped a user or
// ran twice.
struct CountingUser final : IGlyphUser
{
    void InvalidateGlyphs() override { ++invalidations; }
    int invalidations = 0;
};

// Listens to the manager's reload event. It needs no base class, because the event takes the
// object together with a member function, and the same pair has to be given again to unsubscribe.
struct ReloadCounter
{
    void OnReloaded() { ++reloads; }
    int reloads = 0;
};
} // namespace

TEST_F(FontTest, APathLoadsOnceWhateverItsCurrentFolderComponentsAndLetterCaseMakesAnother)
{
    // Must exist before the first load, or the one "Loading font" line counted below would be
    // missed.
    ReportCapture capture;
    FontCacheObjectTTF* first = m_fonts.LoadFont("fontstruetype/DejaVuSans.ttf");
    FontCacheObjectTTF* again = m_fonts.LoadFont("fontstruetype/./DejaVuSans.ttf");
    // The test folder holds no "x", so this path only works because it is reduced as text to
    // fontstruetype/DejaVuSans.ttf before the table is searched.
    FontCacheObjectTTF* viaParent = m_fonts.LoadFont("fontstruetype/x/../DejaVuSans.ttf");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsValid());
    EXPECT_EQ(again, first);
    EXPECT_EQ(viaParent, first);
    // Each matching message adds 1, so a total of 1 over three requests shows that the second and
    // third were answered from the table.
    size_t loadingLines = 0;
    for (const VellumTest::CapturedReport& report : capture.Reports())
    {
        loadingLines += report.message.find("Loading font: ") != std::string::npos;
    }
    EXPECT_EQ(loadingLines, 1u);
    EXPECT_TRUE(capture.HasMessage("FontInterface::LoadFont> Loading font: fontstruetype\\DejaVuSans.ttf"));

    // The host file system finds the file whatever its case, but the table keeps the two names apart.
    FontCacheObjectTTF* upper = m_fonts.LoadFont("FONTSTRUETYPE/DejaVuSans.ttf");
    EXPECT_NE(upper, first);
    EXPECT_TRUE(upper->IsValid());
    EXPECT_NE(upper->GetFontId(), first->GetFontId());
    EXPECT_EQ(capture.Assertions(), 0u);
}

TEST_F(FontTest, AMissingFileIsReportedOnceAndItsUnloadedFontKept)
{
    ReportCapture capture;
    FontCacheObjectTTF* missing = m_fonts.LoadFont("fontstruetype/nothere.ttf");
    // A failed load still returns a font object, so callers have to ask IsLoaded or IsValid
    // instead of testing for null.
    ASSERT_NE(missing, nullptr);
    EXPECT_FALSE(missing->IsLoaded());
    EXPECT_FALSE(missing->IsValid());
    EXPECT_TRUE(capture.HasCondition("font->IsLoaded()"));
    EXPECT_TRUE(capture.HasMessage("Could not load font fontstruetype\\nothere.ttf"));
    EXPECT_TRUE(capture.MessageContains("cannot be read"));
    // The first failure has already raised assertions, so the repeat is checked against this count
    // and not against zero.
    const size_t assertions = capture.Assertions();

    EXPECT_EQ(m_fonts.LoadFont("fontstruetype/nothere.ttf"), missing);
    EXPECT_EQ(capture.Assertions(), assertions);
}

// Every damaged file: a clear log line, an invalid font, and requests that answer nothing without touching
// a face.
TEST_F(FontTest, DamagedFontFilesGiveAClearLogAndAnInvalidFont)
{
    struct Case
    {
        const char* path;
        const char* logged;
    };
    // The file of zero bytes has a message of its own. The other three hold bytes that FreeType
    // rejects: plain text, the first third of DejaVu Sans and its first 64 bytes.
    const Case cases[] = {
        {VellumTest::kEmpty, "is empty"},
        {VellumTest::kNotAFont, "is not a font FreeType can read"},
        {VellumTest::kCutShort, "is not a font FreeType can read"},
        {VellumTest::kHeaderOnly, "is not a font FreeType can read"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        // A new capture for each file, since three cases expect the same text and an earlier
        // file's message could otherwise satisfy a later one.
        ReportCapture capture;
        FontCacheObjectTTF* font = m_fonts.LoadFont(c.path);
        ASSERT_NE(font, nullptr);
        EXPECT_TRUE(capture.MessageContains(c.logged));
        // The path is taken from the font because the log shows the normalised form, with
        // backslashes, and not the spelling in the table above.
        EXPECT_TRUE(capture.HasMessage(std::string("Could not load font ") + font->GetPath()));
        EXPECT_FALSE(font->IsValid());
        EXPECT_FALSE(font->HasGlyph('A'));
        EXPECT_EQ(font->GetGlyph('A', 20.0f, MakeNoEffect()), nullptr);
        EXPECT_EQ(font->MeasureGlyph('A', 20.0f), nullptr);
        EXPECT_EQ(font->GetKerning('A', 'V', 20.0f), 0.0f);
        EXPECT_EQ(font->RenderGlyph('A', 20.0f, MakeNoEffect()), nullptr);
    }
}

// A file whose last tenth is cut off still opens as a face: every glyph request is answered, from the
// glyphs that are left or as the missing-glyph shape, without a crash (the sanitised build checks the
// memory accesses).
TEST_F(FontTest, ATruncatedFontAnswersEveryRequestWithoutACrash)
{
    ReportCapture capture;
    FontCacheObjectTTF* font = m_fonts.LoadFont(VellumTest::kTruncated);
    ASSERT_NE(font, nullptr);
    ASSERT_TRUE(font->IsValid());
    const GlyphEffect effects[] = {MakeNoEffect(), MakeStrokeEffect(2.0f), MakeSoftShadowEffect(2.0f),
                                   MakeInnerGlowEffect(2.0f), MakeBevelEffect(2.0f, 3.0f, 1.0f, 0.5f)};
    // Letters from several scripts, one code above 0xFFFF that does not fit in 16 bits, and a
    // space, which has no ink to render.
    for (u32 code : {u32('A'), u32('z'), u32(0x0627), u32(0x0E01), u32(0x4E00), u32(0x1F600), u32(' ')})
    {
        for (const GlyphEffect& effect : effects)
        {
            // The result is ignored on purpose: with part of the file gone, null is as acceptable
            // as a glyph.
            font->GetGlyph(code, 24.0f, effect);
        }
        font->MeasureGlyph(code, 24.0f);
        font->GetKerning(code, 'V', 24.0f);
    }
    // Keeps the test from passing on a font that answers null to everything.
    EXPECT_NE(font->GetGlyph('A', 24.0f, MakeNoEffect()), nullptr);
}

TEST_F(FontTest, FontExistsForTableEntriesAndOtherwiseAsksTheFileSystems)
{
    // The test has not loaded this font yet, so the answer comes from the mounted folder.
    EXPECT_TRUE(m_fonts.FontExists(VellumTest::kMono));
    EXPECT_FALSE(m_fonts.FontExists("fontstruetype/nothere.ttf"));
    Load(VellumTest::kMono);
    // With the file deleted, a true answer can only come from the table entry made by Load. The
    // "./" in the next path shows that this lookup normalises as well.
    std::filesystem::remove(m_folder / VellumTest::kMono);
    EXPECT_TRUE(m_fonts.FontExists("fontstruetype/./DejaVuSansMono.ttf"));
}

TEST_F(FontTest, ANewScaleReachesTableFontsAndReloadsOnceWhileTheSameScaleDoesNothing)
{
    FontCacheObjectTTF* loaded = Load(VellumTest::kSans);
    FontCacheObjectTTF direct(VellumTest::kSans, &m_fonts);
    ASSERT_TRUE(direct.IsValid());
    // Puts a glyph in place first, so that the count of 0 after the reload shows something was
    // dropped.
    ASSERT_NE(loaded->GetGlyph('A', 20.0f, MakeNoEffect()), nullptr);
    TextureAtlas* atlas = m_fonts.GetAtlas();

    CountingUser first, second;
    m_fonts.RegisterBakedString(&first);
    m_fonts.RegisterBakedString(&second);
    ReloadCounter counter;
    m_fonts.FontsReloaded().Add(&counter, &ReloadCounter::OnReloaded);

    ReportCapture capture;
    // The fixture starts the manager at scale 1.0, so this is no change: no user is told, the
    // event stays silent and the atlas is the same object.
    m_fonts.SetScale(1.0f);
    EXPECT_EQ(first.invalidations, 0);
    EXPECT_EQ(counter.reloads, 0);
    EXPECT_EQ(m_fonts.GetAtlas(), atlas);

    m_fonts.SetScale(2.0f);
    EXPECT_EQ(first.invalidations, 1);
    EXPECT_EQ(second.invalidations, 1);
    EXPECT_EQ(counter.reloads, 1);
    // The 2 counts the registered users, not the fonts.
    EXPECT_TRUE(capture.HasMessage("FontInterface::ReloadAllFonts> 2 BakedStringTTF's Allocated."));
    EXPECT_EQ(m_fonts.GetGlyphCount(), 0u);
    EXPECT_EQ(loaded->GetScale(), 2.0f);
    EXPECT_FLOAT_EQ(loaded->GetInverseScale(), 0.5f);
    // A font made directly is not in the table and keeps its scale.
    EXPECT_EQ(direct.GetScale(), 1.0f);

    // The counter and both users are locals, while the manager belongs to the fixture and is shut
    // down later, so they must be taken out before they go out of scope.
    m_fonts.FontsReloaded().Remove(&counter, &ReloadCounter::OnReloaded);
    m_fonts.UnregisterBakedString(&first);
    m_fonts.UnregisterBakedString(&second);
}

TEST_F(FontTest, UnregisteringRemovesOneEntryAndIgnoresStrangers)
{
    CountingUser user, stranger;
    m_fonts.RegisterBakedString(&user);
    // Registering twice makes two entries, so each registration needs its own removal. The count
    // goes from 2 to 1, stays at 1 for the stranger, then reaches 0.
    m_fonts.RegisterBakedString(&user);
    m_fonts.UnregisterBakedString(&user);
    EXPECT_EQ(m_fonts.GetBakedStringCount(), 1u);
    m_fonts.UnregisterBakedString(&stranger);
    EXPECT_EQ(m_fonts.GetBakedStringCount(), 1u);
    m_fonts.UnregisterBakedString(&user);
    EXPECT_EQ(m_fonts.GetBakedStringCount(), 0u);
}

TEST_F(FontTest, ThePixelBufferOnlyGrows)
{
    // The larger request comes first. Asking for 100 afterwards returns the same memory and the
    // size stays 400, so a caller may get more than it asked for and shares it with earlier
    // callers.
    u8* large = m_fonts.GetPixelBuffer(400);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(m_fonts.GetPixelBuffer(100), large);
    EXPECT_EQ(m_fonts.GetPixelBufferSize(), 400u);
}

TEST_F(FontTest, ShutdownUnloadsEveryFontAndASecondShutdownDoesNothing)
{
    // Made outside the table, so the manager does not own it, and it is destroyed at the end of
    // the test, after the shutdown.
    FontCacheObjectTTF direct(VellumTest::kSans, &m_fonts);
    ASSERT_TRUE(direct.IsValid());
    m_fonts.Shutdown();
    EXPECT_FALSE(m_fonts.IsInitialised());
    EXPECT_EQ(m_fonts.GetAtlas(), nullptr);
    // The font its creator still holds lost its face with FreeType and answers nothing.
    EXPECT_FALSE(direct.IsValid());
    EXPECT_EQ(direct.GetGlyph('A', 12.0f, MakeNoEffect()), nullptr);
    // From here the calls run without an atlas, and each must return without using it. The
    // fixture's TearDown then shuts the manager down once more.
    m_fonts.Shutdown();
    m_fonts.UpdateAtlas();
    m_fonts.InvalidateAtlasTextures();
    EXPECT_EQ(m_fonts.GetAtlas(), nullptr);
}

TEST(FontInterface, FontsMadeBeforeInitAreNotLoadedAndNotValid)
{
    // A plain TEST without the fixture, so Init is never called. The manager is declared before
    // the font and therefore outlives it.
    FontInterface fonts;
    ReportCapture capture;
    FontCacheObjectTTF font(VellumTest::kSans, &fonts);
    EXPECT_FALSE(font.IsValid());
    EXPECT_TRUE(capture.MessageContains("FreeType is not initialised"));
    EXPECT_EQ(font.GetGlyph('A', 12.0f, MakeNoEffect()), nullptr);
    EXPECT_EQ(font.MeasureGlyph('A', 12.0f), nullptr);
    EXPECT_EQ(fonts.GetLastError(), nullptr);
}

TEST_F(FontTest, AFontAskedForWhileTheManagerIsDownLoadsAfterTheNextStart)
{
    m_fonts.Shutdown();
    {
        ReportCapture quiet;
        EXPECT_FALSE(m_fonts.LoadFont(VellumTest::kSans)->IsLoaded());
        // The load above left an unloaded font in the table, and failed fonts are kept and
        // returned again. This shutdown has to drop it although the manager is already down, or
        // the load after Init would get the old failure back.
        m_fonts.Shutdown();
    }
    ASSERT_TRUE(m_fonts.Init(Scale(), 1.0f, 2, false));
    EXPECT_TRUE(m_fonts.LoadFont(VellumTest::kSans)->IsLoaded()) << "the failed font was kept for the new start";
}
