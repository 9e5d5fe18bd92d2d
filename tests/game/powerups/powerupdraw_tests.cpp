// The shipped power-up list on an EGL pbuffer: freeze's timer bar slides in from the top edge of the
// virtual screen as it fades in, at its place in the row, and out again after its time.
#include "tests/game/core/gameworktesting.h"
#include "tests/game/gametexturefiles.h"

#include "engine/types/stringhash.h"
#include "game/core/gamehelpers.h"
#include "game/hud/hud.h"
#include "game/hud/hudcontrol3d.h"
#include "game/powerups/gamemodifier.h"
#include "game/powerups/powerup.h"
#include "game/powerups/powerupmanager.h"
#include "game/powerups/screeneffect.h"
#include "game/powerups/spawnmodifier.h"
#include "game/powerups/timemodifier.h"
#include "game/powerups/wavemodifier.h"
#include "game/utils/emitterinstance.h"
#include "game/utils/particlemanager.h"
#include "tests/support/reportcapture.h"

#include <array>
#include <iterator>
#include <tinyxml.h>
#include <vector>

namespace
{
using namespace Pulpstrike;

// The pbuffer (64 x 32 pixels) shows the strip at the top of the virtual screen (320 units high) one unit a
// pixel: x -32 to 32, y 128 to 160.
class PowerUpBarTest : public PulpstrikeTest::GameTextureTest
{
protected:
    // The manager is a singleton and carries its state from test to test, so it is released and
    // its time scale set back to 1 before the list is loaded. Depth test, culling and blending are
    // off, which leaves the colour drawn last as the one read back.
    void SetUp() override
    {
        GameTextureTest::SetUp();
        PulpstrikeTest::ResetTestedGameWork();
        // The save data belongs to the fixture and lives no longer than the test.
        gameWork.saveData = &save;
        save.timer = 60.0f;
        manager().Release();
        manager().SetPowerUpDtScale(1.0f);
        manager().Load(); // the build's own list and bars
        display->SetDepthTest(false);
        display->SetCullMode(Vellum::CULL_NONE);
        display->SetAlphaBlend(false);
        Vellum::MatrixStack& stacks = Vellum::MatrixStack::GetInstance();
        stacks.Reset(Vellum::MatrixStack::STACK_VIEW);
        // The bounds come as top, bottom, left, right: 32 units over 32 rows and 64 units over 64
        // columns. Changing them means changing At as well, which undoes the same offsets.
        stacks.Ortho(160.0f, 128.0f, -32.0f, 32.0f, -10.0f, 10.0f);
    }
    // The powers go first, while what the base class has set up is still there; its own tear-down
    // comes last.
    void TearDown() override
    {
        manager().Release();
        manager().ResetFrame();
        PulpstrikeTest::ResetTestedGameWork();
        GameTextureTest::TearDown();
    }
    static PowerUpManager& manager() { return PowerUpManager::GetInstance(); }
    // Clearing to opaque black first makes a bar that is not drawn read as black, rather than as
    // what the frame before left behind.
    static void DrawFrame()
    {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        manager().Draw();
    }
    // The pixel under a point of the strip.
    static std::array<int, 4> At(float x, float y) { return VellumTest::ReadPixel(int(x + 32.0f), int(y - 128.0f)); }
    // The limit on red rejects white, which is just as strong in blue. A dim blue such as 0, 0,
    // 100 is neither bar blue nor black, so a false result from one helper does not mean a true
    // one from the other.
    static bool IsBarBlue(const std::array<int, 4>& pixel) { return pixel[2] > 200 && pixel[0] < 200; }
    static bool IsBlack(const std::array<int, 4>& pixel) { return pixel[0] + pixel[1] + pixel[2] < 30; }

    SaveData save;
    // As a member this is constructed before SetUp runs, so it is in place when the list is loaded
    // there and the first test can ask for zero reports.
    VellumTest::ReportCapture log;
};

// The order of the list is checked along with its contents: entry i is compared with row i, and
// the code after the loop picks powers by the fixed indices 0, 1, 7 and 8. A power added in the
// middle of the list moves both.
TEST_F(PowerUpBarTest, TheShippedListHoldsEveryPowerWithItsPicturesModifierAndEffect)
{
    EXPECT_EQ(log.Reports().size(), 0u) << log.Output();
    const struct
    {
        const char* name;
        std::vector<int> modifiers;
        bool effect;
    } expected[] = {{"freeze", {GameModifier::kTypeTime}, false},
                    {"overtime", {GameModifier::kTypeTime}, false},
                    {"time_sink", {GameModifier::kTypeTimeSink}, true},
                    {"score_mult", {GameModifier::kTypeScore}, true},
                    {"slash", {GameModifier::kTypeSlash}, true},
                    {"combo", {GameModifier::kTypeCombo}, true},
                    {"exploding_fruit", {GameModifier::kTypeExplodyFruit}, true},
                    {"frenzy", {GameModifier::kTypeWave, GameModifier::kTypeSpawn}, true},
                    {"fruit_rain", {GameModifier::kTypeSpawn}, true}};
    // This must stop the test on a mismatch, since the loop below uses the size of the expected
    // table to index the definitions.
    ASSERT_EQ(manager().GetAllDefinitions().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        const PowerUp* power = manager().GetAllDefinitions()[i];
        SCOPED_TRACE(power->GetName());
        EXPECT_STREQ(power->GetName(), expected[i].name);
        EXPECT_TRUE(power->IsSingle());
        EXPECT_NE(power->GetBarTexture(), nullptr);
        EXPECT_NE(power->GetPopupTexture(), nullptr);
        std::vector<int> types;
        for (const GameModifier* modifier : power->GetModifiers())
        {
            types.push_back(modifier->GetType());
        }
        // A failed assertion ends the test here. The static casts further down rely on that, as
        // they do not check a modifier's type themselves.
        ASSERT_EQ(types, expected[i].modifiers);
        ASSERT_EQ(power->GetEffect() != nullptr, expected[i].effect);
        if (const ScreenEffect* effect = power->GetEffect())
        {
            for (const ScreenEffect::EffectImage& image : effect->GetImages())
            {
                EXPECT_NE(image.texture.GetTexture(), nullptr) << image.texture.GetName();
                EXPECT_NE(image.drawOrder, 0u);
            }
            for (const ScreenEffect::SoundEffect& sound : effect->GetSounds())
            {
                EXPECT_NE(sound.name[0], '\0');
            }
        }
    }
    EXPECT_EQ(manager().GetNamedEffects().size(), 2u);
    const PowerUp* freeze = manager().GetAllDefinitions()[0];
    // The cast holds because the loop has confirmed that the only modifier of freeze is a time
    // modifier.
    const auto* slow = static_cast<const TimeModifier*>(freeze->GetModifiers()[0]);
    EXPECT_TRUE(freeze->IsTimed());
    EXPECT_TRUE(slow->StopsClock());
    EXPECT_EQ(slow->GetTargetTimeFactor(), 0.5f);
    EXPECT_GT(slow->GetTransitionTime(), 0.0f);
    const PowerUp* overtime = manager().GetAllDefinitions()[1];
    EXPECT_GT(static_cast<const TimeModifier*>(overtime->GetModifiers()[0])->GetAddClock(), 0.0f);
    const PowerUp* frenzy = manager().GetAllDefinitions()[7];
    const auto* calm = static_cast<const WaveModifier*>(frenzy->GetModifiers()[0]);
    // Frenzy multiplies the fruit and bombs of the normal waves by 0, and its second modifier
    // brings two spawners of its own in their place.
    EXPECT_EQ(calm->GetFruitMultiplier(), 0.0f) << "the waves stand aside";
    EXPECT_EQ(calm->GetBombMultiplier(), 0.0f);
    EXPECT_EQ(static_cast<const SpawnModifier*>(frenzy->GetModifiers()[1])->GetSpawners().size(), 2u);
    const PowerUp* rain = manager().GetAllDefinitions()[8];
    EXPECT_EQ(static_cast<const SpawnModifier*>(rain->GetModifiers()[0])->GetSpawners().size(), 2u);
}

TEST_F(PowerUpBarTest, TheFreezeBarSlidesInFromTheTopEdgeAndOutAfterItsTime)
{
    const PowerUp* definition = manager().FindDefinition(Vellum::HashStringNoCase("freeze"));
    ASSERT_NE(definition, nullptr);
    ASSERT_NE(definition->GetBarTexture(), nullptr) << "the bar texture the list names is built";
    ASSERT_NE(definition->GetPopupTexture(), nullptr);
    PowerUp* freeze = manager().ActivatePower(definition->GetNameHash(), Vector3(0.0f, 0.0f, 0.0f), nullptr);
    ASSERT_NE(freeze, nullptr);
    EXPECT_EQ(freeze->GetBarOffset(), 55.0f) << "a new bar starts right of its place and glides there";
    // This skips the glide and centres the bar on x 0, where the pixels are read. No update runs
    // between the draws that follow, so offset and fade stay exactly as set.
    freeze->SetBarOffset(0.0f);
    DrawFrame();
    EXPECT_TRUE(IsBlack(At(0.0f, 157.0f))) << "not faded in yet: hidden beyond the edge";

    // The bar's panel is 24 units high, 2 below the top of its 32-unit picture.
    struct Step
    {
        // Fully in, with the picture flush with the edge at y 160, the panel reaches from 158 down
        // to 134. Both 157 and 145 are then inside it, and 130 lies below it at either fade.
        float fade;
        bool top;    // y 157, near the edge
        bool middle; // y 145
    } steps[] = {{0.25f, true, false}, {1.0f, true, true}};
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.fade);
        freeze->SetFade(step.fade);
        DrawFrame();
        EXPECT_EQ(IsBarBlue(At(0.0f, 157.0f)), step.top);
        EXPECT_EQ(IsBarBlue(At(0.0f, 145.0f)), step.middle);
        EXPECT_TRUE(IsBlack(At(0.0f, 130.0f)));
    }
    // Centred on 40, a panel 104 units wide covers x -12 to 92, so x 0 is still inside and x -20
    // is just outside.
    freeze->SetBarOffset(40.0f);
    DrawFrame();
    EXPECT_TRUE(IsBarBlue(At(0.0f, 145.0f)));
    EXPECT_TRUE(IsBlack(At(-20.0f, 145.0f))) << "104 units wide, centred on its place";
    freeze->SetBarOffset(0.0f);

    // The fade is put back to 0 so that the updates, not the setter, bring the bar in: 15 frames
    // are 0.25 s, which at 4 per second makes exactly 1. A lone timed power has its place at
    // offset 0, so the bar does not drift meanwhile.
    freeze->SetFade(0.0f);
    for (int frame = 0; frame < 15; ++frame)
    {
        manager().Update(1.0f / 60.0f);
    }
    EXPECT_EQ(freeze->GetFade(), 1.0f) << "a quarter of a second to fade in";
    DrawFrame();
    EXPECT_TRUE(IsBarBlue(At(0.0f, 145.0f)));
    // The loop asks the manager and not the instance, which leaves the active list when it ends
    // and is not touched afterwards. The cap of 9 s leaves room for the 8 s and the fade-out, and
    // stops a power that never ends.
    for (int frame = 0; frame < 60 * 9 && !manager().GetActive().empty(); ++frame)
    {
        manager().Update(1.0f / 60.0f);
    }
    EXPECT_TRUE(manager().GetActive().empty()) << "8 s and the fade-out";
    DrawFrame();
    EXPECT_TRUE(IsBlack(At(0.0f, 157.0f)));
}
} // namespace

namespace
{
// A power's effect images read back: the sky-blue bar picture as an image at y 144 of the strip.
TEST_F(PowerUpBarTest, TheBarDrainsFromTheRightOverAFaintTrackAsThePowerRunsOut)
{
    PowerUp* freeze = manager().ActivatePower(Vellum::HashStringNoCase("freeze"), Vector3(0.0f, 0.0f, 0.0f), nullptr);
    ASSERT_NE(freeze, nullptr);
    // With blending off, alpha has no effect on the colour written, so the faint track is read
    // with blending on.
    display->SetAlphaBlend(true);
    const auto bright = [](const std::array<int, 4>& p) { return p[2] > 200 && p[0] < 200; };
    // The lower limit keeps out black, which would mean no track at all, and the upper one keeps
    // out the filled bar.
    const auto faint = [](const std::array<int, 4>& p) { return p[2] > 40 && p[2] < 150; };
    // One second of 8 is gone after this. The panel spans x -52 to 52, so seven eighths of it end
    // near x 39 and x 20 is still filled.
    for (int frame = 0; frame < 60; ++frame)
    {
        manager().Update(1.0f / 60.0f);
    }
    // The updates have left the bar a tiny remainder of its glide; this puts it exactly in the
    // middle.
    freeze->SetBarOffset(0.0f);
    DrawFrame();
    EXPECT_TRUE(bright(At(20.0f, 145.0f))) << "7 of 8 s left: nearly full";
    // Three more seconds leave 4 of 8, so the fill ends near x 0: x -20 is still filled and x 20
    // shows the track.
    for (int frame = 0; frame < 180; ++frame)
    {
        manager().Update(1.0f / 60.0f);
    }
    freeze->SetBarOffset(0.0f);
    DrawFrame();
    EXPECT_TRUE(bright(At(-20.0f, 145.0f))) << "half left: the left half";
    const std::array<int, 4> track = At(20.0f, 145.0f);
    EXPECT_TRUE(faint(track)) << track[0] << "," << track[1] << "," << track[2] << ": the right half is the track";
    display->SetAlphaBlend(false);
}

TEST_F(PowerUpBarTest, EffectImagesSlideScaleAndFadeInTheirWindowsAndTintsDarkenTheHud)
{
    // The start and end of a window are fractions of the total time, compared with the time
    // remaining, and so the start is the larger number. With 10 s in all, 0.5 and 0.2 open a
    // window at 5 s left and close it at 2 s left.
    TiXmlDocument document;
    document.Parse("<effect>"
                   "<image texture=\"powerups/bar_freeze\" pos=\"0,144\" timeStart=\"0.5\" timeEnd=\"0.2\" "
                   "transition=\"fade\"/>"
                   "<image texture=\"powerups/bar_freeze\" pos=\"0,144\" scale=\"16,16\" transitionMove=\"0,60\" "
                   "transitionTime=\"0.5\" timeStart=\"0.5\" timeEnd=\"0.2\" transition=\"scale\" "
                   "drawOrder=\"post\"/>"
                   "<tint timeStart=\"0.2\" timeEnd=\"0\" hudTint=\"0.5\" transitionTime=\"0.001\"/></effect>");
    ScreenEffect effect;
    effect.Load(document.RootElement());
    // The effect images are drawn through this HUD, so it has to exist before the effects start
    // and outlive their stop.
    gameWork.hud = new HUD();
    effect.Start();
    display->SetAlphaBlend(true);
    // Each call clears the buffer and draws a single pass. The two images overlap at x 0, so they
    // can be told apart only by pass: 1 for the default order and 8 for "post".
    const auto draw = [](Vellum::u32 mask) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        gameWork.hud->Draw(mask);
    };
    // T = 10: both windows are R 5 .. 2; the second image moves in from 60 above over half a second.
    const struct
    {
        float remaining;
        bool fadeShown; // the full-size image, pass 1, at x -20 (outside the small one)
        bool slideShown; // the small image, pass 8, at its resting place
    } steps[] = {{8.0f, false, false}, {5.0f, true, false}, {4.5f, true, true}, {3.0f, true, true},
                 {1.0f, false, false}};
    // Frames of an eighth of a second from R = 10 down.
    float remaining = 10.0f;
    // The time remaining runs on from one step to the next instead of starting again. At 5 s left
    // the moving image has only just begun; at 4.5 its half second of transition is over and it
    // stands at its place.
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.remaining);
        // The comparison includes the step's own value, so the last update before drawing is made
        // with exactly that time. Steps of an eighth are exact in binary, so no rounding can skip
        // it.
        for (; remaining >= step.remaining; remaining -= 0.125f)
        {
            // The manager's own update is not run here, so the per-frame values are reset by hand
            // before each effect update.
            manager().ResetFrame();
            effect.Update(0.125f, remaining, 10.0f);
        }
        draw(1);
        // The small image is 16 units wide and covers x -8 to 8, so x -20 can show only the
        // full-size one.
        EXPECT_EQ(IsBarBlue(At(-20.0f, 144.0f)), step.fadeShown);
        draw(8);
        EXPECT_EQ(IsBarBlue(At(0.0f, 144.0f)), step.slideShown);
    }
    // The tint's window: R below 2 halves the HUD's colours; shown through an image without fade.
    TiXmlDocument second;
    // This image has no window and no transition, so it is equally visible at both readings and
    // any change in its colour comes from the tint.
    second.Parse("<effect><image texture=\"powerups/bar_freeze\" pos=\"0,144\"/>"
                   "<tint timeStart=\"0.2\" timeEnd=\"0\" hudTint=\"0.5\" transitionTime=\"0.001\"/></effect>");
    ScreenEffect tinted;
    tinted.Load(second.RootElement());
    tinted.Start();
    // The first effect's last update, at 1 s left, fell inside its own tint window. The reset
    // keeps that tint out of the first reading.
    manager().ResetFrame();
    tinted.Update(0.5f, 5.0f, 10.0f);
    draw(1);
    const int before = At(0.0f, 144.0f)[2];
    manager().ResetFrame();
    // At 1 s of 10 left the tint's window is open. The step of 0.5 s is far longer than its
    // transition of 0.001 s, so the tint is at full strength at once.
    tinted.Update(0.5f, 1.0f, 10.0f);
    draw(1);
    const int after = At(0.0f, 144.0f)[2];
    EXPECT_FLOAT_EQ(gameWork.hud->m_tint.z, 0.5f);
    EXPECT_GT(before, 200);
    EXPECT_NEAR(after, before / 2, 8) << "the tint halves the HUD's colours";
    // Both effects are stopped while the HUD still exists. The pointer is cleared after the delete
    // so that the tear-down finds no dangling one.
    effect.Stop();
    tinted.Stop();
    delete gameWork.hud;
    gameWork.hud = nullptr;
}
} // namespace

namespace
{
// The build's particle file: an endless emitter is kept, stops spawning near the end and is released at the
// stop; a burst runs out by itself.
TEST_F(PowerUpBarTest, EffectEmittersKeepOnlyEndlessOnesAndReleaseThemAtTheStop)
{
    ParticleManager& particles = ParticleManager::GetInstance();
    ASSERT_TRUE(particles.Load("particles", "particles/particles_fast.xml"));
    // The counts below cover the whole particle manager, so emitters left from earlier must be
    // gone first.
    particles.Reset();
    TiXmlDocument document;
    document.Parse("<effect><emmiter particle=\"power_sparkle\" anchor=\"0.5,0\" pos=\"0,10\"/>"
                   "<emmiter particle=\"power_burst\"/><emmiter particle=\"no_such_emitter\"/></effect>");
    ScreenEffect effect;
    effect.Load(document.RootElement());
    effect.Start();
    // The unknown emitter keeps its entry with a null pointer, so the entries still match the
    // order of the XML elements.
    ASSERT_EQ(effect.GetEmitters().size(), 3u);
    EmitterInstance* sparkle = effect.GetEmitters()[0].emitter;
    ASSERT_NE(sparkle, nullptr);
    // The anchor is a fraction of the screen and the position is added to it: half the width plus
    // 0, and no height plus 10.
    EXPECT_EQ(sparkle->m_position, Vector3(GetScreenWidth() * 0.5f, 10.0f, 0.0f));
    EXPECT_EQ(effect.GetEmitters()[1].emitter, nullptr) << "a burst is left to the particle system";
    EXPECT_EQ(effect.GetEmitters()[2].emitter, nullptr);
    EXPECT_EQ(particles.GetActiveEmitterCount(), 2u);
    effect.Update(0.1f, 2.0f, 4.0f);
    EXPECT_EQ(sparkle->m_emitting, 1);
    // With 4 s in all, the 2 s left before were too early to stop spawning, and 0.5 s is within
    // the final stretch. The emitter itself stays until the stop.
    effect.Update(0.1f, 0.5f, 4.0f);
    EXPECT_EQ(sparkle->m_emitting, 0) << "no new particles in the last 0.8 s";
    // The pointer to the endless emitter must not be used after this, as the stop releases it.
    effect.Stop();
    EXPECT_EQ(particles.GetActiveEmitterCount(), 1u) << "the endless one is released, the burst runs on";
    // The burst is still active at this point, so it is cleared before the file it came from is
    // unloaded.
    particles.Reset();
    particles.Unload();
}
} // namespace
