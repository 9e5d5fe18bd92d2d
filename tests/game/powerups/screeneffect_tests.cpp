// A power's screen effect: what its element reads, how its images, tints and sounds follow their windows of
// the power's time, what the score board and the time-sink control pay when the power ends, the list's
// named effects, and a HUD cleared under a running effect.
#include "tests/game/powerups/poweruptesting.h"
#include "tests/game/utils/bladesoundtesting.h"

#include "game/controls/misscontrol.h"
#include "game/controls/scoremultiplyerboard.h"
#include "game/controls/timecontrol.h"
#include "game/controls/timesinkcontrol.h"
#include "game/hud/hud.h"
#include "game/hud/hudcontrol3d.h"
#include "game/modes/gamescore.h"
#include "game/powerups/screeneffect.h"

#include <algorithm>
#include <memory>

namespace
{
using namespace Pulpstrike;
using PulpstrikeTest::ParseElement;
using PulpstrikeTest::PowerXml;

// Drives screen effects in two ways: loaded alone from XML and stepped by hand with Update(dt,
// remaining, total), or played by the manager as part of a power or by name. A started effect puts
// controls into gameWork.hud and steers them by the time remaining, which counts down, so a window
// opens at the larger value. Stopping an effect does not empty the HUD at once: the controls
// leave, and the score board and time-sink figure pay, during later HUD updates. Tests therefore
// run the manager or effect first and the HUD afterwards.
std::unique_ptr<ScreenEffect> LoadEffect(const std::string& children, const std::string& attributes = "")
{
    TiXmlDocument document;
    auto effect = std::make_unique<ScreenEffect>();
    effect->Load(ParseElement(document, "<effect " + attributes + ">" + children + "</effect>"));
    return effect;
}

TEST(ScreenEffectLoad, ChildrenReadAsWrittenAndOtherDevicesChildrenAreSkipped)
{
    struct DrawOrder
    {
        const char* name;
        Vellum::u32 mask;
    } orders[] = {{nullptr, 1},          {"none", 0},         {"post", 8},         {"after_splats", 128},
                  {"before_bomb", 256},  {"post_post", 1024}, {"top_most", 2048},  {"Normal", 0}};
    // A missing name and an unmatched one differ: no name gives mask 1, while "Normal" gives 0.
    for (const DrawOrder& order : orders)
    {
        EXPECT_EQ(ScreenEffect::DrawOrderFromName(order.name), order.mask) << (order.name ? order.name : "none");
    }

    // The attributes mix valid and odd values: a space after a comma, the unknown transition
    // "spin", deferPoints beside defer="time", an unknown defer value, and names longer than their
    // buffers.
    const auto effect = LoadEffect(
        "<image transition=\"fade, scale,spin\" transitionMove=\"10,20\" transitionMoveOut=\"0,-5\" "
        "pulseScale=\"0.2\" pulseScaleNegative=\"0.1\" colour=\"255,0,0\" defer=\"time\" scale=\"64,32\"/>"
        "<image deferPoints=\"true\" defer=\"time\" drawOrder=\"after_bomb\"/>"
        "<image defer=\"later\" hardware=\"slow\"/><image hardware=\"fast\"/>"
        "<tint tint=\"0.5\" hudTint=\"1,0.25\"/><sound name=\"" + std::string(40, 's') + "\" timeStart=\"0.5\"/>"
        "<emmiter particle=\"sparks\" anchor=\"0.5,0.5\"/><other/>",
        "name=\"a_very_long_effect_name\" length=\"2\"");
    EXPECT_STREQ(effect->GetName(), "a_very_long_eff");
    // The hash is taken from the name after it is cut to 15 characters, so two names that agree
    // that far would count as the same effect.
    EXPECT_EQ(effect->GetNameHash(), Vellum::HashStringNoCase("a_very_long_eff"));
    EXPECT_EQ(effect->GetRemaining(), 2.0f);
    ASSERT_EQ(effect->GetImages().size(), 3u) << "this device is not fast: the fast image is skipped";
    const ScreenEffect::EffectImage& first = effect->GetImages()[0];
    // "spin" adds no bit, and the space before "scale" does no harm.
    EXPECT_EQ(first.transition, ScreenEffect::kTransitionFade | ScreenEffect::kTransitionScale);
    EXPECT_EQ(first.transitionMoveIn, Vector3(10.0f, 20.0f, 0.0f));
    EXPECT_EQ(first.transitionMoveOut, Vector3(0.0f, -5.0f, 0.0f));
    EXPECT_EQ(first.pulseScalePositive, 0.2f);
    EXPECT_EQ(first.pulseScaleNegative, 0.1f);
    EXPECT_EQ(first.colour, Colour(255, 0, 0, 255));
    EXPECT_EQ(first.scale, Vector3(64.0f, 32.0f, 0.0f));
    EXPECT_EQ(first.deferType, ScreenEffect::kDeferTime);
    EXPECT_EQ(first.drawOrder, 1u);
    // deferPoints="true" wins over the defer="time" on the same image.
    EXPECT_EQ(effect->GetImages()[1].deferType, ScreenEffect::kDeferPoints);
    EXPECT_EQ(effect->GetImages()[1].drawOrder, 512u);
    EXPECT_EQ(effect->GetImages()[2].deferType, ScreenEffect::kDeferNone);
    ASSERT_EQ(effect->GetTints().size(), 1u);
    const ScreenEffect::ScreenTint& tint = effect->GetTints()[0];
    EXPECT_EQ(tint.backTint[2], 0.5f) << "a missing component repeats the one before";
    EXPECT_EQ(tint.hudTint[0], 1.0f);
    // Only two components were given, 1 and 0.25, so the third repeats 0.25.
    EXPECT_EQ(tint.hudTint[2], 0.25f);
    ASSERT_EQ(effect->GetSounds().size(), 1u);
    // 40 characters were written and 31 are kept.
    EXPECT_EQ(std::string(effect->GetSounds()[0].name), std::string(31, 's'));
    ASSERT_EQ(effect->GetEmitters().size(), 1u);
    EXPECT_EQ(effect->GetEmitters()[0].particle, Vellum::HashStringNoCase("sparks"));
    EXPECT_STREQ(LoadEffect("")->GetName(), "void");
}

// Gives each test a HUD of its own in gameWork and one effect that the helpers act on.
class ScreenEffectTest : public PulpstrikeTest::PowerUpTest
{
protected:
    void SetUp() override
    {
        PowerUpTest::SetUp();
        gameWork.hud = new HUD();
    }
    void TearDown() override
    {
        // The effect goes before the HUD, because destroying a started effect stops it, and
        // stopping deals with the controls the HUD holds.
        effect.reset();
        delete gameWork.hud;
        gameWork.hud = nullptr;
        SetScoreFilter(Vellum::Delegate1<int, int>());
        PowerUpTest::TearDown();
    }
    // Runs the effect from the remaining time from down to to, in steps of dt, over a total of total.
    template <typename Check> void RunDown(float from, float to, float dt, float total, Check check)
    {
        // Callers use steps of 0.25 and 0.5, which floats hold exactly, so the loop meets the
        // window edges and its end value without drift.
        for (float remaining = from; remaining >= to; remaining -= dt)
        {
            // Tints multiply into the frame's value; without the reset each step would darken the
            // result of the step before.
            manager().ResetFrame();
            effect->Update(dt, remaining, total);
            check(remaining);
        }
    }
    HUDControl3d* Control(size_t index) const { return effect->GetImages()[index].control; }

    std::unique_ptr<ScreenEffect> effect;
};

TEST_F(ScreenEffectTest, ImagesFollowTheirWindowsByFadeScaleAndMove)
{
    // Over a total of 10 the window opens at 5 s remaining and closes at 2 s, both ends included.
    // Without a transitionTime the images switch in a single step.
    effect = LoadEffect("<image timeStart=\"0.5\" timeEnd=\"0.2\" transition=\"fade\" scale=\"10,10\"/>"
                        "<image timeStart=\"0.5\" timeEnd=\"0.2\" transitionMove=\"100,0\" scale=\"10,10\"/>"
                        "<image timeStart=\"0.5\" timeEnd=\"0.2\" transition=\"scale\" scale=\"10,20\" "
                        "colour=\"255,255,255,128\"/>");
    effect->Start();
    ASSERT_EQ(gameWork.hud->GetControls().size(), 3u);
    EXPECT_EQ(Control(0)->m_colour.a, 0) << "a fading image starts transparent";
    EXPECT_EQ(Control(2)->m_scale, Vector3(0.0f, 0.0f, 0.0f)) << "a growing image starts at nothing";
    RunDown(10.0f, 0.0f, 0.25f, 10.0f, [&](float remaining) {
        const bool inWindow = remaining >= 2.0f && remaining <= 5.0f;
        SCOPED_TRACE(remaining);
        EXPECT_EQ(Control(0)->m_colour.a, inWindow ? 255 : 0);
        EXPECT_EQ(Control(1)->m_colour.a, 255) << "without fade or scale it stays visible";
        // transitionMove is an offset from the resting place: the image waits 100 to the side,
        // stands at 0 inside the window and returns to the same offset, as no transitionMoveOut is
        // given.
        EXPECT_EQ(Control(1)->m_position, inWindow ? Vector3(0.0f, 0.0f, 0.0f) : Vector3(100.0f, 0.0f, 0.0f));
        EXPECT_EQ(Control(2)->m_scale, inWindow ? Vector3(10.0f, 20.0f, 0.0f) : Vector3(0.0f, 0.0f, 0.0f));
        // Scaling leaves the alpha alone, so the colour's own 128 holds throughout.
        EXPECT_EQ(Control(2)->m_colour.a, 128);
    });

    // An effect scale above 1 never wraps the alpha round.
    gameWork.hud->m_effectScale = 3.0f;
    effect->Update(0.1f, 3.0f, 10.0f);
    EXPECT_EQ(Control(0)->m_colour.a, 255);
    // 128 * 3 = 384 is held at 255; cut down to a byte it would come out as 128 again.
    EXPECT_EQ(Control(2)->m_colour.a, 255);

    effect->Stop();
    EXPECT_TRUE(effect->GetImages().empty());
    // Stop only releases the controls; the HUD drops them in its own update, so one of zero length
    // is enough.
    gameWork.hud->Update(0.0f);
    EXPECT_TRUE(gameWork.hud->GetControls().empty()) << "plain images end with the effect";
}

// The way in adds up frame times and the way out is worked out from the time remaining, so a slow
// frame delays the first but never the second.
TEST_F(ScreenEffectTest, ATransitionComesInFrameByFrameAndGoesOutOnTheRemainingTime)
{
    effect = LoadEffect("<image timeStart=\"0.8\" timeEnd=\"0.2\" transitionTime=\"0.5\" transition=\"fade\"/>");
    effect->Start();
    // T = 10: the window opens at R = 8 and closes at R = 2; it comes out over R = 2.5 .. 2.
    const struct
    {
        float remaining;
        // Coming in, each frame adds dt / 0.5: 0.125 s at 8.0 gives 0.25 or alpha 63, another 0.1
        // s gives 0.45 or 114, and 0.125 s more gives 0.7 or 178. Going out, 2.25 lies halfway
        // between 2.5 and 2, hence 127.
        int alpha;
    } frames[] = {{8.5f, 0}, {8.0f, 63}, {7.9f, 114}, {7.75f, 178}, {7.5f, 242}, {7.0f, 255},
                  {3.0f, 255}, {2.5f, 255}, {2.25f, 127}, {2.0f, 0}, {1.0f, 0}};
    float previous = 8.75f;
    for (const auto& frame : frames)
    {
        SCOPED_TRACE(frame.remaining);
        // A frame's dt is the time since the previous one, up to a quarter second.
        effect->Update(std::min(previous - frame.remaining, 0.125f), frame.remaining, 10.0f);
        EXPECT_NEAR(Control(0)->m_colour.a, frame.alpha, 1);
        previous = frame.remaining;
    }
}

TEST_F(ScreenEffectTest, TintsMultiplyTheFrameAndAPlainTintHoldsTheWholeRun)
{
    // The first tint has no transition, so its window does not limit it and its factor of 0.5
    // applies from the first step to the last, to the HUD and the world alike.
    effect = LoadEffect("<tint timeStart=\"0.5\" timeEnd=\"0.4\" tint=\"0.5\"/>"
                        "<tint backTint=\"1,0.5,1\" hudTint=\"0.5,1,1\" transitionTime=\"1\"/>");
    effect->Start();
    RunDown(10.0f, 0.0f, 0.5f, 10.0f, [&](float remaining) {
        SCOPED_TRACE(remaining);
        const float ramp = effect->GetTints()[1].progress;
        // Both tints multiply: at a ramp of 0 the HUD's x is 0.5, and at a full ramp 0.5 * 0.5 =
        // 0.25. The y component stays at 0.5, as the second hudTint is 1 there.
        EXPECT_FLOAT_EQ(gameWork.hud->m_tint.x, 0.5f * (1.0f - 0.5f * ramp));
        EXPECT_FLOAT_EQ(gameWork.hud->m_tint.y, 0.5f);
        // The world takes backTint, whose 0.5 sits in y, so x and y swap roles compared with the
        // HUD.
        EXPECT_FLOAT_EQ(gameWork.hud->m_worldTint.y, 0.5f * (1.0f - 0.5f * ramp));
        EXPECT_FLOAT_EQ(gameWork.hud->m_worldTint.x, 0.5f);
    });
    manager().ResetFrame();
    EXPECT_EQ(gameWork.hud->m_tint, Vector3(1.0f, 1.0f, 1.0f));
}

TEST_F(ScreenEffectTest, AnEmitterOfNoLoadedTemplateMakesNothingAndAHudClearUnderARunningEffectIsSafe)
{
    effect = LoadEffect("<emmiter particle=\"no_such_emitter\"/><image/><image defer=\"points\"/>");
    effect->Start();
    EXPECT_EQ(effect->GetEmitters()[0].emitter, nullptr);
    // Clear takes the controls while the effect still runs, and the Update and Stop below have to
    // work with null pointers in its images.
    gameWork.hud->Clear();
    EXPECT_EQ(Control(0), nullptr) << "the effect forgets controls the HUD took away";
    effect->Update(0.1f, 1.0f, 2.0f);
    effect->Stop();

    // Without a HUD the controls wait for one, and are the effect's own until then.
    HUD* hud = gameWork.hud;
    gameWork.hud = nullptr;
    effect = LoadEffect("<image/><image defer=\"time\"/>");
    effect->Start();
    EXPECT_FALSE(effect->GetImages()[0].added);
    effect->Update(0.1f, 1.0f, 2.0f);
    // With the HUD back, the next Update hands over both waiting controls. TearDown also deletes
    // through this pointer, so it has to be restored.
    gameWork.hud = hud;
    effect->Update(0.1f, 1.0f, 2.0f);
    EXPECT_EQ(hud->GetControls().size(), 2u);
    effect.reset(); // destroying a started effect stops it
    // 1.2 s of HUD time, as the time-sink figure outlives its effect until its flight ends.
    for (int i = 0; i < 12; ++i)
    {
        hud->Update(0.1f);
    }
    EXPECT_TRUE(hud->GetControls().empty()) << "the time-sink figure goes once it has flown";
}

// A bank is paid only if its power reaches its natural end; ClearTimedPowers forfeits it. Both
// cases go through the same list and the same points, so the way the power ends is the only
// difference.
TEST_F(ScreenEffectTest, TheBoardPaysTwiceTheBankOfAPowerThatRanOutAndNothingOfOneCutShort)
{
    const std::string power =
        PowerXml("score_mult", "single=\"true\"",
                 "<score_mod length=\"2\"><multiplier deferPoints=\"true\"/></score_mod>"
                 "<effect><image defer=\"points\" pos=\"0,100\" transitionMove=\"0,50\" transitionTime=\"0.5\"/>"
                 "<tint tint=\"0.5\"/></effect>");
    for (bool cutShort : {false, true})
    {
        SCOPED_TRACE(cutShort);
        PutList(power);
        SetScore(0);
        PowerUp* running = Activate("score_mult");
        ASSERT_NE(running, nullptr);
        ASSERT_EQ(gameWork.hud->GetControls().size(), 1u);
        // An image with defer="points" becomes a score board rather than a plain control.
        auto* board = dynamic_cast<ScoreMultiplyerBoard*>(gameWork.hud->GetControls()[0]);
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->GetPower(), running);
        AddScore(10, 0, false);
        AddScore(5, 0, false);
        manager().Update(0.5f);
        EXPECT_EQ(gameWork.hud->m_tint.x, 0.5f) << "the power's tint darkens the HUD";
        if (cutShort)
        {
            manager().ClearTimedPowers();
        }
        else
        {
            // Together with the update above this makes 3.5 s, well past the power's 2 s.
            for (int i = 0; i < 6; ++i)
            {
                manager().Update(0.5f);
            }
        }
        ASSERT_TRUE(manager().GetActive().empty());
        EXPECT_EQ(GetScore(), 0) << "nothing is paid before the board's next update";
        // The board lets go of its power when that ends and keeps only the bonus, as the manager
        // no longer has the power running.
        EXPECT_EQ(board->GetPower(), nullptr);
        // 10 + 5 = 15 points banked, paid twice over as 30.
        EXPECT_EQ(board->GetBonus(), cutShort ? 0 : 30);
        for (int i = 0; i < 15; ++i)
        {
            gameWork.hud->Update(0.1f);
        }
        // 1.5 s of HUD updates bring the payment. The board removes itself after it, so the
        // pointer must not be used from here on.
        EXPECT_EQ(GetScore(), cutShort ? 0 : 30);
        EXPECT_TRUE(gameWork.hud->GetControls().empty()) << "the board finishes once it has paid";
        AddScore(1, 0, false);
        EXPECT_EQ(GetScore(), cutShort ? 1 : 31) << "the score filter is the identity again";
        gameWork.hud->Update(0.0f);
    }
}

// The bank is 6 * 0.5 = 3 s. Alone it takes the clock from 10 to 13; beside a running score_mult
// it counts twice and gives 16.
TEST_F(ScreenEffectTest, TheTimeSinkControlPaysTheBankedTimeIntoTheClockTwiceOverBesideTheScoreMultiplier)
{
    TimeControl clock;
    gameWork.timeControl = &clock;
    for (bool doubled : {false, true})
    {
        SCOPED_TRACE(doubled);
        clock.SetRemaining(10.0f);
        PutList(PowerXml("time_sink", "single=\"true\"",
                         "<time_sink_mod length=\"2\"><time timePerFruit=\"0.5\" defer=\"true\"/></time_sink_mod>"
                         "<effect><image defer=\"time\"/></effect>") +
                PowerXml("score_mult", "single=\"true\"", "<score_mod length=\"2\"/>"));
        ASSERT_NE(Activate("time_sink"), nullptr);
        if (doubled)
        {
            // Both rounds load score_mult, and only this activation makes the difference; it has
            // no multiplier element, so the doubling does not come from its terms.
            ASSERT_NE(Activate("score_mult"), nullptr);
        }
        AddScore(6, 0, false);
        auto* control = dynamic_cast<TimeSinkControl*>(gameWork.hud->GetControls().at(0));
        ASSERT_NE(control, nullptr);
        // The control reads the bank and the doubling in its own update, so it needs one while the
        // powers still run.
        gameWork.hud->Update(0.0f);
        EXPECT_EQ(control->GetTargetBonus(), 3.0f);
        // The target stays at 3 in both rounds; the doubling is kept as a separate flag and
        // applied on payment.
        EXPECT_EQ(control->IsDoubled(), doubled);
        for (int i = 0; i < 6; ++i)
        {
            // 3 s end both powers, which last 2 s, so the doubling has to be remembered by the
            // time the figure lands.
            manager().Update(0.5f);
        }
        EXPECT_EQ(clock.GetRemaining(), 10.0f);
        for (int i = 0; i < 11; ++i)
        {
            gameWork.hud->Update(0.1f);
        }
        EXPECT_EQ(clock.GetRemaining(), doubled ? 16.0f : 13.0f);
        EXPECT_TRUE(gameWork.hud->GetControls().empty());
    }
    // clock is a local, so the global pointer must not outlive it.
    gameWork.timeControl = nullptr;
}

TEST_F(ScreenEffectTest, NamedEffectsPlayOnTheirOwnClockAndStopOnRequest)
{
    PutList("<effect name=\"flash\" length=\"1\"><image/></effect><effect name=\"glow\" length=\"5\"><image/>"
            "</effect><effect><image/></effect><effect name=\"flash\"/>");
    // Four effects are listed and two are kept: the one without a name is left out, and the second
    // "flash" is reported and dropped.
    EXPECT_EQ(manager().GetNamedEffects().size(), 2u);
    EXPECT_TRUE(log.MessageContains("the effect \"flash\" is defined twice"));
    EXPECT_FALSE(manager().PlayNamedEffect(Id("missing")));
    // Names are hashed without regard to case, so FLASH finds flash.
    EXPECT_TRUE(manager().PlayNamedEffect(Id("FLASH")));
    EXPECT_TRUE(manager().PlayNamedEffect(Id("glow")));
    EXPECT_EQ(gameWork.hud->GetControls().size(), 2u);
    manager().Update(0.6f);
    // 1.2 s in all is past the flash's 1 s and short of the glow's 5 s.
    manager().Update(0.6f);
    EXPECT_EQ(manager().GetPlayingEffects().size(), 1u) << "the flash ran out";
    manager().StopNamedEffects();
    EXPECT_TRUE(manager().GetPlayingEffects().empty());
    gameWork.hud->Update(0.0f);
    EXPECT_TRUE(gameWork.hud->GetControls().empty());
}

// There are no checks on values here: a damaged copy may load anything from nothing to the full
// list, and the test holds as long as every copy runs through its whole life without a crash.
TEST_F(ScreenEffectTest, DamagedListsOfEveryKindLoadWhatFitsAndRunWithoutCrashing)
{
    save.timer = 60.0f;
    MissControl::CreatePool(2, gameWork.hud);
    const std::string list =
        "<powerInfoFile>" +
        PowerXml("score_mult", "single=\"true\"",
                 "<score_mod length=\"2\"><multiplier deferPoints=\"true\" gainAdd=\"1\"/></score_mod>"
                 "<effect name=\"e\" length=\"1\"><image defer=\"points\" transition=\"fade,scale\" "
                 "transitionTime=\"0.5\" pulseScale=\"0.2\" pulseSpeed=\"3\"/><tint tint=\"0.5\"/>"
                 "<sound name=\"Combo\" timeEnd=\"0.5\"/><emmiter particle=\"none\"/></effect>") +
        PowerXml("sink", "", "<time_sink_mod length=\"3\"><time timePerFruit=\"0.5\" defer=\"true\"/>"
                             "</time_sink_mod><effect><image defer=\"time\" drawOrder=\"top_most\"/></effect>") +
        PowerXml("blade", "", "<slash_mod length=\"2\" type=\"LERP\" texture=\"t\"><colour>1,2,3</colour>"
                              "<slash_power type=\"BOMB_HIT\"/></slash_mod>") +
        PowerXml("combo", "", "<combo_mod length=\"2\"/><explody_mod length=\"2\" comboType=\"total\"/>") +
        "<effect name=\"flash\" length=\"0.5\"><image transitionMove=\"1,2\"/><tint backTint=\"0\"/></effect>"
        "</powerInfoFile>";
    for (const std::string& copy : VellumTest::DamagedCopies(list, 60, 200))
    {
        files.Put(PowerUpManager::kPowerUpListFile, copy);
        manager().Load();
        // The names come from what was loaded, since the damage may have changed or removed any of
        // those in the list.
        for (const PowerUp* definition : manager().GetAllDefinitions())
        {
            Activate(definition->GetName());
        }
        manager().PlayNamedEffect(Id("flash"));
        // The results are ignored, because a damaged copy may have lost either effect.
        manager().PlayNamedEffect(Id("e"));
        // 8 frames of 0.4 s make 3.2 s, longer than the longest undamaged length of 3 s, so powers
        // run out as well as start.
        for (int frame = 0; frame < 8; ++frame)
        {
            AddScore(3, 0, false);
            manager().Update(0.4f);
            gameWork.hud->Update(0.4f);
        }
        // Choosing by the copy's size clears the HUD for some copies only and picks the same ones
        // whenever the copies are the same.
        if (copy.size() % 3 == 0)
        {
            gameWork.hud->Clear(); // under running effects and their controls
        }
        manager().Release();
        gameWork.hud->Update(0.1f);
        SetScoreFilter(Vellum::Delegate1<int, int>());
    }
    // The pool was created with this HUD, so it goes before TearDown deletes the HUD.
    MissControl::DestroyPool(gameWork.hud);
}

class ScreenEffectSoundTest : public PulpstrikeTest::BladeSoundTest
{
};

TEST_F(ScreenEffectSoundTest, AOneShotPlaysOnceWhenItsWindowOpensAndAWindowedSoundStopsAtItsEnd)
{
    // Over a total of 10 the first sound starts at 5 s remaining and has no end of its own; the
    // second runs from 8 s down to 2 s.
    auto effect = LoadEffect("<sound name=\"blade-bean-1\" timeStart=\"0.5\"/>"
                             "<sound name=\"bean-lp\" timeStart=\"0.8\" timeEnd=\"0.2\"/>");
    effect->Start();
    for (float remaining = 10.0f; remaining > 0.0f; remaining -= 0.5f)
    {
        effect->Update(0.5f, remaining, 10.0f);
        SCOPED_TRACE(remaining);
        const bool windowed = remaining <= 8.0f && remaining >= 2.0f;
        const auto& records = effect->GetSounds();
        // Finished sounds leave the list and the positions shift, so the record is looked up by
        // name.
        const auto loop = std::find_if(records.begin(), records.end(),
                                       [](const ScreenEffect::SoundEffect& r) { return std::string(r.name) == "bean-lp"; });
        // The record is still there at 2.0, the last moment of its window, and gone at 1.5. Before
        // 8.0 it exists without a channel.
        EXPECT_EQ(loop != records.end(), remaining >= 2.0f);
        if (loop != records.end())
        {
            EXPECT_EQ(loop->channel != nullptr, windowed) << "the looping sound keeps its channel in its window";
        }
        if (remaining == 8.0f)
        {
            EXPECT_TRUE(sounds->IsEffectPlaying("bean-lp"));
        }
    }
    EXPECT_FALSE(sounds->IsEffectPlaying("bean-lp")) << "leaving the window stops it";
    // The order follows the windows, not the list: bean-lp opens at 8 s and the one-shot at 5 s.
    // Each name appears once, so no later frame started a sound again.
    EXPECT_EQ(Started(), (std::vector<std::string>{"bean-lp", "blade-bean-1"}));
    EXPECT_TRUE(effect->GetSounds().empty());
}
} // namespace
