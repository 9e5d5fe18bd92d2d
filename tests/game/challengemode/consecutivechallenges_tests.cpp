// The shipped challenges won by a run of one fruit, played as scripted rounds on the game task: "ComboTime"
// (six of any one fruit in a row) and "InOrder" (five of its challenge fruit in a row), each cut by the
// blade; a run broken by another fruit does not count, the unbroken run passes the condition and wins the
// round, and a run left in one round starts again in the next.
#include "tests/game/challengemode/challengecontroltesting.h"

#include "game/challengemode/basecondition.h"
#include "game/challengemode/challengeconditions.h"
#include "game/challengemode/challengetier.h"
#include "game/entities/slashentity.h"
#include "game/gametask/inputactions.h"

#include <gtest/gtest.h>

using namespace Pulpstrike;

namespace
{
class ConsecutiveChallengesTest : public PulpstrikeTest::ChallengeRunTest
{
protected:
    // A fruit of the type placed in the field and cut by the first blade, as a stroke through it cuts it.
    static void Cut(int type)
    {
        Fruit* fruit = PlaceFruit(type, Vector3(0.0f, 0.0f, 0.0f));
        const Vector3 stroke(60.0f, 10.0f, 0.0f);
        fruit->Slice(GetSlashEntity(0), 0, 0, &stroke);
    }
    static int Condition(const char* name)
    {
        const BaseCondition* condition =
            ChallengeControl::GetConditions().FindDefinition(Vellum::HashStringNoCase(name));
        return condition != nullptr ? condition->GetState() : -1;
    }
};
} // namespace

TEST_F(ConsecutiveChallengesTest, ComboTimeAndInOrderAreWonByTheRunTheyAskFor)
{
    const int apple = FruitTypeFromName(Vellum::HashStringNoCase("apple"), false);
    const int plum = FruitTypeFromName(Vellum::HashStringNoCase("plum"), false);
    const struct
    {
        const char* challenge;
        const char* condition;
        int runLength;
        bool challengeFruit; // the run is of the round's challenge fruit (else of plums)
    } cases[] = {
        {"ComboTime", "ConsecutiveAny6", 6, false},
        {"InOrder", "Consecutive5", 5, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.challenge);
        BeginChallenge(c.challenge, true);
        ChallengeControl* control = Control();
        ASSERT_EQ(control->GetState(), ChallengeControl::kStatePlaying);
        ChallengeTier* tier = control->GetCurrentTier();
        const int passed = tier->GetPassed();
        const int type = c.challengeFruit ? control->GetChallengeFruitType() : plum;
        ASSERT_GE(type, 0);
        const int other = type == apple ? plum : apple;

        // One short of the run, then another fruit: not yet.
        for (int i = 0; i < c.runLength - 1; ++i)
        {
            Cut(type);
        }
        Cut(other);
        control->Update(1.0f / 60.0f);
        EXPECT_EQ(Condition(c.condition), EVAL_UNDECIDED) << "the run was broken";
        EXPECT_EQ(control->GetEvaluation(), EVAL_UNDECIDED);

        // The whole run wins the round.
        for (int i = 0; i < c.runLength; ++i)
        {
            Cut(type);
        }
        EXPECT_EQ(Condition(c.condition), EVAL_PASSED);
        control->Update(1.0f / 60.0f);
        EXPECT_EQ(control->GetState(), ChallengeControl::kStateUi) << "the round is over";
        EXPECT_EQ(tier->GetPassed(), passed + 1) << "and won";
    }
}

TEST_F(ConsecutiveChallengesTest, ARunLeftInTheLastRoundDoesNotCountInTheNext)
{
    const int apple = FruitTypeFromName(Vellum::HashStringNoCase("apple"), false);
    BeginChallenge("ComboTime", true);
    for (int i = 0; i < 5; ++i)
    {
        Cut(apple);
    }
    ASSERT_EQ(Condition("ConsecutiveAny6"), EVAL_UNDECIDED) << "five of six";
    BeginChallenge("ComboTime", true);
    Cut(apple);
    EXPECT_EQ(GetSameTypeStreak(), 1) << "the new round's first cut";
    EXPECT_EQ(Condition("ConsecutiveAny6"), EVAL_UNDECIDED);
}
