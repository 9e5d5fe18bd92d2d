// The achievement list's reading, the checks and their unlocks through the save record's queue, the pop-up
// and the network report, and damaged lists.
#include "engine/types/stringhash.h"
#include "game/challengemode/challengeconditions.h"
#include "game/controls/timecontrol.h"
#include "game/core/achievementinfo.h"
#include "game/hud/hud.h"
#include "game/hud/notificationcontrol.h"
#include "game/modes/modecontrol.h"
#include "game/save/achievementmanager.h"
#include "tests/engine/userinterface/uidatafiles.h"
#include "tests/game/core/gameworktesting.h"
#include "tests/support/fakesocialprovider.h"
#include "tests/support/reportcapture.h"

#include <string>
#include <vector>

using namespace Pulpstrike;

namespace
{
// The hash ignores letter case, so "apple" and "APPLE" give the same key. The tests use it for
// achievement ids, fruit names and statistics alike, because the manager and the save record's
// maps are keyed by hash and not by text.
Vellum::u32 Id(const char* name)
{
    return Vellum::HashStringNoCase(name);
}

// One achievement element with the attributes every entry needs, then extra.
std::string Entry(const std::string& id, const std::string& type, const std::string& extra = "")
{
    // The extra text is pasted in as it stands, so it must hold whole attributes with their
    // quotes. The social id is derived as "social." plus the id: "1_first" gives "social.1_first",
    // which the network test looks for. The name key is fixed, so a test that needs another one
    // writes out its own element.
    return "<achievement id=\"" + id + "\" social_id=\"social." + id +
           "\" name=\"ACHIEVEMENT_01\" score=\"10\" " + "texture=\"achievements/none\" type=\"" + type +
           "\" " + extra + "/>";
}

// The root element's name matters: a list with another root is reported and loads nothing, as the
// damaged-list test shows.
std::string List(const std::string& entries)
{
    return "<?xml version=\"1.0\"?><achievementManagerFile>" + entries + "</achievementManagerFile>";
}

// Apple is fruit type 1, pineapple 2; every other type has no name.
Vellum::u32 FruitName(int type)
{
    // Zero means that the type has no name, so the 3 that the damaged-list test puts into its
    // combos can match no named fruit.
    return type == 1 ? Id("apple") : type == 2 ? Id("pineapple") : 0;
}

// The usual path of a test is to write a list into the test's files, load it, call one of the
// manager's checks and then look at the save record's queue, where a met achievement lands. The
// manager is a single shared instance, so a loaded list or a lookup function would carry over into
// the next test if TearDown did not take it away.
class AchievementTest : public PulpstrikeTest::GameWorkTest
{
protected:
    void SetUp() override
    {
        PulpstrikeTest::GameWorkTest::SetUp();
        // The pop-up's textures as empty files, ahead of the build's data that a display test may have
        // mounted: no texture is made without a display.
        files.Put("textures/hud/hud_unlocked_dialog.tex", "");
        files.Put("textures/hud/pointscircle.tex", "");
    }
    void TearDown() override
    {
        // Releasing the manager drops the loaded list, so the next test starts without
        // achievements.
        manager.Release();
        // With no lookup set, no fruit type has a name. The combo test depends on starting in that
        // state.
        manager.SetFruitTypeNameLookup(nullptr);
        // Some tests point this at a TimeControl in their own body. That object is gone once the
        // body has returned, so the pointer must not outlive the test.
        gameWork.timeControl = nullptr;
        PulpstrikeTest::GameWorkTest::TearDown();
    }

    // Loads the list (reports captured in log) from "xml/achievementList.xml".
    void Load(const std::string& entries)
    {
        // The file has to be in place before the manager loads, and the log is cleared in between
        // so that the messages found afterwards belong to this load alone. Loading again in the
        // same test replaces the earlier list.
        files.Put(AchievementManager::kListFile, List(entries));
        log.Clear();
        manager.Load();
    }
    // Status 2 means waiting in the queue for its announcement. An achievement already in the
    // unlocked record has status 1 and does not count as queued here.
    bool Queued(const char* id) const { return save.GetUnlockStatus(Id(id)) == 2; }

    AchievementManager& manager = AchievementManager::GetInstance();
    VellumTest::UIDataFiles files;
    VellumTest::ReportCapture log;
};
} // namespace

TEST_F(AchievementTest, AnUnlockedAchievementIsNotLoadedAndCannotUnlockAgain)
{
    // The record must be filled before the list is loaded, because the loader leaves out an id
    // that is already unlocked at that moment. An id that merely waits in the queue is kept, since
    // its pop-up still needs the entry.
    save.unlocked[Id("1_done")] = AchievementItem{"1_done", 0.0f};
    save.que[Id("3_waiting")] = AchievementItem{"3_waiting", 2.9f};
    Load(Entry("1_done", "TOTAL", "total=\"5\"") + Entry("2_open", "TOTAL", "total=\"10\"") +
         Entry("3_waiting", "TOTAL", "total=\"1\""));

    EXPECT_FALSE(manager.Contains(Id("1_done")));
    EXPECT_TRUE(manager.Contains(Id("2_open")));
    EXPECT_TRUE(manager.Contains(Id("3_waiting"))); // only queued: still loaded
    EXPECT_EQ(manager.GetLoadOrder(), (std::vector<Vellum::u32>{Id("2_open"), Id("3_waiting")}));

    // A total of 100 meets both remaining entries (10 and 1). The result is true on account of
    // 2_open, the one entry that newly joins the queue.
    EXPECT_TRUE(manager.CheckTotal(100));
    EXPECT_EQ(save.que.size(), 2u); // 2_open joins; 3_waiting was queued already
    EXPECT_TRUE(Queued("2_open"));
    EXPECT_EQ(save.GetUnlockStatus(Id("1_done")), 1);
}

TEST_F(AchievementTest, ModeMasksLimitTheScoreChecksButNotTheTotals)
{
    // The blank before NEW_MODE in the third entry is part of the case: the mask must still be
    // read as that mode.
    Load(Entry("1_classic_score", "SCORE", "total=\"100\" mode=\"CLASSIC\"") +
         Entry("2_classic_total", "TOTAL", "total=\"100\" mode=\"CLASSIC\"") +
         Entry("3_challenge_clean", "SCORE_UNSULLIED", "total=\"100\" mode=\" NEW_MODE\""));

    // Mode 1 matches NEW_MODE and mode 0 matches CLASSIC. With 500 points all three totals of 100
    // are met, so the mask alone keeps the first entry locked, while the TOTAL entry unlocks in
    // spite of its CLASSIC mask.
    gameWork.gameMode = 1;
    EXPECT_FALSE(manager.CheckScore(500));
    EXPECT_TRUE(manager.CheckTotal(500));
    EXPECT_TRUE(manager.CheckScoreUnsullied(500));

    gameWork.gameMode = 0;
    // The limit is inclusive: 99 falls short of 100, and 100 itself unlocks.
    EXPECT_FALSE(manager.CheckScore(99));
    EXPECT_TRUE(manager.CheckScore(100));
    EXPECT_TRUE(Queued("1_classic_score") && Queued("2_classic_total") && Queued("3_challenge_clean"));
}

TEST_F(AchievementTest, DescriptionKeysComeFromTheNameKeysNumber)
{
    struct Case
    {
        const char* nameKey;
        const char* descriptionKey;
    };
    // The description key repeats the name key up to and including "ACHIEVEMENT_", then adds
    // "DESC_" and the two digits that follow, so "LITE_ACHIEVEMENT_12" gives
    // "LITE_ACHIEVEMENT_DESC_12". Where two digits do not follow, the key stays empty.
    const Case cases[] = {
        {"ACHIEVEMENT_07", "ACHIEVEMENT_DESC_07"},
        {"LITE_ACHIEVEMENT_12", "LITE_ACHIEVEMENT_DESC_12"},
        {"ACHIEVEMENT_123", "ACHIEVEMENT_DESC_12"}, // two characters are taken, whatever follows
        {"ACHIEVEMENT_X7", ""},
        {"ACHIEVEMENT_7", ""}, // too short
        {"BADGE", ""},
    };
    std::string entries;
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        // The case's index goes into the id, so the entries stay distinct within one list and each
        // can be found again by its own hash.
        entries += "<achievement id=\"" + std::to_string(i) + "_a\" social_id=\"s\" name=\"" +
                   cases[i].nameKey + "\" texture=\"t\" type=\"TOTAL\"/>";
    }
    Load(entries);
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const AchievementInfo* info = manager.Find(Id((std::to_string(i) + "_a").c_str()));
        // An assertion and not an expectation, because the lines below read through the pointer.
        ASSERT_NE(info, nullptr) << cases[i].nameKey;
        EXPECT_EQ(info->descriptionKey, cases[i].descriptionKey) << cases[i].nameKey;
        // Without a string table every key stands for its own text.
        EXPECT_STREQ(info->displayName, cases[i].nameKey);
        EXPECT_EQ(info->description, cases[i].descriptionKey);
    }
}

TEST(SpecificTypeSequence, CompletesOnlyOnTheWholeRunInOrder)
{
    struct Case
    {
        const char* text;
        std::vector<const char*> fruit;
        int completesAt; // 1-based index of the fruit that completes it, 0 for none
    };
    // In the second case kiwi fits no step and sets the sequence back to its start, where banana
    // cannot begin it. In "apple, apple" the kiwi undoes the first apple, so two more are needed
    // and the fourth fruit completes it. A group in brackets is one step that any of its names
    // satisfies, and an empty text has no steps to complete.
    const Case cases[] = {
        {"apple, banana", {"apple", "banana"}, 2},
        {"apple, banana", {"apple", "kiwi", "banana"}, 0},
        {"apple, banana", {"apple", "apple", "banana"}, 3}, // the second apple starts over at step two
        {"apple, banana", {"banana", "apple", "banana"}, 3},
        {"(apple, kiwi), banana", {"kiwi", "banana"}, 2},
        {"(apple,kiwi),banana", {"apple", "banana"}, 2},
        {"apple", {"kiwi", "APPLE"}, 2}, // names compare without regard to case
        {"apple, apple", {"apple", "kiwi", "apple", "apple"}, 4},
        {"", {"apple"}, 0},
    };
    for (const Case& c : cases)
    {
        SpecificTypeSequence sequence;
        // The second argument is the achievement's id as it appears in the reports; it plays no
        // part in the matching.
        sequence.Parse(c.text, "test");
        int completedAt = 0;
        for (size_t i = 0; i < c.fruit.size(); ++i)
        {
            // Advance stands first in the condition so that the sequence receives every fruit,
            // even after it has completed. The second half keeps the index of the first
            // completion.
            if (sequence.Advance(Id(c.fruit[i])) && completedAt == 0)
            {
                completedAt = int(i) + 1;
            }
        }
        EXPECT_EQ(completedAt, c.completesAt) << c.text;
    }
}

TEST(SpecificTypeSequence, KeepsTenStepsAndTenNamesAStepAndSaysSo)
{
    VellumTest::ReportCapture log;
    SpecificTypeSequence steps;
    // Twelve names with room for ten steps: the sequence keeps a1 to a10, and the report quotes
    // the rest of the text that it leaves out.
    steps.Parse("a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12", "7_long");
    EXPECT_EQ(steps.GetStepCount(), 10);
    EXPECT_TRUE(log.MessageContains("achievement 7_long: more than 10 steps; \"a11, a12\" is dropped"));

    log.Clear();
    SpecificTypeSequence group;
    group.Parse("(n1, n2, n3, n4, n5, n6, n7, n8, n9, n10, n11), last", "8_wide");
    // The whole group counts as one step and "last" is the other. Names beyond the tenth cost the
    // group its surplus, not the steps after it.
    EXPECT_EQ(group.GetStepCount(), 2);
    EXPECT_TRUE(log.MessageContains("achievement 8_wide: a group holds more than 10 names"));
    // The group kept its first ten names; the eleventh matches nothing, and the step after the group stays.
    EXPECT_FALSE(group.Advance(Id("n11")));
    // The tenth name is still in the group and satisfies the first step. The result is false
    // because "last" is still to come.
    EXPECT_FALSE(group.Advance(Id("n10")));
    EXPECT_TRUE(group.Advance(Id("last")));

    // A group left open ends with the text.
    SpecificTypeSequence open;
    open.Parse("(x, y", "9_open");
    EXPECT_EQ(open.GetStepCount(), 1);
    EXPECT_TRUE(open.Advance(Id("y")));
}

TEST_F(AchievementTest, SpecificOrderUnlocksWhenTheSequenceCompletesInAnyMode)
{
    // The first entry has a mode mask, yet the test never sets gameMode: an order check takes no
    // notice of the mask.
    Load(Entry("1_pair", "SPECIFIC_ORDER", "specific_type=\"apple, banana\" mode=\"NEW_MODE\"") +
         Entry("2_any_start", "SPECIFIC_ORDER", "specific_type=\"(apple, kiwi), banana\""));
    EXPECT_FALSE(manager.CheckSpecificOrder(Id("kiwi")));
    EXPECT_FALSE(manager.CheckSpecificOrder(Id("apple")));
    EXPECT_TRUE(manager.CheckSpecificOrder(Id("banana")));
    // kiwi, apple, banana: the first sequence saw apple, banana; the second (apple or kiwi), banana.
    EXPECT_TRUE(Queued("1_pair") && Queued("2_any_start"));
}

TEST_F(AchievementTest, ConsecutiveRunsMatchTheirFruitOrExactlyTheirLength)
{
    Load(Entry("1_four", "CONSECUTIVE_ANY", "total=\"4\"") +
         Entry("2_five", "CONSECUTIVE_ANY", "total=\"5\"") +
         Entry("3_lemons", "CONSECUTIVE", "total=\"3\" specific_type=\"lemon\""));

    // A run of five limes queues the entry for exactly five, not the one for four. The call
    // returns false all the same, so what a run unlocked has to be read from the queue.
    EXPECT_FALSE(manager.CheckConsecutive(5, Id("lime")));
    EXPECT_TRUE(Queued("2_five"));
    EXPECT_FALSE(Queued("1_four"));
    EXPECT_FALSE(Queued("3_lemons"));

    manager.CheckConsecutive(2, Id("lemon"));
    EXPECT_FALSE(Queued("3_lemons"));
    // An entry that names its fruit asks for at least its total: two lemons are too few for 3, six
    // are enough. The entry for any fruit wants its exact length, so a run of six does not unlock
    // 1_four.
    manager.CheckConsecutive(6, Id("lemon"));
    EXPECT_TRUE(Queued("3_lemons"));
    EXPECT_FALSE(Queued("1_four"));
}

TEST_F(AchievementTest, TheChallengesConditionsHearScoresAndRunsOnlyWhileTheChallengeRuns)
{
    using Pulpstrike::ChallengeConditions;
    // The counters are static and may already have counted in earlier tests, so the test compares
    // against their values at the start and not against zero.
    const Vellum::u32 scores = ChallengeConditions::GetScoreChangedCount();
    const Vellum::u32 runs = ChallengeConditions::GetConsecutiveCount();
    // No list is loaded in this test. The conditions hear of a score or a run from the check
    // itself, whether or not there is an achievement to earn.
    manager.CheckScore(10);
    manager.CheckConsecutive(3, Id("lime"));
    EXPECT_EQ(ChallengeConditions::GetScoreChangedCount(), scores);
    EXPECT_EQ(ChallengeConditions::GetConsecutiveCount(), runs);

    gameWork.gameMode = 1;
    // The mode is chosen before the mode control is created and put back after it is deleted, so
    // both calls see the same mode. While the control exists, each check raises its counter by
    // one.
    Pulpstrike::CreateModeControl();
    manager.CheckScore(10);
    manager.CheckConsecutive(3, Id("lime"));
    Pulpstrike::DeleteModeControl();
    gameWork.gameMode = 0;
    EXPECT_EQ(ChallengeConditions::GetScoreChangedCount(), scores + 1);
    EXPECT_EQ(ChallengeConditions::GetConsecutiveCount(), runs + 1);
}

TEST_F(AchievementTest, QuickShotsUnlockWhenTheTimeIsWithinTheirs)
{
    Load(Entry("1_half", "QUICKSHOT", "totalF=\"0.5\"") + Entry("2_third", "QUICKSHOT", "totalF=\"0.3\""));
    // A shot counts when its time is at or below the entry's: 0.4 is within 0.5 but not within
    // 0.3. The second call passes exactly 0.3 and shows that the limit itself is enough.
    EXPECT_TRUE(manager.CheckQuickShot(0.4f));
    EXPECT_TRUE(Queued("1_half"));
    EXPECT_FALSE(Queued("2_third"));
    EXPECT_TRUE(manager.CheckQuickShot(0.3f));
    EXPECT_TRUE(Queued("2_third"));
}

TEST_F(AchievementTest, AnAchievementMetTwiceInOneFrameIsQueuedOnce)
{
    Load(Entry("1_ten", "TOTAL", "total=\"10\""));
    // The first call queues the entry. The second meets the same total, but a queued entry is
    // passed over, so it returns false and the queue keeps one item.
    EXPECT_TRUE(manager.CheckTotal(10));
    EXPECT_FALSE(manager.CheckTotal(11));
    EXPECT_EQ(save.que.size(), 1u);
    // The time that a newly queued item starts with.
    EXPECT_EQ(save.que.at(Id("1_ten")).time, 2.9f);
    EXPECT_EQ(manager.FindInType(AchievementManager::kTotal, 10), nullptr); // nothing left to earn
    EXPECT_TRUE(manager.Contains(Id("1_ten"))); // but the pop-up can still show it
}

TEST_F(AchievementTest, ACombosSequenceNeedsItsFruitInTheCombo)
{
    Load(Entry("1_pineapple_combo", "COMBO", "total=\"3\" specific_type=\"pineapple\""));
    const int apples[] = {1, 1, 1};
    const int mixed[] = {1, 2, 1};
    // Until the fruit list names the types, no fruit has a name.
    EXPECT_FALSE(manager.CheckCombo(3, mixed, 3));
    manager.SetFruitTypeNameLookup(FruitName);
    // Three conditions meet in these calls. Three apples reach the total but hold no pineapple; a
    // count of 2 misses the total although the fruit is there; the last call has both. The count
    // given first is compared with the total, and the last argument is the length of the fruit
    // array.
    EXPECT_FALSE(manager.CheckCombo(3, apples, 3));
    EXPECT_FALSE(manager.CheckCombo(2, mixed, 3));
    EXPECT_TRUE(manager.CheckCombo(3, mixed, 3));
}

TEST_F(AchievementTest, AGameOverComboNeedsTheClockRunOutAndMoreThanTwoFruit)
{
    Load(Entry("1_buzzer", "COMBO", "total=\"2\" isGameOver=\"1\""));
    TimeControl clock;
    struct Case
    {
        bool hasClock;
        float remaining;
        int count;
        bool unlocks;
    };
    // The third case has a count of 2, which meets the entry's total, and still fails because a
    // game-over combo needs more than two. A clock slightly below zero counts as run out. The
    // unlocking case must come last, since a queued entry would not unlock again.
    for (const Case c : {Case{false, 0.0f, 5, false}, Case{true, 0.5f, 5, false}, Case{true, 0.0f, 2, false},
                         Case{true, -0.1f, 3, true}})
    {
        clock.SetRemaining(c.remaining);
        gameWork.timeControl = c.hasClock ? &clock : nullptr;
        // The entry names no fruit, so the check can be given a null array of length zero.
        EXPECT_EQ(manager.CheckCombo(c.count, nullptr, 0), c.unlocks) << c.remaining << " " << c.count;
    }
}

TEST_F(AchievementTest, StatisticsAndBonusesFindTheirAchievementByName)
{
    // The bonus entry is written out because Entry has a fixed name key, and here the name key is
    // what the bonus is found by.
    Load(Entry("1_games", "SPECIFIC", "total=\"25\" specific_type=\"games\" mode=\"CLASSIC\"") +
         "<achievement id=\"2_wave\" social_id=\"s\" name=\"BONUS_PERFECT\" texture=\"t\" "
         "type=\"BONUS_ACHIEVED\"/>");

    // The save record's statistics notify the check.
    save.AddStat("games", Id("games"), 24, true, true);
    EXPECT_FALSE(Queued("1_games"));
    gameWork.gameMode = 1;
    EXPECT_EQ(manager.CheckSpecific(30, Id("games")), nullptr); // not in this mode
    // Back to the entry's own mode before the statistic reaches its total, because this check
    // respects the mask.
    gameWork.gameMode = 0;
    save.AddStat("games", Id("games"), 1, true, true);
    EXPECT_TRUE(Queued("1_games"));

    // Without a specific_type a bonus is named by its name key.
    EXPECT_FALSE(manager.CheckBonus(Id("perfect_wave")));
    EXPECT_TRUE(manager.CheckBonus(Id("BONUS_PERFECT")));
}

TEST_F(AchievementTest, TheAnnouncementOpensThePopUpOfTheListedEntry)
{
    Load(Entry("1_first", "TOTAL", "total=\"1\"") + Entry("sword_gold", "TOTAL", "total=\"2\""));
    // An id that is not in the list gives false, here even without a HUD to show anything on.
    EXPECT_FALSE(manager.ShowNotification(Id("9_unlisted"), nullptr));

    HUD hud;
    // A total of 2 meets both entries, so two items wait in the queue and are announced one after
    // the other.
    manager.CheckTotal(2);
    save.Update(0.02f, &hud);
    ASSERT_EQ(hud.GetControls().size(), 1u);
    const auto* first = dynamic_cast<const NotificationControl*>(hud.GetControls()[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetName(), "1_first");
    EXPECT_EQ(first->GetKind(), NotificationControl::kKindAchievement);
    EXPECT_TRUE(log.MessageContains("NotificationControl> Unlocked achievement '1_first'"));

    // 200 frames of 0.02 seconds make 4 seconds, longer than the 2.9 that a queued item starts
    // with, so the second announcement gets its turn.
    for (int frame = 0; frame < 200; ++frame)
    {
        save.Update(0.02f, &hud);
    }
    ASSERT_EQ(hud.GetControls().size(), 2u); // the next one at the back
    const auto* item = dynamic_cast<const NotificationControl*>(hud.GetControls()[1]);
    ASSERT_NE(item, nullptr);
    // Both entries share their type and name key. The id is what makes sword_gold an item where
    // 1_first was an achievement.
    EXPECT_EQ(item->GetKind(), NotificationControl::kKindItem);
}

TEST_F(AchievementTest, TheNetworkHearsTheSocialIdOfTheList)
{
    Load(Entry("1_first", "TOTAL"));
    VellumTest::LoadSocialProxies({}, {"social.1_first"});
    // The provider is declared before the scoped registration. Locals are destroyed in reverse
    // order, so the registration ends while the provider still exists.
    VellumTest::FakeSocialProvider provider(2, "awards");
    provider.AddAward("social.1_first");
    VellumTest::ScopedSocialProviders providers;
    providers.Add(provider);
    manager.UnlockAchievementInNetwork("1_first");
    EXPECT_TRUE(
        log.HasMessage("AchievementManager::UnlockAchievementInNetwork(const char * id = \"1_first\")"));
    EXPECT_TRUE(log.MessageContains("Unlocked Achievement 1_first"));
    EXPECT_TRUE(log.HasMessage("Unlocking ID on all providers: social.1_first"));
    // The caller passes the achievement's own id, and the provider receives the social id from the
    // list, exactly once.
    EXPECT_EQ(provider.unlocks, std::vector<std::string>{"ForceUnlock social.1_first"});
}

TEST_F(AchievementTest, FaultyEntriesAreReportedAndTheRestLoads)
{
    // An id of 80 characters is cut to its first 63 and loaded under the shortened text, so the
    // lookup has to hash cutId.
    const std::string longId(80, '4');
    const std::string cutId(63, '4');
    struct Case
    {
        std::string element;
        const char* report;  // an assertion condition or message, or a log text
        const char* id;      // loaded under this id, or null when left out
        bool checkedAsTotal; // CheckTotal unlocks it
    };
    // Apart from the entry without an id, a faulty entry is reported and still loaded. What it
    // loses is the check that its fault concerns: with a missing or unknown type no total unlocks
    // it. Of two entries with the same id the first stays, which is why 6_twice still answers as a
    // TOTAL.
    const Case cases[] = {
        {"<achievement name=\"N\" texture=\"t\" type=\"TOTAL\"/>", "text && *text", nullptr, false},
        {"<achievement id=\"1_unsocial\" name=\"N\" texture=\"t\" type=\"TOTAL\"/>",
         "You need to setup the social reference for achievement id 1_unsocial", "1_unsocial", true},
        {"<achievement id=\"2_nameless\" social_id=\"s\" texture=\"t\" type=\"TOTAL\"/>", "name && *name",
         "2_nameless", true},
        {"<achievement id=\"3_untyped\" social_id=\"s\" name=\"N\" texture=\"t\"/>", "typeName && *typeName",
         "3_untyped", false},
        {"<achievement id=\"4_odd\" social_id=\"s\" name=\"N\" texture=\"t\" type=\"SOMETIMES\"/>",
         "\"SOMETIMES\" is no achievement type", "4_odd", false},
        {"<achievement id=\"5_stat\" social_id=\"s\" name=\"N\" texture=\"t\" type=\"SPECIFIC\"/>",
         "specificType && *specificType", "5_stat", false},
        {"<achievement id=\"" + longId + "\" social_id=\"s\" name=\"N\" texture=\"t\" type=\"TOTAL\"/>",
         "is longer than 63 bytes", cutId.c_str(), true},
        {"<achievement id=\"6_twice\" social_id=\"s\" name=\"N\" texture=\"t\" type=\"TOTAL\"/>"
         "<achievement id=\"6_twice\" social_id=\"s\" name=\"N\" texture=\"t\" type=\"SCORE\"/>",
         "the id 6_twice is listed twice", "6_twice", true},
    };
    for (const Case& c : cases)
    {
        Load(c.element);
        // The reports reach the log in different ways, so a case passes if its text is an
        // assertion's condition, a whole message or a part of one.
        const bool reported =
            log.HasCondition(c.report) || log.HasMessage(c.report) || log.MessageContains(c.report);
        EXPECT_TRUE(reported) << c.element;
        EXPECT_EQ(manager.GetLoadOrder().size(), c.id != nullptr ? 1u : 0u) << c.element;
        if (c.id != nullptr)
        {
            EXPECT_TRUE(manager.Contains(Id(c.id))) << c.element;
        }
        // None of these entries gives a total, so zero is enough to unlock whichever of them is
        // checked as a TOTAL.
        EXPECT_EQ(manager.CheckTotal(0), c.checkedAsTotal) << c.element;
        save.que.clear();
    }
    // The report names the social id as empty when the list gives none.
    Load("<achievement id=\"1_unsocial\" name=\"N\" texture=\"t\" type=\"TOTAL\"/>");
    EXPECT_STREQ(manager.GetSocialId(Id("1_unsocial")), "");
}

TEST_F(AchievementTest, AMissingOrDamagedListLeavesTheManagerEmptyOrPartial)
{
    // An empty file stands for a missing one: the build's own list may be mounted behind the test's files.
    files.Put(AchievementManager::kListFile, "");
    log.Clear();
    manager.Load();
    EXPECT_TRUE(
        log.MessageContains("xml/achievementList.xml cannot be read or parsed; there are no achievements"));
    EXPECT_TRUE(manager.GetLoadOrder().empty());
    EXPECT_FALSE(manager.CheckTotal(1000));

    files.Put(AchievementManager::kListFile, "<?xml version=\"1.0\"?><somethingElse/>");
    log.Clear();
    manager.Load();
    EXPECT_TRUE(log.MessageContains("has no \"achievementManagerFile\""));

    // The entries cover several types and attribute forms, among them a group, a float and a
    // game-over flag, so that damage can strike different parts of the parsing.
    const std::string list = List(
        Entry("1_total", "TOTAL", "total=\"3\"") + Entry("2_score", "SCORE", "total=\"3\" mode=\"CLASSIC\"") +
        Entry("3_order", "SPECIFIC_ORDER", "specific_type=\"(apple, kiwi), banana, lime\"") +
        Entry("4_combo", "COMBO", "total=\"3\" specific_type=\"apple\" isGameOver=\"1\"") +
        Entry("5_quick", "QUICKSHOT", "totalF=\"0.5\"") + Entry("6_run", "CONSECUTIVE_ANY", "total=\"3\""));
    // The combo entry with isGameOver depends on the clock, so one is supplied for the checks
    // below.
    TimeControl clock;
    gameWork.timeControl = &clock;
    manager.SetFruitTypeNameLookup(FruitName);
    const int fruit[] = {1, 2, 3};
    for (const std::string& damaged : VellumTest::DamagedCopies(list, 40, 300))
    {
        files.Put(AchievementManager::kListFile, damaged);
        manager.Load();
        // Whatever was read is consistent: every entry of the list order is loaded, and every check runs.
        for (const Vellum::u32 id : manager.GetLoadOrder())
        {
            // The load order and the entries themselves must agree after a partial read too: an id
            // in the order without an entry would give null here.
            ASSERT_NE(manager.Find(id), nullptr);
        }
        // The results are ignored, because what a damaged copy still unlocks depends on the
        // damage. The calls only have to get through.
        manager.CheckTotal(5);
        manager.CheckScore(5);
        manager.CheckSpecificOrder(Id("apple"));
        manager.CheckCombo(5, fruit, 3);
        manager.CheckQuickShot(0.1f);
        manager.CheckConsecutive(3, Id("kiwi"));
        manager.PrepareNotificationTexts();
        // Entries that stayed in the queue would be passed over by the checks on the next copy.
        save.que.clear();
    }
}
