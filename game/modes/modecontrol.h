// The current game mode's controller (gameWork.modeControl): making, finding and deleting the controller, and
// what the folders above ask of the mode in play. The game-mode names are in game/utils/gamemodemask.h.
#pragma once

#include "engine/types/basictypes.h"

namespace Pulpstrike
{
class BaseModeControl;
class Fruit;

// Makes a new controller of one game mode. Each mode's folder registers its maker with RegisterModeControl
// from a static initialiser, so that the modes below the controllers never include them.
using ModeControlMaker = BaseModeControl* (*)();
// Registers maker for mode (0 classic, 1 challenge), replacing an earlier one; true, for the static
// initialiser's sake. A mode outside 0 and 1 is reported and left out.
bool RegisterModeControl(int mode, ModeControlMaker maker);

// The current controller, or null.
BaseModeControl* GetModeControl();
// How many controllers CreateModeControl has made in this run: a game's number, where its controller's address
// may come back for the next.
int GetModeControlsMade();
// The current controller when it is the challenge (classic) mode's, else null.
BaseModeControl* GetChallengeControl();
// Deletes the current controller, if any, and clears gameWork.modeControl.
void DeleteModeControl();
// Deletes the current controller and makes the one of gameWork.gameMode (0 classic, 1 challenge) with its
// registered maker. Any other mode, or one without a maker, reports the panic "invalid game mode" and leaves
// no controller.
void CreateModeControl();
// A whole fruit fell uncut: the current controller's CountMiss, which only the classic mode's counts.
void CountClassicMiss(Fruit* fruit);
// False, 0 and false without a controller.
bool IsModeTimeUp();
int GetMissCount();
bool IsClassicMode();
} // namespace Pulpstrike
