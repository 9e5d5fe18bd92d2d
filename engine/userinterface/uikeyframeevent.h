// A keyframe event of a running animation: a command list fired when the animation's clock passes its time.
#pragma once

#include "engine/types/basictypes.h"
#include "engine/userinterface/quilluiutil.h"
#include "engine/userinterface/uieventbase.h"

namespace Vellum
{
struct UIKeyframeEvent
{
    // Nearest millisecond, halves up.
    void SetTime(float seconds) { m_time = SecondsToMilliseconds(seconds); }
    float GetTime() const { return MillisecondsToSeconds(m_time); }

    u32 m_time = 0; // ms
    UIEventBase m_event;
};
} // namespace Vellum
