// The reader of Tex3 texture files, the engine's own format: a texture description, an optional clip mesh and
// every layer and mip level as stored bytes.
#pragma once

#include "engine/texture/texturesource.h"

namespace Vellum
{
// "TEX" and the byte 1, read as a little-endian u32.
inline constexpr u32 kTex3Magic = 0x01584554u;

// Reads a whole Tex3 file held in memory. Null, silently, when the bytes do not start with the magic; null
// with a report when the file is damaged or cut short (counts and sizes that promise more bytes than remain,
// a raw level 0 shorter than its image, no levels at all). On success the caller owns the result, whose
// levels point into data: data must stay alive and unchanged until the result is deleted.
TextureData* ReadTex3(const u8* data, u32 size);
} // namespace Vellum
