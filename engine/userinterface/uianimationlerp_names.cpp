// Look-ups between easing-curve types and their names.
#include "engine/userinterface/uianimationlerp_names.h"

namespace Vellum
{
const char* GetUIAnimationLerpName(s32 type)
{
    if (type < 0 || u32(type) >= kUIAnimationLerpTypeCount)
    {
        return kUIAnimationLerpInvalidName;
    }
    return kUIAnimationLerpNames[u32(type)];
}

s32 GetUIAnimationLerpType(const AsciiString& name)
{
    for (u32 type = 0; type < kUIAnimationLerpTypeCount; ++type)
    {
        if (name.Equals(kUIAnimationLerpNames[type]))
        {
            return s32(type);
        }
    }
    return kUIAnimationLerpInvalid;
}
} // namespace Vellum
