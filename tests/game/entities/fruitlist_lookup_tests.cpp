// The fruit list's lookups (by name id and by index, with their safe answers out of range) and its weighted
// random choices: whole table, groups, coin fruit, the critical frenzy, fallbacks and power-ups.
#include "tests/game/entities/fruitlisttesting.h"

#include <map>
#include <set>

namespace
{
using namespace Pulpstrike;
using PulpstrikeTest::FruitXml;

// Each test loads its own small table from inline XML through the fixture's Load, then calls the
// lookup or choice functions on it, so a type number is simply the position of its element in that
// string. Random choices are checked by drawing many times into Tally and comparing shares or the
// set of names seen. The fixture reseeds the wave manager's generator before each test. Many lists
// end in a "spare" entry, because a choice made without weights leaves out the last candidate.
class FruitListLookupTest : public PulpstrikeTest::FruitListTest
{
protected:
    // How often each type name comes out of n draws.
    template <typename Draw> std::map<std::string, int> Tally(Draw draw, int n = 4000)
    {
        std::map<std::string, int> counts;
        for (int i = 0; i < n; ++i)
        {
            const int type = draw();
            // A result of -1 is counted under "none", since Info expects a valid type. A name that
            // never comes up gets no key, so size() and count() on the result show what was left
            // out.
            counts[type >= 0 ? Info(type).name : "none"]++;
        }
        return counts;
    }
};

TEST_F(FruitListLookupTest, NamesAreFoundByIdWithoutRegardToCase)
{
    ASSERT_TRUE(Load(FruitXml("Apple") + FruitXml("banana") + FruitXml("spare")));
    EXPECT_EQ(FruitTypeFromName(Id("APPLE"), false), 0);
    // A match wins even with the random flag set: the flag matters only when no name fits.
    EXPECT_EQ(FruitTypeFromName(Id("banana"), true), 1);
    EXPECT_EQ(FruitTypeFromName(Id("cherry"), false), -1);
    EXPECT_EQ(FruitTypeFromName(Id(""), false), -1);
    EXPECT_EQ(FruitTypeFromName(0, false), -1);
    EXPECT_EQ(GetFruitNameId(1), Id("banana"));
}

TEST_F(FruitListLookupTest, AnUnmatchedNameWithTheRandomFlagNeverGivesTheLastType)
{
    ASSERT_TRUE(Load(FruitXml("apple") + FruitXml("banana") + FruitXml("plum") + FruitXml("spare")));
    // Nothing matches "cherry", so each call draws at random from types 0 to 2; 600 draws leave
    // practically no chance that one of the three is missed by luck.
    const auto counts = Tally([] { return FruitTypeFromName(Id("cherry"), true); }, 600);
    EXPECT_EQ(counts.count("spare"), 0u);
    EXPECT_EQ(counts.size(), 3u) << "apple, banana and plum all come up";
    ASSERT_TRUE(Load(FruitXml("only")));
    EXPECT_EQ(FruitTypeFromName(Id("cherry"), true), 0) << "a list of one has nothing else to give";
}

TEST_F(FruitListLookupTest, TypesOutOfRangeAssertAndGetSafeAnswers)
{
    // One fruit is loaded, so type 0 is the only valid one and MAX_FRUIT_TYPES is 1. The juice
    // colour lookup accepts that one extra index, which the other lookups refuse.
    ASSERT_TRUE(Load("<critical colour=\"1,2,3,4\"/>" + FruitXml("apple", "factTexture=\"f.tex\"",
                                                                  "<colours colour=\"9,9,9,9\"/>")));
    EXPECT_EQ(GetFruitJuiceColour(1), Colour(1, 2, 3, 4)) << "MAX_FRUIT_TYPES is the critical colour";
    EXPECT_EQ(GetFruitJuiceColour(0), Colour(9, 9, 9, 9));
    EXPECT_STREQ(GetFruitFactTexture(0), "f.tex");
    for (int type : {-1, 1, 2, 1000})
    {
        // A new capture for each type starts the count from zero. The five lookups below must
        // assert once each, and the juice colour is asked for only after the count is taken, as it
        // would add a sixth.
        VellumTest::ReportCapture capture;
        EXPECT_EQ(GetFruitTypeInfo(type), nullptr);
        EXPECT_EQ(GetFruitNameId(type), 0u);
        EXPECT_STREQ(GetFruitFactTexture(type), "");
        EXPECT_EQ(GetFruitFactColour(type), Colour());
        EXPECT_EQ(GetFruitModelSet(type), nullptr);
        EXPECT_EQ(capture.Assertions(), 5u) << type;
        EXPECT_TRUE(capture.HasCondition("type >= 0 && type < MAX_FRUIT_TYPES"));
        // Type 1 equals MAX_FRUIT_TYPES here and is valid for the juice colour, so it is left out
        // of this check.
        if (type != 1)
        {
            EXPECT_EQ(GetFruitJuiceColour(type), Colour()) << type;
            EXPECT_TRUE(capture.HasCondition("type >= 0 && type <= MAX_FRUIT_TYPES"));
        }
    }
}

TEST_F(FruitListLookupTest, ChoicesFollowTheChancesAndSkipCoinFruitUnlessAsked)
{
    ASSERT_TRUE(Load(FruitXml("apple", "chance=\"1\"") + FruitXml("plum", "chance=\"3\"") +
                     FruitXml("bean", "chance=\"0\"") + FruitXml("coin", "chance=\"4\" coinsMax=\"1\"") +
                     FruitXml("spare")));
    auto withoutCoins = Tally([] { return RandomFruitType(false); });
    EXPECT_EQ(withoutCoins["apple"] + withoutCoins["plum"], 4000);
    // Without the coin fruit the weights are 1 + 3 = 4, so plum's share is 3 / 4. Asking for coins
    // adds 4 to the sum: coin gets 4 / 8 = 0.5 and apple 1 / 8 = 0.125. With 4000 draws the normal
    // scatter is below 0.01, well inside the tolerances.
    EXPECT_NEAR(withoutCoins["plum"] / 4000.0, 0.75, 0.04);
    auto withCoins = Tally([] { return RandomFruitType(true); });
    EXPECT_NEAR(withCoins["coin"] / 4000.0, 0.5, 0.04);
    EXPECT_NEAR(withCoins["apple"] / 4000.0, 0.125, 0.03);
    // Uses count() because operator[] would itself insert the missing names.
    EXPECT_EQ(withCoins.count("bean") + withCoins.count("spare"), 0u);
}

// The sums of each choice come from its own candidates: asking for a group first must not narrow or skew
// the choices of the whole table or of another group.
TEST_F(FruitListLookupTest, EachGroupDrawsOnlyItsOwnTypesWhicheverIsAskedFirst)
{
    ASSERT_TRUE(Load(FruitXml("strawberry", "chance=\"1\"") + FruitXml("banana", "chance=\"1\"") +
                     FruitXml("orange", "chance=\"1\"") + FruitXml("lime", "chance=\"1\"") +
                     FruitXml("pineapple", "chance=\"1\"") + FruitXml("spare")));
    struct Case
    {
        int (*draw)(bool);
        std::set<std::string> names;
    } cases[] = {
        {&RandomFruitTypeSmall, {"strawberry", "lime"}},
        {&RandomFruitTypeLong, {"banana", "pineapple"}},
        {&RandomFruitTypeRound, {"orange"}},
        {&RandomFruitTypeNotBanana, {"strawberry", "orange", "lime", "pineapple"}},
        {&RandomFruitType, {"strawberry", "banana", "orange", "lime", "pineapple"}},
    };
    for (const Case& c : cases)
    {
        std::set<std::string> seen;
        for (const auto& [name, count] : Tally([&] { return c.draw(false); }, 500))
        {
            seen.insert(name);
        }
        // Comparing whole sets fails both for a type from outside the group and for a member that
        // never comes up.
        EXPECT_EQ(seen, c.names) << *c.names.begin();
    }
}

TEST_F(FruitListLookupTest, WithoutAnyChanceAGroupFallsBackToAllButItsLast)
{
    // No element has a chance, so each group's weights sum to zero. The last type is counted
    // within the group, not the list: pineapple is dropped from the long ones, while strawberry,
    // last in the list, is still given as the only small one.
    ASSERT_TRUE(Load(FruitXml("banana") + FruitXml("watermelon") + FruitXml("pineapple") +
                     FruitXml("strawberry")));
    const auto longOnes = Tally([] { return RandomFruitTypeLong(true); }, 300);
    EXPECT_EQ(longOnes.size(), 2u);
    // The tally is const, so at() is used; it throws if the name was never drawn, which also fails
    // the test.
    EXPECT_GT(longOnes.at("banana"), 0);
    EXPECT_GT(longOnes.at("watermelon"), 0);
    const auto small = Tally([] { return RandomFruitTypeSmall(true); }, 50);
    EXPECT_EQ(small.at("strawberry"), 50) << "a group of one gives that one";
    const auto round = Tally([] { return RandomFruitTypeRound(true); }, 5);
    EXPECT_EQ(round.at("none"), 5) << "a group with no type in the list gives -1";
}

TEST_F(FruitListLookupTest, DuringTheCriticalFrenzyOnlyCriticalTypesAreDrawn)
{
    // The wave manager's critical rate is 1: a base chance of 1 (1 / 2 = 0) starts the frenzy.
    ASSERT_TRUE(Load("<critical chance=\"1\"/>" + FruitXml("apple", "chance=\"1\"") +
                     FruitXml("plum", "chance=\"5\" score=\"5\"") + FruitXml("spare")));
    ASSERT_TRUE(IsCriticalFrenzy());
    // Plum has five times apple's weight but scores 5, which keeps it out of the frenzy, so all
    // 300 draws must be apple.
    EXPECT_EQ(Tally([] { return RandomFruitType(true); }, 300)["apple"], 300);
    ASSERT_TRUE(Load(FruitXml("apple", "chance=\"1\"") + FruitXml("plum", "chance=\"5\" score=\"5\"")));
    ASSERT_FALSE(IsCriticalFrenzy());
    // Out of the frenzy plum's share is 5 / 6, about 250 of 300. It is also the last type here: a
    // weighted choice does not leave the last one out, only the fallbacks do.
    EXPECT_GT(Tally([] { return RandomFruitType(true); }, 300)["plum"], 200);
}

TEST_F(FruitListLookupTest, ASeededGeneratorRepeatsTheSameFruit)
{
    ASSERT_TRUE(Load(FruitXml("apple", "chance=\"2\"") + FruitXml("plum", "chance=\"3\"") +
                     FruitXml("lime", "chance=\"4\"")));
    // Reseeding inside the lambda starts both runs from the same state. Fifty draws over three
    // types would hardly agree by chance if the choice used any other source of randomness.
    auto sequence = []
    {
        WaveManager::GetInstance().SetSeed(99);
        std::vector<int> types;
        for (int i = 0; i < 50; ++i)
        {
            types.push_back(RandomFruitType(true));
        }
        return types;
    };
    EXPECT_EQ(sequence(), sequence());
}

TEST_F(FruitListLookupTest, PowerUpsArePickedByWeight)
{
    ASSERT_TRUE(Load(FruitXml("a", "", "<power name=\"freeze\" chance=\"1\"/><power name=\"frenzy\" chance=\"3\"/>") +
                     FruitXml("b", "", "<power name=\"freeze\" chance=\"0\"/><power name=\"frenzy\" chance=\"0\"/>")));
    std::map<Vellum::u32, int> counts;
    for (int i = 0; i < 4000; ++i)
    {
        counts[PickPowerUp(Info(0).powerUps.get())]++;
    }
    // The weights are 1 and 3, so frenzy is expected in 3 / 4 of the picks.
    EXPECT_NEAR(counts[Id("frenzy")] / 4000.0, 0.75, 0.04);
    EXPECT_EQ(PickPowerUp(Info(1).powerUps.get()), Id("freeze")) << "no weight: the first entry";
    VellumTest::ReportCapture capture;
    EXPECT_EQ(PickPowerUp(nullptr), 0u);
    EXPECT_TRUE(capture.HasCondition("powerUps"));
}
} // namespace
