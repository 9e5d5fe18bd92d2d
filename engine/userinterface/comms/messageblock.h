// The copy an editor message object keeps of a DATA field: exactly the bytes it was given, in a heap block of
// its own (none when empty). Message objects live for one send or one dispatch, so blocks come and go with
// every message: the block each thread freed last (up to kSpareLimit bytes) is kept for the next copy it can
// hold, and a steady stream of messages allocates nothing.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
class MessageBlock
{
public:
    static constexpr u32 kSpareLimit = 64 * 1024;

    MessageBlock() = default;
    MessageBlock(const MessageBlock& other) { Assign(other.m_data, other.m_size); }
    MessageBlock(MessageBlock&& other) noexcept;
    MessageBlock& operator=(const MessageBlock& other);
    MessageBlock& operator=(MessageBlock&& other) noexcept;
    ~MessageBlock() { Release(); }

    // A copy of size bytes; null bytes or size 0 make the block empty.
    void Assign(const u8* bytes, u32 size);

    const u8* data() const { return m_data; } // null when empty
    u32 size() const { return m_size; }
    bool empty() const { return m_size == 0; }

private:
    void Release();

    u8* m_data = nullptr;
    u32 m_size = 0;
    u32 m_capacity = 0;
};
} // namespace Vellum
