// The challenge data files: the types and their random icon, a challenge's attributes, the chapter check,
// the special challenges' offer, and files that are missing or damaged.
#include "tests/game/challengemode/challengedatatesting.h"

#include "game/challengemode/challengeinfo.h"

#include <vector>

using namespace Pulpstrike;

namespace
{
// Each test writes small XML files through the base fixture's loaders, then checks what the game's
// global tables hold and what the captured log reports. A later load replaces what an earlier one
// of the same kind left, so a test may load several times but must look up its types, tiers and
// challenges anew after each. The wave test also puts in callbacks that record their arguments,
// which the base fixture's TearDown takes out again.
class ChallengeDataFileTest : public PulpstrikeTest::ChallengeDataTest
{
protected:
    // A one-tier list whose only challenge carries the attributes.
    const ChallengeInfo& ReadChallenge(const std::string& attributes, const std::string& body = "")
    {
        // Neither a defaults element nor group attributes are written, so a value that the
        // challenge element lacks can only come from the reader's own default. The returned
        // reference points into the loaded list and is good only until the next load.
        LoadList("<challengeTier name=\"t\">" + Group("", Challenge("c", attributes, body)) + "</challengeTier>");
        return *Tier(0).GetGroups().at(0)->GetChallenges().at(0);
    }
};

TEST_F(ChallengeDataFileTest, TypesSkipNamelessEntriesAndHideOnlyForAnExactTrue)
{
    // The nameless entry takes no index: A, B and C become 0, 1 and 2, and its icon 9 must not
    // turn up below.
    LoadTypes("<type name=\"A\" iconIndex=\"3\"/><type iconIndex=\"9\"/>"
              "<type name=\"B\" iconIndex=\"12\" dontShowInRandom=\"True\"/>"
              "<type name=\"C\" iconIndex=\"5\" dontShowInRandom=\"true\"/>");
    const auto& types = GetChallengeTypes();
    ASSERT_EQ(types.size(), 3u);
    EXPECT_TRUE(types[1]->showInRandom) << "\"True\" is not \"true\"";
    EXPECT_FALSE(types[2]->showInRandom);
    EXPECT_EQ(GetLargestChallengeIcon(), 12);
    // Ids are hashed without regard to case, so "c" finds the type written as "C".
    EXPECT_EQ(FindChallengeType(Id("c")), types[2]);
    EXPECT_EQ(FindChallengeType(Id("Unknown")), types[0]) << "an unknown name is the first type";
    // If hidden C were drawn as often as the others, 50 draws would miss its icon 5 with a chance
    // of about (2/3)^50, so this loop would all but surely catch it.
    for (int i = 0; i < 50; ++i)
    {
        const int icon = GetRandomShownTypeIcon();
        EXPECT_TRUE(icon == 3 || icon == 12) << icon;
    }
}

TEST_F(ChallengeDataFileTest, ARandomIconWithoutAShownTypeIsZeroAtOnce)
{
    // With every type hidden, a draw that repeated until it met a shown type would never return;
    // the result has to be 0 without such a loop.
    LoadTypes("<type name=\"A\" iconIndex=\"3\" dontShowInRandom=\"true\"/>");
    EXPECT_EQ(GetRandomShownTypeIcon(), 0);
    LoadTypes("");
    EXPECT_EQ(GetRandomShownTypeIcon(), 0);
    EXPECT_TRUE(log.HasMessage("m_challengeTypes.size()"));
    // The fallback to the first type needs a first type: with an empty table the lookup gives
    // null.
    EXPECT_EQ(FindChallengeType(Id("A")), nullptr);
}

TEST_F(ChallengeDataFileTest, AChallengeReadsItsAttributesWithTheirDefaultsAndCaseRules)
{
    // "Combo" stands second on purpose: a failed lookup falls back to index 0, so finding index 1
    // below proves that "combo" was really matched.
    LoadTypes("<type name=\"First\"/><type name=\"Combo\" iconIndex=\"2\"/>");
    struct Case
    {
        const char* attributes;
        bool forceWave, startActive;
        int fruitSize;
    };
    // Without forceWave the value depends on numWaves: true when that is absent, false when it is
    // given. An explicit forceWave wins over both, as "TRUE" does beside numWaves 3. Unlike
    // dontShowInRandom, these flags accept any case, and an unknown fruit size reads as 0.
    const Case cases[] = {
        {"", true, false, 0},
        {"numWaves=\"3\"", false, false, 0},
        {"numWaves=\"3\" forceWave=\"TRUE\"", true, false, 0},
        {"forceWave=\"no\"", false, false, 0},
        {"startActive=\"True\" challengeFruitSize=\"MEDIUM\"", true, true, 2},
        {"challengeFruitSize=\"huge\"", true, false, 0},
    };
    for (const Case& c : cases)
    {
        const ChallengeInfo& info = ReadChallenge(c.attributes);
        EXPECT_EQ(info.GetForceWave(), c.forceWave) << c.attributes;
        EXPECT_EQ(info.GetStartActive(), c.startActive) << c.attributes;
        EXPECT_EQ(info.GetChallengeFruitSize(), c.fruitSize) << c.attributes;
    }

    // The nameless condition and mod are there to be dropped, so that each list ends with one id.
    // The bonusMods element sets a single value; the slot it leaves out stays at the neutral 1.
    const ChallengeInfo& info = ReadChallenge(
        "type=\"combo\" points=\"40\" timeLimit=\"30\" customWave=\"Wave A\" prioritySelection=\"false\"",
        "<condition name=\"X\"/><condition/><mod name=\"M\"/><mod/><bonusMods bonusFruit=\"2\"/>");
    EXPECT_EQ(info.GetType(), GetChallengeTypes()[1]);
    EXPECT_EQ(info.GetPoints(), 40);
    EXPECT_EQ(info.GetTimeLimit(), 30);
    EXPECT_EQ(info.GetNumWaves(), 1);
    EXPECT_EQ(info.GetCustomWave(), Id("wave a"));
    EXPECT_TRUE(info.GetPrioritySelection()) << "present is enough";
    EXPECT_STREQ(info.GetInstructions(), "No Instructions");
    EXPECT_EQ(info.GetConditions(), std::vector<Vellum::u32>{Id("X")});
    EXPECT_EQ(info.GetMods(), std::vector<Vellum::u32>{Id("M")});
    EXPECT_TRUE(log.HasMessage("Condition Node without a name!! Parsing c"));
    EXPECT_FLOAT_EQ(info.GetBonusMods()[0], 2.0f);
    EXPECT_FLOAT_EQ(info.GetBonusMods()[1], 1.0f);
}

// The callbacks below capture nothing and record into these variables instead. They outlive a
// test, so the lists are cleared at its start and s_waveTaken is put back to true after the
// refusal.
bool s_waveTaken = true;
std::vector<std::pair<Vellum::u32, bool>> s_waves;
std::vector<int> s_chapters;

TEST_F(ChallengeDataFileTest, TheChallengesWaveAndTheChapterGoToTheWaves)
{
    s_waves.clear();
    s_chapters.clear();
    SetChallengeWaveServices({[](int chapter) { s_chapters.push_back(chapter); },
                              [](Vellum::u32 wave, bool forced)
                              {
                                  s_waves.emplace_back(wave, forced);
                                  return s_waveTaken;
                              }});
    // Giving numWaves without forceWave turns forcing off, hence the false handed on with the
    // wave's id.
    ReadChallenge("customWave=\"W\" numWaves=\"2\"").SetWave();
    ASSERT_EQ(s_waves.size(), 1u);
    EXPECT_EQ(s_waves[0], std::make_pair(Id("w"), false));
    s_waveTaken = false;
    ReadChallenge("customWave=\"W\"").SetWave();
    EXPECT_TRUE(log.MessageContains("Error setting wave for challenge c"));
    s_waveTaken = true;

    EXPECT_FALSE(ChallengeControl::Load(0));
    EXPECT_TRUE(log.MessageContains("Must load static data first"));
    // The build's files are not mounted, yet this still counts as loaded, which is what the
    // chapter check asks for.
    LoadStaticData();
    EXPECT_TRUE(ChallengeControl::Load(2));
    EXPECT_FALSE(ChallengeControl::Load(3));
    EXPECT_FALSE(ChallengeControl::Load(-1));
    EXPECT_TRUE(log.MessageContains("ChallengeControl::Load: Invalid chapter 3"));
    EXPECT_EQ(s_chapters, std::vector<int>{2}) << "an invalid chapter is not handed on";
}

TEST_F(ChallengeDataFileTest, ASpecialChallengeIsNeverOfferedFirstAlwaysThirdAndByTheMissesBetween)
{
    SpecialChallenges& specials = GetSpecialChallenges();
    // A special group belongs to no tier, and its index is -1 to show it.
    LoadList("<challengeTier name=\"t\">" + Group("", Challenge("a")) + "</challengeTier>"
             "<specialChallenges numPerGame=\"1\">" + Group("", Challenge("s")) + "</specialChallenges>");
    ASSERT_NE(specials.GetGroup(), nullptr);
    EXPECT_EQ(specials.GetGroup()->GetGroupIndex(), -1);
    EXPECT_FALSE(specials.ShouldOffer(0));
    EXPECT_TRUE(specials.ShouldOffer(2));
    // The argument 1 is the second round, where the chance follows the run's misses: 0, 1 and 2
    // misses give 0.2, 0.5 and 0.8, and 3 misses give none.
    const struct
    {
        int misses;
        float chance;
    } rates[] = {{0, 0.2f}, {1, 0.5f}, {2, 0.8f}, {3, 0.0f}};
    for (const auto& rate : rates)
    {
        run.misses = rate.misses;
        int offered = 0;
        for (int i = 0; i < 2000; ++i)
        {
            offered += specials.ShouldOffer(1) ? 1 : 0;
        }
        // Over 2000 draws the share's standard deviation is at most about 0.011, so a tolerance of
        // 0.05 leaves over four deviations of room.
        EXPECT_NEAR(offered / 2000.0f, rate.chance, 0.05f) << rate.misses << " misses";
    }
    // One use exhausts numPerGame 1, so even the otherwise certain third round is refused until
    // the uses are reset.
    specials.CountUse();
    EXPECT_FALSE(specials.ShouldOffer(2)) << "at most one a run";
    specials.ResetUses();
    EXPECT_EQ(specials.Pick()->GetName(), std::string("s"));

    LoadList("<challengeTier name=\"t\">" + Group("", Challenge("a")) + "</challengeTier>"
             "<specialChallenges>" + Group("", Challenge("s")) + "</specialChallenges>");
    EXPECT_FALSE(specials.ShouldOffer(2)) << "numPerGame 0";
}

TEST_F(ChallengeDataFileTest, MissingAndUnreadableFilesAreReportedAndReadAsEmpty)
{
    LoadStaticData();
    EXPECT_TRUE(IsStaticDataLoaded());
    // The build's files are not mounted here: every file is missing.
    files.Put("xml/challengeTypes.xml", "<challengeTypes><type name=");
    // This file exists but breaks off inside an element, so it tests the parser's failure, while
    // the none.xml loads test a file that cannot be opened.
    LoadChallengeTypes("xml/challengeTypes.xml");
    LoadChallengeConditions("xml/none.xml");
    LoadChallengeMods("xml/none.xml");
    LoadChallengeList("xml/none.xml");
    EXPECT_TRUE(GetChallengeTypes().empty());
    EXPECT_TRUE(log.HasMessage("Error loading: xml/none.xml"));
    EXPECT_TRUE(log.HasMessage("XML Error loading xml/none.xml "));
    EXPECT_TRUE(GetChallengeTiers().empty());
    UnloadStaticData();
    EXPECT_FALSE(IsStaticDataLoaded());
}

TEST_F(ChallengeDataFileTest, AListReportsEmptyGroupsTiersWithoutGroupsAndChanceOnMustHaveGroups)
{
    // The empty first group is deleted before it gets an index, so the remaining ones are g = 0,
    // the unnamed group = 1, m = 2 and quiet = 3, and the messages and items below count that way.
    LoadList("<defaults chanceSelect=\"30\" chanceRegrowth=\"0.5\"/>"
             "<challengeTier name=\"one\">" + Group("chanceSelect=\"7\"", "") +
             Group("name=\"g\" chanceSelect=\"7\"", Challenge("a")) + Group("", Challenge("b")) +
             Group("name=\"m\" mustSelect=\"1\" chanceRegrowth=\"0.1\"", Challenge("c")) +
             Group("name=\"quiet\" mustSelect=\"1\"", Challenge("d")) + "</challengeTier>"
             "<challengeTier name=\"two\"/>");
    EXPECT_TRUE(log.HasMessage("Group 0 has no challenges!! deleting"));
    EXPECT_TRUE(log.HasMessage("No Challenge Groups found in Tier two"));
    EXPECT_TRUE(log.HasMessage("Group index 2 :Groups with chance parameters are ignored for groupd with mustHaves!"));
    const RandomSelectorRegrowth& groups = Tier(0).GetGroupSelector();
    ASSERT_EQ(groups.GetCount(), 4);
    EXPECT_FALSE(log.MessageContains("Group index 3 :")) << "a must-have group without chance values is quiet";
    // The element's 7 becomes only the initial chance of g; its current chance starts at the
    // default 30.
    EXPECT_EQ(groups.GetItem(0).initialChance, 7u);
    EXPECT_EQ(groups.GetItem(0).chance, 30u) << "the default current chance, not the element's";
    EXPECT_FLOAT_EQ(groups.GetItem(1).regrowth, 0.5f);
    EXPECT_EQ(groups.GetItem(1).value, 1) << "the deleted group does not take an index";
    // A mustSelect group takes neither its own chance values nor the defaults: m ignores its
    // regrowth 0.1, and quiet has chance 0 in spite of the default 30.
    EXPECT_EQ(groups.GetItem(2).chance, 0u);
    EXPECT_FLOAT_EQ(groups.GetItem(2).regrowth, 0.0f);
    EXPECT_EQ(groups.GetItem(3).chance, 0u);

    LoadList("");
    EXPECT_TRUE(log.HasMessage("No Tiers found Loading xml/challengeList.xml"));
}
} // namespace
