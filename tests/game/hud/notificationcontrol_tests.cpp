// The notification banner: which texts each kind shows (in upper case, the whole points number), its slide
// in and out, the three confetti bursts of an unlock at 60 updates a second, and drawing what it has.
#include "tests/engine/texture/texturedraw.h"
#include "tests/game/builddatamount.h"
#include "tests/game/core/gameworktesting.h"
#include "tests/game/gametexturefiles.h"
#include "tests/game/hud/hudrecorder.h"
#include "tests/game/hud/hudviewtesting.h"
#include "tests/support/reportcapture.h"

#include "engine/display/matrixstack.h"
#include "engine/font/fontcacheobjectttf.h"
#include "engine/font/fontinterface.h"
#include "engine/texture/textureatlasformat.h"
#include "engine/texture/texturemanager.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/hud/notificationcontrol.h"
#include "game/utils/particlemanager.h"
#include "game/utils/stringtables.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

using Pulpstrike::gameWork;
using Pulpstrike::NotificationControl;

namespace
{
using Banner = NotificationControl;

// Without the text font: the banner's motion and pictures.
class NotificationMotionTest : public PulpstrikeTest::GameWorkTest
{
protected:
    // Catches what is reported during a test, so that a failed load can print it.
    VellumTest::ReportCapture log;
};

TEST_F(NotificationMotionTest, SlidesDownOverAFifthOfASecondRestsAndSlidesBackUp)
{
    Banner banner("Hello", -1, nullptr, Banner::kKindMessage, nullptr);
    // The banner waits with its anchor 48 above the top edge of the screen, whose centre is y 0.
    const float hidden = Pulpstrike::GetScreenHeight() / 2.0f + 48.0f;
    EXPECT_FLOAT_EQ(banner.m_position.y, hidden);
    struct Case
    {
        float to;
        float k;
        bool finished;
    };
    // k is the part of the 61-unit way down that is covered. At 0.1 the banner is halfway through
    // the 0.2-second slide, and the eased value is 0.5 x 0.5 = 0.25. At 2.8 it is as far from the
    // end at 2.9, so k is 0.25 again. At 2.95 the slide is over.
    const Case cases[] = {{0.1f, 0.25f, false}, {1.0f, 1.0f, false}, {2.8f, 0.25f, false}, {2.95f, 0.0f, true}};
    float at = 0.0f;
    for (const Case& c : cases)
    {
        // Update takes a time step, not a time, so the cases must stay in rising order: the steps
        // are 0.1, 0.9, 1.8 and 0.15.
        banner.Update(c.to - at);
        at = c.to;
        EXPECT_NEAR(banner.m_position.y, hidden - 61.0f * c.k, 1e-3f) << c.to;
        EXPECT_FLOAT_EQ(banner.m_position.x, -95.0f);
        EXPECT_EQ(banner.m_finished, c.finished) << c.to;
    }
    // The steps add up to 2.95, but the banner's clock stops at its full length.
    EXPECT_FLOAT_EQ(banner.GetTime(), 2.9f);
}

TEST_F(NotificationMotionTest, KeepsTheWholePointsNumberAndCutsLongTextsAt127Bytes)
{
    // 200 letters are well over the limit, so both the title and the description have to be cut;
    // only the title is put in upper case.
    const std::string longTitle(200, 'a');
    Banner banner(longTitle.c_str(), 1000, nullptr, Banner::kKindAchievement, longTitle.c_str());
    EXPECT_EQ(banner.GetPointsText(), "1000");
    EXPECT_EQ(std::string(banner.GetTitle()), std::string(127, 'A'));
    EXPECT_EQ(std::string(banner.GetDescription()).size(), 127u);
    Banner none("x", 5, nullptr, Banner::kKindItem, nullptr);
    EXPECT_EQ(none.GetPointsText(), std::string()) << "only achievements show points";
    EXPECT_STREQ(none.GetMainLineText(), "") << "no text font: no lines";
}

TEST_F(NotificationMotionTest, WithoutPicturesOrFontItDrawsOnlyTheIconItHas)
{
    PulpstrikeTest::HUDRecorder recorder;
    // The class textures are shared by all banners, so the test clears them first and again at its
    // end; otherwise pictures set by one test would show up in another's quads.
    Banner::SetClassTextures(nullptr, nullptr);
    Banner bare("x", 10, nullptr, Banner::kKindAchievement, nullptr);
    bare.Draw(nullptr);
    EXPECT_TRUE(recorder.quads.empty());
    auto icon = PulpstrikeTest::MakeSizedTexture(1, 1);
    auto panel = PulpstrikeTest::MakeSizedTexture(1, 1);
    Banner::SetClassTextures(panel, nullptr);
    Banner withIcon("x", 10, icon, Banner::kKindAchievement, nullptr);
    withIcon.Draw(nullptr);
    ASSERT_EQ(recorder.quads.size(), 2u);
    // The panel comes first so that the icon lies on top of it.
    EXPECT_EQ(recorder.quads[0].texture, panel.Get());
    // The picture is only 1 x 1, so the width of 257 comes from the banner and not from the
    // texture.
    EXPECT_FLOAT_EQ(recorder.quads[0].Width(), 257.0f);
    EXPECT_FLOAT_EQ(recorder.quads[0].Y(), withIcon.m_position.y - 16.0f);
    EXPECT_EQ(recorder.quads[1].texture, icon.Get());
    EXPECT_FLOAT_EQ(recorder.quads[1].X(), -95.0f + 11.0f);
    Banner::SetClassTextures(nullptr, nullptr);
}

TEST_F(NotificationMotionTest, AnUnlockThrowsThreeConfettiBurstsFromLeftToRight)
{
    PulpstrikeTest::BuildDataMount data("notificationcontrol_tests");
    Pulpstrike::ParticleManager& particles = Pulpstrike::ParticleManager::GetInstance();
    // The effects must be loaded before the updates below, as the bursts are counted as active
    // emitters at the end.
    ASSERT_TRUE(particles.Load("particles", "particles/particles_fast.xml")) << log.Interleaved();
    Banner unlock("New blade", -1, nullptr, Banner::kKindItem, "Shop");
    // This banner goes through the same updates and must throw nothing, so the three emitters
    // counted below all belong to the unlock.
    Banner achievement("A", 5, nullptr, Banner::kKindAchievement, nullptr);
    // Sixty steps of 1/60 make one second, which is enough for all three bursts.
    for (int i = 0; i < 60; ++i)
    {
        unlock.Update(1.0f / 60.0f);
        achievement.Update(1.0f / 60.0f);
    }
    ASSERT_EQ(unlock.GetConfettiBursts().size(), 3u);
    const float centres[] = {-100.0f, 0.0f, 100.0f};
    for (int i = 0; i < 3; ++i)
    {
        // The bursts are scattered: x may stray up to 10 from its centre, and y lies 25 to 29
        // below the top edge at 160.
        EXPECT_NEAR(unlock.GetConfettiBursts()[size_t(i)].x, centres[i], 10.0f) << i;
        const float y = unlock.GetConfettiBursts()[size_t(i)].y;
        EXPECT_LE(y, 160.0f - 25.0f);
        EXPECT_GE(y, 160.0f - 29.0f);
    }
    EXPECT_TRUE(achievement.GetConfettiBursts().empty());
    EXPECT_EQ(particles.GetActiveEmitterCount(), 3u);
    // The particle manager is a singleton, so effects left loaded would carry over into later
    // tests.
    particles.Unload();
}

// With the game's text font on a pbuffer display.
class NotificationTextTest : public VellumTest::TextureGLTest
{
protected:
    // The display has to exist before the fonts are set up, and gameWork is reset before it gets
    // its font, or the reset could undo it. A failed ASSERT here makes GoogleTest skip the test
    // body but still run TearDown.
    void SetUp() override
    {
        TextureGLTest::SetUp();
        PulpstrikeTest::ResetTestedGameWork();
        Vellum::FontInterface& fonts = Vellum::FontInterface::GetInstance();
        fonts.Init(1.0f, 1.0f, Vellum::s32(Vellum::kTextureAtlasRGBA8), false);
        gameWork.bronic = fonts.LoadFont("fontstruetype/bronic.ttf");
        ASSERT_NE(gameWork.bronic, nullptr);
    }
    // The fonts are shut down while the base class still has its display, and the global pointer
    // is cleared because the font interface that supplied it is gone.
    void TearDown() override
    {
        Vellum::FontInterface::GetInstance().Shutdown();
        gameWork.bronic = nullptr;
        TextureGLTest::TearDown();
    }
    VellumTest::ReportCapture log; // the string table is not loaded: its look-up is reported
};

TEST_F(NotificationTextTest, EachKindShowsItsLinesWithTheTitleInUpperCase)
{
    // Uses the same look-up as the banner, so the comparison holds whatever text comes back
    // without a string table.
    const std::string unlocked = Pulpstrike::GetLocalisedString("ACHIEVEMENT_UNLOCKED");
    struct Case
    {
        const char* title;
        int points;
        int kind;
        const char* description;
        std::string small, main, pointsLine;
    };
    // The kind and the points decide the lines. An achievement with points puts its title on the
    // small line under the unlocked heading; with -1 it shows the description there and the title
    // as the main line. An item ignores its 3 points, and a message without a description leaves
    // the small line empty. The bytes c3 a9 are a UTF-8 e with an acute accent and become c3 89,
    // its capital, so upper-casing has to go beyond ASCII.
    const Case cases[] = {
        {"First Cuts", 25, Banner::kKindAchievement, "Slice 50", "FIRST CUTS", unlocked, "25"},
        {"First Cuts", -1, Banner::kKindAchievement, "Slice 50", "Slice 50", "FIRST CUTS", ""},
        {"Tide blade \xc3\xa9", 3, Banner::kKindItem, "Shop", "Shop", "TIDE BLADE \xc3\x89", ""},
        {"Saved", 7, Banner::kKindMessage, nullptr, "", "SAVED", ""},
    };
    for (const Case& c : cases)
    {
        Banner banner(c.title, c.points, nullptr, c.kind, c.description);
        EXPECT_EQ(std::string(banner.GetSmallLineText()), c.small) << c.title;
        EXPECT_EQ(std::string(banner.GetMainLineText()), c.main) << c.title;
        EXPECT_EQ(std::string(banner.GetPointsLineText()), c.pointsLine) << c.title;
        // One second in, the banner has slid down and is at rest.
        banner.Update(1.0f);
        banner.Draw(nullptr); // draws its text lines without pictures
    }
}

TEST_F(NotificationTextTest, PrebakeWorksWithTheFontAndReportsItsAbsence)
{
    Banner::Prebake("First", 10, Banner::kKindAchievement, nullptr);
    Banner::Prebake("First", -1, Banner::kKindItem, "Shop");
    EXPECT_FALSE(log.HasCondition("gameWork.bronic"));
    // The font is taken away only for the next call and then put back, so gameWork ends as SetUp
    // left it.
    Vellum::FontCacheObjectTTF* font = gameWork.bronic;
    gameWork.bronic = nullptr;
    Banner::Prebake("First", 10, Banner::kKindAchievement, nullptr);
    EXPECT_TRUE(log.HasCondition("gameWork.bronic"));
    gameWork.bronic = font;
}
} // namespace

namespace
{
// The banner drawn through the engine on a 64 x 32 pbuffer that shows the HUD from x -320 to 320 and y -160
// to 160 (ten units a pixel).
class NotificationDrawTest : public PulpstrikeTest::GameTextureTest
{
protected:
    // The picture files must be written before the texture manager is asked for them. The
    // pbuffer's own viewport and the HUD view come last, so that they are in force when the test
    // draws.
    void SetUp() override
    {
        GameTextureTest::SetUp();
        PulpstrikeTest::ResetTestedGameWork();
        display->SetViewport(0, 320, 0, 480); // the HUD is 480 wide
        PutTexture("textures/hud/test_panel.tex", "#FFFFFF");
        PutTexture("textures/hud/test_icon.tex", "#FF0000");
        panel = Vellum::TextureManager::GetInstance().Load("textures/hud/test_panel.tex");
        icon = Vellum::TextureManager::GetInstance().Load("textures/hud/test_icon.tex");
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(icon, nullptr);
        display->SetViewport(0, VellumTest::kPbufferHeight, 0, VellumTest::kPbufferWidth);
        PulpstrikeTest::ShowHUDView(display);
    }
    // The class and the fixture both hold references to the textures. Both let go before the base
    // class tears down, while the display the textures were made on is still there.
    void TearDown() override
    {
        NotificationControl::SetClassTextures(nullptr, nullptr);
        panel = nullptr;
        icon = nullptr;
        GameTextureTest::TearDown();
    }
    static std::array<int, 4> At(float x, float y) { return PulpstrikeTest::HUDPixel(x, y); }

    Vellum::SmartPtr<Vellum::Texture> panel;
    Vellum::SmartPtr<Vellum::Texture> icon;
    VellumTest::ReportCapture log;
};

TEST_F(NotificationDrawTest, ThePanelSpansTheTopOfTheScreenWithTheIconOnIt)
{
    NotificationControl::SetClassTextures(panel, nullptr);
    Banner banner("Hello", 10, icon, Banner::kKindAchievement, nullptr);
    banner.Update(1.0f); // at rest: the anchor 13 below the top edge, at x -95
    // The anchor is read from the banner, so the points below follow it instead of relying on a
    // fixed screen height.
    const float anchorY = banner.m_position.y;
    banner.Draw(nullptr);
    const std::array<int, 4> white = {255, 255, 255, 255};
    const std::array<int, 4> red = {255, 0, 0, 255};
    const std::array<int, 4> black = {0, 0, 0, 255};
    // The panel is centred on x 0 and not on the banner's own x of -95, so it reaches from -128.5
    // to 128.5. The points at 100 and -120 are inside that and clear of the icon, which covers
    // -102 to -66.
    EXPECT_EQ(At(100.0f, anchorY - 30.0f), white) << "the panel, 257 wide about the centre";
    EXPECT_EQ(At(-120.0f, anchorY - 30.0f), white);
    EXPECT_EQ(At(150.0f, anchorY - 30.0f), black) << "past its right edge at 128.5";
    // The view has no depth test or blending, so the last quad drawn wins: red here also shows
    // that the icon is drawn after the panel.
    EXPECT_EQ(At(-84.0f, anchorY - 10.0f), red) << "the icon, 36 square at (11, -10) from the anchor";
    EXPECT_EQ(At(0.0f, 0.0f), black);
}
} // namespace
