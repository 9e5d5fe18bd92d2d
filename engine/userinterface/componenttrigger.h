// An invisible component that stands for a named, reusable action of a screen. Firing it runs its
// "OnTrigger" script, then (when the script ran to its end) its own code listeners, then in any case the UI
// manager's m_onTrigger, so code can watch one trigger or all of them. Its "triggerPacket" string is carried
// like every property and means nothing to the trigger itself.
//
// It has no transform, colour, rectangle or hull of its own: its children inherit its parent's. Fired by
// path or name from components, screens, the UI manager and the "InvokeTrigger" callback. Main thread only.
#pragma once

#include "engine/userinterface/component.h"

namespace Vellum
{
class ComponentTrigger : public Component
{
public:
    ComponentTrigger();
    // Destroying a trigger from inside one of its own m_onTrigger listeners is reported by the event.
    ~ComponentTrigger() override = default;

    static const ComponentType& GetStaticType();

    // The script, its listeners when it was not stopped, then the UI manager's trigger event. Listeners
    // added or removed while firing take effect after the call.
    void Fire();
    // Fires component when it is a trigger (or of a class derived from it); whether it was one. Null and
    // components of other types fire nothing.
    static bool FireIfTrigger(Component* component);

    UIEvent1<ComponentTrigger*> m_onTrigger; // "OnTrigger"

private:
    UIPropertyRef<AsciiString> m_triggerPacket;
};
} // namespace Vellum
