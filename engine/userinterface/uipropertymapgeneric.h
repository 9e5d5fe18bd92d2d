// The type-independent part of a component's table of properties of one value type: its owner, name, type
// code and entry count, and the path by which an entry tells its component that its value changed.
#pragma once

#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"
#include "engine/userinterface/uipropertymapentry.h"

namespace Vellum
{
class UIPropertyMapGeneric
{
public:
    u32 GetSize() const { return m_iSize; }
    u32 GetCapacity() const { return m_capacity; }
    const AsciiString& GetName() const { return m_name; }
    void SetName(const AsciiString& name) { m_name = name; }
    UIPropertyType::UIPropertyType GetType() const { return m_type; }
    bool HasOwner() const { return m_owner != nullptr; }
    Component* GetOwner() const { return m_owner; }

    // The entry at index; null (after the assertion) for an index not below the size.
    UIPropertyMapEntryGeneric* GetEntry(u32 index) const;
    // Calls the owner's OnPropertyChanged with entry; nothing without an owner.
    void NotifyPropertyChanged(const UIPropertyMapEntryGeneric* entry) const;

protected:
    UIPropertyMapGeneric() = default;
    ~UIPropertyMapGeneric() = default;
    UIPropertyMapGeneric(const UIPropertyMapGeneric&) = delete;
    UIPropertyMapGeneric& operator=(const UIPropertyMapGeneric&) = delete;

    Component* m_owner = nullptr; // not owned: the component that holds this map
    AsciiString m_name;
    u32 m_capacity = 0;
    u32 m_iSize = 0;
    UIPropertyType::UIPropertyType m_type = UIPropertyType::UIPT_Invalid;
    UIPropertyMapEntryGeneric** m_entries = nullptr; // the same array as the typed map's m_ppData
};

template <typename T> void UIPropertyMapEntry<T>::NotifyOwner()
{
    if (m_ownerMap != nullptr && m_ownerMap->HasOwner())
    {
        m_ownerMap->NotifyPropertyChanged(this);
    }
}
} // namespace Vellum
