// "-play classic" on the command line: the game skips the menus and starts a classic game as soon as the
// menus are up (for tests and developers). "-seed N" with it fixes the random generators at that start.
#pragma once

#include "engine/types/basictypes.h"

namespace Pulpstrike
{
// Records the request when argv holds "-play classic" (another mode name is logged and ignored), and the
// seed of "-seed N".
void ParsePlayRequest(int argc, char** argv);
bool IsClassicPlayRequested();
// Takes the request (it is answered once): true, with the seed generators set when a seed was given.
bool TakeClassicPlayRequest();
void ClearPlayRequest();
} // namespace Pulpstrike
