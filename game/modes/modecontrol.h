// The current game mode's controller (gameWork.modeControl) and the game-mode name table: making, finding
// and deleting the controller, and the mode's name, mask and index as the save file, the achievements and
// the wave probabilities use them.
#pragma once

#include "engine/types/basictypes.h"

namespace Pulpstrike
{
class BaseModeControl;
class Fruit;
class OriginalModeControl;

// Mode values: 0 classic, 1 challenge, 2 every mode.
inline constexpr int kModeAll = 2;

// The current controller, or null.
BaseModeControl* GetModeControl();
// The current controller when it is the challenge (classic) mode's, else null.
BaseModeControl* GetChallengeControl();
OriginalModeControl* GetOriginalModeControl();
// Deletes the current controller, if any, and clears gameWork.modeControl.
void DeleteModeControl();
// Deletes the current controller and makes the one of gameWork.gameMode (0 classic, 1 challenge). Any other
// mode reports the panic "invalid game mode" and leaves no controller.
void CreateModeControl();
// A whole fruit fell uncut in a classic game: the classic controller's CountMiss (nothing in another mode).
void CountClassicMiss(Fruit* fruit);
// False, 0 and false without a controller.
bool IsModeTimeUp();
int GetMissCount();
bool IsClassicMode();

// 0 for the id (HashStringNoCase) of "CLASSIC", 1 for "NEW_MODE", 2 for any other id.
int ModeFromName(Vellum::u32 id);
// "CLASSIC", "NEW_MODE" or "ALL" for 0, 1 and 2; another index is reported and gives "ALL".
const char* ModeName(int mode);
// All bits for mode 2, otherwise the bit 1 << mode; a mode outside 0 to 30 is reported and gives all bits.
Vellum::s32 ModeMask(int mode);
} // namespace Pulpstrike
