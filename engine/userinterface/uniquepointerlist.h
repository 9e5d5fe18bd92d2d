// A growable array of distinct pointers in the order they were added, with a change counter that every
// successful Add and Remove advances, so a walker can tell that the list changed under it. The list holds
// the pointers only: it never owns, deletes or dereferences what they point to.
#pragma once

#include "engine/debug/debugreport.h"
#include "engine/types/basictypes.h"

#include <limits>

namespace Vellum
{
template <typename T> class UniquePointerList
{
public:
    static constexpr s32 kInitialCapacity = 16;

    UniquePointerList() : m_items(new T*[kInitialCapacity]()) {}
    ~UniquePointerList()
    {
        delete[] m_items;
        m_items = nullptr;
        m_capacity = 0;
        m_count = 0;
    }
    UniquePointerList(const UniquePointerList&) = delete;
    UniquePointerList& operator=(const UniquePointerList&) = delete;

    // The position of pointer, or -1 when the list does not hold it (linear search).
    s32 IndexOf(const T* pointer) const
    {
        for (s32 i = 0; i < m_count; ++i)
        {
            if (m_items[i] == pointer)
            {
                return i;
            }
        }
        return -1;
    }

    bool Contains(const T* pointer) const { return IndexOf(pointer) >= 0; }

    // Appends pointer; false, with nothing changed (the change counter included), when it is held already.
    bool Add(T* pointer)
    {
        if (Contains(pointer))
        {
            return false;
        }
        if (!Reserve(m_count + 1))
        {
            return false;
        }
        m_items[m_count] = pointer;
        ++m_count;
        ++m_changeCount;
        return true;
    }

    // Takes pointer out, the later entries moving down one place; false when the list does not hold it.
    bool Remove(const T* pointer)
    {
        const s32 index = IndexOf(pointer);
        if (index < 0)
        {
            return false;
        }
        for (s32 i = index; i + 1 < m_count; ++i)
        {
            m_items[i] = m_items[i + 1];
        }
        --m_count;
        m_items[m_count] = nullptr;
        ++m_changeCount;
        return true;
    }

    // Makes room for n pointers: nothing when the capacity suffices, else the capacity grows to
    // capacity * 3 / 2 + 1, or to n when that is more. False, with nothing changed, when n cannot be held.
    bool Reserve(s32 n)
    {
        if (m_capacity >= n)
        {
            return true;
        }
        const s64 grown = s64(m_capacity) * 3 / 2 + 1;
        const s64 capacity = grown > n ? grown : s64(n);
        if (capacity > std::numeric_limits<s32>::max())
        {
            DEBUG_LOG("UniquePointerList::Reserve> Sorry, %d pointers do not fit in the list.", n);
            return false;
        }
        T** items = new T*[size_t(capacity)]();
        for (s32 i = 0; i < m_count; ++i)
        {
            items[i] = m_items[i];
        }
        delete[] m_items;
        m_items = items;
        m_capacity = s32(capacity);
        return true;
    }

    // The pointer at index i. An index outside 0 to size - 1 is reported and gives null.
    T* Get(s32 i) const
    {
        DEBUG_ASSERT_MSG(i >= 0 && i < m_count, "Index %ud is out of range 0 - %ud.", i, m_count);
        if (i < 0 || i >= m_count)
        {
            return nullptr;
        }
        return m_items[i];
    }

    s32 GetSize() const { return m_count; }
    s32 GetCapacity() const { return m_capacity; }
    // Advanced by every successful Add and Remove; starts at 0.
    s32 GetModifiedCount() const { return m_changeCount; }

private:
    s32 m_changeCount = 0;
    s32 m_capacity = kInitialCapacity;
    s32 m_count = 0;
    T** m_items; // m_capacity slots from array new; slots at m_count and above are null
};
} // namespace Vellum
