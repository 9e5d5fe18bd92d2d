// The power-up manager: activation of single, timed and bought powers, timed powers running in step, the
// row of timer bars, the per-frame accumulators, the save and restore of running powers, and damaged lists
// and saved records.
#include "tests/game/powerups/poweruptesting.h"

#include "game/items/purchasableinfo.h"
#include "game/modes/gamescore.h"

#include <cmath>

namespace
{
using namespace Pulpstrike;
using PulpstrikeTest::PowerXml;
using PulpstrikeTest::TimeModXml;

// The tests build small lists with PutList, activate powers by name and step the shared manager.
// Whole and half seconds are used where times are compared exactly, since these add up without
// rounding error in a float.
class PowerUpManagerTest : public PulpstrikeTest::PowerUpTest
{
protected:
    // Runs frames of dt through the manager.
    static void Run(float dt, int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            manager().Update(dt);
        }
    }
    // The index is not checked, and a modifier that has ended may no longer be in the list, so
    // this is for powers that are known to be still running.
    static float Remaining(const PowerUp* power, size_t modifier = 0)
    {
        return power->GetModifiers()[modifier]->GetTimeRemaining();
    }
};

TEST_F(PowerUpManagerTest, ASinglePowerSlicedTwiceRefreshesItsFirstInstance)
{
    PutList(PowerXml("freeze", "single=\"true\"", TimeModXml(8.0f) + TimeModXml(3.0f)));
    PowerUp* first = Activate("freeze");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(manager().IsPowerActive(Id("FREEZE")), first);
    // Two seconds leave 6 of 8 and 1 of 3. The second activation then sets the longest back to 8,
    // not to 14, while the shorter one gains its full length: 1 + 3 = 4.
    Run(1.0f, 2);
    EXPECT_EQ(Remaining(first, 0), 6.0f);
    EXPECT_EQ(Remaining(first, 1), 1.0f);
    EXPECT_EQ(Activate("freeze"), first);
    EXPECT_EQ(manager().GetActive().size(), 1u);
    EXPECT_EQ(Remaining(first, 0), 8.0f) << "the longest restart from their full length";
    EXPECT_EQ(Remaining(first, 1), 4.0f) << "shorter ones are extended by theirs";
    EXPECT_EQ(manager().IsPowerActive(Id("freeze")), first);
    EXPECT_EQ(Activate("nothing"), nullptr);
}

TEST_F(PowerUpManagerTest, TimedPowersRunInStepWithTheShortestLongestLength)
{
    PutList(PowerXml("ten", "", TimeModXml(10.0f)) + PowerXml("six", "", TimeModXml(6.0f)) +
            PowerXml("whenever", "", TimeModXml(0.0f)));
    // The second activation cuts the first power as well: both go on with the smaller of 10 and 6.
    // The total of the first stays 10, which is why its bar later counts as the emptier one.
    PowerUp* ten = Activate("ten");
    PowerUp* six = Activate("six");
    ASSERT_TRUE(ten && six);
    EXPECT_EQ(Remaining(ten), 6.0f);
    EXPECT_EQ(Remaining(six), 6.0f);
    EXPECT_EQ(manager().CountTimedPowers(), 2);
    PowerUp* open = Activate("whenever");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(Remaining(ten), 6.0f) << "a power without length does not cut the timed ones short";
    EXPECT_EQ(manager().CountTimedPowers(), 2);
    EXPECT_EQ(manager().IsPowerActive(Id("ten")), nullptr) << "not single: never reported";
    Run(0.5f, 1);
    EXPECT_FLOAT_EQ(manager().GetTimedFraction(0.0f), 5.5f / 6.0f);
    // The argument looks ahead in time: 5.5 s are left, and half a second later it will be 5 of 6.
    EXPECT_FLOAT_EQ(manager().GetTimedFraction(0.5f), 5.0f / 6.0f);
    EXPECT_EQ(manager().GetBarOwner(), six) << "5.5 of 6 s left is a fuller bar than 5.5 of 10";
    manager().ClearTimedPowers();
    // With no timed power running the result is 2, a value above any real fraction. The power
    // without a length is not a timed one and survives the clearing.
    EXPECT_EQ(manager().GetTimedFraction(0.0f), 2.0f);
    EXPECT_EQ(manager().GetActive().size(), 1u);
}

TEST_F(PowerUpManagerTest, ThreeTimerBarsGlideToTheirPlaces)
{
    PutList(PowerXml("a", "", TimeModXml(30.0f)) + PowerXml("b", "", TimeModXml(30.0f)) +
            PowerXml("c", "", TimeModXml(30.0f)));
    // The count includes the power being activated, so the start offsets are 55, 110 and 165. They
    // lie at or beyond the bar's final place, so it enters from the right.
    EXPECT_EQ(Activate("a")->GetBarOffset(), 55.0f);
    EXPECT_EQ(Activate("b")->GetBarOffset(), 110.0f);
    PowerUp* c = Activate("c");
    EXPECT_EQ(c->GetBarOffset(), 165.0f) << "a new bar starts at 55 per timed power";
    manager().Update(1.0f / 60.0f);
    // From 165 towards its place at 110, one frame covers a fifth of the 55 units and leaves the
    // bar at 154.
    EXPECT_FLOAT_EQ(c->GetBarOffset(), 165.0f + (110.0f - 165.0f) * 0.2f) << "a fifth of the way per frame";
    Run(1.0f / 60.0f, 100);
    // Places are 110 units apart and centred on 0, in order of activation. After 101 frames the
    // distance left is 0.8 to the power of 101 of the first one, well below the tolerance.
    const float targets[] = {-110.0f, 0.0f, 110.0f};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(manager().GetActive()[i]->GetBarOffset(), targets[i], 1e-3f) << i;
    }
}

TEST_F(PowerUpManagerTest, APowerThatEndsInAFrameChangesTheRowForThoseAfterIt)
{
    PutList(PowerXml("short", "", TimeModXml(1.0f)) + PowerXml("long", "", TimeModXml(20.0f)) +
            PowerXml("longer", "", TimeModXml(20.0f)));
    // The explicit duration keeps the two long powers from being cut to the 1 s of the first one,
    // as timed powers otherwise share the shortest length.
    const float duration = 20.0f;
    Activate("short");
    PowerUp* second = Activate("long", &duration);
    PowerUp* third = Activate("longer", &duration);
    // These 300 frames are 5 s. The first power ends in the first second or so, and the row then
    // closes up from three places to two, at -55 and 55.
    Run(1.0f / 60.0f, 300);
    EXPECT_NEAR(second->GetBarOffset(), -55.0f, 1e-3f) << "two timed powers remain";
    EXPECT_NEAR(third->GetBarOffset(), 55.0f, 1e-3f);
}

TEST_F(PowerUpManagerTest, ABoughtPowerIsPaidOnceAndNeverOnCredit)
{
    PutList(PowerXml("slowmo", "", "<purchase_info games=\"1\" cost=\"40\"/>" + TimeModXml(5.0f)) +
            PowerXml("dear", "", "<purchase_info games=\"1\" cost=\"500\"/>" + TimeModXml(5.0f)));
    ASSERT_EQ(manager().GetPurchasable().size(), 2u);
    gameWork.coins = 100;
    // The price of 40 is taken from the 100 coins by the first activation only. The second returns
    // the same instance, and the power that costs 500 is refused with a null result and leaves the
    // 60 coins alone.
    PowerUp* bought = Activate("slowmo");
    ASSERT_NE(bought, nullptr);
    EXPECT_EQ(gameWork.coins, 60);
    EXPECT_EQ(Activate("slowmo"), bought);
    EXPECT_EQ(gameWork.coins, 60) << "a refresh pays nothing";
    EXPECT_EQ(Activate("dear"), nullptr);
    EXPECT_EQ(gameWork.coins, 60) << "coins never go negative";
    EXPECT_TRUE(log.MessageContains("costs 500 coins and 60 are held"));
    manager().Update(0.1f);
    EXPECT_EQ(manager().GetBestBarFraction(), 0.001f) << "a bought power only shows that a power runs";
    EXPECT_EQ(manager().GetBarOwner(), nullptr);
    // Ten seconds outlast the 5 s modifier, yet the instance stays: a bought power needs both its
    // games used up and its modifiers gone.
    Run(1.0f, 10);
    ASSERT_EQ(manager().GetActive().size(), 1u) << "its games are not used up";
    // This use takes the count from 1 to 0 and gives the modifier its 5 s again from the
    // definition, because the old one had run out.
    manager().UsePurchasedPower(bought);
    EXPECT_EQ(bought->GetPurchasableInfo()->GetGamesLeft(), 0);
    EXPECT_EQ(Remaining(bought), 5.0f) << "re-armed from the definition";
    // The second use finds no game left. The power still runs out the time it has, so 6 s are
    // needed before the manager drops it.
    manager().UsePurchasedPower(bought);
    Run(1.0f, 6);
    EXPECT_TRUE(manager().GetActive().empty()) << "games used up and no modifier left";

    Activate("nothing");
    PowerUp* timed = nullptr;
    // A null power is refused with a report.
    manager().UsePurchasedPower(timed);
    EXPECT_TRUE(log.HasCondition("power && power->GetPurchasableInfo()"));
}

TEST_F(PowerUpManagerTest, EveryFrameStartsTheAccumulatorsAfreshAndTheRunningPowersFoldIn)
{
    PutList(PowerXml("freeze", "single=\"true\"",
                     TimeModXml(8.0f, "stopClock=\"true\" slowClock=\"0.5\"", "<dt_speed dt=\"0.5\"/>")));
    Activate("freeze");
    // The update moves the power a full second, from 8 to 7, although its own factor of 0.5 is in
    // force: the slowdown it causes does not stretch its own time.
    manager().Update(1.0f);
    EXPECT_EQ(manager().GetTimeScale(), 0.5f);
    EXPECT_EQ(manager().GetClockStopTime(), 7.0f);
    EXPECT_EQ(manager().GetClockSpeed(), 0.5f);
    // The neutral values are 1 for the two factors and 0 for the stop time. They return although
    // the power is still active, since it adds its share again only in the next update.
    manager().ResetFrame();
    EXPECT_EQ(manager().GetTimeScale(), 1.0f);
    EXPECT_EQ(manager().GetClockStopTime(), 0.0f);
    EXPECT_EQ(manager().GetClockSpeed(), 1.0f);
    // The scale halves the step of 1 s, so the power goes from 7 to 6.5. It holds for one update
    // only and has to be set again for each frame.
    manager().SetPowerUpDtScale(0.5f);
    manager().Update(1.0f);
    EXPECT_EQ(manager().GetClockStopTime(), 6.5f) << "the power-up time scale slows the powers";
    EXPECT_EQ(manager().GetPowerUpDtScale(), 1.0f) << "no wave modifier: back to 1 for the next frame";
}

TEST_F(PowerUpManagerTest, OnlyPowersWithoutATimedLengthComeBackFromTheSave)
{
    PutList(PowerXml("freeze", "single=\"true\"", TimeModXml(8.0f)) +
            PowerXml("slowmo", "", "<purchase_info games=\"2\" cost=\"40\"/>" + TimeModXml(5.0f)) +
            PowerXml("lasting", "single=\"true\"", TimeModXml(0.0f)));
    gameWork.coins = 100;
    Activate("freeze");
    PowerUp* bought = Activate("slowmo");
    // An instance holds -1 for no deferred points, and such a record gets no attribute. Adding 0
    // makes the value 0, which is written, and adding 12 gives 12 and not 11.
    Activate("lasting")->AddDeferredPoints(0);
    bought->AddDeferredPoints(12);
    Run(1.0f, 2);
    TiXmlElement powers("powers");
    manager().SaveActivePowers(&powers);
    TiXmlPrinter printer;
    powers.Accept(&printer);
    // The text is compared exactly because the attribute names are the saved format, odd spellings
    // included; renaming one would lose the values of existing saves. After 2 s freeze has 6 of 8
    // left and slowmo 3 of 5, both faded in, while the power without length never shows a bar.
    EXPECT_EQ(std::string(printer.CStr()),
              "<powers>\n    <power name=\"freeze\" time=\"6\" totalTime=\"8\" osa=\"1\" />\n"
              "    <power name=\"slowmo\" time=\"3\" totalTime=\"5\" osa=\"1\" deferedPoints=\"12\" />\n"
              "    <power name=\"lasting\" time=\"0\" totalTime=\"0\" osa=\"0\" deferedPoints=\"0\" />\n"
              "</powers>\n");

    // The manager starts afresh as after a restart; the saved element stands on its own and is
    // kept across it.
    Reset();
    PutList(PowerXml("freeze", "single=\"true\"", TimeModXml(8.0f)) +
            PowerXml("slowmo", "", "<purchase_info games=\"2\" cost=\"40\"/>" + TimeModXml(5.0f)) +
            PowerXml("lasting", "single=\"true\"", TimeModXml(0.0f)));
    // Exactly the coins left after the purchase, so that paying again would show as 20.
    gameWork.coins = 60;
    gameWork.score = 0;
    manager().LoadActivePowers(&powers, 0);
    EXPECT_EQ(manager().IsPowerActive(Id("freeze")), nullptr) << "a timed power is not restored";
    ASSERT_EQ(manager().GetActive().size(), 2u);
    // The first record, freeze, is skipped in loading, so slowmo takes the first place in the
    // active list.
    PowerUp* restored = manager().GetActive()[0];
    EXPECT_STREQ(restored->GetName(), "slowmo");
    EXPECT_EQ(Remaining(restored), 3.0f);
    EXPECT_EQ(restored->GetLongestRemaining(), 3.0f);
    EXPECT_EQ(restored->GetTotalTime(), 5.0f);
    EXPECT_EQ(restored->GetFade(), 1.0f);
    EXPECT_EQ(gameWork.coins, 60) << "not paid again";
    // Deferred points are paid into the score during the restore, so saved points are not lost
    // when the game is left.
    EXPECT_EQ(gameWork.score, 12) << "12 and 0 deferred points scored";
    EXPECT_NE(manager().IsPowerActive(Id("lasting")), nullptr);
}

TEST_F(PowerUpManagerTest, PowersSavedBeforeTheListIsLoadedComeBackWithIt)
{
    TiXmlDocument document;
    const TiXmlElement* powers = PulpstrikeTest::ParseElement(
        document, "<powers><power name=\"lasting\" time=\"0\"/><power name=\"unknown\"/></powers>");
    // There are no definitions to match the records against yet, so nothing starts now. The
    // records wait for the next load of the list, and the unknown name is logged only then.
    manager().LoadActivePowers(powers, 0);
    EXPECT_TRUE(manager().GetActive().empty());
    PutList(PowerXml("lasting", "single=\"true\"", TimeModXml(0.0f)));
    EXPECT_NE(manager().IsPowerActive(Id("lasting")), nullptr);
    EXPECT_TRUE(log.MessageContains("no power \"unknown\""));
    // Loading again drops the running powers and finds no waiting records.
    manager().Load();
    EXPECT_EQ(manager().GetActive().size(), 0u) << "restored once only";
}

TEST_F(PowerUpManagerTest, DamagedSavedPowersAreLoggedAndGiveSafeTimes)
{
    PutList(PowerXml("lasting", "single=\"true\"", TimeModXml(0.0f)) +
            PowerXml("lasting2", "single=\"true\"", TimeModXml(0.0f)));
    // The first two records have no usable name and start nothing. The other two name real powers
    // and do start, with every bad value replaced: NaN, a negative total, a fade of 7, and a time
    // far beyond any length.
    TiXmlDocument document;
    const TiXmlElement* powers = PulpstrikeTest::ParseElement(
        document, "<powers><power/><power name=\"\"/><power name=\"lasting\" time=\"nan\" totalTime=\"-4\" "
                  "osa=\"7\" deferedPoints=\"lots\"/><power name=\"lasting2\" time=\"1e30\" "
                  "deferedPoints=\"2147483647\"/></powers>");
    gameWork.score = 0;
    manager().LoadActivePowers(powers, 0);
    ASSERT_EQ(manager().GetActive().size(), 2u);
    for (const PowerUp* power : manager().GetActive())
    {
        EXPECT_EQ(power->GetLongestRemaining(), 0.0f) << power->GetName();
        EXPECT_TRUE(std::isfinite(power->GetTotalTime()));
        EXPECT_GE(power->GetFade(), 0.0f);
        EXPECT_LE(power->GetFade(), 1.0f);
    }
    // Neither the text "lots" nor the largest int is paid out as points, so the score stays at 0.
    EXPECT_EQ(gameWork.score, 0);
    EXPECT_EQ(log.Logs(), 7u) << log.Output();

    const std::string saved = "<powers><power name=\"lasting\" time=\"2.5\" totalTime=\"4\" osa=\"0.5\" "
                              "deferedPoints=\"3\"/><power name=\"lasting2\" time=\"1\"/></powers>";
    for (const std::string& copy : VellumTest::DamagedCopies(saved, 40, 200))
    {
        // Each copy gets a clean manager and list, so a failure belongs to that copy alone and the
        // bound of two active powers holds.
        manager().Release();
        PutList(PowerXml("lasting", "single=\"true\"", TimeModXml(0.0f)) +
                PowerXml("lasting2", "single=\"true\"", TimeModXml(0.0f)));
        TiXmlDocument damaged;
        // A copy may be too damaged to give a root element, and is then passed over. The document
        // is declared outside the condition because the element belongs to it.
        if (const TiXmlElement* root = PulpstrikeTest::ParseElement(damaged, copy))
        {
            manager().LoadActivePowers(root, 0);
        }
        ASSERT_LE(manager().GetActive().size(), 2u);
        for (const PowerUp* power : manager().GetActive())
        {
            ASSERT_TRUE(std::isfinite(power->GetLongestRemaining()) && power->GetLongestRemaining() >= 0.0f);
            ASSERT_TRUE(power->GetFade() >= 0.0f && power->GetFade() <= 1.0f);
        }
        // Running on for 3 s takes the restored values through the updates too, not only through
        // the load.
        Run(1.0f, 3);
    }
}

TEST_F(PowerUpManagerTest, DamagedListsLoadWhatFitsWithoutCrashing)
{
    // The list repeats freeze without its single flag, so the later check of that flag shows which
    // of the two was kept. The named effect is no power: four power elements with one repeated
    // make three definitions.
    const std::string list =
        "<powerInfoFile>" + PowerXml("freeze", "single=\"true\" colour=\"58,176,255\"",
                                     TimeModXml(8.0f, "stopClock=\"true\"", "<dt_speed dt=\"0.5\" transitionTime=\"0.25\"/>")) +
        PowerXml("overtime", "single=\"true\"", "<time_mod addClock=\"5\"/>") +
        PowerXml("shop", "", "<purchase_info games=\"2\" cost=\"40\" title=\"Sink\"><description>d</description>"
                             "</purchase_info><time_sink_mod length=\"4\"><time timePerFruit=\"0.5\" defer=\"true\"/>"
                             "</time_sink_mod>") +
        PowerXml("freeze", "", "") + "<effect name=\"flash\"/></powerInfoFile>";
    files.Put(PowerUpManager::kPowerUpListFile, list);
    manager().Load();
    EXPECT_EQ(manager().GetAllDefinitions().size(), 3u);
    EXPECT_TRUE(log.MessageContains("\"freeze\" is defined twice; the first definition stays"));
    EXPECT_TRUE(manager().FindDefinition(Id("freeze"))->IsSingle());
    for (const std::string& copy : VellumTest::DamagedCopies(list, 60, 200))
    {
        files.Put(PowerUpManager::kPowerUpListFile, copy);
        log.Clear();
        manager().Load();
        // The limit is 4 and not 3, because damage to one of the two equal names can turn the
        // duplicate into a power of its own.
        ASSERT_LE(manager().GetAllDefinitions().size(), 4u);
        for (const PowerUp* definition : manager().GetAllDefinitions())
        {
            PowerUp* running = Activate(definition->GetName());
            // Activation can return null, for instance when the bought power costs more than the
            // coins held.
            if (running != nullptr)
            {
                manager().Update(0.5f);
            }
        }
        // What runs is saved and loaded straight back into the same manager, so the saving code
        // also meets powers built from damaged definitions.
        TiXmlElement saved("powers");
        manager().SaveActivePowers(&saved);
        manager().LoadActivePowers(&saved, 0);
        Run(1.0f, 12);
    }
    files.Put(PowerUpManager::kPowerUpListFile, ""); // unreadable (removed, the shipped list would be found)
    manager().Load();
    EXPECT_TRUE(manager().GetAllDefinitions().empty());
    EXPECT_TRUE(log.MessageContains("could not be read; there are no power-ups"));
    EXPECT_EQ(manager().GetTimedFraction(0.0f), 2.0f);
    EXPECT_EQ(manager().IsPowerActive(Id("freeze")), nullptr);
}

TEST_F(PowerUpManagerTest, TheDeveloperOverrideCyclesThroughTheDefinitionsAndClear)
{
    PutList(PowerXml("a", "", TimeModXml(1.0f)) + PowerXml("b", "", TimeModXml(1.0f)));
    EXPECT_FALSE(manager().CycleDebugPower(1)) << "off unless set";
    manager().SetDebugOverride(true);
    // Two definitions give the indices 0 and 1, with -1 as the place for clearing. The first step
    // lands on 1, the next wraps to -1, and from there the cycle begins again at 0.
    const int expected[] = {1, -1, 0, 1, -1};
    for (int index : expected)
    {
        EXPECT_TRUE(manager().CycleDebugPower(1));
        EXPECT_EQ(manager().GetDebugIndex(), index);
    }
    EXPECT_TRUE(manager().CycleDebugPower(-1));
    EXPECT_EQ(manager().GetDebugIndex(), 1) << "below -1 wraps to the last";
    // Stepping through the choices starts nothing by itself, so there is no active power to
    // return.
    size_t position = 0;
    EXPECT_EQ(manager().GetFirstActive(position), nullptr);
    // The list put here has no effect element, so the name is not found and the call reports
    // false.
    EXPECT_FALSE(manager().PlayNamedEffect(Id("flash")));
}
} // namespace
