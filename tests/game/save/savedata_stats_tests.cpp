// Statistics, day streaks, the unlock queue's announcements and the once-per-sign-in publishing.
#include "game/core/gamehelpers.h"
#include "game/save/savefile.h"
#include "tests/game/save/savetesting.h"
#include "tests/support/fakesocialprovider.h"

using namespace Pulpstrike;
using PulpstrikeTest::SaveFolderTest;

namespace
{
// SaveData keys its statistics and unlocks by this hash, so the id passed beside a name must come
// from that same name. Letter case does not count: "combo" and "COMBO" give one id.
Vellum::u32 StatId(const char* name)
{
    return Vellum::HashStringNoCase(name);
}

// Holds the record in memory and touches no file; the one test here that needs the disk uses
// SaveFolderTest instead.
class SaveStatsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PulpstrikeTest::ResetSaveServices();
        // Code that reaches the record through the global gameWork gets this test's own one, which
        // lives only as long as the fixture.
        gameWork.saveData = &save;
    }
    void TearDown() override { PulpstrikeTest::ResetSaveServices(); }

    // Counts reports, not occurrences: a report holding the text twice adds one. Nothing here
    // clears the capture, so the numbers add up over a whole test, which is why a second
    // publishing is expected as 2 and not as 1.
    size_t Count(const std::string& text) const
    {
        size_t count = 0;
        for (const VellumTest::CapturedReport& report : capture.Reports())
        {
            count += report.message.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    // Registers the provider with the boards the publishing posts to; type 2 is preferred.
    void Register(VellumTest::FakeSocialProvider& provider)
    {
        VellumTest::LoadSocialProxies({"CLASSIC_SCORES", "NEW_MODE_SCORES", "TOTAL_FRUIT_KILLED"});
        for (const char* board : {"CLASSIC_SCORES", "NEW_MODE_SCORES", "TOTAL_FRUIT_KILLED"})
        {
            // Only the provider passed in gets the boards. One added directly through providers,
            // like provider64 below, is registered without them.
            provider.AddBoard(board);
        }
        providers.Add(provider);
        Vellum::SocialNetworkManager::GetInstance().SetPreferredProvider(2);
    }

    VellumTest::ReportCapture capture;
    SaveData save;
    VellumTest::FakeSocialProvider provider2{2, "fake2"};
    VellumTest::FakeSocialProvider provider64{64, "fake64"};
    VellumTest::FakeSocialProvider provider512{512, "fake512"};
    // Members are destroyed in reverse order, so the registration ends while the fake providers
    // declared above are still alive. Keep it below them.
    VellumTest::ScopedSocialProviders providers;
};
} // namespace

TEST_F(SaveStatsTest, PerGameValuesShadowLifetimeOnesAndSetStatAddsTheDifference)
{
    // The fourth argument picks the map: false counts for the running game, true for the lifetime.
    // The calls leave 5 + 2 = 7 per game and 20 for the lifetime, and GetStat answers 7 because a
    // per-game value hides the lifetime one.
    EXPECT_EQ(save.AddStat("combo", StatId("combo"), 5, false, false), 5);
    EXPECT_EQ(save.AddStat("combo", StatId("combo"), 20, true, false), 20);
    EXPECT_EQ(save.AddStat("combo", StatId("combo"), 2, false, true), 7); // the value after
    EXPECT_EQ(save.GetStat("COMBO"), 7);

    // The lifetime entry gains the difference from the per-game value: 20 + (10 - 7).
    EXPECT_EQ(save.SetStat("combo", 10, true, false), 7); // the value before
    EXPECT_EQ(save.lifetimeStats.at(StatId("combo")).value, 23);

    // Emptying the per-game values uncovers the lifetime 23. RemoveStat then takes that entry away
    // as well, so the next read falls back to 0, the same answer as for a name never counted.
    save.ResetGameStats();
    EXPECT_EQ(save.GetStat("combo"), 23);
    EXPECT_TRUE(save.HasStat("combo"));
    save.RemoveStat(StatId("combo"));
    EXPECT_EQ(save.GetStat("combo"), 0);
    EXPECT_EQ(save.GetStat("never"), 0);
    // Whether a statistic is there, whatever its value: a 0 kept is there, a removed one is not.
    EXPECT_FALSE(save.HasStat("combo"));
    save.AddStat("zero", StatId("zero"), 0, false, false);
    EXPECT_TRUE(save.HasStat(StatId("zero")));
    EXPECT_FALSE(save.HasStat(StatId("never")));
}

TEST_F(SaveStatsTest, AnEmptyLifetimeNameIsReported)
{
    save.AddStat("", 0, 1, true, false);
    EXPECT_EQ(capture.Assertions(), 1u);
    // The assertion count is cumulative: staying at 1 shows that the per-game call with an empty
    // name raised none.
    save.AddStat("", 0, 1, false, false);
    EXPECT_EQ(capture.Assertions(), 1u);
}

TEST_F(SaveStatsTest, TwoUnlocksOfOneFrameAreAnnouncedOneAfterTheOther)
{
    EXPECT_TRUE(save.QueueUnlock("5_slicer", StatId("5_slicer")));
    EXPECT_TRUE(save.QueueUnlock("blade_gold", StatId("blade_gold")));
    EXPECT_FALSE(save.QueueUnlock("5_slicer", StatId("5_slicer")));
    // The first entry starts at 2.9 and the second at 3.0. Queueing a name that already waits is
    // refused and leaves its time as it was.
    EXPECT_EQ(save.que.at(StatId("5_slicer")).time, 2.9f);
    EXPECT_EQ(save.que.at(StatId("blade_gold")).time, 3.0f);

    const float dt = 1.0f / 60.0f;
    float t = 0.0f;
    float firstAnnounced = -1.0f;
    float secondAnnounced = -1.0f;
    // The cap of 600 frames, 10 s, ends the loop if the second announcement never comes.
    // secondAnnounced then stays at -1, the difference is about -1.02, and the check below fails
    // instead of the test hanging.
    for (int frame = 1; frame <= 600 && secondAnnounced < 0.0f; ++frame)
    {
        save.Update(dt, nullptr);
        t += dt;
        // The announcements' reports: an achievement's to the network, an item's unlock in the item manager.
        if (firstAnnounced < 0.0f && Count("Unlocked Achievement 5_slicer") == 1)
        {
            firstAnnounced = t;
            EXPECT_EQ(frame, 1);
        }
        if (Count("ItemManager::UnlockItem>") == 1)
        {
            secondAnnounced = t;
        }
    }
    // The first announcement comes in frame 1, the other about 180 frames later. The tolerance of
    // 0.05 s is about three frames.
    EXPECT_NEAR(secondAnnounced - firstAnnounced, 3.0f, 0.05f);
    EXPECT_EQ(save.GetStat("total_achievements_unlocked"), 1);
    EXPECT_EQ(save.GetStat("total_items_unlocked"), 0) << "no item list is loaded: blade_gold names no item";
    EXPECT_EQ(save.GetUnlockStatus(StatId("5_slicer")), 1);
    EXPECT_EQ(save.GetUnlockStatus(StatId("blade_gold")), 2);
    EXPECT_FALSE(save.QueueUnlock("5_slicer", StatId("5_slicer")));
}

TEST_F(SaveStatsTest, AQueuedEntryRestoredWithoutATimeMovesOnWithoutAnAnnouncement)
{
    // Writing to que directly goes round QueueUnlock, which would give the entry a time of its
    // own. With 0 a single Update moves it to the unlocked state without a report.
    save.que[StatId("7_late")] = AchievementItem{"7_late", 0.0f};
    save.Update(0.016f, nullptr);
    EXPECT_EQ(save.GetUnlockStatus(StatId("7_late")), 1);
    EXPECT_EQ(Count("Unlocked"), 0u);
}

TEST_F(SaveStatsTest, DayStreaksLastOneDayBeyondThePlayedDay)
{
    const char* kDays = "CLASSIC_days";
    struct Case
    {
        int today;
        bool kept;
    };
    // The last played day is 100. Today 100 or 101 keeps the streak; 102 is two days on and drops
    // it, and 99, a clock set back, drops it too. The streak is set again in each round because a
    // dropped one leaves 0 behind.
    for (const Case c : {Case{100, true}, Case{101, true}, Case{102, false}, Case{99, false}})
    {
        save.dolg[0] = 100;
        save.SetStat(kDays, 3, true, false);
        save.CheckDayStreaks(c.today);
        EXPECT_EQ(save.GetStat(kDays), c.kept ? 3 : 0) << c.today;
    }
    // The last case dropped the streak, so it is set again first. IsStreakDay grants no extra day,
    // unlike CheckDayStreaks: with day 100 stored, 100 is true and 101 is false.
    save.SetStat(kDays, 3, true, false);
    EXPECT_TRUE(save.IsStreakDay(0, 100));
    EXPECT_FALSE(save.IsStreakDay(0, 101));
    EXPECT_FALSE(save.IsStreakDay(1, 100));
    save.IsStreakDay(2, 100);
    EXPECT_TRUE(capture.MessageContains("That aint no proper game mode"));
}

TEST_F(SaveFolderTest, TheStreakOfTheDayBeforeYesterdayIsDroppedWhenTheSaveIsWrittenOrRead)
{
    const int today = GetDayNumber();
    // dolg[0] goes with CLASSIC_days and dolg[1] with NEW_MODE_days. The days are relative to the
    // real clock: yesterday's streak stays, the one from two days ago goes.
    save.dolg[0] = today - 1;
    save.dolg[1] = today - 2;
    save.SetStat("CLASSIC_days", 2, true, false);
    save.SetStat("NEW_MODE_days", 2, true, false);
    ASSERT_TRUE(WriteSaveData(&save));
    EXPECT_EQ(SaveText().find("NEW_MODE_days"), std::string::npos);
    EXPECT_NE(SaveText().find("CLASSIC_days"), std::string::npos);

    std::string text = SaveText();
    // Replacing zero characters inserts the text before the closing tag. The writer has already
    // dropped this streak, so it is put back by hand to make the reader drop it, while the stored
    // day is still two days old.
    text.replace(text.find("</save_file>"), 0, "<total u=\"true\" type=\"NEW_MODE_days\" score=\"4\"/>");
    PutSave(text);
    const SaveData read = LoadFresh();
    EXPECT_EQ(read.GetStat("CLASSIC_days"), 2);
    EXPECT_EQ(read.GetStat("NEW_MODE_days"), 0);
}

TEST_F(SaveStatsTest, WaveCountsCountDownToMinusOneAndBestCombosReset)
{
    // Only counts of 0 and above go down: 2 becomes 1 and 0 becomes -1. A count already at -1
    // stays, and -5 is neither lowered nor lifted to -1.
    save.waveCounts[0] = {{1, 2}, {2, 0}, {3, -1}};
    save.waveCounts[1] = {{9, -5}};
    save.DecrementWaveCounts();
    EXPECT_EQ(save.waveCounts[0], (SaveData::WaveCountMap{{1, 1}, {2, -1}, {3, -1}}));
    EXPECT_EQ(save.waveCounts[1], (SaveData::WaveCountMap{{9, -5}}));

    save.best_combo.count = 2;
    save.best_combo.values[0] = 4;
    save.ResetBestCombo();
    EXPECT_EQ(save.best_combo.count, 0u);
    EXPECT_EQ(save.best_combo.values[0], -1);
}

TEST_F(SaveStatsTest, UnpostedScoresArePostedOnceASecondAfterSignIn)
{
    Register(provider2);
    providers.Add(provider64);
    save.unposted[0] = 500;
    save.unposted[1] = 0;
    save.unlocked[StatId("4_ace")] = AchievementItem{"4_ace", 0.0f};
    save.unlocked[StatId("blade")] = AchievementItem{"blade", 0.0f};
    // Six seconds with nobody signed in: the pending score must wait and not be lost.
    for (int i = 0; i < 120; ++i)
    {
        save.Update(0.05f, nullptr);
    }
    EXPECT_EQ(save.unposted[0], 500);
    EXPECT_EQ(Count("Leaderboard: "), 0u);

    provider2.SetLoggedIn(true);
    // 19 steps of 0.05 s make 0.95 s, so nothing is posted yet; the twentieth reaches the full
    // second. Posting sets the pending score to 0, and a pending 0, as for the second mode, is not
    // posted at all.
    for (int i = 0; i < 19; ++i)
    {
        save.Update(0.05f, nullptr);
    }
    EXPECT_EQ(save.unposted[0], 500);
    save.Update(0.05f, nullptr);
    EXPECT_EQ(save.unposted[0], 0);
    EXPECT_EQ(Count("Leaderboard: CLASSIC_SCORES Score: 500 "), 1u);
    EXPECT_EQ(provider2.scores["CLASSIC_SCORES"], std::vector<Vellum::s64>{500});
    EXPECT_EQ(Count("NEW_MODE_SCORES"), 0u);
    EXPECT_EQ(Count("Unlocked Achievement 4_ace"), 1u);
    EXPECT_EQ(Count("Unlocked Achievement blade"), 0u);

    // Only once per sign-in; a new sign-in publishes again.
    save.unposted[0] = 7;
    for (int i = 0; i < 60; ++i)
    {
        save.Update(0.05f, nullptr);
    }
    EXPECT_EQ(save.unposted[0], 7);
    provider2.SetLoggedIn(false);
    // One update has to run while nobody is signed in. Without it the change from one provider to
    // the other would fall between two updates, and no update would see the sign-out.
    save.Update(0.05f, nullptr);
    provider64.SetLoggedIn(true);
    for (int i = 0; i < 21; ++i)
    {
        save.Update(0.05f, nullptr);
    }
    EXPECT_EQ(save.unposted[0], 0);
    EXPECT_EQ(Count("Unlocked Achievement 4_ace"), 2u);

    // After publishing, a new game posts the lifetime total to the total-fruit board.
    save.SetStat("all", 1234, true, false);
    save.ResetGameStats();
    EXPECT_EQ(Count("Leaderboard: TOTAL_FRUIT_KILLED Score: 1234 "), 1u);
}

TEST_F(SaveStatsTest, TheOnlineServiceIsAskedToSignInAgainEverySecondWhileOffline)
{
    Register(provider512);
    // Login is tried at about 1 s and 2 s, hence two calls, while the offline message appears once
    // and not with each try. provider512.Count counts the fake's calls; the plain Count searches
    // the reports.
    for (int i = 0; i < 45; ++i) // 2.25 s
    {
        save.Update(0.05f, nullptr);
    }
    EXPECT_EQ(Count("the online service is offline"), 1u);
    EXPECT_EQ(provider512.Count("Login"), 2u);

    save.unposted[1] = 9;
    provider512.SetLoggedIn(true);
    for (int i = 0; i < 25; ++i)
    {
        save.Update(0.05f, nullptr);
    }
    EXPECT_EQ(Count("the online service is online"), 1u);
    EXPECT_EQ(Count("publishing the unlocked achievements"), 1u);
    EXPECT_EQ(save.unposted[1], 0);
    EXPECT_EQ(Count("Leaderboard: NEW_MODE_SCORES Score: 9 "), 1u);
}
