// The byte size of one uncompressed texture level, for the file readers' length checks.
#pragma once

#include "engine/texture/textureinfo.h"

namespace Vellum
{
// The bytes of mip level mip of one layer: max(1, width >> mip) x max(1, height >> mip) texels of the
// info's bits per pixel, each row rounded up to whole bytes. 64 bits, so that no header overflows it.
u64 GetRawLevelSize(const TextureInfo& info, u32 mip);
} // namespace Vellum
