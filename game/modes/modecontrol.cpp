// The current mode controller and the registered makers of the modes' controllers.
#include "game/modes/modecontrol.h"

#include "engine/debug/debugreport.h"
#include "game/core/gamework.h"
#include "game/modes/basemodecontrol.h"

namespace Pulpstrike
{
namespace
{
// Keeps one maker per mode number in a table and turns gameWork.gameMode into the controller held
// by gameWork.modeControl. A mode must be registered before CreateModeControl can build it. That
// pointer owns the controller, and the functions that read it check it for null before they use
// it.
constexpr int kModeCount = 2;
// Constant-initialised, so that the modes' static initialisers may register in any order.
ModeControlMaker s_makers[kModeCount] = {};
int s_controlsMade = 0;

BaseModeControl* ControlOfMode(int mode)
{
    BaseModeControl* control = gameWork.modeControl;
    return control != nullptr && control->GetGameMode() == mode ? control : nullptr;
}
} // namespace

BaseModeControl* GetModeControl()
{
    return gameWork.modeControl;
}

int GetModeControlsMade()
{
    return s_controlsMade;
}

BaseModeControl* GetChallengeControl()
{
    return ControlOfMode(1);
}

void CountClassicMiss(Fruit* fruit)
{
    if (gameWork.modeControl != nullptr)
    {
        gameWork.modeControl->CountMiss(fruit);
    }
}

bool RegisterModeControl(int mode, ModeControlMaker maker)
{
    if (mode < 0 || mode >= kModeCount)
    {
        DEBUG_ASSERT_MSG(mode >= 0 && mode < kModeCount, "No game mode %d to register", mode);
        return false;
    }
    s_makers[mode] = maker;
    return true;
}

void DeleteModeControl()
{
    delete gameWork.modeControl;
    gameWork.modeControl = nullptr;
}

void CreateModeControl()
{
    // The old controller goes first, so gameWork.modeControl is null while the maker runs and
    // stays null when the mode is refused below.
    DeleteModeControl();
    const int mode = gameWork.gameMode;
    if (mode < 0 || mode >= kModeCount || s_makers[mode] == nullptr)
    {
        DEBUG_PANIC("invalid game mode");
        return;
    }
    gameWork.modeControl = s_makers[mode]();
    // Reached after a successful choice of maker, so a refused mode leaves the count as it was.
    ++s_controlsMade;
}

bool IsModeTimeUp()
{
    return gameWork.modeControl != nullptr && gameWork.modeControl->IsTimed();
}

int GetMissCount()
{
    return gameWork.modeControl != nullptr ? gameWork.modeControl->GetMissCount() : 0;
}

// Reads the mode number, not the controller, so the answer does not depend on CreateModeControl
// having run.
bool IsClassicMode()
{
    return gameWork.gameMode == 0;
}
} // namespace Pulpstrike
