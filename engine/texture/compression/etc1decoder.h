// Decoding of ETC1 block-compressed texture levels to 24-bit RGB texels on the CPU, for devices that cannot
// take the compressed data directly.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
// Bytes per decoded texel: red, green, blue in memory order.
inline constexpr u32 kEtc1DecodedTexelBytes = 3;
inline constexpr u32 kEtc1BlockBytes = 8;

// The bytes of block data a width x height level needs: ceil(width / 4) x ceil(height / 4) blocks of 8 bytes.
u64 GetEtc1LevelBytes(u32 width, u32 height);

// Decodes one level: the blocks at src (layerSize bytes, in row order, left to right then top to bottom)
// become width x height texels at out (outSize bytes, rows of width texels without padding); texels of edge
// blocks outside the image are dropped. Refuses, with a logged error and nothing written, null pointers, data
// shorter than the level needs and an output smaller than width x height x 3 bytes; bytes after the level's
// blocks are ignored. Returns whether the level was decoded.
bool DecodeEtc1(const u8* src, u32 width, u32 height, u32 layerSize, u8* out, u64 outSize);

// Decodes one block, given as its big-endian high word (bytes 0 to 3) and low word (bytes 4 to 7), into the
// image at out (rows of width texels), its top-left texel at (startX, startY). Writes only the texels that
// lie inside width x height.
void DecodeEtc1Block(u32 high, u32 low, u8* out, u32 width, u32 height, u32 startX, u32 startY);
} // namespace Vellum
