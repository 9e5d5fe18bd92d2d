// The type-0x10 LZ77 codec: a 4-byte header (0x10, then the decompressed size as 24 bits, low byte
// first) followed by blocks of one flag byte and up to eight literal or back-reference tokens.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
constexpr u8 kLZ77Type = 0x10;
constexpr u32 kLZ77HeaderSize = 4;
// Sizes are stored in 24 bits.
constexpr u32 kLZ77MaxSize = (1u << 24) - 1;

// The destination room LZ77Compress needs for a source of srcSize bytes: max(srcSize + 2, 5).
constexpr u32 LZ77CompressBound(u32 srcSize)
{
    return srcSize + 2 > 5 ? srcSize + 2 : 5;
}

// The decompressed size the stream declares; 0 when fewer than 4 bytes are given. A type byte other than
// 0x10 is warned about on the console and the size is read anyway.
u32 LZ77GetDecompressedSize(const u8* src, u32 srcSize);

// Decodes srcSize bytes of stream into dst, which has room for dstCapacity bytes. True when dst then
// holds exactly the declared size. A declared size above dstCapacity, a back-reference before the start
// of the output, a token running past the declared size and a stream that ends early are corrupt: the
// error is logged, decoding stops (nothing is read outside src or written outside the declared size) and
// the result is false. Bytes already decoded stay in dst. Trailing padding is never read.
bool LZ77Decompress(const u8* src, u32 srcSize, u8* dst, u32 dstCapacity);

// Compresses srcSize bytes (below 2^24) into dst, which must hold LZ77CompressBound(srcSize) bytes; the
// stream is padded with zero bytes to a multiple of 4. Returns the stream length without the padding, or 0
// when the stream would not be smaller than the source (bytes already written to dst stay there) or when
// the arguments are unusable (reported).
u32 LZ77Compress(const u8* src, u32 srcSize, u8* dst, u32 dstCapacity);
} // namespace Vellum
