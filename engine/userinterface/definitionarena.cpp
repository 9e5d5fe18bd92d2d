// The definition arena: tagged blocks, chunks bumped through, counted blocks, the thread's open scopes.
#include "engine/userinterface/definitionarena.h"

#include "engine/debug/debugreport.h"

#include <algorithm>
#include <new>

namespace Vellum
{
namespace
{
thread_local DefinitionArena* t_current = nullptr;

// Sits before every block: the arena it came from, or null for the heap, and whether an arena block is still
// live. Its size keeps the block aligned.
struct alignas(DefinitionArena::kAlignment) BlockTag
{
    DefinitionArena* arena;
    u32 live;
};
constexpr u32 kLiveBlock = 0x4C495645u;
constexpr u32 kFreedBlock = 0x44454144u;
static_assert(sizeof(BlockTag) == DefinitionArena::kAlignment);

size_t Rounded(size_t bytes)
{
    return (bytes + DefinitionArena::kAlignment - 1) & ~(DefinitionArena::kAlignment - 1);
}

BlockTag* TagOf(const void* block)
{
    return const_cast<BlockTag*>(static_cast<const BlockTag*>(block) - 1);
}
} // namespace

DefinitionArena::Scope::Scope() : m_previous(t_current), m_arena(new DefinitionArena())
{
    t_current = m_arena;
}

DefinitionArena::Scope::Scope(std::nullptr_t) : m_previous(t_current), m_arena(nullptr)
{
    t_current = nullptr;
}

DefinitionArena::Scope::~Scope()
{
    t_current = m_previous;
    if (m_arena != nullptr)
    {
        // The scope's own reference keeps the count above zero while the unused prepaid part goes back.
        m_arena->m_references.fetch_sub(m_arena->m_prepaid, std::memory_order_relaxed);
        m_arena->m_prepaid = 0;
        m_arena->m_open = false;
        m_arena->Release();
    }
}

DefinitionArena* DefinitionArena::Current()
{
    return t_current;
}

void DefinitionArena::AddChunk(size_t bytes)
{
    // A new chunk (new[] aligns it for kAlignment); the rest of the old one is left unused. A block larger
    // than the chunks grown so far gets a chunk of its own size.
    const size_t size = std::max(m_nextChunkBytes, bytes);
    m_chunks.push_back(std::make_unique_for_overwrite<std::byte[]>(size));
    m_reserved += size;
    m_next = m_chunks.back().get();
    m_left = size;
    m_nextChunkBytes = std::min(m_nextChunkBytes * 2, kLargestChunkBytes);
}

void* DefinitionArena::Take(size_t bytes)
{
    if (bytes > m_left)
    {
        AddChunk(bytes);
    }
    std::byte* const block = m_next;
    m_next += bytes;
    m_left -= bytes;
    if (m_prepaid == 0)
    {
        m_references.fetch_add(kPrepaidBlocks, std::memory_order_relaxed);
        m_prepaid = kPrepaidBlocks;
    }
    --m_prepaid;
    return block;
}

void* DefinitionArena::Allocate(size_t bytes)
{
    const size_t size = sizeof(BlockTag) + Rounded(bytes);
    DefinitionArena* const arena = t_current;
    void* const raw = arena != nullptr ? arena->Take(size) : ::operator new(size);
    BlockTag* const tag = ::new (raw) BlockTag{arena, kLiveBlock};
    return tag + 1;
}

void DefinitionArena::Free(void* block) noexcept
{
    if (block == nullptr)
    {
        return;
    }
    BlockTag* const tag = TagOf(block);
    if (tag->arena == nullptr)
    {
        ::operator delete(static_cast<void*>(tag));
        return;
    }
    // An arena block's memory stays until the arena goes, so freeing it twice can be told apart: it is
    // reported and ignored, for counting it again would let the arena go under blocks still in use.
    if (tag->live != kLiveBlock)
    {
        DEBUG_PANIC("DefinitionArena::Free> a block was freed twice (or was never allocated here).");
        return;
    }
    tag->live = kFreedBlock;
    tag->arena->Release();
}

const DefinitionArena* DefinitionArena::OwnerOf(const void* block)
{
    return block != nullptr ? TagOf(block)->arena : nullptr;
}

void DefinitionArena::Release() noexcept
{
    if (m_references.fetch_sub(1, std::memory_order_acq_rel) == 1)
    {
        delete this;
    }
}
} // namespace Vellum
