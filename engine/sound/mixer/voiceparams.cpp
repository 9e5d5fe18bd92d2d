// A voice's parameter block moving on through time.
#include "engine/sound/mixer/voiceparams.h"

#include "engine/sound/mixer/mixermath.h"

namespace Vellum::Audio
{
namespace
{
// Clamps at both ends because converting a double outside the u32 range is undefined in C++.
u32 TruncFrames(double frames)
{
    if (frames <= 0.0)
    {
        return 0;
    }
    return frames >= 4294967295.0 ? 0xFFFFFFFFu : u32(frames);
}
} // namespace

u32 VoiceParams::Advance(u32 outFrames)
{
    if (paused)
    {
        return 0;
    }
    const float n = float(outFrames);
    if (volumeFade != 0.0f)
    {
        volume += volumeFade / kMixerRate * n;
        // One test serves both directions: a falling ramp ends once volume is below volumeEnd, a
        // rising one once it reaches or passes it.
        if ((volumeFade < 0.0f) == (volume < volumeEnd))
        {
            volume = volumeEnd;
            volumeFade = 0.0f;
        }
    }
    if (speedFade == 0.0f)
    {
        // Speeds this close to 1 count as exactly 1, as truncation would drop a frame: 256 frames
        // at 0.99995 would give 255.
        if (speed >= 0.9999f && speed <= 1.0001f)
        {
            return outFrames;
        }
        return TruncFrames(double(n) * double(speed));
    }
    const float perFrame = speedFade / kMixerRate;
    const float s1 = speed + perFrame * n;
    if ((speedFade < 0.0f) == (s1 < speedEnd))
    {
        // The ramp ends inside these frames: its part at the average speed, the rest at the end speed.
        const u32 m = TruncFrames(double((speedEnd - speed) / perFrame));
        const u32 rampFrames = m < outFrames ? m : outFrames;
        // For 256 output frames and a ramp from 1 to 2 with 100 frames left: 100 * 1.5 + 156 * 2 =
        // 462 source frames.
        const u32 consumed = TruncFrames(double(rampFrames) * double(speed + speedEnd) / 2.0) +
                             TruncFrames(double(outFrames - rampFrames) * double(speedEnd));
        speed = speedEnd;
        speedFade = 0.0f;
        return consumed;
    }
    const u32 consumed = TruncFrames(double(n) * double(speed + s1) / 2.0);
    speed = s1;
    return consumed;
}
} // namespace Vellum::Audio
