// The track of one animated property in a running animation: keyframes in the order added (times must not
// decrease), the bound property, the value the property held when the animation was at its start, and the
// curve from that value to the first keyframe (used with the ghost frame).
#pragma once

#include "engine/containers/colour.h"
#include "engine/types/asciistring.h"
#include "engine/userinterface/componentrotation.h"
#include "engine/userinterface/uipropertyref.h"
#include "engine/userinterface/uipropertytype.h"
#include "engine/userinterface/uivaluekeyframe.h"

#include <cmath>
#include <vector>

namespace Vellum
{
// The common base of the eight track types, carrying the value type's code.
class UIAnimationTrackGeneric
{
public:
    u32 GetType() const { return m_type; }

protected:
    u32 m_type = UIPropertyType::UIPT_Invalid;
};

// The value between keyframe values a and b at eased fraction f. Bools and strings hold a; rotations move
// each angle without wrapping around; ints and colour channels truncate toward zero.
inline bool InterpolateAnimationValue(const bool& a, const bool&, float)
{
    return a;
}
inline AsciiString InterpolateAnimationValue(const AsciiString& a, const AsciiString&, float)
{
    return a;
}
inline float InterpolateAnimationValue(const float& a, const float& b, float f)
{
    return a + (b - a) * f;
}
inline Vector3 InterpolateAnimationValue(const Vector3& a, const Vector3& b, float f)
{
    return Vector3(a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f);
}
inline Vector2 InterpolateAnimationValue(const Vector2& a, const Vector2& b, float f)
{
    return Vector2(a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f);
}
inline ComponentRotation InterpolateAnimationValue(const ComponentRotation& a, const ComponentRotation& b,
                                                   float f)
{
    ComponentRotation result;
    result.angles = InterpolateAnimationValue(a.angles, b.angles, f);
    return result;
}
// Truncated toward zero and held inside the int range (a NaN curve gives a).
inline int InterpolateAnimationValue(const int& a, const int& b, float f)
{
    const float value = float(a) + float(s64(b) - s64(a)) * f;
    if (!(value == value))
    {
        return a;
    }
    if (value >= 2147483520.0f)
    {
        return 2147483647;
    }
    if (value <= -2147483648.0f)
    {
        return -2147483647 - 1;
    }
    return int(std::trunc(value));
}
inline Colour InterpolateAnimationValue(const Colour& a, const Colour& b, float f)
{
    const auto channel = [f](u8 from, u8 to) -> u8
    {
        const float value = float(to) - float(int(to) - int(from)) * (1.0f - f);
        if (!(value > 0.0f))
        {
            return 0;
        }
        return value >= 255.0f ? u8(255) : u8(value);
    };
    Colour result;
    result.r = channel(a.r, b.r);
    result.g = channel(a.g, b.g);
    result.b = channel(a.b, b.b);
    result.a = channel(a.a, b.a);
    return result;
}

template <typename T> class UIAnimationTrack : public UIAnimationTrackGeneric
{
public:
    using Generic = UIAnimationTrackGeneric;

    UIAnimationTrack() { m_type = UIPropertyType::Of<T>(); }

    void AddKeyframe(u32 time, s32 interpolation, const T& value)
    {
        m_keyframes.emplace_back(time, interpolation, value);
    }

    std::vector<UIValueKeyFrame<T>> m_keyframes;
    UIPropertyRef<T> m_property; // null until the first application binds it
    bool m_isEnabledProperty = false;
    // The owner had no such property when binding: reported once, never written.
    bool m_isDead = false;
    T m_baseValue{};
    s32 m_ghostLerp = UIAnimationLerp::Linear;
};
} // namespace Vellum
