// Blocks for the packet arrays of one screen-file read: a loader owns an arena, and while a Scope of it is
// open on a thread, every packet array made on that thread takes its block from the arena instead of the
// heap. The arena frees its memory all at once when it is destroyed; blocks are never given back one by one
// (an array's elements are still destroyed when the array is cleared).
//
// The arena must outlive every array that took a block from it; a loader keeps both, the arena declared
// first. One thread at a time.
#pragma once

#include "engine/threading/threadcurrent.h"
#include "engine/types/basictypes.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Vellum::QuillUI::Serialization
{
class PacketBlockArena
{
public:
    // Makes an arena the one packet arrays on this thread take their blocks from, until the scope closes
    // (the arena open before it is then open again).
    using Scope = ThreadCurrent<PacketBlockArena>::Scope;

    PacketBlockArena() = default;
    PacketBlockArena(const PacketBlockArena&) = delete;
    PacketBlockArena& operator=(const PacketBlockArena&) = delete;

    // The arena of this thread's innermost open scope, or null.
    static PacketBlockArena* Current() { return ThreadCurrent<PacketBlockArena>::Get(); }

    // bytes of memory aligned to alignment (a power of two up to alignof(std::max_align_t)); never null.
    void* Allocate(size_t bytes, size_t alignment);

    // Bytes taken from the system so far.
    size_t GetReservedBytes() const { return m_reserved; }

private:
    static constexpr size_t kFirstChunkBytes = 16 * 1024;
    static constexpr size_t kLargestChunkBytes = 1024 * 1024;

    std::vector<std::unique_ptr<std::byte[]>> m_chunks;
    std::byte* m_next = nullptr;
    size_t m_left = 0;
    size_t m_nextChunkBytes = kFirstChunkBytes;
    size_t m_reserved = 0;
};
} // namespace Vellum::QuillUI::Serialization
