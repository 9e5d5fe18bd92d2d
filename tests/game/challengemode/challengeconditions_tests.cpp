// The challenge conditions: reading their file, what each type counts, and how their states fold into the
// challenge's evaluation during play and at its end.
#include "tests/game/challengemode/challengedatatesting.h"

#include "game/challengemode/conditiontime.h"
#include "game/modes/gamescore.h"

#include <vector>

using namespace Pulpstrike;

namespace
{
// The number of fruit the wave services report as still in play. It lives outside the fixture
// because the lambda that returns it captures nothing, and SetUp clears it so that no test
// inherits a count.
int s_liveFruit = 0;

// Tests work in a fixed order: LoadConditions defines, Start picks the active conditions, Stat
// changes their counts, Update folds their states into the evaluation, and EndEvaluate applies the
// final rule.
class ConditionsTest : public PulpstrikeTest::ChallengeDataTest
{
protected:
    void SetUp() override
    {
        ChallengeDataTest::SetUp();
        s_liveFruit = 0;
        // Only the live-fruit count is answered here; the TIME conditions need it to know when the
        // last fruit has gone.
        SetChallengeWaveServices({nullptr, nullptr, [] { return s_liveFruit; }});
    }

    // Starting again begins a new evaluation, so one test can run several sets in turn. A name
    // without a definition is logged and left out of the active ones.
    void Start(const std::vector<const char*>& names)
    {
        std::vector<Vellum::u32> ids;
        for (const char* name : names)
        {
            ids.push_back(Id(name));
        }
        conditions.Start(ids);
    }
    // A statistic of the game changes, as the save data reports it.
    void Stat(const char* name, int value)
    {
        save.SetStat(name, value, false, false);
        // Reported by hand, because the save passes its changes on only while a controller exists.
        conditions.OnStatChanged();
    }

    // A reference to the conditions the controller class shares, not a copy, so what a test loads
    // or starts here is what the game code sees.
    ChallengeConditions& conditions = ChallengeControl::GetConditions();
};

// The total is the threshold and result says what reaching it means, PASSED when absent. Apples10
// therefore passes at 10 apples, while NoBomb fails at the first bomb.
const char* const kDefinitions =
    "<condition name=\"Apples10\" type=\"STATS\" specific_type=\"apple\" total=\"10\"/>"
    "<condition name=\"ApplesAtEnd\" type=\"STATS\" specific_type=\"apple\" total=\"10\" evaluateOnEnd=\"true\"/>"
    "<condition name=\"NoBomb\" type=\"STATS\" specific_type=\"bombs\" total=\"1\" result=\"FAIL\"/>"
    "<condition name=\"NoBombLower\" type=\"STATS\" specific_type=\"bombs\" total=\"1\" result=\"fail\"/>"
    "<condition name=\"NoDrop\" type=\"STATS\" specific_type=\"drops\" total=\"1\" result=\"FAIL\"/>"
    "<condition name=\"Score50\" type=\"score\" total=\"50\"/>";

TEST_F(ConditionsTest, TheStatesFoldFailuresFirstDuringPlayAndByTheFinalRuleAtTheEnd)
{
    LoadConditions(kDefinitions);
    struct Case
    {
        const char* what;
        std::vector<const char*> names;
        int apples, bombs;
        int inPlay, atEnd;
    };
    // At the end, what never triggered is settled by its outcome: NoBomb with 0 bombs counts as
    // passed, but Apples10 with 9 apples counts as failed. An empty set passes.
    const Case cases[] = {
        {"a FAIL and a PASSED condition reached in one frame", {"Apples10", "NoBomb"}, 10, 1, EVAL_FAILED, EVAL_FAILED},
        {"FAIL conditions that never trigger", {"NoBomb", "NoDrop"}, 4, 0, EVAL_UNDECIDED, EVAL_PASSED},
        {"\"fail\" in lower case", {"NoBombLower"}, 0, 1, EVAL_FAILED, EVAL_FAILED},
        {"a PASSED goal reached", {"Apples10"}, 10, 0, EVAL_PASSED, EVAL_PASSED},
        {"a goal missed", {"Apples10", "NoBomb"}, 9, 0, EVAL_UNDECIDED, EVAL_FAILED},
        {"an end-only goal reached", {"ApplesAtEnd"}, 12, 0, EVAL_UNDECIDED, EVAL_PASSED},
        {"no conditions", {}, 0, 0, EVAL_UNDECIDED, EVAL_PASSED},
    };
    for (const Case& c : cases)
    {
        // Apples are reported before bombs, so without the reset the bomb of an earlier row would
        // still be in the save at the first report.
        save.ResetGameStats();
        Start(c.names);
        Stat("apple", c.apples);
        Stat("bombs", c.bombs);
        // Both counts have changed before this single Update, so the first row really folds a pass
        // and a failure in one frame.
        conditions.Update(1.0f / 60.0f);
        EXPECT_EQ(conditions.GetEvaluation(), c.inPlay) << c.what;
        conditions.EndEvaluate();
        EXPECT_EQ(conditions.GetEvaluation(), c.atEnd) << c.what;
    }
}

TEST_F(ConditionsTest, ADecidedEvaluationHoldsAndAnEndOnlyGoalCountsItsFinalValue)
{
    LoadConditions(kDefinitions);
    Start({"Apples10"});
    Stat("apple", 10);
    // Folds the reached goal into the evaluation while the count is still 10; the drop to 0 comes
    // after it.
    conditions.Update(0.0f);
    Stat("apple", 0); // the state follows the target back...
    EXPECT_EQ(conditions.FindDefinition(Id("Apples10"))->GetState(), EVAL_UNDECIDED);
    conditions.Update(0.0f);
    EXPECT_EQ(conditions.GetEvaluation(), EVAL_PASSED) << "...but the challenge stays passed";

    Start({"ApplesAtEnd"});
    // The count touches 10 and falls back to 3 before EndEvaluate, and 3 of 10 is a miss.
    Stat("apple", 10);
    Stat("apple", 3);
    conditions.EndEvaluate();
    EXPECT_EQ(conditions.GetEvaluation(), EVAL_FAILED) << "reached in play, not at the end";
}

TEST_F(ConditionsTest, TheSaveDataAndTheScoreCheckReachTheConditionsWhileAControllerExists)
{
    LoadConditions(kDefinitions);
    Start({"NoBomb", "Score50"});
    // Calls the save directly instead of Stat, since the save's own report is what is tested.
    save.SetStat("bombs", 1, false, false);
    conditions.Update(0.0f);
    EXPECT_EQ(conditions.GetEvaluation(), EVAL_UNDECIDED) << "no controller: the save keeps it to itself";

    gameWork.gameMode = 1;
    // From here on a controller exists, so the same kind of change reaches the conditions.
    CreateModeControl();
    Start({"NoBomb", "Score50"});
    SetScore(60);
    ChallengeConditions::NotifyScoreChanged();
    // 60 is past the 50 needed. The state changes with the notice itself; only the evaluation
    // waits for Update.
    EXPECT_EQ(conditions.FindDefinition(Id("Score50"))->GetState(), EVAL_PASSED);
    save.SetStat("bombs", 1, false, false);
    // Bombs were set to 1 before the controller existed, so writing 1 again need not be a change;
    // 2 is one. The failure then outweighs the passed Score50.
    save.SetStat("bombs", 2, false, false);
    conditions.Update(0.0f);
    EXPECT_EQ(conditions.GetEvaluation(), EVAL_FAILED);
}

TEST_F(ConditionsTest, TheReaderKeepsDefaultsComparesWithoutCaseAndReportsBadEntries)
{
    const std::string longName(70, 'n');
    LoadConditions("<condition name=\"Plain\" type=\"Stats\"/>"
                   "<condition name=\"Odd\" type=\"STATS\" result=\"PASSED\" evaluateOnEnd=\"TRUE\"/>"
                   "<condition name=\"Bad\" type=\"SCORES\"/>"
                   "<condition name=\"Untyped\"/>"
                   "<condition name=\"" + longName + "\" type=\"SCORE\" total=\"5\"/>"
                   "<condition name=\"Again\" type=\"SCORE\" total=\"1\"/>"
                   "<condition name=\"again\" type=\"STATS\" total=\"2\"/>"
                   "<condition name=\"Clock\" type=\"TIME\"/>");
    EXPECT_TRUE(log.HasMessage("Invalid Condition type SCORES on Bad"));
    EXPECT_TRUE(log.HasMessage("Invalid Condition type (none) on Untyped"));
    // Eight entries are read: Bad and Untyped are refused, and "Again" and "again" share one
    // place, which leaves five.
    EXPECT_EQ(conditions.GetDefinitionCount(), 5u);

    const BaseCondition* plain = conditions.FindDefinition(Id("plain"));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetConditionType(), kConditionStats);
    EXPECT_EQ(plain->GetTotal(), 0);
    EXPECT_EQ(plain->GetOutcome(), EVAL_PASSED);
    EXPECT_EQ(plain->GetSpecificType(), 0u);
    EXPECT_FALSE(plain->IsEvaluateOnEnd());
    // The type is compared without case ("Stats" was accepted), but this flag is not.
    EXPECT_FALSE(conditions.FindDefinition(Id("Odd"))->IsEvaluateOnEnd()) << "only \"true\" as written";

    // The 70-character name is kept under its first 63, so it has to be looked up by the cut form.
    EXPECT_NE(conditions.FindDefinition(Id(longName.substr(0, 63).c_str())), nullptr);
    EXPECT_TRUE(log.MessageContains("cut to 63 characters"));

    const BaseCondition* again = conditions.FindDefinition(Id("AGAIN"));
    EXPECT_EQ(again->GetConditionType(), kConditionStats) << "the later definition replaces the earlier";
    EXPECT_EQ(again->GetTotal(), 2);

    // Clock gives no time of its own, so the limit is the default; Missing does not stop it from
    // starting.
    Start({"Clock", "Missing"});
    EXPECT_TRUE(log.HasMessage("Condition not found"));
    EXPECT_EQ(conditions.GetActive().size(), 1u);
    EXPECT_FLOAT_EQ(conditions.GetTimeLimit(), ConditionTime::kDefaultTime);
}

TEST_F(ConditionsTest, ATimeConditionWaitsOutItsTimeAndThenTheLastFruit)
{
    LoadConditions("<condition name=\"Ten\" type=\"TIME\"/><condition name=\"Two\" type=\"TIME\" time=\"2\"/>");
    Start({"Ten", "Two"});
    EXPECT_FLOAT_EQ(conditions.GetTimeLimit(), 2.0f) << "the last TIME condition sets the limit";
    Start({"Two"});
    s_liveFruit = 1;
    conditions.Update(1.5f);
    // 1.5 + 1.0 = 2.5 s is past the limit of 2 s, yet the live fruit holds the pass back until the
    // count is 0.
    conditions.Update(1.0f);
    EXPECT_EQ(conditions.GetEvaluation(), EVAL_UNDECIDED) << "a fruit is still in play";
    s_liveFruit = 0;
    conditions.Update(0.1f);
    EXPECT_EQ(conditions.GetEvaluation(), EVAL_PASSED);
}

TEST_F(ConditionsTest, RunsAndComparisonsCountWhatTheyName)
{
    LoadConditions("<condition name=\"Five\" type=\"CONSECUTIVE\" specific_type=\"challengeFruit\" total=\"5\"/>"
                   "<condition name=\"AnyFive\" type=\"CONSECUTIVE\" total=\"5\"/>"
                   "<condition name=\"NoA\" type=\"STATS_COMPARE\" specific_type=\"a\" specific_type2=\"b\"/>"
                   "<condition name=\"AOverB\" type=\"STATS_COMPARE\" specific_type=\"a\" specific_type2=\"b\" "
                   "comparison=\"greater\" result=\"FAIL\"/>");
    // "challengeFruit" stands for the run's own fruit, so with this set Five counts apples.
    run.fruitNameId = Id("apple");
    Start({"Five"});
    const BaseCondition* five = conditions.FindDefinition(Id("Five"));
    EXPECT_EQ(five->GetCountingKey(), Id("apple"));
    EXPECT_TRUE(conditions.UsesChallengeFruit());
    // Six would be enough for the total of 5, so only the fruit's key can keep the state
    // undecided.
    conditions.OnConsecutiveSlice(6, Id("plum"));
    EXPECT_EQ(five->GetState(), EVAL_UNDECIDED) << "a run of another fruit";
    conditions.OnConsecutiveSlice(5, Id("apple"));
    EXPECT_EQ(five->GetState(), EVAL_PASSED);
    Start({"AnyFive"});
    conditions.OnConsecutiveSlice(5, Id("plum"));
    EXPECT_EQ(conditions.FindDefinition(Id("AnyFive"))->GetState(), EVAL_PASSED) << "no key: any fruit";

    Start({"NoA"});
    // Without a comparison b's 4 plays no part: a is 0, which passes, and a at 1 takes the state
    // back to undecided.
    Stat("b", 4);
    EXPECT_EQ(conditions.FindDefinition(Id("NoA"))->GetState(), EVAL_PASSED) << "without comparison: a == 0";
    Stat("a", 1);
    EXPECT_EQ(conditions.FindDefinition(Id("NoA"))->GetState(), EVAL_UNDECIDED);

    Start({"AOverB"});
    // 5 is greater than the 4 last given to b, and result FAIL turns the true comparison into a
    // failure.
    Stat("a", 5);
    conditions.Update(0.0f);
    EXPECT_EQ(conditions.GetEvaluation(), EVAL_FAILED);
}

TEST_F(ConditionsTest, TheCountingGoalsProgressAndRemainingCount)
{
    LoadConditions(kDefinitions + std::string("<condition name=\"Zero\" type=\"STATS\" specific_type=\"x\"/>"));
    Start({"NoBomb", "Score50"});
    // NoBomb is STATS but fails when reached, and Score50 passes but is not STATS, so neither is a
    // counting goal and the fallback of 1 left and no progress applies.
    EXPECT_EQ(conditions.GetStatsRemaining(), 1) << "no PASSED STATS condition";
    EXPECT_FLOAT_EQ(conditions.GetStatsProgress(), 0.0f);

    Start({"NoDrop", "Apples10"});
    Stat("apple", 3);
    // NoDrop comes first but is passed over; Apples10 gives 10 - 3 = 7 left and 3 / 10 = 0.3 done.
    EXPECT_EQ(conditions.GetStatsRemaining(), 7);
    EXPECT_FLOAT_EQ(conditions.GetStatsProgress(), 0.3f);

    // Zero has no total, so count over total would be 0 / 0; the progress must come out as full
    // instead.
    Start({"Zero"});
    EXPECT_FLOAT_EQ(conditions.GetStatsProgress(), 1.0f) << "a goal of nothing is reached";
}

TEST_F(ConditionsTest, TheDeveloperOverrideIsWhatEveryReaderSeesWithoutChangingTheEvaluation)
{
    LoadConditions(kDefinitions);
    Start({"Apples10"});
    ChallengeConditions::SetDeveloperOverride(EVAL_FAILED);
    EXPECT_EQ(conditions.GetEvaluation(), EVAL_FAILED);
    EXPECT_EQ(conditions.GetStoredEvaluation(), EVAL_UNDECIDED);
    // 0 lifts the override. It is static, so left set it would also cover the evaluations of later
    // tests in the same process.
    ChallengeConditions::SetDeveloperOverride(0);
    EXPECT_EQ(conditions.GetEvaluation(), EVAL_UNDECIDED);
}
} // namespace
