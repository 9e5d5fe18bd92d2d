// One block of a voice's playing parameters: pause, volume and play speed, each with an optional linear ramp
// given per second of output time.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum::Audio
{
struct VoiceParams
{
    bool paused = false;
    float volume = 1.0f;     // current (start) volume, 0..1
    float volumeEnd = 1.0f;  // where the volume ramp stops
    float volumeFade = 0.0f; // volume change per second; 0: no ramp
    float speed = 1.0f;      // current (start) play speed, source frames per output frame
    float speedEnd = 1.0f;   // where the speed ramp stops
    float speedFade = 0.0f;  // speed change per second; 0: no ramp

    // Moves the ramps on by outFrames output frames and returns the source frames those frames consume
    // (truncated toward zero). A paused block consumes nothing and does not move.
    u32 Advance(u32 outFrames);
};
} // namespace Vellum::Audio
