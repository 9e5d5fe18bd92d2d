// The wave demo's controller and start.
#include "game/wavemanager/wavedemo.h"

#include "engine/debug/debugreport.h"
#include "game/basemodecontrol.h"
#include "game/gamework.h"
#include "game/modecontrol.h"
#include "game/wavemanager/wavemanager.h"

#include <cstring>

namespace Pulpstrike
{
namespace
{
// Plays the classic waves with no real game mode behind them, through a control whose answers
// never hold spawning back. The flag is only stored here: the argument check returns its finding
// and leaves it to the caller to record it.
bool s_requested = false;

// Classic mode that never blocks spawning and never ends.
class WaveDemoControl final : public BaseModeControl
{
public:
    int GetGameMode() const override { return 0; }
    void Init() override {}
    Vellum::Component* Start() override { return nullptr; }
    bool IsSpawnBlocked() const override { return false; }
    void OnFruitSliced(Fruit* fruit, int points) override
    {
        (void)fruit;
        (void)points;
    }
    int GetMissCount() const override { return 0; }
};
} // namespace

bool WantsWaveDemo(int argc, char** argv)
{
    // Starts at 1 because argv[0] is by convention the program's name.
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
    // Has to be set before Reset, which picks the first wave from the list this value selects and
    // clears the score only outside mode 1.
    gameWork.gameMode = 0;
    gameWork.modeControl = new WaveDemoControl();
    gameWork.showDebugText = true;
    WaveManager& waves = WaveManager::GetInstance();
    waves.SetThrowerEnabled(false);
    waves.Reset(true);
    DEBUG_LOG("StartWaveDemo> the classic waves play (%d waves)", int(waves.GetList(0).size()));
}
} // namespace Pulpstrike
