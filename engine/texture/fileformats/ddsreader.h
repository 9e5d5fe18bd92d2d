// The reader of DDS texture files: uncompressed files described by channel bit masks and block-compressed
// files "DXT1" to "DXT5" (kept compressed), with their layers and mip levels.
#pragma once

#include "engine/texture/texturesource.h"

namespace Vellum
{
// "DDS " read as a little-endian u32.
inline constexpr u32 kDdsMagic = 0x20534444u;

// Reads a whole DDS file held in memory into a TextureData that owns a copy of every level; the caller owns
// the result and data may go once it returns. Null, silently, when the bytes are not a DDS file; null with a
// report for an unsupported format (DX10 and other FourCC codes, masks that do not add up to whole-byte
// texels) and for a damaged file: sizes above 65535, more than 16 mip levels, level sizes beyond 32 bits, a
// level 0 smaller than its image, or fewer bytes than the levels need. Levels follow the header mip level
// by mip level, every layer of a level in turn.
TextureData* ReadDds(const u8* data, u32 size);
} // namespace Vellum
