// A one-pointer handle to one of a component's own property entries, so component code reads and writes a
// property without looking it up by name. Copies share the entry; the handle owns nothing and stays valid
// as long as the component that holds the entry.
#pragma once

#include "engine/debug/debugreport.h"
#include "engine/userinterface/uipropertymapentry.h"

namespace Vellum
{
template <typename T> class UIPropertyRef
{
public:
    UIPropertyRef() = default;
    UIPropertyRef(UIPropertyMapEntry<T>* entry) : m_entry(entry) {}

    // Binds to the component's property of that name, created holding value when missing
    // (Component::AddProperty<T>). Defined with Component.
    void Register(Component* owner, const AsciiString& name, const T& value);

    UIPropertyMapEntry<T>* GetEntry() const { return m_entry; }
    bool IsNull() const { return m_entry == nullptr; }
    // Identity, never name or value.
    bool operator==(const UIPropertyMapEntryGeneric* entry) const { return m_entry == entry; }

    // The entry's value (its source's when wired). A null handle reports and gives T's default.
    const T& GetValue() const
    {
        if (m_entry == nullptr)
        {
            DEBUG_ASSERT_MSG(m_entry != nullptr, "Reading a property through a null UIPropertyRef.");
            return UIPropertyType::DefaultValue<T>();
        }
        return m_entry->GetValue();
    }
    // The entry's SetValue. A null handle reports and sets nothing.
    void SetValue(const T& value) const
    {
        if (m_entry == nullptr)
        {
            DEBUG_ASSERT_MSG(m_entry != nullptr, "Setting a property through a null UIPropertyRef.");
            return;
        }
        m_entry->SetValue(value);
    }

private:
    UIPropertyMapEntry<T>* m_entry = nullptr; // not owned
};
} // namespace Vellum
