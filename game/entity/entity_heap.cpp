// The entity heap: one fixed block reserved at the game's bring-up, from which every entity object is
// allocated, so that making an entity never reaches the global allocator.
#include "engine/debug/debugreport.h"
#include "engine/memory/linkedheap.h"
#include "game/entity/entity.h"

#include <limits>

namespace Pulpstrike
{
Vellum::LinkedHeap* Entity::m_heap = nullptr;
u32 Entity::m_heapSize = 0;

void Entity::CreateHeap(u32 size)
{
    DEBUG_ASSERT(m_heap == 0);
    if (m_heap != nullptr)
    {
        // Replacing the heap would strand every entity still in it.
        return;
    }
    m_heap = new Vellum::LinkedHeap(size);
    m_heapSize = size;
}

void Entity::DestroyHeap()
{
    delete m_heap;
    m_heap = nullptr;
    m_heapSize = 0;
}

bool Entity::HeapExists()
{
    return m_heap != nullptr;
}

void Entity::ResetHeap()
{
    DEBUG_ASSERT(m_heap);
    if (m_heap != nullptr)
    {
        m_heap->Reset();
    }
}

void Entity::PrintHeapStats(bool listBlocks)
{
    DEBUG_ASSERT(m_heap);
    if (m_heap != nullptr)
    {
        m_heap->PrintStats(listBlocks);
    }
}

u32 Entity::GetHeapSize()
{
    return m_heapSize;
}

u32 Entity::GetHeapFree()
{
    DEBUG_ASSERT(m_heap);
    return m_heap != nullptr ? m_heap->GetFreeBytes() : 0;
}

void* Entity::operator new(std::size_t size) noexcept
{
    DEBUG_ASSERT(m_heap);
    void* block = nullptr;
    if (m_heap != nullptr && size <= std::numeric_limits<u32>::max())
    {
        block = m_heap->Alloc(u32(size), nullptr);
    }
    if (block == nullptr)
    {
        DEBUG_PANIC("Failed to allocate memory for an entity.");
    }
    return block;
}

void* Entity::operator new[](std::size_t size) noexcept
{
    return Entity::operator new(size);
}

void* Entity::operator new(std::size_t, void* block) noexcept
{
    DEBUG_ASSERT(block);
    if (block == nullptr)
    {
        DEBUG_PANIC("Failed to allocate memory for an entity.");
    }
    return block;
}

void Entity::operator delete(void* p) noexcept
{
    if (p == nullptr)
    {
        return;
    }
    DEBUG_ASSERT(m_heap);
    if (m_heap != nullptr)
    {
        m_heap->Release(p, false);
    }
}

void Entity::operator delete[](void* p) noexcept
{
    Entity::operator delete(p);
}
} // namespace Pulpstrike
