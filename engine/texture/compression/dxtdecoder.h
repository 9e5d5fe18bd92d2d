// Decoding of S3TC block-compressed texture levels (DXT1, DXT3 and DXT5) to 32-bit texels on the CPU, for
// devices that cannot take the compressed data directly.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
// Bytes per decoded texel: blue, green, red, alpha in memory order (alpha 0 for DXT1).
inline constexpr u32 kDxtDecodedTexelBytes = 4;

// The block size in bytes of a variant (the pixel format's settings byte): 1 is DXT1 (8 bytes), 2 and 3 are
// DXT3, 4 and 5 DXT5 (16 bytes each); 0 for any other value.
u32 GetDxtBlockBytes(u8 variant);
// The bytes of block data a width x height level needs: ceil(width / 4) x ceil(height / 4) blocks; 0 for an
// unknown variant. Computed in 64 bits, so no size wraps.
u64 GetDxtLevelBytes(u32 width, u32 height, u8 variant);

// Decodes one level: the blocks at src (layerSize bytes, in row order, left to right then top to bottom)
// become width x height texels at out (outSize bytes, rows of width texels without padding). Texels of edge
// blocks that fall outside the image are dropped. Refuses, with a logged error and nothing written, an
// unknown variant, null pointers, data shorter than the level needs and an output smaller than width x height
// x 4 bytes; bytes after the level's blocks are ignored. Returns whether the level was decoded.
bool DecodeDxt(const u8* src, u32 width, u32 height, u32 layerSize, u8 variant, u8* out, u64 outSize);

// The block decoders: each reads one block (8 bytes for DXT1, 16 for DXT3 and DXT5) and writes its 16 texels
// in row order, 64 bytes, at texels.
void DecodeDxt1Block(const u8* block, u8* texels);
void DecodeDxt3Block(const u8* block, u8* texels);
void DecodeDxt5Block(const u8* block, u8* texels);
} // namespace Vellum
