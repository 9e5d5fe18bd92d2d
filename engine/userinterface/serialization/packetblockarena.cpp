// The packet arrays' arena: chunks growing to 1 MB, bumped through, freed together.
#include "engine/userinterface/serialization/packetblockarena.h"

#include <algorithm>
#include <cstdint>

namespace Vellum::QuillUI::Serialization
{
void* PacketBlockArena::Allocate(size_t bytes, size_t alignment)
{
    const auto padding = [&](const std::byte* at)
    { return (alignment - (reinterpret_cast<std::uintptr_t>(at) & (alignment - 1))) & (alignment - 1); };
    if (m_next == nullptr || padding(m_next) + bytes > m_left)
    {
        // A new chunk (chunks from new[] are aligned for every fundamental type); the rest of the old
        // one is left unused.
        const size_t size = std::max(m_nextChunkBytes, bytes + alignment);
        m_chunks.push_back(std::make_unique_for_overwrite<std::byte[]>(size));
        m_reserved += size;
        m_next = m_chunks.back().get();
        m_left = size;
        m_nextChunkBytes = std::min(m_nextChunkBytes * 2, kLargestChunkBytes);
    }
    const size_t skip = padding(m_next);
    std::byte* block = m_next + skip;
    m_next = block + bytes;
    m_left -= skip + bytes;
    return block;
}
} // namespace Vellum::QuillUI::Serialization
