// Definition nodes: the UI editor link's edits of explicit property values per SKU and its reads of them.
#include "engine/debug/debugreport.h"
#include "engine/userinterface/componentdefinition.h"
#include "engine/userinterface/componentinstantiationdefinition.h"

namespace Vellum
{
// The template check comes first because the declared type decides which typed table is searched.
// A value stored through SetPropertyValue with another T sits in a different table and is not
// found here.
bool ComponentInstantiationDefinition::HasExplicitProperty(const AsciiString& name) const
{
    if (!HasTemplateProperty(name))
    {
        return false;
    }
    const UIPropertyType::UIPropertyType type = GetPropertyType(name);
    bool found = false;
    // VisitType turns the runtime type into a compile-time one: the tag's nested type selects the
    // HasExplicitProperty<T> to call. For a type it does not handle, found stays false.
    const bool handled = UIPropertyType::VisitType(
        type, [&](auto tag) { found = HasExplicitProperty<typename decltype(tag)::type>(name); });
    if (!handled)
    {
        DEBUG_PANIC("Property type '%s' not handled.", UIPropertyType::ToEnumString(type).c_str());
    }
    return found;
}

template <typename T>
void ComponentInstantiationDefinition::SetPropertyValue(const AsciiString& name, const T& value,
                                                        const AsciiString& sku)
{
    // The id lives in m_id; a generic property of that name would never be read.
    DEBUG_ASSERT(!name.Equals("id"));
    // The assertion reports the mistake; this return is what keeps the value out of the table.
    if (name.Equals("id"))
    {
        return;
    }
    // The subscript creates the record on first use. Values under other SKUs of the same record
    // stay as they are.
    m_propertyValues.GetMap<T>()[name].SetSkuValue(value, sku);
}

template <typename T>
void ComponentInstantiationDefinition::RemovePropertyValue(const AsciiString& name, const AsciiString& sku)
{
    auto& map = m_propertyValues.GetMap<T>();
    const auto found = map.Find(name);
    if (found == map.end())
    {
        return;
    }
    // The result is not needed: when the SKU had no value, the check below still runs and clears a
    // record that was already empty.
    found->second.RemoveSkuValue(sku);
    // With one value left and no aliases, removing it erases the record, and reads go to the
    // template's default again. An emptied record left behind would still make GetPropertyValue
    // take its explicit branch. A record with aliases stays.
    if (found->second.CanBeRemoved())
    {
        DEBUG_LOG("Property %s has no more explicit values, and it has no aliases. Removed.", name.c_str());
        map.Erase(found);
    }
}

template <typename T>
const T& ComponentInstantiationDefinition::GetPropertyValueRef(const AsciiString& name,
                                                               const AsciiString& sku) const
{
    const auto& map = m_propertyValues.GetMap<T>();
    const auto found = map.Find(name);
    if (found != map.end())
    {
        return *found->second.GetValue(name, sku, m_template);
    }
    if (m_template == nullptr)
    {
        DEBUG_PANIC("The property definition template does not exist. Default returned.");
        return UIPropertyType::DefaultValue<T>();
    }
    return m_template->GetDefaultValue<T>(name);
}

// Unlike GetPropertyValueRef, this does not follow the fallback chain. If a float record holds 2
// only under "~default", asking for a SKU that falls back to it gives 2 there, but here reports a
// missing value and gives the static default.
template <typename T>
T ComponentInstantiationDefinition::GetPropertyValue(const AsciiString& name, const AsciiString& sku) const
{
    if (HasExplicitProperty<T>(name))
    {
        return GetProperty<T>(name).GetSkuValue(sku);
    }
    if (m_template == nullptr)
    {
        DEBUG_PANIC("The property definition template does not exist. Default returned.");
        return UIPropertyType::DefaultValue<T>();
    }
    DEBUG_WARNING("The property %s does not have an explicit definition. Template default returned.",
                  name.c_str());
    return m_template->GetDefaultValue<T>(name);
}

// Without a record, GetProperty supplies an empty one, so the answer is false. Fallback SKUs are
// not consulted: a value the SKU merely inherits does not count.
template <typename T>
bool ComponentInstantiationDefinition::HasPropertySkuValue(const AsciiString& name,
                                                           const AsciiString& sku) const
{
    return GetProperty<T>(name).HasSkuValue(sku);
}

// The header only declares these templates and their bodies are in this source file, so other
// sources can link only against the instantiations made here. A new templated operation defined
// here needs its own entry in the macro.
#define VELLUM_DEFINITION_EDITING(T)                                                                         \
    template void ComponentInstantiationDefinition::SetPropertyValue<T>(const AsciiString&, const T&,        \
                                                                        const AsciiString&);                 \
    template void ComponentInstantiationDefinition::RemovePropertyValue<T>(const AsciiString&,               \
                                                                           const AsciiString&);              \
    template const T& ComponentInstantiationDefinition::GetPropertyValueRef<T>(const AsciiString&,           \
                                                                               const AsciiString&) const;    \
    template T ComponentInstantiationDefinition::GetPropertyValue<T>(const AsciiString&, const AsciiString&) \
        const;                                                                                               \
    template bool ComponentInstantiationDefinition::HasPropertySkuValue<T>(const AsciiString&,               \
                                                                           const AsciiString&) const;
// One line per value type. Using an operation from another source file with a type not listed
// compiles but fails to link.
VELLUM_DEFINITION_EDITING(bool)
VELLUM_DEFINITION_EDITING(AsciiString)
VELLUM_DEFINITION_EDITING(Vector3)
VELLUM_DEFINITION_EDITING(Vector2)
VELLUM_DEFINITION_EDITING(float)
VELLUM_DEFINITION_EDITING(ComponentRotation)
VELLUM_DEFINITION_EDITING(int)
VELLUM_DEFINITION_EDITING(Colour)
#undef VELLUM_DEFINITION_EDITING
} // namespace Vellum
