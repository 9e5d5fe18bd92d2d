// The fruit list's reader: every attribute into its field with the defaults, the critical and bomb
// settings, names cut to their buffers, lists past 255 types, empty and missing lists, and damaged files.
#include "tests/game/entities/fruitlisttesting.h"

#include <cstring>

namespace
{
using namespace Pulpstrike;
using PulpstrikeTest::FruitListXml;
using PulpstrikeTest::FruitXml;

class FruitListLoadTest : public PulpstrikeTest::FruitListTest
{
};

TEST_F(FruitListLoadTest, ATypeWithoutAttributesTakesEveryDefault)
{
    ASSERT_TRUE(Load(FruitXml("Apple")));
    ASSERT_EQ(MAX_FRUIT_TYPES, 1);
    const FruitInfo& f = Info(0);
    // The name is stored in lower case, and the model, statistic and emitter names are built from
    // it.
    EXPECT_STREQ(f.name, "apple");
    EXPECT_EQ(f.nameId, Id("Apple"));
    EXPECT_STREQ(f.modelName, "apple");
    EXPECT_STREQ(f.totalStatName, "apple_total");
    EXPECT_STREQ(f.pointTotalStatName, "apple_point_total");
    EXPECT_STREQ(f.dropsStatName, "apple_drops");
    EXPECT_EQ(f.totalStatId, Id("apple_total"));
    EXPECT_EQ(f.dropsStatId, Id("apple_drops"));
    EXPECT_EQ(f.trailEmitterId, Id("apple_trail"));
    EXPECT_EQ(f.slicedEmitterId, Id("apple_sliced"));
    EXPECT_STREQ(f.singular, "") << "no titles element: empty titles";
    EXPECT_STREQ(f.pluralEnglish, "");
    EXPECT_EQ(f.scale, 25.0f);
    EXPECT_EQ(f.collision, 1.0f);
    EXPECT_EQ(f.hitInfluence, 0.75f);
    EXPECT_EQ(f.chance, 0);
    EXPECT_EQ(f.score, 1);
    // The default score of 1 is below the default critical score of 5, so the type can be a
    // critical.
    EXPECT_TRUE(f.canCritical);
    EXPECT_FALSE(f.zeroScore || f.hasSplatSeeds || f.onSide || f.onlySprinkle);
    EXPECT_EQ(f.juiceColour, Colour());
    EXPECT_EQ(f.powerUps, nullptr);
    ASSERT_EQ(f.impactSoundCount, 1);
    // Without impact_sound children a type gets one sound, named after the fruit with a capital
    // letter, at a chance of 10.
    EXPECT_STREQ(f.impactSounds[0].name, "Impact-Apple");
    EXPECT_EQ(f.impactSounds[0].chance, 10);
}

TEST_F(FruitListLoadTest, AttributesAndChildrenFillTheirFields)
{
    ASSERT_TRUE(Load(FruitXml("kiwifruit",
                              "modelName=\"kiwi\" factTexture=\"facts/kiwi.tex\" scale=\"30\" collision=\"4.5\" "
                              "hitInfluence=\"0.5\" chance=\"7\" score=\"2\" coins=\"3\" coinsMax=\"5\" "
                              "hasSplatSeeds=\"1\" onSide=\"true\" onlySprinkle=\"true\"",
                              "<titles plural=\"NO_SUCH_KEY\" singularEnglish=\"Kiwi\"/>"
                              "<colours colour=\"120,200\" factColour=\"1,2,3,4\"/><fact>a</fact><fact>b</fact>"
                              "<power name=\"Freeze\"/><power chance=\"5\"/>")));
    const FruitInfo& f = Info(0);
    EXPECT_STREQ(f.modelName, "kiwi");
    EXPECT_STREQ(f.factTexture, "facts/kiwi.tex");
    EXPECT_EQ(f.scale, 30.0f);
    EXPECT_EQ(f.collision, 4.5f);
    EXPECT_EQ(f.hitInfluence, 0.5f);
    EXPECT_EQ(f.chance, 7);
    EXPECT_EQ(f.score, 2);
    EXPECT_EQ(f.coinsMin, 3);
    EXPECT_EQ(f.coinsMax, 5);
    EXPECT_TRUE(f.hasSplatSeeds);
    EXPECT_TRUE(f.onSide);
    EXPECT_TRUE(f.onlySprinkle);
    // A missing key stands for itself; absent titles take the name.
    EXPECT_STREQ(f.plural, "NO_SUCH_KEY");
    EXPECT_STREQ(f.singular, "kiwifruit");
    // Once a titles element exists, missing titles are filled from the name, the plural with an
    // added s. Without the element they stay empty, as the test above shows.
    EXPECT_STREQ(f.pluralEnglish, "kiwifruits");
    EXPECT_STREQ(f.singularEnglish, "Kiwi");
    // Components left out become 255: "120,200" gives blue and alpha of 255.
    EXPECT_EQ(f.juiceColour, Colour(120, 200, 255, 255));
    // The fact colour takes three components; the fourth, 4, is ignored and alpha is 255.
    EXPECT_EQ(f.factColour, Colour(1, 2, 3, 255));
    EXPECT_EQ(f.factCount, 2);
    // The default sound follows the fruit's name, not its model name, or it would be Impact-Kiwi.
    EXPECT_STREQ(f.impactSounds[0].name, "Impact-Kiwifruit");
    ASSERT_NE(f.powerUps, nullptr);
    ASSERT_EQ(f.powerUps->count, 2);
    EXPECT_EQ(f.powerUps->entries[0].powerId, Id("freeze"));
    // A power without a chance counts 100. The second adds its 5, for a running sum of 105, and is
    // kept with id 0 although it has no name.
    EXPECT_EQ(f.powerUps->entries[0].chance, 100);
    EXPECT_EQ(f.powerUps->entries[1].powerId, 0u);
    EXPECT_EQ(f.powerUps->entries[1].cumulative, 105);
}

TEST_F(FruitListLoadTest, FlagsFollowTheirExactTexts)
{
    struct Case
    {
        const char* attributes;
        const char* children;
        // False when the colour's alpha is 0 or the score reaches the critical score, unless
        // noCritical has a text, which then decides: "false" allows criticals even at score 5. An
        // empty noCritical counts as absent, so the alpha rule still applies in that case.
        bool canCritical;
        // The lower-case onside wins over onSide when it has a text; an empty one gives way to it.
        // Only the exact text "true" sets the flag, so "TRUE" does not.
        bool onSide;
        // Seeds are set by "1", as the test above shows; "2" and "true" leave them off.
        bool seeds;
        // Set by a score of exactly 0, which does not stop the type from being a critical.
        bool zeroScore;
    } cases[] = {
        {"", "", true, false, false, false},
        {"", "<colours colour=\"1,2,3,0\"/>", false, false, false, false},
        {"score=\"5\"", "", false, false, false, false},
        {"score=\"5\" noCritical=\"false\"", "", true, false, false, false},
        {"noCritical=\"true\"", "", false, false, false, false},
        {"noCritical=\"\"", "<colours colour=\"1,2,3,0\"/>", false, false, false, false},
        {"score=\"0\"", "", true, false, false, true},
        {"onside=\"true\" onSide=\"false\"", "", true, true, false, false},
        {"onside=\"\" onSide=\"true\"", "", true, true, false, false},
        {"onSide=\"TRUE\"", "", true, false, false, false},
        {"hasSplatSeeds=\"2\"", "", true, false, false, false},
        {"hasSplatSeeds=\"true\"", "", true, false, false, false},
    };
    for (const Case& c : cases)
    {
        // Each case needs a list of its own; a bare LoadFruitList would refuse the second one,
        // since it does nothing while a list is loaded.
        ASSERT_TRUE(Load(FruitXml("plum", c.attributes, c.children)));
        const FruitInfo& f = Info(0);
        EXPECT_EQ(f.canCritical, c.canCritical) << c.attributes << c.children;
        EXPECT_EQ(f.onSide, c.onSide) << c.attributes;
        EXPECT_EQ(f.hasSplatSeeds, c.seeds) << c.attributes;
        EXPECT_EQ(f.zeroScore, c.zeroScore) << c.attributes;
    }
}

TEST_F(FruitListLoadTest, ImpactSoundChildrenReplaceTheDefaultWithRunningSums)
{
    ASSERT_TRUE(Load(FruitXml("lemon", "",
                              "<impact_sound>Impact-Orange</impact_sound>"
                              "<impact_sound chance=\"30\">Impact-Plum</impact_sound>")));
    const FruitInfo& f = Info(0);
    ASSERT_EQ(f.impactSoundCount, 2);
    EXPECT_STREQ(f.impactSounds[0].name, "Impact-Orange");
    // A sound without a chance counts 10, so the sums run 10 and then 10 + 30 = 40. The default
    // Impact-Lemon is gone as soon as one child is given.
    EXPECT_EQ(f.impactSounds[0].cumulative, 10);
    EXPECT_STREQ(f.impactSounds[1].name, "Impact-Plum");
    EXPECT_EQ(f.impactSounds[1].cumulative, 40);
}

TEST_F(FruitListLoadTest, CriticalAndBombSettingsAreReadWhereGivenAndKeptWhereNot)
{
    // Known starting values show which ones the file replaces: the empty size leaves 50 alone,
    // while the collision of 61 takes the place of 0.
    gameWork.bombSize = 50.0f;
    gameWork.bombCollision = 0.0f;
    ASSERT_TRUE(Load("<critical colour=\"10,20\" score=\"7\" chance_inc=\"12\" spread=\"2.5\"/>"
                     "<bomb size=\"\" collision=\"61\"/>" +
                     FruitXml("apple", "score=\"6\"")));
    const FruitCriticalSettings& c = GetFruitCriticalSettings();
    EXPECT_EQ(c.colour, Colour(10, 20, 255, 255));
    EXPECT_EQ(c.score, 7);
    EXPECT_EQ(c.chanceIncrease, 12);
    EXPECT_EQ(c.splatSpread, 2.5f);
    // Settings the critical element does not name keep their defaults, from here to the disappear
    // speed.
    EXPECT_EQ(c.baseChance, 5);
    EXPECT_EQ(c.splats, 10);
    EXPECT_EQ(c.splatScale, 1.5f);
    EXPECT_EQ(c.disappearSpeed, 2.0f);
    // With the default critical score of 5 this fruit could not be a critical, so the file's own
    // setting must be in force when the flag is worked out.
    EXPECT_TRUE(Info(0).canCritical) << "score 6 is below this file's critical score 7";
    EXPECT_EQ(gameWork.bombSize, 50.0f);
    EXPECT_EQ(gameWork.bombCollision, 61.0f);
    FreeFruitData();
    EXPECT_EQ(GetFruitCriticalSettings().score, 5) << "freeing restores the defaults";
}

// Finite values are clamped to the nearest limit, while nan and inf fall back to the field's
// default. The cap of 1000000 also keeps sums small: 255 types at the cap add up to 255 million,
// which fits in a 32-bit int.
TEST_F(FruitListLoadTest, OutOfRangeNumbersAreBroughtIntoRangeWithALog)
{
    ASSERT_TRUE(Load(FruitXml("a", "chance=\"-4\" scale=\"nan\" collision=\"inf\"",
                              "<colours colour=\"300,-5,7\"/><impact_sound chance=\"2000000000\">x</impact_sound>") +
                     FruitXml("b", "chance=\"2147483647\"")));
    EXPECT_EQ(Info(0).chance, 0);
    EXPECT_EQ(Info(0).scale, 25.0f);
    EXPECT_EQ(Info(0).collision, 1.0f);
    // Each colour component is clamped to 0 to 255 by itself, so 300 becomes 255 and -5 becomes 0.
    EXPECT_EQ(Info(0).juiceColour, Colour(255, 0, 7, 255));
    EXPECT_EQ(Info(0).impactSounds[0].chance, kMaxFruitChance);
    EXPECT_EQ(Info(1).chance, kMaxFruitChance);
    EXPECT_TRUE(log.MessageContains("LoadFruitList> a: chance -4 is outside 0 to 1000000; 0 is kept"));
    EXPECT_TRUE(log.MessageContains("LoadFruitList> a: \"scale\" is not a finite number; it keeps 25"));
}

TEST_F(FruitListLoadTest, LongTextsAreCutToTheirBuffersWithALogAndKeepTheirIds)
{
    const std::string name(100, 'q');
    const std::string texture(200, 't');
    ASSERT_TRUE(Load(FruitXml(name, "factTexture=\"" + texture + "\"",
                              "<titles singularEnglish=\"" + name + "\"/><impact_sound>" + name +
                                  "</impact_sound>")));
    const FruitInfo& f = Info(0);
    // The buffers hold 63 characters and the terminator, or 127 for a texture.
    EXPECT_EQ(std::strlen(f.name), 63u);
    EXPECT_EQ(std::strlen(f.totalStatName), 63u);
    EXPECT_EQ(std::strlen(f.factTexture), 127u);
    EXPECT_EQ(std::strlen(f.singularEnglish), 63u);
    EXPECT_EQ(std::strlen(f.impactSounds[0].name), 63u);
    EXPECT_EQ(f.nameId, Id(name.c_str()));
    // Ids are hashed from the full text before it is cut. The stored statistic name has lost its
    // "_total" by then, so hashing the stored text would give another id, and names that share
    // their first 63 characters would collide.
    EXPECT_EQ(f.totalStatId, Id((name + "_total").c_str()));
    EXPECT_EQ(FruitTypeFromName(Id(name.c_str()), false), 0);
    EXPECT_TRUE(log.MessageContains("LoadFruitList> a fruit name \"" + name + "\" is longer than 63 characters"));
    EXPECT_TRUE(log.MessageContains("LoadFruitList> a fact texture \"" + texture + "\" is longer than 127"));
    EXPECT_TRUE(log.MessageContains("an impact sound \"" + name + "\""));
}

// A nameless fruit raises a panic report, but loading goes on and the entry keeps its place, so
// the pear is still type 1. Its statistic names stay empty and do not become a bare "_total".
TEST_F(FruitListLoadTest, AFruitWithoutANameIsReportedAndKeptEmpty)
{
    ASSERT_TRUE(Load("<FruitInfo chance=\"3\"/>" + FruitXml("pear")));
    ASSERT_EQ(MAX_FRUIT_TYPES, 2);
    EXPECT_EQ(log.Panics(), 1u);
    EXPECT_TRUE(log.HasMessage("Fruit needs a name"));
    EXPECT_STREQ(Info(0).name, "");
    EXPECT_STREQ(Info(0).totalStatName, "");
    EXPECT_EQ(Info(0).nameId, 0u);
    EXPECT_EQ(Info(0).chance, 3);
    EXPECT_STREQ(Info(1).name, "pear");
}

TEST_F(FruitListLoadTest, TypesPast255AreLoggedAndDropped)
{
    std::string body;
    for (int i = 0; i < 300; ++i)
    {
        body += FruitXml("f" + std::to_string(i), "chance=\"1\"");
    }
    ASSERT_TRUE(Load(body));
    EXPECT_EQ(MAX_FRUIT_TYPES, kMaxFruitTypes);
    EXPECT_TRUE(log.HasMessage("LoadFruitList> xml/fruitlist.xml has 300 fruit types; the first 255 are kept"));
    // Types 0 to 254 are kept, so f254 is the last and f255 the first to be dropped.
    EXPECT_STREQ(Info(254).name, "f254");
    EXPECT_EQ(FruitTypeFromName(Id("f255"), false), -1);
    for (int i = 0; i < 200; ++i)
    {
        // All 300 fruits have a chance of 1, so a draw that still counted the dropped ones could
        // land past the end of the list.
        const int type = RandomFruitType(true);
        ASSERT_TRUE(type >= 0 && type < kMaxFruitTypes) << type;
    }
}

TEST_F(FruitListLoadTest, EmptyUnreadableAndRootlessListsLogOnceAndGiveNoFruit)
{
    // An empty file, a root without fruit, a wrong root and broken markup must all end alike: the
    // load returns true with no types, and callers have to look at the count and not at the
    // result.
    for (const char* text : {"", "<fruitInfoFile/>", "<other><FruitInfo name=\"apple\"/></other>", "<broken"})
    {
        ASSERT_TRUE(LoadText(text)) << text;
        EXPECT_EQ(MAX_FRUIT_TYPES, 0) << text;
        EXPECT_TRUE(log.HasMessage("LoadFruitList> xml/fruitlist.xml gives no fruit types; no fruit is thrown"))
            << text;
        // Cleared so that the count of reports below covers the choices alone.
        log.Clear();
        EXPECT_EQ(RandomFruitType(true), -1);
        EXPECT_EQ(RandomFruitTypeRound(false), -1);
        // Even with true as the second argument there is no type to give, so the answer is -1.
        EXPECT_EQ(FruitTypeFromName(Id("apple"), true), -1);
        EXPECT_EQ(log.Reports().size(), 0u) << "the choices stay quiet";
    }
}

TEST_F(FruitListLoadTest, ASecondLoadDoesNothingUntilTheListIsFreed)
{
    ASSERT_TRUE(Load(FruitXml("apple")));
    // The file now holds other fruit, so the count of 1 below proves that the second load did not
    // read it.
    files.Put("xml/fruitlist.xml", FruitListXml(FruitXml("pear") + FruitXml("plum")));
    EXPECT_FALSE(LoadFruitList());
    EXPECT_EQ(MAX_FRUIT_TYPES, 1);
    // Freeing sets the count to 0 and unloads the models; only then does the next load read the
    // new file.
    FreeFruitData();
    EXPECT_EQ(MAX_FRUIT_TYPES, 0);
    EXPECT_FALSE(AreFruitModelsLoaded());
    EXPECT_TRUE(LoadFruitList());
    EXPECT_EQ(MAX_FRUIT_TYPES, 2);
}

TEST_F(FruitListLoadTest, TruncatedAndDamagedListsLoadWhatTheyCanWithoutFailing)
{
    const std::string text = FruitListXml(
        "<critical colour=\"0,0,255,255\" score=\"5\" chance=\"5\"/><bomb size=\"50\" collision=\"60\"/>" +
        FruitXml("apple", "chance=\"10\" coins=\"2\"",
                 "<titles plural=\"APPLES\"/><colours colour=\"200,30,30,255\" factColour=\"1,2,3\"/>"
                 "<impact_sound chance=\"5\">Impact-Apple</impact_sound><power name=\"x\" chance=\"3\"/>") +
        FruitXml("banana", "chance=\"4\" score=\"0\" hasSplatSeeds=\"1\"", "<fact>f</fact>") +
        FruitXml("spare"));
    // Every truncation, then 300 random damages.
    for (const std::string& copy : VellumTest::DamagedCopies(text, text.size(), 300))
    {
        // Damage must never make the load fail, only shorten or alter the list; the text holds
        // three fruits, so more than three types would mean invented entries.
        ASSERT_TRUE(LoadText(copy));
        ASSERT_LE(MAX_FRUIT_TYPES, 3);
        for (const VellumTest::CapturedReport& report : log.Reports())
        {
            // A damaged name attribute can leave a fruit nameless, so that one panic is allowed;
            // everything else must be a plain log line.
            ASSERT_TRUE(report.kind == Vellum::ReportKind::Log || report.message == "Fruit needs a name")
                << report.message << "\n" << copy;
        }
        for (int i = 0; i < 20; ++i)
        {
            // Alternates the argument so that both kinds of draw run on each damaged list; -1 is a
            // valid answer when no type can be drawn.
            const int type = RandomFruitType(i % 2 == 0);
            ASSERT_TRUE(type >= -1 && type < MAX_FRUIT_TYPES);
            const int named = FruitTypeFromName(Id("nothing"), true);
            ASSERT_TRUE(named >= -1 && named < MAX_FRUIT_TYPES);
        }
        if (MAX_FRUIT_TYPES > 0 && Info(0).powerUps)
        {
            // The result does not matter here. Damage may have changed the entries or their
            // chances, and the draw has to return all the same.
            PickPowerUp(Info(0).powerUps.get());
        }
    }
}
} // namespace
