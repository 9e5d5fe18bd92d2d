// The converter's bit reader and writer.
#include "engine/texture/utils/texelbitstream.h"

namespace Vellum
{
namespace
{
// Moves channel values of any width through a byte-wise bit stream. Reader and writer each hold
// one partial byte between calls, so channels may straddle byte boundaries, and a stream ends
// cleanly only when its total bit count is a multiple of 8. The shift helpers exist because C++
// leaves shifts by 64 or more undefined.
u64 ShiftLeft(u64 value, u32 shift)
{
    return shift >= 64 ? 0 : value << shift;
}

u64 ShiftRight(u64 value, u32 shift)
{
    return shift >= 64 ? 0 : value >> shift;
}

u64 LowMask(u32 bits)
{
    return bits >= 64 ? ~u64(0) : (u64(1) << bits) - 1;
}
} // namespace

ExtractedChannel TexelBitReader::Read(u32 n)
{
    ExtractedChannel channel;
    channel.bits = n;
    while (n > 0)
    {
        if (leftoversCount == 0)
        {
            leftovers = *src++;
            leftoversCount = 8;
        }
        const u32 take = n < leftoversCount ? n : leftoversCount;
        // Takes the highest unread bits: after 5 bits of a byte, a 6-bit read takes its low 3
        // bits, then the top 3 of the next byte.
        const u32 bits = (u32(leftovers) >> (leftoversCount - take)) & ((1u << take) - 1);
        channel.value = ShiftLeft(channel.value, take) | bits;
        leftoversCount -= take;
        n -= take;
    }
    return channel;
}

void TexelBitWriter::Write(u64 value, u32 valueBits, u32 n)
{
    u64 v = 0;
    if (valueBits < n)
    {
        v = ShiftLeft(value, n - valueBits);
        // Zero stays zero, while 5-bit 31 becomes 248 | 7 = 255, so both ends of the range survive
        // widening.
        if (v != 0)
        {
            v |= LowMask(n - valueBits);
        }
    }
    else
    {
        v = ShiftRight(value, valueBits - n);
    }
    while (n > 0)
    {
        const u32 space = 8 - leftoversCount;
        const u32 take = n < space ? n : space;
        const u32 bits = u32(ShiftRight(v, n - take) & LowMask(take));
        leftovers = u8(leftovers | (bits << (space - take)));
        leftoversCount += take;
        n -= take;
        if (leftoversCount == 8)
        {
            *dest++ = leftovers;
            leftovers = 0;
            leftoversCount = 0;
        }
    }
}
} // namespace Vellum
