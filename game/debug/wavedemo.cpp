// The wave demo's controller and start.
#include "game/debug/wavedemo.h"

#include "engine/debug/debugreport.h"
#include "game/core/gamework.h"
#include "game/entities/fruitinfo.h"
#include "game/entities/fruitlist.h"
#include "game/modes/freeplaymodecontrol.h"
#include "game/modes/modecontrol.h"
#include "game/screens/mainscreen.h"
#include "game/wavemanager/wavemanager.h"

#include <cstring>

namespace Pulpstrike
{
namespace
{
bool s_requested = false;

// Seconds of play between two power fruit of the demo's own, and before the first.
constexpr float kPowerFruitInterval = 8.0f;
constexpr float kFirstPowerFruit = 4.0f;

// Classic mode that never blocks spawning and never ends. Besides the waves it throws the power fruit of the
// fruit list in turn from below the middle, so every power can be seen and cut without waiting for the
// overrides.
class WaveDemoControl final : public FreePlayModeControl
{
public:
    void Update(float dt) override
    {
        if (gameWork.paused || gameWork.roundOver)
        {
            return;
        }
        m_powerTimer -= dt;
        if (m_powerTimer > 0.0f)
        {
            return;
        }
        m_powerTimer = kPowerFruitInterval;
        ThrowNextPowerFruit();
    }

private:
    void ThrowNextPowerFruit()
    {
        for (int tried = 0; tried < MAX_FRUIT_TYPES; ++tried)
        {
            m_nextType = (m_nextType + 1) % MAX_FRUIT_TYPES;
            const FruitInfo* info = GetFruitTypeInfo(m_nextType);
            if (info == nullptr || !info->powerUps)
            {
                continue;
            }
            SPAWNER_INFO spawner;
            spawner.posX = 0;
            if (WaveManager::GetInstance().SpawnFruit(1, m_nextType, &spawner, 0) != nullptr)
            {
                DEBUG_LOG("WaveDemo> a \"%s\" power fruit is thrown", info->name);
            }
            return;
        }
    }

    float m_powerTimer = kFirstPowerFruit;
    int m_nextType = -1;
};
} // namespace

bool WantsWaveDemo(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
    {
        if (argv[i] != nullptr && std::strcmp(argv[i], "-wavedemo") == 0)
        {
            return true;
        }
    }
    return false;
}

void RequestWaveDemo(bool requested)
{
    s_requested = requested;
}

bool IsWaveDemoRequested()
{
    return s_requested;
}

void StartWaveDemo()
{
    DeleteModeControl();
    gameWork.gameMode = 0;
    gameWork.modeControl = new WaveDemoControl();
    gameWork.showDebugText = true;
    // In play, as when the title starts a game: the menus step aside and the overlay shows.
    if (gameWork.mainScreen != nullptr)
    {
        gameWork.mainScreen->Hide();
    }
    gameWork.menuTransition = 0.0f;
    WaveManager& waves = WaveManager::GetInstance();
    waves.Reset(true);
    gameWork.roundOver = false;
    DEBUG_LOG("StartWaveDemo> the classic waves play (%d waves)", int(waves.GetList(0).size()));
}
} // namespace Pulpstrike
