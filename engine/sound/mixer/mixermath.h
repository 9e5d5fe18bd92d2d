// The software mixer's arithmetic: frame counts of play speeds with speed ramps, the angular gain of a panned
// stream, 16-bit saturation and the output's soft limiter. Pure functions, callable from any thread.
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

// The limiter's knee: mixed sums within +-kLimiterKnee reach the output unchanged. About 0.81 of full scale,
// above the loudest of the game's effects at the effects level, so a voice playing alone stays bit-exact.
inline constexpr s32 kLimiterKnee = 26624;
// The limiter's ceiling: no output sample is ever further from 0 than this, one step inside full scale.
inline constexpr s32 kLimiterCeiling = 32766;

// A sum beyond the knee bent towards full scale: knee + r x e / (e + r), with e the distance past the knee
// and r full scale (32767) less the knee. The slope is 1 at the knee and falls smoothly, so loud moments
// are compressed rather than cut flat; the result never passes kLimiterCeiling.
s16 LimitBeyondKnee(s32 sum);

// One mixed sum (any 32-bit value) as an output sample: unchanged within the knee, bent beyond it.
inline s16 LimitSample(s32 sum)
{
    return sum >= -kLimiterKnee && sum <= kLimiterKnee ? s16(sum) : LimitBeyondKnee(sum);
}
} // namespace Vellum::Audio
