// The endian group swap.
#include "engine/texture/utils/endiangroupswap.h"

#include "engine/debug/debugreport.h"

#include <cstring>

namespace Vellum
{
// Mirrors the group order chunk by chunk: with four groups of one byte, 0 1 2 3 becomes 3 2 1 0.
// Doing it twice restores the input, so the converter uses the same call for unpacking and for
// packing.
void SwapEndianGroups(u8* dst, const u8* src, u32 byteCount, TextureNumberFormat numberFormat)
{
    const u32 groupBytes = numberFormat.GetEndianGroupSize();
    const u32 groups = numberFormat.GetEndianNumGroups();
    const u32 chunkBytes = groupBytes * groups;
    DEBUG_ASSERT_MSG((byteCount % chunkBytes) == 0,
                     "Can't swap endians as the data size isn't a multiple of the endian chunks");
    if (groups == 1)
    {
        if (dst != src)
        {
            std::memmove(dst, src, byteCount);
        }
        return;
    }
    const u32 wholeBytes = byteCount - byteCount % chunkBytes;
    u8 chunk[8 * 16]; // at most 8 bytes per group x 16 groups
    for (u32 at = 0; at < wholeBytes; at += chunkBytes)
    {
        // The chunk is copied aside first; with dst equal to src, writing the mirrored groups
        // would otherwise overwrite groups still to be read.
        std::memcpy(chunk, src + at, chunkBytes);
        for (u32 group = 0; group < groups; ++group)
        {
            std::memcpy(dst + at + (groups - 1 - group) * groupBytes, chunk + group * groupBytes, groupBytes);
        }
    }
}
} // namespace Vellum
