// The bonus awards: combo bonuses by length, the bounds a bonus checks, the best bonus and achievement
// grants over the game's statistics, bonus texts from data, and damaged award files.
#include "game/modes/bonusmanager.h"

#include "engine/types/stringhash.h"
#include "game/modes/gamescore.h"
#include "game/save/achievementmanager.h"
#include "game/utils/stringtables.h"
#include "tests/engine/display/pbufferdisplay.h"
#include "tests/engine/userinterface/uidatafiles.h"
#include "tests/game/builddatamount.h"
#include "tests/game/core/gameworktesting.h"
#include "tests/support/reportcapture.h"

#include <string>

using namespace Pulpstrike;

namespace
{
// Statistic names, achievement ids and achievement keys are compared as case-insensitive hashes,
// so the tests turn plain names into the same keys before they look anything up.
Vellum::u32 Id(const char* name)
{
    return Vellum::HashStringNoCase(name);
}

class BonusTest : public PulpstrikeTest::GameWorkTest
{
protected:
    void SetUp() override
    {
        PulpstrikeTest::GameWorkTest::SetUp();
        // The manager is a singleton that outlives each test, so awards loaded by an earlier test
        // are dropped before this one starts.
        manager.Release();
        files.Put("textures/hud/hud_unlocked_dialog.tex", "");
        files.Put("textures/hud/pointscircle.tex", "");
    }
    void TearDown() override
    {
        // Both singletons are emptied while the base fixture's game state still stands; what a
        // test loaded would otherwise reach the next test.
        manager.Release();
        AchievementManager::GetInstance().Release();
        PulpstrikeTest::GameWorkTest::TearDown();
    }

    // Wraps the elements in the root the loader expects and clears the log first, so a test sees
    // only the reports of this load. It does not release what is already loaded: a test that loads
    // twice calls Release in between.
    void Load(const std::string& body)
    {
        files.Put(BonusManager::kFile, "<?xml version=\"1.0\"?><bonusAwardsFile>" + body + "</bonusAwardsFile>");
        log.Clear();
        manager.Load();
    }
    // The achievement of a bonus: BONUS_ACHIEVED, keyed by its specific type.
    void LoadAchievement(const char* id, const char* key)
    {
        files.Put(AchievementManager::kListFile,
                  std::string("<?xml version=\"1.0\"?><achievementManagerFile><achievement id=\"") + id +
                      "\" social_id=\"s\" name=\"ACHIEVEMENT_01\" score=\"10\" texture=\"achievements/none\" "
                      "type=\"BONUS_ACHIEVED\" specific_type=\"" + key + "\"/></achievementManagerFile>");
        AchievementManager::GetInstance().Load();
    }
    // Reads a grant from the save record, where these tests take status 2 as granted and waiting.
    bool Queued(const char* id) const { return save.GetUnlockStatus(Id(id)) == 2; }
    // Sets the value outright instead of adding to it, so a test can also go back down, as from 1
    // to 0 for "dropped".
    void Stat(const char* name, int value) { save.SetStat(name, value, false, false); }
    // The reference points into the manager's own list, so it must not be kept across a Release.
    // An index past the end throws instead of reading outside the list.
    BonusType& Type(size_t i) { return manager.GetBonusTypes().at(i); }

    BonusManager& manager = BonusManager::GetInstance();
    VellumTest::UIDataFiles files;
    VellumTest::ReportCapture log;
};
} // namespace

TEST_F(BonusTest, CombosCreditTheBonusOfTheirLengthAndRaiseTheBestCombo)
{
    Load("<combo bonus=\"10\"/><combo bonus=\"20\"/><combo bonus=\"30\"/>");
    ASSERT_EQ(manager.GetComboBonuses().size(), 3u);
    struct Case
    {
        int fruit;
        int credited;
        int best;
    };
    int total = 0;
    // The first bonus belongs to a combo of 3 and the index is held inside the table. A combo of 9
    // would be entry 6 and takes the last, 30; a combo of 2 would be entry -1 and takes the first,
    // 10.
    for (const Case c : {Case{3, 10, 3}, Case{4, 20, 4}, Case{5, 30, 5}, Case{9, 30, 9}, Case{2, 10, 9}})
    {
        manager.OnCombo(c.fruit);
        // The statistic accumulates over the cases: 10, 30, 60, 90 and 100. The best combo only
        // rises, so the closing combo of 2 leaves it at 9.
        total += c.credited;
        EXPECT_EQ(save.GetStat("combo_bonus"), total) << c.fruit;
        EXPECT_EQ(save.GetStat("best_combo"), c.best) << c.fruit;
    }
}

TEST_F(BonusTest, AComboWithoutItsBonusRepeatsTheOneBeforeAndNoneCreditsNothing)
{
    Load("<combo/><combo bonus=\"7\"/><combo/>");
    // The first entry has no bonus and none before it to repeat, so it is 0. The third repeats the
    // 7 of the second.
    EXPECT_EQ(manager.GetComboBonuses(), (std::vector<Vellum::s32>{0, 7, 7}));
    manager.Release();
    Load("");
    // With an empty table there is no entry to credit, yet the combo's length must still be
    // recorded as the best.
    manager.OnCombo(6);
    EXPECT_EQ(save.GetStat("combo_bonus"), 0);
    EXPECT_EQ(save.GetStat("best_combo"), 6);
}

// Check on a type of one statistic "hits", its value given: the total's bounds and the statistic's.
TEST_F(BonusTest, ABonusChecksTheTotalsBoundsMultipleAndStatisticBounds)
{
    // Each bonus has its own points, so a result names the bonus that paid. An "equals" of -1 and
    // a "multiple" of 0 or less put no condition on the total: the second bonus pays at 0 and 3,
    // the fourth and fifth at 7.
    Load("<bonusType total=\"hits\">"
         "<bonus equals=\"0\" points=\"1\"/>"
         "<bonus equals=\"-1\" max=\"3\" points=\"2\"/>"
         "<bonus multiple=\"5\" min=\"-100\" min-hits=\"-100\" points=\"3\"/>"
         "<bonus multiple=\"0\" points=\"4\"/>"
         "<bonus multiple=\"-3\" points=\"5\"/>"
         "<bonus min=\"10\" max=\"20\" max-hits=\"2000000\" points=\"6\"/>"
         "</bonusType>");
    BonusType& type = Type(0);
    ASSERT_EQ(type.bonuses.size(), 6u);
    struct Case
    {
        int value;
        int bonus[6];
    };
    // At 15 the third bonus pays as a multiple of 5 and the sixth because 15 lies between 10 and
    // 20. At -5 only the third pays, since it alone lowers both the total's bound and the bound of
    // "hits" to -100.
    const Case cases[] = {
        {0, {1, 2, 3, 4, 5, 0}},
        {3, {0, 2, 0, 4, 5, 0}},
        {5, {0, 0, 3, 4, 5, 0}},
        {7, {0, 0, 0, 4, 5, 0}},
        {15, {0, 0, 3, 4, 5, 6}},
        {-5, {0, 0, 3, 0, 0, 0}},           // below the statistic's default lower bound of 0
        {1000001, {0, 0, 0, 0, 0, 0}},      // above its default upper bound and every total's max
    };
    for (const Case& c : cases)
    {
        // The value goes into the type's map as well as into the call, because Check tests the
        // total it is given and, separately, each listed statistic against that statistic's own
        // bounds.
        type.stats[Id("hits")] = c.value;
        for (int b = 0; b < 6; ++b)
        {
            // Check returns the points when the bonus is earned and 0 when any bound fails.
            EXPECT_EQ(type.bonuses[b].Check(c.value, type), c.bonus[b]) << c.value << " bonus " << b;
        }
    }
}

TEST_F(BonusTest, TheBestBonusPaysMostTheFirstOfEqualsAndOnlyWhenEarned)
{
    Load("<bonusType total=\"dropped, best_combo\">"
         "<bonus max=\"2\" points=\"10\">first</bonus>"
         "<bonus max=\"2\" points=\"10\">second</bonus>"
         "<bonus min=\"3\" points=\"50\"/>"
         "<bonus min-score=\"100\" points=\"70\"/>"
         "<bonus valuesEqual=\"dropped,best_combo\" points=\"90\"/>"
         "</bonusType>");
    BonusType& type = Type(0);
    struct Case
    {
        int dropped;
        int bestCombo;
        int points; // 0: none
    };
    // "score" is not in the total, so its bound is never tested; equal values need both above 0.
    for (const Case c : {Case{0, 0, 70}, Case{1, 1, 90}, Case{1, 3, 70}, Case{0, 2, 70}})
    {
        // With its score bound untested, the 70-point bonus is earned in each case and beats those
        // of 10 and 50. Only 1 and 1, equal and above 0, earn the 90; 0 and 0 are equal too but
        // fall back to 70.
        Stat("dropped", c.dropped);
        Stat("best_combo", c.bestCombo);
        // A null result means that no bonus was earned; the comparison below turns it into 0
        // points.
        const Bonus* best = type.GetBestBonus();
        EXPECT_EQ(best != nullptr ? best->points : 0, c.points) << c.dropped << " " << c.bestCombo;
    }
    // Ties go to the earlier bonus.
    manager.Release();
    Load("<bonusType total=\"dropped\"><bonus points=\"10\">first</bonus><bonus points=\"10\">second</bonus>"
         "<bonus min=\"5\" points=\"20\"/></bonusType>");
    // At 1 both 10-point bonuses are earned and the one of 20 is not, as it needs 5, so only the
    // order in the file decides.
    Stat("dropped", 1);
    EXPECT_STREQ(Type(0).GetBestBonus()->format, "first");
    // One above the default upper bound of a statistic fails even the bonuses that name no bounds,
    // so there is no best bonus at all.
    Stat("dropped", 1000001);
    EXPECT_EQ(Type(0).GetBestBonus(), nullptr);
}

TEST_F(BonusTest, AScoreBoundIsTestedOnlyWhenTheTotalListsTheScore)
{
    Load("<bonusType total=\"score\"><bonus min-score=\"100\" points=\"3\"/></bonusType>");
    // The bound is inclusive: 99 earns nothing and 100 does.
    SetScore(99);
    EXPECT_EQ(Type(0).GetBestBonus(), nullptr);
    SetScore(100);
    ASSERT_NE(Type(0).GetBestBonus(), nullptr);
    // "score" goes through the same lookup as the saved statistics but yields the score given to
    // SetScore.
    EXPECT_EQ(BonusManager::GetStatValue(Id("score")), 100);
}

TEST_F(BonusTest, AnAchievementOnlyBonusIsNeverBestButItsAchievementIsGranted)
{
    LoadAchievement("21_bonus_round", "perfect_wave");
    Load("<bonusType total=\"dropped\"><bonus equals=\"0\" achievement=\"perfect_wave\"/></bonusType>"
         "<bonusType total=\"score\"><bonus points=\"5\"/></bonusType>");
    // A bonus that names an achievement and no points gets -1, which keeps it out of the choice of
    // the best bonus even while its condition holds.
    EXPECT_EQ(Type(0).bonuses[0].points, -1);
    EXPECT_TRUE(Type(0).hasAchievements);
    EXPECT_FALSE(Type(1).hasAchievements);
    Stat("dropped", 1);
    EXPECT_EQ(Type(0).GetBestBonus(), nullptr);
    // The pass over all types grants nothing here, because "dropped" is 1 and the bonus asks for
    // exactly 0.
    manager.CheckAchievements();
    EXPECT_FALSE(Queued("21_bonus_round"));
    Stat("dropped", 0);
    EXPECT_EQ(Type(0).GetBestBonus(), nullptr);
    // The type's own check returns true when an earned bonus has an achievement to grant.
    EXPECT_TRUE(Type(0).CheckAchievements());
    EXPECT_TRUE(Queued("21_bonus_round"));
}

TEST_F(BonusTest, APayingBonusGrantsItsAchievementWhenEarned)
{
    LoadAchievement("22_lucky_break", "critical_frenzy");
    Load("<bonusType total=\"dropped\"><bonus min=\"3\" points=\"25\" achievement=\"critical_frenzy\"/>"
         "</bonusType>");
    Stat("dropped", 2);
    EXPECT_EQ(Type(0).GetBestBonus(), nullptr);
    EXPECT_FALSE(Queued("22_lucky_break"));
    Stat("dropped", 3);
    ASSERT_NE(Type(0).GetBestBonus(), nullptr);
    // CheckAchievements was not called: asking for the best bonus granted the achievement.
    // GetBestBonus therefore changes the save record and is no plain getter.
    EXPECT_TRUE(Queued("22_lucky_break"));
}

TEST_F(BonusTest, BonusTextsFillOneIntegerAndShowAnythingElseAsItStands)
{
    struct Case
    {
        const char* format;
        const char* text;
    };
    // Longer than the 63 characters a bonus keeps of its format.
    const std::string longText(80, 'x');
    // Only a format with exactly one plain integer conversion is filled. The second case gives 42
    // a sign and pads it with zeros to five characters, "+0042". Another conversion, a second one
    // or an oversized width or precision would not fit the single integer argument, so such a
    // format is shown unchanged.
    const Case cases[] = {
        {"%d in a row", "42 in a row"},
        {"Total: %+05i!", "Total: +0042!"},
        {"100%% and %d", "100% and 42"},
        {"%s", "%s"},
        {"%d of %d", "%d of %d"},
        {"%n%d", "%n%d"},
        {"%.1000d", "%.1000d"},
        {"%999999999d", "%999999999d"},
        {"no number", "no number"},
        {"", ""},
    };
    for (const Case& c : cases)
    {
        Bonus bonus;
        std::snprintf(bonus.format, sizeof(bonus.format), "%s", c.format);
        BonusType type;
        // A bonus left at its defaults pays 5 and has no bound that 42 breaks. Check also writes
        // the text, so the text is compared only after the bonus is known to be earned.
        ASSERT_EQ(bonus.Check(42, type), 5) << c.format;
        EXPECT_STREQ(bonus.text, c.text) << c.format;
    }
    // A key without a translation is its own text, cut to 63 characters, and so is what it shows.
    Load("<bonusType total=\"dropped\"><bonus>" + longText + "%d</bonus></bonusType>");
    // The "%d" stands behind 80 characters and is lost in the cut, so the remaining format has no
    // conversion and is shown as it is.
    Bonus& bonus = Type(0).bonuses.at(0);
    EXPECT_EQ(std::string(bonus.format), longText.substr(0, 63));
    EXPECT_GT(bonus.Check(0, Type(0)), 0);
    EXPECT_EQ(std::string(bonus.text), longText.substr(0, 63));
}

TEST_F(BonusTest, ReadsEveryAttributeOfABonus)
{
    // The empty entry in the total is skipped, leaving two statistics. The prefix is
    // case-sensitive, so "Min-x" sets no minimum, and "huge" is no number, so "y" gets no maximum.
    Load("<bonusType total=\"dropped,, best_combo\" ignored=\"1\"><bonus min=\"2\" max=\"9\" multiple=\"3\" "
         "points=\"-4\" colour=\"10,20\" valuesEqual=\"a, b\" min-dropped=\"1\" max-best_combo=\"8\" "
         "Min-x=\"5\" max-y=\"huge\"/></bonusType><other/>");
    ASSERT_EQ(manager.GetBonusTypes().size(), 1u);
    EXPECT_EQ(Type(0).stats.size(), 2u);
    const Bonus& b = Type(0).bonuses.at(0);
    EXPECT_EQ(b.min, 2);
    EXPECT_EQ(b.max, 9);
    EXPECT_EQ(b.multiple, 3);
    EXPECT_EQ(b.points, -4);
    EXPECT_EQ(b.colour.r, 10);
    EXPECT_EQ(b.colour.g, 20);
    // Only two channels are given, so blue keeps its default of 255.
    EXPECT_EQ(b.colour.b, 255);
    EXPECT_EQ(b.valuesEqual, (std::vector<Vellum::u32>{Id("a"), Id("b")}));
    EXPECT_EQ(b.minimums, (std::map<Vellum::u32, Vellum::s32>{{Id("dropped"), 1}}));
    EXPECT_EQ(b.maximums, (std::map<Vellum::u32, Vellum::s32>{{Id("best_combo"), 8}}));
    EXPECT_EQ(b.achievement, 0u);
}

TEST_F(BonusTest, DamagedFilesLoadNothingAndAnEmptyTotalIsAsserted)
{
    // An empty file, one cut off before its root closes, and a well-formed one with the wrong
    // root. The complete combo element in the last two must not be kept either.
    for (const char* text : {"", "<bonusAwardsFile><combo bonus=\"3\">", "<other><combo bonus=\"3\"/></other>"})
    {
        manager.Release();
        files.Put(BonusManager::kFile, text);
        log.Clear();
        manager.Load();
        EXPECT_TRUE(manager.GetBonusTypes().empty()) << text;
        EXPECT_TRUE(manager.GetComboBonuses().empty()) << text;
        EXPECT_TRUE(log.MessageContains("cannot be read")) << text;
    }
    manager.Release();
    Load("<bonusType total=\", ,\"><bonus points=\"1\"/></bonusType><combo bonus=\"4\"/>");
    // A total of commas and blanks names no statistic. That is asserted, but the type stays with
    // an empty map and the combo after it is still read.
    EXPECT_TRUE(log.HasCondition("totalCount"));
    ASSERT_EQ(manager.GetBonusTypes().size(), 1u);
    EXPECT_TRUE(Type(0).stats.empty());
    EXPECT_EQ(manager.GetComboBonuses().size(), 1u);
    // With no save record nothing is credited or read.
    gameWork.saveData = nullptr;
    // A combo bonus of 4 is loaded, so this reaches the point where it would be credited and must
    // cope with the null record.
    manager.OnCombo(5);
    EXPECT_EQ(BonusManager::GetStatValue(Id("dropped")), 0);
}

// The shipped awards: six rising combo bonuses, bonus types with translated texts and a known achievement.
TEST(ShippedBonusAwards, LoadWithRisingCombosTranslatedTextsAndAKnownAchievement)
{
    // The achievements' pictures need a GL context.
    ASSERT_NE(VellumTest::StartPbufferDisplay(), nullptr);
    // This test has no fixture, so it resets the game state itself and releases what it loads at
    // its end.
    PulpstrikeTest::ResetTestedGameWork();
    PulpstrikeTest::BuildDataMount mount{"bonusawardtests"};
    VellumTest::ReportCapture log;
    // The string tables come first because a bonus takes its translated text while the awards
    // load; a key without a translation would stay as the text.
    LoadStringTables();
    AchievementManager::GetInstance().Load();
    BonusManager& manager = BonusManager::GetInstance();
    manager.Release();
    manager.Load();
    const std::vector<Vellum::s32>& combos = manager.GetComboBonuses();
    ASSERT_EQ(combos.size(), 6u);
    for (size_t i = 1; i < combos.size(); ++i)
    {
        EXPECT_GT(combos[i], combos[i - 1]) << i;
    }
    ASSERT_GE(manager.GetBonusTypes().size(), 3u);
    int achievements = 0;
    for (const BonusType& type : manager.GetBonusTypes())
    {
        EXPECT_FALSE(type.stats.empty());
        for (const Bonus& bonus : type.bonuses)
        {
            // A bonus with an achievement must name one that the achievement list knows; only the
            // others need a text to show. A format that still holds "BONUS_" is a key that found
            // no translation.
            if (bonus.achievement != 0)
            {
                ++achievements;
                EXPECT_NE(AchievementManager::GetInstance().FindInType(AchievementManager::kBonusAchieved,
                                                                       bonus.achievement),
                          nullptr);
            }
            else
            {
                EXPECT_EQ(std::string(bonus.format).find("BONUS_"), std::string::npos) << bonus.format;
            }
        }
    }
    EXPECT_GE(achievements, 1);
    // Covers the string tables and the achievements as well, since the capture began before they
    // were loaded.
    EXPECT_EQ(log.Assertions() + log.Panics(), 0u) << log.Interleaved();
    manager.Release();
    AchievementManager::GetInstance().Release();
    UnloadStringTables();
}
