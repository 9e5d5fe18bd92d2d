// One named, typed property of a component: its current value, the value a reset returns to (the loaded
// value), and its wiring. An entry may be wired to an entry of the same type on another component (its
// source link): it then reads and writes through the source and keeps a mirrored copy of the source's
// value. Entries wired to this one (its referencing entries) are brought up to date after every set,
// depth first, in the order they were wired.
//
// Entries live in a UIPropertyMap, which creates them, numbers them and deletes them with itself. A
// source entry that dies first unwires the entries still wired to it (they keep their mirrored values).
// Main thread only.
#pragma once

#include "engine/debug/debugreport.h"
#include "engine/types/asciistring.h"
#include "engine/userinterface/uipropertytype.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>

namespace Vellum
{
class Component;
class UIPropertyMapGeneric;
template <typename T> class UIPropertyMapEntry;
template <typename T> class UIPropertySourceLink;

// The type-independent face of an entry: its name, its type code and its text form.
class UIPropertyMapEntryGeneric
{
public:
    virtual ~UIPropertyMapEntryGeneric() = default;

    // The entry's own stored value in its text form.
    virtual AsciiString ToString() const = 0;
    // Sets the value read from text (a wired entry writes its source).
    virtual void FromString(const AsciiString& text) = 0;

    const AsciiString& GetName() const { return m_name; }
    void SetName(const AsciiString& name) { m_name = name; }
    // 1 to 8; tells which UIPropertyMapEntry<T> this is.
    UIPropertyType::UIPropertyType GetType() const { return m_type; }

protected:
    UIPropertyMapEntryGeneric() = default;
    UIPropertyMapEntryGeneric(const UIPropertyMapEntryGeneric&) = delete;
    UIPropertyMapEntryGeneric& operator=(const UIPropertyMapEntryGeneric&) = delete;

    UIPropertyType::UIPropertyType m_type = UIPropertyType::UIPT_Invalid;
    AsciiString m_name;
};

// Whether storing b over a counts as a change: exact comparison (0 equals -0, a NaN differs from
// everything), strings case-sensitively.
template <typename T> bool UIPropertyValueDiffers(const T& a, const T& b)
{
    if constexpr (std::is_same_v<T, AsciiString>)
    {
        return !a.Equals(b);
    }
    else
    {
        return !(a == b);
    }
}

// Where a wired entry reads and writes: the source component and its entry. Owned by the wired entry.
template <typename T> class UIPropertySourceLink
{
public:
    UIPropertySourceLink(Component* sourceComponent, UIPropertyMapEntry<T>* sourceEntry)
        : m_sourceComponent(sourceComponent), m_sourceEntry(sourceEntry)
    {
    }

    void AttachEntry(UIPropertyMapEntry<T>* entry) { m_sourceEntry->AddReferencingEntry(entry); }
    void DetachEntry(UIPropertyMapEntry<T>* entry) { m_sourceEntry->RemoveReferencingEntry(entry); }
    const T& GetValue() const { return m_sourceEntry->GetValue(); }
    void SetValue(const T& value) { m_sourceEntry->SetValue(value); }
    const T& GetLoadedValue() const { return m_sourceEntry->GetLoadedValue(); }

    Component* GetSourceComponent() const { return m_sourceComponent; }
    UIPropertyMapEntry<T>* GetSourceEntry() const { return m_sourceEntry; }

private:
    Component* m_sourceComponent;         // not owned
    UIPropertyMapEntry<T>* m_sourceEntry; // not owned
};

template <typename T> class UIPropertyMapEntry final : public UIPropertyMapEntryGeneric
{
public:
    UIPropertyMapEntry()
        : m_value(UIPropertyType::DefaultValue<T>()), m_loadedValue(UIPropertyType::DefaultValue<T>())
    {
        m_type = UIPropertyType::Of<T>();
    }
    // Unwires this entry from its source and the entries wired to it from this one.
    ~UIPropertyMapEntry() override
    {
        // Each referencing entry drops its link to this dying source and keeps the value it showed.
        const T last = GetValue();
        ClearReference();
        std::vector<UIPropertyMapEntry*> referencing;
        referencing.swap(m_referencingEntries);
        for (UIPropertyMapEntry* entry : referencing)
        {
            entry->m_value = last;
            delete entry->m_link;
            entry->m_link = nullptr;
        }
    }

    AsciiString ToString() const override { return UIPropertyType::ValueToString<T>(m_value); }
    void FromString(const AsciiString& text) override
    {
        SetValue(UIPropertyType::StringToValue<T>(text.c_str()));
    }

    // The current value: the source's along a chain of links, else the own one.
    const T& GetValue() const { return m_link != nullptr ? m_link->GetValue() : m_value; }
    // A wired entry writes its source. Otherwise stores a value that differs and tells the owning component;
    // either way the entries wired to this one are refreshed afterwards, in wiring order, depth first.
    void SetValue(const T& value)
    {
        if (m_link != nullptr)
        {
            m_link->SetValue(value);
            return;
        }
        if (UIPropertyValueDiffers(m_value, value))
        {
            m_value = value;
            NotifyOwner();
        }
        RefreshReferencingEntries();
    }

    s32 GetIndex() const { return m_index; }
    void SetIndex(s32 index) { m_index = index; }
    UIPropertyMapGeneric* GetOwnerMap() const { return m_ownerMap; }
    void SetOwnerMap(UIPropertyMapGeneric* map) { m_ownerMap = map; }

    // The loaded value becomes the current value (read through the link); the own field is written even
    // while wired and shows again once the link ends.
    void StoreLoadedValue() { m_loadedValue = GetValue(); }
    // The loaded value, along the chain of links.
    const T& GetLoadedValue() const { return m_link != nullptr ? m_link->GetLoadedValue() : m_loadedValue; }
    void RestoreLoadedValue()
    {
        const T loaded = GetLoadedValue(); // a copy: the set may change what the reference names
        SetValue(loaded);
    }

    // Wires this entry to source (replacing any link). Refused with a report, changing nothing, when the
    // source is null, this entry itself, or wired (through any chain) to this entry: a cycle would make
    // every read and write loop. True when wired.
    bool SetReference(Component* sourceComponent, UIPropertyMapEntry* source)
    {
        for (const UIPropertyMapEntry* at = source; at != nullptr;
             at = at->m_link != nullptr ? at->m_link->GetSourceEntry() : nullptr)
        {
            if (at == this)
            {
                DEBUG_ASSERT_MSG(at != this,
                                 "Property '%s' cannot be wired to itself or to a chain that leads back "
                                 "to it. Wiring refused.",
                                 m_name.c_str());
                return false;
            }
        }
        if (source == nullptr)
        {
            DEBUG_ASSERT_MSG(source != nullptr, "Property '%s' cannot be wired to a null source.",
                             m_name.c_str());
            return false;
        }
        ClearReference();
        m_link = new UIPropertySourceLink<T>(sourceComponent, source);
        m_link->AttachEntry(this);
        return true;
    }
    // Ends the link, if any; the own value and loaded value show again.
    void ClearReference()
    {
        if (m_link != nullptr)
        {
            m_link->DetachEntry(this);
            delete m_link;
            m_link = nullptr;
        }
    }
    bool HasReference() const { return m_link != nullptr; }
    const UIPropertySourceLink<T>* GetReference() const { return m_link; }

    void AddReferencingEntry(UIPropertyMapEntry* entry) { m_referencingEntries.push_back(entry); }
    // Removes the first occurrence; the others keep their order.
    void RemoveReferencingEntry(UIPropertyMapEntry* entry)
    {
        const auto found = std::find(m_referencingEntries.begin(), m_referencingEntries.end(), entry);
        if (found != m_referencingEntries.end())
        {
            m_referencingEntries.erase(found);
        }
    }
    const std::vector<UIPropertyMapEntry*>& GetReferencingEntries() const { return m_referencingEntries; }

private:
    void NotifyOwner();
    // Brings each referencing entry's mirror up to date with its source, then its own referencing entries.
    void RefreshReferencingEntries()
    {
        // By index: an owner's change handler may wire or unwire entries while we walk.
        for (size_t i = 0; i < m_referencingEntries.size(); ++i)
        {
            m_referencingEntries[i]->Refresh();
        }
    }
    void Refresh()
    {
        if (m_link != nullptr && UIPropertyValueDiffers(m_value, m_link->GetValue()))
        {
            m_value = m_link->GetValue();
            NotifyOwner();
        }
        RefreshReferencingEntries();
    }

    s32 m_index = -1;
    UIPropertyMapGeneric* m_ownerMap = nullptr;            // not owned
    UIPropertySourceLink<T>* m_link = nullptr;             // owned
    std::vector<UIPropertyMapEntry*> m_referencingEntries; // not owned, in wiring order
    T m_value;
    T m_loadedValue;
};
} // namespace Vellum
