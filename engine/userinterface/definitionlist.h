// A short list of a stored definition (a track's keyframes, a keyframe event's commands): a growable array
// whose first few elements live inside its owner, so the common short list (a track's start and end, an
// event's one command) takes no block of its own; a longer one moves to one block from DefinitionArena, like
// the tables around it. Elements keep their order; a pointer or reference to one stays valid until the list
// grows past its room or the element is erased.
//
// Not a MicroBuffer: that one copies its elements byte by byte and grows on the heap, while these elements
// are objects (keyframes have a vtable, commands own strings) and belong to the screen's arena.
#pragma once

#include "engine/debug/debugreport.h"
#include "engine/types/basictypes.h"
#include "engine/userinterface/definitionarena.h"

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>

namespace Vellum
{
template <typename T, u32 InPlace> class DefinitionList
{
    static_assert(InPlace > 0);

public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    DefinitionList() = default;
    DefinitionList(const DefinitionList& other) { Append(other.begin(), other.end()); }
    DefinitionList(DefinitionList&& other) noexcept { TakeFrom(other); }
    DefinitionList& operator=(const DefinitionList& other)
    {
        if (this != &other)
        {
            clear();
            Append(other.begin(), other.end());
        }
        return *this;
    }
    DefinitionList& operator=(DefinitionList&& other) noexcept
    {
        if (this != &other)
        {
            clear();
            ReleaseBlock();
            TakeFrom(other);
        }
        return *this;
    }
    ~DefinitionList()
    {
        clear();
        ReleaseBlock();
    }

    u32 size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    u32 capacity() const { return m_capacity; }
    // Whether the elements are in the list itself (no block taken).
    bool IsInPlace() const { return m_data == Room(); }

    T* begin() { return m_data; }
    T* end() { return m_data + m_size; }
    const T* begin() const { return m_data; }
    const T* end() const { return m_data + m_size; }
    T* data() { return m_data; }
    const T* data() const { return m_data; }

    T& operator[](u32 index) { return m_data[index]; }
    const T& operator[](u32 index) const { return m_data[index]; }
    // An index at or past the size is a programmer's error: it is reported and the program stops, as an
    // out-of-range vector access would.
    T& at(u32 index)
    {
        CheckIndex(index);
        return m_data[index];
    }
    const T& at(u32 index) const
    {
        CheckIndex(index);
        return m_data[index];
    }

    // Room for count elements in all, so appending up to that many takes no further block.
    void reserve(u32 count)
    {
        if (count > m_capacity)
        {
            Regrow(count);
        }
    }
    void push_back(const T& value) { emplace_back(value); }
    void push_back(T&& value) { emplace_back(std::move(value)); }
    template <typename... Args> T& emplace_back(Args&&... args)
    {
        if (m_size == m_capacity)
        {
            // The value may be an element of this list: build it before the elements move.
            T value(std::forward<Args>(args)...);
            Regrow(m_capacity * 2);
            return *::new (static_cast<void*>(m_data + m_size++)) T(std::move(value));
        }
        return *::new (static_cast<void*>(m_data + m_size++)) T(std::forward<Args>(args)...);
    }
    // Removes one element, the ones after it moving down; returns the position after it.
    T* erase(T* position)
    {
        for (T* next = position + 1; next != end(); ++next)
        {
            *(next - 1) = std::move(*next);
        }
        m_data[--m_size].~T();
        return position;
    }
    // Destroys the elements; the room stays.
    void clear()
    {
        std::destroy(begin(), end());
        m_size = 0;
    }

private:
    // The in-place room's address; elements there are made with placement new before they are read.
    T* Room() { return reinterpret_cast<T*>(m_room); }
    const T* Room() const { return reinterpret_cast<const T*>(m_room); }

    void CheckIndex(u32 index) const
    {
        if (index >= m_size)
        {
            DEBUG_PANIC("DefinitionList::at> index %u is past the %u elements.", index, m_size);
            std::abort();
        }
    }
    void Append(const T* first, const T* last)
    {
        reserve(m_size + u32(last - first));
        for (; first != last; ++first)
        {
            ::new (static_cast<void*>(m_data + m_size++)) T(*first);
        }
    }
    // Moves the elements into a block with room for count (at least the size).
    void Regrow(u32 count)
    {
        T* const block = static_cast<T*>(DefinitionArena::Allocate(size_t(count) * sizeof(T)));
        std::uninitialized_move(begin(), end(), block);
        std::destroy(begin(), end());
        ReleaseBlock();
        m_data = block;
        m_capacity = count;
    }
    void ReleaseBlock()
    {
        if (!IsInPlace())
        {
            DefinitionArena::Free(m_data);
        }
        m_data = Room();
        m_capacity = InPlace;
    }
    // For an empty list with no block of its own.
    void TakeFrom(DefinitionList& other)
    {
        if (other.IsInPlace())
        {
            std::uninitialized_move(other.begin(), other.end(), Room());
            m_size = other.m_size;
            other.clear();
            return;
        }
        m_data = other.m_data;
        m_size = other.m_size;
        m_capacity = other.m_capacity;
        other.m_data = other.Room();
        other.m_size = 0;
        other.m_capacity = InPlace;
    }

    T* m_data = Room();
    u32 m_size = 0;
    u32 m_capacity = InPlace;
    alignas(T) std::byte m_room[InPlace * sizeof(T)];
};
} // namespace Vellum
