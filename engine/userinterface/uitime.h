// A UI clock value kept in seconds and in whole milliseconds at once. Seconds never go negative, so a
// countdown stops at zero; comparisons of times use the milliseconds.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
class UITime
{
public:
    UITime() = default;

    // The process-wide zero time.
    static const UITime& Zero();

    void Reset()
    {
        m_seconds = 0.0f;
        m_milliseconds = 0;
    }
    // Negative and NaN seconds give 0; the milliseconds are the nearest whole millisecond, halves up.
    void SetSeconds(float seconds);
    void SetMilliseconds(u32 milliseconds);
    void Add(float dt) { SetSeconds(m_seconds + dt); }
    void Subtract(float dt) { Add(-dt); }
    bool IsZero() const { return m_seconds == 0.0f; }
    float GetSeconds() const { return m_seconds; }
    u32 GetMilliseconds() const { return m_milliseconds; }

    bool operator==(const UITime& other) const { return m_milliseconds == other.m_milliseconds; }
    bool operator<(const UITime& other) const { return m_milliseconds < other.m_milliseconds; }

private:
    float m_seconds = 0.0f;
    u32 m_milliseconds = 0;
};
} // namespace Vellum
