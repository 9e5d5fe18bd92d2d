// The tiers and groups: round counts, must-have and special challenges on random rounds, the regrowing
// group and challenge draws with their cool-down and priority picks, the selector state kept in a real save
// file across a restart, restored rounds, and the run statistics.
#include "tests/game/challengemode/challengedatatesting.h"

#include "engine/file/filesystemmanager.h"
#include "engine/file/hostfilesystemfactory.h"
#include "game/challengemode/challengeinfo.h"
#include "game/challengemode/challengerunstats.h"
#include "game/save/savefile.h"
#include "tests/engine/file/tempfolder.h"

#include <set>
#include <vector>

using namespace Pulpstrike;

namespace
{
// Writes small tier lists as XML, loads them and checks which challenges the rounds are given.
// ResetRounds draws the rounds of a tier, GetSelection reads them, and the selectors carry chances
// and cool-downs from one draw to the next. Since the draws are random, most checks repeat them
// and look at what holds for the whole series. Play counts and cool-downs also pass through the
// save, so the save in use when a list is loaded affects the draws.
class ChallengeTierTest : public PulpstrikeTest::ChallengeDataTest
{
protected:
    // One tier of the attributes with the groups given, each "name:mustSelect:challenges..." in turn.
    void LoadTier(const std::string& attributes, const std::string& groups)
    {
        // A load takes the place of the list before it, so index 0 is this tier afterwards even if
        // several were loaded earlier.
        LoadList("<challengeTier " + attributes + ">" + groups + "</challengeTier>");
    }
    // count groups g0.. of one challenge c0.. each.
    static std::string Groups(int count, int from = 0)
    {
        std::string text;
        for (int i = from; i < from + count; ++i)
        {
            // Groups(2, 1) gives g1 with c1 and g2 with c2, so the number still equals the group's
            // index when one other group is written in front.
            const std::string n = std::to_string(i);
            text += Group("name=\"g" + n + "\"", Challenge(("c" + n).c_str()));
        }
        return text;
    }
    // Needs the rounds to have been drawn, because each selection is used without a check for
    // null.
    static std::vector<std::string> Names(const ChallengeTier& tier)
    {
        std::vector<std::string> names;
        for (int i = 0; i < tier.GetRoundsToComplete(); ++i)
        {
            names.push_back(tier.GetSelection(i)->challenge->GetName());
        }
        return names;
    }
};

TEST_F(ChallengeTierTest, ARangeOfRoundsNeverReachesItsMaximumUnlessItIsTheMinimum)
{
    LoadList("<challengeTier name=\"five\" numRounds=\"5\">" + Groups(6) + "</challengeTier>"
             "<challengeTier name=\"range\" numRoundsMin=\"3\" numRoundsMax=\"5\">" + Groups(6) + "</challengeTier>");
    std::set<int> seen;
    // The upper bound is excluded, so 3 to 5 gives 3 or 4 rounds. With 200 draws it is practically
    // certain that both are seen.
    for (int i = 0; i < 200; ++i)
    {
        MutableTier(0).ResetRounds();
        EXPECT_EQ(Tier(0).GetRoundsToComplete(), 5);
        MutableTier(1).ResetRounds();
        seen.insert(Tier(1).GetRoundsToComplete());
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4}));
}

TEST_F(ChallengeTierTest, MustHavesLandOnRandomRoundsAndTheOtherRoundsAreDrawnFromOtherGroups)
{
    // Six groups for three rounds leave enough choice that no group has to be drawn twice. The
    // must-have is written first and so has group index 0.
    LoadTier("name=\"t\" numRounds=\"3\"",
             Group("name=\"must\" mustSelect=\"1\"", Challenge("m")) + Groups(5));
    std::set<int> mustRounds;
    for (int i = 0; i < 100; ++i)
    {
        // Cleared for every run, so the forced selection has to be reported anew each time.
        log.Clear();
        MutableTier(0).ResetRounds();
        const std::vector<std::string> names = Names(Tier(0));
        std::set<int> groups;
        for (int r = 0; r < 3; ++r)
        {
            groups.insert(Tier(0).GetSelection(r)->challenge->GetGroupIndex());
            if (names[size_t(r)] == "m")
            {
                mustRounds.insert(r);
            }
        }
        EXPECT_EQ(groups.size(), 3u) << "a group at most once a tier run";
        EXPECT_TRUE(groups.count(0)) << "the must-have is in every run";
        EXPECT_TRUE(log.HasMessage("force selected m group 0"));
        EXPECT_EQ(log.Panics(), 0u);
    }
    // Over 100 runs a must-have placed at random is practically certain to land on more than one
    // round.
    EXPECT_GE(mustRounds.size(), 2u) << "the must-have moves between rounds";
}

TEST_F(ChallengeTierTest, AGroupRestsForFourDrawsAndComesBackInTheFifth)
{
    LoadTier("name=\"testTier draws\" numRounds=\"1\"", Groups(6));
    ChallengeTier& tier = MutableTier(0);
    tier.ResetRounds();
    std::vector<int> draws;
    for (int i = 0; i < 60; ++i)
    {
        draws.push_back(tier.SelectGroupChallenge()->GetGroupIndex());
    }
    for (size_t i = 0; i < draws.size(); ++i)
    {
        // Compares a draw with the four after it. With four of the six groups resting, two are
        // left to choose from, so the series can always go on.
        for (size_t j = i + 1; j < draws.size() && j <= i + 4; ++j)
        {
            EXPECT_NE(draws[i], draws[j]) << "draws " << i << " and " << j;
        }
    }
}

TEST_F(ChallengeTierTest, APriorityChallengeNeverPlayedComesFirstAndTheOthersEnterWithRegrownChances)
{
    LoadTier("name=\"t\"", Group("name=\"g\"", Challenge("big", "chanceSelect=\"50\"") +
                                                   Challenge("small", "chanceSelect=\"5\"") +
                                                   Challenge("new", "prioritySelection=\"true\"")));
    ChallengeTier::ChallengeGroup& group = *Tier(0).GetGroups()[0];
    EXPECT_TRUE(save.challengeData.challenges.empty()) << "reading the play counts makes no record";
    EXPECT_TRUE(group.IsPriorityPending());
    // The priority challenge wins over the larger chance of big because its play count is 0. The
    // two passed over regrow within this same draw, which the next two checks show.
    EXPECT_STREQ(group.SelectChallenge()->GetName(), "new");
    EXPECT_EQ(group.GetSelector().GetItem(0).chance, 30u) << "20 + 50 x 0.2";
    EXPECT_EQ(group.GetSelector().GetItem(1).chance, 5u) << "capped at its own chance";
    EXPECT_EQ(group.GetSelector().GetItem(2).coolDown, ChallengeTier::kCoolDownRounds);
    // The cool-down outranks the priority, which is still pending at this point because being
    // selected is not being played.
    EXPECT_STRNE(group.SelectChallenge()->GetName(), "new") << "resting, even though never played";
    // The draws have made a record for big, but its play count stays 0. Using at() means a missing
    // record ends the test with an exception.
    EXPECT_EQ(save.challengeData.challenges.at(Id("big")).plays, 0);

    save.challengeData.challenges[Id("new")].plays = 1;
    // The changed play count reaches the pending flag through this call.
    group.UpdatePriority();
    EXPECT_FALSE(group.IsPriorityPending());
}

TEST_F(ChallengeTierTest, TwoRoundsOfOneGroupAreReportedOutsideATestTier)
{
    // With a single group, the second round has to repeat the first one's. The second tier has the
    // same shortage, but its name exempts it from the report.
    LoadList("<challengeTier name=\"short\" numRounds=\"2\">" + Groups(1) + "</challengeTier>"
             "<challengeTier name=\"testTier\" numRounds=\"2\">" + Groups(1) + "</challengeTier>");
    MutableTier(0).ResetRounds();
    EXPECT_TRUE(log.HasMessage("c0 and c0 have same group!!"));
    log.Clear();
    MutableTier(1).ResetRounds();
    EXPECT_EQ(log.Panics(), 0u);

    // The two must-haves fill both rounds. The reported text is the condition that does not hold:
    // 2 is not less than 2.
    LoadTier("name=\"full\" numRounds=\"2\"", Group("mustSelect=\"2\"", Challenge("a")) + Groups(2, 1));
    MutableTier(0).ResetRounds();
    EXPECT_TRUE(log.HasMessage("totalMustHaves < m_roundsToComplete"));
}

TEST_F(ChallengeTierTest, TheSelectorStateSurvivesASaveFileAndARestart)
{
    VellumTest::TempFolder folder;
    // Puts a real folder behind the save path, so that the state passes through a written file and
    // not just through memory.
    Vellum::IFileSystem* mount = Vellum::CreateHostFileSystem(folder.Path().c_str(), false);
    Vellum::FileSystemManager::GetInstance()->Mount(mount, Id("save"), 1001);

    const std::string list = "<challengeTier name=\"t\" numRounds=\"2\">" + Groups(5) + "</challengeTier>";
    LoadList(list);
    MutableTier(0).ResetRounds();
    // Copies, not references: loading the list again rebuilds the tiers, and the state before it
    // has to remain for comparison.
    const RandomSelectorRegrowth before = Tier(0).GetGroupSelector();
    const auto challengesBefore = save.challengeData.challenges;
    ASSERT_TRUE(WriteSaveData(&save));

    SaveData restarted;
    ASSERT_TRUE(LoadSaveData(&restarted));
    // The new save has to be in place before the list is loaded, because the selectors take their
    // saved chances and cool-downs from it while loading.
    gameWork.saveData = &restarted;
    LoadList(list);
    const RandomSelectorRegrowth& after = Tier(0).GetGroupSelector();
    int resting = 0;
    for (int i = 0; i < after.GetCount(); ++i)
    {
        EXPECT_EQ(after.GetItem(i).chance, before.GetItem(i).chance) << i;
        EXPECT_EQ(after.GetItem(i).coolDown, before.GetItem(i).coolDown) << i;
        EXPECT_EQ(after.GetItem(i).initialChance, 20u) << "the cap still comes from the file";
        resting += after.GetItem(i).coolDown > 0 ? 1 : 0;
    }
    EXPECT_EQ(resting, 2) << "the two groups just played rest on";
    int restoredChallenges = 0;
    for (const ChallengeTier::ChallengeGroup* group : Tier(0).GetGroups())
    {
        // Groups that were not drawn have no record for their challenge and are skipped. The count
        // after the loop makes sure that two were really compared.
        const auto record = challengesBefore.find(group->GetChallenges()[0]->GetNameId());
        if (record != challengesBefore.end())
        {
            ++restoredChallenges;
            // The record's death field carries the cool-down of the challenge.
            EXPECT_EQ(group->GetSelector().GetItem(0).coolDown, record->second.death);
            EXPECT_EQ(group->GetSelector().GetItem(0).coolDown, ChallengeTier::kCoolDownRounds);
        }
    }
    EXPECT_EQ(restoredChallenges, 2) << "the two challenges played rest on too";
    // The restarted save is local to this test, so the global pointer is set back before it goes
    // out of scope.
    gameWork.saveData = &save;
    Vellum::FileSystemManager::GetInstance()->Unmount(mount);
}

TEST_F(ChallengeTierTest, RoundsRecordResultsAndARestoredRoundStaysInsideTheTier)
{
    LoadTier("name=\"t\" numRounds=\"3\" dtRoundIncrement=\"0.1\"", Groups(4));
    ChallengeTier& tier = MutableTier(0);
    // The arguments are the challenge's name, the round's index and the number of rounds passed.
    // The rounds have not been drawn yet, so the restore has to draw them before it can put c3
    // into round 1.
    tier.RestoreSelection("c3", 1, 1);
    ASSERT_EQ(tier.GetRoundsToComplete(), 3) << "the rounds are made first";
    EXPECT_STREQ(tier.GetSelection(1)->challenge->GetName(), "c3");
    EXPECT_EQ(tier.GetPassed(), 1);
    const ChallengeInfo* second = tier.GetSelection(2)->challenge;
    // An unknown name leaves the challenge already drawn for the round, and the played count stays
    // at 1 too.
    tier.RestoreSelection("nothing", 2, 2);
    EXPECT_EQ(tier.GetSelection(2)->challenge, second);
    // Valid indices for three rounds are 0 to 2. One past the end and one before the start are
    // both refused without changing the tier.
    tier.RestoreSelection("c0", 3, 1);
    tier.RestoreSelection("c0", -1, 1);
    EXPECT_TRUE(log.MessageContains("saved round 3 ignored"));
    EXPECT_EQ(tier.GetPlayed(), 1);
    EXPECT_EQ(tier.GetSelection(3), nullptr);

    // Completeness is asked before each result, so the tier must still be open after two of its
    // three rounds. Results 2 and 1 both count as a finished round.
    for (int round = 0; round < 3; ++round)
    {
        EXPECT_FALSE(tier.IsComplete());
        tier.SetSelectedIndex(round);
        tier.SetResult(round == 0 ? 2 : 1);
    }
    EXPECT_TRUE(tier.IsComplete());
    tier.RecordRound(2);
    // 1 + 2 rounds x 0.1 = 1.2.
    EXPECT_FLOAT_EQ(tier.GetDtScale(), 1.2f);
    tier.SetSelectedIndex(0);
    ChallengeInfo* forced = Tier(0).GetGroups()[3]->GetChallenges()[0];
    // A forced challenge takes precedence over the one drawn for the selected round.
    tier.SetForcedChallenge(forced);
    EXPECT_EQ(tier.GetCurrentChallenge(), forced);
}

TEST_F(ChallengeTierTest, TheRunStatisticsCountLivesBonusesAndRank)
{
    ChallengeRunStats stats;
    // No life has been lost, so the gain has no effect and the number stays at its maximum of 3.
    stats.GainLife();
    EXPECT_EQ(stats.RemainingLives(), 3);
    // The steps lie at 200 and 300, each tested one point below and exactly on it. 450 still gives
    // 2, so there is no further step at 400.
    const struct
    {
        int total, rank;
    } ranks[] = {{0, 0}, {199, 0}, {200, 1}, {299, 1}, {300, 2}, {399, 2}, {450, 2}};
    for (const auto& r : ranks)
    {
        stats.Reset();
        stats.AddChallengeScore(r.total);
        EXPECT_EQ(stats.GetRank(), r.rank) << r.total;
    }
    // The reset before each case does not touch the save. The score kept there is 450, not the sum
    // 1847, while the completed challenges do add up, one for each of the 7 cases.
    EXPECT_EQ(save.GetStat("challenge_score"), 450);
    EXPECT_EQ(save.GetStat("challenge_complete"), 7);
    stats.AddChallengeScore(10);
    // The last case of the loop left a streak of 1 after its reset, and this success makes it 2.
    EXPECT_EQ(stats.GetStreak(), 2);
    stats.RecordFailure();
    stats.RecordFailure();
    stats.AddBonusPoints(25);
    EXPECT_EQ(stats.GetStreak(), 0);
    EXPECT_EQ(stats.BonusTotal(), 125);
    // The third failure uses up the last of the three lives.
    stats.RecordFailure();
    EXPECT_TRUE(stats.IsOutOfLives());
    EXPECT_EQ(stats.RemainingLives(), 0);
    stats.ResetChallengeBonus();
    EXPECT_EQ(stats.GetBonusPoints(), 0);
}
} // namespace
