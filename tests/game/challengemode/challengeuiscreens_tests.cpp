// Each screen between challenges on its compiled screen: the instructions' lives and skip, the score
// screen's bonus rows, texts, rank and skip, and the complete and failure screens' staged counting and the
// complete screen's achievements.
#include "tests/game/challengemode/challengeuitesting.h"

#include "engine/types/stringhash.h"
#include "engine/userinterface/components/componentbutton.h"
#include "engine/userinterface/componenttext.h"
#include "game/challengemode/componentchallengescore.h"
#include "game/challengemode/componentchallengetotalscore.h"
#include "game/hud/componenttextvalue.h"
#include "game/save/achievementmanager.h"
#include "game/save/savedata.h"
#include "game/utils/stringtables.h"

#include <gtest/gtest.h>

using namespace Pulpstrike;

namespace
{
using PulpstrikeTest::ChallengeUITest;

std::string TextOf(Vellum::Component* part)
{
    auto* text = part != nullptr ? part->Cast<Vellum::ComponentText>() : nullptr;
    return text != nullptr ? text->GetText().c_str() : "<none>";
}

// -1 marks a missing part or one of another type. It differs from the 0 of a counter that has not
// moved, so a check for 0 cannot pass on an absent counter.
float ShownScore(Vellum::Component* counter)
{
    auto* score = dynamic_cast<ComponentChallengeScore*>(counter);
    return score != nullptr ? score->GetDisplayedScore() : -1.0f;
}

TEST_F(ChallengeUITest, TheInstructionsShowTheLivesLeftAndCannotBeSkipped)
{
    ChallengeUI& screens = MakeUI();
    screens.InitSubScreens(control);
    ChallengeUIInstructions& instructions = screens.GetInstructions();
    // The failures have to be in the run stats before Show, because the crosses are checked right
    // after it with no frame between. Two of three lives lost leave cross3 alone.
    LoseLives(2);
    instructions.Show();
    Vellum::Component* screen = instructions.GetScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(Shown(Part(screen, "@misscounters.cross1")));
    EXPECT_FALSE(Shown(Part(screen, "@misscounters.cross2")));
    EXPECT_TRUE(Shown(Part(screen, "@misscounters.cross3")));
    EXPECT_TRUE(Plays(Part(screen, "@instructions"), "transition_up"));

    auto* skip = dynamic_cast<Vellum::ComponentButton*>(Part(screen, "skipButton"));
    ASSERT_NE(skip, nullptr);
    // Starting from false, a true afterwards proves that the screen took the press, even though
    // the press skips nothing.
    bool handled = false;
    skip->m_onButtonPressed.Invoke(skip, handled);
    EXPECT_TRUE(handled);
    Frames(10);
    EXPECT_EQ(instructions.GetState(), ChallengeUIInstructions::kStateShowing);
    // Ten frames have already run. The 2.6 s of animate_in are 156 frames, so about 146 remain,
    // and passing 150 also takes part of animate_out. The limit of 600 keeps a stuck screen from
    // hanging the test.
    int frames = 0;
    for (; frames < 600 && instructions.GetState() != ChallengeUIInstructions::kStateFinished; ++frames)
    {
        ui->Update(1.0f / 60.0f);
        instructions.Update();
    }
    // It stays for its animate_in (2.6 s) and leaves in its animate_out.
    EXPECT_GT(frames, 150);
    EXPECT_EQ(instructions.GetState(), ChallengeUIInstructions::kStateFinished);
}

TEST_F(ChallengeUITest, ThePluralTextsTakeTheirCountAtTheirOneIntegerPlaceOnly)
{
    // Counts 0 and 1 have their own texts; from 2 on the third text is the format. It is filled in
    // only when it holds exactly one integer place. "%s%n" and "%i of %i" would ask for arguments
    // that are not there, so they come out unchanged, as does the lone percent sign of "100%". In
    // "%i%% done" the doubled sign is no place and prints as one.
    const struct
    {
        int count;
        const char* more;
        const char* expected;
    } cases[] = {
        {0, "%i combos", "no combos"},
        {1, "%i combos", "one combo"},
        {2, "%i combos", "2 combos"},
        {12, "x%d", "x12"},
        {5, "%s%n", "%s%n"},
        {5, "%i of %i", "%i of %i"},
        {5, "100%", "100%"},
        {7, "%i%% done", "7% done"},
    };
    for (const auto& c : cases)
    {
        char out[128];
        ChallengeUIScore::FormatCount(out, sizeof(out), c.count, "no combos", "one combo", c.more);
        EXPECT_STREQ(out, c.expected) << c.more;
    }
}

TEST_F(ChallengeUITest, APassedChallengesScoreShowsItsBonusesTextsAndRank)
{
    // The totals lie one point below and exactly on two rank limits: 199 and 200, 299 and 300. A
    // total on the limit already earns the higher rank.
    const struct
    {
        int total;
        const char* rank;
    } cases[] = {{199, "triggerRank0"}, {200, "triggerRank1"}, {299, "triggerRank1"}, {300, "triggerRank2"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.total);
        // Run stats and game stats both start over for each case; otherwise the totals would add
        // up (199 + 200 = 399) and the ranks would be wrong.
        control->GetRunStats().Reset();
        control->GetRunStats().AddChallengeScore(c.total);
        save.ResetGameStats();
        // One slash on otherwise empty stats leads to the miss text and the no-combos text
        // expected below.
        save.SetStat("slashes", 1, false, false);
        SetEvaluation(ChallengeControl::kPassed);
        const float mods[ChallengeScoreBonus::kBonusCount] = {1.0f, 1.0f, 2.0f};
        ChallengeScoreBonus& bonus = control->GetScoreBonus();
        // The order matters: Reset starts the round's bonuses, the reaction time is recorded into
        // them, and ComputeEndBonuses turns them into points using conditions that already say
        // kPassed. All of it comes before Show, since the rows are read with no update after it.
        bonus.Reset(true, mods);
        bonus.RecordReactionTime(0.75f);
        bonus.ComputeEndBonuses(ChallengeControl::GetConditions());
        ChallengeUI& screens = MakeUI();
        screens.InitSubScreens(control);
        ChallengeUIScore& score = screens.GetScore();
        score.Show();
        Vellum::Component* screen = score.GetScreen();
        ASSERT_NE(screen, nullptr);
        EXPECT_FALSE(Shown(Part(screen, "resultsContainer.Fail")));
        EXPECT_TRUE(Shown(Part(screen, "resultsContainer.Success")));
        for (int i = 0; i < 3; ++i)
        {
            // The row's string is appended with no separator, so any dot the path needs must be
            // part of it. Row i has to belong to bonus i, as the comparison below uses the same
            // index.
            auto* row = dynamic_cast<ComponentTextValue*>(
                Part(screen, (std::string("resultsContainer.BonusList") + ChallengeUIScore::kBonusRows[i]).c_str()));
            ASSERT_NE(row, nullptr) << i;
            EXPECT_EQ(row->GetValue(), bonus.GetBonus(i)) << i;
        }
        // Without this check the rows could agree with the bonuses merely by both being zero.
        EXPECT_GT(bonus.GetBonus(ChallengeScoreBonus::kReflex), 0);
        EXPECT_EQ(TextOf(Part(screen, "@reflexTime")), "0.75");
        EXPECT_EQ(TextOf(Part(screen, "@comboAmount")), GetLocalisedString("QV_MOXY_CHALLENGE_NO_COMBOS"));
        EXPECT_EQ(TextOf(Part(screen, "@missAmount")), GetLocalisedString("QV_MOXY_CHALLENGE_MISS"));
        // Not recursive: the trigger must play on the rank part itself, not on one of its
        // children.
        EXPECT_TRUE(Plays(Part(screen, "@rank"), c.rank, false));
    }
}

TEST_F(ChallengeUITest, TheScoreScreensSkipWaitsForTheResultsAndTheTotalsDelay)
{
    SetTier(false);
    ChallengeUI& screens = MakeUI();
    screens.InitSubScreens(control);
    ChallengeUIScore& score = screens.GetScore();
    // OnSkip reports the press as handled whether or not it skips anything, so each step below
    // judges the effect by the state or by the animation of the results.
    auto press = [&score]()
    {
        bool handled = false;
        score.OnSkip(nullptr, handled);
        EXPECT_TRUE(handled);
    };
    // Failure results: nothing to skip.
    SetEvaluation(ChallengeControl::kFailed);
    score.Show();
    for (int i = 0; i < 600 && score.GetState() == ChallengeUIScore::kStateAnimatingIn; ++i)
    {
        Frames(1);
        score.Update();
    }
    ASSERT_EQ(score.GetState(), ChallengeUIScore::kStateFailure);
    press();
    EXPECT_EQ(score.GetState(), ChallengeUIScore::kStateFailure);

    // The same score screen is shown again from its failure state, so Show has to bring it back to
    // animating in with the new evaluation.
    SetEvaluation(ChallengeControl::kPassed);
    score.Show();
    for (int i = 0; i < 600 && score.GetState() == ChallengeUIScore::kStateAnimatingIn; ++i)
    {
        ui->Update(1.0f / 60.0f);
        score.Update();
    }
    ASSERT_EQ(score.GetState(), ChallengeUIScore::kStateSuccess);
    Vellum::Component* results = Part(score.GetScreen(), "@resultsContainer");
    press();
    EXPECT_TRUE(Plays(results, "animate_trigger", false)) << "skipped within the first 0.6 s";
    // 40 frames are about 0.67 s, just past the 0.6 s in which a skip is refused. After them only
    // the total's delay can hold the next press back.
    for (int i = 0; i < 40; ++i)
    {
        ui->Update(1.0f / 60.0f);
        score.Update();
    }
    Vellum::Component* delay = Part(score.GetScreen(), "@scoreContainer.scoreCounterTotalDelay");
    ASSERT_NE(delay, nullptr);
    delay->PlayAnimation(Vellum::AsciiString("animate_trigger"), true);
    press();
    EXPECT_TRUE(Plays(results, "animate_trigger", false)) << "skipped while the total's delay plays";
    // With the delay stopped neither condition holds any more, and the press moves the results
    // from animate_trigger to animate_idle.
    delay->StopAllAnimations(true);
    press();
    EXPECT_FALSE(Plays(results, "animate_trigger", false));
    EXPECT_TRUE(Plays(results, "animate_idle", false));
}

// The complete screen's counter: the run's total without the lives and finale at first, then both added in.
TEST_F(ChallengeUITest, TheCompleteScreenCountsInTheFinaleThenTheLivesAndReportsItsAchievements)
{
    files.Put("textures/hud/hud_unlocked_dialog.tex", "");
    // The list must be in place before Load runs in the loop. The second achievement has a total
    // of 3, which only a run with all three lives left reaches.
    files.Put(AchievementManager::kListFile,
              "<?xml version=\"1.0\"?><achievementManagerFile>"
              "<achievement id=\"bandito_2000_or_under\" name=\"A1\" score=\"10\" type=\"SPECIFIC\" total=\"1\" "
              "specific_type=\"bandito_2000_or_under\" mode=\"NEW_MODE\" texture=\"achievements/badge_star\"/>"
              "<achievement id=\"bandito_complete_lives\" name=\"A2\" score=\"10\" type=\"SPECIFIC\" total=\"3\" "
              "specific_type=\"bandito_complete_lives\" mode=\"NEW_MODE\" texture=\"achievements/badge_star\"/>"
              "</achievementManagerFile>");
    // 2000 is the highest total that still counts as "or under" and 2001 the first that does not.
    // The second case also has a finale score and one lost life, so neither achievement may
    // unlock.
    const struct
    {
        int runTotal;
        int finale;
        int livesLost;
        bool under;
        bool allLives;
    } cases[] = {{2000, 0, 0, true, true}, {2001, 150, 1, false, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.runTotal);
        // Unlocks and queued entries of the first case would otherwise still be there when the
        // second case expects none.
        save.que.clear();
        save.unlocked.clear();
        AchievementManager::GetInstance().Load();
        control->GetRunStats().Reset();
        control->GetRunStats().AddChallengeScore(c.runTotal);
        LoseLives(c.livesLost);
        const int lives = 3 - c.livesLost;
        ChallengeUI& screens = MakeUI();
        screens.InitSubScreens(control);
        ChallengeUIComplete& complete = screens.GetComplete();
        complete.Show(ChallengeCompleteInfo{c.runTotal, c.finale, lives, 100});
        auto* counter = dynamic_cast<ComponentChallengeTotalScore*>(Part(complete.GetScreen(), "@scoreCounterTotal"));
        ASSERT_NE(counter, nullptr);
        // The counter starts at 2000 - 300 - 0 = 1700 in the first case and at 2001 - 200 - 150 =
        // 1651 in the second.
        EXPECT_FLOAT_EQ(counter->GetDisplayedScore(), float(c.runTotal - 100 * lives - c.finale));
        // Without a finale score the counter starts at once.
        EXPECT_EQ(Plays(counter, "animate_trigger"), c.finale == 0);
        EXPECT_EQ(TextOf(Part(complete.GetScreen(), "@finaleScore")), std::to_string(c.finale));
        for (int i = 1; i <= 3; ++i)
        {
            const std::string n = std::to_string(i);
            EXPECT_EQ(Shown(Part(complete.GetScreen(), ("@lifeScore" + n).c_str())), i <= lives);
            EXPECT_EQ(Shown(Part(complete.GetScreen(), ("@cross" + n).c_str())), i <= lives);
        }
        // -1 means the stage was not seen yet. Only the first target met in stage 1 is kept: the
        // total with the finale but still without the lives, 2001 - 200 = 1801 in the second case.
        int stageTwoTarget = -1;
        for (int i = 0; i < 3600 && complete.GetState() != ChallengeUIComplete::kStateGone; ++i)
        {
            ui->Update(1.0f / 60.0f);
            complete.Update();
            if (complete.GetStage() == 1 && stageTwoTarget < 0)
            {
                stageTwoTarget = counter->GetTargetOverride();
            }
        }
        ASSERT_EQ(complete.GetState(), ChallengeUIComplete::kStateGone);
        EXPECT_EQ(stageTwoTarget, c.runTotal - 100 * lives);
        EXPECT_EQ(int(counter->GetDisplayedScore()), c.runTotal);
        // Status 2 is the unlocked one. Both sides are compared as booleans, so a status of 0 or 1
        // counts as not unlocked.
        EXPECT_EQ(save.GetUnlockStatus(Vellum::HashStringNoCase("bandito_2000_or_under")) == 2, c.under);
        EXPECT_EQ(save.GetUnlockStatus(Vellum::HashStringNoCase("bandito_complete_lives")) == 2, c.allLives);
    }
    // The manager is a single shared instance, so it is released here rather than left loaded for
    // later tests.
    AchievementManager::GetInstance().Release();
}

TEST_F(ChallengeUITest, TheFailureScreenCountsTheRunUpFromNothingThenLeaves)
{
    control->GetRunStats().AddChallengeScore(640);
    ChallengeUI& screens = MakeUI();
    screens.InitSubScreens(control);
    ChallengeUICompleteFailure& failure = screens.GetFailure();
    failure.Show();
    Vellum::Component* counter = Part(failure.GetScreen(), "@scoreCounterTotal");
    EXPECT_FLOAT_EQ(ShownScore(counter), 0.0f);
    bool handled = false;
    auto* skip = dynamic_cast<Vellum::ComponentButton*>(Part(failure.GetScreen(), "skipButton"));
    ASSERT_NE(skip, nullptr);
    // The press is taken, yet the count goes on: the sample below still finds it between 0 and
    // 640.
    skip->m_onButtonPressed.Invoke(skip, handled);
    EXPECT_TRUE(handled);
    float halfway = -1.0f;
    for (int i = 0; i < 3600 && failure.GetState() == ChallengeUICompleteFailure::kStateAnimatingIn; ++i)
    {
        ui->Update(1.0f / 60.0f);
        failure.Update();
        // Takes one sample at the 21st update. If the screen leaves before that, halfway stays -1
        // and the check for above 0 fails.
        halfway = i == 20 ? ShownScore(counter) : halfway;
    }
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 640.0f);
    EXPECT_EQ(int(ShownScore(counter)), 640);
    ASSERT_EQ(failure.GetState(), ChallengeUICompleteFailure::kStateLeaving);
    EXPECT_TRUE(Plays(failure.GetScreen(), "animate_out"));

    // The state is saved before MakeUI, which destroys the UI that screens and failure refer to;
    // neither may be used after it.
    ChallengeSaveData record;
    failure.SaveState(record);
    ChallengeUI& restored = MakeUI();
    restored.InitSubScreens(control);
    // No Show and no frame follow: the restore alone must give the leaving state and the full 640.
    restored.GetFailure().RestoreState(record);
    EXPECT_EQ(restored.GetFailure().GetState(), ChallengeUICompleteFailure::kStateLeaving);
    EXPECT_EQ(int(ShownScore(Part(restored.GetFailure().GetScreen(), "@scoreCounterTotal"))), 640);
}
} // namespace
