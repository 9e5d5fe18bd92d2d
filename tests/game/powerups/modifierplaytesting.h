// Test helper of the modifiers that act on the waves: the wave manager over the real actor manager (with a
// game clock of 60 s) and the power-up manager emptied around each test, with a power-up list of the test's.
#pragma once

#include "engine/types/stringhash.h"
#include "game/powerups/powerup.h"
#include "game/powerups/powerupmanager.h"
#include "tests/game/powerups/poweruptesting.h"
#include "tests/game/wavemanager/wavemanagertesting.h"

namespace PulpstrikeTest
{
class ModifierPlayTest : public WaveManagerTest
{
protected:
    void SetUp() override
    {
        WaveManagerTest::SetUp();
        save.timer = 60.0f;
        ResetPowers();
    }
    void TearDown() override
    {
        ResetPowers();
        WaveManagerTest::TearDown();
    }
    static void ResetPowers()
    {
        powers().Release();
        powers().SetPowerUpDtScale(1.0f);
        powers().ResetFrame();
    }
    static Pulpstrike::PowerUpManager& powers() { return Pulpstrike::PowerUpManager::GetInstance(); }
    // Writes the list with these powers in its root and loads it.
    void PutPowers(const std::string& body)
    {
        files.Put(Pulpstrike::PowerUpManager::kPowerUpListFile,
                  "<powerInfoFile>" + body + "</powerInfoFile>");
        powers().Load();
    }
    Pulpstrike::PowerUp* Activate(const char* name, const float* duration = nullptr)
    {
        return powers().ActivatePower(Vellum::HashStringNoCase(name), Vector3(0.0f, 0.0f, 0.0f), duration);
    }
    // Wave-manager frames of 0.1 s (0.1 s is not exact: a frame more or less at the end does not matter).
    void Play(float seconds)
    {
        for (float t = 0.0f; t < seconds; t += 0.1f)
        {
            waves.Update(0.1f);
        }
    }
};
} // namespace PulpstrikeTest
