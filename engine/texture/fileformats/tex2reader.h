// The reader of Tex2 texture files, the second generation of the engine's ".tex" files: a 16-byte header
// (version 4) and a power-of-two image with its stored mip levels. Recognised by its header agreeing with its
// length.
#pragma once

#include "engine/texture/texturesource.h"

namespace Vellum
{
// Reads a whole Tex2 file held in memory; null, silently, when the bytes are not one: another version, a
// size above 32768 texels, more mip levels than the size has, a compression code other than raw or PVRTC, an
// unknown colour code, or a length that does not match the stored levels. The result describes level 0 only
// and answers it with every byte after the header; it points into data, which must stay alive and unchanged
// until the caller deletes the result.
TextureData* ReadTex2(const u8* data, u32 size);
} // namespace Vellum
