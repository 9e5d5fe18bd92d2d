// The wave modifier on the real wave manager: the per-frame factors it scales while it runs (and only then),
// fruit spawning held off by a factor of 0, and the wave override at its start and stop.
#include "tests/game/powerups/modifierplaytesting.h"

#include "game/powerups/wavemodifier.h"

namespace
{
using namespace Pulpstrike;

using WaveModifierTest = PulpstrikeTest::ModifierPlayTest;

// Waves 0 to 6 are "early", 7 on "late"; each throws one plum and waits long before the next.
const char* const kEarlyAndLate = "<WaveInfo waveNo=\"0\" debugName=\"early\"><NextWaveDelay "
                                  "delay=\"100\"/><Spawn type=\"plum\" min=\"1\" max=\"1\"/></WaveInfo>"
                                  "<WaveInfo waveNo=\"7\" debugName=\"late\"><NextWaveDelay "
                                  "delay=\"100\"/><Spawn type=\"plum\" min=\"1\" max=\"1\"/></WaveInfo>";

TEST_F(WaveModifierTest, TwoRunningModifiersMultiplyEveryFactorForTheFramesTheyRun)
{
    const std::string mod =
        "<wave_mod length=\"1\" fruitMultiplyer=\"0.5\" bombMultiplyer=\"0\" bombScale=\"2\" "
        "criticalChance=\"3\" powerUpDtMod=\"0.5\"/>";
    PutPowers(PulpstrikeTest::PowerXml("twice", "", mod + mod));
    StartWith(kEarlyAndLate);
    ASSERT_NE(Activate("twice"), nullptr);
    const auto* prototype =
        static_cast<const WaveModifier*>(powers().GetAllDefinitions()[0]->GetModifiers()[0]);
    EXPECT_EQ(prototype->GetType(), GameModifier::kTypeWave);
    EXPECT_EQ(prototype->GetWaveOverride(), WaveModifier::kNoWaveOverride);
    waves.Update(0.1f);
    EXPECT_EQ(waves.GetFruitMultiplier(), 0.25f);
    EXPECT_EQ(waves.MultiplyBombMultiplier(1.0f), 0.0f);
    EXPECT_EQ(waves.GetBombSizeMultiplier(), 4.0f);
    EXPECT_EQ(waves.GetCriticalChance(0), 9.0f);
    EXPECT_EQ(powers().GetPowerUpDtScale(), 0.25f) << "the powers run at a quarter from the next frame";
    Play(3.5f);
    EXPECT_FALSE(powers().GetActive().empty()) << "itself included";
    Play(1.0f);
    ASSERT_TRUE(powers().GetActive().empty());
    waves.Update(0.1f);
    EXPECT_EQ(waves.GetFruitMultiplier(), 1.0f) << "an ended modifier scales nothing";
    EXPECT_EQ(waves.MultiplyBombMultiplier(1.0f), 1.0f);
    EXPECT_EQ(waves.GetBombSizeMultiplier(), 1.0f);
    EXPECT_EQ(waves.GetCriticalChance(0), 1.0f);
    EXPECT_EQ(powers().GetPowerUpDtScale(), 1.0f);
}

TEST_F(WaveModifierTest, NoFruitIsThrownWhileTheFruitFactorIsZero)
{
    PutPowers(PulpstrikeTest::PowerXml("calm", "", "<wave_mod length=\"4\" fruitMultiplyer=\"0\"/>"));
    StartWith("<WaveInfo><NextWaveDelay delay=\"0\"/><Spawn type=\"plum\" min=\"2\" max=\"2\"/></WaveInfo>");
    ASSERT_NE(Activate("calm"), nullptr);
    Play(3.5f);
    EXPECT_GT(waves.GetWaveCount(0), 0) << "the waves go on";
    EXPECT_EQ(Live(kEntityTypeFruit), 0);
    Play(3.0f);
    EXPECT_GT(Live(kEntityTypeFruit), 0) << "plums come again once it has ended";
}

TEST_F(WaveModifierTest, TheWaveOverrideSendsTheSequenceBackAndOnToWaveFive)
{
    const std::string power =
        PulpstrikeTest::PowerXml("rewind", "", "<wave_mod length=\"1\" waveOveride=\"3\"/>");
    PutPowers(power);
    StartWith(kEarlyAndLate);
    ASSERT_TRUE(waves.SetWaveByName(Vellum::HashStringNoCase("late"), false));
    ASSERT_EQ(waves.GetWaveCount(0), 7);
    const float delay = waves.GetWaveDelay();
    ASSERT_NE(Activate("rewind"), nullptr);
    EXPECT_EQ(waves.GetWaveCount(0), 3) << "back to wave 3 at once";
    EXPECT_STREQ(waves.GetCurrentWave(0)->name, "early");
    EXPECT_FLOAT_EQ(waves.GetWaveDelay(), delay - 1.0f) << "a second sooner";
    Play(1.5f);
    ASSERT_TRUE(powers().GetActive().empty());
    EXPECT_EQ(waves.GetWaveCount(0), 5) << "at its stop, at or past wave 3: on at wave 5";

    // Started before wave 3: nothing at its start; at its stop still before wave 3: nothing.
    waves.SetWaveIndex(2, 0.0f, 0);
    ASSERT_NE(Activate("rewind"), nullptr);
    EXPECT_EQ(waves.GetWaveCount(0), 2);
    Play(1.5f);
    EXPECT_EQ(waves.GetWaveCount(0), 2);

    // A restored one leaves the sequence where it is at its start.
    ASSERT_TRUE(waves.SetWaveByName(Vellum::HashStringNoCase("late"), false));
    const float restoredTime = 0.5f;
    ASSERT_NE(Activate("rewind", &restoredTime), nullptr);
    EXPECT_EQ(waves.GetWaveCount(0), 7);
}
} // namespace
