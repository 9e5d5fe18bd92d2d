// A mouse drag through the real input manager into the game task: the engine's mouse device reading a
// recorded mouse, the game's action map from the build's data, and the blade of the first touch slot, which
// cuts a fruit in play and leaves its trail, flash, halves, juice and shadow on the surface, and carries the
// critical frenzy's stars and glow while the frenzy runs.
#include "tests/game/gametask/linux/gametaskdragtesting.h"

#include "game/utils/emitterinstance.h"
#include "game/utils/particlemanager.h"
#include "game/utils/particletemplate.h"

#include <gtest/gtest.h>

#include <string>

using Pulpstrike::gameWork;
using namespace PulpstrikeTest;

namespace
{
class SlashDragTest : public GameTaskDragTest
{
};
} // namespace

TEST_F(SlashDragTest, ADragOfTheMouseMakesAStrokeOnTheFirstBladeThatEndsAfterTheRelease)
{
    Pulpstrike::SlashEntity* blade = Pulpstrike::GetSlashEntity(0);
    ASSERT_NE(blade, nullptr);
    source.SetCursor(100, 160);
    Frame();
    Frame();
    EXPECT_FALSE(blade->IsAlive()) << "no stroke before the button goes down";
    EXPECT_FLOAT_EQ(gameWork.touches[0].z, Pulpstrike::kTouchUp);

    source.SetButton(0, true);
    Frame();
    EXPECT_TRUE(gameWork.pointerHeld);
    EXPECT_EQ(Pulpstrike::GetTouchState(0), 2);
    EXPECT_TRUE(blade->IsAlive());
    EXPECT_EQ(blade->GetVertexCount(), 0) << "the press is the stroke's first point";
    EXPECT_NEAR(blade->GetRecentPosition(0).x, FieldX(100), 0.5f);
    EXPECT_NEAR(blade->GetRecentPosition(0).y, 0.0f, 0.5f);

    for (int x = 140; x <= 380; x += 40)
    {
        source.SetCursor(x, 160);
        Frame();
        EXPECT_EQ(Pulpstrike::GetTouchState(0), 1) << "held while the button stays down";
    }
    EXPECT_TRUE(blade->IsAlive());
    ASSERT_GE(blade->GetVertexCount(), 8);
    const Vellum::ImmediateVertex* half = blade->GetHalf(0);
    const int newest = blade->GetVertexCount() - 2;
    EXPECT_NEAR(half[newest].x, FieldX(380), 0.5f);
    EXPECT_NEAR(half[newest].y, 0.0f, 0.5f);
    EXPECT_LT(half[0].x, half[newest].x) << "the trail runs along the drag";
    EXPECT_GT(blade->GetLastMove().x, 0.0f);
    EXPECT_EQ(save.GetStat("slashes"), 1);

    source.SetButton(0, false);
    Frame();
    EXPECT_TRUE(gameWork.pointerReleased);
    EXPECT_EQ(Pulpstrike::GetTouchState(0), 0);
    Frame();
    EXPECT_FALSE(blade->IsAlive()) << "a stroke ends one drawn frame after its last event";
    EXPECT_FLOAT_EQ(gameWork.touches[0].z, Pulpstrike::kTouchUp);
}


// An apple held still at the centre (four times its size, so the small surface shows it), cut by a drag of
// the recorded mouse along a line 20 units below its centre, in play.
TEST_F(SlashDragTest, ADragAcrossAFruitInPlayCutsItAndDrawsTrailFlashHalvesJuiceAndShadow)
{
    gameWork.roundOver = false;
    const int apple = Pulpstrike::FruitTypeFromName(Vellum::HashStringNoCase("apple"), false);
    ASSERT_GE(apple, 0);
    const Vector3 centre(0.0f, 0.0f, 0.0f);
    const Vector3 inFruit(0.0f, 0.0f, 0.0f); // clear of the trail's row
    Frame();
    const Rgba background = AtField(inFruit);

    Pulpstrike::Fruit* fruit = PlaceStillFruit("apple", centre, 4.0f);
    ASSERT_NE(fruit, nullptr);
    source.SetCursor(60, 180);
    Frame();
    Frame();
    const Rgba whole = AtField(inFruit);
    EXPECT_TRUE(IsGreen(whole)) << "the whole apple";

    // Its shadow alone, over white: darker where the fruit is, white well away from it.
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    camera.Apply(Pulpstrike::FruitCamera::kApplyPlain, true);
    display->SetDepthTest(false);
    Pulpstrike::DrawFruitShadows();
    EXPECT_LT(Brightness(AtField(Vector3(0.0f, -53.0f, 0.0f))), 3 * 200) << "the shadow below the fruit";
    EXPECT_EQ(Brightness(AtField(Vector3(250.0f, 120.0f, 0.0f))), 3 * 255);

    source.SetButton(0, true);
    Frame();
    int flashBrightness = 0;
    bool trailSeen = false;
    for (int x = 100; x <= 420; x += 40)
    {
        source.SetCursor(x, 180);
        Frame();
        if (!fruit->IsSliced() && x >= 180)
        {
            // The trail behind the pointer: the blade's light ribbon on the cut's row.
            const Rgba trail = AtField(Vector3(FieldX(x - 40), -20.0f, 0.0f));
            trailSeen = trailSeen || (trail[0] > 150 && trail[1] > 150 && trail[2] > 150);
        }
        if (Pulpstrike::GetActiveSliceFlashCount() > 0)
        {
            flashBrightness = std::max(flashBrightness, Brightness(AtField(inFruit)));
        }
    }
    ASSERT_TRUE(fruit->IsSliced());
    EXPECT_TRUE(trailSeen);
    EXPECT_GT(flashBrightness, Brightness(whole) + 60) << "the slice flash lights the fruit up";

    for (int i = 0; i < 30; ++i)
    {
        Frame();
    }
    ASSERT_TRUE(fruit->IsPiece());
    EXPECT_TRUE(IsGreen(AtField(fruit->m_position)) ||
                IsGreen(AtField(fruit->m_position + Vector3(0, 10, 0))))
        << "piece 1 at " << fruit->m_position.x << ", " << fruit->m_position.y;
    EXPECT_GT(Difference(AtField(fruit->m_piecePosition), background), 60) << "piece 2";
    EXPECT_LT(Difference(AtField(inFruit), background), 30) << "no whole apple left";

    // The juice: landed splats, all in one draw call, where they lie.
    const Pulpstrike::SplatEntity* landed = nullptr;
    for (int i = 0; i < Pulpstrike::GetSplatPoolSize() && landed == nullptr; ++i)
    {
        const Pulpstrike::SplatEntity* splat = Pulpstrike::GetSplat(i);
        landed = splat->m_active && splat->m_shape != Pulpstrike::kSplatFlying ? splat : nullptr;
    }
    ASSERT_NE(landed, nullptr);
    EXPECT_GE(Pulpstrike::GetDrawnSplatCount(), 1);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    camera.Apply(Pulpstrike::FruitCamera::kApplyPlain, true);
    display->SetDepthTest(true);
    display->SetDepthWrite(true);
    const Vellum::u32 calls = Vellum::DisplayManager::GetFrameDrawCalls();
    Pulpstrike::DrawSplats();
    EXPECT_EQ(Vellum::DisplayManager::GetFrameDrawCalls() - calls, 1u);
    display->SetDepthTest(false);
    display->SetDepthWrite(false);
    EXPECT_GT(Brightness(AtField(landed->m_position)), 60)
        << "juice at " << landed->m_position.x << ", " << landed->m_position.y;

    EXPECT_EQ(save.GetStat("slashes"), 1);
    EXPECT_EQ(save.GetStat("slashesScoring"), 1);
    EXPECT_EQ(save.GetStat("totalfruit"), 1);
    EXPECT_EQ(save.GetStat(Pulpstrike::GetFruitTypeInfo(apple)->totalStatName), 1);
}

// The waves report the critical frenzy while the critical chance is above half the fruit list's base chance
// (5 / 2 = 2): a wave of three times the usual chance. The blade then carries the frenzy's stars and its
// trail glows towards the list's critical colour; after the frenzy the glow goes and the stars with it.
TEST_F(SlashDragTest, WhileTheCriticalFrenzyRunsTheBladeCarriesItsStarsAndGlowsInTheCriticalColour)
{
    // The particles the game loads at start-up; the usual critical chance after the test, however it ends.
    struct Particles
    {
        Particles()
            : loaded(Pulpstrike::ParticleManager::GetInstance().Load("particles", "particles/particles_fast.xml"))
        {
        }
        ~Particles()
        {
            Pulpstrike::ParticleManager::GetInstance().Unload();
            Pulpstrike::WaveManager::GetInstance().SetCriticalRate(1.0f);
        }
        bool loaded;
    } particles;
    ASSERT_TRUE(particles.loaded);
    Pulpstrike::WaveManager& waves = Pulpstrike::WaveManager::GetInstance();
    gameWork.roundOver = false;
    const Colour critical = Pulpstrike::GetFruitCriticalSettings().colour;
    ASSERT_EQ(critical, Colour(0, 0, 255, 255)) << "the shipped list's critical colour";
    Pulpstrike::SlashEntity* blade = Pulpstrike::GetSlashEntity(0);
    const auto emitterName = [&]() -> std::string {
        const Pulpstrike::EmitterInstance* emitter = blade->GetGlowEmitter();
        return emitter != nullptr && emitter->GetTemplate() != nullptr ? emitter->GetTemplate()->name : "";
    };
    const auto stroke = [&](int frames) {
        source.SetCursor(60, 160);
        Frame();
        source.SetButton(0, true);
        for (int i = 0; i < frames; ++i)
        {
            source.SetCursor(60 + (i % 2 == 0 ? 0 : 120) + i, 160 + (i % 3) * 10);
            Frame();
        }
    };

    waves.SetCriticalRate(3.0f);
    ASSERT_TRUE(Pulpstrike::IsCriticalFrenzy());
    stroke(40);
    EXPECT_EQ(emitterName(), "crit_hit_stars") << "the frenzy's stars ride on the blade";
    const Colour glow = blade->GetColour();
    EXPECT_EQ(glow, Colour(critical.r, critical.g, critical.b, 255)) << "after 0.5 s the glow is full";
    ASSERT_GE(blade->GetVertexCount(), 4);
    const Vellum::ImmediateVertex& tip = blade->GetHalf(0)[blade->GetVertexCount() - 2];
    EXPECT_LT(tip.r, 10.0f) << "the trail takes the glow";
    EXPECT_GT(tip.b, 245.0f);
    source.SetButton(0, false);
    Frame();
    Frame();
    EXPECT_EQ(blade->GetGlowEmitter(), nullptr) << "the stars go with the stroke";

    // The frenzy over: the next stroke has no stars, and its glow fades back to the blade's own white.
    waves.SetCriticalRate(1.0f);
    ASSERT_FALSE(Pulpstrike::IsCriticalFrenzy());
    stroke(40);
    EXPECT_EQ(emitterName(), "");
    EXPECT_EQ(blade->GetColour(), Colour(255, 255, 255, 255));
    source.SetButton(0, false);
    Frame();
    Frame();
}
