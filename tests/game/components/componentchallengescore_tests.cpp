// The challenge screens' counting scores: counting to the challenge's score and to a set total, the arrival's
// trigger played once per count, and the builders under their type names.
#include "engine/userinterface/componentbuilder.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "game/components/componentchallengescore.h"
#include "game/components/componentchallengetotalscore.h"
#include "game/gametask/gametask.h"
#include "game/challengemode/challengecontrol.h"
#include "tests/game/gameworktesting.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Pulpstrike;

namespace
{
// The fixture gives each test a running challenge with a score of 300, the target a component
// counts to while no total has been set. The count moves only through Update, so the tests drive
// time themselves with fixed steps and then read the value, the state flags and the trigger count.
class ChallengeScoreTest : public PulpstrikeTest::GameWorkTest
{
protected:
    void SetUp() override
    {
        GameWorkTest::SetUp();
        gameWork.modeControl = new ChallengeControl();
        gameWork.score = 300;
    }

    // Frames of 0.1 s until the count stops (at most 5 s).
    static void CountOut(ComponentChallengeScore& score)
    {
        // The cap of 50 steps keeps a count that never stops from hanging the run. The loop ends
        // silently there, so callers check the value or the finished flag afterwards.
        for (int i = 0; i < 50 && score.IsCounting(); ++i)
        {
            score.Update(0.1f);
        }
    }
};
} // namespace

TEST_F(ChallengeScoreTest, CountsUpToTheChallengesScoreAndTriggersOnceOnArriving)
{
    ComponentChallengeScore score;
    EXPECT_EQ(score.GetTypeInfo()->GetName(), "ComponentChallengeScore");
    score.StartCounting();
    // Half a second has to fall inside the count: the two checks below need a value strictly
    // between 0 and 300.
    score.Update(0.5f);
    EXPECT_GT(score.GetValue(), 0.0f);
    EXPECT_LT(score.GetValue(), 300.0f);
    EXPECT_EQ(score.GetTriggerCount(), 0);
    CountOut(score);
    EXPECT_FLOAT_EQ(score.GetValue(), 300.0f);
    EXPECT_TRUE(score.IsFinished());
    EXPECT_EQ(score.GetText(), "300");
    EXPECT_EQ(score.GetTriggerCount(), 1);
    score.Update(0.1f);
    EXPECT_EQ(score.GetTriggerCount(), 1) << "arrived once, triggered once";

    // Reset puts the value and both flags back but leaves the trigger count at 1, which is why the
    // arrival forced by Finish below makes it 2.
    score.Reset();
    EXPECT_FLOAT_EQ(score.GetValue(), 0.0f);
    EXPECT_FALSE(score.IsCounting());
    EXPECT_FALSE(score.IsFinished());
    score.Finish();
    EXPECT_FLOAT_EQ(score.GetValue(), 300.0f);
    EXPECT_EQ(score.GetTriggerCount(), 2);
}

TEST_F(ChallengeScoreTest, WithoutAChallengeTheTargetIsZero)
{
    // The score set in SetUp is still 300, so a target of 0 comes from the missing mode control
    // and not from an empty score.
    DeleteModeControl();
    ComponentChallengeScore score;
    EXPECT_EQ(score.GetTarget(), 0);
}

TEST_F(ChallengeScoreTest, TheTotalCountsToTheChallengesScoreUntilSetThenToEachHigherTotal)
{
    ComponentChallengeTotalScore total;
    EXPECT_EQ(total.GetTypeInfo()->GetName(), "ComponentChallengeTotalScore");
    EXPECT_TRUE(total.GetTypeInfo()->IsA(ComponentChallengeScore::GetStaticType()));
    EXPECT_EQ(total.GetTargetOverride(), ComponentChallengeScore::kNoTargetOverride);
    EXPECT_EQ(total.GetTarget(), 300);

    // SetTotal starts the count itself; no StartCounting call is needed.
    total.SetTotal(500);
    EXPECT_TRUE(total.IsCounting());
    CountOut(total);
    EXPECT_FLOAT_EQ(total.GetValue(), 500.0f);
    EXPECT_EQ(total.GetTriggerCount(), 1);

    // The cases run in order on the same component, which has already arrived at 500. An equal
    // total (500) and a lower one (120) leave it finished, while 900 starts a new count.
    const struct
    {
        int value;
        bool restarts;
    } cases[] = {{500, false}, {120, false}, {900, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        const int triggers = total.GetTriggerCount();
        total.SetTotal(c.value);
        EXPECT_EQ(total.GetTargetOverride(), c.value) << "stored in every case";
        EXPECT_EQ(total.IsCounting(), c.restarts);
        EXPECT_EQ(total.IsFinished(), !c.restarts);
        // Returns at once for the two totals that start nothing, so their trigger count has to
        // stay as it was.
        CountOut(total);
        EXPECT_EQ(total.GetTriggerCount(), triggers + (c.restarts ? 1 : 0));
    }
    EXPECT_FLOAT_EQ(total.GetValue(), 900.0f);
}

TEST(ChallengeScoreBuilders, TheGameRegistersBothUnderTheirTypeNames)
{
    RegisterGameComponentBuilders();
    Vellum::UserInterfaceManager* ui = Vellum::UserInterfaceManager::GetInstance();
    for (const char* name : {"ComponentChallengeScore", "ComponentChallengeTotalScore"})
    {
        SCOPED_TRACE(name);
        Vellum::IComponentBuilder* builder = ui->FindBuilder(Vellum::AsciiString(name));
        ASSERT_NE(builder, nullptr);
        // The builder hands over a raw pointer, and the unique_ptr deletes the component at the
        // end of each pass.
        std::unique_ptr<Vellum::Component> made(builder->Create());
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetTypeInfo()->GetName(), name);
    }
}
