// The shipped challenge files: they load without a report, keep the rules the challenge map and the play
// code rely on, fill every tier's rounds for many seeds without a repeated group, and their damaged copies
// are read without a crash.
#include "tests/game/challengemode/challengedatatesting.h"

#include "game/challengemode/challengeinfo.h"
#include "game/challengemode/challengescorebonus.h"
#include "game/challengemode/modcollision.h"
#include "game/utils/stringtables.h"
#include "tests/game/builddatamount.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>

using namespace Pulpstrike;

namespace
{
// Mods that must be in the shipped file with the type "simple". They are looked up by name id, so
// a renamed mod in the data fails the test even if nothing else refers to it.
const char* const kSimpleMods[] = {"MegaBomb",       "KeepyUppy",   "FloatingFruit",    "BombGravityNormal",
                                   "trampoline",     "FruitStack",  "FruitSuperStack",  "BombKeepOnScreen",
                                   "BouncyWalls",    "SnakeFruit",  "MegaFruit",        "BombPushOff",
                                   "FruitNoWalls",   "FruitOrder",  "NoFeedback"};

class ShippedChallengesTest : public PulpstrikeTest::ChallengeDataTest
{
protected:
    // The mount comes before the string tables, which are read through it. When the check for the
    // data fails, the test body is skipped but TearDown still runs, with mount still null.
    void SetUp() override
    {
        ChallengeDataTest::SetUp();
        ASSERT_TRUE(PulpstrikeTest::BuildDataMount::Has("xml/ch1challengeList.xml"))
            << "the build's data is missing from " << PulpstrikeTest::BuildDataMount::Folder();
        mount = std::make_unique<PulpstrikeTest::BuildDataMount>("shippedchallengetests");
        LoadStringTables();
        // Drops what the set-up logged, so that the counts in the tests cover only the challenge
        // data.
        log.Clear();
    }
    // Undoes SetUp in reverse: the tables go while the mount still exists, and the mount before
    // the base fixture.
    void TearDown() override
    {
        UnloadStringTables();
        mount.reset();
        ChallengeDataTest::TearDown();
    }
    // Reads straight from the build folder instead of through the mount, in binary so that the
    // bytes stay as they are. A file that cannot be opened gives an empty string, which the caller
    // has to check.
    static std::string BuildFile(const char* path)
    {
        std::ifstream in(PulpstrikeTest::BuildDataMount::Folder() + "/" + path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The name ids of an attribute of every element of the name in a build file.
    static std::set<Vellum::u32> Names(const char* path, const char* element, const char* attribute)
    {
        Vellum::XmlDocument document;
        std::set<Vellum::u32> names;
        // An EXPECT, since an ASSERT cannot leave a function that returns a value. After a failed
        // load the root is null, and Collect then adds nothing.
        EXPECT_TRUE(document.LoadFile(path)) << path;
        Collect(document.RootElement(), element, attribute, names);
        return names;
    }
    // Visits the elements below the parent at any depth, but not the parent itself. A null parent
    // is accepted and ends at once.
    static void Collect(const TiXmlElement* parent, const char* element, const char* attribute,
                        std::set<Vellum::u32>& names)
    {
        for (const TiXmlElement* e = parent != nullptr ? parent->FirstChildElement() : nullptr; e != nullptr;
             e = e->NextSiblingElement())
        {
            // Element names are compared exactly, with case; elements that lack the attribute are
            // passed over, though their children are still searched.
            if (e->ValueStr() == element && e->Attribute(attribute) != nullptr)
            {
                names.insert(Id(e->Attribute(attribute)));
            }
            Collect(e, element, attribute, names);
        }
    }
    // The challenges in tier and group order, with the special ones last. The pointers belong to
    // the loaded static data and must not be used after UnloadStaticData.
    static std::vector<const ChallengeInfo*> AllChallenges()
    {
        std::vector<const ChallengeInfo*> all;
        for (const ChallengeTier* tier : GetChallengeTiers())
        {
            for (const ChallengeTier::ChallengeGroup* group : tier->GetGroups())
            {
                all.insert(all.end(), group->GetChallenges().begin(), group->GetChallenges().end());
            }
        }
        // The group is null when the data has no special challenges; the tiers' challenges are
        // then returned alone.
        if (const ChallengeTier::ChallengeGroup* specials = GetSpecialChallenges().GetGroup())
        {
            all.insert(all.end(), specials->GetChallenges().begin(), specials->GetChallenges().end());
        }
        return all;
    }

    std::unique_ptr<PulpstrikeTest::BuildDataMount> mount;
};

TEST_F(ShippedChallengesTest, TheFilesLoadCleanAndKeepTheDataRules)
{
    LoadStaticData();
    // The counts are added so that one check covers all three, and the log's text is shown when it
    // fails.
    EXPECT_EQ(log.Assertions() + log.Panics() + log.Warnings(), 0u) << log.Interleaved();

    const auto& types = GetChallengeTypes();
    EXPECT_GE(types.size(), 16u);
    EXPECT_LE(types.size(), 24u);
    int shown = 0;
    for (const ChallengeType* type : types)
    {
        // An icon index must lie in 0 to 63.
        EXPECT_GE(type->iconIndex, 0);
        EXPECT_LT(type->iconIndex, 64);
        shown += type->showInRandom ? 1 : 0;
    }
    EXPECT_GT(shown, 0);

    ChallengeConditions& conditions = ChallengeControl::GetConditions();
    ChallengeMods& mods = ChallengeControl::GetMods();
    for (const char* name : kSimpleMods)
    {
        const ModBase* mod = mods.FindMod(Id(name));
        ASSERT_NE(mod, nullptr) << name;
        EXPECT_EQ(mod->GetType(), kModTypeSimple) << name;
    }
    // Gathered over all collision mods together, to prove that the shipped data uses each shape
    // and direction at least once, not that one mod has them all.
    std::set<int> directions, kinds;
    ChallengeMods::Iterator it;
    for (const ModBase* mod = mods.FirstMod(it, kModTypeCollision); mod != nullptr; mod = mods.NextMod(it, kModTypeCollision))
    {
        for (const ModCollision::Shape& shape : static_cast<const ModCollision*>(mod)->GetShapes())
        {
            kinds.insert(shape.kind);
            // Only a line's direction is collected; the value in a sphere or halfpipe would
            // otherwise get into the set and hide a direction that no line uses.
            if (shape.kind == ModCollision::kLine)
            {
                directions.insert(shape.direction);
            }
        }
    }
    EXPECT_EQ(kinds, (std::set<int>{ModCollision::kLine, ModCollision::kSphere, ModCollision::kHalfpipe}));
    EXPECT_EQ(directions, (std::set<int>{ModCollision::kAll, ModCollision::kLeft, ModCollision::kRight}));

    const auto& tiers = GetChallengeTiers();
    ASSERT_EQ(tiers.size(), 4u) << "four map nodes";
    for (const ChallengeTier* tier : tiers)
    {
        EXPECT_LE(tier->GetNumRoundsMax(), 4) << tier->GetName();
        // Rounds of a tier may not repeat a group, so it needs at least as many groups as its
        // largest number of rounds: 4 rounds need 4 groups.
        EXPECT_GE(int(tier->GetGroups().size()), tier->GetNumRoundsMax()) << tier->GetName();
        int mustHaves = 0;
        for (const ChallengeTier::ChallengeGroup* group : tier->GetGroups())
        {
            // GetMustSelect is summed as a number, so the total is how many rounds the tier's
            // groups claim for themselves.
            mustHaves += group->GetMustSelect();
        }
        // The special challenge can take one more round in the second or third tier (the third always offers
        // it, so none is left for the bonus tier).
        const bool special = tier->GetTierIndex() == 1 || tier->GetTierIndex() == 2;
        // Strictly less, so that at least one round stays free to choose. With a minimum of 3
        // rounds in the second tier, one must-have and the special make 2 and pass; two must-haves
        // make 3 and fail.
        EXPECT_LT(mustHaves + (special ? 1 : 0), tier->GetNumRoundsMin()) << tier->GetName();
        // Comparing two truth values catches both faults: a last tier without a boss and an
        // earlier tier with one.
        EXPECT_EQ(tier->GetBossId() != 0, tier == tiers.back()) << tier->GetName();
    }
    EXPECT_EQ(tiers.back()->GetNumRoundsMax(), 1);
    EXPECT_EQ(tiers.back()->GetScoreBonus(), ChallengeScoreBonus::kScoreBonusPinataHits);
    ASSERT_NE(GetSpecialChallenges().GetGroup(), nullptr);
    EXPECT_GT(GetSpecialChallenges().GetNumPerGame(), 0);

    // Only waves of this list count for the challenges below; a custom wave found solely in the
    // other wave list would fail.
    const std::set<Vellum::u32> waves = Names("xml/ch1challengeWaveList.xml", "WaveInfo", "debugName");
    const std::set<Vellum::u32> items = Names("xml/itemList.xml", "item", "name");
    for (const ChallengeTier* tier : tiers)
    {
        EXPECT_TRUE(items.count(tier->GetBackground())) << tier->GetName();
    }
    // These hold the types that challenges refer to, so a type that is defined but used by no
    // challenge does not count towards the totals at the end.
    std::set<int> conditionTypes, modTypes;
    for (const ChallengeInfo* info : AllChallenges())
    {
        const char* name = info->GetName();
        EXPECT_TRUE(waves.count(info->GetCustomWave())) << name;
        bool passedStats = false;
        for (const Vellum::u32 id : info->GetConditions())
        {
            const BaseCondition* condition = conditions.FindDefinition(id);
            ASSERT_NE(condition, nullptr) << name;
            conditionTypes.insert(condition->GetConditionType());
            // A stats condition counts only when its outcome is a pass; one that fails the player
            // does not feed the countdown.
            passedStats |= condition->GetConditionType() == kConditionStats && condition->GetOutcome() == EVAL_PASSED;
        }
        bool silent = false;
        for (const Vellum::u32 id : info->GetMods())
        {
            const ModBase* mod = mods.FindMod(id);
            ASSERT_NE(mod, nullptr) << name;
            modTypes.insert(mod->GetType());
            silent |= id == Id("NoFeedback");
        }
        // One of the two is enough: a stats condition that passes the challenge, or the
        // "NoFeedback" mod.
        EXPECT_TRUE(passedStats || silent) << name << ": its countdown would show 1 on every slice";
    }
    EXPECT_EQ(conditionTypes.size(), 5u);
    EXPECT_EQ(modTypes.size(), 8u);
}

TEST_F(ShippedChallengesTest, EveryInstructionIsInTheEnglishTable)
{
    LoadStaticData();
    // A set, so two challenges that share a key, or one without the attribute, make it smaller
    // than the number of challenges and fail the comparison.
    const std::set<Vellum::u32> keys = Names("xml/ch1challengeList.xml", "challenge", "instructions");
    EXPECT_EQ(keys.size(), AllChallenges().size()) << "one key each";
    for (const ChallengeInfo* info : AllChallenges())
    {
        // "No Instructions" is the text that marks a missing entry, and a text that still holds
        // "CHALLENGE_" is a key that was shown instead of its translation.
        EXPECT_STRNE(info->GetInstructions(), "No Instructions") << info->GetName();
        EXPECT_EQ(std::string(info->GetInstructions()).find("CHALLENGE_"), std::string::npos) << info->GetName();
    }
    EXPECT_EQ(log.Assertions() + log.Panics() + log.Warnings(), 0u) << log.Interleaved();
}

TEST_F(ShippedChallengesTest, EveryTierFillsItsRoundsForAThousandSeedsWithoutARepeatedGroup)
{
    LoadStaticData();
    for (Vellum::u32 seed = 1; seed <= 1000; ++seed)
    {
        // Seeding makes each selection repeatable, so a failure can be replayed from the seed in
        // its message.
        Vellum::Math::GetGlobalRandom().SetSeed(seed);
        // Cycles through 1, 2 and 0 misses for seeds 1, 2 and 3, so the selection is tried with
        // each of the three counts many times over.
        run.misses = int(seed % 3);
        // Reset once for a whole game and not for each tier, because the uses of the special
        // challenges are shared by the tiers that follow.
        GetSpecialChallenges().ResetUses();
        for (ChallengeTier* tier : GetChallengeTiers())
        {
            tier->ResetRounds();
            // New for each tier: a group index may appear again in another tier, but not twice in
            // one.
            std::set<int> groups;
            for (int round = 0; round < tier->GetRoundsToComplete(); ++round)
            {
                const ChallengeInfo* info = tier->GetSelection(round)->challenge;
                ASSERT_NE(info, nullptr) << "seed " << seed << " " << tier->GetName();
                // insert reports false in second when the group was already drawn for this tier.
                EXPECT_TRUE(groups.insert(info->GetGroupIndex()).second) << "seed " << seed << " " << tier->GetName();
            }
        }
        // An ASSERT, so the run stops at the first bad seed instead of repeating the report up to
        // a thousand times. Warnings are not counted here.
        ASSERT_EQ(log.Assertions() + log.Panics(), 0u) << "seed " << seed << "\n" << log.Interleaved();
        log.Clear();
    }
}

// A round ends once its waves are done: a challenge with a fruit goal must throw, at the least, that many fruit
// in its waves (its own wave numWaves times). And a round that no time condition ends has a clock: a fruit that
// never leaves the field (circling, lifted, hung) would otherwise hold it for ever.
TEST_F(ShippedChallengesTest, EveryFruitGoalFitsInTheFewestFruitItsWavesThrowAndEveryRoundEnds)
{
    std::map<std::string, int> totals; // the fruit-count goals that pass a challenge
    std::set<std::string> clocks;      // the conditions that end a round after a time
    Vellum::XmlDocument conditions;
    ASSERT_TRUE(conditions.LoadFile("xml/challengeConditions.xml"));
    for (const TiXmlElement* c = conditions.RootElement()->FirstChildElement("condition"); c != nullptr;
         c = c->NextSiblingElement("condition"))
    {
        if (std::string(c->Attribute("type")) == "TIME")
        {
            clocks.insert(c->Attribute("name"));
        }
        // A missing attribute becomes an empty string, as a std::string cannot be built from a
        // null pointer.
        const std::string stat = c->Attribute("specific_type") != nullptr ? c->Attribute("specific_type") : "";
        // A condition without a result attribute is taken as one that passes the challenge. Of the
        // stats only these two count fruit in general; goals on other stats are not compared with
        // the waves.
        if (std::string(c->Attribute("type")) == "STATS" && c->Attribute("result") == nullptr &&
            (stat == "challengeFruit" || stat == "totalfruit"))
        {
            totals[c->Attribute("name")] = std::atoi(c->Attribute("total"));
        }
    }
    std::map<std::string, int> fewest; // the fewest fruit a wave throws, by its name
    // Both lists go into one map, so a wave name found in both keeps the count of the second list.
    for (const char* list : {"xml/challengeWaveList.xml", "xml/ch1challengeWaveList.xml"})
    {
        Vellum::XmlDocument waves;
        ASSERT_TRUE(waves.LoadFile(list)) << list;
        for (const TiXmlElement* w = waves.RootElement()->FirstChildElement("WaveInfo"); w != nullptr;
             w = w->NextSiblingElement("WaveInfo"))
        {
            int fruit = 0;
            for (const TiXmlElement* spawn = w->FirstChildElement("Spawn"); spawn != nullptr;
                 spawn = spawn->NextSiblingElement("Spawn"))
            {
                // Each spawn adds its minimum and bombs add nothing: minimums of 2 and 3 beside a
                // bomb make 5 fruit.
                fruit += std::string(spawn->Attribute("type")) == "bomb" ? 0 : std::atoi(spawn->Attribute("min"));
            }
            fewest[w->Attribute("debugName")] = fruit;
        }
    }
    Vellum::XmlDocument challenges;
    ASSERT_TRUE(challenges.LoadFile("xml/ch1challengeList.xml"));
    int checked = 0;
    for (const TiXmlElement* tier = challenges.RootElement()->FirstChildElement("challengeTier"); tier != nullptr;
         tier = tier->NextSiblingElement("challengeTier"))
    {
        for (const TiXmlElement* group = tier->FirstChildElement("challengeGroup"); group != nullptr;
             group = group->NextSiblingElement("challengeGroup"))
        {
            for (const TiXmlElement* c = group->FirstChildElement("challenge"); c != nullptr;
                 c = c->NextSiblingElement("challenge"))
            {
                int clock = 0;
                // The query leaves clock at 0 when the attribute is missing, which below means no
                // time limit.
                c->QueryIntAttribute("timeLimit", &clock);
                bool timeCondition = false;
                int goal = 0;
                for (const TiXmlElement* condition = c->FirstChildElement("condition"); condition != nullptr;
                     condition = condition->NextSiblingElement("condition"))
                {
                    const std::string name = condition->Attribute("name");
                    timeCondition = timeCondition || clocks.count(name) != 0;
                    // Several goals on one challenge are met by the same fruit, so the largest
                    // counts and not their sum. The count check keeps the lookup from adding names
                    // to the map.
                    goal = std::max(goal, totals.count(name) != 0 ? totals[name] : 0);
                }
                EXPECT_TRUE(timeCondition || clock > 0) << c->Attribute("name") << " may never end";
                // A round with a time condition is left out of the fruit sum, as is one without a
                // fruit goal. A timeLimit alone does not excuse a challenge from it.
                if (timeCondition || goal == 0)
                {
                    continue;
                }
                const char* wave = c->Attribute("customWave");
                ASSERT_NE(wave, nullptr) << c->Attribute("name");
                // Checked before the lookup, because indexing the map with an unknown name would
                // add it with 0 fruit and blame the goal instead of the name.
                ASSERT_EQ(fewest.count(wave), 1u) << c->Attribute("name") << ": no wave " << wave;
                // A challenge that does not say how often its wave runs is counted with one.
                int numWaves = 1;
                c->QueryIntAttribute("numWaves", &numWaves);
                // With 3 waves of at least 4 fruit each, a goal of 12 passes and one of 13 fails.
                EXPECT_GE(numWaves * fewest[wave], goal) << c->Attribute("name") << ": " << numWaves << " x " << wave;
                ++checked;
            }
        }
    }
    // Keeps the test from passing on skipped challenges alone, for instance if the names no longer
    // matched.
    EXPECT_GT(checked, 10);
}

TEST_F(ShippedChallengesTest, DamagedCopiesOfEachFileAreReadWithoutACrash)
{
    const char* const kFiles[] = {"xml/challengeTypes.xml", "xml/challengeConditions.xml", "xml/challengeMods.xml",
                                  "xml/ch1challengeList.xml"};
    for (const char* file : kFiles)
    {
        const std::string text = BuildFile(file);
        ASSERT_FALSE(text.empty()) << file;
        for (const std::string& copy : VellumTest::DamagedCopies(text, 40, 60))
        {
            // The damaged copy takes the place of one file while the other three are read as
            // shipped, so each file's reader meets damage among good data.
            files.Put(file, copy);
            LoadStaticData();
            for (ChallengeTier* tier : GetChallengeTiers())
            {
                // Damage can leave a tier without groups, and there is then nothing to select
                // from. The other tiers also go through the selection, which follows the
                // references between the files.
                if (!tier->GetGroups().empty())
                {
                    tier->ResetRounds();
                }
            }
            // Each copy is unloaded before the next, so nothing read from one is left for another.
            // The log is not checked, as reports about damaged data are expected.
            UnloadStaticData();
        }
        // Uncovers the shipped file again, so that the next round damages only its own file.
        files.Remove(file);
    }
    LoadStaticData();
    EXPECT_EQ(GetChallengeTiers().size(), 4u) << "the shipped files again";
}
} // namespace
