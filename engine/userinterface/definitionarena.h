// Memory for the definition trees of loaded screens: while a Scope is open on a thread (a screen file being
// built into its tree), the tree's nodes, its name-keyed tables' blocks and its keyframe lists take their
// memory from one arena per screen instead of one heap block each.
//
// Every block, from an arena or from the heap, is released through Free, one by one and from any thread:
// a block knows where it came from. An arena's memory goes back to the heap all at once, when its scope has
// closed and the last of its blocks has been freed, so a node can be deleted, detached, moved to another
// tree or outlive its screen at any time (the editor does all of these); freeing a block only counts it.
// Blocks freed before the arena goes are not reused: editing a loaded tree takes its new memory from the
// heap.
#pragma once

#include "engine/types/basictypes.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

namespace Vellum
{
class DefinitionArena
{
public:
    // Every block is aligned to this.
    static constexpr size_t kAlignment = 16;

    // Opens a new arena for this thread's blocks until the scope closes (the arena open before it, if any,
    // is then open again). Scope(nullptr) sends the blocks back to the heap meanwhile: for work inside a
    // load that makes things which are not the tree (templates fetched on the way).
    class Scope
    {
    public:
        Scope();
        explicit Scope(std::nullptr_t);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

        // The arena this scope opened; null for Scope(nullptr).
        DefinitionArena* GetArena() const { return m_arena; }

    private:
        DefinitionArena* m_previous;
        DefinitionArena* m_arena;
    };

    DefinitionArena(const DefinitionArena&) = delete;
    DefinitionArena& operator=(const DefinitionArena&) = delete;

    // bytes of memory (kAlignment aligned; never null): from this thread's open arena, else from the heap.
    static void* Allocate(size_t bytes);
    // Releases a block from Allocate; null is ignored.
    static void Free(void* block) noexcept;
    // The arena a block came from, or null for a heap block.
    static const DefinitionArena* OwnerOf(const void* block);
    // The arena of this thread's innermost open scope, or null.
    static DefinitionArena* Current();

    // Bytes taken from the heap so far, and the blocks handed out and not yet freed.
    size_t GetReservedBytes() const { return m_reserved; }
    u32 GetLiveBlocks() const
    {
        return m_references.load(std::memory_order_relaxed) - (m_open ? 1u : 0u) - m_prepaid;
    }

private:
    DefinitionArena() = default;
    ~DefinitionArena() = default;

    void* Take(size_t bytes);
    // Starts a chunk that holds at least bytes, kept out of Take's common path.
    __attribute__((noinline)) void AddChunk(size_t bytes);
    // One reference fewer (a block or the open scope); the arena is deleted at the last.
    void Release() noexcept;

    static constexpr size_t kFirstChunkBytes = 16 * 1024;
    static constexpr size_t kLargestChunkBytes = 1024 * 1024;

    // Blocks are counted in ahead, kPrepaidBlocks at a time, by the one thread that takes them while the scope
    // is open; the count never falls below the blocks live, and the scope hands back the rest when it closes.
    static constexpr u32 kPrepaidBlocks = 256;

    std::atomic<u32> m_references{1}; // the open scope, every live block and the prepaid count
    u32 m_prepaid = 0;                // counted in m_references, not yet taken
    bool m_open = true;
    std::vector<std::unique_ptr<std::byte[]>> m_chunks;
    std::byte* m_next = nullptr;
    size_t m_left = 0;
    size_t m_nextChunkBytes = kFirstChunkBytes;
    size_t m_reserved = 0;
};

// A standard allocator over DefinitionArena: any two compare equal, since every block is freed the same way.
template <typename T> struct DefinitionAllocator
{
    using value_type = T;
    static_assert(alignof(T) <= DefinitionArena::kAlignment);

    DefinitionAllocator() = default;
    template <typename U> DefinitionAllocator(const DefinitionAllocator<U>&) noexcept {}

    T* allocate(size_t n) { return static_cast<T*>(DefinitionArena::Allocate(n * sizeof(T))); }
    void deallocate(T* block, size_t) noexcept { DefinitionArena::Free(block); }

    template <typename U> bool operator==(const DefinitionAllocator<U>&) const noexcept { return true; }
};
} // namespace Vellum
