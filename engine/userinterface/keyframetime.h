// The time of a keyframe: a whole count of milliseconds from the start of its animation. The editor sends
// keyframe times in milliseconds; seconds come from the animation XML and from the clock.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
class KeyframeTime
{
public:
    KeyframeTime() = default;
    explicit KeyframeTime(u32 milliseconds) : m_milliseconds(milliseconds) {}

    void Clear() { m_milliseconds = 0; }
    void SetMilliseconds(u32 milliseconds) { m_milliseconds = milliseconds; }
    u32 GetMilliseconds() const { return m_milliseconds; }
    // Seconds x 1000 + 0.5, truncated: 1.2345 s holds 1235 ms. Negative and NaN seconds give 0; a time past
    // 0xFFFFFFFF ms holds 0xFFFFFFFF.
    void SetSeconds(float seconds);
    float GetSeconds() const { return float(m_milliseconds) * 0.001f; }

private:
    u32 m_milliseconds = 0;
};

// Strict less-than on the milliseconds, compared unsigned: the order keyframes and keyframe events are sorted
// back into after an edit.
struct KeyframeTimeLess
{
    bool operator()(const KeyframeTime& a, const KeyframeTime& b) const
    {
        return a.GetMilliseconds() < b.GetMilliseconds();
    }
    bool operator()(u32 a, u32 b) const { return a < b; }
};
} // namespace Vellum
