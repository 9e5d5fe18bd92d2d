// Resetting components, firing triggers and invalidating layouts from UI scripts.
#include "engine/userinterface/callback/uibuiltincallbacks_components.h"

#include "engine/debug/debugreport.h"
#include "engine/userinterface/componenttrigger.h"
#include "engine/userinterface/componentvisual.h"

namespace Vellum
{
namespace
{
const char* const kResetComponentHelp =
    "ResetComponent - Resets the component properties to their original loaded state.\n"
    " Parameters:\n"
    "  Component* - The component to reset, with its children.\n";
const char* const kInvokeTriggerHelp =
    "InvokeTrigger - Gets the specified ComponentTrigger, and calls its' Fire() function.\n"
    " Parameters:\n"
    "  Component* - The target ComponentTrigger.\n";
const char* const kInvalidateLayoutHelp =
    "InvalidateLayout\n"
    "  Calls InvalidateLayout on the specified component.\n"
    "  If not a ComponentVisual, the command is ignored and a warning is logged.\n"
    "  Parameters:\n"
    "    (Optional) ComponentPath - The path to the component, if not specified, the current component is "
    "used.";
} // namespace

UICallback_ResetComponent::UICallback_ResetComponent()
    : UICallbackCustom("ResetComponent", &Run, kResetComponentHelp)
{
}

int UICallback_ResetComponent::Run(Component*, Component* target)
{
    if (target == nullptr)
    {
        DEBUG_LOG("UICallback_ResetComponent> Target component not found.");
        return 0;
    }
    target->Reset();
    return 0;
}

UICallback_InvokeTrigger::UICallback_InvokeTrigger()
    : UICallbackCustom("InvokeTrigger", &Run, kInvokeTriggerHelp)
{
}

int UICallback_InvokeTrigger::Run(Component*, Component* target)
{
    if (target == nullptr)
    {
        DEBUG_LOG("UICallback_InvokeTrigger> Target trigger not found.");
        return 0;
    }
    ComponentTrigger* trigger = target->Cast<ComponentTrigger>();
    if (trigger == nullptr)
    {
        const ComponentType* type = target->GetTypeInfo();
        DEBUG_LOG("UICallback_InvokeTrigger> Target component '%s' is not a ComponentTrigger.",
                  type != nullptr ? type->GetName().c_str() : "");
        return 0;
    }
    trigger->Fire();
    return 0;
}

UICallback_InvalidateLayout::UICallback_InvalidateLayout()
    : UICallbackGeneric("InvalidateLayout", UICallbackParamTypes(1, "String"), kInvalidateLayoutHelp)
{
}

int UICallback_InvalidateLayout::Execute(Component* owner, const std::vector<AsciiString>& param)
{
    if (!CheckParamCount(param))
    {
        return 0;
    }
    const AsciiString path = param.empty() ? AsciiString() : param[0];
    Component* target = path.IsEmpty() ? owner : ResolveComponentParam(owner, path);
    if (target == nullptr)
    {
        DEBUG_LOG("UICallback_InvalidateLayout> Sorry, could not find component '%s', '%s'.",
                  owner != nullptr ? owner->GetPathFromRoot().c_str() : "", path.c_str());
        return 0;
    }
    if (ComponentVisual* visual = target->Cast<ComponentVisual>(); visual != nullptr)
    {
        visual->InvalidateLayout();
        return 0;
    }
    DEBUG_LOG(
        "UICallback_InvalidateLayout> Sorry, component is not a visual, Invalidating layout does nothing. "
        "'%s'.",
        target->GetPathFromRoot().c_str());
    return 0;
}
} // namespace Vellum
