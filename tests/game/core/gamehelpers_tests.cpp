// Game-wide helpers: the virtual screen's width from the display's aspect, points on the screen, and which
// file a localised texture comes from, and the sign-in to social provider type 2.
#include "engine/display/displaymanager.h"
#include "engine/texture/texturemanager.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "tests/game/gametexturefiles.h"
#include "tests/support/fakesocialprovider.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Pulpstrike;

namespace
{
// The display's viewport for the test, put back afterwards.
class ScreenSizeTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        Vellum::DisplayManager::GetInstance()->SetViewport(m_saved.top, m_saved.bottom, m_saved.left,
                                                           m_saved.right);
    }
    void SetViewport(int width, int height)
    {
        VellumTest::ReportCapture quiet; // an empty viewport is reported by the display
        Vellum::DisplayManager::GetInstance()->SetViewport(0, height, 0, width);
    }

private:
    VellumRectangleT<Vellum::s32> m_saved = Vellum::DisplayManager::GetInstance()->GetViewport();
};

class LocalizedTextureTest : public PulpstrikeTest::GameTextureTest
{
protected:
    void TearDown() override
    {
        gameWork.language = 0;
        GameTextureTest::TearDown();
    }
    static Vellum::SmartPtr<Vellum::Texture> Loaded(const char* name)
    {
        Vellum::SmartPtr<Vellum::Texture> texture;
        LoadLocalizedTexture(texture, name);
        return texture;
    }
};
} // namespace

TEST_F(ScreenSizeTest, WidthFollowsTheDisplaysAspectAtAHeightOf320)
{
    SetViewport(480, 320);
    EXPECT_EQ(GetScreenWidth(), 480.0f);
    EXPECT_EQ(GetScreenHeight(), 320.0f);
    SetViewport(640, 480);
    EXPECT_NEAR(GetScreenWidth(), 426.67f, 0.01f);
    EXPECT_EQ(GetScreenHeight(), 320.0f);
    // An empty viewport keeps the usual play field rather than dividing by zero.
    SetViewport(640, 0);
    EXPECT_EQ(GetScreenWidth(), 480.0f);
}

TEST_F(ScreenSizeTest, ScreenPointsScaleTheFractionByTheScreen)
{
    SetViewport(480, 320);
    Vector3 out;
    ScreenPoint(out, Vector3(10.0f, -5.0f, 7.0f), Vector3(0.5f, -0.25f, 3.0f));
    EXPECT_EQ(out, Vector3(250.0f, -85.0f, 7.0f));
    ScreenPointXY(out, 1.0f, 2.0f, Vector3(-0.5f, 0.5f, 1.0f));
    EXPECT_EQ(out, Vector3(-239.0f, 162.0f, 0.0f));
}

TEST_F(LocalizedTextureTest, LanguageFolderWinsWhenItHasTheFile)
{
    PutTexture("localized/fr/textures/logo.tex");
    PutTexture("localized/ru/textures/logo.tex");
    PutTexture("textures/logo.tex");
    PutTexture("textures/plain.tex");
    Vellum::TextureManager& textures = Vellum::TextureManager::GetInstance();

    struct Case
    {
        int language;
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {2, "logo.tex", "localized/fr/textures/logo.tex"},
        {2, "plain.tex", "textures/plain.tex"}, // no French file
        {18, "logo.tex", "textures/logo.tex"},  // Russian has no localised folder
        {0, "logo.tex", "textures/logo.tex"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.language) + " " + c.name);
        gameWork.language = Vellum::u8(c.language);
        const Vellum::SmartPtr<Vellum::Texture> texture = Loaded(c.name);
        ASSERT_NE(texture.Get(), nullptr);
        EXPECT_EQ(texture.Get(), textures.Load(c.expected).Get());
    }
}

TEST_F(LocalizedTextureTest, MissingTextureLeavesTheResultEmpty)
{
    gameWork.language = 3;
    Vellum::SmartPtr<Vellum::Texture> texture = Loaded("nowhere.tex");
    EXPECT_EQ(texture.Get(), nullptr);

    // A texture held before is released, not kept.
    PutTexture("textures/plain.tex");
    LoadLocalizedTexture(texture, "plain.tex");
    ASSERT_NE(texture.Get(), nullptr);
    VellumTest::ReportCapture capture;
    LoadLocalizedTexture(texture, nullptr);
    EXPECT_EQ(texture.Get(), nullptr);
    EXPECT_EQ(capture.Warnings(), 1u);
}

// The sign-in to provider type 2 goes to that provider alone, and its query follows the provider's state.
TEST(SocialProviderTwo, TheLoginGoesToProviderTwoAndTheQueryFollowsIt)
{
    VellumTest::FakeSocialProvider two(2, "two");
    VellumTest::FakeSocialProvider other(512, "other");
    VellumTest::ScopedSocialProviders providers;
    providers.Add(two);
    providers.Add(other);
    Pulpstrike::LoginSocialProviderTwo();
    EXPECT_EQ(two.Count("Login"), 1u);
    EXPECT_EQ(other.Count("Login"), 0u);
    EXPECT_FALSE(Pulpstrike::IsSocialProviderTwoReady());
    two.SetLoggedIn(true);
    EXPECT_TRUE(Pulpstrike::IsSocialProviderTwoReady());
}
