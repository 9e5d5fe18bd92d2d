// Builder registration with the UI manager.
#include "engine/debug/debugreport.h"
#include "engine/userinterface/componentbuilder.h"
#include "engine/userinterface/userinterfacemanager.h"

namespace Vellum
{
ComponentBuilderGeneric::ComponentBuilderGeneric(const char* typeName) : m_typeName(typeName)
{
    // The name must be set before this call, which passes it on. Create is still pure virtual at
    // this point of construction, so the manager may store the pointer but must not create a
    // component through it yet.
    Register();
}

void ComponentBuilderGeneric::Register()
{
    UserInterfaceManager::GetInstance()->RegisterComponentType(m_typeName, this);
}

bool CanRegisterBuilderFor(const ComponentType& type)
{
    if (!ComponentType::IsUsableTypeId(type.GetTypeId()))
    {
        DEBUG_PANIC("Sorry, component type '%s' has the id %u past the custom type pool: it gets no builder.",
                    type.GetName().c_str(), type.GetTypeId());
        return false;
    }
    return true;
}
} // namespace Vellum
