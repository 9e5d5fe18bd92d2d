// Helpers the wave manager's files share: counting what is in play and the developer overlay.
#pragma once

#include "game/wavemanager/waveinfo.h"

#include <cstddef>

namespace Pulpstrike
{
// Live entities of the type (fruit or bomb); with unlaunchedOnly only those still waiting for their launch.
int CountLiveEntities(int type, bool unlaunchedOnly);
// "%2.3f :DT\n%d, %s :Wave" into out (size bytes).
void FormatDebugOverlay(char* out, size_t size, float dtScale, int waveCount, const WAVE_INFO* wave);
// Prints the overlay text in the HUD's font at the bottom right of the play field; nothing without the font.
void DrawDebugOverlay(const char* text);
} // namespace Pulpstrike
