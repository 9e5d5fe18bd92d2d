// Game-mode lists of the game's data files ("CLASSIC, NEW_MODE") turned into the mode masks that
// achievements and waves are matched against.
#pragma once

namespace Pulpstrike
{
// Null or empty gives -1 (every mode). Otherwise each comma-separated name (leading spaces skipped, trailing
// ones kept) adds the bit of its mode, matched without regard to case; one name that is no game mode makes
// the whole mask -1. Empty names (",,") add nothing.
int ParseGameModeMask(const char* list);
} // namespace Pulpstrike
