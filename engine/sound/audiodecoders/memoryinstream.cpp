/*
 * Serves reads and seeks from a memory block through a single byte position, which stays between 0
 * and the block's size. Seek and Read both keep to that range, so BytesReady is never negative.
 */
#include "engine/sound/audiodecoders/memoryinstream.h"

#include "engine/debug/debugreport.h"

#include <cstring>

namespace Vellum::Audio
{
MemoryInStream::MemoryInStream(const void* data, s32 size)
    : m_data(static_cast<const u8*>(data)), m_size((data != nullptr && size > 0) ? size : 0)
{
}

bool MemoryInStream::Seek(s32 offset, s32 origin)
{
    s64 position = 0;
    switch (origin)
    {
    case 0:
        position = offset;
        break;
    case 1:
        position = s64(m_position) + offset;
        break;
    case 2:
        position = s64(m_size) + offset;
        break;
    default:
        DEBUG_PANIC("Unknown seek command!");
        return false;
    }
    // The sum is made in 64 bits so that a large offset cannot wrap. The position just past the
    // last byte is allowed: it is the end of the stream, where Read returns 0.
    if (position < 0 || position > m_size)
    {
        return false;
    }
    m_position = s32(position);
    return true;
}

u32 MemoryInStream::Read(void* dest, u32 size, u32 count)
{
    if (size == 0 || count == 0 || dest == nullptr)
    {
        return 0;
    }
    const u64 ready = u64(BytesReady());
    u64 len = u64(size) * count; // 64 bits: size x count may not fit in 32
    if (len > ready)
    {
        // Rounds down to whole items, so a trailing partial item stays unread and the position
        // does not move over it.
        count = u32(ready / size);
        len = u64(size) * count;
    }
    DEBUG_ASSERT(len <= ready);
    if (len > 0)
    {
        std::memcpy(dest, m_data + m_position, size_t(len));
        m_position += s32(len);
    }
    return count;
}
} // namespace Vellum::Audio
