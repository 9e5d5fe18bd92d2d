// The current mode controller and the game-mode names.
#include "game/modes/modecontrol.h"

#include "engine/debug/debugreport.h"
#include "engine/types/stringhash.h"
#include "game/modes/basemodecontrol.h"
#include "game/core/gamework.h"
#include "game/challengemode/challengecontrol.h"
#include "game/originalmode/originalmodecontrol.h"

namespace Pulpstrike
{
namespace
{
const char* const kModeNames[] = {"CLASSIC", "NEW_MODE", "ALL"};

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

BaseModeControl* GetChallengeControl()
{
    return ControlOfMode(1);
}

OriginalModeControl* GetOriginalModeControl()
{
    // A test's stand-in may answer as the classic mode too: only the real controller is handed out.
    return dynamic_cast<OriginalModeControl*>(ControlOfMode(0));
}

void CountClassicMiss(Fruit* fruit)
{
    if (OriginalModeControl* classic = GetOriginalModeControl())
    {
        classic->CountMiss(fruit);
    }
}

void DeleteModeControl()
{
    delete gameWork.modeControl;
    gameWork.modeControl = nullptr;
}

void CreateModeControl()
{
    DeleteModeControl();
    switch (gameWork.gameMode)
    {
    case 0:
        gameWork.modeControl = new OriginalModeControl;
        break;
    case 1:
        gameWork.modeControl = new ChallengeControl;
        break;
    default:
        DEBUG_PANIC("invalid game mode");
        break;
    }
}

bool IsModeTimeUp()
{
    return gameWork.modeControl != nullptr && gameWork.modeControl->IsTimed();
}

int GetMissCount()
{
    return gameWork.modeControl != nullptr ? gameWork.modeControl->GetMissCount() : 0;
}

bool IsClassicMode()
{
    return gameWork.gameMode == 0;
}

int ModeFromName(Vellum::u32 id)
{
    static const Vellum::u32 s_classicId = Vellum::HashStringNoCase(kModeNames[0]);
    static const Vellum::u32 s_newModeId = Vellum::HashStringNoCase(kModeNames[1]);
    if (id == s_classicId)
    {
        return 0;
    }
    return id == s_newModeId ? 1 : kModeAll;
}

const char* ModeName(int mode)
{
    if (mode < 0 || mode > kModeAll)
    {
        DEBUG_ASSERT_MSG(mode >= 0 && mode <= kModeAll, "No game mode %d", mode);
        return kModeNames[kModeAll];
    }
    return kModeNames[mode];
}

Vellum::s32 ModeMask(int mode)
{
    if (mode == kModeAll)
    {
        return -1;
    }
    if (mode < 0 || mode > 30)
    {
        DEBUG_ASSERT_MSG(mode >= 0 && mode <= 30, "No game mode %d", mode);
        return -1;
    }
    return Vellum::s32(1) << mode;
}
} // namespace Pulpstrike
