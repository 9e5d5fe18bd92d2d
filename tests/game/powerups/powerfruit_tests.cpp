// Power fruit in play: cutting one through the real slice activates its power, whose modifiers then reach the
// manager's clock stop and time scale, and the wave manager that runs them slows play with them; a fruit
// without a known power activates nothing.
#include "tests/game/entities/fruittesting.h"

#include "game/modes/basemodecontrol.h"
#include "game/modes/modecontrol.h"
#include "game/powerups/gamemodifier.h"
#include "game/powerups/powerup.h"
#include "game/powerups/powerupmanager.h"
#include "game/wavemanager/wavemanager.h"

namespace
{
using namespace Pulpstrike;

class PowerFruitTest : public PulpstrikeTest::FruitPlayTest
{
protected:
    static constexpr int kFreezeFruit = 5, kUnknownPowerFruit = 6;

    void SetUp() override
    {
        FruitPlayTest::SetUp();
        std::string list = PulpstrikeTest::PlayFruitList();
        list.insert(list.find("<FruitInfo name=\"spare\""),
                    PulpstrikeTest::FruitXml("power_freeze", "chance=\"0\"", "<power name=\"freeze\"/>") +
                        PulpstrikeTest::FruitXml("power_missing", "chance=\"0\"", "<power name=\"missing\"/>"));
        ASSERT_TRUE(Load(list));
        files.Put(PowerUpManager::kPowerUpListFile,
                  "<powerInfoFile><power name=\"freeze\" single=\"true\"><time_mod length=\"8\" stopClock=\"true\">"
                  "<dt_speed dt=\"0.5\" transitionTime=\"0.25\"/></time_mod></power></powerInfoFile>");
        manager().Release();
        manager().SetPowerUpDtScale(1.0f);
        manager().Load();
        ASSERT_EQ(manager().GetAllDefinitions().size(), 1u);
        save.timer = 60.0f;
        blade = Throw(kApple, Vector3(0.0f, 300.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f), 5.0f);
    }
    void TearDown() override
    {
        manager().Release();
        manager().ResetFrame();
        FruitPlayTest::TearDown();
    }
    static PowerUpManager& manager() { return PowerUpManager::GetInstance(); }
    void Cut(int type)
    {
        Fruit* fruit = Throw(type, Vector3(20.0f, -30.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
        Vector3 stroke(50.0f, 0.0f, 0.0f);
        fruit->Slice(blade, 0, 0, &stroke);
    }

    Fruit* blade = nullptr;
};

TEST_F(PowerFruitTest, CuttingAFreezeFruitStopsTheClockAndSlowsPlay)
{
    ASSERT_STREQ(Info(kFreezeFruit).name, "power_freeze");
    Cut(kFreezeFruit);
    PowerUp* freeze = manager().IsPowerActive(Vellum::HashStringNoCase("freeze"));
    ASSERT_NE(freeze, nullptr);
    EXPECT_EQ(manager().GetActive().size(), 1u);
    for (int frame = 0; frame < 30; ++frame)
    {
        manager().Update(1.0f / 60.0f);
    }
    EXPECT_NEAR(manager().GetClockStopTime(), 7.5f, 1e-3f) << "the time left of the clock stop";
    EXPECT_EQ(manager().GetTimeScale(), 0.5f);
    Cut(kFreezeFruit);
    EXPECT_EQ(manager().GetActive().size(), 1u) << "a second freeze fruit refreshes the first";
    EXPECT_EQ(freeze->GetModifiers()[0]->GetTimeRemaining(), 8.0f);
}

TEST_F(PowerFruitTest, AFruitNamingAnUnknownPowerActivatesNothing)
{
    Cut(kUnknownPowerFruit);
    EXPECT_TRUE(manager().GetActive().empty());
    manager().Update(1.0f / 60.0f);
    EXPECT_EQ(manager().GetTimeScale(), 1.0f);
    EXPECT_EQ(manager().GetClockStopTime(), 0.0f);
}
} // namespace

TEST_F(PowerFruitTest, TheWaveManagerRunsTheFreezeAndPlaySlowsWithIt)
{
    WaveManager& waves = WaveManager::GetInstance();
    const float transition = gameWork.menuTransition;
    gameWork.menuTransition = 0.0f; // in play, classic mode
    gameWork.gameMode = 0;
    CreateModeControl();
    GetModeControl()->Start(); // without its screen the classic game skips the intro: it plays at once
    Cut(kFreezeFruit);
    // The wave manager updates the power-ups each frame and takes their time scale as its own factor: the
    // freeze eases play down to half speed over its quarter-second ramp.
    for (int frame = 0; frame < 30; ++frame)
    {
        waves.Update(1.0f / 60.0f);
    }
    EXPECT_FLOAT_EQ(waves.GetPowerUpTimeFactor(), 0.5f);
    EXPECT_NEAR(manager().GetClockStopTime(), 7.5f, 1e-3f);
    EXPECT_NE(manager().IsPowerActive(Vellum::HashStringNoCase("freeze")), nullptr);
    // Once it has run out, play is back to full speed.
    for (int frame = 0; frame < 9 * 60; ++frame)
    {
        waves.Update(1.0f / 60.0f);
    }
    EXPECT_EQ(manager().IsPowerActive(Vellum::HashStringNoCase("freeze")), nullptr);
    EXPECT_FLOAT_EQ(waves.GetPowerUpTimeFactor(), 1.0f);
    DeleteModeControl();
    gameWork.menuTransition = transition;
}
