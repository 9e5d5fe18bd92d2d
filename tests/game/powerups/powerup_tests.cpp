// Reading a power-up definition (flags, colour, modifiers, purchase data, damaged elements) and an instance's
// life: its modifiers' end, the timer bar's fade and when it is finished.
#include "tests/game/powerups/poweruptesting.h"

#include "game/items/purchasableinfo.h"

#include <memory>

namespace
{
using namespace Pulpstrike;
using PulpstrikeTest::ParseElement;
using PulpstrikeTest::PowerXml;
using PulpstrikeTest::TimeModXml;

// Every test here loads one definition through this helper and checks the resulting object; the
// running tests then clone it, so that the definition itself never runs.
class PowerUpLoadTest : public PulpstrikeTest::PowerUpTest
{
protected:
    std::unique_ptr<PowerUp> Load(const std::string& xml, bool expected = true)
    {
        // The document is local to this helper and is gone when it returns, so what a test reads
        // from the power afterwards must have been taken over during the load.
        TiXmlDocument document;
        auto power = std::make_unique<PowerUp>();
        EXPECT_EQ(power->Load(ParseElement(document, xml)), expected) << xml;
        return power;
    }
};

TEST_F(PowerUpLoadTest, ModifiersWellShorterThanTheLongestKeepTheirLengthUnderADuration)
{
    // The lengths 10, 9.95 and 5 give a total time of 10, the longest. The second is only 0.05
    // short of that and still follows a duration given to the power; the third keeps its own 5
    // seconds.
    const auto power = Load(PowerXml("p", "", TimeModXml(10.0f) + TimeModXml(9.95f) + TimeModXml(5.0f)));
    EXPECT_EQ(power->GetTotalTime(), 10.0f);
    ASSERT_EQ(power->GetModifiers().size(), 3u);
    EXPECT_TRUE(power->GetModifiers()[0]->FollowsPowerDuration());
    EXPECT_TRUE(power->GetModifiers()[1]->FollowsPowerDuration());
    EXPECT_FALSE(power->GetModifiers()[2]->FollowsPowerDuration());
    EXPECT_EQ(power->GetModifiers()[2]->GetPower(), power.get());
    EXPECT_TRUE(power->IsTimed());
    EXPECT_EQ(power->GetLongestLength(), 10.0f);
}

TEST_F(PowerUpLoadTest, FlagsColoursAndChildrenReadAsWritten)
{
    // The second row writes one colour component only: red becomes 10 and the others stay at 255.
    // The third shows that "yes" does not count as true and that an empty colour leaves the
    // default white.
    struct Case
    {
        const char* attributes;
        Colour colour;
        bool single;
        bool automatic;
    } cases[] = {
        {"colour=\"255,0,0\"", Colour(255, 0, 0, 255), false, false},
        {"colour=\"10\" single=\"true\"", Colour(10, 255, 255, 255), true, false},
        {"colour=\"\" automatic=\"true\" single=\"yes\"", Colour::White, false, true},
        {"", Colour::White, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        const auto power = Load(PowerXml("p", c.attributes, ""));
        EXPECT_EQ(power->GetColour(), c.colour);
        EXPECT_EQ(power->IsSingle(), c.single);
        EXPECT_EQ(power->IsAutomatic(), c.automatic);
        // With no modifier to measure, the length is -1, which stays distinct from a modifier
        // whose length is 0.
        EXPECT_EQ(power->GetLongestLength(), -1.0f) << "no modifiers";
        EXPECT_EQ(power->GetBarTexture(), nullptr);
    }

    log.Clear();
    // Three of the six children become modifiers, in document order. The total is 8, from
    // wave_mod: the 9 of the misspelt Time_mod must not count, because that element is skipped
    // with a log line.
    const auto mixed = Load(PowerXml("Mixed", "",
                                     "<Time_mod length=\"9\"/><wave_mod length=\"8\"/><effect/><other/>" +
                                         TimeModXml(2.0f) + "<time_sink_mod length=\"3\"><time/></time_sink_mod>"));
    EXPECT_EQ(mixed->GetNameHash(), Id("mixed"));
    EXPECT_STREQ(mixed->GetName(), "Mixed");
    ASSERT_EQ(mixed->GetModifiers().size(), 3u) << "the case of element names counts";
    EXPECT_EQ(mixed->GetModifiers()[0]->GetType(), GameModifier::kTypeWave);
    EXPECT_EQ(mixed->GetModifiers()[1]->GetType(), GameModifier::kTypeTime);
    EXPECT_EQ(mixed->GetModifiers()[2]->GetType(), GameModifier::kTypeTimeSink);
    EXPECT_EQ(mixed->GetTotalTime(), 8.0f);
    EXPECT_EQ(log.Logs(), 2u) << "one line each for Time_mod and other:\n" << log.Output();
    ASSERT_NE(mixed->GetEffect(), nullptr);
}

TEST_F(PowerUpLoadTest, PurchaseDataMakesThePowerSingleWithItsShopTexts)
{
    // No single attribute is written, so the flag can come only from the purchase data. The empty
    // buy texture and the absent selected one both fall back to the default pictures, while the
    // used one keeps the name given.
    const auto bought = Load(PowerXml(
        "shop", "",
        "<purchase_info games=\"3\" cost=\"250\" title=\"Slow mo\" texture=\"\" usedTexture=\"shop/used\">"
        "<description>Half speed for three games.</description></purchase_info>" +
            TimeModXml(4.0f)));
    ASSERT_NE(bought->GetPurchasableInfo(), nullptr);
    const PurchasableInfo& info = *bought->GetPurchasableInfo();
    EXPECT_TRUE(bought->IsSingle());
    EXPECT_FALSE(bought->IsTimed()) << "a bought power is never timed";
    EXPECT_EQ(bought->GetCost(), 250);
    EXPECT_EQ(info.GetGamesLeft(), 3);
    EXPECT_STREQ(info.GetTitle(), "Slow mo");
    EXPECT_STREQ(info.GetDescription(), "Half speed for three games.");
    EXPECT_STREQ(info.GetBuyTexture().GetName(), "arcade_item_01_buy");
    EXPECT_STREQ(info.GetSelectedTexture().GetName(), "arcade_item_01_selected");
    EXPECT_STREQ(info.GetUsedTexture().GetName(), "shop/used");
    // Clone hands out a raw pointer that the caller owns, hence the unique_ptr around each clone
    // in these tests.
    const std::unique_ptr<PowerUp> copy(bought->Clone());
    EXPECT_NE(copy->GetPurchasableInfo(), bought->GetPurchasableInfo()) << "an instance has its own copy";
    EXPECT_EQ(copy->GetCost(), 250);

    // A null element is refused with a report instead of being read.
    PurchasableInfo none;
    EXPECT_FALSE(none.Load(nullptr));
    EXPECT_TRUE(log.HasCondition("element"));
}

TEST_F(PowerUpLoadTest, OverlongTextsAreCutWithAWarningAndANamelessPowerIsRefused)
{
    // The name of 80 characters is cut to 63, the title of 40 to 31 and the description of 200 to
    // 127, with one warning each. As the hash is taken before the cut, a lookup by the full name
    // still finds the power.
    const std::string name(80, 'n');
    const auto power = Load(PowerXml(name, "",
                                     "<purchase_info title=\"" + std::string(40, 't') + "\"><description>" +
                                         std::string(200, 'd') + "</description></purchase_info>"));
    EXPECT_EQ(std::string(power->GetName()), name.substr(0, 63));
    EXPECT_EQ(power->GetNameHash(), Id(name.c_str())) << "the hash is of the name as written";
    EXPECT_EQ(std::string(power->GetPurchasableInfo()->GetTitle()), std::string(31, 't'));
    EXPECT_EQ(std::string(power->GetPurchasableInfo()->GetDescription()), std::string(127, 'd'));
    EXPECT_EQ(log.Warnings(), 3u);

    Load("<power single=\"true\"/>", false);
    EXPECT_TRUE(log.HasCondition("parent->Attribute(\"name\")"));
}

TEST_F(PowerUpLoadTest, AnInstanceFinishesOnlyAfterItsBarHasFadedOut)
{
    // The clone starts with a fade of 0 and has no modifiers, so the first update already reports
    // the end.
    const auto empty = Load(PowerXml("p", "", ""));
    std::unique_ptr<PowerUp> instance(empty->Clone());
    EXPECT_TRUE(instance->Update(1.0f / 60.0f)) << "nothing running and an invisible bar: done at once";

    instance.reset(empty->Clone());
    // A fade above 0 holds the instance back: the frame that brings it down to 0 still returns
    // false, and the end is reported one frame later.
    instance->SetFade(0.1f);
    EXPECT_FALSE(instance->Update(1.0f / 60.0f));
    EXPECT_EQ(instance->GetFade(), 0.0f) << "0.1 - 0.2 is held at 0";
    EXPECT_TRUE(instance->Update(1.0f / 60.0f));

    const auto timed = Load(PowerXml("t", "", TimeModXml(1.0f)));
    instance.reset(timed->Clone());
    EXPECT_EQ(instance->GetFade(), 0.0f);
    EXPECT_EQ(instance->GetDeferredPoints(), -1);
    instance->Start(false, false, Vector3(0.0f, 0.0f, 0.0f), nullptr);
    // One step of 0.125 s at 4 per second raises the fade from 0 to 0.5 and takes the 1 s modifier
    // down to 0.875.
    EXPECT_FALSE(instance->Update(0.125f));
    EXPECT_EQ(instance->GetFade(), 0.5f) << "fading in at 4 per second";
    EXPECT_EQ(instance->GetLongestRemaining(), 0.875f);
    int frames = 0;
    // From 0.875 s left, six steps bring the modifier to 0.125 and the seventh ends it; all seven
    // return false and are counted. The eighth returns true and leaves the loop uncounted. The
    // limit of 100 keeps an instance that never finishes from hanging the test.
    while (!instance->Update(0.125f) && frames < 100)
    {
        ++frames;
    }
    EXPECT_EQ(frames, 7) << "six more frames of the modifier, then its end, in which the bar fades out from 1";
    EXPECT_TRUE(instance->GetModifiers().empty());
}

TEST_F(PowerUpLoadTest, ABoughtInstanceEndsWhenItsGamesAreUsedAndNoModifierIsLeft)
{
    gameWork.coins = 100;
    const auto bought = Load(PowerXml("b", "", "<purchase_info games=\"0\" cost=\"30\"/>" + TimeModXml(0.5f)));
    std::unique_ptr<PowerUp> instance(bought->Clone());
    instance->Start(true, false, Vector3(0.0f, 0.0f, 0.0f), nullptr);
    EXPECT_EQ(gameWork.coins, 70) << "paid on a start that is no restore";
    instance->Start(true, true, Vector3(0.0f, 0.0f, 0.0f), nullptr);
    EXPECT_EQ(gameWork.coins, 70) << "never on a restore";
    // The 2 s step outlasts the 0.5 s modifier, so only the games count keeps the instance alive
    // here. Zero is still valid, and it takes one more decrement before an update reports the end.
    EXPECT_FALSE(instance->Update(2.0f)) << "games left 0: not used up yet";
    instance->GetPurchasableInfo()->DecrementGamesLeft();
    EXPECT_TRUE(instance->Update(0.0f));
}
} // namespace
