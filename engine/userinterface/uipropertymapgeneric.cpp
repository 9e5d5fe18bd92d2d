// The type-independent part of a component's property tables.
#include "engine/userinterface/uipropertymapgeneric.h"

#include "engine/userinterface/component.h"

namespace Vellum
{
// Bounds-checks access to the entry array and passes an entry's change on to the owning component.
// Without an owner the notification is dropped, so a map can be filled before it has one.
UIPropertyMapEntryGeneric* UIPropertyMapGeneric::GetEntry(u32 index) const
{
    if (index >= m_iSize)
    {
        DEBUG_ASSERT_MSG(index < m_iSize, "iIndex >= 0 && iIndex < m_iSize");
        return nullptr;
    }
    return m_entries[index];
}

void UIPropertyMapGeneric::NotifyPropertyChanged(const UIPropertyMapEntryGeneric* entry) const
{
    if (m_owner != nullptr)
    {
        m_owner->OnPropertyChanged(entry);
    }
}
} // namespace Vellum
