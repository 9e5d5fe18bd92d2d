// Evaluating the easing curves.
#include "engine/userinterface/uianimationlerp.h"

#include "engine/debug/debugreport.h"
#include "engine/userinterface/lerpfunctiontable.h"

#include <unordered_set>

namespace Vellum
{
namespace UIAnimationLerp
{
float Evaluate(s32 value, float t)
{
    const LerpFunction curve = LerpFunctionTable::Get(value);
    if (curve != nullptr)
    {
        return curve(t);
    }
    // Reported once per value: an animation stuck on a bad curve evaluates it every frame. The set stops
    // growing after a few dozen distinct values (main thread only).
    static std::unordered_set<s32> s_reported;
    constexpr size_t kMaxReported = 64;
    if (s_reported.size() < kMaxReported && s_reported.insert(value).second)
    {
        DEBUG_PANIC("Sorry, lerpType %s not implemented.", GetName(value).c_str());
    }
    return t;
}
} // namespace UIAnimationLerp
} // namespace Vellum
