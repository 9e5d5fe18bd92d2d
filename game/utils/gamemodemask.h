// The game modes' names and masks as the save file, the achievements and the wave probabilities use them, and
// the game-mode lists of the game's data files ("CLASSIC, NEW_MODE") turned into those masks.
#pragma once

#include "engine/types/basictypes.h"

namespace Pulpstrike
{
// Mode values: 0 classic, 1 challenge, 2 every mode.
inline constexpr int kModeAll = 2;

// 0 for the id (HashStringNoCase) of "CLASSIC", 1 for "NEW_MODE", 2 for any other id.
int ModeFromName(Vellum::u32 id);
// "CLASSIC", "NEW_MODE" or "ALL" for 0, 1 and 2; another index is reported and gives "ALL".
const char* ModeName(int mode);
// All bits for mode 2, otherwise the bit 1 << mode; a mode outside 0 to 30 is reported and gives all bits.
Vellum::s32 ModeMask(int mode);

// Null or empty gives -1 (every mode). Otherwise each comma-separated name (leading spaces skipped, trailing
// ones kept) adds the bit of its mode, matched without regard to case; one name that is no game mode makes
// the whole mask -1. Empty names (",,") add nothing.
int ParseGameModeMask(const char* list);
} // namespace Pulpstrike
