// Score and coins: the floor at 0 by mode, the filter and what it leaves unfiltered, the statistics a gain
// counts and when it counts none, the score-added event, the classic controller's copy, coins, and the best
// score per mode.
#include "engine/types/stringhash.h"
#include "game/modes/gamescore.h"
#include "game/modes/modecontrol.h"
#include "game/originalmode/originalmodecontrol.h"
#include "tests/game/core/gameworktesting.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace Pulpstrike;
using VellumTest::ReportCapture;

namespace
{
// Changes the amount visibly, so a filtered 7 (14) cannot be mistaken for an unfiltered one.
int Doubled(int points)
{
    return points * 2;
}

Vellum::s32 Stat(const SaveData& save, const char* name)
{
    return save.GetStat(name);
}

class GameScoreTest : public PulpstrikeTest::GameWorkTest
{
protected:
    void TearDown() override
    {
        // The filter is global and outlives the test; left in place, it would double the points of
        // later tests.
        SetScoreFilter({});
        GameWorkTest::TearDown();
    }
};

// Hears the score-added event with the score as it stood.
struct ScoreListener
{
    // Copies the score at the moment of the call, which shows whether the event comes before or
    // after the change.
    void OnScoreAdded(int points, int player) { heard.push_back({points, player, gameWork.score}); }
    struct Heard
    {
        int points;
        int player;
        int scoreBefore;
    };
    std::vector<Heard> heard;
};
} // namespace

TEST_F(GameScoreTest, LossIsFlooredAtZeroExceptInModesFourAndFive)
{
    // From 20, a loss of 50 gives -30. Modes 0 and 1 lift that to 0, while 4 and 5 keep the
    // negative score.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {4, -30}, {5, -30}};
    for (const auto& [mode, expected] : cases)
    {
        SCOPED_TRACE(mode);
        gameWork.gameMode = mode;
        gameWork.score = 20;
        AddScore(-50, 0, true);
        EXPECT_EQ(gameWork.score, expected);
        // The loss asked for statistics with its last argument, yet only gains are counted.
        EXPECT_EQ(Stat(save, "all"), 0);
        EXPECT_EQ(Stat(save, "score_without_beans"), 0);
    }
}

TEST_F(GameScoreTest, GainCountsItsStatisticsUnfiltered)
{
    SetScoreFilter(Vellum::Delegate1<int, int>(&Doubled));
    // The filter changes what reaches the score, 14, while the statistics and the total points
    // take the raw 7.
    AddScore(7, 0, true);
    EXPECT_EQ(gameWork.score, 14);
    EXPECT_EQ(Stat(save, "all"), 7);
    EXPECT_EQ(gameWork.totalPoints, 7);
    EXPECT_EQ(Stat(save, "score_without_beans"), 7);
    EXPECT_EQ(Stat(save, "upside_down_points"), 0);

    // An empty filter restores the identity.
    SetScoreFilter({});
    AddScore(7, 0, true);
    EXPECT_EQ(gameWork.score, 21);
    EXPECT_EQ(gameWork.totalPoints, 14);
}

TEST_F(GameScoreTest, StatisticsFollowTheirConditions)
{
    // The last argument switches the statistics off but leaves the score alone.
    AddScore(10, 0, false);
    EXPECT_EQ(gameWork.score, 10);
    EXPECT_EQ(Stat(save, "all"), 0);

    gameWork.upsideDownScoring = true;
    // One bean on record is enough to stop "score_without_beans", while "all" goes on counting.
    save.AddStat("bean", Vellum::HashStringNoCase("bean"), 1, false, false);
    AddScore(5, 0, true);
    EXPECT_EQ(Stat(save, "upside_down_points"), 5);
    EXPECT_EQ(Stat(save, "score_without_beans"), 0);
    EXPECT_EQ(Stat(save, "all"), 5);

    // Without save data the score still counts.
    gameWork.saveData = nullptr;
    AddScore(5, 0, true);
    // 10 + 5 + 5. The total points stay at 5, because the first gain asked for no statistics and
    // the last had no save data.
    EXPECT_EQ(gameWork.score, 20);
    EXPECT_EQ(gameWork.totalPoints, 5);
}

TEST_F(GameScoreTest, PlayerOutsideTheBuildIsReportedAndStillScores)
{
    ReportCapture capture;
    // Player 1 fails the assertion, but the call carries on and both the score and the statistics
    // count.
    AddScore(4, 1, true);
    EXPECT_EQ(capture.Assertions(), 1u);
    EXPECT_TRUE(capture.HasCondition("player >= 0 && player < MAX_PLAYERS"));
    EXPECT_EQ(Stat(save, "all"), 4);

    // Only players 0 and 1 count statistics.
    AddScore(4, 2, true);
    EXPECT_EQ(gameWork.score, 8);
    EXPECT_EQ(Stat(save, "all"), 4);
}

TEST_F(GameScoreTest, ScoreAddedEventHearsEveryAmountBeforeItCounts)
{
    ScoreListener listener;
    GetScoreAddedEvent().Add(&listener, &ScoreListener::OnScoreAdded);
    // The loss is heard as the full -9 with the score still at 3. It then floors the score at 0,
    // which is what the gain of 2 finds.
    gameWork.score = 3;
    AddScore(-9, 0, false);
    AddScore(2, 0, true);
    // The listener is a local variable and the event is not, so it must be removed before it goes
    // out of scope.
    GetScoreAddedEvent().Remove(&listener, &ScoreListener::OnScoreAdded);

    ASSERT_EQ(listener.heard.size(), 2u);
    EXPECT_EQ(listener.heard[0].points, -9);
    EXPECT_EQ(listener.heard[0].scoreBefore, 3);
    EXPECT_EQ(listener.heard[1].points, 2);
    EXPECT_EQ(listener.heard[1].scoreBefore, 0);
}

TEST_F(GameScoreTest, ClassicControllerKeepsTheNewScore)
{
    gameWork.gameMode = 0;
    CreateModeControl();
    auto* classic = GetOriginalModeControl();
    AddScore(12, 0, true);
    // The copy follows the final score and not the amount: 12 after the gain, then the floored 0
    // and not -8.
    EXPECT_EQ(classic->GetScoreCopy(), 12);
    AddScore(-20, 0, true);
    EXPECT_EQ(classic->GetScoreCopy(), 0);
}

TEST_F(GameScoreTest, OnlyGainsAddToTheCoinsEverEarned)
{
    AddCoins(8);
    AddCoins(-5);
    // Spending lowers the purse, 8 - 5 = 3, but not the sum ever earned.
    EXPECT_EQ(gameWork.coins, 3);
    EXPECT_EQ(gameWork.coinsTotal, 8);
}

TEST_F(GameScoreTest, BestScoreBelongsToTheModeInPlay)
{
    save.highScore[0] = 100;
    save.highScore[1] = 50;
    gameWork.gameMode = 1;
    EXPECT_EQ(GetHighScore(), 50);
    // An equal score is no improvement, so 50 against 50 changes nothing and 51 is stored.
    EXPECT_FALSE(SetHighScoreIfBetter(50));
    EXPECT_TRUE(SetHighScoreIfBetter(51));
    EXPECT_EQ(save.highScore[1], 51);
    EXPECT_EQ(save.highScore[0], 100);

    // These modes keep no best score: reading gives 0 and even 1000 is refused.
    for (int mode : {2, 4, -1})
    {
        gameWork.gameMode = mode;
        EXPECT_EQ(GetHighScore(), 0) << mode;
        EXPECT_FALSE(SetHighScoreIfBetter(1000)) << mode;
    }
    gameWork.gameMode = 0;
    gameWork.saveData = nullptr;
    EXPECT_EQ(GetHighScore(), 0);
    EXPECT_FALSE(SetHighScoreIfBetter(1000));
}
