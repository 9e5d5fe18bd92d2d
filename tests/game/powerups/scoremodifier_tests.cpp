// The score modifier: its parameters, the bank of deferred points through the game's score filter, the hand
// over of that filter between deferring powers, and the gain and loss terms folded into the manager.
#include "tests/game/powerups/poweruptesting.h"

#include "game/modes/gamescore.h"
#include "game/powerups/scoremodifier.h"

#include <memory>

namespace
{
using namespace Pulpstrike;
using PulpstrikeTest::ParseElement;
using PulpstrikeTest::PowerXml;

// Checks score modifiers both loose, parsed from a score_mod element and started by hand, and
// inside powers that the manager activates. AddScore sends each amount through one global filter,
// which a deferring modifier takes when it starts, so the amount lands in a bank and not in the
// score. The gain and loss terms take another path: Update folds them into the manager's totals
// for the frame, which ResetFrame clears. Since the filter outlives a test, TearDown empties it.
std::string ScoreModXml(const std::string& multiplier, float length = 5.0f)
{
    return "<score_mod length=\"" + std::to_string(length) + "\">" + multiplier + "</score_mod>";
}

class ScoreModifierTest : public PulpstrikeTest::PowerUpTest
{
protected:
    void TearDown() override
    {
        SetScoreFilter(Vellum::Delegate1<int, int>());
        PowerUpTest::TearDown();
    }
    // The document dies on return, so the checks made on the modifier run after its XML is gone.
    static std::unique_ptr<ScoreModifier> Load(const std::string& xml)
    {
        TiXmlDocument document;
        auto modifier = std::make_unique<ScoreModifier>();
        modifier->Load(ParseElement(document, xml));
        return modifier;
    }
    static ScoreModifier* FirstScoreModifier(PowerUp* power)
    {
        // The cast is unchecked, so this suits only powers whose first modifier is a score_mod; a
        // null power or one without modifiers gives null.
        return power != nullptr && !power->GetModifiers().empty()
                   ? static_cast<ScoreModifier*>(power->GetModifiers()[0])
                   : nullptr;
    }
};

TEST_F(ScoreModifierTest, OnlyAnExactTrueDefersAndAMissingMultiplierChangesNothing)
{
    struct Case
    {
        const char* multiplier;
        bool defers;
        // The identity terms are add 0 and multiply 1, which an absent attribute must leave in
        // place. In the last row the second multiplier element is ignored, so its gainAdd of 9
        // does not show.
        int gainAdd, gainMultiply, lossAdd, lossMultiply;
    } cases[] = {
        {"", false, 0, 1, 0, 1},
        {"<multiplier deferPoints=\"true\"/>", true, 0, 1, 0, 1},
        {"<multiplier deferPoints=\"True\"/>", false, 0, 1, 0, 1},
        {"<multiplier deferPoints=\"1\"/>", false, 0, 1, 0, 1},
        {"<multiplier deferPoints=\"\"/>", false, 0, 1, 0, 1},
        {"<multiplier gainAdd=\"2\" gainMultiply=\"3\" lossAdd=\"-1\"/>", false, 2, 3, -1, 1},
        {"<multiplier lossMultiply=\"4\"/><multiplier gainAdd=\"9\"/>", false, 0, 1, 0, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.multiplier);
        const auto modifier = Load(ScoreModXml(c.multiplier));
        EXPECT_EQ(modifier->GetType(), GameModifier::kTypeScore);
        EXPECT_EQ(modifier->DefersPoints(), c.defers);
        EXPECT_EQ(modifier->GetGainAdd(), c.gainAdd);
        EXPECT_EQ(modifier->GetGainMultiply(), c.gainMultiply);
        EXPECT_EQ(modifier->GetLossAdd(), c.lossAdd);
        EXPECT_EQ(modifier->GetLossMultiply(), c.lossMultiply);
        EXPECT_EQ(modifier->GetLength(), 5.0f);
    }
}

TEST_F(ScoreModifierTest, ADeferringPowerBanksEveryAmountAndTheScoreStays)
{
    PutList(PowerXml("score_mult", "single=\"true\"", ScoreModXml("<multiplier deferPoints=\"true\"/>")));
    SetScore(7);
    PowerUp* power = Activate("score_mult");
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(power->GetDeferredPoints(), 0) << "the first start opens an empty bank";

    // A negative amount lowers the bank below 0; the next amount starts again from 0.
    struct Step
    {
        int points;
        int bank;
        int total;
    } steps[] = {{10, 10, 10}, {-15, -5, -5}, {3, 3, -2}};
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.points);
        AddScore(step.points, 0, false);
        EXPECT_EQ(power->GetDeferredPoints(), step.bank);
        // The modifier's total never restarts as the power's bank does: 10 - 15 + 3 = -2, while
        // the bank goes from -5 to 3.
        EXPECT_EQ(FirstScoreModifier(power)->GetBankedTotal(), step.total);
        EXPECT_EQ(GetScore(), 7);
    }

    // The power is single, so this starts the running one again as a second stack and keeps its
    // bank: 3 + 4 = 7, where banking once per stack would give 11.
    Activate("score_mult");
    AddScore(4, 0, false);
    EXPECT_EQ(power->GetDeferredPoints(), 7) << "a second start banks each amount once";
    EXPECT_EQ(FirstScoreModifier(power)->GetStacks(), 2);

    power->Stop(false);
    AddScore(5, 0, false);
    EXPECT_EQ(GetScore(), 12) << "the identity is back once no deferring power runs";
    // The result tells whether a running power still defers; here none is left.
    EXPECT_FALSE(manager().RefreshScoreFilter());
}

TEST_F(ScoreModifierTest, StoppingOneDeferringPowerLeavesAnotherBanking)
{
    PutList(PowerXml("first", "", ScoreModXml("<multiplier deferPoints=\"true\"/>", 2.0f)) +
            PowerXml("second", "", ScoreModXml("<multiplier deferPoints=\"true\"/>", 8.0f)));
    PowerUp* first = Activate("first");
    PowerUp* second = Activate("second");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    AddScore(3, 0, false);
    EXPECT_EQ(second->GetDeferredPoints(), 3) << "the last started holds the filter";
    EXPECT_EQ(first->GetDeferredPoints(), 0);

    // Powers started together run in step, so end the first by hand.
    first->Stop(false);
    AddScore(4, 0, false);
    EXPECT_EQ(second->GetDeferredPoints(), 7);
    EXPECT_EQ(GetScore(), 0);
    EXPECT_TRUE(manager().RefreshScoreFilter());

    {
        // A clone destroyed while running gives the filter up as well.
        auto loose = Load(ScoreModXml("<multiplier deferPoints=\"true\"/>"));
        // Declared after loose, the clone is destroyed first at the end of the block, while still
        // started.
        std::unique_ptr<GameModifier> clone(loose->Clone());
        clone->Start(false, nullptr);
        AddScore(1, 0, false);
        EXPECT_EQ(static_cast<ScoreModifier*>(clone.get())->GetBankedTotal(), 1);
    }
    AddScore(2, 0, false);
    // 7 + 2 = 9: the single point added in between went to the clone alone, and the filter has
    // returned to second.
    EXPECT_EQ(second->GetDeferredPoints(), 9);
}

TEST_F(ScoreModifierTest, TermsFoldIntoTheManagerOncePerStackAndEachFrame)
{
    auto modifier = Load(ScoreModXml("<multiplier gainAdd=\"2\" gainMultiply=\"3\" lossAdd=\"-4\" lossMultiply=\"-1\"/>"));
    modifier->Start(false, nullptr);
    // The second start makes two stacks, so one Update applies the terms twice: 2 + 2 to the gain,
    // -4 - 4 to the loss, 3 * 3 = 9 and -1 * -1 = 1 for the multipliers.
    modifier->Start(false, nullptr);
    manager().ResetFrame();
    // The addends are compared with their values after the reset, so the test does not depend on
    // what the frame starts from.
    const int gain = manager().GetGainAddend();
    const int loss = manager().GetLossAddend();
    EXPECT_FALSE(modifier->Update(0.1f));
    EXPECT_EQ(manager().GetGainAddend(), gain + 4);
    EXPECT_EQ(manager().GetLossAddend(), loss - 8);
    EXPECT_EQ(manager().GetGainMultiplier(), 9);
    EXPECT_EQ(manager().GetLossMultiplier(), 1);
    SetScore(0);
    AddScore(5, 0, false);
    EXPECT_EQ(GetScore(), 5) << "the terms never change the score themselves";

    auto deferring = Load(ScoreModXml("<multiplier deferPoints=\"true\" gainAdd=\"2\"/>"));
    deferring->Start(false, nullptr);
    manager().ResetFrame();
    deferring->Update(0.1f);
    // A deferring modifier folds in nothing, although its gainAdd is 2.
    EXPECT_EQ(manager().GetGainAddend(), gain);
    deferring->Stop();
}
} // namespace
