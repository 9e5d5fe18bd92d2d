// The shipped achievements that cut fruit earn, won by drags of the mouse in a classic game on the real
// game task: fruit cut in a set order, a run of one kind, and a score reached without a dropped fruit; an
// unlock is announced, written into the save at exit and read back by the next start, which no longer
// offers it.
#include "tests/game/gametask/linux/classicplaytesting.h"

#include <gtest/gtest.h>

using Pulpstrike::gameWork;
using namespace PulpstrikeTest;

namespace
{
class AchievementCutsTest : public ClassicPlayTest
{
protected:
    // A drag along the middle row, from the left edge to the right.
    void DragAcross() { Drag(8, 472, 160); }
    static bool Offered(const char* id)
    {
        return Pulpstrike::AchievementManager::GetInstance().Contains(Vellum::HashStringNoCase(id));
    }
};

constexpr const char* kOrder = "19_breakfast";       // SPECIFIC_ORDER "banana, strawberry, peach"
constexpr const char* kMelonStreak = "12_melon_streak"; // CONSECUTIVE 3 "watermelon"
constexpr const char* kUnsullied = "07_clean_hands";    // SCORE_UNSULLIED 150, classic
} // namespace

TEST_F(AchievementCutsTest, ABananaAStrawberryAndAPeachCutInOrderEarnTheOrderAchievementThatTheNextStartKeeps)
{
    ASSERT_TRUE(Offered(kOrder)) << "the shipped list offers it";
    // Out of order first: nothing.
    PlaceRow({"peach", "strawberry", "banana"});
    DragAcross();
    PlayFrames(30);
    EXPECT_EQ(UnlockStatus(kOrder), 0) << "peach, strawberry, banana is not the order";

    PlaceRow({"banana", "strawberry", "peach"}, 60.0f);
    Drag(8, 472, 100);
    ASSERT_EQ(save.GetStat("banana"), 2) << "every fruit was cut";
    EXPECT_EQ(UnlockStatus(kOrder), 2) << "queued by the peach's cut";
    RunUntilUnlocked(kOrder);
    EXPECT_EQ(UnlockStatus(kOrder), 1) << "announced";

    RestartFromTheSave();
    EXPECT_EQ(UnlockStatus(kOrder), 1) << "the save file keeps it unlocked";
    Pulpstrike::AchievementManager::GetInstance().Load();
    EXPECT_FALSE(Offered(kOrder)) << "the next start no longer offers it";
    EXPECT_TRUE(Offered(kMelonStreak)) << "the others are still to earn";
}

TEST_F(AchievementCutsTest, ThreeWatermelonsCutOneAfterAnotherEarnTheStreakAchievement)
{
    // Two, broken by an apple, then two more: no run of three.
    PlaceRow({"watermelon", "watermelon", "apple", "watermelon", "watermelon"});
    DragAcross();
    EXPECT_EQ(save.GetStat("watermelon"), 4);
    EXPECT_EQ(UnlockStatus(kMelonStreak), 0);
    // The run goes on across strokes: one more makes three in a row.
    PlaceRow({"watermelon"}, 40.0f);
    Drag(8, 472, 120);
    EXPECT_EQ(Pulpstrike::GetSameTypeStreak(), 3);
    EXPECT_NE(UnlockStatus(kMelonStreak), 0) << "three watermelons in a row";
}

TEST_F(AchievementCutsTest, AHundredAndFiftyPointsWithoutADroppedFruitEarnTheUnsulliedAchievement)
{
    const struct
    {
        const char* name;
        bool dropFirst;
        int unlocked;
    } cases[] = {
        {"no fruit dropped", false, 1},
        {"a fruit dropped first", true, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case from a save that has earned nothing yet.
        save.que.clear();
        save.unlocked.clear();
        Pulpstrike::AchievementManager::GetInstance().Load();
        if (c.dropFirst)
        {
            Pulpstrike::Fruit* falling = PlaceStillFruit("apple", Vector3(0.0f, -140.0f, 0.0f), 1.0f);
            falling->m_velocity = Vector3(0.0f, -6.0f, 0.0f);
            falling->m_gravity = Vector3(0.0f, -12.0f, 0.0f);
            PlayFrames(60);
            ASSERT_TRUE(gameWork.fruitMissed) << "the apple fell out of the field";
        }
        for (int drag = 0; drag < 40 && gameWork.score < 150; ++drag)
        {
            PlaceRow({"apple", "orange", "plum", "lemon", "lime", "pear", "kiwifruit", "mango"});
            DragAcross();
            PlayFrames(20);
        }
        EXPECT_GE(gameWork.score, 150);
        RunUntilUnlocked(kUnsullied);
        EXPECT_EQ(UnlockStatus(kUnsullied), c.unlocked);
        // The next case plays a new game.
        Pulpstrike::QuitToMenu(false);
        StartClassicGame();
        ASSERT_EQ(gameWork.score, 0);
        ASSERT_FALSE(gameWork.fruitMissed) << "a new game has dropped nothing";
    }
}
