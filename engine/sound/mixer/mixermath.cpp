// The software mixer's frame arithmetic, panning gain and soft limiter.
#include "engine/sound/mixer/mixermath.h"

#include <cmath>

namespace Vellum::Audio
{
u32 SourceFramesFor(u32 outFrames, float speed, float speedFade)
{
    if (speed == 1.0f && speedFade == 0.0f)
    {
        return outFrames;
    }
    // Position model p(n) = n x (speed + n x fade / rate), plus the frame after the last one stepped on.
    const double n = double(outFrames);
    const double frames = n * (double(speed) + n * double(speedFade) / kMixerRate) + 1.0;
    if (frames <= 0.0)
    {
        return 0;
    }
    if (frames >= 4294967295.0)
    {
        return 0xFFFFFFFFu;
    }
    return u32(frames);
}

u32 OutputFramesFor(u32 srcFrames, float speed, float speedFade)
{
    if (srcFrames == 0)
    {
        return 0;
    }
    if (speed == 1.0f && speedFade == 0.0f)
    {
        return srcFrames;
    }
    const double m1 = double(srcFrames) - 1.0;
    double frames;
    if (speedFade == 0.0f)
    {
        if (speed <= 0.0f)
        {
            // A stopped stream never reaches the frames: it covers the whole of any piece.
            return 0xFFFFFFFFu;
        }
        frames = m1 / double(speed);
    }
    else
    {
        // The positive root of p(n) = m - 1; the argument of the root is rounded to single precision.
        const double rate = kMixerRate;
        const float radicand =
            float((4.0 * double(speedFade) * m1 + rate * double(speed) * double(speed)) * rate);
        const double root = radicand > 0.0f ? std::sqrt(double(radicand)) : 0.0;
        frames = std::fabs((root - rate * double(speed)) / (2.0 * double(speedFade))) + 1.0;
    }
    if (frames >= 4294967295.0)
    {
        return 0xFFFFFFFFu;
    }
    return u32(frames);
}

float Gaussian(float a, float b, float c, float x)
{
    const float t = (x - b) / c;
    return a * std::exp(-t * t / 2.0f);
}

float AngularGain(float angle, float channelAngle)
{
    float d = angle - channelAngle;
    while (d > 3.14159f)
    {
        d -= 6.28318f;
    }
    while (d < -3.14159f)
    {
        d += 6.28318f;
    }
    return Gaussian(1.0f, 0.0f, 0.234112f, d);
}

s16 LimitBeyondKnee(s32 sum)
{
    constexpr s64 range = 32767 - kLimiterKnee;
    const s64 beyond = (sum < 0 ? -s64(sum) : s64(sum)) - kLimiterKnee;
    if (beyond <= 0)
    {
        return s16(sum);
    }
    // range x beyond / (beyond + range) < range, so the magnitude stays at or below 32766.
    const s32 magnitude = kLimiterKnee + s32(range * beyond / (beyond + range));
    return s16(sum < 0 ? -magnitude : magnitude);
}
} // namespace Vellum::Audio
