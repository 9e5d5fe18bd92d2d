// A growable byte queue made of heap chunks: writers append at the end without moving what is already
// written, readers consume from the front, and a whole buffer's chunks can be relinked into another buffer
// without copying (the editor link hands messages to its worker thread this way).
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
class ChunkBuffer
{
public:
    // Smallest capacity of a new chunk, in bytes.
    static constexpr u32 kMinChunkCapacity = 128;

    ChunkBuffer() = default;
    ~ChunkBuffer() { Clear(); }
    ChunkBuffer(const ChunkBuffer&) = delete;
    ChunkBuffer& operator=(const ChunkBuffer&) = delete;
    // Moves take the chunks; the source is left empty.
    ChunkBuffer(ChunkBuffer&& other) noexcept;
    ChunkBuffer& operator=(ChunkBuffer&& other) noexcept;

    // n writable bytes appended at the end, in a new chunk of capacity max(n, kMinChunkCapacity); the
    // chunk's unused capacity becomes the spare space later appends fill first. Valid until the next change.
    u8* Reserve(u32 n);
    // Fills the spare space of the last chunk first, then reserves a new chunk for the rest.
    void Append(const void* bytes, u32 n);
    void AppendByte(u8 c) { Append(&c, 1); }
    // The text's bytes without its terminator (nothing for null).
    void AppendString(const char* text);
    // copy: appends a copy of all of other's bytes as one new chunk; other is unchanged.
    // !copy: moves other's content here (relinking its chunks; only a partly consumed first chunk is
    // copied) and leaves other empty.
    void AppendBuffer(ChunkBuffer& other, bool copy);

    // Drops min(n, size) bytes from the front, freeing every chunk as soon as all its bytes are consumed.
    void Consume(u32 n);
    // Copies the first min(n, size) bytes into destination without consuming them; returns that count.
    u32 Peek(void* destination, u32 n) const;
    // Copies every byte in order; destination holds at least GetSize() bytes.
    void CopyAll(void* destination) const;

    s32 GetSize() const { return m_size; }
    bool IsEmpty() const { return m_size == 0; }
    // Frees every chunk.
    void Clear();

    // Inspection for tests: the number of chunks and the spare bytes at the end of the last one.
    u32 GetChunkCount() const;
    u32 GetSpare() const { return m_spare; }

private:
    struct Chunk;
    static Chunk* NewChunk(u32 capacity);
    static u32 UsedLength(const Chunk* chunk);
    static void SetUsedLength(Chunk* chunk, u32 length);
    static u8* Bytes(Chunk* chunk);
    static const u8* Bytes(const Chunk* chunk);
    void TakeFrom(ChunkBuffer& other);

    Chunk* m_first = nullptr;
    s32 m_size = 0; // unconsumed bytes held
    Chunk* m_last = nullptr;
    u32 m_spare = 0;    // unused bytes at the end of the last chunk
    u32 m_consumed = 0; // bytes already consumed at the front of the first chunk
};
} // namespace Vellum
