// The software mixer's arithmetic: frame counts of play speeds with speed ramps, the angular gain of a panned
// stream, and 16-bit saturation. Pure functions, callable from any thread.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum::Audio
{
// Output frames per second inside the mixer; every fade is given per second and applied per frame as
// fade / kMixerRate.
inline constexpr u32 kMixerRate = 44100;

// The source frames that outFrames output frames consume, starting at play speed speed (source frames per
// output frame) with speed changing by speedFade per second. One frame more than the position reached, so a
// reader always has the frame after the last one it steps on; exactly outFrames at speed 1 with no fade.
u32 SourceFramesFor(u32 outFrames, float speed, float speedFade);
// The inverse: the output frames that srcFrames source frames cover at that speed and fade (0 for none).
u32 OutputFramesFor(u32 srcFrames, float speed, float speedFade);

// e^(-((x - b) / c)^2 / 2), scaled by a.
float Gaussian(float a, float b, float c, float x);
// The gain of a stream placed at angle in an output channel placed at channelAngle (radians): 1 on the
// channel's own angle, about 0.0036 a quarter of pi away. The difference is wrapped into -pi..pi first.
float AngularGain(float angle, float channelAngle);

// x saturated to the signed 16-bit range.
inline s32 ClampSample(s32 x)
{
    return x <= -32768 ? -32768 : (x >= 32767 ? 32767 : x);
}
} // namespace Vellum::Audio
