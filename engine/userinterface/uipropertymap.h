// A component's ordered, growable table of the properties of one value type T. The table owns its entries;
// they are created by AddEntry, never move (pointers to them stay valid) and are deleted only with the
// table. Names are unique ignoring the case of A to Z; entry i has index i.
#pragma once

#include "engine/debug/debugreport.h"
#include "engine/userinterface/uipropertymapgeneric.h"

#include <cstring>

namespace Vellum
{
template <typename T> class UIPropertyMap final : public UIPropertyMapGeneric
{
public:
    UIPropertyMap() { m_type = UIPropertyType::Of<T>(); }
    ~UIPropertyMap()
    {
        for (u32 i = 0; i < m_iSize; ++i)
        {
            delete m_ppData[i];
        }
        delete[] m_ppData;
        m_ppData = nullptr;
        m_entries = nullptr;
    }

    // Eight slots, the name and the owner: what a component does once per map.
    void Init(Component* owner, const char* name)
    {
        Init(8);
        m_name = name;
        m_owner = owner;
    }
    // Allocates capacity slots. A second Init is reported and changes nothing.
    void Init(u32 capacity)
    {
        if (m_ppData != nullptr)
        {
            DEBUG_ASSERT_MSG(m_ppData == NULL, "Double-init. Should not happen.");
            return;
        }
        m_ppData = new UIPropertyMapEntry<T>*[capacity];
        m_entries = reinterpret_cast<UIPropertyMapEntryGeneric**>(m_ppData);
        m_capacity = capacity;
        m_iSize = 0;
    }
    // Grows to capacity * 3 / 2 + 1 slots (at least required) when fewer than required are allocated.
    void Reserve(u32 required)
    {
        if (m_capacity >= required)
        {
            return;
        }
        u32 capacity = m_capacity * 3 / 2 + 1;
        if (capacity < required)
        {
            capacity = required;
        }
        UIPropertyMapEntry<T>** data = new UIPropertyMapEntry<T>*[capacity];
        if (m_iSize > 0)
        {
            std::memcpy(data, m_ppData, m_iSize * sizeof(*data));
        }
        delete[] m_ppData;
        m_ppData = data;
        m_entries = reinterpret_cast<UIPropertyMapEntryGeneric**>(m_ppData);
        m_capacity = capacity;
    }

    // The first entry whose name equals name ignoring case; index untouched when there is none.
    bool FindIndex(const AsciiString& name, u32* index) const
    {
        for (u32 i = 0; i < m_iSize; ++i)
        {
            if (m_ppData[i]->GetName().EqualsNoCase(name))
            {
                if (index != nullptr)
                {
                    *index = i;
                }
                return true;
            }
        }
        return false;
    }
    // The entry of that name; a missing one reports the panic "Could not find property '<name>'" and gives
    // null.
    UIPropertyMapEntry<T>* Find(const AsciiString& name) const
    {
        u32 index = 0;
        if (FindIndex(name, &index))
        {
            return m_ppData[index];
        }
        DEBUG_PANIC("Could not find property '%s'", name.c_str());
        return nullptr;
    }
    // The entry at index; null (after the assertion) for an index not below the size.
    UIPropertyMapEntry<T>* GetEntry(u32 index) const
    {
        if (index >= m_iSize)
        {
            DEBUG_ASSERT_MSG(index < m_iSize, "iIndex >= 0 && iIndex < m_iSize");
            return nullptr;
        }
        return m_ppData[index];
    }
    UIPropertyMapEntry<T>* operator[](u32 index) const { return GetEntry(index); }

    // A new entry holding value (also as its loaded value), notifying nobody. A name already held in any
    // letter case reports "Property '<name>' already exists." and gives the existing entry unchanged.
    UIPropertyMapEntry<T>* AddEntry(const AsciiString& name, T value)
    {
        u32 existing = 0;
        const bool bExists = FindIndex(name, &existing);
        if (bExists)
        {
            DEBUG_ASSERT_MSG(!bExists, "Property '%s' already exists.", name.c_str());
            return m_ppData[existing];
        }
        if (m_ppData == nullptr)
        {
            Init(8);
        }
        Reserve(m_iSize + 1);
        const u32 index = m_iSize++;
        UIPropertyMapEntry<T>* entry = new UIPropertyMapEntry<T>();
        m_ppData[index] = entry;
        entry->SetName(name);
        entry->SetValue(value);
        entry->SetIndex(s32(index));
        entry->StoreLoadedValue();
        entry->SetOwnerMap(this);
        return entry;
    }

private:
    UIPropertyMapEntry<T>** m_ppData = nullptr; // owned
};
} // namespace Vellum
