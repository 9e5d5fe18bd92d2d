// One keyframe of a running animation track: its time from the start of the animation, its value and the
// curve that eases from this value to the next keyframe's.
#pragma once

#include "engine/types/basictypes.h"
#include "engine/userinterface/uianimationlerp.h"

namespace Vellum
{
template <typename T> struct UIValueKeyFrame
{
    UIValueKeyFrame() = default;
    UIValueKeyFrame(u32 time, s32 interpolation, const T& value)
        : m_time(time), m_interpolation(interpolation), m_value(value)
    {
    }

    u32 m_time = 0; // ms
    s32 m_interpolation = UIAnimationLerp::Linear;
    T m_value{};
};
} // namespace Vellum
