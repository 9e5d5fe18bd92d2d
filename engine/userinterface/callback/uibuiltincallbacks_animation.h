// The animation callbacks of UI scripts:
//   "PlayAnimation" (target, animation[, recursive])   plays the target's animation (in its descendants too
//       unless recursive is "False"); the target "root", exactly so written, plays it on every screen
//   "StopAnimation" (target, animation[, recursive])   stops it the same way
//   "IsAnimFinished" (target, animation)               in an "OnAnimationFinishedEvent" script: goes on only
//       when the animation that has just ended has that name (case-sensitive), else stops the script (2)
//   "PlayAnimationDelayed" (target, animation, delay ms[, recursive])  plays it after the delay
// A parameter count outside the bounds is reported; "PlayAnimation", "StopAnimation" and "IsAnimFinished"
// then go on with the parameters they have (doing nothing when they have too few), the generic
// "PlayAnimationDelayed" does nothing. A disabled target plays nothing.
#pragma once

#include "engine/userinterface/callback/uicallback.h"
#include "engine/userinterface/callback/uicallbackgeneric.h"

namespace Vellum
{
class UICallback_PlayAnimation final : public UICallback
{
public:
    const AsciiString& GetName(AsciiString& name) const override;
    u32 GetParamFlags() const override { return u32(NPF_MIN_TWO | NPF_MAX_THREE); }
    const AsciiString* GetParamTypes(int& count) const override;
    int Execute(Component* owner, const std::vector<AsciiString>& param) override;
};

class UICallback_StopAnimation final : public UICallback
{
public:
    const AsciiString& GetName(AsciiString& name) const override;
    u32 GetParamFlags() const override { return u32(NPF_MIN_TWO | NPF_MAX_THREE); }
    const AsciiString* GetParamTypes(int& count) const override;
    int Execute(Component* owner, const std::vector<AsciiString>& param) override;
};

class UICallback_IsAnimFinished final : public UICallback
{
public:
    const AsciiString& GetName(AsciiString& name) const override;
    u32 GetParamFlags() const override { return 2u | 2u << NPF_MAX_SHIFT; }
    const AsciiString* GetParamTypes(int& count) const override;
    int Execute(Component* owner, const std::vector<AsciiString>& param) override;
};

class UICallback_PlayAnimationDelayed final : public UICallbackGeneric
{
public:
    UICallback_PlayAnimationDelayed();
    int Execute(Component* owner, const std::vector<AsciiString>& param) override;
};
} // namespace Vellum
