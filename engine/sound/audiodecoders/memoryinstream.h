// A decoder input stream over a block of bytes in memory (a sound file loaded whole).
#pragma once

#include "engine/sound/audiodecoders/audiodecoderstream.h"

namespace Vellum::Audio
{
// Does not own the block: its creator keeps it alive, unchanged, for the stream's life.
class MemoryInStream : public AudioDecoderStream::InStream
{
public:
    // A negative size or a null block gives an empty stream.
    MemoryInStream(const void* data, s32 size);

    bool IsSeekable() override { return true; }
    bool Seek(s32 offset, s32 origin) override;
    s32 Tell() override { return m_position; }
    s32 BytesReady() override { return m_size - m_position; }
    // Whole items only: 3 items of 4 bytes with 10 bytes left read 2 items.
    u32 Read(void* dest, u32 size, u32 count) override;

private:
    const u8* m_data;
    s32 m_size;
    s32 m_position = 0;
};
} // namespace Vellum::Audio
