// The trigger component: its event, its packet property and firing.
#include "engine/userinterface/componenttrigger.h"

#include "engine/userinterface/userinterfacemanager.h"

namespace Vellum
{
// Sets up a trigger's type record, packet property and event when it is constructed, and fires by
// passing the trigger to its own event and then to the manager's.
const ComponentType& ComponentTrigger::GetStaticType()
{
    static const ComponentType s_type("ComponentTrigger", ComponentType::CustomTypeIdFor("ComponentTrigger"),
                                      &Component::GetStaticType());
    return s_type;
}

ComponentTrigger::ComponentTrigger()
{
    // Base constructors have already run, so this record replaces theirs; a derived class can
    // replace it in turn.
    m_typeInfo = &GetStaticType();
    m_triggerPacket.Register(this, "triggerPacket", UIPropertyType::DefaultValue<AsciiString>());
    RegisterEvent("OnTrigger", &m_onTrigger);
}

void ComponentTrigger::Fire()
{
    m_onTrigger.Invoke(this);
    UserInterfaceManager::GetInstance()->m_onTrigger.Invoke(this);
}

bool ComponentTrigger::FireIfTrigger(Component* component)
{
    ComponentTrigger* trigger = component != nullptr ? component->Cast<ComponentTrigger>() : nullptr;
    if (trigger == nullptr)
    {
        return false;
    }
    trigger->Fire();
    return true;
}
} // namespace Vellum
