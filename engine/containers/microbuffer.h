// A small array that keeps up to N elements inside itself and moves to a heap block only when it holds
// more; the storage under AsciiString and other short lists of plain, byte-copyable elements.
#pragma once

#include "engine/debug/debugreport.h"
#include "engine/types/basictypes.h"

#include <cstring>
#include <type_traits>

namespace Vellum
{
// Elements are moved with memcpy, never constructed or destroyed one by one: T must be trivially copyable.
// While Count() <= N the elements live in place; above N they live in a block from the tracked heap
// (new[] / delete[]) that this buffer owns, and the in-place area holds the block pointer and its capacity.
template <typename T, u32 N> class MicroBuffer
{
    static_assert(N > 0, "a micro buffer needs room for at least one element in place");
    static_assert(std::is_trivially_copyable_v<T>, "elements are copied byte by byte");

public:
    MicroBuffer() : m_count(0) {}

    explicit MicroBuffer(u32 count) : m_count(0) { Resize(count, 0); }

    MicroBuffer(const MicroBuffer& other) : m_count(0) { CopyFrom(other); }

    // Takes over the other buffer's block; the other buffer is left empty.
    MicroBuffer(MicroBuffer&& other) noexcept : m_count(other.m_count)
    {
        std::memcpy(static_cast<void*>(&m_storage), &other.m_storage, sizeof(m_storage));
        other.m_count = 0;
    }

    ~MicroBuffer() { Resize(0, 0); }

    MicroBuffer& operator=(const MicroBuffer& other)
    {
        if (this != &other)
        {
            CopyFrom(other);
        }
        return *this;
    }

    MicroBuffer& operator=(MicroBuffer&& other) noexcept
    {
        if (this != &other)
        {
            Resize(0, 0);
            m_count = other.m_count;
            std::memcpy(static_cast<void*>(&m_storage), &other.m_storage, sizeof(m_storage));
            other.m_count = 0;
        }
        return *this;
    }

    u32 Count() const { return m_count; }
    bool IsInPlace() const { return m_count <= N; }
    // Elements the current storage holds: N in place, the block's size on the heap.
    u32 Capacity() const { return IsInPlace() ? N : m_storage.heap.capacity; }

    T* Data() { return IsInPlace() ? m_storage.inPlace : m_storage.heap.data; }
    const T* Data() const { return IsInPlace() ? m_storage.inPlace : m_storage.heap.data; }

    // An index at or past Count() is reported; the access then goes to a scratch element outside the
    // buffer's storage, so nothing of the buffer is read or overwritten.
    T& operator[](u32 idx)
    {
        if (idx < Count())
        {
            return Data()[idx];
        }
        DEBUG_ASSERT(idx < Count());
        return Scratch();
    }

    const T& operator[](u32 idx) const
    {
        if (idx < Count())
        {
            return Data()[idx];
        }
        DEBUG_ASSERT(idx < Count());
        return Scratch();
    }

    // Sets the count to newCount, keeping the first min(old, new) elements; elements past the old count are
    // unspecified. A heap block is kept while newCount < capacity <= newCount + slack; any other change of
    // heap size reallocates to exactly newCount, so there is never spare room after growth.
    void Resize(u32 newCount, u32 slack)
    {
        const u32 oldCount = m_count;
        if (newCount == oldCount)
        {
            return;
        }
        if (oldCount <= N)
        {
            if (newCount > N)
            {
                T* block = new T[newCount];
                std::memcpy(static_cast<void*>(block), m_storage.inPlace, size_t(oldCount) * sizeof(T));
                m_storage.heap.data = block;
                m_storage.heap.capacity = newCount;
            }
        }
        else if (newCount <= N)
        {
            T* block = m_storage.heap.data;
            std::memcpy(static_cast<void*>(m_storage.inPlace), block, size_t(newCount) * sizeof(T));
            delete[] block;
        }
        else
        {
            const u32 capacity = m_storage.heap.capacity;
            const bool keepBlock = newCount < capacity && u64(capacity) <= u64(newCount) + slack;
            if (!keepBlock)
            {
                T* oldBlock = m_storage.heap.data;
                T* block = new T[newCount];
                const u32 keep = oldCount < newCount ? oldCount : newCount;
                std::memcpy(static_cast<void*>(block), oldBlock, size_t(keep) * sizeof(T));
                delete[] oldBlock;
                m_storage.heap.data = block;
                m_storage.heap.capacity = newCount;
            }
        }
        m_count = newCount;
    }

private:
    void CopyFrom(const MicroBuffer& other)
    {
        // Both in place (the common case of short strings): the whole in-place area in one fixed-size copy;
        // the bytes past the source's count are unspecified anyway.
        if (m_count <= N && other.m_count <= N)
        {
            std::memcpy(static_cast<void*>(&m_storage), &other.m_storage, sizeof(m_storage));
            m_count = other.m_count;
            return;
        }
        // Without slack a changed heap size always reallocates, so the copy owns a block of exactly the
        // source's count; an equal count keeps the storage it has.
        Resize(other.m_count, 0);
        std::memcpy(static_cast<void*>(Data()), other.Data(), size_t(other.m_count) * sizeof(T));
    }

    static T& Scratch()
    {
        static thread_local T s_scratch;
        s_scratch = T();
        return s_scratch;
    }

    struct HeapBlock
    {
        T* data;
        u32 capacity;
    };

    union Storage
    {
        // The heap fields start cleared: an empty buffer never reads them, but the compiler cannot tell.
        Storage() : heap{nullptr, 0} {}
        T inPlace[N];
        HeapBlock heap;
    };

    // The count follows the storage, so the bytes after it are tail padding: an owner that holds the
    // buffer as a [[no_unique_address]] member may put a u32 of its own there (AsciiString's hash does).
    Storage m_storage;
    u32 m_count;
};
} // namespace Vellum
