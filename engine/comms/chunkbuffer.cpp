// The chunk list behind the editor link's messages.
#include "engine/comms/chunkbuffer.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace Vellum
{
// One heap block: the head, then the bytes. The head's word keeps the used length shifted left by one and,
// in bit 0, the flag that says the bytes follow the head (always set here).
struct ChunkBuffer::Chunk
{
    // A length of 5 is stored as 11, which leaves 31 bits for the length. It counts from the start
    // of the chunk, so bytes already consumed are still included.
    u32 lengthAndInline;
    Chunk* next;
};

ChunkBuffer::Chunk* ChunkBuffer::NewChunk(u32 capacity)
{
    // Head and bytes share one raw allocation, so a chunk is released with ::operator delete and
    // no destructor runs. The bytes start uninitialised.
    void* block = ::operator new(sizeof(Chunk) + capacity);
    Chunk* chunk = static_cast<Chunk*>(block);
    chunk->lengthAndInline = 1;
    chunk->next = nullptr;
    return chunk;
}

u32 ChunkBuffer::UsedLength(const Chunk* chunk)
{
    return chunk->lengthAndInline >> 1;
}

void ChunkBuffer::SetUsedLength(Chunk* chunk, u32 length)
{
    chunk->lengthAndInline = (length << 1) | 1u;
}

u8* ChunkBuffer::Bytes(Chunk* chunk)
{
    return reinterpret_cast<u8*>(chunk + 1);
}

const u8* ChunkBuffer::Bytes(const Chunk* chunk)
{
    return reinterpret_cast<const u8*>(chunk + 1);
}

ChunkBuffer::ChunkBuffer(ChunkBuffer&& other) noexcept
{
    TakeFrom(other);
}

ChunkBuffer& ChunkBuffer::operator=(ChunkBuffer&& other) noexcept
{
    // Without this test a self-move would clear the buffer's own content.
    if (this != &other)
    {
        Clear();
        TakeFrom(other);
    }
    return *this;
}

// Overwrites this buffer's fields without freeing anything, so it must hold no chunks on entry:
// the move constructor starts out empty and the assignment clears first.
void ChunkBuffer::TakeFrom(ChunkBuffer& other)
{
    m_first = other.m_first;
    m_size = other.m_size;
    m_last = other.m_last;
    m_spare = other.m_spare;
    m_consumed = other.m_consumed;
    other.m_first = nullptr;
    other.m_last = nullptr;
    other.m_size = 0;
    other.m_spare = 0;
    other.m_consumed = 0;
}

u8* ChunkBuffer::Reserve(u32 n)
{
    const u32 capacity = std::max(n, kMinChunkCapacity);
    Chunk* chunk = NewChunk(capacity);
    // All n bytes count as used from here on, before the caller has written them.
    SetUsedLength(chunk, n);
    if (m_last != nullptr)
    {
        m_last->next = chunk;
    }
    else
    {
        m_first = chunk;
        m_consumed = 0;
    }
    m_last = chunk;
    m_spare = capacity - n;
    m_size += s32(n);
    return Bytes(chunk);
}

// On an empty buffer, appending 100 bytes makes a 128-byte chunk with 28 spare. Appending 50 more
// puts 28 of them there and 22 in a second chunk, which leaves 106 spare.
void ChunkBuffer::Append(const void* bytes, u32 n)
{
    const u8* source = static_cast<const u8*>(bytes);
    if (m_last != nullptr && m_spare > 0 && n > 0)
    {
        const u32 fill = std::min(n, m_spare);
        const u32 used = UsedLength(m_last);
        std::memcpy(Bytes(m_last) + used, source, fill);
        SetUsedLength(m_last, used + fill);
        m_spare -= fill;
        m_size += s32(fill);
        source += fill;
        n -= fill;
    }
    if (n > 0)
    {
        std::memcpy(Reserve(n), source, n);
    }
}

void ChunkBuffer::AppendString(const char* text)
{
    if (text != nullptr)
    {
        Append(text, u32(std::strlen(text)));
    }
}

void ChunkBuffer::AppendBuffer(ChunkBuffer& other, bool copy)
{
    // Relinking a buffer onto itself would make its chain circular.
    if (&other == this || other.m_size == 0)
    {
        return;
    }
    if (copy)
    {
        other.CopyAll(Reserve(u32(other.m_size)));
        return;
    }
    // m_consumed can describe only a buffer's first chunk, so a chunk with consumed bytes cannot
    // be linked in behind others.
    if (other.m_consumed > 0)
    {
        // Only the unconsumed tail of the first chunk moves, so it is copied.
        const u32 tail = UsedLength(other.m_first) - other.m_consumed;
        Append(Bytes(other.m_first) + other.m_consumed, tail);
        // The tail was all that remained in that chunk, so this frees it and resets other's
        // m_consumed, leaving only whole chunks to relink.
        other.Consume(tail);
    }
    if (other.m_first == nullptr)
    {
        return;
    }
    if (m_last != nullptr)
    {
        m_last->next = other.m_first;
    }
    else
    {
        m_first = other.m_first;
        m_consumed = 0;
    }
    m_last = other.m_last;
    // The spare count belongs to the last chunk, which is now other's. Whatever was free in this
    // buffer's former last chunk stays unused.
    m_spare = other.m_spare;
    m_size += other.m_size;
    // The chunks have a new owner, and other must forget them or both buffers would free them.
    other.m_first = nullptr;
    other.m_last = nullptr;
    other.m_size = 0;
    other.m_spare = 0;
    other.m_consumed = 0;
}

void ChunkBuffer::Consume(u32 n)
{
    u32 left = std::min(n, u32(m_size));
    while (left > 0 && m_first != nullptr)
    {
        const u32 available = UsedLength(m_first) - m_consumed;
        // Strictly less, because a chunk that is used up exactly has to be freed below. With 10
        // bytes used and 4 consumed, consuming 5 moves m_consumed to 9, while consuming 6 frees
        // the chunk.
        if (left < available)
        {
            m_consumed += left;
            m_size -= s32(left);
            break;
        }
        left -= available;
        m_size -= s32(available);
        Chunk* done = m_first;
        m_first = done->next;
        m_consumed = 0;
        // The spare space goes away with the last chunk, so a later append must start a new one.
        if (done == m_last)
        {
            m_last = nullptr;
            m_spare = 0;
        }
        ::operator delete(done);
    }
    // A chunk of zero used length, as Reserve(0) makes, can still be linked once the size reaches
    // zero.
    if (m_size == 0)
    {
        Clear();
    }
}

u32 ChunkBuffer::Peek(void* destination, u32 n) const
{
    u8* out = static_cast<u8*>(destination);
    const u32 total = std::min(n, u32(m_size));
    u32 copied = 0;
    u32 skip = m_consumed;
    for (const Chunk* chunk = m_first; chunk != nullptr && copied < total; chunk = chunk->next)
    {
        const u32 available = UsedLength(chunk) - skip;
        const u32 take = std::min(available, total - copied);
        std::memcpy(out + copied, Bytes(chunk) + skip, take);
        copied += take;
        // Only the first chunk has consumed bytes to step over.
        skip = 0;
    }
    return copied;
}

void ChunkBuffer::CopyAll(void* destination) const
{
    Peek(destination, u32(m_size));
}

void ChunkBuffer::Clear()
{
    Chunk* chunk = m_first;
    while (chunk != nullptr)
    {
        Chunk* next = chunk->next;
        ::operator delete(chunk);
        chunk = next;
    }
    m_first = nullptr;
    m_last = nullptr;
    m_size = 0;
    m_spare = 0;
    m_consumed = 0;
}

u32 ChunkBuffer::GetChunkCount() const
{
    u32 count = 0;
    for (const Chunk* chunk = m_first; chunk != nullptr; chunk = chunk->next)
    {
        ++count;
    }
    return count;
}
} // namespace Vellum
