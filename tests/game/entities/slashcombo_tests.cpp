// The blade's combos: fruit cut in one stroke join a combo that closes a moment after the last one (at once
// after a tenth, or when the stroke turns sharply or touches something that does not join it), and what a
// closing combo scores, counts, reports and keeps as the best combo.
#include "tests/game/entities/slashtesting.h"

#include "game/modes/gamescore.h"

#include <algorithm>
#include <utility>
#include <vector>

using namespace Pulpstrike;
using PulpstrikeTest::FruitXml;
using PulpstrikeTest::SlashPlayTest;

namespace
{
class SlashComboTest : public SlashPlayTest
{
protected:
    void SetUp() override
    {
        SlashPlayTest::SetUp();
        GetScoreAddedEvent().Add(this, &SlashComboTest::OnScore);
        SlashComboEvent().Add(this, &SlashComboTest::OnComboEvent);
        mode = UseTestMode();
    }
    void TearDown() override
    {
        GetScoreAddedEvent().Remove(this, &SlashComboTest::OnScore);
        SlashComboEvent().Remove(this, &SlashComboTest::OnComboEvent);
        SlashPlayTest::TearDown();
    }
    void OnScore(int points, int player) { scores.emplace_back(points, player); }
    void OnComboEvent(SlashEntity* s)
    {
        EXPECT_EQ(s, slash);
        ++comboEvents;
    }
    int ScoresOf(int points) const
    {
        return int(
            std::count_if(scores.begin(), scores.end(), [points](auto& s) { return s.first == points; }));
    }
    // Still fruit of the types spread along the newest half of a stroke from (-300, 0) to (300, 0), which
    // cuts them all in one update.
    void PlaceAlongStroke(const std::vector<int>& types)
    {
        for (size_t i = 0; i < types.size(); ++i)
        {
            const float x = types.size() > 1 ? 30.0f + 240.0f * float(i) / float(types.size() - 1) : 150.0f;
            Place(types[i], Vector3(x, 0.0f, 0.0f));
        }
    }
    void CutInOneStroke(const std::vector<int>& types)
    {
        PlaceAlongStroke(types);
        Stroke({Vector3(-300.0f, 0.0f, 0.0f), Vector3(300.0f, 0.0f, 0.0f)});
        Run(0.01f);
    }
    // A full stroke later: the combo has closed and the stroke has ended.
    void Settle()
    {
        Run(0.01f, 15);
        EndStroke();
        Run(0.01f);
    }

    TestMode* mode = nullptr;
    std::vector<std::pair<int, int>> scores;
    int comboEvents = 0;
};

TEST_F(SlashComboTest, CombosOfOneTwoThreeTenElevenAndTwelveFruit)
{
    for (int n : {1, 2, 3, 10, 11, 12})
    {
        SCOPED_TRACE(n);
        save.gameStats.clear();
        save.lifetimeStats.clear();
        save.best_combo.Clear();
        SlashEntity::s_bestComboScore = -1;
        scores.clear();
        comboEvents = 0;
        *mode = TestMode();
        gameWork.criticalChance = 100;
        std::vector<int> types;
        for (int i = 0; i < n; ++i)
        {
            types.push_back(i % 3 == 2 ? kKiwi : (i % 2 == 0 ? kApple : kPlum));
        }
        CutInOneStroke(types);
        EXPECT_EQ(mode->combos, n) << "each fruit joining";
        EXPECT_EQ(mode->scored, n >= 10 ? 1 : 0) << "ten or more close in the update that cut them";
        Settle();
        EXPECT_EQ(comboEvents, 1);
        EXPECT_EQ(mode->scored, 1);
        EXPECT_EQ(mode->scoredCount, n);
        EXPECT_EQ(gameWork.criticalChance,
                  n > 1 ? std::max(mode->chanceWhenScored - n, 2) : mode->chanceWhenScored);
        if (n > 1)
        {
            EXPECT_EQ(ScoresOf(n), n >= 3 ? 1 : 0) << "the combo's own score";
        }
        EXPECT_EQ(save.GetStat("combos"), n >= 3 ? 1 : 0);
        EXPECT_EQ(save.lifetimeStats.count(Vellum::HashStringNoCase("CLASSIC_combos")), n >= 3 ? 1u : 0u);
        EXPECT_EQ(save.GetStat("slashesScoring"), 1);
        // The best combo keeps at most eleven types, in the order they were cut.
        ASSERT_EQ(save.best_combo.count, Vellum::u32(std::min(n, kSlashComboTypes)));
        for (int i = 0; i < kSlashComboTypes; ++i)
        {
            EXPECT_EQ(save.best_combo.values[i], i < n ? types[size_t(i)] : -1) << i;
        }
        EXPECT_EQ(slash->GetComboCount(), 0);
        EXPECT_EQ(slash->GetComboType(0), -1);
        KillAllFruit();
    }
}

TEST_F(SlashComboTest, ThreeFruitInAStrokeScoreThreeJustAfterTheLastAndTwoOnlyLowerTheCriticalCountdown)
{
    for (int n : {2, 3})
    {
        SCOPED_TRACE(n);
        scores.clear();
        *mode = TestMode();
        gameWork.criticalChance = 100;
        // One fruit every 0.05 s along a stroke heading right.
        Stroke({Vector3(-300.0f, 0.0f, 0.0f)});
        for (int i = 0; i < n; ++i)
        {
            const float x = -200.0f + 150.0f * float(i);
            Place(kApple, Vector3(x + 25.0f, 0.0f, 0.0f));
            Stroke({Vector3(x + 50.0f, 0.0f, 0.0f)});
            Run(0.01f);
            ASSERT_EQ(slash->GetComboCount(), i + 1);
            Run(0.01f, i + 1 < n ? 4 : 0);
        }
        // The last fruit joined in the update just run; the combo closes 0.095 s after it.
        Run(0.01f, 8);
        EXPECT_EQ(mode->scored, 0) << "still open 0.09 s after the last fruit";
        Run(0.01f, 2);
        EXPECT_EQ(mode->scored, 1) << "closed 0.1 s after the last fruit";
        EXPECT_EQ(ScoresOf(n), n == 3 ? 1 : 0);
        EXPECT_EQ(gameWork.criticalChance, mode->chanceWhenScored - n);
        EXPECT_EQ(save.GetStat("combos"), n == 3 ? 1 : 0);
        EndStroke();
        Run(0.2f);
        KillAllFruit();
    }
}

TEST_F(SlashComboTest, TheCriticalCountdownNeverDropsBelowTwo)
{
    gameWork.criticalChance = 5;
    CutInOneStroke({kApple, kPlum, kKiwi, kApple});
    Settle();
    EXPECT_EQ(gameWork.criticalChance, 2);
    gameWork.criticalChance = 1;
    CutInOneStroke({kApple, kPlum});
    Settle();
    EXPECT_EQ(gameWork.criticalChance, 2) << "a value already below 2 becomes 2";
}

TEST_F(SlashComboTest, ASharpTurnWithNothingCutClosesAnEmptyComboThatScoresNothing)
{
    Stroke({Vector3(0.0f, 0.0f, 0.0f)});
    for (int i = 1; i <= 4; ++i)
    {
        Stroke({Vector3(20.0f * float(i), 0.0f, 0.0f)});
    }
    Stroke({Vector3(60.0f, 0.0f, 0.0f)});
    ASSERT_FLOAT_EQ(slash->GetComboTimer(), 0.095f);
    gameWork.criticalChance = 50;
    Run(0.01f);
    EXPECT_EQ(comboEvents, 1);
    EXPECT_EQ(mode->scored, 1);
    EXPECT_EQ(mode->scoredCount, 0);
    EXPECT_TRUE(scores.empty());
    EXPECT_EQ(gameWork.criticalChance, 50);
    EXPECT_EQ(save.best_combo.count, 0u);
    Run(0.01f, 5);
    EXPECT_EQ(comboEvents, 1) << "a closed window fires nothing more";
}

TEST_F(SlashComboTest, TouchingSomethingThatDoesNotJoinClosesOnlyAnOpenCombo)
{
    Place(kApple, Vector3(-150.0f, 0.0f, 0.0f));
    Stroke({Vector3(-300.0f, 0.0f, 0.0f), Vector3(-100.0f, 0.0f, 0.0f)});
    Run(0.01f);
    ASSERT_EQ(slash->GetComboCount(), 1);
    // A fruit of the other side (player 2) joins no combo and closes the open one at once.
    Fruit* other = Place(kPlum, Vector3(-75.0f, 0.0f, 0.0f));
    other->SetPlayer(2);
    Stroke({Vector3(-50.0f, 0.0f, 0.0f)});
    Run(0.01f);
    EXPECT_TRUE(other->IsSliced());
    EXPECT_EQ(mode->scored, 1);
    EXPECT_EQ(mode->scoredCount, 1);
    // With the window already closed, another such fruit fires nothing.
    Fruit* third = Place(kPlum, Vector3(25.0f, 0.0f, 0.0f));
    third->SetPlayer(2);
    Stroke({Vector3(50.0f, 0.0f, 0.0f)});
    Run(0.01f, 3);
    EXPECT_TRUE(third->IsSliced());
    EXPECT_EQ(mode->scored, 1);
    EXPECT_EQ(comboEvents, 1);
}

TEST_F(SlashComboTest, ANewStrokeInsideTheWindowLeavesTheClosingComboItsTypes)
{
    CutInOneStroke({kPlum, kApple, kKiwi});
    EndStroke();
    Stroke({Vector3(-200.0f, -100.0f, 0.0f)});
    Settle();
    EXPECT_EQ(mode->scoredCount, 3);
    ASSERT_EQ(save.best_combo.count, 3u);
    EXPECT_EQ(std::vector<int>(save.best_combo.values, save.best_combo.values + 3),
              (std::vector<int>{kPlum, kApple, kKiwi}));
}

TEST_F(SlashComboTest, AStrawberryInAComboOfThreeIsCountedForLife)
{
    ASSERT_TRUE(Load(FruitXml("apple", "chance=\"10\"") + FruitXml("strawberry", "chance=\"10\"") +
                     FruitXml("spare", "chance=\"0\"")));
    CutInOneStroke({0, 1});
    Settle();
    EXPECT_EQ(save.GetStat("strawberry_combo_total"), 0);
    KillAllFruit();
    CutInOneStroke({0, 0, 1});
    Settle();
    EXPECT_EQ(save.GetStat("strawberry_combo_total"), 1);
    KillAllFruit();
    CutInOneStroke({0, 0, 0});
    Settle();
    EXPECT_EQ(save.GetStat("strawberry_combo_total"), 1);
}

// A combo's score in these tests: how many plums it holds.
int PlumScore(const int* types, int count, int* mostCommon)
{
    *mostCommon = 0;
    return int(std::count(types, types + count, 1));
}

TEST_F(SlashComboTest, ALongerComboReplacesTheBestAndAnEquallyLongOneMustBeatItsScore)
{
    SetComboScoreFunction(&PlumScore);
    save.best_combo.count = 3;
    std::fill(save.best_combo.values, save.best_combo.values + 3, kApple);
    struct Step
    {
        std::vector<int> combo;
        std::vector<int> best; // afterwards
    } steps[] = {
        {{kPlum, kApple, kApple}, {kPlum, kApple, kApple}},                   // 1 plum beats the saved 0
        {{kApple, kPlum, kApple}, {kPlum, kApple, kApple}},                   // 1 does not beat 1
        {{kPlum, kPlum}, {kPlum, kApple, kApple}},                            // shorter
        {{kPlum, kPlum, kApple}, {kPlum, kPlum, kApple}},                     // 2 beats 1
        {{kApple, kApple, kApple, kApple}, {kApple, kApple, kApple, kApple}}, // longer, whatever its score
        {{kApple, kApple, kPlum, kApple}, {kApple, kApple, kPlum, kApple}},   // 1 beats the new best's 0
    };
    for (const Step& step : steps)
    {
        CutInOneStroke(step.combo);
        Settle();
        std::vector<int> best(save.best_combo.values, save.best_combo.values + save.best_combo.count);
        EXPECT_EQ(best, step.best);
        KillAllFruit();
    }
    EXPECT_EQ(SlashEntity::s_bestComboScore, 1);
}
} // namespace
