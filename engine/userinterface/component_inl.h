// The template half of Component: properties by name and type, and the per-map passes.
#pragma once

#include "engine/userinterface/componentdefinition.h"

namespace Vellum
{
// Reuses the type selection of the const overload. The cast only takes away the const that was
// added for the call, since this overload runs on a non-const component.
template <typename T> UIPropertyMap<T>& Component::GetPropertyMap()
{
    return const_cast<UIPropertyMap<T>&>(static_cast<const Component*>(this)->GetPropertyMap<T>());
}

// Selects the member map at compile time, so the lookup has no runtime cost. The last branch
// serves Colour; an unsupported type also lands there and fails to compile, because the map's type
// does not match the return type.
template <typename T> const UIPropertyMap<T>& Component::GetPropertyMap() const
{
    if constexpr (std::is_same_v<T, bool>)
        return m_boolProperties;
    else if constexpr (std::is_same_v<T, AsciiString>)
        return m_stringProperties;
    else if constexpr (std::is_same_v<T, Vector3>)
        return m_vector3Properties;
    else if constexpr (std::is_same_v<T, Vector2>)
        return m_vector2Properties;
    else if constexpr (std::is_same_v<T, float>)
        return m_floatProperties;
    else if constexpr (std::is_same_v<T, ComponentRotation>)
        return m_rotationProperties;
    else if constexpr (std::is_same_v<T, int>)
        return m_intProperties;
    else
        return m_colourProperties;
}

// Shared lookup behind GetProperty and FindOrAddProperty. The entry argument is optional; when
// given it is always written, with null on a miss, so callers never read a stale pointer.
template <typename T>
bool Component::FindProperty(const UIPropertyMap<T>& map, const AsciiString& name,
                             UIPropertyMapEntry<T>** entry) const
{
    // The result is ignored on purpose of the lookup: a reserved name is checked here, yet the
    // search still runs and reports what the map holds.
    IsReservedName(name, "id is no longer a generic property, use GetId");
    u32 index = 0;
    const bool found = map.FindIndex(name, &index);
    if (entry != nullptr)
    {
        *entry = found ? map.GetEntry(index) : nullptr;
    }
    return found;
}

// The return value tells whether the property was there before the call, not whether the call
// succeeded. An existing property keeps its value and the value argument is ignored; a new one
// starts with it.
template <typename T>
bool Component::FindOrAddProperty(const AsciiString& name, const T& value, UIPropertyMapEntry<T>** entry)
{
    UIPropertyMapEntry<T>* found = nullptr;
    const bool existed = FindProperty<T>(GetPropertyMap<T>(), name, &found);
    // The id lives in GetId/SetId: a property of that name is never added.
    if (!existed && !IsIdName(name))
    {
        found = GetPropertyMap<T>().AddEntry(name, value);
    }
    // For an id name that is not in the map the entry is null while the result is false, so false
    // alone does not prove that something was added.
    if (entry != nullptr)
    {
        *entry = found;
    }
    return existed;
}

// Returns the existing entry, with its old value, when the name is already taken. The result is
// null for an id name that the map does not hold.
template <typename T> UIPropertyMapEntry<T>* Component::AddProperty(const AsciiString& name, const T& value)
{
    UIPropertyMapEntry<T>* entry = nullptr;
    FindOrAddProperty<T>(name, value, &entry);
    return entry;
}

// For properties that must exist: a miss is reported with name, type and component type. If
// execution continues after the report, the caller receives a reference wrapping a null entry.
template <typename T> UIPropertyRef<T> Component::GetProperty(const AsciiString& name) const
{
    UIPropertyMapEntry<T>* entry = nullptr;
    if (!FindProperty<T>(GetPropertyMap<T>(), name, &entry))
    {
        DEBUG_PANIC("Could not find property %s, type %s, in component %s", name.c_str(),
                    UIPropertyType::ToEnumString(GetPropertyMap<T>().GetType()).c_str(),
                    GetTypeInfo() != nullptr ? GetTypeInfo()->GetName().c_str() : "");
    }
    return UIPropertyRef<T>(entry);
}

// The quiet counterpart of GetProperty for optional properties. It searches the map directly, so
// neither a miss nor a reserved name is reported.
template <typename T> UIPropertyRef<T> Component::GetPropertyIfPresent(const AsciiString& name) const
{
    u32 index = 0;
    const UIPropertyMap<T>& map = GetPropertyMap<T>();
    return UIPropertyRef<T>(map.FindIndex(name, &index) ? map.GetEntry(index) : nullptr);
}

// Changes existing properties only. An unknown name is ignored without a message, so code that may
// meet a new name has to use SetOrAddProperty.
template <typename T> void Component::SetProperty(const AsciiString& name, T value)
{
    if (IsReservedName(name, "id is no longer a generic property, use SetId"))
    {
        return;
    }
    UIPropertyMapEntry<T>* entry = GetPropertyMap<T>().Find(name);
    if (entry != nullptr)
    {
        entry->SetValue(value);
    }
}

// The test for presence decides the path because SetProperty alone would drop a new name, and
// FindOrAddProperty alone would leave an existing value unchanged.
template <typename T> void Component::SetOrAddProperty(const AsciiString& name, T value)
{
    if (HasProperty<T>(name))
    {
        SetProperty<T>(name, value);
    }
    else
    {
        FindOrAddProperty<T>(name, value, nullptr);
    }
}

// Takes the record's current value, or the definition's default when there is none and the caller
// allows it. For a record without a current value and a default of 5, the property becomes 5 with
// useDefinitionDefault set and is left untouched without it.
template <typename T>
void Component::ApplyLoadedPropertyValue(const AsciiString& name,
                                         const ComponentInstantiationDefinition::Property<T>& loaded,
                                         bool useDefinitionDefault)
{
    const T* value = loaded.FindCurrentValue();
    if (value == nullptr)
    {
        if (!useDefinitionDefault || m_definition == nullptr)
        {
            return;
        }
        value = &m_definition->GetDefaultValue<T>(name);
    }
    // A name whose type cannot be determined is skipped before the write, because SetOrAddProperty
    // would otherwise create a property for it.
    if (GetPropertyType(name) == UIPropertyType::UIPT_Invalid)
    {
        DEBUG_LOG("Sorry, could not determine property type of property \"%s\"", name.c_str());
        return;
    }
    SetOrAddProperty<T>(name, *value);
}

// Makes the present value of each entry the one that RestoreLoadedValues goes back to. Both return
// the number of entries visited, not the number changed.
template <typename T> u32 Component::StoreLoadedValues(UIPropertyMap<T>& map)
{
    for (u32 i = 0; i < map.GetSize(); ++i)
    {
        map.GetEntry(i)->StoreLoadedValue();
    }
    return map.GetSize();
}

template <typename T> u32 Component::RestoreLoadedValues(UIPropertyMap<T>& map)
{
    for (u32 i = 0; i < map.GetSize(); ++i)
    {
        map.GetEntry(i)->RestoreLoadedValue();
    }
    return map.GetSize();
}

// Existing properties of the target are overwritten and missing ones are added. Properties that
// only the target has are left alone, so this merges and does not make the two maps equal.
template <typename T>
u32 Component::CopyPropertyValuesTo(const UIPropertyMap<T>& map, Component* target) const
{
    for (u32 i = 0; i < map.GetSize(); ++i)
    {
        const UIPropertyMapEntry<T>* entry = map.GetEntry(i);
        if (target->HasProperty<T>(entry->GetName()))
        {
            target->SetProperty<T>(entry->GetName(), entry->GetValue());
        }
        else
        {
            target->AddProperty<T>(entry->GetName(), entry->GetValue());
        }
    }
    return map.GetSize();
}

// Binds the reference to the owner's entry and creates the entry if needed. The value is only an
// initial one: if the owner already has the property, its current value survives.
template <typename T>
void UIPropertyRef<T>::Register(Component* owner, const AsciiString& name, const T& value)
{
    m_entry = owner->AddProperty<T>(name, value);
}
} // namespace Vellum
