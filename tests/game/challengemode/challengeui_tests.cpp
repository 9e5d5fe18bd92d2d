// The screens between challenges on their compiled screens and a challenge controller: the round flow in a
// regular and a bonus tier, the run's life markers, and saving and restoring the UI in each state.
#include "tests/game/challengemode/challengeuitesting.h"

#include "engine/types/stringhash.h"
#include "game/utils/particlemanager.h"

#include <gtest/gtest.h>

using namespace Pulpstrike;

namespace
{
using PulpstrikeTest::ChallengeUITest;

// Drives the screens between challenges frame by frame: a choice on the map leads to the
// instructions, then the background leaves for play, and a shown score leads back to the map or on
// to the failure screen. Tier, lives and evaluation are set before the score is shown because they
// decide that next step. MakeUI gives a new UI, which Frames and RunUntilState then advance, so
// the tests stop using the old one once a restored one is made. Marker finds one of the three life
// markers, counted from 1, below the background, which must therefore have loaded.
Vellum::Component* Marker(ChallengeUI& ui, int i)
{
    char path[32];
    std::snprintf(path, sizeof(path), "@misscounters.cross%d", i);
    return ui.GetBackground()->GetComponent(Vellum::AsciiString(path));
}

TEST_F(ChallengeUITest, ARegularChoiceShowsItsInstructionsThenTheBackgroundLeavesForPlay)
{
    SetTier(false);
    ChallengeUI& screens = MakeUI();
    EXPECT_EQ(screens.GetState(), ChallengeUI::kStateDone);
    ChooseOnMap(screens);
    EXPECT_TRUE(Shown(screens.GetBackground()));
    Frames(1);
    // The map has left with its first node: the other screens are set up on that frame.
    EXPECT_TRUE(screens.AreSubScreensReady());
    ASSERT_EQ(screens.GetState(), ChallengeUI::kStateInstructions);
    EXPECT_TRUE(Shown(screens.GetInstructions().GetScreen()));
    EXPECT_EQ(screens.GetSelectedChallenge(), 0);

    ASSERT_TRUE(RunUntilState(ChallengeUI::kStateAnimatingOut));
    // The background starts leaving only once the instructions have gone.
    EXPECT_EQ(screens.GetInstructions().GetState(), ChallengeUIInstructions::kStateFinished);
    EXPECT_TRUE(Plays(screens.GetBackground(), "animate_out"));
    ASSERT_TRUE(RunUntilState(ChallengeUI::kStateDone));
    // At the end the result names the state the flow came from: the instructions for a regular
    // challenge, the map for a bonus tier and the failure screen for a finished run.
    EXPECT_EQ(screens.GetResult(), ChallengeUI::kStateInstructions);
    EXPECT_FALSE(Shown(screens.GetBackground()));
    EXPECT_FALSE(Shown(screens.GetInstructions().GetScreen()));
}

TEST_F(ChallengeUITest, ABonusTiersChoiceSkipsTheInstructions)
{
    SetTier(true);
    ChallengeUI& screens = MakeUI();
    ChooseOnMap(screens);
    Frames(1);
    // One frame after the choice the flow is already leaving, with no state in between.
    EXPECT_EQ(screens.GetState(), ChallengeUI::kStateAnimatingOut);
    EXPECT_FALSE(Shown(screens.GetInstructions().GetScreen()));
    ASSERT_TRUE(RunUntilState(ChallengeUI::kStateDone));
    EXPECT_EQ(screens.GetResult(), ChallengeUI::kStateMap);
}

TEST_F(ChallengeUITest, AfterTheScoreTheRunGoesBackToTheMapOrOnToTheFailureScreen)
{
    // A run has three lives. With two lost one is left and the map comes next; with the third lost
    // the run is over.
    const struct
    {
        bool bonus;
        int livesLost;
        int evaluation;
        int next;
    } cases[] = {
        {false, 0, ChallengeControl::kPassed, ChallengeUI::kStateMap},
        {false, 2, ChallengeControl::kFailed, ChallengeUI::kStateMap},
        {false, 3, ChallengeControl::kFailed, ChallengeUI::kStateFailure},
        // A bonus tier's score goes to the failure screen whatever the lives.
        {true, 0, ChallengeControl::kPassed, ChallengeUI::kStateFailure},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "bonus " << c.bonus << ", lives lost " << c.livesLost);
        // The run's statistics belong to the controller, which all cases share, so the lives lost
        // in the case before have to be given back.
        control->GetRunStats().Reset();
        SetTier(c.bonus);
        LoseLives(c.livesLost);
        SetEvaluation(c.evaluation);
        ChallengeUI& screens = MakeUI();
        // The choice on the map, which otherwise leads to this set-up, is skipped here, so it has
        // to be called before the score can be shown.
        screens.InitSubScreens(control);
        screens.ShowScore();
        ASSERT_EQ(screens.GetState(), ChallengeUI::kStateScore);
        EXPECT_TRUE(Shown(screens.GetScore().GetScreen()));
        // At 60 frames a second this waits for up to a minute. If the score screen does not leave
        // in that time, the check after the loop fails on the state.
        for (int i = 0; i < 3600 && screens.GetState() == ChallengeUI::kStateScore; ++i)
        {
            Frames(1);
        }
        EXPECT_EQ(screens.GetState(), c.next);
        if (c.next == ChallengeUI::kStateFailure)
        {
            // The run is over: the failure screen shows over the score screen, which never left.
            EXPECT_TRUE(Shown(screens.GetFailure().GetScreen()));
            ASSERT_TRUE(RunUntilState(ChallengeUI::kStateDone));
            EXPECT_EQ(screens.GetResult(), ChallengeUI::kStateFailure);
            EXPECT_FALSE(Shown(screens.GetScore().GetScreen()));
        }
        else
        {
            EXPECT_FALSE(Shown(screens.GetScore().GetScreen()));
        }
    }
}

TEST_F(ChallengeUITest, TheRunsLastScreenEndingTheRunLeavesNothingOfTheChallengeScreensDrawn)
{
    // The controller's own UI: its failure screen ends the run through the controller, which stops updating
    // the UI from then on.
    ChallengeUI* screens = control->GetUi();
    ASSERT_NE(screens, nullptr);
    SetTier(false);
    LoseLives(3);
    screens->InitSubScreens(control);
    screens->ShowScore();
    for (int i = 0; i < 3600 && screens->GetState() != ChallengeUI::kStateFailure; ++i)
    {
        // The interface manager moves the animations on first, so the screens see this frame's
        // positions when they decide whether to change state.
        ui->Update(1.0f / 60.0f);
        screens->Update(control);
    }
    ASSERT_EQ(screens->GetState(), ChallengeUI::kStateFailure);
    ASSERT_TRUE(Shown(screens->GetFailure().GetScreen()));
    // Goes on past the failure screen until the controller itself has left the run. Stopping at
    // the UI's own last state would miss screens left visible by the exit.
    for (int i = 0; i < 3600 && control->GetState() != ChallengeControl::kStateExited; ++i)
    {
        ui->Update(1.0f / 60.0f);
        screens->Update(control);
    }
    ASSERT_EQ(control->GetState(), ChallengeControl::kStateExited);
    for (Vellum::Component* screen : {screens->GetFailure().GetScreen(), screens->GetScore().GetScreen(),
                                      screens->GetComplete().GetScreen(), screens->GetBackground()})
    {
        EXPECT_FALSE(Shown(screen)) << (screen != nullptr ? screen->GetId().c_str() : "<none>");
    }
}

TEST_F(ChallengeUITest, TheThirdMissTriggersEachLostMarkerOnceAndTheyBurstIntoParticles)
{
    // Mounts the build's data, from which the particle file is loaded.
    PulpstrikeTest::BuildDataMount data("challengeui_tests");
    ParticleManager& particles = ParticleManager::GetInstance();
    ASSERT_TRUE(particles.Load("particles", "particles/particles_fast.xml")) << log.Interleaved();
    // Without this emitter the bursts could not be counted, so the test stops here and not at a
    // puzzling number further down.
    ASSERT_TRUE(particles.HasEmitter(Vellum::HashStringNoCase("heartLost")));
    SetTier(false);
    ChallengeUI& screens = MakeUI();
    screens.InitSubScreens(control);
    LoseLives(1);
    screens.ShowScore();
    // The first life was lost in the challenge before: only its marker goes.
    EXPECT_TRUE(Plays(Marker(screens, 1), "animate_trigger", false));
    EXPECT_FALSE(Plays(Marker(screens, 2), "animate_trigger", false));
    // The marker's animation runs while the score screen is up. By the time the map is back it has
    // ended and hidden the marker.
    ASSERT_TRUE(RunUntilState(ChallengeUI::kStateMap));
    EXPECT_FALSE(Shown(Marker(screens, 1)));
    EXPECT_TRUE(Shown(Marker(screens, 2)));

    // Adds to the life already lost: 1 + 2 = 3, so markers 2 and 3 go this time and the run is
    // over.
    LoseLives(2);
    // Taken before the score is shown, so that only emitters started by these two markers count in
    // the comparison below.
    const Vellum::u32 emittersBefore = particles.GetActiveEmitterCount();
    screens.ShowScore();
    // A few frames in, the animations are under way but not finished, which is the moment the
    // repeated call further down has to cope with.
    Frames(5);
    for (int i = 2; i <= 3; ++i)
    {
        EXPECT_TRUE(Plays(Marker(screens, i), "animate_trigger", false)) << i;
        // One listener waits for the end of the animation. A second one would handle that end
        // twice.
        EXPECT_EQ(Marker(screens, i)->m_onAnimationFinishedEvent.GetListeners().GetEntryCount(), 1u) << i;
    }
    // Showing the lives again while the markers still burst neither restarts them nor binds them twice.
    screens.ShowScore();
    for (int i = 2; i <= 3; ++i)
    {
        EXPECT_EQ(Marker(screens, i)->m_onAnimationFinishedEvent.GetListeners().GetEntryCount(), 1u) << i;
    }
    for (int i = 0; i < 120 && (Shown(Marker(screens, 2)) || Shown(Marker(screens, 3))); ++i)
    {
        Frames(1);
    }
    EXPECT_FALSE(Shown(Marker(screens, 2)));
    EXPECT_FALSE(Shown(Marker(screens, 3)));
    // One burst for each of the two markers. A marker started again or bound twice would raise
    // this number.
    EXPECT_EQ(particles.GetActiveEmitterCount(), emittersBefore + 2u);
    EXPECT_TRUE(RunUntilState(ChallengeUI::kStateFailure));
    // The particle manager is a single shared instance, so its effects are removed before they can
    // reach another test.
    particles.Unload();
}

TEST_F(ChallengeUITest, AGivenBackLifeReappearsAndARestoreSetsTheMarkersWithoutAnimation)
{
    SetTier(false);
    ChallengeUI& screens = MakeUI();
    screens.InitSubScreens(control);
    LoseLives(2);
    screens.ShowScore();
    ASSERT_TRUE(RunUntilState(ChallengeUI::kStateMap));
    EXPECT_FALSE(Shown(Marker(screens, 2)));
    // Two lives lost and one regained leave one lost, so marker 2 comes back while marker 1 stays
    // gone.
    control->GetRunStats().GainLife();
    screens.ShowScore();
    EXPECT_TRUE(Shown(Marker(screens, 2)));
    EXPECT_TRUE(Plays(Marker(screens, 2), "get_life"));

    ChallengeSaveData record;
    screens.SaveState(record);
    // Lost after the record was saved. The restored UI shows two lives gone, 2 - 1 + 1, so its
    // markers follow the controller's statistics at the time of the restore.
    LoseLives(1);
    ChallengeUI& restored = MakeUI();
    restored.RestoreState(record);
    EXPECT_FALSE(Shown(Marker(restored, 1)));
    EXPECT_FALSE(Shown(Marker(restored, 2)));
    EXPECT_TRUE(Shown(Marker(restored, 3)));
    for (int i = 1; i <= 3; ++i)
    {
        EXPECT_FALSE(Plays(Marker(restored, i), "animate_trigger")) << i;
        // Without an animation there is no end to wait for, so a restored marker must have no
        // listener either.
        EXPECT_EQ(Marker(restored, i)->m_onAnimationFinishedEvent.GetListeners().GetEntryCount(), 0u) << i;
    }
}

TEST_F(ChallengeUITest, ARestoreInEveryStateBringsBackTheSameScreens)
{
    // Every state is reached through the normal flow and not set directly, so the saved record
    // contains what play would leave in it.
    const int states[] = {ChallengeUI::kStateMap,      ChallengeUI::kStateScore,   ChallengeUI::kStateInstructions,
                          ChallengeUI::kStateComplete, ChallengeUI::kStateFailure, ChallengeUI::kStateAnimatingOut,
                          ChallengeUI::kStateDone};
    for (int state : states)
    {
        SCOPED_TRACE(testing::Message() << "state " << state);
        // The failure case uses up all lives, and the controller is shared by the loop.
        control->GetRunStats().Reset();
        SetTier(false);
        SetEvaluation(ChallengeControl::kPassed);
        ChallengeUI& screens = MakeUI();
        screens.InitSubScreens(control);
        switch (state)
        {
        case ChallengeUI::kStateMap:
            screens.ShowMap();
            break;
        case ChallengeUI::kStateScore:
            screens.ShowScore();
            // Some frames into the screen, its time and inner state have had a chance to move on
            // from their starting values, which a restore that merely opens the screen again would
            // not match.
            Frames(40);
            break;
        case ChallengeUI::kStateInstructions:
            ChooseOnMap(screens);
            Frames(20);
            break;
        case ChallengeUI::kStateComplete:
            // The second value is the finaleScore, the 200 looked for after the restore.
            screens.ShowComplete(ChallengeCompleteInfo{1500, 200, 2, 100});
            Frames(30);
            break;
        case ChallengeUI::kStateFailure:
            // The failure screen is reached by way of the score, and only when no life is left.
            LoseLives(3);
            screens.ShowScore();
            ASSERT_TRUE(RunUntilState(ChallengeUI::kStateFailure));
            Frames(10);
            break;
        case ChallengeUI::kStateAnimatingOut:
            ChooseOnMap(screens);
            ASSERT_TRUE(RunUntilState(ChallengeUI::kStateAnimatingOut));
            break;
        default:
            ChooseOnMap(screens);
            ASSERT_TRUE(RunUntilState(ChallengeUI::kStateDone));
            break;
        }
        // Makes sure the frames run above have not carried the flow past the state under test.
        ASSERT_EQ(screens.GetState(), state);
        ChallengeSaveData record;
        screens.SaveState(record);
        EXPECT_EQ(record.uistate, state);
        Vellum::Component* const parts[] = {screens.GetBackground(), screens.GetScore().GetScreen(),
                                            screens.GetInstructions().GetScreen(), screens.GetComplete().GetScreen(),
                                            screens.GetFailure().GetScreen()};
        // The visibility is noted before the next MakeUI, so that the old UI's screens need not be
        // looked at again afterwards.
        bool shown[5];
        for (int i = 0; i < 5; ++i)
        {
            shown[i] = Shown(parts[i]);
        }

        ChallengeUI& restored = MakeUI();
        restored.RestoreState(record);
        EXPECT_EQ(restored.GetState(), state);
        EXPECT_FLOAT_EQ(restored.GetTime(), record.uiTime);
        Vellum::Component* const again[] = {restored.GetBackground(), restored.GetScore().GetScreen(),
                                            restored.GetInstructions().GetScreen(), restored.GetComplete().GetScreen(),
                                            restored.GetFailure().GetScreen()};
        for (int i = 0; i < 5; ++i)
        {
            EXPECT_EQ(Shown(again[i]), shown[i]) << "screen " << i;
        }
        // The inner state is compared just for the screen that the saved state belongs to.
        if (state == ChallengeUI::kStateScore)
        {
            EXPECT_EQ(restored.GetScore().GetState(), record.resultMenuState);
        }
        if (state == ChallengeUI::kStateInstructions)
        {
            EXPECT_EQ(restored.GetInstructions().GetState(), record.instructMenuState);
        }
        if (state == ChallengeUI::kStateFailure)
        {
            EXPECT_EQ(restored.GetFailure().GetState(), record.finaleFailScreenState);
        }
        if (state == ChallengeUI::kStateComplete)
        {
            EXPECT_EQ(restored.GetComplete().GetInfo().finaleScore, 200);
            EXPECT_EQ(restored.GetComplete().GetStage(), record.finaleScreenTotalState);
        }
        if (state == ChallengeUI::kStateAnimatingOut)
        {
            // The saved challenge is set up again and the background leaves for play.
            EXPECT_TRUE(Plays(restored.GetBackground(), "animate_out"));
            // The restored UI has to run on as well as look right: it ends with the same result as
            // a departure that was not interrupted.
            ASSERT_TRUE(RunUntilState(ChallengeUI::kStateDone));
            EXPECT_EQ(restored.GetResult(), ChallengeUI::kStateInstructions);
        }
        if (state == ChallengeUI::kStateDone)
        {
            EXPECT_FALSE(Shown(restored.GetBackground()));
        }
    }
}

TEST_F(ChallengeUITest, RestoringABonusTiersDepartureStartsTheBonusRoundNotAnInstructedChallenge)
{
    SetTier(true);
    ChallengeUI& screens = MakeUI();
    ChooseOnMap(screens);
    Frames(1);
    ASSERT_EQ(screens.GetState(), ChallengeUI::kStateAnimatingOut);
    ChallengeSaveData record;
    screens.SaveState(record);
    // The saved state is the same one a regular challenge leaves by, so the restore has to take
    // the difference from the tier: no instructions, and the map as the result.
    ChallengeUI& restored = MakeUI();
    restored.RestoreState(record);
    EXPECT_FALSE(Shown(restored.GetInstructions().GetScreen()));
    ASSERT_TRUE(RunUntilState(ChallengeUI::kStateDone));
    EXPECT_EQ(restored.GetResult(), ChallengeUI::kStateMap);
}

TEST_F(ChallengeUITest, MissingOrDamagedScreensLeaveTheRoundFlowRunning)
{
    // The first variant is an empty text and stands for removed files. The others are damaged
    // copies of the first screen, and each is put in place of every screen.
    const std::vector<std::string> damaged = VellumTest::DamagedCopies(ScreenFile(kScreens[0]), 6, 6);
    std::vector<std::string> variants = {std::string()};
    variants.insert(variants.end(), damaged.begin(), damaged.end());
    for (size_t v = 0; v < variants.size(); ++v)
    {
        SCOPED_TRACE(testing::Message() << "variant " << v);
        // The files are changed inside the reset, so that the screens of this round come from the
        // variant and not from an earlier load.
        ResetScreens(
            [this, &variants, v]()
            {
                for (const char* name : kScreens)
                {
                    if (variants[v].empty())
                    {
                        files.Remove(std::string("ui/screens/") + name + ".uiscreen");
                    }
                    else
                    {
                        PutScreen(name, variants[v]);
                    }
                }
            });
        control->GetRunStats().Reset();
        SetTier(false);
        ChallengeUI& screens = MakeUI();
        ChooseOnMap(screens);
        // Without a usable screen there may be no animation to wait for. The flow still has to
        // reach its end, since play starts from there.
        ASSERT_TRUE(RunUntilState(ChallengeUI::kStateDone));
        LoseLives(3);
        screens.ShowScore();
        ASSERT_TRUE(RunUntilState(ChallengeUI::kStateDone));
        EXPECT_EQ(screens.GetResult(), ChallengeUI::kStateFailure);
        // Shown from the finished state, where the failure screen has just left the flow.
        screens.ShowComplete(ChallengeCompleteInfo{100, 0, 0, 100});
        ASSERT_TRUE(RunUntilState(ChallengeUI::kStateDone));
        // A damaged copy may still yield a screen, so a missing background and a report are
        // required just where the files are gone.
        if (variants[v].empty())
        {
            EXPECT_EQ(screens.GetBackground(), nullptr);
            EXPECT_GT(log.Reports().size(), 0u);
        }
        ChallengeSaveData record;
        screens.SaveState(record);
        // No values are compared here. Saving and restoring only have to get through with screens
        // that may be null.
        MakeUI().RestoreState(record);
    }
}
} // namespace
