// Test helper: the wave manager over the real actor manager and a small fruit list, with a classic-mode
// controller that never blocks spawning, and wave lists written into the in-memory mount before Init.
#pragma once

#include "game/entities/bomb.h"
#include "game/modes/basemodecontrol.h"
#include "game/wavemanager/wavemanager.h"
#include "tests/game/entities/fruittesting.h"
#include "tests/game/modes/stubmodecontrol.h"

#include <fstream>
#include <sstream>
#include <string>

namespace PulpstrikeTest
{
// Answers as the classic mode; counts the ended waves.
class FakeClassicControl final : public PulpstrikeTest::StubModeControl
{
public:
    int GetGameMode() const override { return 0; }
    bool IsSpawnBlocked() const override { return blocked; }
    void OnNextWave() override { ++wavesEnded; }
    float GetDtScale() const override { return dtScale; }

    bool blocked = false;
    int wavesEnded = 0;
    float dtScale = 1.0f;
};

// The text of a file of the build's data (tests run in the build directory); empty when missing.
inline std::string BuildDataFile(const char* path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class WaveManagerTest : public FruitPlayTest
{
protected:
    void SetUp() override
    {
        FruitPlayTest::SetUp();
        control = new FakeClassicControl();
        Pulpstrike::gameWork.modeControl = control;
        Pulpstrike::gameWork.gameMode = 0;
        Pulpstrike::gameWork.menuTransition = 0.0f;
        Vellum::Math::GetGlobalRandom().SetSeed(77);
    }
    void TearDown() override
    {
        waves.Shutdown();
        waves.SetTimeMultiplier(1.0f);
        waves.SetHalted(false);
        FruitPlayTest::TearDown();
    }
    // Loads body as the classic list (and nothing else) and starts a game; reports go to log.
    void StartWith(const std::string& body, const std::string& extra = "")
    {
        files.Put("xml/originalwavelist.xml", "<?xml version=\"1.0\"?><waveManagerFile>" + extra + body +
                                                  "</waveManagerFile>");
        waves.Init();
        log.Clear();
        waves.Reset(true);
        Pulpstrike::gameWork.roundOver = false; // in play, as the mode choice leaves a new game
    }
    // Entities of the type alive in the actor manager.
    int Live(int type) const
    {
        int n = 0;
        Pulpstrike::ActorManager::Iterator it;
        for (Pulpstrike::Entity* e = actors->GetFirst(type, it); e != nullptr; e = actors->GetNext(type, it))
        {
            n += Alive(e) ? 1 : 0;
        }
        return n;
    }

    Pulpstrike::WaveManager& waves = Pulpstrike::WaveManager::GetInstance();
    FakeClassicControl* control = nullptr; // owned by gameWork
};
} // namespace PulpstrikeTest
