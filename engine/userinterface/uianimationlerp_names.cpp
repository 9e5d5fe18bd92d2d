// The easing curves' name table and the name operations of UIAnimationLerp.
#include "engine/userinterface/uianimationlerp_names.h"

namespace Vellum
{
const EnumNameMap<UIAnimationLerp::UIAnimationLerp>& GetUIAnimationLerpNameMap()
{
    // The lambda fills the map once, on the first call, so later calls share one finished table.
    static const EnumNameMap<UIAnimationLerp::UIAnimationLerp> s_map = []
    {
        EnumNameMap<UIAnimationLerp::UIAnimationLerp> map(AsciiString(kUIAnimationLerpInvalidName),
                                                          UIAnimationLerp::Invalid);
        // Relies on the name array following the enum's order: a curve inserted without its name
        // at the same index would shift the names after it.
        for (s32 value = 0; value < UIAnimationLerp::kCount; ++value)
        {
            map.Add(UIAnimationLerp::UIAnimationLerp(value),
                    AsciiString(kUIAnimationLerpNames[size_t(value)]));
        }
        return map;
    }();
    return s_map;
}

namespace UIAnimationLerp
{
const AsciiString& GetName(s32 value)
{
    return GetUIAnimationLerpNameMap().GetName(UIAnimationLerp(value));
}

UIAnimationLerp FromName(const AsciiString& name)
{
    return GetUIAnimationLerpNameMap().GetValue(name);
}

UIAnimationLerp FromName(const char* name)
{
    return FromName(AsciiString(name));
}

UIAnimationLerp Next(UIAnimationLerp& value)
{
    // The first check keeps Invalid in place, as -1 + 1 would otherwise give Linear. 37 steps to
    // 38; 38 would give 39, which is no curve, so it becomes Invalid.
    value = IsValid(value) && IsValid(s32(value) + 1) ? UIAnimationLerp(s32(value) + 1) : Invalid;
    return value;
}

UIAnimationLerp& operator++(UIAnimationLerp& value)
{
    Next(value);
    return value;
}

UIAnimationLerp operator++(UIAnimationLerp& value, int)
{
    // Copied first because Next changes value in place.
    const UIAnimationLerp old = value;
    Next(value);
    return old;
}
} // namespace UIAnimationLerp
} // namespace Vellum
