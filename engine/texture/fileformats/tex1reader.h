// The reader of Tex1 texture files, the oldest of the engine's ".tex" files: a 12-byte header without a magic
// number and one power-of-two image. Recognised only by its header agreeing with its length, so the loader
// tries it last.
#pragma once

#include "engine/texture/texturesource.h"

namespace Vellum
{
// Reads a whole Tex1 file held in memory; null, silently, when the bytes are not one (too short, an unknown
// format id, a size above 32768 texels, a length that does not match the header). On success the caller owns
// the result, whose one level points into data: data must stay alive and unchanged until it is deleted.
TextureData* ReadTex1(const u8* data, u32 size);
} // namespace Vellum
