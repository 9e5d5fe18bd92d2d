// The "-wavedemo" developer switch: the classic wave list plays at once under a controller that never blocks
// spawning, with the wave manager's debug overlay on, so the waves can be watched without playing a game; every
// 8 s it also throws the next power fruit of the fruit list from below the middle.
#pragma once

namespace Pulpstrike
{
// Whether argv holds "-wavedemo".
bool WantsWaveDemo(int argc, char** argv);
void RequestWaveDemo(bool requested);
bool IsWaveDemoRequested();
// Puts the demo controller in place and starts a classic game of waves; called by the game task once the wave
// manager is initialised.
void StartWaveDemo();
} // namespace Pulpstrike
