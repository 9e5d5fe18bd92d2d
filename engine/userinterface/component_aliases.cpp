// Property aliasing: a composite publishes properties of its built-in children as its own by wiring the
// child's entry to its own (the child's entry reads and writes the composite's, and sees its changes).
#include "engine/debug/debugreport.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/componentdefinition.h"

namespace Vellum
{
namespace
{
const char* TypeNameOf(const Component* component)
{
    return component->GetTypeInfo() != nullptr ? component->GetTypeInfo()->GetName().c_str() : "";
}

void LogSameComponentAlias(const Component* owner, const PropertyDefinitionGeneric& definition,
                           const PropertyAliasDefinition& alias)
{
    DEBUG_LOG("Sorry, cannot alias property of same component. componentType='%s', propertyName='%s', "
              "targetPropertyName='%s'",
              TypeNameOf(owner), definition.GetName().c_str(), alias.m_propertyName.c_str());
}

// Whether reading from entry leads, through its chain of source links, to target (entry itself included).
template <typename T> bool LeadsTo(const UIPropertyMapEntry<T>* entry, const UIPropertyMapEntry<T>* target)
{
    for (const UIPropertyMapEntry<T>* at = entry; at != nullptr;
         at = at->GetReference() != nullptr ? at->GetReference()->GetSourceEntry() : nullptr)
    {
        if (at == target)
        {
            return true;
        }
    }
    return false;
}
} // namespace

void Component::ApplyDefinitionAndAliases(ComponentDefinition* definition)
{
    ApplyDefinition(definition);
    AliasProperties(true);
}

void Component::AliasProperties(bool applyDefaults)
{
    if (m_definition == nullptr)
    {
        return;
    }
    for (auto it = ComponentDefinition::Enumerator::Begin(m_definition);
         it != ComponentDefinition::Enumerator::End(); ++it)
    {
        const PropertyDefinitionGeneric* definition = it.Current();
        for (const PropertyAliasDefinition& alias : definition->GetAliases())
        {
            if (alias.m_childId.IsEmpty())
            {
                LogSameComponentAlias(this, *definition, alias);
                continue;
            }
            Component* target = GetComponent(alias.m_childId);
            if (target == nullptr)
            {
                DEBUG_LOG("Sorry, could not find child component for property aliasing. componentType='%s', "
                          "targetComponentId='%s', targetPropertyName='%s'",
                          TypeNameOf(this), alias.m_childId.c_str(), alias.m_propertyName.c_str());
                continue;
            }
            if (target == this && alias.m_propertyName.EqualsNoCase(definition->GetName()))
            {
                LogSameComponentAlias(this, *definition, alias);
                continue;
            }
            target->AliasProperty(definition->GetType(), alias.m_propertyName, this, definition->GetName());
            if (applyDefaults && definition->HasDefault())
            {
                // The owner takes the default again; the new wiring passes it on to the target.
                AddPropertyFromDefinition(*definition);
            }
        }
    }
}

void Component::AliasProperty(UIPropertyType::UIPropertyType type, const AsciiString& targetName,
                              Component* owner, const AsciiString& ownerName)
{
    const bool known = UIPropertyType::VisitType(type,
                                                 [&](auto tag)
                                                 {
                                                     using T = typename decltype(tag)::type;
                                                     AliasProperty<T>(targetName, owner, ownerName);
                                                 });
    if (!known)
    {
        DEBUG_LOG("Cannot Alias Property %s.%s to %s.%s. Type not valid, %s.", owner->GetId().c_str(),
                  ownerName.c_str(), m_id.c_str(), targetName.c_str(),
                  UIPropertyType::ToEnumString(type).c_str());
    }
}

template <typename T>
void Component::AliasProperty(const AsciiString& targetName, Component* owner, const AsciiString& ownerName)
{
    UIPropertyMapEntry<T>* targetEntry = GetProperty<T>(targetName).GetEntry();
    if (targetEntry == nullptr)
    {
        return; // reported by GetProperty
    }
    if (targetEntry->HasReference())
    {
        DEBUG_PANIC("Property '%s' of componentType '%s' already has a reference. Cannot wire up to source "
                    "componentType '%s', property '%s'.",
                    targetName.c_str(), TypeNameOf(this), TypeNameOf(owner), ownerName.c_str());
    }
    UIPropertyMapEntry<T>* ownerEntry = owner->GetProperty<T>(ownerName).GetEntry();
    if (ownerEntry == nullptr)
    {
        return;
    }
    // A source that already reads from the target would make every read and write go round for ever: refused
    // before anything changes.
    if (LeadsTo(ownerEntry, targetEntry))
    {
        DEBUG_PANIC(
            "Property '%s' of componentType '%s' cannot be wired to source componentType '%s', property "
            "'%s': the source already reads from it. Alias refused.",
            targetName.c_str(), TypeNameOf(this), TypeNameOf(owner), ownerName.c_str());
        return;
    }
    const T value = targetEntry->GetValue(); // a copy: the set below may change what the reference names
    ownerEntry->SetValue(value);
    targetEntry->SetReference(owner, ownerEntry);
}

#define VELLUM_COMPONENT_ALIAS_TYPE(T)                                                                       \
    template void Component::AliasProperty<T>(const AsciiString&, Component*, const AsciiString&);
VELLUM_COMPONENT_ALIAS_TYPE(bool)
VELLUM_COMPONENT_ALIAS_TYPE(AsciiString)
VELLUM_COMPONENT_ALIAS_TYPE(Vector3)
VELLUM_COMPONENT_ALIAS_TYPE(Vector2)
VELLUM_COMPONENT_ALIAS_TYPE(float)
VELLUM_COMPONENT_ALIAS_TYPE(ComponentRotation)
VELLUM_COMPONENT_ALIAS_TYPE(int)
VELLUM_COMPONENT_ALIAS_TYPE(Colour)
#undef VELLUM_COMPONENT_ALIAS_TYPE
} // namespace Vellum
