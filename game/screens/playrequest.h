// "-play classic" or "-play challenge" on the command line: the game skips the menus and starts a game of
// that mode as soon as the menus are up (for tests and developers). "-seed N" with it fixes the random
// generators at that start.
#pragma once

#include "engine/types/basictypes.h"

namespace Pulpstrike
{
// Records the request when argv holds "-play classic" or "-play challenge" (another mode name is logged
// and ignored), and the seed of "-seed N".
void ParsePlayRequest(int argc, char** argv);
// The requested game mode (0 classic, 1 challenge), or -1 without a request.
int GetRequestedPlayMode();
// Takes the request (it is answered once): its mode, with the seed generators set when a seed was given;
// -1 without one.
int TakePlayRequest();
void ClearPlayRequest();
} // namespace Pulpstrike
