// The chapter map on its compiled screen: the run's opening and the spin with its sound, the choice by a
// node's press, the act change that shows the last result at 0.8 s, the bonus tier, the icons' cells, save
// and restore in every state, and a screen that is missing or damaged.
#include "engine/file/filesystemmanager.h"
#include "engine/types/stringhash.h"
#include "engine/userinterface/components/componentbutton.h"
#include "engine/userinterface/componenttext.h"
#include "game/challengemode/challengetype.h"
#include "game/entities/splatentity.h"
#include "game/entities/splatpool.h"
#include "game/hud/componenttextvalue.h"
#include "tests/engine/display/pbufferdisplay.h"
#include "tests/game/challengemode/challengemaptesting.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <set>

using namespace Pulpstrike;
using PulpstrikeTest::ChallengeMapTest;
using Vellum::AsciiString;

namespace
{
// The answer is a constant true, so once this is installed as the silence query it holds for a
// whole test. A sound still heard under it must have been played without regard to the query.
bool HoldPlayEffectsBack()
{
    return true;
}

// A failure is reported at a line inside this helper, not at the caller, so the text in what is
// the way to tell which call went wrong. Both parts are EXPECT checks, so a wrong x does not hide
// a wrong y.
void ExpectVec2(const Vector2& actual, float x, float y, const std::string& what)
{
    EXPECT_FLOAT_EQ(actual.x, x) << what;
    EXPECT_FLOAT_EQ(actual.y, y) << what;
}
} // namespace

TEST(ChallengeIconCells, ACellIsAnEighthOfTheSheetCountedRowByRowAndAnyIndexStaysOnTheSheet)
{
    ExpectVec2(GetIconCellSize(), 0.125f, 0.125f, "cell size");
    // Index 10 is one row of eight plus two, so column 2 and row 1: x = 2 * 0.125 = 0.25 and y = 1
    // * 0.125. The last two cases wrap: 64 comes round to cell 0 and -1 goes back to cell 63.
    const struct
    {
        int index;
        float x, y;
    } cases[] = {{0, 0.0f, 0.0f},       {7, 0.875f, 0.0f},    {8, 0.0f, 0.125f}, {10, 0.25f, 0.125f},
                 {63, 0.875f, 0.875f}, {64, 0.0f, 0.0f},     {-1, 0.875f, 0.875f}};
    for (const auto& c : cases)
    {
        ExpectVec2(GetIconCell(c.index), c.x, c.y, "index " + std::to_string(c.index));
    }
    // A default-built info has no type to take an icon index from. Both the index and the position
    // must then fall back to cell 0.
    ChallengeInfo untyped;
    EXPECT_EQ(untyped.GetIconIndex(), 0);
    ExpectVec2(untyped.GetIconTexCoordPos(), 0.0f, 0.0f, "a challenge without a type shows cell 0");
}

TEST_F(ChallengeMapTest, AChallengeShowsItsTypesIconCell)
{
    // Round types follow the group order of the chapter: find a Hatch (icon 10) challenge.
    const ChallengeInfo* hatch = nullptr;
    // The search reads the chapter's data as it is and assumes no fixed place for the type, so
    // reordering the rounds does not break the test.
    for (const auto* group : Tier(0)->GetGroups())
    {
        for (const ChallengeInfo* info : group->GetChallenges())
        {
            // A later match replaces an earlier one. Which one is kept does not matter, because
            // every match has the same icon index and so the same cell.
            hatch = info->GetIconIndex() == 10 ? info : hatch;
        }
    }
    ASSERT_NE(hatch, nullptr);
    ExpectVec2(hatch->GetIconTexCoordPos(), 0.25f, 0.125f, "iconIndex 10");
}

TEST_F(ChallengeMapTest, TheCompiledScreenSizesEveryIconToOneCellAndKeepsTheNodesShutUntilTheySettle)
{
    // The map is made but not shown, so what follows is the state the screen has as soon as it is
    // acquired.
    MakeMap();
    ASSERT_NE(map->GetScreen(), nullptr) << log.Interleaved();
    EXPECT_FALSE(map->GetScreen()->IsEnabled()) << "acquired hidden";
    EXPECT_EQ(map->GetScreen()->GetProperty<int>("updateMask").GetValue(), 1) << "still while the game is paused";
    // Component paths count nodes and cells from 1, while rounds and choices in the code count
    // from 0. All four nodes are checked here, although the first tier uses three.
    for (int n = 1; n <= 4; ++n)
    {
        ExpectVec2(Vec2(Part(NodePath(n)), "texCoordSize"), 0.125f, 0.125f, NodePath(n));
        EXPECT_FALSE(InputEnabled(NodePath(n)));
        for (int a = 1; a <= 4; ++a)
        {
            ExpectVec2(Vec2(Part(CellPath(a, n, "challenge")), "texCoordSize"), 0.125f, 0.125f, CellPath(a, n, ""));
        }
    }
    ExpectVec2(Vec2(Part("bossChallengeContainer.spinner.adventureNode_1"), "texCoordSize"), 0.125f, 0.125f, "boss");
    EXPECT_EQ(map->GetState(), 0);
    EXPECT_EQ(map->GetSelectedChallenge(), -1);
    // The call on the line before returns -1 and also logs the failed condition. A test that needs
    // a clean log must therefore read its counts before it asks for a choice that was not made.
    EXPECT_TRUE(log.HasCondition("m_selectedChallenge >= 0")) << "asking before a choice is reported";
}

TEST_F(ChallengeMapTest, TheJuiceOfAFruitCutBeforeTheMapDoesNotStayOnIt)
{
    // Juice landed from a cut on the mode choice, as the menus leave it.
    Pulpstrike::CreateSplatPool(8);
    // Three splats fit well within the pool of eight, so each request gets a splat of its own and
    // the count checked below is exactly three.
    for (int i = 0; i < 3; ++i)
    {
        Pulpstrike::GetFreeSplat()->Start(Vector3(float(i) * 20.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f),
                                          false, true, 0);
    }
    Pulpstrike::UpdateSplats(1.0f / 60.0f);
    ASSERT_EQ(Pulpstrike::GetActiveSplatCount(), 3);
    MakeMap();
    map->Show();
    // The count is read one update after Show, so the test holds both for a map that removes the
    // juice at once and for one that marks it to go in the next update.
    Pulpstrike::UpdateSplats(1.0f / 60.0f);
    EXPECT_EQ(Pulpstrike::GetActiveSplatCount(), 0);
    // The pool is reached through free functions and does not belong to the fixture's map, so it
    // is emptied here for the tests that follow.
    Pulpstrike::ClearAllSplats();
}

TEST_F(ChallengeMapTest, TheRunOpensWithActOneThenTheNodesSpinForSixTenthsOfASecondWithTheirLoopAndSettle)
{
    // Play's effects are held back between challenges; the map's own sounds are still heard.
    sounds->SetSilenceQuery(Vellum::Delegate0<bool>(&HoldPlayEffectsBack));
    MakeMap();
    map->Show();
    EXPECT_EQ(map->GetState(), ChallengeUIMap::kStateOpening);
    EXPECT_TRUE(map->GetScreen()->IsEnabled());
    EXPECT_TRUE(Plays("", "start_game"));
    EXPECT_TRUE(Plays("progressUIContainer.map.act1", "animate_appear"));
    auto* label = Part("@actContainer.actLabel")->Cast<ComponentTextValue>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetValue(), 1);
    // The node is switched off as a whole, which is more than taking no input: the others are
    // shown but stay shut until they settle.
    EXPECT_FALSE(Enabled(NodePath(4))) << "a tier of three rounds shows three nodes";

    ASSERT_TRUE(StepUntil(ChallengeUIMap::kStateMoving));
    EXPECT_TRUE(Plays("progressUIContainer.map.moxyMap", "animate_trigger_1")) << "the character walks to act 1";
    ASSERT_TRUE(StepUntil(ChallengeUIMap::kStateSpinning));
    // No loop has been asked for on entering the state. The sound belongs to the updates that
    // follow, which is why the held check starts after the first step.
    EXPECT_EQ(Sounded("slot_spin_lp"), 0u);
    int frames = 0;
    // The limit of 100 frames ends the loop if the spin never finishes, so a stuck map gives a
    // failed count below and not a test that hangs.
    while (map->GetState() == ChallengeUIMap::kStateSpinning && frames < 100)
    {
        Step();
        ++frames;
        // The state is read again because the step that ends the spin also lets go of the loop.
        // Without this check the last frame would fail.
        if (map->GetState() == ChallengeUIMap::kStateSpinning)
        {
            EXPECT_TRUE(map->IsSpinSoundHeld()) << "frame " << frames;
        }
    }
    // At 60 steps a second, 0.6 s is 36 frames. Adding 1/60 as a float can fall just short of 0.6
    // after 36 additions, so one more frame is allowed.
    EXPECT_GE(frames, 36);
    EXPECT_LE(frames, 37) << "the spin lasts 0.6 s";
    EXPECT_EQ(Sounded("slot_spin_lp"), 1u) << "one loop for the whole spin";
    // The flag and the channel count are checked separately: the map could forget its loop while
    // the channel went on playing.
    EXPECT_FALSE(map->IsSpinSoundHeld());
    EXPECT_EQ(sounds->GetUsedChannelCount(), 0) << "the loop's channel is released";
    ASSERT_EQ(map->GetState(), ChallengeUIMap::kStateWaiting);
    // Round i stands on node i + 1, and the same icon must reach both the node and the matching
    // cell of act 1 on the progress strip.
    for (int i = 0; i < 3; ++i)
    {
        const Vector2 icon = Round(i)->GetIconTexCoordPos();
        ExpectVec2(Vec2(Part(NodePath(i + 1)), "texCoordPos"), icon.x, icon.y, NodePath(i + 1));
        EXPECT_TRUE(InputEnabled(NodePath(i + 1)));
        ExpectVec2(Vec2(Part(CellPath(1, i + 1, "challenge")), "texCoordPos"), icon.x, icon.y, "progress cell");
        EXPECT_TRUE(Plays(CellPath(1, i + 1, "challenge"), "animate_appear", false));
    }
}

TEST_F(ChallengeMapTest, WithoutAnEffectPlayerTheSpinAsksForItsLoopOnceAndStillSettles)
{
    MakeMap();
    map->Show();
    ASSERT_TRUE(StepUntil(ChallengeUIMap::kStateSpinning));
    // The effect player is a global, so the pointer is kept to be put back as soon as the spin has
    // ended.
    Pulpstrike::GameSound* const effects = Pulpstrike::gameWork.gameSound;
    Pulpstrike::gameWork.gameSound = nullptr;
    // The result is stored and asserted only after the player is back. A failing ASSERT returns
    // from the test at once, and here it would leave the global null for whatever runs next.
    const bool settled = StepUntil(ChallengeUIMap::kStateWaiting);
    Pulpstrike::gameWork.gameSound = effects;
    ASSERT_TRUE(settled);
    // The text after the check describes the failure. With no player there is no held channel to
    // show that the loop was already requested, so the map has to remember the request itself.
    EXPECT_EQ(Sounded("slot_spin_lp"), 1u) << "each node's new icon asked for the loop again";
    EXPECT_FALSE(map->IsSpinSoundHeld());

    // The next spin asks again.
    Pulpstrike::ChallengeSaveData save;
    // Restoring into the spin starts a new one on the same map, which must clear the memory of the
    // earlier request. The total then goes from 1 to 2.
    save.uimapstate = ChallengeUIMap::kStateSpinning;
    map->RestoreState(save);
    ASSERT_TRUE(StepUntil(ChallengeUIMap::kStateWaiting));
    EXPECT_EQ(Sounded("slot_spin_lp"), 2u);
    EXPECT_FALSE(map->IsSpinSoundHeld()) << "the second loop's channel is released";
}

TEST_F(ChallengeMapTest, ARealPressWhileWaitingPlaysTheButtonSoundAndLeavesWithThatChoice)
{
    OpenRun();
    // The press goes through the button component itself and not through Select, so the link from
    // the button to the map is tested as well.
    auto* node = Part(NodePath(2))->Cast<Vellum::ComponentButton>();
    ASSERT_NE(node, nullptr);
    node->TriggerButtonPressed();
    EXPECT_EQ(Sounded("button-press"), 1u);
    EXPECT_EQ(map->GetState(), ChallengeUIMap::kStateLeaving);
    // Node 2 is choice 1, since choices count from 0.
    EXPECT_EQ(map->GetSelectedChallenge(), 1);
    EXPECT_FALSE(InputEnabled(NodePath(2)));
    EXPECT_TRUE(Plays("", "animate_out"));
    node->TriggerButtonPressed();
    // The sound count stays at 1 although the button was triggered again directly, so the refusal
    // does not rest on the UI's routing alone.
    EXPECT_EQ(Sounded("button-press"), 1u) << "a second press while leaving does nothing";
    ASSERT_TRUE(StepUntil(ChallengeUIMap::kStateLeft));
    // The leaving animation is played on the screen's root. The strip must not start one of its
    // own.
    EXPECT_FALSE(Plays("progressUIContainer", "animate_out"));
}

TEST_F(ChallengeMapTest, TheProgressStripThatFadedAsTheMapLeftIsOpaqueAgainWhenTheMapComesBack)
{
    OpenRun();
    auto* node = Part(NodePath(1))->Cast<Vellum::ComponentButton>();
    ASSERT_NE(node, nullptr);
    node->TriggerButtonPressed();
    ASSERT_TRUE(StepUntil(ChallengeUIMap::kStateLeft));
    auto* strip = Part("progressUIContainer")->Cast<Vellum::ComponentVisual>();
    ASSERT_NE(strip, nullptr);
    // The alpha is converted to int so that it is compared and printed as a number and not as a
    // character. This check also proves that the strip really was transparent before the return is
    // tested.
    EXPECT_EQ(int(strip->GetProperty<Colour>("colour").GetValue().a), 0) << "the strip fades out with the map";
    // Back after the round (the same tier, then the next one with its act change).
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        // The result is recorded before the tier changes, so in the second pass it still belongs
        // to the tier that is being left.
        RecordResult(0, ChallengeControl::kFailed);
        if (round == 1)
        {
            EnterTier(1);
        }
        // The same map object and screen are shown again, so the transparent colour from the first
        // leaving is still there unless showing the map puts it right.
        map->Show();
        ASSERT_TRUE(StepUntil(ChallengeUIMap::kStateWaiting)) << "state " << map->GetState();
        // Half a second more lets a fade that is still running when the choice opens come to its
        // end before the alpha is read.
        Step(30);
        EXPECT_EQ(int(strip->GetProperty<Colour>("colour").GetValue().a), 255);
        map->Hide();
    }
}

TEST_F(ChallengeMapTest, PressesDuringTheSpinOnAPlayedChallengeOrOutsideTheTierAreRefused)
{
    MakeMap();
    map->Show();
    ASSERT_TRUE(StepUntil(ChallengeUIMap::kStateSpinning));
    EXPECT_FALSE(map->Select(0)) << "spinning";
    EXPECT_EQ(map->GetState(), ChallengeUIMap::kStateSpinning);
    ASSERT_TRUE(StepUntil(ChallengeUIMap::kStateWaiting));

    // The first round is played and passed; the map comes back without a spin and shows the result.
    RecordResult(0, ChallengeControl::kPassed);
    // Without this the map would open the run again. With it, Show goes to the intro, and the
    // nodes keep the icons they settled on.
    control->SetFirstRound(false);
    map->Show();
    EXPECT_EQ(map->GetState(), ChallengeUIMap::kStateIntro);
    ASSERT_TRUE(StepUntil(ChallengeUIMap::kStateWaiting));
    EXPECT_EQ(Sounded("challenge-tick"), 1u);
    // The result has to appear in two places, on the node and on its progress cell, and only the
    // matching mark may be on.
    EXPECT_TRUE(Enabled("challengeContainer.spinner.adventureNodePass_1"));
    EXPECT_TRUE(Enabled(CellPath(1, 1, "pass")));
    EXPECT_FALSE(Enabled(CellPath(1, 1, "fail")));
    EXPECT_FALSE(InputEnabled(NodePath(1)));
    EXPECT_TRUE(InputEnabled(NodePath(2)));
    EXPECT_TRUE(InputEnabled(NodePath(3)));

    // The flag starts as true, so a false afterwards shows that the handler wrote it and did not
    // just leave it alone.
    bool handled = true;
    map->OnNodePressed(Part(NodePath(1)), handled);
    EXPECT_FALSE(handled) << "the played challenge";
    log.Clear();
    // A tier of three rounds has choices 0 to 2, so 3 and -1 are the nearest values outside it on
    // either side.
    EXPECT_FALSE(map->Select(3)) << "no fourth round in this tier";
    EXPECT_FALSE(map->Select(-1));
    EXPECT_EQ(map->GetState(), ChallengeUIMap::kStateWaiting);
    EXPECT_EQ(Sounded("button-press"), 0u);
    EXPECT_EQ(map->GetSelectedChallenge(), -1) << "the refused presses leave no choice";
}

TEST_F(ChallengeMapTest, TheActChangeShowsTheLastResultAtEightTenthsAndTheActSoundAtOneAndAHalfSeconds)
{
    // The act sound depends on whether the act's music was started, while the reveal of the last
    // result must come at 0.8 s in both cases.
    const struct
    {
        bool actMusicStarted;
        size_t actSounds;
    } cases[] = {{true, 1u}, {false, 0u}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.actMusicStarted ? "act music playing" : "act music not started yet");
        // The previous case left results and a cleared first-round flag behind, so the tier and
        // the flag are set again before a new run is opened.
        EnterTier(0);
        control->SetFirstRound(true);
        OpenRun();
        RecordResult(0, ChallengeControl::kPassed);
        RecordResult(1, ChallengeControl::kPassed);
        // The last round gets a different result from the two before it, so showing an earlier
        // round's result by mistake would not pass.
        RecordResult(2, ChallengeControl::kFailed);
        control->SetFirstRound(false);
        control->SetActMusicStarted(c.actMusicStarted);
        log.Clear();
        map->Show();
        ASSERT_EQ(map->GetState(), ChallengeUIMap::kStateActChange);
        EXPECT_TRUE(Plays("", "act_change"));
        // The controller is still on the first tier here. The label already runs one ahead: tier 0
        // is act 1, and the act being announced is 2.
        EXPECT_EQ(Part("@actContainer.actLabel")->Cast<ComponentTextValue>()->GetValue(), 2) << "the next act";
        EXPECT_TRUE(Plays("progressUIContainer.map.act1", "animate_disappear"));
        EXPECT_TRUE(Plays("progressUIContainer.map.act2", "animate_appear"));

        // The value -1 stands for "not yet". If the event never comes, the value stays and the
        // check near 0.8 fails.
        float revealedAt = -1.0f;
        float soundAt = -1.0f;
        // The loop ends with the state or after 240 frames, which is 4 s, so an act change that
        // never ends shows up in the state check below.
        for (int frame = 1; frame <= 240 && map->GetState() == ChallengeUIMap::kStateActChange; ++frame)
        {
            Step();
            const float t = float(frame) / 60.0f;
            // Only the first frame with the sound is recorded, and the marks are checked in that
            // same frame, so the sound and the picture must arrive together.
            if (revealedAt < 0.0f && Sounded("gank") > 0)
            {
                revealedAt = t;
                EXPECT_TRUE(Enabled("challengeContainer.spinner.adventureNodeFail_3"));
                EXPECT_TRUE(Enabled(CellPath(1, 3, "fail")));
                EXPECT_TRUE(Plays(CellPath(1, 3, "fail"), "animate_trigger"));
            }
            if (soundAt < 0.0f && Sounded("act-change") > 0)
            {
                soundAt = t;
            }
        }
        // The tolerance of 0.02 s is a little more than one frame (1/60 is about 0.0167), so the
        // reveal may fall on frame 48 or on the one before or after it.
        EXPECT_NEAR(revealedAt, 0.8f, 0.02f);
        EXPECT_EQ(Sounded("gank"), 1u);
        EXPECT_EQ(Sounded("act-change"), c.actSounds);
        // With no music started the sound is not expected, soundAt keeps its -1, and there is no
        // time to check.
        if (c.actSounds > 0)
        {
            EXPECT_NEAR(soundAt, 1.5f, 0.02f);
        }
        EXPECT_EQ(map->GetState(), ChallengeUIMap::kStateIntro) << "the act change has ended";
        EXPECT_FALSE(control->IsActMusicStarted()) << "the controller starts the next act's music";
        EXPECT_FALSE(Enabled("challengeContainer.spinner.adventureNodeFail_3")) << "the tier's marks go";
        EXPECT_TRUE(Enabled(CellPath(1, 3, "fail"))) << "the chapter's progress keeps them";
        EXPECT_TRUE(Plays("", "animate_in"));
        // The map is destroyed before the next case makes its own, so no state, held sound or
        // component value carries over between the two.
        map.reset();
    }
}

TEST_F(ChallengeMapTest, TheFinaleShowsOnlyTheBonusNodeAndItsChoiceLeavesAtOnce)
{
    EnterTier(2);
    control->SetFirstRound(false);
    MakeMap();
    map->Show(); // the first show of the map
    ASSERT_TRUE(StepUntil(ChallengeUIMap::kStateWaiting));
    // All four rounds of the tier are recorded so that the next Show finds it finished and goes to
    // the act change.
    for (int i = 0; i < 4; ++i)
    {
        RecordResult(i, ChallengeControl::kPassed);
    }
    map->Show();
    ASSERT_EQ(map->GetState(), ChallengeUIMap::kStateActChange);
    // The finale shows a text in place of an act number, so the label is taken here as a plain
    // text component and its string is read.
    auto* label = Part("@actContainer.actLabel")->Cast<Vellum::ComponentText>();
    EXPECT_STREQ(label->GetProperty<AsciiString>("text").GetValue().c_str(), "QV_MOXY_FINALE");
    // The controller moves on to the bonus tier when the act change selects the next challenge.
    Step(60);
    // The switch comes 60 frames, or 1 s, into the act change. That is past the reveal at 0.8 s,
    // so the last result of the old tier is shown before the tier is replaced.
    control->SetCurrentTier(Tier(3));
    Tier(3)->ResetRounds();
    ASSERT_TRUE(StepUntil(ChallengeUIMap::kStateIntro));
    EXPECT_TRUE(Enabled("bossChallengeContainer"));
    EXPECT_FALSE(Enabled("challengeContainer"));
    ASSERT_TRUE(StepUntil(ChallengeUIMap::kStateBonusSpinning));
    EXPECT_FALSE(map->Select(0)) << "no choice while the bonus node spins";
    const std::string boss = "bossChallengeContainer.spinner.adventureNode_1";
    EXPECT_FALSE(InputEnabled(boss)) << "the spinning node takes no press";
    ASSERT_TRUE(StepUntil(ChallengeUIMap::kStateWaiting));
    const Vector2 icon = Round(0)->GetIconTexCoordPos();
    ExpectVec2(Vec2(Part(boss), "texCoordPos"), icon.x, icon.y, "boss");
    ExpectVec2(Vec2(Part(CellPath(4, 1, "challenge")), "texCoordPos"), icon.x, icon.y, "act 4's cell");
    // The node is the finale's only way on: a tap routed by the UI reaches it.
    EXPECT_TRUE(InputEnabled(boss));

    // The flag starts as false here, the reverse of the test of refused presses, so true shows
    // that the handler accepted the press.
    bool handled = false;
    map->OnNodePressed(Part(boss), handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(map->GetSelectedChallenge(), 0);
    EXPECT_FALSE(InputEnabled(boss)) << "one choice";
    // One update is enough to leave. An ordinary tier stays in the leaving state for a while, so a
    // single step would not get it this far.
    Step();
    EXPECT_EQ(map->GetState(), ChallengeUIMap::kStateLeft) << "a bonus tier does not wait for \"animate_out\"";
}

TEST_F(ChallengeMapTest, ARestoredMapTakesUpEveryStateWithItsTimes)
{
    // The saved states are plain numbers because they are what a save holds. Changing the meaning
    // of one would make existing saves resume in the wrong place. State 9 is taken up as 8, so a
    // map that had already left goes through its leaving again.
    const struct
    {
        int saved;
        int restored;
        float spinTime; // negative: not checked
        bool bonus;
    } cases[] = {
        {0, 0, -1.0f, false}, {1, 1, -1.0f, false}, {2, 2, -1.0f, false}, {3, 3, -1.0f, false},
        {4, 4, 0.25f, false}, {5, 5, 0.6f, true},   {7, 7, 0.0f, false},  {8, 8, 0.0f, false},
        {9, 8, 0.0f, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE("map state " + std::to_string(c.saved));
        EnterTier(c.bonus ? 3 : 1);
        if (!c.bonus)
        {
            // Round 0 is given a result and round 1 is selected, so the restored map has both an
            // earlier mark to show and a choice that is still open.
            RecordResult(0, ChallengeControl::kFailed);
            Tier(1)->SetSelectedIndex(1);
        }
        control->SetFirstRound(false);
        ChallengeSaveData save;
        save.uimapstate = c.saved;
        save.uimapTime = 0.25f;
        save.currentChallenge = c.bonus ? 0 : 1;
        MakeMap();
        map->Show(); // the challenge UI returns to the map, then restores it
        map->RestoreState(save);
        EXPECT_EQ(map->GetState(), c.restored);
        // State 3 is left out here. Its time is only compared further down, against what the map
        // itself saves again.
        if (c.saved != 3)
        {
            EXPECT_FLOAT_EQ(map->GetStateTime(), 0.25f);
        }
        if (c.spinTime >= 0.0f)
        {
            EXPECT_FLOAT_EQ(map->GetSpinTime(), c.spinTime);
        }
        EXPECT_EQ(Enabled("challengeContainer"), !c.bonus);
        EXPECT_EQ(Enabled("bossChallengeContainer"), c.bonus);
        if (c.bonus)
        {
            // The bonus case ends here: the checks after this block read the cells and nodes of
            // tier 1, which this case never entered.
            Step();
            EXPECT_EQ(map->GetState(), 7) << "the bonus node settles in the first update";
            EXPECT_TRUE(InputEnabled("bossChallengeContainer.spinner.adventureNode_1")) << "and takes a press";
            map.reset();
            continue;
        }
        // The tier's earlier result stands on the progress map, and on its node once the nodes have settled.
        EXPECT_TRUE(Enabled(CellPath(2, 1, "fail")));
        // In the lower states the nodes have not settled, so their marks and icons are not
        // expected yet. The progress cell above must be right in every state.
        if (c.saved >= 7)
        {
            EXPECT_TRUE(Enabled("challengeContainer.spinner.adventureNodeFail_1"));
            const Vector2 icon = Round(1)->GetIconTexCoordPos();
            ExpectVec2(Vec2(Part(NodePath(2)), "texCoordPos"), icon.x, icon.y, "settled node");
            EXPECT_FALSE(InputEnabled(NodePath(1)));
        }
        if (c.saved == 8 || c.saved == 9)
        {
            EXPECT_EQ(map->GetSelectedChallenge(), 1);
        }
        // Saving the restored map must give back its own state and time, so saving and restoring
        // again does not drift. For a saved 9 this gives 8.
        ChallengeSaveData again;
        map->SaveState(again);
        EXPECT_EQ(again.uimapstate, map->GetState());
        EXPECT_FLOAT_EQ(again.uimapTime, map->GetStateTime());
        map.reset();
    }
}

TEST_F(ChallengeMapTest, AMapSavedWhileWaitingComesBackWaitingWithTheSameNodes)
{
    OpenRun();
    Step(10);
    ChallengeSaveData save;
    map->SaveState(save);
    EXPECT_EQ(save.uimapstate, ChallengeUIMap::kStateWaiting);
    // The state's time counts from entering the waiting state: ten steps of 1/60 s give about
    // 0.1667 s. The small tolerance covers the summed float error.
    EXPECT_NEAR(save.uimapTime, 10.0f / 60.0f, 1e-4f);
    std::vector<Vector2> icons;
    for (int n = 1; n <= 3; ++n)
    {
        // The positions are copied by value, because the components they come from are about to go
        // back to their loaded values.
        icons.push_back(Vec2(Part(NodePath(n)), "texCoordPos"));
    }
    map.reset(); // the screen is reset to its loaded values with the map
    MakeMap();
    map->Show();
    map->RestoreState(save);
    ASSERT_EQ(map->GetState(), ChallengeUIMap::kStateWaiting);
    for (int n = 1; n <= 3; ++n)
    {
        ExpectVec2(Vec2(Part(NodePath(n)), "texCoordPos"), icons[size_t(n - 1)].x, icons[size_t(n - 1)].y,
                   NodePath(n));
        EXPECT_TRUE(InputEnabled(NodePath(n)));
    }
    // The third node is pressed as choice 2, which shows that the restored nodes can be chosen and
    // not only that they look right.
    EXPECT_TRUE(map->Select(2));
}

TEST_F(ChallengeMapTest, ADamagedRecordNeverStallsTheMapNorReadsARoundThatIsNotThere)
{
    // States 6, 42 and -3 cannot be taken up and start again at 2. In the other two the state is
    // good but the round is not: -1 and 7 are both outside the tier, so the map leaves with no
    // choice.
    const struct
    {
        int state;
        int challenge;
        int expectedState;
        int expectedChoice;
    } cases[] = {{6, 0, 2, -1}, {42, 0, 2, -1}, {-3, 0, 2, -1}, {8, -1, 8, -1}, {9, 7, 8, -1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE("state " + std::to_string(c.state) + " challenge " + std::to_string(c.challenge));
        EnterTier(0);
        ChallengeSaveData save;
        save.uimapstate = c.state;
        save.uimapTime = 0.1f;
        save.currentChallenge = c.challenge;
        MakeMap();
        map->Show();
        // Cleared after Show, so the counts below hold only what restoring wrote.
        log.Clear();
        map->RestoreState(save);
        EXPECT_EQ(map->GetState(), c.expectedState);
        EXPECT_GT(log.Logs(), 0u) << "the damage is logged";
        // Damage is logged as a message and must not raise an assertion. This is read before the
        // selected challenge is asked for, since that call reports a failed condition when there
        // is no choice.
        EXPECT_EQ(log.Assertions(), 0u) << log.Interleaved();
        EXPECT_EQ(map->GetSelectedChallenge(), c.expectedChoice);
        EXPECT_TRUE(StepUntil(c.expectedState == 2 ? ChallengeUIMap::kStateWaiting : ChallengeUIMap::kStateLeft))
            << "the map goes on";
        map.reset();
    }
}

TEST_F(ChallengeMapTest, WithoutAScreenCacheTheMapLogsAndStillLeadsToAChoice)
{
    // The cache is removed before the map is made, because the map gets its screen while it is
    // being set up.
    gameWork.screenCache = nullptr;
    MakeMap();
    EXPECT_EQ(map->GetScreen(), nullptr);
    EXPECT_TRUE(log.MessageContains("ChallengeUIMap::Init> no screen")) << log.Interleaved();
    map->Show();
    // The states advance by time and by the tier's data, not by the end of a component's animation
    // alone, so the run goes on with nothing to draw.
    ASSERT_TRUE(StepUntil(ChallengeUIMap::kStateWaiting));
    EXPECT_TRUE(map->Select(0));
    EXPECT_EQ(Sounded("button-press"), 1u);
    ASSERT_TRUE(StepUntil(ChallengeUIMap::kStateLeft));
}

TEST_F(ChallengeMapTest, ADamagedScreenFileIsRefusedOrShowsWhatItHasAndTheMapStillLeadsToAChoice)
{
    const struct
    {
        const char* what;
        std::string file;
    } cases[] = {{"empty", ""}, {"truncated", screenFile.substr(0, screenFile.size() / 3)},
                 {"cut short", screenFile.substr(0, 40)}, {"garbage", std::string(512, '\x7f')}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new UI and a new cache for each case keep a screen loaded by an earlier one from being
        // handed out again, which would leave the damaged file unread.
        ui = PulpstrikeTest::InitGameUI();
        cache = ScreenCache();
        files.Put("ui/screens/inGameChallengeMapScreen.uiscreen", c.file);
        EnterTier(0);
        control->SetFirstRound(true);
        log.Clear();
        MakeMap();
        // Both outcomes are allowed: a refused file gives no screen and must be named in the log,
        // while a file that loads in part gives a screen with some of its parts.
        if (map->GetScreen() == nullptr)
        {
            EXPECT_TRUE(log.MessageContains("inGameChallengeMapScreen")) << log.Interleaved();
        }
        map->Show();
        ASSERT_TRUE(StepUntil(ChallengeUIMap::kStateWaiting));
        EXPECT_TRUE(map->Select(0));
        ASSERT_TRUE(StepUntil(ChallengeUIMap::kStateLeft));
        // The round trip has no checks of its own. It has to run through without a crash on a map
        // whose screen is absent or incomplete.
        ChallengeSaveData save;
        map->SaveState(save);
        map->RestoreState(save);
        map.reset();
    }
}

TEST_F(ChallengeMapTest, AScreenMissingItsPartsStillSpinsAndChooses)
{
    MakeMap();
    for (const char* path : {"progressUIContainer", "bossChallengeContainer", "actContainer",
                             "challengeContainer.spinner.adventureNode_3"})
    {
        Vellum::Component* part = Part(path);
        ASSERT_NE(part, nullptr) << path;
        // The parts go after the map was set up with them, so each later lookup or use has to cope
        // with their absence. Deleting a container takes the nodes or cells inside it as well.
        ui->DeleteComponent(part);
    }
    map->Show();
    ASSERT_TRUE(StepUntil(ChallengeUIMap::kStateWaiting));
    // Choice 1 is node 2, which is still there. Node 3 is the deleted one, and the spin had to
    // settle without it.
    EXPECT_TRUE(map->Select(1));
    ASSERT_TRUE(StepUntil(ChallengeUIMap::kStateLeft));
    EXPECT_EQ(log.Assertions(), 0u) << log.Interleaved();
}

namespace
{
using Pixel = std::array<int, 4>;

// The program's one display manager, started by the shared pbuffer helper whichever test comes first, with
// its pbuffer resized to 480 x 320, the game's screen size; null when it cannot start. It is never started a
// second time: a second Init makes a new context while the shader manager still holds the programs it built
// in the first, and every draw then runs without a program.
Vellum::DisplayManagerPC_GLES2* StartGameSizedPbuffer()
{
    Vellum::FileSystemManager* files = Vellum::FileSystemManager::GetInstance();
    const Vellum::u32 buildMount = Vellum::HashStringNoCase("base");
    // Read before the display starts, since afterwards a mount made by the helper could not be
    // told from one that was there already.
    const bool buildMounted = files->Find(buildMount) != nullptr;
    Vellum::DisplayManagerPC_GLES2* display = VellumTest::StartPbufferDisplay();
    // The helper's first start mounts the build folder for good; this test reads the build's data through its
    // own mount, so later fixtures find no more mounted than before.
    if (!buildMounted)
    {
        files->Unmount(buildMount);
    }
    // A display that did not start is passed on as null for the caller to assert on, so the
    // viewport is set only when there is one.
    if (display != nullptr)
    {
        display->SetViewport(0, 320, 0, 480);
    }
    return display;
}

// A pixel of the drawn map in UI coordinates (y down).
Pixel MapPixel(float x, float y)
{
    // OpenGL counts pixel rows from the bottom, so a UI row y on a screen 320 high is row 319 - y:
    // 220 becomes 99.
    return VellumTest::ReadPixel(int(x), 319 - int(y));
}

bool Near(const Pixel& a, const Pixel& b)
{
    // Alpha is left out. The tolerance of 12 per channel covers the same icon being drawn at 80
    // pixels for a node and 26 for a cell, where filtering gives slightly different colours.
    for (int i = 0; i < 3; ++i)
    {
        if (std::abs(a[size_t(i)] - b[size_t(i)]) > 12)
        {
            return false;
        }
    }
    return true;
}

std::string Text(const Pixel& p)
{
    return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
}
} // namespace

// Each settled node and its progress cell are sampled at the same point of their cell (left of the badge's
// centre, clear of the marks): they match each other, and differ from a cell not settled yet (the sheet's
// last cell).
TEST_F(ChallengeMapTest, TheSettledMapDrawsTheTiersIconsFromTheirCellsOfTheSheet)
{
    // The build's data (the shaders, the icon sheet) only while this test runs: later fixtures find their
    // screens where they put them.
    const PulpstrikeTest::BuildDataMount data("challengemapdraw");
    Vellum::DisplayManagerPC_GLES2* display = StartGameSizedPbuffer();
    ASSERT_NE(display, nullptr) << "the EGL pbuffer on Mesa's surfaceless platform did not start";
    ASSERT_TRUE(PulpstrikeTest::BuildDataMount::Has("textures/challenge/challenge_icons.tex"));
    // The UI is set up again once the display is running, so the screen made below belongs to the
    // UI that is drawn.
    ui = PulpstrikeTest::InitGameUI();
    display->SetViewport(0, 320, 0, 480);
    // Depth testing and culling could drop flat UI parts depending on state left by earlier
    // drawing. With both off, the drawing order decides what is on top.
    display->SetDepthTest(false);
    display->SetCullMode(Vellum::CULL_NONE);
    display->SetGlobalColour(::Colour(255, 255, 255, 255));
    EnterTier(1); // four rounds
    OpenRun();
    Step(30); // the progress cells' "animate_appear" has ended
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    std::vector<int> layers = ui->GetLayersInUse();
    // Layers are drawn in ascending order, so the higher ones cover the lower ones whatever order
    // the list came in.
    std::sort(layers.begin(), layers.end());
    for (int layer : layers)
    {
        ui->DrawLayer(layer, nullptr, true, false);
    }
    // The drawing must be complete before single pixels are read back.
    glFinish();
    // Node n covers 80 x 80 from (40 + 108 (n - 1), 180); cell (a, c) 26 x 26 from (act x + 3 + 26 (c - 1), 78),
    // the acts at x 8, 126, 244 and 362. The sample sits at (0.18, 0.5) of the cell.
    const float actX[4] = {8.0f, 126.0f, 244.0f, 362.0f};
    for (int c = 1; c <= 4; ++c)
    {
        SCOPED_TRACE("round " + std::to_string(c));
        // For round 2 this is x = 40 + 108 + 14.4 = 162.4, read as column 162, and y = 220,
        // halfway down the node.
        const Pixel node = MapPixel(40.0f + 108.0f * float(c - 1) + 0.18f * 80.0f, 180.0f + 40.0f);
        // Tier 1 is act 2, so its cells start at actX[1]. For round 2, x = 126 + 3 + 26 + 4.68 =
        // 159.68, read as column 159, with y = 91.
        const Pixel cell = MapPixel(actX[1] + 3.0f + 26.0f * float(c - 1) + 0.18f * 26.0f, 78.0f + 13.0f);
        const Pixel unsettled =
            MapPixel(actX[2] + 3.0f + 26.0f * float(c - 1) + 0.18f * 26.0f, 78.0f + 13.0f);
        EXPECT_TRUE(Near(node, cell)) << "node " << Text(node) << ", its cell " << Text(cell);
        // A blank or evenly coloured picture would pass the check above, since all its pixels
        // match. Act 3 has not been played, so its cells must look different.
        EXPECT_FALSE(Near(node, unsettled)) << "node " << Text(node) << ", an unsettled cell " << Text(unsettled);
    }
}

// The game draws only its project's UI layers; a part on any other is never seen (nor pressed).
TEST_F(ChallengeMapTest, EveryPartOfTheScreenIsOnALayerTheGameDraws)
{
    const std::string project = PulpstrikeTest::ReadBuildFile("xml/PulpstrikeMoxy_skuLayout.xml");
    // With an empty file the set would hold only -1, and the failures below would blame the
    // screens for a missing project file.
    ASSERT_FALSE(project.empty());
    std::set<int> layers = {-1}; // -1: the parent's layer
    for (size_t at = project.find("<number>"); at != std::string::npos; at = project.find("<number>", at + 1))
    {
        // The tag "<number>" is 8 characters long, so the conversion starts at the first character
        // after it and stops at the next tag.
        layers.insert(std::atoi(project.c_str() + at + 8));
    }
    MakeMap();
    int parts = 0;
    // The walk calls itself for each child, so it needs a named std::function that it can capture
    // by reference; a lambda held in auto could not refer to itself.
    std::function<void(Vellum::Component*)> check = [&](Vellum::Component* part) {
        // A part without a layer is not counted or checked, but its children are still walked,
        // since they may have layers of their own.
        if (part->HasProperty(AsciiString("layer")))
        {
            ++parts;
            const int layer = part->GetProperty<int>("layer").GetValue();
            EXPECT_EQ(layers.count(layer), 1u) << part->GetId().c_str() << " on layer " << layer;
        }
        for (Vellum::Component::TNLocalChildrenEnumerator e(part); e.IsValid(); e++)
        {
            check(e.Current());
        }
    };
    check(map->GetScreen());
    // If the walk ended early, every layer check could pass without having looked at much. The
    // minimum count rules that out.
    EXPECT_GT(parts, 50) << "the walk reaches the nodes and cells";
    // And so on the other screens of a challenge run.
    for (const char* name : {"inGameChallengeHud", "inGameChallengeBackground", "inGameChallengeInstructionsScreen",
                             "inGameChallengeScoreScreen", "inGameChallengeScoreScreenComplete",
                             "inGameChallengeScoreScreenCompleteFailure"})
    {
        SCOPED_TRACE(name);
        Vellum::Component* screen = Pulpstrike::gameWork.screenCache->AcquireScreen(name, false);
        ASSERT_NE(screen, nullptr);
        // The count restarts for each screen, so the check for more than zero applies to this
        // screen alone and not to the sum so far.
        parts = 0;
        check(screen);
        EXPECT_GT(parts, 0);
    }
}
