// The UI manager's component types: builders and templates by type name, loaded on first request, and the
// setting of template defaults from code.
#include "engine/debug/debugreport.h"
#include "engine/userinterface/componentdefinition.h"
#include "engine/userinterface/userinterfacemanager.h"

namespace Vellum
{
// Keeps one definition and one builder entry per type name, in two maps that RegisterComponentType
// fills together. A definition starts empty and reads its data when GetComponentDefinition first
// asks for it, or when all of them are loaded at once. The Find methods only look and do not
// create or load. Setting a default by text finds the property's type and passes the parsed value
// to the typed overload. DestroyComponentDefinitions deletes the definitions, so pointers handed
// out before it must not be used afterwards.
ComponentDefinition* UserInterfaceManager::RegisterComponentType(const AsciiString& typeName,
                                                                 IComponentBuilder* builder)
{
    // try_emplace leaves an existing entry alone, so the builder stored first for a name stays.
    m_componentBuilders.try_emplace(typeName, builder);
    // A reference to the map's slot, created as null for a new name. Registering a name again
    // returns the same definition, so pointers to it remain good.
    ComponentDefinition*& definition = m_componentDefinitions[typeName];
    if (definition == nullptr)
    {
        definition = new ComponentDefinition();
        definition->SetName(typeName);
    }
    return definition;
}

ComponentDefinition* UserInterfaceManager::FindComponentDefinition(const AsciiString& typeName) const
{
    const auto found = m_componentDefinitions.Find(typeName);
    return found != m_componentDefinitions.end() ? found->second : nullptr;
}

ComponentDefinition* UserInterfaceManager::GetComponentDefinition(const AsciiString& typeName)
{
    ComponentDefinition* definition = FindComponentDefinition(typeName);
    if (definition == nullptr)
    {
        definition = RegisterComponentType(typeName, nullptr);
    }
    // The loading test stops a request made during a definition's own Load from starting it again.
    // Such a caller gets the definition only partly loaded.
    if (!definition->IsLoaded() && !definition->IsLoading())
    {
        definition->Load();
    }
    return definition;
}

// Null means either that the name is unknown or that it was registered without a builder.
IComponentBuilder* UserInterfaceManager::FindComponentBuilder(const AsciiString& typeName) const
{
    const auto found = m_componentBuilders.find(typeName);
    return found != m_componentBuilders.end() ? found->second : nullptr;
}

void UserInterfaceManager::LoadAllComponentDefinitions()
{
    // Loading may register base types; those are loaded on the way.
    for (auto& [name, definition] : m_componentDefinitions)
    {
        // Tested at each step because an earlier Load in this loop may already have loaded this
        // one as a base.
        if (!definition->IsLoaded())
        {
            definition->Load();
        }
    }
}

void UserInterfaceManager::DestroyComponentDefinitions()
{
    DEBUG_LOG_DETAIL("UserInterfaceManager::Destroy> Delete component templates.");
    for (auto& [name, definition] : m_componentDefinitions)
    {
        delete definition;
    }
    m_componentDefinitions.Clear();
    // Builders are only forgotten, not deleted: the manager does not own them.
    m_componentBuilders.clear();
}

void UserInterfaceManager::SetComponentTypeProperty(const AsciiString& typeName, const AsciiString& propertyName,
                                                    const char* value)
{
    ComponentDefinition* definition = GetComponentDefinition(typeName);
    // Checked before the type is asked for, so an unknown property is reported by name and nothing
    // is set.
    if (!definition->HasPropertyDefinition(propertyName))
    {
        DEBUG_PANIC("Component type %s does not have the property %s.", typeName.c_str(), propertyName.c_str());
        return;
    }
    const UIPropertyType::UIPropertyType type = definition->GetPropertyType(propertyName);
    // Turns the runtime type into a compile-time one: the lambda runs with a tag whose type is T.
    // For a float property, the text "300" is parsed as a float and reaches the typed overload as
    // 300.0f.
    const bool handled = UIPropertyType::VisitType(
        type,
        [&](auto tag)
        {
            using T = typename decltype(tag)::type;
            SetComponentTypeProperty<T>(typeName, propertyName, UIPropertyType::StringToValue<T>(value));
        });
    if (!handled)
    {
        DEBUG_PANIC("Property type '%s' not handled.", UIPropertyType::ToEnumString(type).c_str());
    }
}

template <typename T>
void UserInterfaceManager::SetComponentTypeProperty(const AsciiString& typeName, const AsciiString& propertyName,
                                                    const T& value)
{
    // Goes through GetComponentDefinition, so an unregistered type is created and loaded on the
    // way. Unlike the text overload, it does not check here that the property exists.
    GetComponentDefinition(typeName)->SetDefaultValue<T>(propertyName, value);
}

// The template's body is visible only in this file, so other files can link only to the types
// instantiated below. A new property type needs its own line here.
#define VELLUM_TYPE_PROPERTY(T)                                                                                    \
    template void UserInterfaceManager::SetComponentTypeProperty<T>(const AsciiString&, const AsciiString&,       \
                                                                    const T&);
VELLUM_TYPE_PROPERTY(bool)
VELLUM_TYPE_PROPERTY(AsciiString)
VELLUM_TYPE_PROPERTY(Vector3)
VELLUM_TYPE_PROPERTY(Vector2)
VELLUM_TYPE_PROPERTY(float)
VELLUM_TYPE_PROPERTY(ComponentRotation)
VELLUM_TYPE_PROPERTY(int)
VELLUM_TYPE_PROPERTY(Colour)
#undef VELLUM_TYPE_PROPERTY
} // namespace Vellum
