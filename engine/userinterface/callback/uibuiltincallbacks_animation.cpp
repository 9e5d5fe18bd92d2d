// Playing, stopping and testing component animations from UI scripts.
#include "engine/userinterface/callback/uibuiltincallbacks_animation.h"

#include "engine/debug/debugreport.h"
#include "engine/userinterface/callback/uicallbackresolvers.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/uipropertytype.h"
#include "engine/userinterface/userinterfacemanager.h"

namespace Vellum
{
namespace
{
const AsciiString* TargetAnimationBoolTypes(int& count)
{
    static const AsciiString s_types[3] = {AsciiString("Component"), AsciiString("Animation"),
                                           AsciiString("Bool")};
    count = 3;
    return s_types;
}

// The recursive flag: true unless a third parameter says otherwise.
bool RecursiveFlag(const std::vector<AsciiString>& param, size_t index)
{
    return param.size() > index ? UIPropertyType::StringToValue<bool>(param[index].c_str()) : true;
}
} // namespace

// ---- PlayAnimation ----------------------------------------------------------------------------------------

const AsciiString& UICallback_PlayAnimation::GetName(AsciiString& name) const
{
    name = "PlayAnimation";
    return name;
}

const AsciiString* UICallback_PlayAnimation::GetParamTypes(int& count) const
{
    return TargetAnimationBoolTypes(count);
}

int UICallback_PlayAnimation::Execute(Component* owner, const std::vector<AsciiString>& param)
{
    DEBUG_ASSERT_MSG(
        NPF_MIN_TWO <= (s32)param.size(),
        "UICallback : Number of parameters passed for event PlayAnimation is incorrect. %i passed, "
        "minimum %i needed.",
        int(param.size()), NPF_MIN_TWO);
    DEBUG_ASSERT_MSG(
        (NPF_MAX_THREE >> NPF_MAX_SHIFT) >= (s32)param.size(),
        "UICallback : Number of parameters passed for event PlayAnimation is incorrect. %i passed, "
        "maximum %i needed.",
        int(param.size()), NPF_MAX_THREE >> NPF_MAX_SHIFT);
    if ((s32)param.size() < NPF_MIN_TWO)
    {
        return 0;
    }
    // The keyword is case-sensitive: "Root" is a path from the scene root like any other.
    if (param[0] == "root")
    {
        UserInterfaceManager::GetInstance()->PlayAnimationOnAllScreens(param[1]);
        return 0;
    }
    Component* target = ResolveComponentParam(owner, param[0]);
    if (target != nullptr)
    {
        target->PlayAnimation(param[1], RecursiveFlag(param, 2));
    }
    return 0;
}

// ---- StopAnimation ----------------------------------------------------------------------------------------

const AsciiString& UICallback_StopAnimation::GetName(AsciiString& name) const
{
    name = "StopAnimation";
    return name;
}

const AsciiString* UICallback_StopAnimation::GetParamTypes(int& count) const
{
    return TargetAnimationBoolTypes(count);
}

int UICallback_StopAnimation::Execute(Component* owner, const std::vector<AsciiString>& param)
{
    DEBUG_ASSERT_MSG(
        NPF_MIN_TWO <= (s32)param.size(),
        "UICallback : Number of parameters passed for event StopAnimation is incorrect. %i passed, "
        "minimum %i needed.",
        int(param.size()), NPF_MIN_TWO);
    DEBUG_ASSERT_MSG(
        (NPF_MAX_THREE >> NPF_MAX_SHIFT) >= (s32)param.size(),
        "UICallback : Number of parameters passed for event StopAnimation is incorrect. %i passed, "
        "maximum %i needed.",
        int(param.size()), NPF_MAX_THREE >> NPF_MAX_SHIFT);
    if ((s32)param.size() < NPF_MIN_TWO)
    {
        return 0;
    }
    Component* target = ResolveComponentParam(owner, param[0]);
    if (target != nullptr)
    {
        target->StopAnimation(param[1], RecursiveFlag(param, 2));
    }
    return 0;
}

// ---- IsAnimFinished ---------------------------------------------------------------------------------------

const AsciiString& UICallback_IsAnimFinished::GetName(AsciiString& name) const
{
    name = "IsAnimFinished";
    return name;
}

const AsciiString* UICallback_IsAnimFinished::GetParamTypes(int& count) const
{
    static const AsciiString s_types[2] = {AsciiString("Component"), AsciiString("Animation")};
    count = 2;
    return s_types;
}

int UICallback_IsAnimFinished::Execute(Component* owner, const std::vector<AsciiString>& param)
{
    const s32 PT_NUM_PARAMS = 2;
    DEBUG_ASSERT_MSG(
        PT_NUM_PARAMS == (s32)param.size(),
        "UICallback : Number of parameters passed for event %s is incorrect. %i passed, %i needed.",
        "IsAnimFinished", int(param.size()), PT_NUM_PARAMS);
    if ((s32)param.size() < PT_NUM_PARAMS)
    {
        return 0;
    }
    const Component* target = ResolveComponentParam(owner, param[0]);
    if (target == nullptr)
    {
        return 2;
    }
    return target->GetFinishedAnimationName() == param[1] ? 0 : 2;
}

// ---- PlayAnimationDelayed ---------------------------------------------------------------------------------

UICallback_PlayAnimationDelayed::UICallback_PlayAnimationDelayed()
    : UICallbackGeneric("PlayAnimationDelayed",
                        UICallbackParamTypes(1, "Component", "Animation", "Number", "Value"),
                        "Plays the specified animation after the specified delay.")
{
}

int UICallback_PlayAnimationDelayed::Execute(Component* owner, const std::vector<AsciiString>& param)
{
    if (!CheckParamCount(param))
    {
        return 0;
    }
    const u32 delayMs = UIPropertyType::StringToValue<unsigned int>(param[2].c_str());
    Component* target = ResolveComponentParam(owner, param[0]);
    if (target == nullptr)
    {
        DEBUG_LOG("UICallback_PlayAnimationDelayed> Component not found. \"%s\"", param[0].c_str());
        return 0;
    }
    target->PlayAnimation(param[1], delayMs, RecursiveFlag(param, 3));
    return 0;
}
} // namespace Vellum
