// The type-0x10 LZ77 codec.
#include "engine/math/lz77.h"

#include "engine/debug/debugreport.h"

#include <cstddef>

namespace Vellum
{
namespace
{
// Packs bytes into flag bytes, literals and back-references and unpacks them again, keeping no
// state between calls. Compression is greedy: FindLongestMatch offers the best earlier run for the
// current position, and LZ77Compress stores that run as two bytes or copies one literal, giving up
// once the stream would reach the size of the source. Decompression takes the size from the
// header, checks it against the destination and replays tokens until that many bytes are out. Both
// directions share these limits: 4 bits hold the length minus 3 (3 to 18) and 12 bits the distance
// minus 1 (up to 4096).
constexpr u32 kMinMatch = 3;
constexpr u32 kMaxMatch = 18;
constexpr u32 kWindow = 4096;
// Distance 1 is never produced.
constexpr u32 kMinDistance = 2;

void WarnIfNotType10(u8 type)
{
    if (type == kLZ77Type)
    {
        return;
    }
    const char digits[] = "0123456789ABCDEF";
    char hex[3] = {};
    // Types below 16 print one digit, the others two: 5 gives 0x5 and 0x40 gives 0x40. The zeroed
    // last element of hex ends the string in both cases.
    if (type >= 16)
    {
        hex[0] = digits[type >> 4];
        hex[1] = digits[type & 15];
    }
    else
    {
        hex[0] = digits[type];
    }
    DebugPrintf("Data is not compressed with the NDS version of LZ77!\n (Compression type: 0x%s)\n", hex);
}

u32 ReadSize(const u8* src)
{
    return u32(src[1]) | (u32(src[2]) << 8) | (u32(src[3]) << 16);
}

struct Match
{
    u32 length;
    u32 distance;
};

// The longest run at distance 2 to 4096 (never before the start of the source) that repeats the next bytes,
// at least 3 and at most 18 long; among equally long runs the farthest wins.
Match FindLongestMatch(const u8* src, u32 srcSize, u32 position)
{
    Match best = {0, 0};
    const u32 remaining = srcSize - position;
    // The three-byte comparison below reads next[2] unchecked, so a shorter tail has to leave
    // here. The length 0 makes the caller emit a literal.
    if (remaining < kMinMatch || position < kMinDistance)
    {
        return best;
    }
    const u32 limit = remaining < kMaxMatch ? remaining : kMaxMatch;
    const u32 farthest = position < kWindow ? position : kWindow;
    const u8* next = src + position;
    // Walking from far to near, together with the strict comparison of lengths below, settles
    // ties. Reversing the walk would still give a decodable stream, but with different bytes.
    for (u32 distance = farthest; distance >= kMinDistance; --distance)
    {
        const u8* candidate = next - distance;
        if (candidate[0] != next[0] || candidate[1] != next[1] || candidate[2] != next[2])
        {
            continue;
        }
        u32 length = kMinMatch;
        // The run may continue into the bytes being matched, because the decoder copies one byte
        // at a time. In ABABABAB at position 2, distance 2 matches all 6 remaining bytes.
        while (length < limit && candidate[length] == next[length])
        {
            ++length;
        }
        if (length > best.length)
        {
            best = {length, distance};
            if (length == kMaxMatch)
            {
                break;
            }
        }
    }
    return best;
}
} // namespace

u32 LZ77GetDecompressedSize(const u8* src, u32 srcSize)
{
    if (src == nullptr || srcSize < kLZ77HeaderSize)
    {
        DEBUG_LOG("LZ77GetDecompressedSize> The stream is shorter than its header (%u bytes)", srcSize);
        return 0;
    }
    WarnIfNotType10(src[0]);
    return ReadSize(src);
}

bool LZ77Decompress(const u8* src, u32 srcSize, u8* dst, u32 dstCapacity)
{
    if (src == nullptr || srcSize < kLZ77HeaderSize)
    {
        DEBUG_LOG("LZ77Decompress> The stream is shorter than its header (%u bytes)", srcSize);
        return false;
    }
    WarnIfNotType10(src[0]);
    const std::ptrdiff_t target_size = std::ptrdiff_t(ReadSize(src));
    // A null dst is refused even for a declared size of 0. After this check, writes are bounded by
    // end and no longer by dstCapacity.
    if (dst == nullptr || target_size > std::ptrdiff_t(dstCapacity))
    {
        DEBUG_LOG("LZ77Decompress> The stream declares %u bytes but the destination holds %u",
                  u32(target_size), dst == nullptr ? 0u : dstCapacity);
        return false;
    }

    u8* const start_out_buff = dst;
    u8* out_buff = dst;
    u8* const end = dst + target_size;
    u32 in = kLZ77HeaderSize;
    const char* fault = nullptr;

    while (out_buff < end && fault == nullptr)
    {
        if (in >= srcSize)
        {
            fault = "The stream ends before its declared size";
            break;
        }
        u8 flags = src[in++];
        // Flags are consumed from the top bit down, and the shift also runs after a continue.
        // Reaching the declared size leaves the block early, so unused flag bits are ignored.
        for (int token = 0; token < 8 && out_buff < end; ++token, flags = u8(flags << 1))
        {
            if ((flags & 0x80) == 0)
            {
                if (in >= srcSize)
                {
                    fault = "The stream ends before its declared size";
                    break;
                }
                *out_buff++ = src[in++];
                continue;
            }
            // in never exceeds srcSize, so this subtraction cannot wrap.
            if (srcSize - in < 2)
            {
                fault = "The stream ends before its declared size";
                break;
            }
            // The first byte carries the length and the high distance bits. Bytes 0x50 0x03 give
            // 0x5003: length 5 + 3 = 8, distance 3 + 1 = 4, so after ABCD the copy appends
            // ABCDABCD.
            const u32 value = (u32(src[in]) << 8) | u32(src[in + 1]);
            in += 2;
            const std::ptrdiff_t length = std::ptrdiff_t(value >> 12) + std::ptrdiff_t(kMinMatch);
            const std::ptrdiff_t distance = std::ptrdiff_t(value & 0xFFF) + 1;
            if (distance > out_buff - start_out_buff)
            {
                fault = "A back-reference reaches before the start of the output";
                break;
            }
            // Both checks cover the whole token before anything is copied, which is why the copy
            // loop has no bounds test of its own.
            if (length > end - out_buff)
            {
                fault = "A back-reference runs past the declared size";
                break;
            }
            // Byte by byte: a distance shorter than the length repeats the bytes just written.
            const u8* from = out_buff - distance;
            for (std::ptrdiff_t i = 0; i < length; ++i)
            {
                *out_buff++ = *from++;
            }
        }
    }

    if (fault != nullptr)
    {
        DEBUG_LOG("LZ77Decompress> %s (%u of %u bytes decoded)", fault, u32(out_buff - start_out_buff),
                  u32(target_size));
    }
    // clang-format off
    // The condition is kept as written: it is the report's text.
    DEBUG_ASSERT_MSG((out_buff-start_out_buff) == target_size,
                     "Decompression error: Final decompressed data size doesn't match that of the original "
                     "file size!");
    // clang-format on
    return fault == nullptr && (out_buff - start_out_buff) == target_size;
}

u32 LZ77Compress(const u8* src, u32 srcSize, u8* dst, u32 dstCapacity)
{
    DEBUG_ASSERT_MSG(srcSize <= kLZ77MaxSize, "LZ77Compress: %u bytes do not fit the 24-bit size field",
                     srcSize);
    DEBUG_ASSERT(dst != NULL && dstCapacity >= LZ77CompressBound(srcSize));
    DEBUG_ASSERT(src != NULL || srcSize == 0);
    if (srcSize > kLZ77MaxSize || dst == nullptr || dstCapacity < LZ77CompressBound(srcSize) ||
        (src == nullptr && srcSize != 0))
    {
        return 0;
    }

    // The size has at most 24 bits here, so the shift loses nothing. A source of 0x1234 bytes
    // gives 0x00123410, stored as 10 34 12 00, the order ReadSize expects.
    const u32 header = (srcSize << 8) | kLZ77Type;
    dst[0] = u8(header);
    dst[1] = u8(header >> 8);
    dst[2] = u8(header >> 16);
    dst[3] = u8(header >> 24);
    u32 written = kLZ77HeaderSize;
    u32 position = 0;

    while (position < srcSize)
    {
        // The flag byte comes before its tokens but is known only after them, so its place is
        // reserved here and filled after the inner loop.
        const u32 flagPosition = written;
        written += 1;
        u8 flags = 0;
        for (int token = 0; token < 8; ++token)
        {
            // Eight shifts bring the first token's flag to bit 7, where the decoder starts. The
            // loop therefore keeps shifting after the source has ended: a block holding a single
            // back-reference ends up as 0x80.
            flags = u8(flags << 1);
            if (position >= srcSize)
            {
                continue;
            }
            const Match match = FindLongestMatch(src, srcSize, position);
            if (match.length >= kMinMatch)
            {
                // written + 2 is the stream length after this token, and it must stay below
                // srcSize. This also keeps token writes inside dst, whose required room is larger
                // than srcSize.
                if (written + 2 >= srcSize)
                {
                    return 0;
                }
                flags |= 1;
                const u32 length = match.length - kMinMatch;
                const u32 distance = match.distance - 1;
                dst[written] = u8((length << 4) | (distance >> 8));
                dst[written + 1] = u8(distance & 0xFF);
                written += 2;
                position += match.length;
            }
            else
            {
                if (written + 1 >= srcSize)
                {
                    return 0;
                }
                dst[written] = src[position];
                written += 1;
                position += 1;
            }
        }
        dst[flagPosition] = flags;
    }

    // Any token leaves written at srcSize - 1 or less, so padding ends at srcSize + 2 at the
    // latest, the room the bound demands: 9 bytes from a source of 10 are padded to 12. The
    // separate counter keeps the padding out of the returned length.
    for (u32 padded = written; padded % 4 != 0; ++padded)
    {
        dst[padded] = 0;
    }
    return written;
}
} // namespace Vellum
