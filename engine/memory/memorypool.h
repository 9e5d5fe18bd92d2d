// A fixed number of objects of one type, all built when the pool is made, handed out and taken back in
// constant time through a stack of free pointers. Objects are not rebuilt between uses: a caller gets an
// object back as the last user left it.
#pragma once

#include "engine/debug/debugreport.h"
#include "engine/types/basictypes.h"

#include <cstdint>
#include <new>

namespace Vellum
{
// Every object starts 16 bytes after the previous one's start or a multiple of that, so each one the pool
// hands out is 16-byte aligned (objects with virtual tables and vector members live in pools).
constexpr u32 kMemoryPoolAlignment = 16;

// Raw storage for pools: 16-byte aligned, from the global operator new[]; null when the memory is not
// there. Give it back with MemoryPoolFreeStorage.
void* MemoryPoolAllocateStorage(size_t bytes);
void MemoryPoolFreeStorage(void* storage);

// Used by one thread at a time; takes no lock.
template <typename T> class MemoryPool
{
public:
    static_assert(alignof(T) <= kMemoryPoolAlignment, "pool objects are aligned to 16 bytes at most");
    // The distance between two objects of the pool.
    static constexpr size_t kSlotSize =
        (sizeof(T) + kMemoryPoolAlignment - 1) / kMemoryPoolAlignment * kMemoryPoolAlignment;

    // Builds size objects with T's default constructor. A size of 0 is reported. name is kept, not copied.
    MemoryPool(u32 size, const char* name);
    // Destroys every object, handed out or not.
    ~MemoryPool() { Destroy(); }
    MemoryPool(const MemoryPool&) = delete;
    MemoryPool& operator=(const MemoryPool&) = delete;

    // Builds the objects and the free stack (after destroying those of an earlier Init).
    void Init(u32 count);
    // The most recently returned free object, or null when every object is in use.
    T* Alloc();
    // Returns an object. One that is not of this pool, or is not handed out, is reported and ignored.
    void Free(T* object);
    u32 GetCapacity() const { return m_capacity; }
    u32 GetUsedCount() const { return m_capacity - m_top; }
    const char* GetName() const { return m_name; }
    // Destroys all objects and frees the storage; the pool then holds nothing.
    void Destroy();

private:
    T* ObjectAt(u32 index) const
    {
        return reinterpret_cast<T*>(reinterpret_cast<u8*>(m_pool) + index * kSlotSize);
    }
    // The object's index, or the capacity for a pointer that is not one of the pool's objects.
    u32 IndexOf(const T* object) const;
    // One byte per object after the free stack: 1 while the object is handed out.
    u8* InUseFlags() const { return reinterpret_cast<u8*>(m_objects + m_capacity); }

    const char* m_name;
    T* m_pool = nullptr;     // the first object; the others follow kSlotSize bytes apart
    T** m_objects = nullptr; // the free stack: slots 0 to m_top - 1 hold the free objects
    u32 m_top = 0;
    u32 m_capacity = 0;
};

template <typename T> MemoryPool<T>::MemoryPool(u32 size, const char* name) : m_name(name)
{
    DEBUG_ASSERT(size > 0);
    Init(size);
}

template <typename T> void MemoryPool<T>::Init(u32 count)
{
    Destroy();
    void* storage = MemoryPoolAllocateStorage(size_t(count) * kSlotSize);
    m_pool = static_cast<T*>(storage);
    DEBUG_ASSERT(m_pool);
    m_objects = static_cast<T**>(MemoryPoolAllocateStorage(size_t(count) * (sizeof(T*) + 1)));
    DEBUG_ASSERT(m_objects);
    if (m_pool == nullptr || m_objects == nullptr)
    {
        // Without both arrays the pool stays empty: every Alloc returns null.
        MemoryPoolFreeStorage(m_pool);
        MemoryPoolFreeStorage(m_objects);
        m_pool = nullptr;
        m_objects = nullptr;
        return;
    }
    m_capacity = count;
    for (u32 i = 0; i < count; ++i)
    {
        new (static_cast<u8*>(storage) + i * kSlotSize) T();
        m_objects[i] = ObjectAt(i);
        InUseFlags()[i] = 0;
    }
    m_top = count;
}

template <typename T> T* MemoryPool<T>::Alloc()
{
    if (m_top == 0)
    {
        return nullptr;
    }
    --m_top;
    T* object = m_objects[m_top];
    InUseFlags()[IndexOf(object)] = 1;
    return object;
}

template <typename T> u32 MemoryPool<T>::IndexOf(const T* object) const
{
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(m_pool);
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(object);
    if (m_pool == nullptr || address < first)
    {
        return m_capacity;
    }
    const std::uintptr_t offset = address - first;
    if (offset % kSlotSize != 0 || offset / kSlotSize >= m_capacity)
    {
        return m_capacity;
    }
    return u32(offset / kSlotSize);
}

template <typename T> void MemoryPool<T>::Free(T* object)
{
    const u32 index = IndexOf(object);
    const bool isPoolObject = index < m_capacity;
    if (!isPoolObject)
    {
        DEBUG_ASSERT_MSG(isPoolObject, "Memory pool '%s': the returned object does not belong to this pool.",
                         m_name);
        return;
    }
    const bool isHandedOut = InUseFlags()[index] != 0;
    if (!isHandedOut)
    {
        DEBUG_ASSERT_MSG(isHandedOut, "Memory pool '%s': the returned object is not handed out.", m_name);
        return;
    }
    if (m_top < m_capacity)
    {
        InUseFlags()[index] = 0;
        m_objects[m_top] = object;
        ++m_top;
    }
}

template <typename T> void MemoryPool<T>::Destroy()
{
    if (m_pool != nullptr)
    {
        for (u32 i = 0; i < m_capacity; ++i)
        {
            ObjectAt(i)->~T();
        }
    }
    MemoryPoolFreeStorage(m_pool);
    MemoryPoolFreeStorage(m_objects);
    m_pool = nullptr;
    m_objects = nullptr;
    m_top = 0;
    m_capacity = 0;
}
} // namespace Vellum
