// The challenge screen's counters: the count to the last challenge's score, the hand-over to the total,
// the total's target, the display limit and the recorded score parts.
#include "game/challengemode/challengecontrol.h"
#include "game/challengemode/componentchallengescore.h"
#include "game/challengemode/componentchallengetotalscore.h"
#include "tests/game/components/componenttesting.h"

using namespace Pulpstrike;

namespace
{
// Both counters stand on one screen with a live challenge controller in mode 1. The test passes no
// pointer from one part to another, so the score has to find the total and the limit text in the
// component tree; their names and nesting matter.
class ChallengeCountersTest : public PulpstrikeTest::GameComponentTest
{
protected:
    ChallengeCountersTest()
    {
        control = new ChallengeControl();
        gameWork.modeControl = control;
        gameWork.gameMode = 1;
        score = Make<ComponentChallengeScore>(screen, "totalScore", "ComponentChallengeScore");
        Vellum::Component* container = Add(screen, "scoreContainer", "ComponentVisual");
        total = Make<ComponentChallengeTotalScore>(container, "scoreCounterTotal", "ComponentChallengeTotalScore");
        limitText = Add(screen, "limitText", "ComponentText");
        // The loaded event is sent by hand once the other parts exist, because it is what hides
        // limitText.
        bool handled = false;
        score->m_onFinishedLoadingEvent.Invoke(score, handled);
    }

    // Calls the handler directly and plays no animation, so a counter started this way never has
    // an "animate_trigger" running.
    void Start(ComponentChallengeScore* counter)
    {
        bool handled = false;
        counter->OnTrigger(screen, Vellum::AsciiString("animate_trigger"), handled);
    }
    // Updates of 0.1 s until both counters have stopped moving (at most 300).
    void CountOut()
    {
        // Stillness is judged on the sum of both numbers, so the count goes on through the
        // hand-over. The i > 2 lets the first three rounds pass without movement. The score is
        // updated first, so a total it starts can step in the same round.
        for (int i = 0; i < 300; ++i)
        {
            const float before = score->GetDisplayedScore() + total->GetDisplayedScore();
            score->Update(0.1f);
            total->Update(0.1f);
            if (score->GetDisplayedScore() + total->GetDisplayedScore() == before && i > 2)
            {
                return;
            }
        }
    }

    ChallengeControl* control = nullptr;
    ComponentChallengeScore* score = nullptr;
    ComponentChallengeTotalScore* total = nullptr;
    Vellum::Component* limitText = nullptr;
};
} // namespace

TEST_F(ChallengeCountersTest, TheScoreCountsToTheLastChallengeThenHandsOverToTheTotal)
{
    EXPECT_FALSE(limitText->IsEnabled()) << "hidden once loaded";
    // The last challenge gives 300 and the running total 500, so the two counters end on different
    // numbers.
    control->CompleteChallenge(200);
    control->CompleteChallenge(300);
    // Each part is a factor times a count, saved as a rounded number: 2.5 x 3 = 7.5 becomes 8, 10
    // x 4 stays 40, and 0.4 x 6 = 2.4 becomes 2.
    control->SetScorePart(0, 2.5f, 3);
    control->SetScorePart(1, 10.0f, 4);
    control->SetScorePart(2, 0.4f, 6);
    score->Update(0.1f);
    EXPECT_EQ(score->GetDisplayedScore(), 0.0f) << "not started";

    Start(score);
    score->Update(0.1f);
    EXPECT_EQ(int(score->GetDisplayedScore()), 180) << "0.1 s x 300 x 6";
    EXPECT_EQ(score->GetDisplayText(), "180");
    EXPECT_FALSE(total->IsCounting());
    CountOut();
    EXPECT_EQ(score->GetDisplayText(), "300");
    EXPECT_TRUE(score->IsCountFinished());
    EXPECT_TRUE(total->IsCounting()) << "started by the score's arrival";
    EXPECT_EQ(total->GetDisplayText(), "500") << "the running total";
    EXPECT_TRUE(total->IsCountFinished());
    EXPECT_EQ(save.GetStat("fruitScore"), 8);
    EXPECT_EQ(save.GetStat("sliceScore"), 40);
    EXPECT_EQ(save.GetStat("reflexScore"), 2);
    EXPECT_EQ(save.GetStat("challenge_complete"), 2);
}

TEST_F(ChallengeCountersTest, OutsideTheChallengeModeStartedCountersNeverMove)
{
    control->CompleteChallenge(300);
    // The controller stays in place; the mode alone keeps the counters still.
    gameWork.gameMode = 0;
    Start(score);
    CountOut();
    EXPECT_EQ(score->GetDisplayedScore(), 0.0f);
}

TEST_F(ChallengeCountersTest, ATargetAlreadyShownWaitsForTheTriggerAnimationToBeSeen)
{
    // With no challenge completed the target is 0, which is already the number shown.
    Start(score);
    score->Update(0.1f);
    EXPECT_TRUE(score->IsCounting());
    EXPECT_FALSE(score->IsCountFinished()) << "no \"animate_trigger\" playing: nothing reported";
}

TEST_F(ChallengeCountersTest, TheTotalsTargetStartsACountOnlyAboveTheShownNumber)
{
    control->CompleteChallenge(100);
    // The shown number is 0, so a target of 0 has nothing to count. -1 means no override and
    // starts no count either, although the running total of 100 lies above 0.
    const struct
    {
        int target;
        bool counts;
    } cases[] = {{0, false}, {-1, false}, {250, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.target);
        // Ends a count left by an earlier case, which would otherwise answer for this one.
        total->StopCounting();
        total->SetTarget(c.target);
        EXPECT_EQ(total->GetTargetOverride(), c.target);
        EXPECT_EQ(total->IsCounting(), c.counts);
    }
    // The override of 250 wins over the running total of 100.
    CountOut();
    EXPECT_EQ(total->GetDisplayText(), "250");
    total->SetTarget(-1);
    EXPECT_EQ(total->GetTargetScore(), 100) << "no override: the running total";
}

TEST_F(ChallengeCountersTest, AboveTheLimitTheLimitShowsWithItsText)
{
    control->CompleteChallenge(123456789);
    Start(score);
    // A step of 0.1 s covers 60% of the target, so even this number is reached within a few
    // updates.
    CountOut();
    EXPECT_EQ(score->GetDisplayText(), "99999999");
    EXPECT_TRUE(limitText->IsEnabled());
    score->ResetCount();
    EXPECT_TRUE(limitText->IsEnabled()) << "judged on the number before the reset";
    EXPECT_EQ(score->GetDisplayText(), "0");
    // The second reset finds 0 as the shown number and therefore hides the text.
    score->ResetCount();
    EXPECT_FALSE(limitText->IsEnabled());
}

TEST_F(ChallengeCountersTest, JumpingToTheEndShowsTheTargetAndStartsTheTotal)
{
    control->CompleteChallenge(420);
    // No trigger is needed: the jump sets the number at once and starts the total just as a
    // finished count does.
    score->JumpToEnd();
    EXPECT_EQ(score->GetDisplayText(), "420");
    EXPECT_TRUE(total->IsCounting());
    EXPECT_FALSE(limitText->IsEnabled());

    // Without a challenge controller the shown number stays.
    DeleteModeControl();
    score->JumpToEnd();
    EXPECT_EQ(score->GetDisplayText(), "420");
}
