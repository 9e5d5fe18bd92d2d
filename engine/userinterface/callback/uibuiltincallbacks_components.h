// The component callbacks of UI scripts (each goes on with the script, 0):
//   "ResetComponent" (target)          puts back the target's loaded property values (and its children's)
//   "InvokeTrigger" (target)           fires the target ComponentTrigger
//   "InvalidateLayout" ([path])        the visual component at the path (the owner when left out or empty)
//       lays itself out again at its next update
// A target that is missing or of the wrong type is logged and skipped.
#pragma once

#include "engine/userinterface/callback/uicallbackcustom.h"
#include "engine/userinterface/callback/uicallbackgeneric.h"

namespace Vellum
{
class UICallback_ResetComponent final : public UICallbackCustom<Component*>
{
public:
    UICallback_ResetComponent();
    ~UICallback_ResetComponent() override = default;

private:
    static int Run(Component* owner, Component* target);
};

class UICallback_InvokeTrigger final : public UICallbackCustom<Component*>
{
public:
    UICallback_InvokeTrigger();
    ~UICallback_InvokeTrigger() override = default;

private:
    static int Run(Component* owner, Component* target);
};

class UICallback_InvalidateLayout final : public UICallbackGeneric
{
public:
    UICallback_InvalidateLayout();
    int Execute(Component* owner, const std::vector<AsciiString>& param) override;
};
} // namespace Vellum
